// The calculator page: its handlers turn the inputs into the report, copy it, move between the
// three pages and keep the money settings stored. Names follow the desktop window's handlers.
import { loadEngine } from "./engine.js";
import { numberSymbols } from "./regional-format.js";
import { SettingsStore } from "./settings-store.js";
import { MessageTextsPage } from "./texts-page.js";

const sToolBarTitle = "   Brimora: расчет бонусов за ЛО";
// Item 0 of the loyalty selector reads one of these two.
const sNoLoyalty = "Не считать";
const sNoLoyaltyFrom200 = "Нет для 200+ PV";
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
const [btnMessageText, TabItem3] = ["btnMessageText", "TabItem3"].map(element);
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

// Whether the box holds a report, which then follows edits of the texts.
let reportShown = false;

function btnGenerateClick() {
  mText.value = engine.calculatingText;
  mText.value = engine.buildReportWithTexts(gatherInputs(), format(), messageTexts.texts);
  reportShown = true;
}

function messageTextsChanged() {
  if (reportShown) btnGenerateClick();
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

// Presets the loyalty selector from the volume before recalculating: no loyalty bonus from
// 200 PV up, the first tier from 25 PV, none below.
function edtPVTyping() {
  const pv = engine.parseNumber(edtPV.value, 0, format());
  if (!(pv < 200)) {
    cbSolmerit.options[0].text = sNoLoyaltyFrom200;
    setLoyaltyIndex(0);
    cbSolmerit.disabled = true;
  } else if (pv < 25) {
    cbSolmerit.options[0].text = sNoLoyalty;
    setLoyaltyIndex(0);
    cbSolmerit.disabled = false;
  } else {
    setLoyaltyIndex(1);
    cbSolmerit.disabled = false;
  }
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

// Pages: 0 the calculator, 1 the settings, 2 the texts, which opens from the settings. A page
// change waits for a running slide to end.
const pageNames = ["calculator", "settings", "texts"];
const pageSections = [TabItem1, TabItem2, TabItem3];
let sliding = false;
const currentPage = () => Math.max(0, pageNames.indexOf(document.body.dataset.page));
const pageOfState = (state) => Math.max(0, pageNames.indexOf(state?.page));

function slideDuration() {
  return parseFloat(getComputedStyle(pages).transitionDuration) * 1000 || 0;
}

function showPage(page) {
  if (page === currentPage()) return;
  const main = page === 0;
  document.body.dataset.page = pageNames[page];
  pageSections.forEach((section, index) => { section.inert = index !== page; });
  if (page === 2) messageTexts.refresh();
  btnBack.hidden = main;
  btnSettings.hidden = !main;
  ToolBarLabel.textContent = main ? sToolBarTitle : "";
  (main ? btnSettings : btnBack).focus();
  sliding = true;
  setTimeout(() => { sliding = false; }, slideDuration());
}

// The settings page and the texts page are steps in the browser's history, so the phone's back
// button or gesture returns from them.
function goForwardTo(page) {
  if (sliding || currentPage() !== page - 1) return;
  history.pushState({ page: pageNames[page] }, "");
  showPage(page);
}

function NextTabAction1Execute() {
  goForwardTo(1);
}

function btnMessageTextClick() {
  goForwardTo(2);
}

function PreviousTabAction1Execute() {
  const page = currentPage();
  if (sliding || page === 0) return;
  if (pageOfState(history.state) === page) history.back();
  else showPage(page - 1);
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
  btnMessageText.addEventListener("click", btnMessageTextClick);
  btnBack.addEventListener("click", PreviousTabAction1Execute);
  document.addEventListener("keydown", (event) => {
    const plain = !(event.altKey || event.ctrlKey || event.metaKey || event.shiftKey);
    // Escape in a dialog closes the dialog only.
    if (event.target.closest("dialog")) return;
    if (plain && (event.key === "Escape" || event.key === "GoBack")) PreviousTabAction1Execute();
  });
  window.addEventListener("popstate", () => showPage(pageOfState(history.state)));
  // Enter in a field submits nothing.
  for (const form of document.forms) form.addEventListener("submit", (event) => event.preventDefault());
}

// A reload always opens on the calculator page.
if (pageOfState(history.state) !== 0) history.replaceState(null, "");
FormShow();
const engine = await engineLoading;
const messageTexts = new MessageTextsPage({
  engine,
  calculation: () => ({ inputs: gatherInputs(), format: format() }),
  onChanged: messageTextsChanged,
  showStatus,
});
connectHandlers();
document.documentElement.dataset.ready = "";
performance.mark("usable");
setTimeout(format);

if ("serviceWorker" in navigator) {
  navigator.serviceWorker.register("sw.js").catch(() => {
    // Without the worker the page still works; it is only not kept for offline use.
  });
}
