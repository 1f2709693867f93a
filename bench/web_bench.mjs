// The web page in headless Chromium at a phone's size, from the local server, side by side with
// a yardstick: the same page with the same inputs and no engine, whose handler writes a text of
// a report's size. Cold first visits of the two alternate in one run.
//   first usable report: from navigation to the report for 260 PV in the box, the volume put in
//     as soon as the document is parsed (target: at most 1.3 times the yardstick's, medians);
//   keystroke to next frame: from the key going down to the frame that shows the new report
//     (target: at most 1.2 times the yardstick's, medians);
//   the bytes and requests of a first visit, as sent (target: under 100 KB until the report).
// Prints the figures; fails when a target is missed.
//
//   node bench/web_bench.mjs [VISITS] [KEYSTROKES] [SITE]     (defaults 20, 300 and the built page)
// SITE: another build of the page, e.g. a copy of an older one to compare with.
import { cpSync, mkdtempSync, readFileSync, rmSync, statSync, writeFileSync } from "node:fs";
import { loadavg, tmpdir } from "node:os";
import { join } from "node:path";

import { launchBrowser, phonePage, servePage, siteDir } from "../tests/web/support.mjs";

const [visits = 20, keystrokes = 300] = process.argv.slice(2, 4).map(Number);
const pageDir = process.argv[4] ?? siteDir;
const limits = { reportRatio: 1.3, keystrokeRatio: 1.2, firstVisitKB: 100 };

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const percentile = (values, share) =>
  [...values].sort((a, b) => a - b)[Math.min(values.length - 1, Math.floor(values.length * share))];

// The yardstick: the page's own markup and style without its scripts, and a handler that
// writes the help text with the volume in it.
function yardstickSite() {
  const folder = mkdtempSync(join(tmpdir(), "brimora-yardstick-"));
  cpSync(pageDir, folder, { recursive: true });
  const page = readFileSync(join(pageDir, "index.html"), "utf8")
    .replace(/<script>[\s\S]*?<\/script>/, "")
    .replace(/<script type="module"[^>]*><\/script>/, "")
    .replace(/<link rel="manifest"[^>]*>/, "")
    .replace("</body>", `<script>
  const box = document.getElementById("mText");
  const help = box.value;
  document.getElementById("edtPV").addEventListener("input", (event) => {
    box.value = event.target.value + " PV\\n" + help + help;
  });
  document.documentElement.dataset.ready = "";
</script>
</body>`);
  writeFileSync(join(folder, "index.html"), page);
  rmSync(join(folder, "index.html.br"));
  rmSync(join(folder, "index.html.gz"));
  return folder;
}

const served = [];
const site = await servePage(0, (file) => served.push({ file, at: Date.now() }), pageDir);
const yardstickFolder = yardstickSite();
const yardstick = await servePage(0, undefined, yardstickFolder);
const browser = await launchBrowser();

// A cold first visit in a fresh profile: the volume goes in when the document is parsed; the
// time is that of the first frame whose box holds a report for it.
async function firstReport(url) {
  const context = await browser.createBrowserContext();
  const page = await phonePage(context);
  await page.evaluateOnNewDocument(() => {
    document.addEventListener("DOMContentLoaded", () => {
      const field = document.getElementById("edtPV");
      field.value = "260";
      field.dispatchEvent(new InputEvent("input", { bubbles: true, inputType: "insertText", data: "0" }));
      const box = document.getElementById("mText");
      const watch = (now) => {
        if (box.value.includes("260 PV")) {
          window.firstReport = now;
          window.firstReportAt = performance.timeOrigin + now;
        }
        else requestAnimationFrame(watch);
      };
      requestAnimationFrame(watch);
    });
  });
  await page.goto(url);
  await page.waitForFunction(() => window.firstReport !== undefined);
  const { time, at } = await page.evaluate(() => ({ time: window.firstReport, at: window.firstReportAt }));
  await context.close();
  return { time, at };
}

// From the key going down to the start of the frame after the report is written.
async function keystrokeTimes(url, count) {
  const page = await phonePage(browser);
  await page.goto(url);
  await page.waitForSelector("html[data-ready]");
  await page.evaluate(() => {
    window.keystrokeTimes = [];
    let down = 0;
    const field = document.getElementById("edtPV");
    field.addEventListener("keydown", (event) => { down = event.timeStamp; });
    // Added after the page's own handler, so it runs once the report is written.
    field.addEventListener("input", () => {
      const start = down;
      requestAnimationFrame(() => window.keystrokeTimes.push(performance.now() - start));
    });
  });
  await page.tap("#edtPV");
  const keys = ["2", "6", "0", "Backspace", "Backspace", "Backspace", "1", "0", "5", ",", "3", "9"];
  for (let i = 0; i < count; ++i) {
    await page.keyboard.press(keys[i % keys.length]);
    await page.waitForFunction((n) => window.keystrokeTimes.length === n, {}, i + 1);
  }
  const times = await page.evaluate(() => window.keystrokeTimes);
  await page.close();
  return times;
}

try {
  const reports = { page: [], yardstick: [] };
  let firstVisitFiles = [];
  for (let i = 0; i < visits; ++i) {
    const before = served.length;
    const visit = await firstReport(site.url);
    reports.page.push(visit.time);
    // What the report needed: the files sent before it showed, not the worker's offline copies.
    if (i === 0) firstVisitFiles = served.slice(before).filter((entry) => entry.at <= visit.at);
    reports.yardstick.push((await firstReport(yardstick.url)).time);
  }
  const keys = { page: [], yardstick: [] };
  for (let round = 0; round < 2; ++round) {
    keys.page.push(...await keystrokeTimes(site.url, keystrokes / 2));
    keys.yardstick.push(...await keystrokeTimes(yardstick.url, keystrokes / 2));
  }
  // Until the service worker has kept everything: what a first visit fetches in all.
  const context = await browser.createBrowserContext();
  const page = await phonePage(context);
  const before = served.length;
  await page.goto(site.url);
  await page.waitForFunction(async () => (await navigator.serviceWorker.ready).active.state === "activated");
  const wholeVisit = served.slice(before);
  await context.close();
  const sentKB = (entries) => entries.reduce((sum, entry) => sum + statSync(entry.file).size, 0) / 1024;

  const figures = {
    reportRatio: median(reports.page) / median(reports.yardstick),
    keystrokeRatio: median(keys.page) / median(keys.yardstick),
    firstVisitKB: sentKB(firstVisitFiles),
  };
  const describe = (values) => `median ${median(values).toFixed(1)} ms ` +
    `(${Math.min(...values).toFixed(1)}-${Math.max(...values).toFixed(1)}, p95 ${percentile(values, 0.95).toFixed(1)})`;
  console.log("Web page in headless Chromium, 360 x 740 phone, local server, beside the yardstick " +
    `(load average ${loadavg()[0].toFixed(1)})`);
  console.log(`  first usable report, ${visits} cold visits each, alternated:`);
  console.log(`    page      ${describe(reports.page)}`);
  console.log(`    yardstick ${describe(reports.yardstick)}`);
  console.log(`    ratio ${figures.reportRatio.toFixed(2)} (limit ${limits.reportRatio})`);
  console.log(`  keystroke to next frame, ${keys.page.length} keys each:`);
  console.log(`    page      ${describe(keys.page)}`);
  console.log(`    yardstick ${describe(keys.yardstick)}`);
  console.log(`    ratio ${figures.keystrokeRatio.toFixed(2)} (limit ${limits.keystrokeRatio})`);
  console.log(`  first visit: ${firstVisitFiles.length} files, ${figures.firstVisitKB.toFixed(1)} KB ` +
    `sent until the report (limit ${limits.firstVisitKB} KB); ${wholeVisit.length} files, ` +
    `${sentKB(wholeVisit).toFixed(1)} KB until kept for offline use with the home-screen icons`);
  const missed = Object.keys(limits).filter((name) => !(figures[name] <= limits[name]));
  if (missed.length) {
    console.error(`over the limit: ${missed.join(", ")}`);
    process.exitCode = 1;
  }
} finally {
  await browser.close();
  site.server.close();
  yardstick.server.close();
  rmSync(yardstickFolder, { recursive: true, force: true });
}
