// What the web tests share: where the builds are, Debian's Chromium at a phone's size, the
// native brimora-report as the reference and a server for the built page.
import { execFileSync } from "node:child_process";
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { after, before } from "node:test";
import { fileURLToPath, pathToFileURL } from "node:url";
import puppeteer from "puppeteer-core";

import { startServer } from "../../web/serve.mjs";

const root = resolve(fileURLToPath(new URL("../..", import.meta.url)));
export const siteDir = join(root, "build/web");
// The texts the page shares with the window, as the web build wrote them for the page.
export const sharedTexts =
  await import(pathToFileURL(join(root, "build/wasm/web/page-script/texts.generated.js")));
// brimora-report for node, built beside the WebAssembly build's other programs.
export const webReport = join(root, "build/wasm/bin/brimora-report.mjs");
// The native programs of the build ./dev test makes, or of another given by BRIMORA_NATIVE_BIN.
const nativeBin = resolve(root, process.env.BRIMORA_NATIVE_BIN ?? "build/bin");
export const nativeReport = join(nativeBin, "brimora-report");
export const nativeBatch = join(nativeBin, "report_batch");

// A phone in portrait, with a touch screen.
export const phone = { width: 360, height: 740, deviceScaleFactor: 2, isMobile: true, hasTouch: true };

// The native program's output for the arguments, as bytes (LC_ALL pins its own format).
export function nativeRun(args, environment = { LC_ALL: "C.UTF-8" }) {
  try {
    const out = execFileSync(nativeReport, args, { env: { ...process.env, ...environment } });
    return { exitCode: 0, out, err: Buffer.alloc(0) };
  } catch (failure) {
    return { exitCode: failure.status, out: failure.stdout, err: failure.stderr };
  }
}

// Debian's Chromium, headless, in a profile of its own that is removed on close.
export async function launchBrowser() {
  const profile = mkdtempSync(join(tmpdir(), "brimora-chromium-"));
  const browser = await puppeteer.launch({
    executablePath: "/usr/bin/chromium",
    headless: true,
    userDataDir: profile,
    args: ["--headless", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
      "--disable-background-networking", "--disable-component-update", "--disable-sync",
      "--lang=ru-RU"],
  });
  const close = browser.close.bind(browser);
  browser.close = async () => {
    await close();
    rmSync(profile, { recursive: true, force: true });
  };
  return browser;
}

// A page at a phone's size whose browser language is `locale`.
export async function phonePage(browserOrContext, locale = "ru-RU") {
  const page = await browserOrContext.newPage();
  await page.emulate({ viewport: phone, userAgent: await page.browser().userAgent() });
  const session = await page.createCDPSession();
  await session.send("Emulation.setLocaleOverride", { locale });
  return page;
}

// The built page, or a copy of it in `folder`, on a free port of 127.0.0.1 or the given one.
export async function servePage(port = 0, onServe = undefined, folder = siteDir) {
  const server = await startServer(folder, port, { onServe });
  return { server, url: `http://127.0.0.1:${server.address().port}/` };
}

// The native program's report for the arguments in Russian number format, as text with its
// CR LF line ends.
export const russianReport = (args) => nativeRun([...args, "--locale=ru_RU"]).out.toString("utf8");
// The same as a text box holds it, with LF line ends.
export const russianReportAsShown = (args) => russianReport(args).replaceAll("\r\n", "\n");

// A phone page at the url, once its engine is ready.
export async function openPage(browserOrContext, url, locale) {
  const page = await phonePage(browserOrContext, locale);
  await page.goto(url);
  await page.waitForSelector("html[data-ready]");
  return page;
}

export const boxText = (page) => page.$eval("#mText", (box) => box.value);

// A field's whole text replaced by typing, key by key, as a user does after tapping it.
export async function typeInto(page, id, text) {
  await page.tap(`#${id}`);
  await page.$eval(`#${id}`, (field) => field.select());
  await page.keyboard.press("Backspace");
  await page.keyboard.type(text);
}

// Once the page shows the named page, filled in, and its slide there has ended: the page takes
// the next step only once it has marked the slide over, and the pages stand in place once their
// transition is done (asking for it brings the style up to date, so a transition about to start
// counts too). A page with a script of its own is empty until the script has filled it in.
export async function slideEnded(page, pageName) {
  await page.waitForFunction((name) => document.body.dataset.page === name &&
    !("sliding" in document.body.dataset) &&
    document.getElementById("pages").getAnimations().length === 0 &&
    document.getElementById(name).childElementCount > 0, {}, pageName);
}

export async function slideTo(page, tap, pageName) {
  await page.tap(tap);
  await slideEnded(page, pageName);
}

// For the tests of one describe block: a browser and the page's site, started before them and
// closed after them; open() gives the page in a browser context of its own.
export function browserForTests() {
  let browser;
  let site;
  before(async () => {
    browser = await launchBrowser();
    site = await servePage();
  });
  after(async () => {
    await browser?.close();
    site?.server.close();
  });
  return {
    get browser() {
      return browser;
    },
    get site() {
      return site;
    },
    async open() {
      const context = await browser.createBrowserContext();
      return { context, page: await openPage(context, site.url) };
    },
  };
}
