// The page on a 360 x 740 phone where things go wrong: huge pastes, an engine that is late or
// missing, two tabs, a narrow screen with the keyboard up, sharing, and how the site is sent.
import assert from "node:assert/strict";
import { existsSync, readFileSync } from "node:fs";
import { get } from "node:http";
import { join } from "node:path";
import { after, before, describe, test } from "node:test";
import { brotliDecompressSync, gunzipSync } from "node:zlib";

import { boxText, browserForTests, launchBrowser, openPage, phonePage, russianReport, russianReportAsShown, servePage,
  sharedTexts, siteDir, slideTo, typeInto } from "./support.mjs";

const textNames = ["sGreetYou", "sGreetThou", "sPersonalThouFem", "sPersonalThouMal", "sPersonalYou",
  "sGroupBonus", "sLoyaltyBonus", "sUseForOrders", "sHint200Thou", "sHint200You", "sGift200",
  "sHint500Thou", "sHint500You", "sGift500", "sBelow25", "sFrom25To50"];

const statusText = (page) => page.$eval("#statusMessage", (status) => status.textContent);
const waitForStatus = (page, text) => page.waitForFunction(
  (expected) => document.getElementById("statusMessage").textContent === expected, {}, text);

// Pastes text into a field through the clipboard, as a user does.
async function paste(page, selector, text) {
  await page.evaluate((value) => navigator.clipboard.writeText(value), text);
  await page.focus(selector);
  await page.keyboard.press("KeyV", { commands: ["Paste"] });
}

describe("on a phone", () => {
  const tests = browserForTests();

  test("a megabyte pasted into the name or the currency is cut, said, and the page goes on", async () => {
    const context = await tests.browser.createBrowserContext();
    await context.overridePermissions(tests.site.url, ["clipboard-read", "clipboard-write",
      "clipboard-sanitized-write"]);
    const page = await openPage(context, tests.site.url);
    const megabyte = "щ".repeat(1 << 20);
    const cutNotice = "Поле вмещает не больше 32\u00A0767 знаков: вставлено только начало.";

    await paste(page, "#edtName", megabyte);
    await waitForStatus(page, cutNotice);
    assert.equal(await page.$eval("#edtName", (field) => field.value.length), 32767);

    await slideTo(page, "#btnSettings", "TabItem2");
    await page.$eval("#edtcurrency", (field) => field.select());
    await paste(page, "#edtcurrency", megabyte);
    await page.waitForFunction(() => localStorage.Currency?.length === 32767);
    await page.keyboard.press("Escape");
    await page.waitForFunction(() => document.body.dataset.page === "TabItem1");

    // Each report holds the long texts whole, shown unwrapped.
    await page.focus("#edtPV");
    await page.keyboard.type("260");
    const expected = russianReport(["--pv=260", `--name=${"щ".repeat(32767)}`,
      `--currency=${"щ".repeat(32767)}`]).replaceAll("\r\n", "\n");
    await page.waitForFunction((length) => document.getElementById("mText").value.length === length,
      {}, expected.length);
    assert.equal(await boxText(page), expected);
    assert.equal(await page.$eval("#mText", (box) => getComputedStyle(box).whiteSpace), "pre");
    // Typing goes on: 26 PV has a short report of its own.
    await page.keyboard.press("Backspace");
    const short = russianReportAsShown(["--pv=26", "--loyalty=1"]);
    await page.waitForFunction((text) => document.getElementById("mText").value === text, {}, short);
    assert.equal(await page.$eval("#mText", (box) => getComputedStyle(box).whiteSpace), "pre-wrap");
    await context.close();
  });

  test("an over-long stored setting is cut once, with a notice", async () => {
    const context = await tests.browser.createBrowserContext();
    const page = await openPage(context, tests.site.url);
    await page.evaluate(() => { localStorage.Currency = "€".repeat(100000); });
    await page.reload();
    await page.waitForSelector("html[data-ready]");
    assert.equal(await statusText(page), "Сохраненное значение \"Валюта, сокращенно\" было " +
      "длиннее 32\u00A0767 знаков и сокращено до этой длины.");
    assert.equal(await page.evaluate(() => localStorage.Currency), "€".repeat(32767));
    await page.reload();
    await page.waitForSelector("html[data-ready]");
    assert.equal(await statusText(page), "");
    await context.close();
  });

  test("an engine that does not load is said, with what to do", async () => {
    const cases = [
      { name: "blocked engine file", block: true, status: "Не удалось загрузить модуль " +
        "расчета. Проверьте подключение к интернету и обновите страницу.Обновить страницу" },
      { name: "no WebAssembly", noWebAssembly: true, status: "Этот браузер не выполняет " +
        "WebAssembly, без которого расчет невозможен. Откройте страницу в Chrome, Firefox, " +
        "Safari или Edge последней версии." },
    ];
    for (const { name, block, noWebAssembly, status } of cases) {
      const context = await tests.browser.createBrowserContext();
      const page = await phonePage(context);
      if (block) {
        const session = await page.createCDPSession();
        await session.send("Network.enable");
        await session.send("Network.setBlockedURLs", { urls: ["*brimora-engine.wasm"] });
      }
      if (noWebAssembly) await page.evaluateOnNewDocument(() => { delete globalThis.WebAssembly; });
      await page.goto(tests.site.url);
      await page.waitForFunction((text) =>
        document.getElementById("statusMessage").textContent === text, {}, status);
      // Whatever the user does then, the message and its way out stay.
      await page.type("#edtPV", "260");
      await page.type("#edtName", "Анна");
      await page.tap("#rbMal");
      await page.tap("#btnGenerate");
      assert.equal(await statusText(page), status, name);
      // The settings page still opens.
      await slideTo(page, "#btnSettings", "TabItem2");
      await page.tap("#btnMessageText");
      assert.equal(await statusText(page), status, name);
      await context.close();
    }
  });

  test("what is typed before the engine is ready is calculated as soon as it is", async () => {
    const context = await tests.browser.createBrowserContext();
    const page = await phonePage(context);
    const session = await page.createCDPSession();
    const held = [];
    let release;
    const allHeld = new Promise((done) => { release = done; });
    session.on("Fetch.requestPaused", (event) => {
      held.push(event.requestId);
      release();
    });
    await session.send("Fetch.enable", { patterns: [{ urlPattern: "*brimora-engine.wasm" }] });
    await page.goto(tests.site.url);
    await page.waitForSelector("html[data-interactive]");
    await allHeld;
    await page.focus("#edtPV");
    await page.keyboard.type("260");
    assert.ok((await boxText(page)).startsWith("Приложение позволяет"));
    for (const requestId of held) await session.send("Fetch.continueRequest", { requestId });
    await session.send("Fetch.disable");
    await page.waitForSelector("html[data-ready]");
    await page.waitForFunction(() => document.getElementById("mText").value.includes("260 PV"));
    assert.equal(await boxText(page), russianReportAsShown(["--pv=260"]));
    await context.close();
  });

  test("two tabs keep each other's settings", async () => {
    const context = await tests.browser.createBrowserContext();
    const [tabA, tabB] = [await openPage(context, tests.site.url), await openPage(context, tests.site.url)];
    // A tab in the background draws no frames: its waits poll by time.
    const polling = { polling: 50 };
    for (const tab of [tabA, tabB]) {
      await tab.bringToFront();
      await tab.tap("#btnSettings");
      await tab.waitForFunction(() => document.body.dataset.page === "TabItem2", polling);
    }
    await tabA.bringToFront();
    await tabA.$eval("#edtcurrency", (field) => field.select());
    await tabA.type("#edtcurrency", "€");
    // Tab B shows A's currency at once, and its own edit leaves it stored.
    await tabB.waitForFunction(() => document.getElementById("edtcurrency").value === "€", polling);
    await tabB.bringToFront();
    await tabB.$eval("#edtuE", (field) => field.select());
    await tabB.type("#edtuE", "50");
    await tabA.waitForFunction(() => document.getElementById("edtuE").value === "50", polling);
    assert.deepEqual(await tabB.evaluate(() => ({ ...localStorage })), { Currency: "€", UE: "50" });
    await context.close();
  });

  test("360 px: every option readable, clean title, wide status, 48 px targets, footer away while typing", async () => {
    const page = await openPage(tests.browser, tests.site.url);
    // The closed selector is as wide as its widest item needs, for each item.
    const widths = await page.$eval("#cbSolmerit", (list) => {
      const free = list.cloneNode(true);
      free.style.cssText = "position: absolute; width: auto; min-width: 0";
      document.body.append(free);
      const needed = [...free.options].map((_, index) => {
        free.selectedIndex = index;
        return free.getBoundingClientRect().width;
      });
      free.remove();
      return { shown: list.getBoundingClientRect().width, needed: Math.max(...needed) };
    });
    assert.ok(widths.shown >= widths.needed, JSON.stringify(widths));

    // The title's lines start at one edge.
    const lineStarts = await page.$eval("#ToolBarLabel", (title) => {
      const range = document.createRange();
      range.selectNodeContents(title);
      return [...new Set([...range.getClientRects()].map((line) => Math.round(line.left)))];
    });
    assert.equal(lineStarts.length, 1, `title lines start at ${lineStarts}`);

    const small = await page.$$eval("input[type=text], select, button, .choices > label, a",
      (targets) => targets.filter((target) => target.offsetParent && !target.closest("[inert]"))
        .filter((target) => target.getBoundingClientRect().height < 48).map((target) => target.id || target.textContent));
    assert.deepEqual(small, []);

    await page.tap("#btnCopy");
    await page.waitForFunction(() => document.getElementById("statusMessage").textContent !== "");
    assert.ok(await page.$eval("#statusMessage", (status) =>
      status.getBoundingClientRect().width >= innerWidth - 16));

    // The keyboard takes 340 px of the screen.
    await page.focus("#edtPV");
    await page.setViewport({ width: 360, height: 400, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
    await page.waitForFunction(() => getComputedStyle(document.getElementById("BottomToolBar")).display === "none");
    await page.evaluate(() => document.activeElement.blur());
    await page.waitForFunction(() => getComputedStyle(document.getElementById("BottomToolBar")).display !== "none");
    await page.close();
  });

  test("360 px: every caption and control of every page on screen, each text's name whole with its mark", async () => {
    const context = await tests.browser.createBrowserContext();
    const page = await openPage(context, tests.site.url);
    // Every text edited, so that every name carries its mark.
    await page.evaluate((names) => {
      for (const name of names) localStorage.setItem(`Texts/${name}`, "Свой текст");
    }, textNames);
    await page.reload();
    await page.waitForSelector("html[data-ready]");
    await typeInto(page, "edtPV", "260");
    // What of the shown page is off screen, or cut where its text should wrap.
    const misfits = () => page.evaluate(() => {
      const controls = [...document.querySelectorAll("label, legend, button, select, input, " +
        "textarea, p, h1, a, #lblChosenText")].filter((e) => e.checkVisibility({ opacityProperty: true }) &&
        !e.closest("[inert], .spoken") && e.getBoundingClientRect().width > 0);
      const name = (e) => e.id || e.textContent.trim().slice(0, 40);
      const off = controls.filter((e) => {
        const box = e.getBoundingClientRect();
        return box.left < -0.5 || box.right > innerWidth + 0.5;
      }).map((e) => `${name(e)} off screen`);
      const cut = controls.filter((e) => !e.matches("input, select, textarea") &&
        e.scrollWidth > e.clientWidth + 1).map((e) => `${name(e)} cut`);
      // A closed list cuts its chosen item where it is narrower than the item needs.
      const cutLists = controls.filter((e) => e.matches("select")).filter((list) => {
        const free = list.cloneNode(true);
        free.style.cssText = "position: absolute; width: auto; min-width: 0";
        free.selectedIndex = list.selectedIndex;
        document.body.append(free);
        const needed = free.getBoundingClientRect().width;
        free.remove();
        return needed > list.getBoundingClientRect().width + 1;
      }).map((e) => `${name(e)} cut`);
      return [...off, ...cut, ...cutLists];
    });
    assert.deepEqual(await misfits(), [], "calculator");
    await slideTo(page, "#btnSettings", "TabItem2");
    assert.deepEqual(await misfits(), [], "settings");
    await slideTo(page, "#btnMessageText", "TabItem3");
    const captions = await page.$$eval("#lstTexts option", (options) => options.map((o) => o.text));
    assert.equal(captions.length, 16);
    for (const [index, caption] of captions.entries()) {
      const shown = await page.$eval("#lstTexts", (list, i) => {
        list.selectedIndex = i;
        list.dispatchEvent(new Event("change"));
        const name = document.getElementById("lblChosenText");
        const box = name.parentElement;
        return { text: name.textContent, whole: box.scrollHeight <= box.clientHeight };
      }, index);
      assert.ok(caption.endsWith(" •"), caption);
      assert.deepEqual(shown, { text: caption, whole: true });
      assert.deepEqual(await misfits(), [], caption);
    }
    await context.close();
  });

  test("Поделиться hands the copied text to the share sheet, and is absent without one", async () => {
    const withShare = await phonePage(tests.browser);
    await withShare.evaluateOnNewDocument(() => {
      window.shared = [];
      Navigator.prototype.share = async (data) => { window.shared.push(data); };
    });
    await withShare.goto(tests.site.url);
    await withShare.waitForSelector("html[data-ready]");
    await withShare.type("#edtPV", "4000");
    await withShare.tap("#btnShare");
    await withShare.waitForFunction(() => window.shared.length === 1);
    assert.deepEqual(await withShare.evaluate(() => window.shared), [{ text: russianReport(["--pv=4000"]) }]);
    await withShare.close();

    const withoutShare = await phonePage(tests.browser);
    await withoutShare.evaluateOnNewDocument(() => { delete Navigator.prototype.share; });
    await withoutShare.goto(tests.site.url);
    await withoutShare.waitForSelector("html[data-ready]");
    assert.equal(await withoutShare.$eval("#btnShare", (button) => button.hidden), true);
    await withoutShare.close();
  });

  test("screen readers: the settings page's heading is named, the report is announced", async () => {
    const page = await openPage(tests.browser, tests.site.url);
    const session = await page.createCDPSession();
    const headingName = async () => {
      const { nodes } = await session.send("Accessibility.getFullAXTree");
      return nodes.find((node) => node.role?.value === "heading")?.name?.value;
    };
    // Named without the title's leading blanks.
    assert.equal(await headingName(), sharedTexts.sToolBarTitle.trim());
    await page.type("#edtPV", "260");
    await page.waitForFunction(() => document.getElementById("reportUpdate").textContent !== "");
    assert.ok(russianReport(["--pv=260"]).startsWith(await page.$eval("#reportUpdate", (region) => region.textContent)));
    assert.equal(await page.$eval("#reportUpdate", (region) => region.ariaLive), "polite");
    await page.tap("#btnSettings");
    await page.waitForFunction(() => document.body.dataset.page === "TabItem2");
    assert.equal(await headingName(), sharedTexts.sSettings);
    await page.close();
  });
});

describe("the published site", () => {
  let site;
  before(async () => { site = await servePage(); });
  after(() => site?.server.close());

  const request = (path, headers = {}) => new Promise((done, fail) => {
    get(new URL(path, site.url), { headers }, (response) => {
      const chunks = [];
      response.on("data", (chunk) => chunks.push(chunk));
      response.on("end", () => done({ response, body: Buffer.concat(chunks) }));
    }).on("error", fail);
  });

  test("is sent compressed where the browser takes it, each file the same bytes", async () => {
    for (const file of ["", "main.js", "style.css", "brimora-engine.wasm", "manifest.webmanifest", "sw.js"]) {
      const original = readFileSync(join(siteDir, file || "index.html"));
      for (const [accept, encoding, decode] of [["br, gzip", "br", brotliDecompressSync],
        ["gzip", "gzip", gunzipSync], ["", undefined, (body) => body]]) {
        const { response, body } = await request(file, { "Accept-Encoding": accept });
        assert.equal(response.headers["content-encoding"], encoding, `${file} ${accept}`);
        assert.ok(decode(body).equals(original), `${file} ${accept}`);
      }
    }
  });

  test("has one address for the page and no files only node uses", async () => {
    const { response } = await request("index.html");
    assert.equal(response.statusCode, 301);
    assert.equal(response.headers.location, "/");
    for (const file of ["brimora-report.mjs", "regional-format.js"]) {
      assert.equal(existsSync(join(siteDir, file)), false, file);
    }
  });

  test("the worker keeps every file the page and the home screen use", async () => {
    const browser = await launchBrowser();
    try {
      const page = await openPage(browser, site.url);
      const used = await page.evaluate(async () => {
        const manifest = await (await fetch("manifest.webmanifest")).json();
        const files = [location.href, ...performance.getEntriesByType("resource").map((entry) => entry.name),
          ...manifest.icons.map((icon) => new URL(icon.src, location.href).href)];
        return [...new Set(files)].filter((file) => !file.endsWith("/sw.js"));
      });
      // The worker is active only once its install has kept every file.
      await page.evaluate(async () => { await navigator.serviceWorker.ready; });
      await page.waitForFunction(async () => (await caches.keys()).length === 1);
      const kept = await page.evaluate(async () => {
        const cache = await caches.open((await caches.keys())[0]);
        return (await cache.keys()).map((request) => request.url);
      });
      assert.deepEqual(used.filter((file) => !kept.includes(file)), []);
    } finally {
      await browser.close();
    }
  });
});
