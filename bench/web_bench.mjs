// The web page in headless Chromium at a phone's size, from the local server: navigation to a
// usable page (target at most 300 ms, median of fresh first visits), keystroke to updated
// report (median under 2 ms) and the bytes a first visit fetches, gzipped (under 100 KB).
// Prints the figures; fails when a target is missed.
//
//   node bench/web_bench.mjs [VISITS] [KEYSTROKES]     (defaults 10 and 300)
import { readFileSync } from "node:fs";
import { loadavg } from "node:os";
import { gzipSync } from "node:zlib";

import { launchBrowser, phonePage, servePage } from "../tests/web/support.mjs";

const [visits = 10, keystrokes = 300] = process.argv.slice(2).map(Number);
const limits = { usableMs: 300, keystrokeMs: 2, firstVisitKB: 100 };

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const percentile = (values, share) =>
  [...values].sort((a, b) => a - b)[Math.min(values.length - 1, Math.floor(values.length * share))];

const served = [];
const site = await servePage(0, (file) => served.push(file));
const browser = await launchBrowser();

// A first visit in a fresh profile: until the page is usable, then until the service worker
// has kept everything for offline use.
async function firstVisit() {
  const context = await browser.createBrowserContext();
  const page = await phonePage(context);
  await page.goto(site.url);
  await page.waitForSelector("html[data-ready]");
  const usable = await page.evaluate(() => performance.getEntriesByName("usable")[0].startTime);
  await page.waitForFunction(async () =>
    (await navigator.serviceWorker.ready).active.state === "activated");
  await context.close();
  return usable;
}

// From the key going down to the report box holding the new report, and the part of it spent
// in the page's own handler.
async function keystrokeTimes(count) {
  const page = await phonePage(browser);
  await page.goto(site.url);
  await page.waitForSelector("html[data-ready]");
  await page.evaluate(() => {
    window.keystrokeTimes = [];
    window.handlerTimes = [];
    let down = 0;
    let handlerStart = 0;
    const field = document.getElementById("edtPV");
    field.addEventListener("keydown", (event) => { down = event.timeStamp; });
    field.addEventListener("input", () => { handlerStart = performance.now(); }, true);
    // Added after the page's own handler, so it runs once the report is written.
    field.addEventListener("input", () => {
      const now = performance.now();
      window.keystrokeTimes.push(now - down);
      window.handlerTimes.push(now - handlerStart);
    });
  });
  await page.tap("#edtPV");
  const keys = ["2", "6", "0", "Backspace", "Backspace", "Backspace", "1", "0", "5", ",", "3", "9"];
  for (let i = 0; i < count; ++i) await page.keyboard.press(keys[i % keys.length]);
  const times = await page.evaluate(() => [window.keystrokeTimes, window.handlerTimes]);
  await page.close();
  return times;
}

try {
  const usable = [];
  let firstVisitFiles = [];
  for (let i = 0; i < visits; ++i) {
    const before = served.length;
    usable.push(await firstVisit());
    if (i === 0) firstVisitFiles = served.slice(before);
  }
  const raw = firstVisitFiles.reduce((sum, file) => sum + readFileSync(file).length, 0);
  const gzipped = firstVisitFiles.reduce((sum, file) => sum + gzipSync(readFileSync(file)).length, 0);
  const [keys, handler] = await keystrokeTimes(keystrokes);

  const figures = {
    usableMs: median(usable),
    keystrokeMs: median(keys),
    firstVisitKB: gzipped / 1024,
  };
  console.log("Web page in headless Chromium, 360 x 740 phone, local server " +
    `(load average ${loadavg()[0].toFixed(1)})`);
  console.log(`  navigation to usable page: median ${figures.usableMs.toFixed(1)} ms, ` +
    `max ${Math.max(...usable).toFixed(1)} ms over ${visits} first visits (limit ${limits.usableMs} ms)`);
  console.log(`  keystroke to updated report: median ${figures.keystrokeMs.toFixed(3)} ms, ` +
    `p90 ${percentile(keys, 0.9).toFixed(3)} ms, max ${Math.max(...keys).toFixed(3)} ms ` +
    `over ${keys.length} keys (limit: median ${limits.keystrokeMs} ms); of it the page's ` +
    `handler: median ${median(handler).toFixed(3)} ms`);
  console.log(`  first visit: ${firstVisitFiles.length} files, ${(raw / 1024).toFixed(1)} KB, ` +
    `${figures.firstVisitKB.toFixed(1)} KB gzipped (limit ${limits.firstVisitKB} KB)`);
  const missed = Object.keys(limits).filter((name) => !(figures[name] <= limits[name]));
  if (missed.length) {
    console.error(`over the limit: ${missed.join(", ")}`);
    process.exitCode = 1;
  }
} finally {
  await browser.close();
  site.server.close();
}
