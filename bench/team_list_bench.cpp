// The team page with a table of 10,000 partners: the time from opening the file until the list
// is painted, and from a key in the list until the next partner's message is shown, over every
// step of a walk down the list, page by page and back.
//
//   brimora-team-list-bench [ROWS]     (default 10000)
//
// Prints the figures in milliseconds; fails when the list takes longer than 300 ms to show or a
// step through the list longer than a frame at the median (16 ms) or 100 ms at the worst.
#include "MessageTexts.h"
#include "SettingsFolder.h"
#include "TeamPage.h"
#include "TestEncodings.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QListView>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <array>
#include <cstdio>
#include <vector>

namespace {

constexpr double showLimitMs = 300;
constexpr double stepMedianLimitMs = 16;
constexpr double stepWorstLimitMs = 100;

// A table as a Russian Excel saves it (Windows-1251, ";"): full names of both sexes, volumes
// across every part of the report, phones written every which way.
QByteArray teamTable(int rows)
{
    const std::array<const char *, 4> names{"Иванова Анна Петровна", "Петров Иван Сергеевич",
                                            "Кузнецова Ольга", "Никита Смирнов"};
    const std::array<const char *, 5> volumes{"30", "120,5", "260", "760", "4100"};
    const std::array<const char *, 3> phones{"8 (900) 123-45-67", "+7 901 000-00-00", ""};
    QString table = QStringLiteral("ФИО;ЛО;Телефон;Периоды\r\n");
    for (int i = 0; i < rows; ++i)
        table += QStringLiteral("%1;%2;%3;%4\r\n")
                     .arg(QString::fromUtf8(names[std::size_t(i) % names.size()]),
                          QLatin1String(volumes[std::size_t(i) % volumes.size()]),
                          QString::fromUtf8(phones[std::size_t(i) % phones.size()]))
                     .arg(i % 12);
    return QByteArray::fromStdString(test_encodings::windows1251(table.toStdString()));
}

double msSince(const QElapsedTimer &clock)
{
    return double(clock.nsecsElapsed()) / 1e6;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int rows = argc > 1 ? QByteArray(argv[1]).toInt() : 10'000;
    TemporarySettingsFolder folder;
    QTemporaryDir files;
    const QString path = files.filePath(QStringLiteral("команда.csv"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(teamTable(rows)) < 0)
        return 2;
    file.close();

    TMessageTexts texts;
    const TFormatSettings format{",", "\u00A0"};
    TTeamPage page(TPageContext{texts, [] { return ReportInputs{}; }, format});
    page.resize(800, 600);
    page.show();
    if (!QTest::qWaitForWindowExposed(&page))
        return 2;
    auto *const list = page.findChild<QListView *>(QStringLiteral("lstTeam"));
    auto *const message = page.findChild<QPlainTextEdit *>(QStringLiteral("mTeamMessage"));

    QElapsedTimer clock;
    clock.start();
    page.OpenFile(path);
    list->viewport()->repaint();
    const double shown = msSince(clock);
    if (list->model()->rowCount() != rows)
        return std::fprintf(stderr, "%d rows listed of %d\n", list->model()->rowCount(), rows), 1;

    // Down one by one, a page at a time, to the end and home again.
    std::vector<double> steps;
    list->setFocus();
    const auto step = [&](Qt::Key key) {
        const QString before = message->toPlainText();
        QElapsedTimer stepClock;
        stepClock.start();
        QTest::keyClick(list, key);
        list->viewport()->repaint();
        message->viewport()->repaint();
        steps.push_back(msSince(stepClock));
        return message->toPlainText() != before;
    };
    for (int i = 0; i < 50; ++i)
        step(Qt::Key_Down);
    while (list->currentIndex().row() < rows - 1)
        step(Qt::Key_PageDown);
    step(Qt::Key_Home);

    const double typical = median(steps);
    const double worst = *std::max_element(steps.begin(), steps.end());
    std::printf("team page, %d partners from a Windows-1251 CSV:\n"
                "  list shown %.1f ms after opening (limit %.0f)\n"
                "  %zu steps through the list: median %.2f ms (limit %.0f), worst %.1f ms "
                "(limit %.0f)\n",
                rows, shown, showLimitMs, steps.size(), typical, stepMedianLimitMs, worst,
                stepWorstLimitMs);
    return shown <= showLimitMs && typical <= stepMedianLimitMs && worst <= stepWorstLimitMs ? 0
                                                                                             : 1;
}
