// The page "Команда" in Debian's headless Chromium at a phone's size: a team table pasted from a
// spreadsheet or a web page, or opened from a file, its partners listed, each message corrected,
// copied, sent and shared as the native brimora-report writes it, and the corrections found
// again after a reload.
import assert from "node:assert/strict";
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { fileURLToPath } from "node:url";
import { describe, test } from "node:test";

import { browserForTests, nativeRun, openPage, phonePage, russianReport, russianReportAsShown, sharedTexts,
  slideEnded, slideTo, typeInto } from "./support.mjs";

const { fillIn, sFemale, sMale, sSexGuessed, sTeamColumnNumber, sTeamColumns, sTeamColumnsHint, sTeamDefaultAddress,
  sTeamIntro, sTeamNoColumn, sThou, sYou, TeamFieldCaptions } = sharedTexts;

const teamFiles = ["team-page.js", "brimora-team.wasm"];
const table = [
  ["ФИО", "ЛО", "Телефон"],
  ["Иванова Анна Петровна", "120", "8 (912) 345-67-89"],
  ["Петров Олег Иванович", "260", ""],
  ["Сидорова Мария", "абв", ""],
];
const tsv = table.map((row) => row.join("\t")).join("\r\n");
const htmlTable = `<table>${table.map((row) =>
  `<tr>${row.map((cell) => `<td>${cell}</td>`).join("")}</tr>`).join("")}</table>`;
// Анна's message as the calculator writes it, with the volume's preset tier.
const anna = ["--pv=120", "--loyalty=1", "--name=Анна"];

// What the native program reads from the same table, partner by partner.
function nativeTeam(text = tsv) {
  const folder = mkdtempSync(join(tmpdir(), "brimora-team-"));
  try {
    writeFileSync(join(folder, "team.tsv"), text);
    const run = nativeRun([`--team=${join(folder, "team.tsv")}`, "--format=json", "--locale=ru_RU"]);
    return JSON.parse(run.out.toString("utf8"));
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
}

// The text in Windows-1251, as a Russian Excel saves a CSV.
function windows1251(text) {
  return Buffer.from([...text].map((character) => {
    const code = character.codePointAt(0);
    if (code < 0x80) return code;
    if (code >= 0x410 && code <= 0x44F) return code - 0x410 + 0xC0;
    if (character === "Ё") return 0xA8;
    if (character === "ё") return 0xB8;
    throw new Error(`no Windows-1251 for ${character}`);
  }));
}

const rowTexts = (page) => page.$$eval(".team-row", (rows) =>
  rows.sort((a, b) => a.dataset.index - b.dataset.index).map((row) => row.textContent));
const messageText = (page) => page.$eval("#mTeamMessage", (box) => box.value);
// The team's keys the browser keeps, with their texts.
const storedTeam = (page) => page.evaluate(() => Object.fromEntries(Object.keys(localStorage)
  .filter((key) => key.startsWith("Team/")).sort().map((key) => [key, localStorage.getItem(key)])));
// The chosen partner's lines, each as [text, placeholder].
const partnerLines = (page) => page.$$eval("#pnlTeamTexts > input", (lines) =>
  Object.fromEntries(lines.map((line) => [line.id, [line.value, line.placeholder]])));
const storedItem = (page, key) => page.evaluate((key) => localStorage.getItem(key), key);
const textOf = (page, id) => page.$eval(`#${id}`, (e) => (e.hidden ? null : e.textContent));

// The team page, opened from the calculator in one tap, once it works.
async function openTeamPage(page) {
  await slideTo(page, "#btnTeam", "TabItem4");
  await page.waitForSelector("#btnPasteTeam:not([disabled])");
}

// Drops a file holding the text on the element, as a file manager does.
async function dropFile(page, selector, text) {
  await page.$eval(selector, (target, text) => {
    const data = new DataTransfer();
    data.items.add(new File([text], "Команда.tsv", { type: "text/tab-separated-values" }));
    target.dispatchEvent(new DragEvent("drop", { dataTransfer: data, bubbles: true, cancelable: true }));
  }, text);
}

// Pastes as Ctrl+V does: a paste event with the clipboard's text and HTML.
async function pasteEvent(page, text, html = "") {
  await page.evaluate((text, html) => {
    const data = new DataTransfer();
    data.setData("text/plain", text);
    if (html) data.setData("text/html", html);
    document.getElementById("lstTeam").dispatchEvent(
      new ClipboardEvent("paste", { clipboardData: data, bubbles: true, cancelable: true }));
  }, text, html);
}

describe("team page", () => {
  const tests = browserForTests();
  const native = nativeTeam();

  test("loads nothing of its own before it is opened, in one tap from the calculator", async () => {
    const context = await tests.browser.createBrowserContext();
    const page = await phonePage(context);
    const requested = [];
    page.on("request", (request) => requested.push(new URL(request.url()).pathname.slice(1)));
    await page.goto(tests.site.url);
    await page.waitForSelector("html[data-ready]");
    await typeInto(page, "edtPV", "260");
    assert.equal(await page.$eval("#mText", (box) => box.value), russianReportAsShown(["--pv=260"]));
    assert.deepEqual(requested.filter((file) => teamFiles.includes(file)), []);
    assert.equal(await page.$eval("#btnTeam", (button) => button.title), sharedTexts.sTeamHint);

    await openTeamPage(page);
    assert.deepEqual(teamFiles.filter((file) => !requested.includes(file)), []);
    assert.equal(await textOf(page, "lblTeamSource"), sTeamIntro);
    await slideTo(page, "#btnBack", "TabItem1");
    assert.equal(await page.$eval("#edtPV", (field) => field.value), "260");

    // A table dropped on the calculator opens on the team page, as on the window.
    await dropFile(page, "#TabItem1", tsv);
    await slideEnded(page, "TabItem4");
    await page.waitForSelector(".team-row");
    assert.equal(await messageText(page), russianReportAsShown(anna));
    await context.close();
  });

  test("a spreadsheet's paste lists every row; the chosen one is copied, sent and corrected", async () => {
    const context = await tests.browser.createBrowserContext();
    await context.overridePermissions(tests.site.url, ["clipboard-read", "clipboard-write",
      "clipboard-sanitized-write"]);
    const page = await openPage(context, tests.site.url);
    await page.evaluate(() => {
      window.opened = [];
      window.open = (...args) => { window.opened.push(args); return null; };
    });
    await openTeamPage(page);
    await page.evaluate((text) => navigator.clipboard.writeText(text), tsv);
    await page.tap("#btnPasteTeam");
    await page.waitForSelector(".team-row");
    assert.equal(await textOf(page, "lblTeamSource"), "Прочитано: текст из буфера обмена, " +
      "разделитель табуляция.\nимя: столбец 1 «ФИО»\nобъем: столбец 2 «ЛО»\nтелефон: столбец 3 «Телефон»");
    assert.deepEqual(await rowTexts(page), [
      `Иванова Анна Петровна — 120 PV — ${native.partners[0].total} руб`,
      `Петров Олег Иванович — 260 PV — ${native.partners[1].total} руб`,
      `Сидорова Мария — ${native.unusable[0].reason}`,
    ]);
    assert.equal(await messageText(page), russianReportAsShown(anna));
    assert.equal(await textOf(page, "lblSexGuess"), sSexGuessed);
    assert.equal(await textOf(page, "lblTeamProgress"), "Отправлено 0 из 2");

    // WhatsApp and Telegram open the native program's links in a new tab.
    await page.tap("#btnWhatsApp");
    await page.tap("#btnTelegram");
    const [first] = native.partners;
    assert.deepEqual(await page.evaluate(() => window.opened),
      [[first.whatsAppLink, "_blank", "noopener"], [first.telegramLink, "_blank", "noopener"]]);
    assert.equal(await textOf(page, "lblTeamProgress"), "Отправлено 1 из 2");
    assert.equal((await rowTexts(page))[0], `Иванова Анна Петровна — 120 PV — ${native.partners[0].total} руб ✓ отправлено`);

    // The next partner by the arrow key: no phone, no WhatsApp.
    await page.focus("#lstTeam");
    await page.keyboard.press("ArrowDown");
    assert.equal(await messageText(page), russianReportAsShown(["--pv=260", "--name=Олег", "--male"]));
    assert.equal(await page.$eval("#btnWhatsApp", (button) => button.disabled), true);
    // An unusable row says why and sends nothing.
    await page.keyboard.press("ArrowDown");
    assert.equal(await messageText(page), native.unusable[0].reason);
    assert.equal(await page.$eval("#btnTeamCopy", (button) => button.disabled), true);

    // Her sex corrected: the message follows at once; Ctrl+C on the list copies it.
    await page.tap("#teamRow0");
    await page.select("#cbTeamSex", sMale);
    assert.equal(await messageText(page), russianReportAsShown([...anna, "--male"]));
    assert.equal(await textOf(page, "lblSexGuess"), null);
    await page.focus("#lstTeam");
    await page.keyboard.down("Control");
    await page.keyboard.press("KeyC");
    await page.keyboard.up("Control");
    await page.waitForFunction(async (text) => await navigator.clipboard.readText() === text, {},
      russianReport([...anna, "--male"]));
    // Nothing is laid over the buttons for the next partner.
    assert.equal(await page.$eval("#statusText", (text) => text.textContent), "");
    await page.tap("#teamRow1");
    await page.tap("#btnTeamCopy");
    await page.waitForFunction(() => document.getElementById("lblTeamProgress").textContent ===
      "Отправлено 2 из 2");
    assert.equal(await page.evaluate(() => navigator.clipboard.readText()),
      russianReport(["--pv=260", "--name=Олег", "--male"]));

    // Next month's table: her sex is as corrected, without asking.
    await page.reload();
    await page.waitForSelector("html[data-ready]");
    await openTeamPage(page);
    await pasteEvent(page, tsv);
    await page.waitForSelector(".team-row");
    assert.equal(await messageText(page), russianReportAsShown([...anna, "--male"]));
    assert.equal(await page.$eval("#cbTeamSex", (choice) => choice.value), sMale);
    assert.equal(await textOf(page, "lblTeamProgress"), "Отправлено 0 из 2");

    // Corrected back in another tab: this one follows at once.
    const other = await openPage(context, tests.site.url);
    await openTeamPage(other);
    await pasteEvent(other, tsv);
    await other.waitForSelector(".team-row");
    await other.select("#cbTeamSex", sFemale);
    await page.waitForFunction((text) => document.getElementById("mTeamMessage").value === text, {},
      russianReportAsShown(anna));
    await context.close();
  });

  test("the team's form of address is chosen once for the rows whose table gives none, and kept", async () => {
    const context = await tests.browser.createBrowserContext();
    const page = await openPage(context, tests.site.url);
    await openTeamPage(page);
    assert.equal(await page.$eval("label[for=cbTeamDefaultAddress]", (label) => label.textContent),
      sTeamDefaultAddress);
    assert.equal(await page.$eval("#cbTeamDefaultAddress", (choice) => choice.value), sThou);
    await pasteEvent(page, tsv);
    await page.waitForSelector(".team-row");
    assert.equal(await messageText(page), russianReportAsShown(anna));
    // Nothing is kept before the user chooses.
    assert.equal(await storedItem(page, "Team/DefaultAddress"), null);

    // "на Вы" for the team: every message greets by first name and patronymic at once, the
    // chosen partner stays chosen; one partner set back to "на ты" by hand stays so.
    await page.tap("#teamRow1");
    await page.select("#cbTeamDefaultAddress", sYou);
    const oleg = ["--pv=260", "--name=Олег Иванович", "--male", "--formal"];
    assert.equal(await messageText(page), russianReportAsShown(oleg));
    assert.equal(await page.$eval("#cbTeamAddress", (choice) => choice.value), sYou);
    assert.equal(await storedItem(page, "Team/DefaultAddress"), "на Вы");
    await page.tap("#teamRow0");
    const annaFormal = ["--pv=120", "--loyalty=1", "--name=Анна Петровна", "--formal"];
    assert.equal(await messageText(page), russianReportAsShown(annaFormal));
    await page.select("#cbTeamAddress", sThou);
    assert.equal(await messageText(page), russianReportAsShown(anna));

    // Next month's table: both kept, without asking.
    await page.reload();
    await page.waitForSelector("html[data-ready]");
    await openTeamPage(page);
    assert.equal(await page.$eval("#cbTeamDefaultAddress", (choice) => choice.value), sYou);
    await pasteEvent(page, tsv);
    await page.waitForSelector(".team-row");
    assert.equal(await messageText(page), russianReportAsShown(anna));
    await page.tap("#teamRow1");
    assert.equal(await messageText(page), russianReportAsShown(oleg));

    // The caption and its choice fit a phone's width.
    const misfits = await page.$$eval("#pnlTeamDefaultAddress > *", (controls) => controls
      .filter((e) => { const box = e.getBoundingClientRect();
        const cut = e.matches("label") && e.scrollWidth > e.clientWidth + 1;
        return box.left < 0 || box.right > innerWidth || cut; })
      .map((e) => e.id || e.textContent));
    assert.deepEqual(misfits, []);

    // Chosen back in another tab: this one follows at once.
    const other = await openPage(context, tests.site.url);
    await openTeamPage(other);
    await other.select("#cbTeamDefaultAddress", sThou);
    await page.waitForFunction((text) => document.getElementById("mTeamMessage").value === text, {},
      russianReportAsShown(["--pv=260", "--name=Олег", "--male"]));
    assert.equal(await page.$eval("#cbTeamDefaultAddress", (choice) => choice.value), sThou);
    await context.close();
  });

  test("a column the header names wrongly is chosen by hand, and the messages are the native program's for a table that names it", async () => {
    // Both headers name the volume once their brackets are left out, so April's, the first, is
    // taken; the user chooses May's. The fourth column has no header.
    const rows = (header) => [header, "Иванова Анна Петровна\t80\t120\tновая",
      "Петров Олег Иванович\t90\t260\t"].join("\r\n");
    const twoVolumes = rows("ФИО\tЛО (апрель)\tЛО (май)\t");
    const mayNamed = rows("ФИО\tАпрель\tЛО (май)\t");
    const folder = mkdtempSync(join(tmpdir(), "brimora-team-columns-"));
    writeFileSync(join(folder, "team.tsv"), mayNamed);
    const nativeMay = (format) => nativeRun([`--team=${join(folder, "team.tsv")}`, `--format=${format}`,
      "--locale=ru_RU"]).out;
    const may = JSON.parse(nativeMay("json").toString("utf8"));

    const page = await openPage(tests.browser, tests.site.url);
    await page.evaluate(() => {
      window.opened = [];
      window.open = (...args) => { window.opened.push(args); return null; };
      window.saved = [];
      HTMLAnchorElement.prototype.click = function () { window.saved.push(this.href); };
    });
    await openTeamPage(page);
    const columnsButton = () => page.$eval("#btnTeamColumns", (button) =>
      [button.textContent, button.title, button.disabled, button.getAttribute("aria-expanded")]);
    assert.deepEqual(await columnsButton(), [sTeamColumns, sTeamColumnsHint, true, "false"]);
    await pasteEvent(page, twoVolumes);
    await page.waitForSelector(".team-row");
    assert.deepEqual(await columnsButton(), [sTeamColumns, sTeamColumnsHint, false, "false"]);
    assert.equal(await page.$eval("#pnlTeamColumns", (box) => box.checkVisibility()), false);
    await page.tap("#btnTeamColumns");
    assert.deepEqual(await columnsButton(), [sTeamColumns, sTeamColumnsHint, false, "true"]);
    assert.deepEqual(await page.$$eval("#pnlTeamColumns > label", (captions) =>
      captions.map((caption) => [caption.textContent, caption.control.id])),
    TeamFieldCaptions.map((caption, field) => [caption, ["cbColumnName", "cbColumnVolume", "cbColumnSex",
      "cbColumnAddress", "cbColumnLoyalty", "cbColumnPhone", "cbColumnTelegram"][field]]));
    const choices = () => page.$$eval("#pnlTeamColumns > select", (selects) => selects.map((select) =>
      select.selectedOptions[0].textContent));
    assert.deepEqual(await choices(),
      ["ФИО", "ЛО (апрель)", sTeamNoColumn, sTeamNoColumn, sTeamNoColumn, sTeamNoColumn, sTeamNoColumn]);
    assert.deepEqual(await page.$eval("#cbColumnVolume", (select) => [...select.options].map((o) => o.textContent)),
      [sTeamNoColumn, "ФИО", "ЛО (апрель)", "ЛО (май)", fillIn(sTeamColumnNumber, 4)]);

    // Олег's message sent before the change: he stays chosen and sent, now with May's volume.
    await page.tap("#teamRow1");
    await page.tap("#btnTelegram");
    await page.select("#cbColumnVolume", "2");
    assert.deepEqual(await choices(),
      ["ФИО", "ЛО (май)", sTeamNoColumn, sTeamNoColumn, sTeamNoColumn, sTeamNoColumn, sTeamNoColumn]);
    assert.deepEqual(await rowTexts(page), [
      `Иванова Анна Петровна — 120 PV — ${may.partners[0].total} руб`,
      `Петров Олег Иванович — 260 PV — ${may.partners[1].total} руб ✓ отправлено`,
    ]);
    assert.equal(await messageText(page), may.partners[1].message.replaceAll("\r\n", "\n"));
    assert.equal(await textOf(page, "lblTeamProgress"), "Отправлено 1 из 2");
    assert.match(await textOf(page, "lblTeamSource"), /\nобъем: столбец 3 «ЛО \(май\)»$/);
    // Every message as the native program writes them for the table that names May's column.
    await page.tap("#btnSaveAll");
    const saved = await page.evaluate(async () =>
      Array.from(new Uint8Array(await (await fetch(window.saved[0])).arrayBuffer())));
    assert.deepEqual(Buffer.from(saved), nativeMay("text"));
    rmSync(folder, { recursive: true, force: true });

    // At a phone's width every caption and choice fits, and nothing scrolls sideways.
    const misfits = await page.$$eval("#pnlTeamColumns > *", (controls) => controls
      .filter((e) => { const box = e.getBoundingClientRect();
        const cut = e.matches("label") && e.scrollWidth > e.clientWidth + 1;
        return box.left < 0 || box.right > innerWidth || cut; })
      .map((e) => e.id || e.textContent));
    assert.deepEqual(misfits, []);
    assert.equal(await page.evaluate(() => document.scrollingElement.scrollWidth <= innerWidth), true);

    // Shut again: the button says so.
    await page.tap("#btnTeamColumns");
    assert.deepEqual(await columnsButton(), [sTeamColumns, sTeamColumnsHint, false, "false"]);
    assert.equal(await page.$eval("#pnlTeamColumns", (box) => box.checkVisibility()), false);
    await page.close();
  });

  test("the chosen partner's greeting name, phone and Telegram name are corrected, her links follow, and kept", async () => {
    const context = await tests.browser.createBrowserContext();
    const page = await openPage(context, tests.site.url);
    await page.evaluateOnNewDocument(() => {
      window.opened = [];
      window.open = (...args) => { window.opened.push(args); return null; };
    });
    await page.reload();
    await page.waitForSelector("html[data-ready]");
    await openTeamPage(page);
    await pasteEvent(page, tsv);
    await page.waitForSelector(".team-row");
    assert.deepEqual(await page.$$eval("#pnlTeamTexts > label", (captions) => captions.map((c) => c.textContent)),
      [sharedTexts.sTeamGreeting, sharedTexts.sTeamPhone, sharedTexts.sTeamTelegram]);
    assert.deepEqual(await partnerLines(page), {
      edtTeamGreeting: ["Анна", "Анна"], edtTeamPhone: ["+79123456789", "+79123456789"], edtTeamTelegram: ["", ""],
    });

    // Another phone and her Telegram name: WhatsApp and Telegram open her own chats, with the links
    // the native program makes for a table that has them.
    const contacts = nativeTeam("ФИО\tЛО\tТелефон\tTelegram\r\n" +
      "Иванова Анна Петровна\t120\t+7 999 111-22-33\t@anna_p\r\n").partners[0];
    await typeInto(page, "edtTeamPhone", "+7 999 111-22-33");
    await typeInto(page, "edtTeamTelegram", "@anna_p");
    await page.tap("#btnWhatsApp");
    await page.tap("#btnTelegram");
    // Telegram's chat with her, where the native program, which knows no chat, shares the same text.
    const sharedText = new URL(contacts.telegramLink).searchParams.get("text");
    assert.deepEqual(await page.evaluate(() => window.opened), [[contacts.whatsAppLink, "_blank", "noopener"],
      [`https://t.me/anna_p?text=${encodeURIComponent(sharedText).replaceAll("!", "%21")
        .replaceAll("(", "%28").replaceAll(")", "%29").replaceAll("*", "%2A").replaceAll("'", "%27")}`,
      "_blank", "noopener"]]);

    // The name she is greeted by: the message follows while typing.
    await typeInto(page, "edtTeamGreeting", "Анечка");
    const greeted = ["--pv=120", "--loyalty=1", "--name=Анечка"];
    assert.equal(await messageText(page), russianReportAsShown(greeted));
    const key = "Team/иванова анна петровна";
    assert.deepEqual(await storedTeam(page), { [`${key}.Greeting`]: "Анечка",
      [`${key}.Phone`]: "+7 999 111-22-33", [`${key}.Telegram`]: "@anna_p" });

    // Next month's table: all three kept, the table's own shown greyed behind them.
    await page.reload();
    await page.waitForSelector("html[data-ready]");
    await openTeamPage(page);
    await pasteEvent(page, tsv);
    await page.waitForSelector(".team-row");
    assert.equal(await messageText(page), russianReportAsShown(greeted));
    assert.deepEqual(await partnerLines(page), { edtTeamGreeting: ["Анечка", "Анна"],
      edtTeamPhone: ["+7 999 111-22-33", "+79123456789"], edtTeamTelegram: ["@anna_p", ""] });

    // The caption and lines fit a phone's width.
    const misfits = await page.$$eval("#pnlTeamTexts > *", (controls) => controls
      .filter((e) => { const box = e.getBoundingClientRect();
        const cut = e.matches("label") && e.scrollWidth > e.clientWidth + 1;
        return box.left < 0 || box.right > innerWidth || cut; })
      .map((e) => e.id || e.textContent));
    assert.deepEqual(misfits, []);

    // An emptied line, or the table's own typed in it, is no correction: its key goes.
    await typeInto(page, "edtTeamGreeting", "");
    await typeInto(page, "edtTeamPhone", "8 (912) 345-67-89");
    assert.equal(await messageText(page), russianReportAsShown(anna));
    assert.deepEqual(await storedTeam(page), { [`${key}.Telegram`]: "@anna_p" });
    await context.close();
  });

  test("every message is saved in one text file or a table for Excel, the bytes the native program writes", async () => {
    const page = await openPage(tests.browser, tests.site.url);
    await page.evaluate(() => {
      window.saved = [];
      HTMLAnchorElement.prototype.click = function () { window.saved.push([this.download, this.href]); };
    });
    await openTeamPage(page);
    assert.equal(await page.$eval("#btnSaveAll", (button) => button.disabled), true);
    await pasteEvent(page, tsv);
    await page.waitForSelector(".team-row");
    const folder = mkdtempSync(join(tmpdir(), "brimora-team-save-"));
    writeFileSync(join(folder, "team.tsv"), tsv);
    const kinds = [
      { kind: "Текст (*.txt)", name: "Сообщения команды.txt", format: "text" },
      { kind: "Таблица Excel (*.csv)", name: "Сообщения команды.csv", format: "csv" },
    ];
    for (const [index, { kind, name, format }] of kinds.entries()) {
      await page.select("#cbSaveAllKind", kind);
      await page.tap("#btnSaveAll");
      const [savedName, bytes] = await page.evaluate(async (index) => {
        const [download, href] = window.saved[index];
        const saved = new Uint8Array(await (await fetch(href)).arrayBuffer());
        return [download, Array.from(saved)];
      }, index);
      const native = nativeRun([`--team=${join(folder, "team.tsv")}`, `--format=${format}`, "--locale=ru_RU"]).out;
      assert.equal(savedName, name);
      assert.deepEqual(Buffer.from(bytes), native, format);
    }
    rmSync(folder, { recursive: true, force: true });
    const misfits = await page.$$eval("#pnlSaveAll > *", (controls) => controls
      .filter((e) => { const box = e.getBoundingClientRect(); return box.left < 0 || box.right > innerWidth; })
      .map((e) => e.id));
    assert.deepEqual(misfits, []);
    await page.close();
  });

  test("the team every front end is tested with gives the messages the window and the command line give", async () => {
    const fixture = (name) => fileURLToPath(new URL(`../cross/${name}`, import.meta.url));
    const expected = readFileSync(fixture("team-round.txt"), "utf8");
    const context = await tests.browser.createBrowserContext();
    await context.overridePermissions(tests.site.url, ["clipboard-read", "clipboard-write",
      "clipboard-sanitized-write"]);
    let page = await openPage(context, tests.site.url);
    await page.evaluate(() => Object.entries({ Currency: "€", UE: "2", GFT: "1,5" })
      .forEach(([key, value]) => localStorage.setItem(key, value)));
    await page.close();
    page = await openPage(context, tests.site.url);
    await page.evaluate(() => {
      window.saved = [];
      HTMLAnchorElement.prototype.click = function () { window.saved.push(this.href); };
    });
    await openTeamPage(page);
    await (await page.$("#fileTeam")).uploadFile(fixture("team-round.csv"));
    await page.waitForFunction(() => document.getElementById("lblTeamSource").textContent
      .startsWith("Прочитано: CSV в кодировке Windows-1251, разделитель «;»"));
    for (let row = 0; row < 5; ++row) {
      await page.tap(`#teamRow${row}`);
      const name = (await page.$eval(`#teamRow${row}`, (e) => e.textContent)).split(" — ")[0];
      await page.tap("#btnTeamCopy");
      await page.waitForFunction((sent) => document.getElementById("lblTeamProgress").textContent ===
        `Отправлено ${sent} из 5`, {}, row + 1);
      const copied = (await page.evaluate(() => navigator.clipboard.readText())).replace(/(\r\n)+$/, "");
      assert.ok(expected.includes(`${name}\r\n${copied}`), name);
    }
    await page.select("#cbSaveAllKind", "Текст (*.txt)");
    await page.tap("#btnSaveAll");
    const bytes = await page.evaluate(async () =>
      Array.from(new Uint8Array(await (await fetch(window.saved[0])).arrayBuffer())));
    assert.deepEqual(Buffer.from(bytes), readFileSync(fixture("team-round.txt")));
    await context.close();
  });

  test("storage refused: corrections still work and the page says once they are not kept", async () => {
    const context = await tests.browser.createBrowserContext();
    const page = await phonePage(context);
    await page.evaluateOnNewDocument(() => {
      // What Chromium does when the user blocks site data.
      Object.defineProperty(window, "localStorage", {
        get() { throw new DOMException("access denied", "SecurityError"); },
      });
    });
    await page.goto(tests.site.url);
    await page.waitForSelector("html[data-ready]");
    await openTeamPage(page);
    await pasteEvent(page, tsv);
    await page.waitForSelector(".team-row");
    await page.select("#cbTeamSex", sMale);
    assert.equal(await messageText(page), russianReportAsShown([...anna, "--male"]));
    await page.select("#cbTeamAddress", sYou);
    assert.equal(await messageText(page),
      russianReportAsShown(["--pv=120", "--loyalty=1", "--name=Анна Петровна", "--male", "--formal"]));
    // The team's form of address works on too, and keeps her corrections.
    await page.select("#cbTeamDefaultAddress", sYou);
    assert.equal(await messageText(page),
      russianReportAsShown(["--pv=120", "--loyalty=1", "--name=Анна Петровна", "--male", "--formal"]));
    await page.tap("#teamRow1");
    assert.equal(await messageText(page),
      russianReportAsShown(["--pv=260", "--name=Олег Иванович", "--male", "--formal"]));
    assert.equal(await textOf(page, "lblCorrectionsFailure"), "Исправления не сохранены: браузер не " +
      "разрешает сохранять данные страницы. Они действуют, пока открыта страница.");
    await context.close();
  });

  test("a web page's table, a Windows-1251 file and a share give the same partners, in the user's texts", async () => {
    const context = await tests.browser.createBrowserContext();
    // The greeting as the user changed it on the texts page.
    const folder = mkdtempSync(join(tmpdir(), "brimora-team-file-"));
    const textsFile = join(folder, "texts.ini");
    writeFileSync(textsFile, '[Texts]\nsGreetThou=", здравствуй!\\r\\n\\r\\n"\n');
    const annaInTexts = [...anna, `--texts=${textsFile}`];
    let page = await openPage(context, tests.site.url);
    await page.evaluate(() => localStorage.setItem("Texts/sGreetThou", ", здравствуй!\r\n\r\n"));
    await page.close();
    page = await openPage(context, tests.site.url);
    await page.evaluate(() => {
      window.shared = [];
      navigator.share = async (data) => { window.shared.push(data); };
    });
    await openTeamPage(page);

    await pasteEvent(page, "", htmlTable);
    await page.waitForSelector(".team-row");
    assert.match(await textOf(page, "lblTeamSource"), /^Прочитано: таблица из буфера обмена\.\n/);
    assert.equal((await rowTexts(page)).length, 3);
    assert.equal(await messageText(page), russianReportAsShown(annaInTexts));

    const csv = join(folder, "Команда.csv");
    writeFileSync(csv, windows1251(table.map((row) => row.join(";")).join("\r\n")));
    const input = await page.$("#fileTeam");
    await input.uploadFile(csv);
    await page.waitForFunction(() => document.getElementById("lblTeamSource").textContent
      .startsWith("Прочитано: CSV в кодировке Windows-1251, разделитель «;»"));
    assert.deepEqual((await rowTexts(page)).slice(0, 2), [
      `Иванова Анна Петровна — 120 PV — ${native.partners[0].total} руб`,
      `Петров Олег Иванович — 260 PV — ${native.partners[1].total} руб`,
    ]);

    // An Excel workbook, and a file dropped on the page.
    const workbook = fileURLToPath(new URL("../engine/fixtures/team.xlsx", import.meta.url));
    await input.uploadFile(workbook);
    await page.waitForFunction(() => document.getElementById("lblTeamSource").textContent
      .startsWith("Прочитано: книга Excel, первый лист."));
    assert.deepEqual((await rowTexts(page)).map((row) => row.split(" — ")[0]),
      ["Иванова Анна Петровна", "Петров Иван & Ко", "Сидорова Мария"]);
    await dropFile(page, "#TabItem4", tsv);
    await page.waitForFunction(() => document.getElementById("lblTeamSource").textContent
      .startsWith("Прочитано: CSV в кодировке UTF-8, разделитель табуляция."));
    assert.equal(await messageText(page), russianReportAsShown(annaInTexts));

    // Where the browser shares, the share sheet gets the bytes a copy would take.
    assert.equal(await page.$eval("#btnTeamShare", (button) => button.hidden), false);
    await page.tap("#btnTeamShare");
    await page.waitForFunction(() => window.shared.length === 1);
    assert.deepEqual(await page.evaluate(() => window.shared), [{ text: russianReport(annaInTexts) }]);
    assert.equal(await textOf(page, "lblTeamProgress"), "Отправлено 1 из 2");

    // A clipboard the browser does not give, and a table that cannot be read, leave the one shown
    // and say why, once.
    await page.evaluate(() => {
      const refused = () => Promise.reject(new DOMException("refused", "NotAllowedError"));
      Object.assign(navigator.clipboard, { read: refused, readText: refused });
    });
    await page.tap("#btnPasteTeam");
    await page.waitForSelector("#lblTeamError:not([hidden])");
    assert.equal(await textOf(page, "lblTeamError"), "Таблица из буфера обмена не прочитана. Браузер " +
      "не дал прочитать буфер обмена. Разрешите странице доступ к нему или нажмите на этой странице Ctrl+V.");
    await pasteEvent(page, "");
    assert.match(await textOf(page, "lblTeamError"), /^Таблица из буфера обмена не прочитана\. В буфере обмена нет таблицы/);
    assert.equal((await rowTexts(page)).length, 3);

    // Another currency on the settings page: the totals and the message take it.
    await slideTo(page, "#btnBack", "TabItem1");
    await slideTo(page, "#btnSettings", "TabItem2");
    await typeInto(page, "edtcurrency", "€");
    await slideTo(page, "#btnBack", "TabItem1");
    await slideTo(page, "#btnTeam", "TabItem4");
    assert.equal((await rowTexts(page))[0],
      `Иванова Анна Петровна — 120 PV — ${native.partners[0].total} € ✓ отправлено`);
    assert.equal(await messageText(page), russianReportAsShown([...annaInTexts, "--currency=€"]));
    rmSync(folder, { recursive: true, force: true });
    await context.close();
  });

  test("ten thousand partners list at once, and the list draws only the rows in sight", async () => {
    const page = await openPage(tests.browser, tests.site.url);
    await openTeamPage(page);
    const rows = ["Имя\tЛО"];
    for (let i = 1; i <= 10000; ++i) rows.push(`Партнер ${i}\t${100 + (i % 400)}`);
    const started = Date.now();
    await pasteEvent(page, rows.join("\n"));
    await page.waitForSelector(".team-row");
    const took = Date.now() - started;
    assert.ok(took < 3000, `${took} ms to list 10 000 partners`);
    assert.ok(await page.$$eval(".team-row", (drawn) => drawn.length) < 40);
    await page.focus("#lstTeam");
    await page.keyboard.press("End");
    assert.equal(await page.$eval("#teamRow9999", (row) => row.textContent.split(" — ").slice(0, 2).join(" — ")),
      "Партнер 10000 — 100 PV");
    assert.notEqual(await messageText(page), "");
    assert.equal(await page.$eval("#lstTeam", (list) => list.getAttribute("aria-activedescendant")),
      "teamRow9999");

    // Another column read again at once, the last partner still chosen and in sight.
    await page.tap("#btnTeamColumns");
    const choiceTook = [];
    for (const column of ["-1", "1"]) {
      choiceTook.push(await page.$eval("#cbColumnVolume", (select, column) => {
        const choiceStarted = performance.now();
        select.value = column;
        select.dispatchEvent(new Event("change"));
        return performance.now() - choiceStarted;
      }, column));
    }
    assert.ok(Math.max(...choiceTook) < 500, `${choiceTook} ms to read 10 000 partners again`);
    assert.equal(await page.$eval("#teamRow9999", (row) => [row.getAttribute("aria-selected"),
      row.textContent.split(" — ").slice(0, 2).join(" — ")].join(" ")), "true Партнер 10000 — 100 PV");
    await page.close();
  });
});
