// The calculator page: its handlers turn the inputs into the report, copy it, move between the
// two pages and keep the money settings stored. Names follow the desktop window's handlers.
import { loadEngine } from "./engine.js";
import { numberSymbols } from "./regional-format.js";
import { SettingsStore } from "./settings-store.js";
// Written by the build from the texts the window shows too. Item 0 of the loyalty selector
// reads sNoLoyalty or sNoLoyaltyFrom200.
import { sNoLoyalty, sNoLoyaltyFrom200, sToolBarTitle } from "./texts.generated.js";
const sCopied = "Текст скопирован";
const sSettingsNotKept =
  "Браузер не разрешает сохранять настройки: они будут действовать, пока открыта страница.";

const element = (id) => document.getElementById(id);
const [edtName, edtPV, cbSolmerit, rbFem, rbMal, rbThou, rbYou, btnGenerate, btnCopy, mText] = [
  "edtName", "edtPV", "cbSolmerit", "rbFem", "rbMal", "rbThou", "rbYou", "btnGenerate", "btnCopy",
  "mText"].map(element);
const [btnBack, btnSettings, ToolBarLabel, TabItem1, TabItem2, pages, statusMessage] = [
  "btnBack", "btnSettings", "ToolBarLabel", "TabItem1", "TabItem2", "pages",
  "statusMessage"].map(element);
const [edtcurrency, edtuE, edtGFT] = ["edtcurrency", "edtuE", "edtGFT"].map(element);

// The engine compiles in the background while the page reads the language and the settings.
const engineLoading = loadEngine();

// Read once, like the desktop program reads the regional format once at start-up. The first
// use of Intl loads the browser's locale data, which takes tens of milliseconds; so it is read
// just after the page becomes usable, or by the first calculation if that comes sooner.
let regionalFormat = null;
const format = () => (regionalFormat ??= numberSymbols());

// One short message at a time above the bottom bar.
let statusTimer = 0;
function showStatus(text, milliseconds) {
  clearTimeout(statusTimer);
  statusMessage.textContent = text;
  statusTimer = setTimeout(() => { statusMessage.textContent = ""; }, milliseconds);
}

const store = new SettingsStore(() => showStatus(sSettingsNotKept, 6000));

function gatherInputs() {
  return {
    pv: edtPV.value,
    name: edtName.value,
    informal: rbThou.checked,
    female: rbFem.checked,
    loyaltyIndex: cbSolmerit.selectedIndex,
    currency: edtcurrency.value,
    unitPrice: edtuE.value,
    giftPrice: edtGFT.value,
  };
}

function btnGenerateClick() {
  mText.value = engine.calculatingText;
  mText.value = engine.buildReport(gatherInputs(), format());
}

function rbFemChange() {
  btnGenerateClick();
}

// The program moving the selector recalculates, as a user's pick does.
function setLoyaltyIndex(index) {
  if (cbSolmerit.selectedIndex === index) return;
  cbSolmerit.selectedIndex = index;
  rbFemChange();
}

// Presets the loyalty selector from the volume before recalculating, by the engine's rule.
// Item 0 says why it is chosen; the first tier leaves it as it was.
function edtPVTyping() {
  const preset = engine.presetLoyalty(engine.parseNumber(edtPV.value, 0, format()));
  if (preset.index === 0) {
    cbSolmerit.options[0].text = preset.locked ? sNoLoyaltyFrom200 : sNoLoyalty;
  }
  setLoyaltyIndex(preset.index);
  cbSolmerit.disabled = preset.locked;
  btnGenerateClick();
}

// The box's lines joined with CR LF, as a chat expects them; a text box keeps only LF.
function memoText() {
  return mText.value.replaceAll("\0", "").split("\n").join("\r\n");
}

// Where the Clipboard API is refused, the copy command still takes exactly this text.
function copyWithCommand(text) {
  const fill = (event) => {
    event.clipboardData.setData("text/plain", text);
    event.preventDefault();
  };
  document.addEventListener("copy", fill);
  try {
    return document.execCommand("copy");
  } finally {
    document.removeEventListener("copy", fill);
  }
}

async function btnCopyClick() {
  const text = memoText();
  let copied;
  try {
    await navigator.clipboard.writeText(text);
    copied = true;
  } catch {
    copied = copyWithCommand(text);
  }
  if (copied) showStatus(sCopied, 2000);
}

// Pages: 0 the calculator, 1 the settings. A page change waits for a running slide to end.
let sliding = false;
const currentPage = () => (document.body.dataset.page === "settings" ? 1 : 0);

function slideDuration() {
  return parseFloat(getComputedStyle(pages).transitionDuration) * 1000 || 0;
}

function showPage(page) {
  if (page === currentPage()) return;
  const main = page === 0;
  document.body.dataset.page = main ? "calculator" : "settings";
  TabItem1.inert = !main;
  TabItem2.inert = main;
  btnBack.hidden = main;
  btnSettings.hidden = !main;
  ToolBarLabel.textContent = main ? sToolBarTitle : "";
  (main ? btnSettings : btnBack).focus();
  sliding = true;
  setTimeout(() => { sliding = false; }, slideDuration());
}

// The settings page is a step in the browser's history, so the phone's back button or
// gesture returns from it.
function NextTabAction1Execute() {
  if (sliding || currentPage() !== 0) return;
  history.pushState({ page: "settings" }, "");
  showPage(1);
}

function PreviousTabAction1Execute() {
  if (sliding || currentPage() !== 1) return;
  if (history.state?.page === "settings") history.back();
  else showPage(0);
}

function FormShow() {
  const stored = store.load();
  edtcurrency.value = stored.Currency;
  edtuE.value = stored.UE;
  edtGFT.value = stored.GFT;
}

function SaveSettings() {
  store.save({ Currency: edtcurrency.value, UE: edtuE.value, GFT: edtGFT.value });
}

function connectHandlers() {
  btnGenerate.addEventListener("click", btnGenerateClick);
  btnCopy.addEventListener("click", btnCopyClick);
  edtPV.addEventListener("input", edtPVTyping);
  for (const radio of [rbFem, rbMal, rbThou, rbYou]) radio.addEventListener("change", rbFemChange);
  cbSolmerit.addEventListener("change", rbFemChange);
  for (const field of [edtcurrency, edtuE, edtGFT]) field.addEventListener("input", SaveSettings);

  btnSettings.addEventListener("click", NextTabAction1Execute);
  btnBack.addEventListener("click", PreviousTabAction1Execute);
  document.addEventListener("keydown", (event) => {
    const plain = !(event.altKey || event.ctrlKey || event.metaKey || event.shiftKey);
    if (plain && (event.key === "Escape" || event.key === "GoBack")) PreviousTabAction1Execute();
  });
  window.addEventListener("popstate", () => showPage(history.state?.page === "settings" ? 1 : 0));
  // Enter in a field submits nothing.
  for (const form of document.forms) form.addEventListener("submit", (event) => event.preventDefault());
}

// A reload always opens on the calculator page.
if (history.state?.page === "settings") history.replaceState(null, "");
FormShow();
const engine = await engineLoading;
connectHandlers();
document.documentElement.dataset.ready = "";
performance.mark("usable");
setTimeout(format);

if ("serviceWorker" in navigator) {
  navigator.serviceWorker.register("sw.js").catch(() => {
    // Without the worker the page still works; it is only not kept for offline use.
  });
}
