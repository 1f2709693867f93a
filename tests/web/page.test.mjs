// The web page in Debian's headless Chromium at a phone's size: what a partner types, taps,
// copies and finds again after a reload, online and offline.
import assert from "node:assert/strict";
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { after, before, describe, test } from "node:test";

import { boxText, browserForTests, launchBrowser, nativeRun, openPage, phonePage, russianReport, russianReportAsShown, servePage,
  sharedTexts, siteDir, slideEnded, slideTo, typeInto } from "./support.mjs";

const {
  LoyaltyTiers, SubscriptionPageUrl, sHelpText: helpText, sNoLoyalty, sNoLoyaltyFrom200, sToolBarTitle,
  sWindowTitle,
} = sharedTexts;

const selector = (page) => page.$eval("#cbSolmerit", (list) => ({
  index: list.selectedIndex, item0: list.options[0].text, enabled: !list.disabled,
}));

describe("web page", () => {
  const tests = browserForTests();

  test("opens with the window's texts, defaults and help text", async () => {
    const page = await openPage(tests.browser, tests.site.url);
    assert.equal(await page.title(), sWindowTitle);
    assert.equal(await page.$eval("#ToolBarLabel", (label) => label.textContent),
      sToolBarTitle);
    assert.equal(await boxText(page), helpText);
    assert.deepEqual(await selector(page), { index: 0, item0: sNoLoyalty, enabled: true });
    assert.deepEqual(await page.$$eval("#cbSolmerit option", (items) => items.map((i) => i.text)),
      [sNoLoyalty, ...LoyaltyTiers]);
    const checked = await page.$$eval("input[type=radio]:checked", (radios) => radios.map((r) => r.id));
    assert.deepEqual(checked, ["rbFem", "rbThou"]);
    // Every control shown is named by its caption.
    const unnamed = await page.$$eval("input, select, textarea, button, a", (controls) =>
      controls.filter((control) => !control.closest("[hidden]") && !control.labels?.length && !control.getAttribute("aria-label") &&
        !control.textContent.trim()).map((control) => control.id));
    assert.deepEqual(unnamed, []);
    assert.deepEqual(await page.$eval("#btnInstagram", (link) => [link.href, link.target]),
      [SubscriptionPageUrl, "_blank"]);
    await page.close();
  });

  test("typing 2, 6, 0 key by key moves the selector and rewrites the report", async () => {
    const page = await openPage(tests.browser, tests.site.url);
    await page.tap("#edtPV");
    const steps = [
      { key: "2", selector: { index: 0, item0: sNoLoyalty, enabled: true }, args: ["--pv=2"] },
      { key: "6", selector: { index: 1, item0: sNoLoyalty, enabled: true },
        args: ["--pv=26", "--loyalty=1"] },
      { key: "0", selector: { index: 0, item0: sNoLoyaltyFrom200, enabled: false },
        args: ["--pv=260"] },
    ];
    for (const step of steps) {
      await page.keyboard.type(step.key);
      assert.deepEqual(await selector(page), step.selector, `after ${step.key}`);
      assert.equal(await boxText(page), russianReportAsShown(step.args), `after ${step.key}`);
    }
    // From 260 back to 26: tier 1 again, item 0 keeps its 200+ text.
    await page.keyboard.press("Backspace");
    assert.deepEqual(await selector(page), { index: 1, item0: sNoLoyaltyFrom200, enabled: true });
    await page.close();
  });

  test("sex, address, tier, the name and the money settings recalculate once a report is shown", async () => {
    const context = await tests.browser.createBrowserContext();
    await context.overridePermissions(tests.site.url, ["clipboard-read", "clipboard-write",
      "clipboard-sanitized-write"]);
    const page = await openPage(context, tests.site.url);
    // Before the first report the help text stays.
    await typeInto(page, "edtName", "Анна");
    await slideTo(page, "#btnSettings", "TabItem2");
    await typeInto(page, "edtcurrency", "€");
    await slideTo(page, "#btnBack", "TabItem1");
    assert.equal(await boxText(page), helpText);

    await typeInto(page, "edtPV", "120");
    assert.equal(await boxText(page), russianReportAsShown(["--pv=120", "--loyalty=1", "--name=Анна",
      "--currency=€"]));
    // The name typed after the volume is in the report, and in what is copied.
    await typeInto(page, "edtName", "Олег");
    assert.equal(await boxText(page), russianReportAsShown(["--pv=120", "--loyalty=1", "--name=Олег",
      "--currency=€"]));
    await page.tap("#btnCopy");
    await page.waitForFunction(() => document.getElementById("statusMessage").textContent !== "");
    assert.equal(await page.evaluate(() => navigator.clipboard.readText()),
      russianReport(["--pv=120", "--loyalty=1", "--name=Олег", "--currency=€"]));
    await page.tap("#rbMal");
    assert.equal(await boxText(page), russianReportAsShown(["--pv=120", "--loyalty=1", "--name=Олег",
      "--male", "--currency=€"]));
    await page.tap("#rbYou");
    await page.select("#cbSolmerit", LoyaltyTiers[2]);
    const args = ["--pv=120", "--loyalty=3", "--name=Олег", "--male", "--formal"];
    assert.equal(await boxText(page), russianReportAsShown([...args, "--currency=€"]));
    // Prices and currency changed on the settings page are in the report back on the calculator.
    await slideTo(page, "#btnSettings", "TabItem2");
    await typeInto(page, "edtuE", "50");
    await typeInto(page, "edtGFT", "30");
    await typeInto(page, "edtcurrency", "₸");
    await slideTo(page, "#btnBack", "TabItem1");
    assert.equal(await boxText(page), russianReportAsShown([...args, "--unit-price=50",
      "--gift-price=30", "--currency=₸"]));
    await context.close();
  });

  test("the regional format comes from the browser's language", async () => {
    for (const [locale, args, volume] of [["ru-RU", ["--locale=ru_RU"], "1\u00A0000 PV"],
      ["en-US", ["--locale=en_US"], "1,000 PV"], ["de-DE", ["--locale=de_DE"], "1.000 PV"]]) {
      const page = await openPage(tests.browser, tests.site.url, locale);
      await typeInto(page, "edtPV", "1000");
      const expected = nativeRun(["--pv=1000", "--unit-price=1,45", ...args]);
      await slideTo(page, "#btnSettings", "TabItem2");
      await page.$eval("#edtuE", (field) => { field.value = "1,45"; });
      await slideTo(page, "#btnBack", "TabItem1");
      await page.tap("#btnGenerate");
      const box = await boxText(page);
      assert.equal(box, expected.out.toString("utf8").replaceAll("\r\n", "\n"), locale);
      assert.ok(box.includes(volume), `${locale}: ${volume}`);
      await page.close();
    }
  });

  test("keyboard alone, 200% text size and dark mode", async () => {
    const page = await openPage(tests.browser, tests.site.url);
    // Tab walks the calculator page top to bottom; the settings page is out of reach.
    const order = [];
    for (let i = 0; i < 11; ++i) {
      await page.keyboard.press("Tab");
      order.push(await page.evaluate(() => document.activeElement.id));
    }
    assert.deepEqual(order, ["btnTeam", "btnSettings", "edtName", "edtPV", "cbSolmerit", "rbFem", "rbThou",
      "btnGenerate", "btnCopy", "mText", "btnInstagram"]);
    await page.focus("#edtPV");
    await page.keyboard.type("260");
    await page.focus("#btnSettings");
    await page.keyboard.press("Enter");
    await page.waitForFunction(() => document.activeElement.id === "btnBack");
    await page.keyboard.press("Tab");
    assert.equal(await page.evaluate(() => document.activeElement.id), "edtcurrency");
    // Keys during the 0.3 s slide do nothing, as in the window.
    await slideEnded(page, "TabItem2");
    await page.keyboard.press("Escape");
    await page.waitForFunction(() => document.body.dataset.page === "TabItem1");

    // Nothing is cut off or wider than the phone at twice the text size.
    await page.evaluate(() => { document.documentElement.style.fontSize = "200%"; });
    const clipped = await page.$$eval("button, label, legend, a, h1, p", (elements) =>
      elements.filter((e) => e.offsetParent && !e.matches(".spoken") && e.scrollWidth > e.clientWidth + 1).map((e) => e.id || e.textContent));
    assert.deepEqual(clipped, []);
    assert.ok(await page.evaluate(() => document.documentElement.scrollWidth <= innerWidth));

    // Dark mode: light text on a dark page, and the fields follow.
    await page.emulateMediaFeatures([{ name: "prefers-color-scheme", value: "dark" }]);
    const luminance = (rgb) => {
      const [r, g, b] = rgb.match(/\d+/g).map(Number);
      return 0.2126 * r + 0.7152 * g + 0.0722 * b;
    };
    const colours = await page.evaluate(() => [document.body, document.getElementById("mText")]
      .map((e) => [getComputedStyle(e).color, getComputedStyle(e).backgroundColor]));
    for (const [text, background] of colours) {
      assert.ok(luminance(text) - luminance(background) > 120, `${text} on ${background}`);
    }
    await page.close();
  });

  test("the settings survive a reload, and back returns from the settings page", async () => {
    const context = await tests.browser.createBrowserContext();
    const page = await openPage(context, tests.site.url);
    await slideTo(page, "#btnSettings", "TabItem2");
    assert.deepEqual(await page.$eval("#TopToolBar", (bar) => [
      bar.querySelector("#btnBack").hidden, bar.querySelector("#btnSettings").hidden,
      bar.querySelector("#ToolBarLabel").textContent]), [false, true, ""]);
    assert.deepEqual(await page.$$eval("#pnlOptionsTop input", (fields) => fields.map((f) => f.value)),
      [sharedTexts.DefaultCurrencyText, sharedTexts.DefaultUnitPriceText, sharedTexts.DefaultGiftPriceText]);
    await page.tap("#edtcurrency");
    await page.$eval("#edtcurrency", (field) => field.select());
    await page.keyboard.type("€");
    await page.tap("#edtuE");
    await page.keyboard.press("End");
    await page.keyboard.type(".5");

    // The phone's back button.
    await page.goBack();
    await page.waitForFunction(() => document.body.dataset.page === "TabItem1");
    assert.equal(await page.$eval("#btnSettings", (button) => button.hidden), false);

    await page.reload();
    await page.waitForSelector("html[data-ready]");
    // Only what was edited is stored.
    assert.deepEqual(await page.evaluate(() => [localStorage.Currency, localStorage.UE, localStorage.GFT]),
      ["€", "42.5", null]);
    await slideTo(page, "#btnSettings", "TabItem2");
    assert.deepEqual(await page.$$eval("#pnlOptionsTop input", (fields) => fields.map((f) => f.value)),
      ["€", "42.5", "42"]);
    // "Назад", then Escape.
    await slideTo(page, "#btnBack", "TabItem1");
    await slideTo(page, "#btnSettings", "TabItem2");
    await page.keyboard.press("Escape");
    await page.waitForFunction(() => document.body.dataset.page === "TabItem1");
    await typeInto(page, "edtPV", "260");
    assert.equal(await boxText(page), russianReportAsShown(["--pv=260", "--currency=€", "--unit-price=42.5"]));
    await context.close();
  });

  test("Копировать puts the CLI's exact bytes on the clipboard and says so", async () => {
    const context = await tests.browser.createBrowserContext();
    await context.overridePermissions(tests.site.url, ["clipboard-read", "clipboard-write",
      "clipboard-sanitized-write"]);
    const page = await openPage(context, tests.site.url);
    await typeInto(page, "edtPV", "4000");
    await page.tap("#btnCopy");
    await page.waitForFunction(() => document.getElementById("statusMessage").textContent !== "");
    assert.equal(await page.$eval("#statusMessage", (status) => status.textContent), "Текст скопирован");
    const copied = await page.evaluate(() => navigator.clipboard.readText());
    assert.equal(copied, russianReport(["--pv=4000"]));
    assert.ok(copied.endsWith("\r\n\r\n"));

    // Where the Clipboard API is refused, the copy command carries the same text.
    await page.evaluate(() => {
      navigator.clipboard.writeText = () => Promise.reject(new DOMException("refused", "NotAllowedError"));
    });
    await typeInto(page, "edtPV", "105,39");
    await page.tap("#btnCopy");
    const expected = russianReport(["--pv=105,39", "--loyalty=1"]);
    await page.waitForFunction(async (text) => await navigator.clipboard.readText() === text, {},
      expected);
    assert.equal(await page.evaluate(() => navigator.clipboard.readText()), expected);
    await context.close();
  });

  test("storage refused: still calculates and tells the user once", async () => {
    const context = await tests.browser.createBrowserContext();
    const page = await phonePage(context);
    await page.evaluateOnNewDocument(() => {
      // What Chromium does when the user blocks site data.
      Object.defineProperty(window, "localStorage", {
        get() { throw new DOMException("access denied", "SecurityError"); },
      });
      window.statusShown = [];
      let last = "";
      new MutationObserver(() => {
        const text = document.getElementById("statusMessage")?.textContent ?? "";
        if (text && text !== last) window.statusShown.push(text);
        last = text;
      }).observe(document, { subtree: true, childList: true, characterData: true });
    });
    await page.goto(tests.site.url);
    await page.waitForSelector("html[data-ready]");
    await typeInto(page, "edtPV", "260");
    assert.equal(await boxText(page), russianReportAsShown(["--pv=260"]));
    await slideTo(page, "#btnSettings", "TabItem2");
    await page.type("#edtcurrency", "x");
    await page.type("#edtGFT", "1");
    const shown = await page.evaluate(() => window.statusShown);
    assert.deepEqual(shown, ["Браузер не разрешает сохранять настройки: они будут действовать, " +
      "пока открыта страница."]);
    await context.close();
  });

  test("manifest and service worker are valid, and the page works offline", async () => {
    const offlineSite = await servePage();
    const context = await tests.browser.createBrowserContext();
    const page = await openPage(context, offlineSite.url);
    const session = await page.createCDPSession();
    const { errors, data } = await session.send("Page.getAppManifest");
    assert.deepEqual(errors, []);
    const manifest = JSON.parse(data);
    assert.equal(manifest.display, "standalone");
    assert.equal(manifest.orientation, "portrait");
    assert.deepEqual(manifest.icons.map((icon) => `${icon.sizes} ${icon.purpose}`),
      ["192x192 any", "512x512 any", "192x192 maskable", "512x512 maskable"]);
    for (const icon of manifest.icons) {
      const size = await page.evaluate(async (src) => {
        const picture = await createImageBitmap(await (await fetch(src)).blob());
        return `${picture.width}x${picture.height}`;
      }, icon.src);
      assert.equal(size, icon.sizes);
    }
    await page.waitForFunction(async () =>
      (await navigator.serviceWorker.ready).active.state === "activated");
    assert.equal(await page.evaluate(async () => (await navigator.serviceWorker.ready).scope),
      offlineSite.url);
    await page.reload(); // now under the worker's control
    await page.waitForSelector("html[data-ready]");
    assert.ok(await page.evaluate(() => navigator.serviceWorker.controller !== null));

    const stopped = new Promise((done) => offlineSite.server.close(done));
    offlineSite.server.closeAllConnections();
    await stopped;
    await page.reload();
    await page.waitForSelector("html[data-ready]");
    await typeInto(page, "edtPV", "260");
    assert.equal(await boxText(page), russianReportAsShown(["--pv=260"]));
    // The team page, never opened online, works offline too: the worker keeps its files.
    await slideTo(page, "#btnTeam", "TabItem4");
    await page.waitForSelector("#btnPasteTeam:not([disabled])");
    await context.close();
  });
});

describe("a new version of the page", () => {
  let folder;
  let browser;
  let site;
  before(async () => {
    folder = mkdtempSync(join(tmpdir(), "brimora-site-"));
    cpSync(siteDir, folder, { recursive: true, dereference: true });
    browser = await launchBrowser();
    site = await servePage(0, undefined, folder);
  });
  after(async () => {
    await browser?.close();
    site?.server.close();
    rmSync(folder, { recursive: true, force: true });
  });

  // Publishes version `version`: a changed page and, as the build makes it, a worker with a
  // new cache name (the compressed copies of the old files are older and no longer sent).
  function publish(version) {
    const edit = (file, change) => writeFileSync(join(folder, file),
      change(readFileSync(join(folder, file), "utf8")));
    edit("index.html", (html) => html.replace(/<body( data-version="\d+")?/, `<body data-version="${version}"`));
    edit("sw.js", (worker) => worker.replace(/brimora-[0-9a-f]+/, `brimora-${version}`.padEnd(24, "0")));
  }
  const shownVersion = (page) => page.$eval("body", (body) => body.dataset.version);

  async function pageUnderWorker(context) {
    const page = await openPage(context, site.url);
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
    await page.reload();
    await page.waitForSelector("html[data-ready]");
    return page;
  }

  test("is taken up at the next visit, at once where nothing was typed", async () => {
    const context = await browser.createBrowserContext();
    const page = await pageUnderWorker(context);
    assert.equal(await shownVersion(page), undefined);
    publish(2);
    await page.reload();
    await page.waitForFunction(() => document.body.dataset.version === "2");
    await page.waitForSelector("html[data-ready]");
    assert.deepEqual(await page.evaluate(() => caches.keys()), ["brimora-2".padEnd(24, "0")]);
    await context.close();
  });

  test("is offered with a notice where the user has typed", async () => {
    const context = await browser.createBrowserContext();
    const page = await pageUnderWorker(context);
    await typeInto(page, "edtPV", "260");
    const oldVersion = await shownVersion(page);
    publish(3);
    await page.evaluate(async () => (await navigator.serviceWorker.ready).update());
    await page.waitForFunction(() => document.getElementById("statusMessage").textContent ===
      "Доступна новая версия — обновить");
    // What was typed is still there until the user asks for the new version.
    assert.equal(await page.$eval("#edtPV", (field) => field.value), "260");
    assert.equal(await shownVersion(page), oldVersion);
    await page.tap("#statusAction");
    await page.waitForFunction(() => document.body.dataset.version === "3");
    await context.close();
  });

  test("is offered to a tab that stays open, once it is shown again", async () => {
    const context = await browser.createBrowserContext();
    const page = await openPage(context, site.url);
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
    // The browser asks for the worker again a moment after each visit: the new version is
    // published only once it has, so that only the page itself can find it.
    const visitChecked = new Promise((done) => {
      const hear = (request) => {
        if (!request.url.endsWith("/sw.js")) return;
        site.server.off("request", hear);
        done();
      };
      site.server.on("request", hear);
    });
    await page.reload();
    await page.waitForSelector("html[data-ready]");
    await visitChecked;
    await typeInto(page, "edtPV", "260");
    publish(4);
    // Another tab in front hides this one; back in front, it asks for a new version.
    const other = await context.newPage();
    await page.waitForFunction(() => document.visibilityState === "hidden", { polling: 50 });
    await page.bringToFront();
    await page.waitForFunction(() => document.getElementById("statusMessage").textContent ===
      "Доступна новая версия — обновить");
    assert.equal(await page.$eval("#edtPV", (field) => field.value), "260");
    await page.tap("#statusAction");
    await page.waitForFunction(() => document.body.dataset.version === "4");
    await other.close();
    await context.close();
  });
});
