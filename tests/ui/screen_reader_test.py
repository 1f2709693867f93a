#!/usr/bin/python3
"""What a screen reader finds in the running program through AT-SPI: the names of its controls,
captions as the labels of their inputs, the radio groups as named groups, the pages named, the
logo passed over; and "Рассчитать" and "Копировать" pressed the way a screen reader presses them.

Run inside a D-Bus session under an X server with Debian's python3 (python3-pyatspi):
    screen_reader_test.py PROGRAM
"""
import os
import subprocess
import sys
import tempfile
import time

import pyatspi

PROGRAM = sys.argv[1]
# The program registers under the name it stores its settings under, which the test passes.
APPLICATION_NAME = os.environ["BRIMORA_APPLICATION_PATH"]
failures = []


def check(condition, what):
    print(("ok   " if condition else "FAIL ") + what)
    if not condition:
        failures.append(what)


def wait_for(find, seconds=20):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        found = find()
        if found:
            return found
        time.sleep(0.05)
    return None


def nodes(root):
    yield root
    for index in range(root.childCount):
        child = root.getChildAtIndex(index)
        if child is not None:
            yield from nodes(child)


def the_application():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == APPLICATION_NAME:
            return app
    return None


def find(app, role, name):
    for node in nodes(app):
        if node.getRole() == role and node.name == name:
            return node
    return None


def find_labelled(app, role, caption):
    """The control of that role whose label is the caption."""
    for node in nodes(app):
        if node.getRole() == role and caption in [label.name for label in labels_of(node)]:
            return node
    return None


def showing(node):
    return node.getState().contains(pyatspi.STATE_SHOWING)


def find_showing(app, role, name):
    node = find(app, role, name)
    return node if node is not None and showing(node) else None


def labels_of(node):
    labels = []
    for relation in node.getRelationSet():
        if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY:
            labels += [relation.getTarget(i) for i in range(relation.getNTargets())]
    return labels


def press(node):
    action = node.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    action.doAction(names.index("Press") if "Press" in names else 0)


def text_of(node):
    return node.queryText().getText(0, -1)


def clipboard_text():
    return subprocess.run(["xclip", "-o", "-selection", "clipboard"], capture_output=True,
                          text=True).stdout


def print_tree(node, depth=0):
    print("  " * depth + f"{node.getRoleName()} \"{node.name}\"")
    for index in range(node.childCount):
        print_tree(node.getChildAtIndex(index), depth + 1)


def main():
    # Qt registers with the accessibility bus without a screen reader asking for it; the report
    # groups digits by the Russian regional format.
    environment = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb",
                       LC_ALL="ru_RU.UTF-8", LANG="ru_RU.UTF-8",
                       XDG_CONFIG_HOME=tempfile.mkdtemp())
    program = subprocess.Popen([PROGRAM], env=environment)
    try:
        app = wait_for(the_application)
        check(app is not None, "the program registers as " + APPLICATION_NAME)
        if app is None:
            return
        check(wait_for(lambda: app.childCount and
                       app.getChildAtIndex(0).name == "Расчет бонусов за личный объем"),
              "the window is named by its title")
        print_tree(app)

        for role, name in [(pyatspi.ROLE_PUSH_BUTTON, "Рассчитать"),
                           (pyatspi.ROLE_PUSH_BUTTON, "Копировать"),
                           (pyatspi.ROLE_PUSH_BUTTON, "Подписаться на обновления"),
                           (pyatspi.ROLE_PUSH_BUTTON, "Настройки"),
                           (pyatspi.ROLE_RADIO_BUTTON, "жен"), (pyatspi.ROLE_RADIO_BUTTON, "муж"),
                           (pyatspi.ROLE_RADIO_BUTTON, 'на "ты"'),
                           (pyatspi.ROLE_RADIO_BUTTON, 'на "Вы"')]:
            check(find(app, role, name) is not None, f"{name} is named")
        report_box = find(app, pyatspi.ROLE_TEXT, "Сообщение для партнера")
        check(report_box is not None, "the report box is named")
        for name in ["Расчет бонусов", "Настройки"]:
            check(any(node.name == name and node.getRole() != pyatspi.ROLE_PUSH_BUTTON
                      for node in nodes(app)), f"the page {name} is named")

        # Qt names a selector on Linux by its current item; its caption comes as its label.
        labelled = [(pyatspi.ROLE_TEXT, "Имя партнёра:"), (pyatspi.ROLE_TEXT, "Личный объем, PV"),
                    (pyatspi.ROLE_COMBO_BOX, "Бонус лояльности:"),
                    (pyatspi.ROLE_PANEL, "Пол:"), (pyatspi.ROLE_PANEL, "Обращение:"),
                    (pyatspi.ROLE_TEXT, "Валюта, сокращенно:"),
                    (pyatspi.ROLE_TEXT, "Стоимость у.е.:"),
                    (pyatspi.ROLE_TEXT, "Стоимость подарочного:")]
        for role, caption in labelled:
            node = find_labelled(app, role, caption)
            check(node is not None and [label.name for label in labels_of(node)] == [caption],
                  f"{caption} is the label of its control")
            check(node is not None and (node.name == caption or role == pyatspi.ROLE_COMBO_BOX),
                  f"{caption} names its control")
        # The radio pairs are groups named by their captions, announced before their buttons.
        for group, buttons in [("Пол:", ["жен", "муж"]), ("Обращение:", ['на "ты"', 'на "Вы"'])]:
            node = find(app, pyatspi.ROLE_PANEL, group)
            check(node is not None and
                  sorted(node.getChildAtIndex(i).name for i in range(node.childCount)) ==
                  sorted(buttons), f"the group {group} holds {' and '.join(buttons)}")

        volume = find(app, pyatspi.ROLE_TEXT, "Личный объем, PV")
        volume.queryEditableText().setTextContents("260")
        press(find(app, pyatspi.ROLE_PUSH_BUTTON, "Рассчитать"))
        report = wait_for(lambda: "260 PV" in text_of(report_box) and text_of(report_box))
        shown = bool(report) and "*ИТОГО выходит 5\u00a0712 руб.*" in report
        check(shown, "pressing Рассчитать shows the report for 260 PV")
        if not shown:
            print(repr(report))
        press(find(app, pyatspi.ROLE_PUSH_BUTTON, "Копировать"))
        clipboard = wait_for(lambda: clipboard_text().startswith("В этом периоде") and
                             clipboard_text())
        check(bool(clipboard) and bool(report) and
              clipboard.replace("\r\n", "\n") == report.replace("\r\n", "\n"),
              "pressing Копировать puts the report on the clipboard")

        press(find(app, pyatspi.ROLE_PUSH_BUTTON, "Настройки"))
        credit = wait_for(lambda: find_showing(app, pyatspi.ROLE_LABEL,
                                               "Создано в команде Тарвилон"))
        check(credit is not None, "the settings page shows its credit line")
        pictures = [node for node in nodes(app) if node.getRole() == pyatspi.ROLE_IMAGE]
        check(len(pictures) == 1 and not showing(pictures[0]),
              "the logo beside it is passed over")
    finally:
        program.terminate()
        program.wait(10)


main()
if failures:
    print(f"{len(failures)} checks failed")
    sys.exit(1)
print("all checks passed")
