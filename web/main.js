// The calculator page: its handlers turn the inputs into the report, copy it, move between the
// pages (loading each page that has a script of its own when first opened, as the shared page
// table lists them) and keep the money settings stored. Names follow the desktop window's handlers.
import { chatText, copyText } from "./chat-text.js";
import { loadEngine } from "./engine.js";
import { groupedCount, numberSymbols } from "./regional-format.js";
import { SettingsStore } from "./settings-store.js";
// Written by the build from the table the window takes its texts and settings from. Item 0 of
// the loyalty selector reads sNoLoyalty or sNoLoyaltyFrom200.
import {
  MoneySettings, PageBefore, PageOrder, Pages, sNoLoyalty, sNoLoyaltyFrom200, sToolBarTitle,
} from "./texts.generated.js";
import { markUnbroken } from "./unbroken-text.js";
import { watchForNewVersion } from "./updates.js";
import { UserTexts } from "./user-texts.js";
const sCopied = "Текст скопирован";
const sSettingsNotKept =
  "Браузер не разрешает сохранять настройки: они будут действовать, пока открыта страница.";
const sEngineNotLoaded = "Не удалось загрузить модуль расчета. Проверьте подключение к " +
  "интернету и обновите страницу.";
const sReload = "Обновить страницу";
const sNoWebAssembly = "Этот браузер не выполняет WebAssembly, без которого расчет невозможен. " +
  "Откройте страницу в Chrome, Firefox, Safari или Edge последней версии.";
const sEngineLoading = "Модуль расчета загружается, расчет появится через мгновение…";
const sPageNotLoaded = (title) =>
  `Не удалось загрузить страницу «${title}». Проверьте подключение к интернету.`;
const sRetry = "Повторить";
const sNewVersion = "Доступна новая версия — ";
const sUpdate = "обновить";
const sShareFailed = "Не удалось поделиться текстом. Скопируйте его кнопкой \"Копировать\".";
const sPasteCut = (limit) => `Поле вмещает не больше ${limit} знаков: вставлено только начало.`;
const sStoredCut = (caption, limit) =>
  `Сохраненное значение "${caption}" было длиннее ${limit} знаков и сокращено до этой длины.`;

const element = (id) => document.getElementById(id);
const [edtName, edtPV, cbSolmerit, rbFem, rbMal, rbThou, rbYou, btnGenerate, btnCopy, mText] = [
  "edtName", "edtPV", "cbSolmerit", "rbFem", "rbMal", "rbThou", "rbYou", "btnGenerate", "btnCopy",
  "mText"].map(element);
const [btnBack, btnSettings, ToolBarLabel, pages] = [
  "btnBack", "btnSettings", "ToolBarLabel", "pages"].map(element);
const [statusText, statusAction, btnShare, reportUpdate] = [
  "statusText", "statusAction", "btnShare", "reportUpdate"].map(element);
// The money settings' fields (edtcurrency, edtuE, edtGFT) by the keys they are stored under.
const settingFields = Object.fromEntries(
  MoneySettings.map((setting) => [setting.key, element(setting.field)]));

// The engine compiles in the background while the page reads the language and the settings.
const engineLoading = loadEngine();

// Read once, like the desktop program reads the regional format once at start-up. The first
// use of Intl loads the browser's locale data, which takes tens of milliseconds; so it is read
// just after the page becomes usable, or by the first calculation if that comes sooner.
let regionalFormat = null;
const format = () => (regionalFormat ??= numberSymbols());

// One message at a time above the bottom bar: a short one for some seconds, or a standing one
// (with a button that does what it says) until something replaces it. A short message hides
// the standing one only while it shows.
let statusTimer = 0;
let standingMessage = null;

function renderStatus(message) {
  statusText.textContent = message?.text ?? "";
  statusAction.textContent = message?.action?.label ?? "";
  statusAction.hidden = !message?.action;
  statusAction.onclick = message?.action?.run ?? null;
}

function showStatus(text, milliseconds) {
  clearTimeout(statusTimer);
  renderStatus({ text });
  statusTimer = setTimeout(() => renderStatus(standingMessage), milliseconds);
}

function showStandingStatus(message) {
  clearTimeout(statusTimer);
  standingMessage = message;
  renderStatus(message);
}

// Told once, whichever store finds storage refused first: the settings' or the texts'.
let settingsNotKeptTold = false;
function tellSettingsNotKept() {
  if (settingsNotKeptTold) return;
  settingsNotKeptTold = true;
  showStatus(sSettingsNotKept, 6000);
}

const store = new SettingsStore(tellSettingsNotKept);

function gatherInputs() {
  return {
    pv: edtPV.value,
    name: edtName.value,
    informal: rbThou.checked,
    female: rbFem.checked,
    loyaltyIndex: cbSolmerit.selectedIndex,
    ...Object.fromEntries(
      MoneySettings.map((setting) => [setting.input, settingFields[setting.key].value])),
  };
}

function showReport(text) {
  markUnbroken(mText, text);
  mText.value = text;
  announceReport(text);
}

// Screen readers hear the new report once typing pauses; its start is enough to notice the change.
let announceTimer = 0;
function announceReport(text) {
  clearTimeout(announceTimer);
  announceTimer = setTimeout(() => { reportUpdate.textContent = text.slice(0, 600); }, 700);
}

// Whether the box holds a report, which then follows edits of the texts.
let reportShown = false;

function btnGenerateClick() {
  mText.value = engine.calculatingText;
  showReport(engine.buildReport(gatherInputs(), userTexts.texts, format()));
  reportShown = true;
}

// Once a report is shown it follows every input it is built from, so that what is copied is
// always built from what the fields show; before the first report the help text stays. While
// another page is open the report waits for the calculator page: laying out a long report on
// every keystroke in the texts editor would slow typing down.
let reportStale = false;
function reportInputsChanged() {
  if (!reportShown) return;
  if (currentPage() === 0) btnGenerateClick();
  else reportStale = true;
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

function memoText() {
  return chatText(mText);
}

// The share sheet gets the same text as the clipboard; closing the sheet is no failure.
async function btnShareClick() {
  try {
    await navigator.share({ text: memoText() });
  } catch (error) {
    if (error?.name !== "AbortError") showStatus(sShareFailed, 6000);
  }
}

async function btnCopyClick() {
  if (await copyText(memoText())) showStatus(sCopied, 2000);
}

// Pages by their place in the shared table's order (0 the calculator), each named by its
// section; the way back from each leads to the page the table names. A page change waits for a
// running slide to end.
const pageSections = PageOrder.map(element);
const pageBefore = (page) => Math.max(0, PageOrder.indexOf(PageBefore[page]));
// The settings page, whose button is the gear beside the calculator's title.
const settingsPageIndex = PageOrder.indexOf("TabItem2");
let sliding = false;
const currentPage = () => Math.max(0, PageOrder.indexOf(document.body.dataset.page));
const pageOfState = (state) => Math.max(0, PageOrder.indexOf(state?.page));

// The table's buttons, each with the place of the page it opens; those in the title bar show
// while the page they open from does.
const pageButtons = Pages.flatMap((row, index) => (row.button
  ? [{ index, look: row.button.look, before: row.before, button: element(row.button.name) }] : []));

// The pages filled in and made to work by a script of their own, by place: each script loads
// when its page is first opened, so the calculator's first visit never waits for it.
const pageScripts = Pages.map((row, index) =>
  (row.module ? { row, index, page: null, loading: null, notLoaded: null } : null));
// The page a file dropped on the window goes to.
const filesPageIndex = Pages.findIndex((row) => row.takesFiles);

function showBarButtons(page) {
  for (const { look, before, button } of pageButtons) {
    if (look === "bar") button.hidden = PageOrder[page] !== before;
  }
}

function slideDuration() {
  return parseFloat(getComputedStyle(pages).transitionDuration) * 1000 || 0;
}

function showPage(page) {
  const left = currentPage();
  if (page === left) return;
  const main = page === 0;
  document.body.dataset.page = PageOrder[page];
  document.body.style.setProperty("--page", page);
  pageSections.forEach((section, index) => { if (section) section.inert = index !== page; });
  pageScripts[left]?.page?.leave?.();
  if (pageScripts[page]) showScriptedPage(pageScripts[page]);
  if (page === 0 && reportStale) {
    reportStale = false;
    btnGenerateClick();
  }
  btnBack.hidden = main;
  btnSettings.hidden = !main;
  showBarButtons(page);
  ToolBarLabel.textContent = main ? sToolBarTitle : "";
  // The settings page shows no title, but a screen reader still names the page.
  ToolBarLabel.ariaLabel = main ? null : pageSections[page].ariaLabel;
  (main ? btnSettings : btnBack).focus();
  sliding = true;
  document.body.dataset.sliding = "";
  setTimeout(() => {
    sliding = false;
    delete document.body.dataset.sliding;
  }, slideDuration());
}

// The pages after the calculator are steps in the browser's history, so the phone's back button
// or gesture returns from them.
function goForwardTo(page) {
  if (sliding || currentPage() !== pageBefore(page)) return;
  history.pushState({ page: PageOrder[page] }, "");
  showPage(page);
}

function NextTabAction1Execute() {
  goForwardTo(settingsPageIndex);
}

function PreviousTabAction1Execute() {
  const page = currentPage();
  if (sliding || page === 0) return;
  if (pageOfState(history.state) === page) history.back();
  else showPage(pageBefore(page));
}

function showScriptedPage(script) {
  if (script.page) script.page.refresh();
  else loadPageScript(script);
}

// What every page's script is given: its section and what it needs of the calculator.
function pageContext(script) {
  return {
    section: pageSections[script.index],
    engine,
    texts: userTexts,
    calculation: () => ({ inputs: gatherInputs(), format: format() }),
    showStatus,
  };
}

// A page's script exports loadPage(context), which fills the page's section and resolves to the
// page: { refresh() when shown, leave() when left, openFile(file) where it takes files }. A failed
// load says so, with a way to try again.
function loadPageScript(script) {
  return script.loading ??= import(script.row.module)
    .then((module) => module.loadPage(pageContext(script)))
    .then((page) => {
      script.page = page;
      if (script.notLoaded && standingMessage === script.notLoaded) showStandingStatus(null);
      if (currentPage() === script.index) page.refresh();
      return page;
    }, (error) => {
      console.error(error);
      script.loading = null;
      script.notLoaded = { text: sPageNotLoaded(script.row.title),
        action: { label: sRetry, run: () => loadPageScript(script) } };
      showStandingStatus(script.notLoaded);
      return null;
    });
}

// A file dropped on the page that takes files, or on the page its button is on, is taken there,
// as the window takes one; elsewhere it is refused, so the browser does not leave the page for it.
function dropFile(event) {
  const [file] = event.dataTransfer?.files ?? [];
  if (!file) return;
  event.preventDefault();
  const page = filesPageIndex;
  if (!engine || page < 0 || ![pageBefore(page), page].includes(currentPage())) return;
  goForwardTo(page);
  loadPageScript(pageScripts[page]).then((opened) => opened?.openFile?.(file));
}

// A stored text longer than its field holds (from an older version, or written by hand) is
// cut to the field's length and stored so, once, and the user is told.
function showStoredSetting(name, value) {
  const field = settingFields[name];
  if (value.length > field.maxLength) {
    value = value.slice(0, field.maxLength);
    store.save(name, value);
    const caption = field.labels[0].textContent.replace(/:$/, "");
    showStatus(sStoredCut(caption, groupedCount(field.maxLength)), 8000);
  }
  field.value = value;
}

function FormShow() {
  for (const [name, value] of Object.entries(store.load())) showStoredSetting(name, value);
}

// Another tab's edit shows here at once. A setting removed there is stored again as this tab
// shows it, as the desktop program does with a value gone from its file.
function takeUpStoredSetting(name, value) {
  if (value === null) {
    store.save(name, settingFields[name].value);
  } else if (value !== settingFields[name].value) {
    showStoredSetting(name, value);
    reportInputsChanged();
  }
}

// Only the edited setting is written, so that another tab's edits of the others stay.
function SaveSettings(event) {
  const [name] = Object.entries(settingFields).find(([, field]) => field === event.target);
  store.save(name, event.target.value);
  reportInputsChanged();
}

// The browser cuts a paste or drop at the field's length; the user hears that the end is missing.
function tellOfCutInsert(event) {
  const field = event.target;
  const inserted = (event.clipboardData ?? event.dataTransfer)?.getData("text/plain") ?? "";
  const kept = field.value.length - (field.selectionEnd - field.selectionStart);
  if (kept + inserted.length > field.maxLength) showStatus(sPasteCut(groupedCount(field.maxLength)), 6000);
}

// Until the engine is ready, the handlers that need it are remembered in order and run as soon
// as it is, so that nothing typed meanwhile is lost. Once it has failed to load, nothing can be
// calculated: the message that says so, with its way out, stays whatever the user does.
let engine = null;
let engineFailedToLoad = false;
const waitingForEngine = [];
function onceEngineReady(handler) {
  return () => {
    if (engine) {
      handler();
      return;
    }
    if (engineFailedToLoad) return;
    if (waitingForEngine.at(-1) !== handler) waitingForEngine.push(handler);
    showStatus(sEngineLoading, 60000);
  };
}

// The user's texts the report is built from, made with the engine, which knows the texts.
let userTexts = null;

function engineReady(loaded) {
  engine = loaded;
  userTexts = new UserTexts({ engine, onStorageRefused: tellSettingsNotKept, showStatus });
  userTexts.listen(reportInputsChanged);
  for (const handler of waitingForEngine.splice(0)) handler();
  if (statusText.textContent === sEngineLoading) renderStatus(standingMessage);
}

function engineFailed(error) {
  console.error(error);
  engineFailedToLoad = true;
  waitingForEngine.length = 0;
  showStandingStatus(error.noWebAssembly ? { text: sNoWebAssembly }
    : { text: sEngineNotLoaded, action: { label: sReload, run: () => location.reload() } });
}

function connectHandlers() {
  btnGenerate.addEventListener("click", onceEngineReady(btnGenerateClick));
  btnCopy.addEventListener("click", btnCopyClick);
  if (navigator.share) {
    btnShare.hidden = false;
    btnShare.addEventListener("click", btnShareClick);
  }
  edtPV.addEventListener("input", onceEngineReady(edtPVTyping));
  edtName.addEventListener("input", reportInputsChanged);
  const choiceChange = onceEngineReady(rbFemChange);
  for (const radio of [rbFem, rbMal, rbThou, rbYou]) radio.addEventListener("change", choiceChange);
  cbSolmerit.addEventListener("change", choiceChange);
  for (const field of Object.values(settingFields)) field.addEventListener("input", SaveSettings);
  store.watch(takeUpStoredSetting);
  for (const field of document.querySelectorAll("input[maxlength]")) {
    field.addEventListener("paste", tellOfCutInsert);
    field.addEventListener("drop", tellOfCutInsert);
  }
  mText.addEventListener("input", () => markUnbroken(mText));

  btnSettings.addEventListener("click", NextTabAction1Execute);
  for (const { index, button } of pageButtons) {
    button.addEventListener("click", onceEngineReady(() => goForwardTo(index)));
  }
  document.addEventListener("dragover", (event) => {
    if (event.dataTransfer?.types.includes("Files")) event.preventDefault();
  });
  document.addEventListener("drop", dropFile);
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
showBarButtons(0);
connectHandlers();
document.documentElement.dataset.interactive = "";
const registerWorker = watchForNewVersion((update) =>
  showStandingStatus({ text: sNewVersion, action: { label: sUpdate, run: update } }));
try {
  engineReady(await engineLoading);
  document.documentElement.dataset.ready = "";
  performance.mark("usable");
  setTimeout(format);
} catch (error) {
  engineFailed(error);
}
// After the frame that shows what the engine's arrival changed.
requestAnimationFrame(() => setTimeout(registerWorker));
