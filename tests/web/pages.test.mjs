// The pages the shared page table adds to the web page, in Debian's headless Chromium at a
// phone's size: each one's button where the table puts it, its section named by its title and
// filled in by its own script only when first opened, the way back to the page it opens from,
// and a script that does not arrive said once, with a way to try again; and each money setting
// the shared settings table lists a field of the settings page, stored under its key.
import assert from "node:assert/strict";
import { describe, test } from "node:test";

import {
  browserForTests, sharedTexts, slideTo, typeInto,
} from "./support.mjs";

const { MoneySettings, Pages } = sharedTexts;
// The pages a script of their own fills in, each with the button that opens it.
const scriptedPages = Pages.filter((row) => row.module && row.button);
const statusText = (page) => page.$eval("#statusMessage", (status) => status.textContent);

// The button that opens a page: the settings' gear, or the one the table gives it.
const rowOf = (name) => Pages.find((row) => row.page === name);
const opener = (name) => (name === "TabItem2" ? "#btnSettings" : `#${rowOf(name).button.name}`);
// The pages on the way from the calculator to the page, in order, the calculator left out.
function wayTo(name) {
  const way = [];
  for (let row = rowOf(name); row.before; row = rowOf(row.before)) way.unshift(row.page);
  return way;
}

// What the page shows of the bar's buttons of the table, and of the section of `row`.
const shown = (page, row) => page.evaluate((row) => {
  const section = document.getElementById(row.page);
  const button = document.getElementById(row.button.name);
  return {
    page: document.body.dataset.page,
    title: document.getElementById("ToolBarLabel").ariaLabel,
    sectionLabel: section.ariaLabel,
    filled: section.childElementCount > 0,
    button: { text: button.textContent, hint: button.title || null, hidden: button.hidden,
      inBar: button.parentElement.id === "TopToolBar", inPage: button.closest("section")?.id ?? null },
    // Every control the section shows is named, by its caption or its label.
    unnamed: [...section.querySelectorAll("input, select, textarea, button")]
      .filter((control) => !control.closest("[hidden]") && !control.labels?.length &&
        !control.getAttribute("aria-label") && !control.textContent.trim()).map((control) => control.id),
  };
}, row);

describe("pages of the page table", () => {
  const browser = browserForTests();

  test("each opens from its button, titled by the table, filled in when first opened, and back leads " +
    "where it opened from", async () => {
    assert.ok(scriptedPages.length > 0);
    for (const row of scriptedPages) {
      const { context, page } = await browser.open();
      const requested = [];
      page.on("request", (request) => requested.push(new URL(request.url()).pathname));
      const way = wayTo(row.page);
      for (const step of way.slice(0, -1)) await slideTo(page, opener(step), step);
      const beforeOpening = await shown(page, row);
      assert.deepEqual(beforeOpening.button, { text: row.button.text, hint: row.button.hint || null,
        hidden: false, inBar: row.button.look === "bar",
        inPage: row.button.look === "link" ? row.before : null }, row.page);
      assert.deepEqual([beforeOpening.page, beforeOpening.sectionLabel, beforeOpening.filled],
        [row.before, row.title, false], row.page);
      assert.deepEqual(requested.filter((path) => path === row.module.slice(1)), [], row.page);

      await slideTo(page, opener(row.page), row.page);
      const opened = await shown(page, row);
      assert.deepEqual([opened.page, opened.title, opened.filled, opened.unnamed],
        [row.page, row.title, true, []], row.page);
      // A button in the title bar shows only while the page it opens from does.
      if (row.button.look === "bar") assert.equal(opened.button.hidden, true, row.page);
      assert.ok(requested.includes(row.module.slice(1)), row.page);

      await slideTo(page, "#btnBack", row.before);
      assert.equal((await shown(page, row)).button.hidden, false, row.page);
      // Opened again, it is the same page, not filled in a second time.
      await page.$eval(`#${row.page}`, (section) => { section.firstElementChild.dataset.kept = ""; });
      await slideTo(page, opener(row.page), row.page);
      assert.equal(await page.$eval(`#${row.page}`, (section) => "kept" in section.firstElementChild.dataset),
        true, row.page);
      await context.close();
    }
  });

  test("each money setting of the table is a field with its caption and default, stored under its key",
    async () => {
      const { context, page } = await browser.open();
      await slideTo(page, "#btnSettings", "TabItem2");
      for (const [index, setting] of MoneySettings.entries()) {
        const field = await page.$eval(`#${setting.field}`, (input) =>
          ({ value: input.value, label: input.labels[0]?.id, caption: input.labels[0]?.textContent }));
        assert.deepEqual(field,
          { value: setting.default, label: setting.label, caption: setting.caption }, setting.key);
        const typed = String(index + 7);
        await typeInto(page, setting.field, typed);
        assert.equal(await page.evaluate((key) => localStorage.getItem(key), setting.key), typed,
          setting.key);
      }
      await context.close();
    });

  test("a page whose script does not arrive says so once, and opens when tried again", async () => {
    for (const row of scriptedPages) {
      const { context, page } = await browser.open();
      const session = await page.createCDPSession();
      await session.send("Network.enable");
      await session.send("Network.setBlockedURLs", { urls: [`*${row.module.slice(1)}`] });
      const way = wayTo(row.page);
      for (const step of way.slice(0, -1)) await slideTo(page, opener(step), step);
      await page.tap(opener(row.page));
      const failure = `Не удалось загрузить страницу «${row.title}». Проверьте подключение к ` +
        "интернету.Повторить";
      await page.waitForFunction((text) =>
        document.getElementById("statusMessage").textContent === text, {}, failure);
      assert.equal(await page.$eval(`#${row.page}`, (section) => section.childElementCount), 0, row.page);
      // The way back still works, and the message stays until it is done with.
      await page.waitForFunction(() => !("sliding" in document.body.dataset));
      await slideTo(page, "#btnBack", row.before);
      assert.equal(await statusText(page), failure, row.page);

      await session.send("Network.setBlockedURLs", { urls: [] });
      await page.tap("#statusAction");
      await page.waitForFunction((text) =>
        document.getElementById("statusMessage").textContent === "", {}, failure);
      await slideTo(page, opener(row.page), row.page);
      assert.equal((await shown(page, row)).filled, true, row.page);
      await context.close();
    }
  });
});
