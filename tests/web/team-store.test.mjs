// The team's corrections in the browser's storage, in Debian's headless Chromium: kept after a
// reload under the desktop program's names and found in any case and spacing, cleared, two tabs
// editing at once without losing each other's edits, and storage refused told once.
import assert from "node:assert/strict";
import { copyFileSync, mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { after, before, describe, test } from "node:test";
import { fileURLToPath } from "node:url";

import { launchBrowser, phonePage, servePage } from "./support.mjs";

const storeModule = fileURLToPath(new URL("../../web/team-store.js", import.meta.url));

// A page holding nothing but the store, as the team page will create it. The partner's key
// stands in for the engine's: small letters, blanks collapsed.
const harness = `<!doctype html><meta charset="utf-8"><title>team store</title>
<script type="module">
import { TeamStore } from "./team-store.js";
const partnerKey = (name) => name.toLowerCase().split(/\\s+/).filter(Boolean).join(" ");
window.refusals = 0;
window.heard = [];
window.store = new TeamStore(partnerKey, () => ++window.refusals);
window.store.watch((key) => window.heard.push(key));
document.documentElement.dataset.ready = "";
</script>`;

const anna = "Иванова Анна Петровна";
const ivan = "Петров Иван";

const allCorrections = (page) => page.evaluate(() => [...store.loadAll()]
  .sort(([a], [b]) => a.localeCompare(b)));
const stored = (page) => page.evaluate(() => Object.fromEntries(Object.keys(localStorage).sort()
  .map((key) => [key, localStorage.getItem(key)])));

async function openHarness(browserOrContext, url) {
  const page = await phonePage(browserOrContext);
  await page.goto(url);
  await page.waitForSelector("html[data-ready]");
  return page;
}

describe("team corrections store", () => {
  let browser;
  let site;
  let folder;

  before(async () => {
    folder = mkdtempSync(join(tmpdir(), "brimora-team-store-"));
    copyFileSync(storeModule, join(folder, "team-store.js"));
    writeFileSync(join(folder, "index.html"), harness);
    browser = await launchBrowser();
    site = await servePage(0, undefined, folder);
  });
  after(async () => {
    await browser?.close();
    site?.server.close();
    rmSync(folder, { recursive: true, force: true });
  });

  test("corrections come back after a reload in any case and spacing, and a cleared one goes", async () => {
    const context = await browser.createBrowserContext();
    const page = await openHarness(context, site.url);
    await page.evaluate((anna, ivan) => {
      localStorage.setItem("Currency", "€");
      localStorage.setItem("Texts/sGreetYou", ", добрый день!\r\n");
      store.setInformal(anna, true);
      store.setFemale(ivan, false);
      store.setText(anna, "Greeting", "Анечка");
      store.setText(anna, "Phone", "8 (900) 123-45-67");
      store.setText("Сидорова А.П.", "Telegram", "@sid");
    }, anna, ivan);
    await page.reload();
    await page.waitForSelector("html[data-ready]");
    assert.deepEqual(await stored(page), {
      "Currency": "€",
      "Team/иванова анна петровна.Address": "на ты",
      "Team/иванова анна петровна.Greeting": "Анечка",
      "Team/иванова анна петровна.Phone": "8 (900) 123-45-67",
      "Team/петров иван.Sex": "м",
      "Team/сидорова а.п..Telegram": "@sid",
      "Texts/sGreetYou": ", добрый день!\r\n",
    });
    assert.deepEqual(await page.evaluate(() => store.find("  ИВАНОВА анна\tПЕТРОВНА ")),
      { informal: true, phone: "8 (900) 123-45-67", greeting: "Анечка" });
    assert.deepEqual(await allCorrections(page), [
      ["иванова анна петровна", { informal: true, greeting: "Анечка", phone: "8 (900) 123-45-67" }],
      ["петров иван", { female: false }],
      ["сидорова а.п.", { telegram: "@sid" }],
    ]);

    await page.evaluate((anna, ivan) => {
      store.clear(anna, "Phone");
      store.clear(ivan, "Sex");
      store.clear("Никто Никтов", "Sex");
    }, anna, ivan);
    assert.deepEqual(Object.keys(await stored(page)), ["Currency",
      "Team/иванова анна петровна.Address", "Team/иванова анна петровна.Greeting",
      "Team/сидорова а.п..Telegram", "Texts/sGreetYou"]);
    assert.deepEqual(await page.evaluate((ivan) => store.find(ivan), ivan), {});
    await context.close();
  });

  test("two tabs editing at once keep each other's corrections and hear of them", async () => {
    const context = await browser.createBrowserContext();
    const first = await openHarness(context, site.url);
    const second = await openHarness(context, site.url);
    // A tab in the background runs no animation frames: it is waited for by polling.
    const polling = { polling: 50 };
    await first.evaluate((anna) => store.setText(anna, "Greeting", "Аня"), anna);
    await second.evaluate((anna, ivan) => {
      store.setFemale(ivan, false);
      store.setText(anna, "Telegram", "anna_iv");
    }, anna, ivan);
    await first.waitForFunction(() => window.heard.length === 2, polling);
    assert.deepEqual(await first.evaluate(() => window.heard),
      ["петров иван", "иванова анна петровна"]);
    for (const page of [first, second]) {
      assert.deepEqual(await allCorrections(page), [
        ["иванова анна петровна", { greeting: "Аня", telegram: "anna_iv" }],
        ["петров иван", { female: false }],
      ]);
    }

    // The same field in both: the later edit is kept, and the first tab hears of it.
    await second.evaluate((anna) => store.setText(anna, "Greeting", "Анна"), anna);
    await first.waitForFunction(() => window.heard.length === 3, polling);
    assert.equal(await first.evaluate((anna) => store.find(anna).greeting, anna), "Анна");
    await second.evaluate(() => localStorage.clear());
    await first.waitForFunction(() => window.heard.at(-1) === null, polling);
    assert.deepEqual(await allCorrections(first), []);
    await context.close();
  });

  test("storage the browser refuses is told once and the page goes on", async () => {
    const context = await browser.createBrowserContext();
    const page = await phonePage(context);
    await page.evaluateOnNewDocument(() => {
      const refuse = () => { throw new DOMException("full", "QuotaExceededError"); };
      Storage.prototype.setItem = refuse;
      Storage.prototype.getItem = refuse;
    });
    await page.goto(site.url);
    await page.waitForSelector("html[data-ready]");
    const outcome = await page.evaluate((anna) => {
      store.setFemale(anna, true);
      store.setText(anna, "Greeting", "Аня");
      return { found: store.find(anna), refusals: window.refusals };
    }, anna);
    assert.deepEqual(outcome, { found: {}, refusals: 1 });
    await context.close();
  });
});
