// Takes the screenshots a browser shows when it offers to install the page: the calculator with
// a report and the settings page, on a 360 x 740 phone at twice the pixels, from the built page.
// Usage: node tests/web/screenshots.mjs [FOLDER]   (default web/, where the build takes them from)
import { join, resolve } from "node:path";
import { fileURLToPath } from "node:url";

import { launchBrowser, phonePage, servePage } from "./support.mjs";

const folder = process.argv[2] ?? resolve(fileURLToPath(new URL("../../web", import.meta.url)));
const browser = await launchBrowser();
const site = await servePage();
try {
  const page = await phonePage(browser);
  await page.goto(site.url);
  await page.waitForSelector("html[data-ready]");
  await page.type("#edtName", "Анна");
  await page.type("#edtPV", "260");
  await page.evaluate(() => document.activeElement.blur());
  await page.screenshot({ path: join(folder, "screenshot-calculator.png") });
  await page.tap("#btnSettings");
  await page.waitForFunction(() => getComputedStyle(document.getElementById("pages")).transform !== "none" &&
    document.getElementById("pages").getAnimations().length === 0);
  await page.evaluate(() => document.activeElement.blur());
  await page.screenshot({ path: join(folder, "screenshot-settings.png") });
} finally {
  await browser.close();
  site.server.close();
}
