// The page "Текст сообщения" in Debian's headless Chromium at a phone's size: editing a text
// with its preview and placeholders, returning texts, the texts file both ways, the back button
// and a second tab.
import assert from "node:assert/strict";
import { existsSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { after, before, describe, test } from "node:test";

import { launchBrowser, nativeRun, openPage, russianReport, servePage, sharedTexts, slideEnded, slideTo,
  typeInto } from "./support.mjs";

const {
  fillIn, sCancel, sLoad, sLoadQuestion, sNotLoaded, sResetAllDetails, sResetAllQuestion, sResetAllYes,
  sSameTexts, sSuggestedFileName, sUnknownOne,
} = sharedTexts;

const captions = ["Приветствие на «Вы»", "Приветствие на «ты»", "Личный бонус на «ты» (жен.)",
  "Личный бонус на «ты» (муж.)", "Личный бонус на «Вы»", "Групповой бонус", "Бонус лояльности",
  "Как использовать бонусы", "Совет дозаказать до 200 PV на «ты»",
  "Совет дозаказать до 200 PV на «Вы»", "Подарочные бонусы от 200 PV",
  "Совет дозаказать до 500 PV на «ты»", "Совет дозаказать до 500 PV на «Вы»",
  "Подарочные бонусы от 500 PV", "Объем меньше 25 PV", "От 25 до 50 PV"];
const fileName = sSuggestedFileName;

const crlf = (text) => text.replaceAll("\n", "\r\n");
const lf = (text) => text.replaceAll("\r\n", "\n");

// Whether this build's native brimora-report reads a texts file.
const nativeReadsTexts = nativeRun(["--help"]).out.toString("utf8").includes("--texts");

// Polls until check() gives something other than undefined, for up to ten seconds.
async function eventually(check, what) {
  const deadline = Date.now() + 10000;
  for (;;) {
    const value = await check();
    if (value !== undefined) return value;
    if (Date.now() > deadline) throw new Error(`waited in vain for ${what}`);
    await new Promise((done) => setTimeout(done, 50));
  }
}

const value = (page, id) => page.$eval(`#${id}`, (box) => box.value);
const storedTexts = (page) => page.evaluate(() => Object.fromEntries(Object.keys(localStorage)
  .filter((key) => key.startsWith("Texts/")).sort().map((key) => [key, localStorage.getItem(key)])));
// The stored texts once the page has written what an answer asked for: it takes the answer up
// after its dialog has closed.
async function storedTextsBecome(page, expected) {
  await page.waitForFunction((want) => JSON.stringify(Object.fromEntries(Object.keys(localStorage)
    .filter((key) => key.startsWith("Texts/")).sort().map((key) => [key, localStorage.getItem(key)])))
    === want, {}, JSON.stringify(expected)).catch(() => {});
  assert.deepEqual(await storedTexts(page), expected);
}
const listItems = (page) => page.$$eval("#lstTexts option", (items) => items.map((i) => i.text));
const placeholderLabels = (page) =>
  page.$$eval("#pnlPlaceholders button", (buttons) => buttons.map((b) => b.textContent));

async function openTexts(page) {
  await slideTo(page, "#btnSettings", "TabItem2");
  await slideTo(page, "#btnMessageText", "TabItem3");
}

async function chooseText(page, caption) {
  const index = captions.indexOf(caption);
  await page.$eval("#lstTexts", (list, i) => {
    list.selectedIndex = i;
    list.dispatchEvent(new Event("change"));
  }, index);
}

// The editor's whole text replaced by typing, key by key.
async function retype(page, text) {
  await page.tap("#edtText");
  await page.$eval("#edtText", (box) => box.select());
  await page.keyboard.press("Backspace");
  await page.keyboard.type(text);
}

// The answer to the page's question: its texts, then a tap on the button named `answer`.
async function answerQuestion(page, answer) {
  await page.waitForSelector("#dlgQuestion[open]");
  const asked = await page.$eval("#dlgQuestion", (dialog) => ({
    question: dialog.querySelector("#lblQuestion").textContent,
    details: dialog.querySelector("#lblQuestionDetails").textContent,
    buttons: [...dialog.querySelectorAll("button")].filter((b) => !b.hidden).map((b) => b.textContent),
  }));
  const button = await page.evaluateHandle((text) => [...document.querySelectorAll("dialog button")]
    .find((b) => !b.hidden && b.textContent === text), answer);
  assert.ok(button.asElement(), `no button ${answer} in ${JSON.stringify(asked)}`);
  await button.asElement().tap();
  await page.waitForSelector("#dlgQuestion:not([open])");
  return asked;
}

async function importFile(page, path) {
  const [chooser] = await Promise.all([page.waitForFileChooser(), page.tap("#btnImport")]);
  await chooser.accept([path]);
}

describe("the texts page", () => {
  let browser;
  let site;
  let folder;

  before(async () => {
    browser = await launchBrowser();
    site = await servePage();
    folder = mkdtempSync(join(tmpdir(), "brimora-texts-"));
  });
  after(async () => {
    await browser?.close();
    site?.server.close();
    rmSync(folder, { recursive: true, force: true });
  });

  test("editing a text shows in the preview per keystroke, in the report and the copy", async () => {
    const context = await browser.createBrowserContext();
    await context.overridePermissions(site.url, ["clipboard-read", "clipboard-write",
      "clipboard-sanitized-write"]);
    const page = await openPage(context, site.url);
    await typeInto(page, "edtName", "Анна");
    await typeInto(page, "edtPV", "260");
    await openTexts(page);

    assert.deepEqual(await listItems(page), captions);
    assert.equal(await page.$eval("#ToolBarLabel", (label) => label.textContent), "");
    assert.equal(await value(page, "mPreview"), lf(russianReport(["--pv=260", "--name=Анна"])));
    // Each placeholder the greeting knows, with its value for these inputs.
    await chooseText(page, "Приветствие на «ты»");
    assert.equal(await value(page, "edtText"), ", привет!\n\n");
    assert.deepEqual(await placeholderLabels(page), ["объем PV — 260",
      "расчетная база PV (объем минус 50 PV) — 210", "личный бонус, у.е. — 84",
      "личный бонус в деньгах — 3\u00A0528", "цена одной у.е. — 42", "валюта — руб"]);
    await chooseText(page, "Как использовать бонусы");
    assert.deepEqual(await placeholderLabels(page), []);
    assert.equal(await page.$eval("#lblNoPlaceholders", (label) => label.hidden), false);
    await chooseText(page, "Приветствие на «ты»");

    // Every keystroke shows in the preview at once.
    await retype(page, "");
    for (const key of ", здравствуй") {
      await page.keyboard.type(key);
      const editor = await value(page, "edtText");
      assert.ok((await value(page, "mPreview")).startsWith(`Анна${editor}`), `after ${key}`);
    }
    // A placeholder goes in at the cursor, and undo takes it back.
    await page.$eval("#edtText", (box) => box.setSelectionRange(1, 1));
    await page.tap("#btnPlaceholder1");
    assert.equal(await value(page, "edtText"), ",%PV1% здравствуй");
    await page.tap("#btnUndo");
    assert.equal(await value(page, "edtText"), ", здравствуй");
    await page.tap("#btnRedo");
    assert.equal(await value(page, "edtText"), ",%PV1% здравствуй");
    await page.keyboard.type(" PV");
    assert.equal(await value(page, "edtText"), ",%PV1% PV здравствуй");
    assert.ok((await value(page, "mPreview")).startsWith("Анна,260 PV здравствуй"));

    // Only the edited text is stored and marked.
    assert.deepEqual(await storedTexts(page), { "Texts/sGreetThou": ",%PV1% PV здравствуй" });
    assert.equal((await listItems(page))[1], "Приветствие на «ты» •");
    const preview = await value(page, "mPreview");

    // A word the greeting does not know is named under the editor.
    await page.keyboard.type(" %GB%");
    assert.equal(await page.$eval("#lblUnknown", (label) => [label.hidden, label.textContent]).then(
      ([hidden, text]) => (hidden ? "" : text)),
    fillIn(sUnknownOne, "%GB%"));
    await page.keyboard.press("Backspace");
    for (let i = 0; i < 4; ++i) await page.keyboard.press("Backspace");
    assert.equal(await page.$eval("#lblUnknown", (label) => label.hidden), true);

    await slideTo(page, "#btnBack", "TabItem2");
    await slideTo(page, "#btnBack", "TabItem1");
    assert.equal(await value(page, "mText"), preview);
    await page.tap("#btnCopy");
    await page.waitForFunction(() => document.getElementById("statusMessage").textContent !== "");
    assert.equal(await page.evaluate(() => navigator.clipboard.readText()), crlf(preview));
    await context.close();
  });

  test("one text and all texts return to the built-in ones, all only when confirmed", async () => {
    const context = await browser.createBrowserContext();
    const page = await openPage(context, site.url);
    await typeInto(page, "edtPV", "1000");
    await openTexts(page);
    await chooseText(page, "Групповой бонус");
    const builtIn = await value(page, "edtText");
    assert.equal(await page.$eval("#btnResetText", (button) => button.disabled), true);
    await page.$eval("#edtText", (box) => { box.focus(); box.setSelectionRange(0, 0); });
    await page.keyboard.type("Групповой: ");
    await chooseText(page, "Приветствие на «ты»");
    await retype(page, "Здравствуй!\n");
    assert.deepEqual(Object.keys(await storedTexts(page)), ["Texts/sGreetThou", "Texts/sGroupBonus"]);

    // One text, undoable.
    await chooseText(page, "Групповой бонус");
    await page.tap("#btnResetText");
    assert.equal(await value(page, "edtText"), builtIn);
    assert.deepEqual(Object.keys(await storedTexts(page)), ["Texts/sGreetThou"]);
    assert.equal((await listItems(page))[5], "Групповой бонус");
    assert.equal(await page.$eval("#btnResetText", (button) => button.disabled), true);
    await page.tap("#btnUndo");
    assert.equal(await value(page, "edtText"), `Групповой: ${builtIn}`);
    await page.tap("#btnResetText");

    // All texts: asked first; "Отмена" keeps them.
    assert.deepEqual(await Promise.all([page.tap("#btnResetAll"), answerQuestion(page, sCancel)])
      .then(([, asked]) => asked), {
      question: sResetAllQuestion,
      details: fillIn(sResetAllDetails, 1),
      buttons: [sResetAllYes, sCancel],
    });
    assert.deepEqual(Object.keys(await storedTexts(page)), ["Texts/sGreetThou"]);
    await page.tap("#btnResetAll");
    await answerQuestion(page, sResetAllYes);
    await storedTextsBecome(page, {});
    assert.deepEqual(await listItems(page), captions);
    assert.equal(await value(page, "mPreview"), lf(russianReport(["--pv=1000"])));
    assert.equal(await page.$eval("#btnResetAll", (button) => button.disabled), true);
    await context.close();
  });

  test("a file saved here loads on another browser and in brimora-report, the same bytes", async (t) => {
    const downloads = join(folder, "downloads");
    const context = await browser.createBrowserContext({
      downloadBehavior: { policy: "allow", downloadPath: downloads } });
    const page = await openPage(context, site.url);
    await typeInto(page, "edtName", "Олег");
    await page.tap("#rbMal");
    await typeInto(page, "edtPV", "260");
    await openTexts(page);
    // Quotes, an equals sign, a semicolon, a leading blank and a backslash must survive the file.
    await chooseText(page, "Приветствие на «ты»");
    await retype(page, " — привет; \"как дела\" = \\хорошо?\n\n");
    await chooseText(page, "Подарочные бонусы от 200 PV");
    await page.$eval("#edtText", (box) => { box.focus(); box.setSelectionRange(box.value.length, box.value.length); });
    await page.keyboard.type("🎁 %PV2%");
    const preview = await value(page, "mPreview");

    await page.tap("#btnExport");
    const saved = join(downloads, fileName);
    const bytes = await eventually(() => (existsSync(saved) ? readFileSync(saved) : undefined),
      "the download");
    const file = bytes.toString("utf8");
    assert.ok(file.startsWith("; Тексты сообщений калькулятора бонусов Brimora\r\n[Texts]\r\n"));
    assert.equal(file.split("\r\n").filter((line) => /^s\w+=/.test(line)).length, 16);
    assert.ok(file.includes("\r\nsGreetThou=\" \\x2014 привет; \\\"как дела\\\" = \\\\хорошо?\\r\\n\\r\\n\"\r\n") ||
      file.includes("\r\nsGreetThou=\" — привет; \\\"как дела\\\" = \\\\хорошо?\\r\\n\\r\\n\"\r\n"), file);
    // brimora-report reads it to the same report, and writes it back byte for byte.
    if (nativeReadsTexts) {
      assert.equal(russianReport(["--pv=260", "--name=Олег", "--male", `--texts=${saved}`]),
        crlf(preview));
      assert.deepEqual(nativeRun([`--texts=${saved}`, "--print-texts"]).out, bytes);
    } else {
      t.diagnostic("brimora-report reads no texts file in this build: not compared with it");
    }

    // A new user loads the file: the page says what changes and asks first.
    const again = join(folder, "again");
    const other = await browser.createBrowserContext({
      downloadBehavior: { policy: "allow", downloadPath: again } });
    const newcomer = await openPage(other, site.url);
    await typeInto(newcomer, "edtName", "Олег");
    await newcomer.tap("#rbMal");
    await typeInto(newcomer, "edtPV", "260");
    await openTexts(newcomer);
    await importFile(newcomer, saved);
    assert.deepEqual(await answerQuestion(newcomer, sCancel), {
      question: fillIn(sLoadQuestion, fileName),
      details: "Из файла будут взяты:\n• Приветствие на «ты»: «— привет; \"как дела\" = \\хорошо?»\n" +
        "• Подарочные бонусы от 200 PV: «*ПОДАРОЧНЫЕ БОНУСЫ* Начиная с объёма в 200 PV начисляется 20…»\n" +
        "Остальные тексты останутся как есть.",
      buttons: [sLoad, sCancel],
    });
    assert.deepEqual(await storedTexts(newcomer), {});
    await importFile(newcomer, saved);
    await answerQuestion(newcomer, sLoad);
    await storedTextsBecome(newcomer, await storedTexts(page));
    assert.equal(await value(newcomer, "mPreview"), preview);
    assert.equal((await listItems(newcomer))[10], "Подарочные бонусы от 200 PV •");
    await slideTo(newcomer, "#btnBack", "TabItem2");
    await slideTo(newcomer, "#btnBack", "TabItem1");
    assert.equal(await value(newcomer, "mText"), preview);
    // Saved again there, the file is the same bytes.
    await openTexts(newcomer);
    await newcomer.tap("#btnExport");
    const savedAgain = join(again, fileName);
    assert.deepEqual(await eventually(() =>
      (existsSync(savedAgain) ? readFileSync(savedAgain) : undefined), "the second download"), bytes);

    // The same file once more changes nothing, and says so, and what in it is not used.
    await importFile(newcomer, saved);
    assert.deepEqual(await answerQuestion(newcomer, "ОК"), {
      question: fillIn(sSameTexts, fileName), details: "", buttons: ["ОК"],
    });
    const misspelt = join(folder, "misspelt.ini");
    writeFileSync(misspelt, Buffer.concat([bytes, Buffer.from("sGreetThouu=Привет\r\n")]));
    assert.deepEqual(await Promise.all([importFile(newcomer, misspelt), answerQuestion(newcomer, "ОК")])
      .then(([, asked]) => asked), {
      question: fillIn(sSameTexts, "misspelt.ini"),
      details: "В файле есть то, что не будет использовано:\n• строка 19: «sGreetThouu» — такого " +
        "текста нет, строка не используется (может быть, «sGreetThou» — Приветствие на «ты»?)",
      buttons: ["ОК"],
    });

    // Files that are no texts file change nothing and say why, in Russian.
    const stored = await storedTexts(newcomer);
    const refusals = [
      ["no-section.ini", Buffer.from("sGreetThou=Привет\r\n"),
        "В файле нет раздела [Texts]: это не файл текстов сообщений."],
      ["not-utf8.ini", Buffer.from([0x5B, 0x54, 0x65, 0x78, 0x74, 0x73, 0x5D, 0x0A, 0x98]),
        "Строка 2: текст не в кодировке UTF-8 и не в Windows-1251; сохраните файл в кодировке UTF-8."],
      ["picture.ini", Buffer.from([0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 0x0D]),
        "Это не текстовый файл: в нём двоичные данные, как в картинке или архиве."],
      ["no-equals.ini", Buffer.from("[Texts]\nsGreetThou\n"),
        /^Строка 2: ожидается строка вида «имя=текст»\.$/iu],
    ];
    for (const [name, content, reason] of refusals) {
      writeFileSync(join(folder, name), content);
      await importFile(newcomer, join(folder, name));
      const asked = await answerQuestion(newcomer, "ОК");
      assert.equal(asked.question, fillIn(sNotLoaded, name));
      if (reason instanceof RegExp) assert.match(asked.details, reason);
      else assert.equal(asked.details, reason);
      assert.deepEqual(await storedTexts(newcomer), stored, name);
    }
    await context.close();
    await other.close();
  });

  test("a file naming two texts takes only those over two edited ones, and is taken back", async () => {
    const context = await browser.createBrowserContext();
    const page = await openPage(context, site.url);
    await typeInto(page, "edtName", "Анна");
    await typeInto(page, "edtPV", "260");
    await openTexts(page);
    await chooseText(page, "Приветствие на «ты»");
    await retype(page, ", привет!\n");
    await chooseText(page, "Групповой бонус");
    await retype(page, "Группа: %GBC% %CUR%\n");
    const edits = { "Texts/sGreetThou": ", привет!\r\n", "Texts/sGroupBonus": "Группа: %GBC% %CUR%\r\n" };
    await storedTextsBecome(page, edits);
    const previewBefore = await value(page, "mPreview");
    const team = join(folder, "team.ini");
    const teamText = "[Texts]\r\nsUseForOrders=Бонусами можно оплатить заказ.\\r\\n\r\n" +
      "sHint200Thou=\"До 200 PV осталось немного.\"\r\n";
    writeFileSync(team, teamText);
    // The same file as Windows Notepad saves it in "Юникод".
    const teamUtf16 = join(folder, "team-utf16.ini");
    writeFileSync(teamUtf16, Buffer.from(`\uFEFF${teamText}`, "utf16le"));
    const loaded = { ...edits, "Texts/sHint200Thou": "До 200 PV осталось немного.",
      "Texts/sUseForOrders": "Бонусами можно оплатить заказ.\r\n" };
    const load = async (file = team) => {
      await importFile(page, file);
      const asked = await answerQuestion(page, sLoad);
      await storedTextsBecome(page, loaded);
      return asked;
    };
    const undoShown = () => page.$eval("#btnUndoLoad", (button) => !button.hidden && button.textContent);
    const ctrlZ = async () => {
      await page.keyboard.down("Control");
      await page.keyboard.press("KeyZ");
      await page.keyboard.up("Control");
    };

    // The question says text by text what each becomes, and that the others stay.
    assert.deepEqual(await load(), {
      question: fillIn(sLoadQuestion, "team.ini"),
      details: "Из файла будут взяты:\n" +
        "• Как использовать бонусы: «Бонусами можно оплатить заказ.»\n" +
        "• Совет дозаказать до 200 PV на «ты»: «До 200 PV осталось немного.»\n" +
        "Остальные тексты останутся как есть.",
      buttons: [sLoad, sCancel],
    });
    assert.deepEqual((await listItems(page)).filter((item) => item.endsWith(" •")),
      ["Приветствие на «ты» •", "Групповой бонус •", "Как использовать бонусы •",
        "Совет дозаказать до 200 PV на «ты» •"]);
    const preview = await value(page, "mPreview");
    assert.ok(preview.startsWith("Анна, привет!\n") && preview.includes("\nБонусами можно оплатить заказ.\n"),
      preview);
    assert.equal(await undoShown(), sharedTexts.sUndoTextsLoad);

    // Ctrl+Z takes back the editor's own edit first, then the load.
    await chooseText(page, "Групповой бонус");
    await page.$eval("#edtText", (box) => { box.focus(); box.setSelectionRange(box.value.length, box.value.length); });
    await page.keyboard.type("!");
    await ctrlZ();
    assert.equal(await value(page, "edtText"), "Группа: %GBC% %CUR%\n");
    await storedTextsBecome(page, loaded);
    await ctrlZ();
    await storedTextsBecome(page, edits);
    assert.equal(await undoShown(), false);
    assert.equal(await value(page, "mPreview"), previewBefore);
    // With nothing left to take back, it reaches no other page's field either.
    await ctrlZ();
    await storedTextsBecome(page, edits);
    assert.equal(await page.$eval("#edtPV", (field) => field.value), "260");

    // The button does the same.
    await load();
    await page.tap("#btnUndoLoad");
    await storedTextsBecome(page, edits);
    assert.equal(await undoShown(), false);

    // Once the page is left, the load stays.
    await load(teamUtf16);
    await slideTo(page, "#btnBack", "TabItem2");
    await slideTo(page, "#btnMessageText", "TabItem3");
    assert.equal(await undoShown(), false);
    await page.focus("#edtText");
    await ctrlZ();
    await storedTextsBecome(page, loaded);
    await context.close();
  });

  test("Tab walks the texts page in the order it is on screen", async () => {
    const page = await openPage(browser, site.url);
    await typeInto(page, "edtPV", "260");
    await openTexts(page);
    await chooseText(page, "Приветствие на «ты»");
    await page.$eval("#edtText", (box) => { box.focus(); box.setSelectionRange(0, 0); });
    await page.keyboard.type("Ну, ");
    const order = [];
    await page.focus("#btnBack");
    while (order.length < 40) {
      await page.keyboard.press("Tab");
      const id = await page.evaluate(() => document.activeElement.id);
      if (id === "btnInstagram") break;
      order.push(id);
    }
    // Every control of the page, top to bottom and left to right within a row.
    const onScreen = await page.evaluate(() => {
      const section = document.getElementById("TabItem3");
      return [...section.querySelectorAll("button, select, textarea, input")]
        .filter((control) => control.checkVisibility() && !control.disabled)
        .map((control) => {
          const box = control.getBoundingClientRect();
          return { id: control.id, top: box.top + section.scrollTop, left: box.left };
        })
        .sort((a, b) => (Math.abs(a.top - b.top) > 4 ? a.top - b.top : a.left - b.left))
        .map((place) => place.id);
    });
    assert.deepEqual(order, onScreen);
    await page.close();
  });

  test("without a volume the placeholder buttons say what each stands for, with no value", async () => {
    const page = await openPage(browser, site.url);
    await openTexts(page);
    await chooseText(page, "Приветствие на «ты»");
    assert.deepEqual(await placeholderLabels(page), ["объем PV", "расчетная база PV (объем минус 50 PV)",
      "личный бонус, у.е.", "личный бонус в деньгах", "цена одной у.е.", "валюта"]);
    await chooseText(page, "Совет дозаказать до 500 PV на «Вы»");
    assert.deepEqual(await placeholderLabels(page), ["личный бонус на этом объеме в деньгах",
      "подарочные бонусы на этом объеме в деньгах", "сумма на этом объеме в деньгах", "валюта"]);
    await page.close();
  });

  test("back leaves the texts page for the settings, and a dialog first", async () => {
    const page = await openPage(browser, site.url);
    await openTexts(page);
    assert.deepEqual(await page.$eval("#TopToolBar", (bar) => [
      bar.querySelector("#btnBack").hidden, bar.querySelector("#btnSettings").hidden]), [false, true]);
    // Only the texts page is within reach.
    assert.deepEqual(await page.$$eval("#TabItem1, #TabItem2, #TabItem3", (pages) =>
      pages.map((p) => p.inert)), [true, true, false]);

    // The phone's back button: the settings page, then the calculator.
    await page.goBack();
    await page.waitForFunction(() => document.body.dataset.page === "TabItem2");
    await page.goBack();
    await page.waitForFunction(() => document.body.dataset.page === "TabItem1");
    await page.goForward();
    await slideEnded(page, "TabItem2");
    await slideTo(page, "#btnMessageText", "TabItem3");

    // Escape closes the question; the next one leaves the page.
    await page.tap("#edtText");
    await page.keyboard.type("!");
    await page.tap("#btnResetAll");
    await page.waitForSelector("#dlgQuestion[open]");
    // The page would go back through the history, whose step ends later: a step asked for is
    // counted as it is asked.
    await page.evaluate(() => {
      window.backSteps = 0;
      const back = history.back.bind(history);
      history.back = () => { ++window.backSteps; back(); };
    });
    await page.keyboard.press("Escape");
    await page.waitForSelector("#dlgQuestion:not([open])");
    assert.deepEqual(await page.evaluate(() => [document.body.dataset.page, window.backSteps]),
      ["TabItem3", 0]);
    await page.keyboard.press("Escape");
    await slideEnded(page, "TabItem2");
    await slideTo(page, "#btnMessageText", "TabItem3");
    await slideTo(page, "#btnBack", "TabItem2");
    await slideTo(page, "#btnBack", "TabItem1");
    await page.close();
  });

  test("a second tab takes up the texts edited in the first, and neither loses the other's", async () => {
    const context = await browser.createBrowserContext();
    const first = await openPage(context, site.url);
    const second = await openPage(context, site.url);
    // A tab in the background runs no animation frames: it is waited for by polling.
    const polling = { polling: 50 };
    for (const page of [first, second]) {
      await page.bringToFront();
      await typeInto(page, "edtPV", "260");
      await openTexts(page);
      await chooseText(page, "Приветствие на «ты»");
    }
    await first.bringToFront();
    await retype(first, "Салют!\n");
    await second.waitForFunction(() => document.getElementById("edtText").value === "Салют!\n",
      polling);
    assert.equal(await value(second, "mPreview"), await value(first, "mPreview"));
    assert.equal((await listItems(second))[1], "Приветствие на «ты» •");

    // Each tab edits another text: both stay.
    await second.bringToFront();
    await chooseText(second, "Групповой бонус");
    await second.$eval("#edtText", (box) => { box.focus(); box.setSelectionRange(0, 0); });
    await second.keyboard.type("Группа: ");
    await first.waitForFunction(() => document.getElementById("lstTexts").options[5].text.endsWith("•"),
      polling);
    assert.deepEqual(Object.keys(await storedTexts(first)), ["Texts/sGreetThou", "Texts/sGroupBonus"]);
    assert.equal(await value(first, "mPreview"), await value(second, "mPreview"));

    // Returned to the built-in text there, returned here.
    await first.bringToFront();
    await first.tap("#btnResetText");
    await second.waitForFunction(() => !document.getElementById("lstTexts").options[1].text.endsWith("•"),
      polling);
    assert.deepEqual(Object.keys(await storedTexts(second)), ["Texts/sGroupBonus"]);
    await context.close();
  });

  test("stored texts that are too long or no text are left aside, said once", async () => {
    const context = await browser.createBrowserContext();
    const page = await openPage(context, site.url);
    await page.evaluate(() => {
      localStorage.setItem("Texts/sGreetThou", "х".repeat(100001));
      localStorage.setItem("Texts/sGroupBonus", "\uD800 лишний");
      localStorage.setItem("Texts/sGreetYou", "🙂".repeat(100000));
    });
    await page.reload();
    await page.waitForSelector("html[data-ready]");
    assert.equal(await page.$eval("#statusText, #statusMessage", (status) => status.textContent),
      "Некоторые сохранённые тексты сообщения не загружены (длиннее 100\u00A0000 знаков или не " +
      "текст), вместо них используются исходные: «Приветствие на «ты»», «Групповой бонус». " +
      "Сохранённые значения остаются как есть.");
    await typeInto(page, "edtPV", "260");
    assert.equal(await value(page, "mText"), lf(russianReport(["--pv=260"])));
    assert.equal((await storedTexts(page))["Texts/sGreetThou"].length, 100001);
    await context.close();
  });

  test("texts of any length neither freeze the page nor grow beyond the limit", async () => {
    const context = await browser.createBrowserContext();
    const page = await openPage(context, site.url);
    await typeInto(page, "edtName", "Анна");
    await typeInto(page, "edtPV", "260");
    await openTexts(page);
    await chooseText(page, "Приветствие на «ты»");
    await page.tap("#edtText");
    // An insert of 99,990 characters without a blank: kept, and shown unwrapped.
    await page.$eval("#edtText", (box) => box.select());
    await page.keyboard.sendCharacter("ж".repeat(99990));
    await page.waitForFunction(() => document.getElementById("mPreview").value.includes("ж".repeat(99990)));
    assert.deepEqual(await page.$$eval("#edtText, #mPreview", (boxes) =>
      boxes.map((box) => box.classList.contains("unbroken"))), [true, true]);
    // Eleven more would go beyond 100,000: the eleventh is refused, and that is said.
    await page.keyboard.type("абвгдеёжзий");
    await page.waitForFunction(() => document.getElementById("edtText").value.length === 99990 + 10);
    assert.equal(await page.$eval("#lblTooLong", (label) => !label.hidden && label.textContent),
      "Текст не может быть длиннее 100\u00A0000 знаков.");
    assert.equal((await storedTexts(page))["Texts/sGreetThou"].length, 100000);
    assert.ok(await page.evaluate(() => document.documentElement.scrollWidth <= innerWidth));
    await context.close();
  });
});
