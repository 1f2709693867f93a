// The page "Команда": a team table pasted, opened or dropped on the page, the column taken for
// each field shown and open to change, its partners listed, and for the chosen one her message
// with the user's own texts, her sex, form of address and loyalty tier to correct, and a tap
// each to copy it, open it in WhatsApp or Telegram or share it; the round's progress below.
// Names follow the window's team page. Bundled apart from the calculator's script and loaded,
// with its engine module, when the page is first opened.
import { chatText, copyText } from "./chat-text.js";
import { adoptStyle, fillSection, html, options } from "./page-markup.js";
// The page's style, bundled as text: it arrives with the script, and the first visit's style
// sheet holds none of it.
import teamStyle from "./team-page.css";
import { loadTeamEngine } from "./team-engine.js";
import { PartnersList } from "./team-list.js";
import { TeamStore } from "./team-store.js";
// Written by the build from the texts the window shows too.
import {
  fillIn, LoyaltyTiers, MoneySettings, sCopy, sCorrectionsNotSaved, sFemale, sMale, sNoLoyalty, sOpenTeam, sPasteTeam,
  sTeamIntro, sTeamMessage, sTeamPartners, sMessagesFileName, sPasteNotRead, sSaveAllMessages, sSexGuessed,
  sSexUnknown, sTeamColumnNumber, sTeamColumns, sTeamColumnsHint, sTeamDefaultAddress,
  sTeamFileNotRead, sTeamGreeting, sTeamNoColumn, sTeamPhone, sTeamProgress, sTeamRead,
  sTeamRowNoName, sTeamSent, sTeamTelegram, sThou, sYou, TeamFieldCaptions,
} from "./texts.generated.js";

const sClipboardRefused = "Браузер не дал прочитать буфер обмена. Разрешите странице доступ к " +
  "нему или нажмите на этой странице Ctrl+V.";
const sFileNotRead = "Файл не удалось прочитать. Выберите его еще раз или выберите другой файл.";
const sShareFailed = "Не удалось поделиться текстом. Скопируйте его кнопкой \"Копировать\".";
const sStorageRefusedReason = "браузер не разрешает сохранять данные страницы";
const sStorageRefusedAdvice = "Они действуют, пока открыта страница.";

const element = (id) => document.getElementById(id);

// The page's controls, named as the window's; what only some tables need is made as it is needed.
const markup = html`
<div id="Panel6">
  <div class="buttons">
    <button id="btnPasteTeam" type="button" disabled>${sPasteTeam}</button>
    <button id="btnOpenTeam" type="button" disabled>${sOpenTeam}</button>
    <input id="fileTeam" type="file" accept=".csv,.tsv,.txt,.xlsx,.xls,.htm,.html,text/csv,text/plain,text/html" aria-label="Файл таблицы команды" hidden>
  </div>
  <p id="lblTeamSource">${sTeamIntro}</p>
  <p id="lblTeamError" class="warning" role="alert" hidden></p>
  <div id="lstTeam" role="listbox" tabindex="0" aria-label="${sTeamPartners}"><div id="pnlTeamRows"></div></div>
  <div id="pnlTeamCorrections">
    <select id="cbTeamSex" aria-label="Пол" disabled>${options([sFemale, sMale])}</select>
    <select id="cbTeamAddress" aria-label="Обращение" disabled>${options([sThou, sYou])}</select>
    <select id="cbTeamLoyalty" aria-label="Бонус лояльности" disabled>${options([sNoLoyalty, ...LoyaltyTiers])}</select>
  </div>
  <p id="lblSexGuess" hidden></p>
  <p id="lblCorrectionsFailure" class="warning" hidden></p>
  <textarea id="mTeamMessage" aria-label="${sTeamMessage}" readonly spellcheck="false"></textarea>
  <div class="buttons">
    <button id="btnTeamCopy" type="button" disabled>${sCopy}</button>
    <button id="btnWhatsApp" type="button" disabled>WhatsApp</button>
    <button id="btnTelegram" type="button" disabled>Telegram</button>
    <button id="btnTeamShare" type="button" hidden disabled>Поделиться</button>
  </div>
  <p id="lblTeamProgress" aria-live="polite"></p>
</div>`;

// Fills the page's section, loads the team's engine module and makes the page work. context:
// the section, the calculator's loaded engine, the user's texts (user-texts.js), calculation()
// giving the calculator's {inputs, format}, showStatus(text, milliseconds) to tell the user.
export function loadPage({ section, engine, texts, calculation, showStatus }) {
  return TeamPage.load({ section, engine, texts: () => texts.texts, calculation, showStatus });
}

// The team's form of address until the user chooses one, as in the window: "на ты".
const defaultTeamInformal = true;

// Each field's choice of column, in the engine's order of fields, named as in the window.
const columnChoiceIds = ["cbColumnName", "cbColumnVolume", "cbColumnSex", "cbColumnAddress",
  "cbColumnLoyalty", "cbColumnPhone", "cbColumnTelegram"];

// "Столбцы…" beside the load buttons, and under the table's description a choice per field of
// the column it is read from, shown while the button is pressed; onChoose(field, column) is told
// the user's choice (-1 for none). Made here so the first visit's page holds none of it.
function makeColumnChoices(openButton, source, onChoose) {
  const button = document.createElement("button");
  Object.assign(button,
    { id: "btnTeamColumns", type: "button", disabled: true, textContent: sTeamColumns, title: sTeamColumnsHint });
  button.setAttribute("aria-expanded", "false");
  button.setAttribute("aria-controls", "pnlTeamColumns");
  const box = document.createElement("div");
  Object.assign(box, { id: "pnlTeamColumns", role: "group", ariaLabel: sTeamColumnsHint, hidden: true });
  const choices = columnChoiceIds.map((id, field) => {
    const caption = document.createElement("label");
    caption.htmlFor = id;
    caption.textContent = TeamFieldCaptions[field];
    const choice = document.createElement("select");
    choice.id = id;
    choice.addEventListener("change", () => onChoose(field, Number(choice.value)));
    box.append(caption, choice);
    return choice;
  });
  button.addEventListener("click", () => {
    box.hidden = !box.hidden;
    button.setAttribute("aria-expanded", String(!box.hidden));
  });
  openButton.after(button);
  source.after(box);
  return { button, choices };
}

// "Обращение по умолчанию:" and its choice, made here so the first visit's page holds none of it;
// placed before the partners' list, as in the window.
function makeDefaultAddressRow(list) {
  const row = document.createElement("div");
  row.id = "pnlTeamDefaultAddress";
  const caption = document.createElement("label");
  caption.htmlFor = "cbTeamDefaultAddress";
  caption.textContent = sTeamDefaultAddress;
  const choice = document.createElement("select");
  choice.id = "cbTeamDefaultAddress";
  choice.append(new Option(sThou), new Option(sYou));
  row.append(caption, choice);
  list.before(row);
  return choice;
}

// The partner's lines to correct: the name the message greets by, the phone and the Telegram
// name; each line's stored field and the correction's member it gives.
const partnerTexts = [
  { id: "edtTeamGreeting", caption: sTeamGreeting, field: "Greeting", member: "greeting", inputMode: "text" },
  { id: "edtTeamPhone", caption: sTeamPhone, field: "Phone", member: "phone", inputMode: "tel" },
  { id: "edtTeamTelegram", caption: sTeamTelegram, field: "Telegram", member: "telegram", inputMode: "text" },
];

// The lines under the partner's choices, made here like the team's form of address; each tells
// onEdit(line, text) what the user typed.
function makePartnerTexts(corrections, onEdit) {
  const box = document.createElement("div");
  box.id = "pnlTeamTexts";
  const lines = partnerTexts.map((line) => {
    const caption = document.createElement("label");
    caption.htmlFor = line.id;
    caption.textContent = line.caption;
    const edit = document.createElement("input");
    // Text boxes all three, so they look alike; a phone's keyboard for the phone.
    Object.assign(edit,
      { id: line.id, type: "text", inputMode: line.inputMode, disabled: true, spellcheck: false });
    edit.autocomplete = "off";
    edit.addEventListener("input", () => onEdit(line, edit.value));
    box.append(caption, edit);
    return edit;
  });
  corrections.after(box);
  return lines;
}

// The kinds of file every message is saved in, as the window offers them.
const messageFiles = [
  { caption: "Текст (*.txt)", extension: ".txt", type: "text/plain;charset=utf-8", csv: false },
  { caption: "Таблица Excel (*.csv)", extension: ".csv", type: "text/csv;charset=utf-8", csv: true },
];

// "Сохранить все сообщения…" with the kind of file beside it, under the round's progress.
function makeSaveAllRow(progress, onSave) {
  const row = document.createElement("div");
  row.className = "buttons";
  row.id = "pnlSaveAll";
  const kind = document.createElement("select");
  kind.id = "cbSaveAllKind";
  kind.ariaLabel = "Вид файла";
  kind.append(...messageFiles.map((file) => new Option(file.caption)));
  const button = document.createElement("button");
  Object.assign(button, { id: "btnSaveAll", type: "button", disabled: true, textContent: sSaveAllMessages });
  button.addEventListener("click", () => onSave(messageFiles[kind.selectedIndex]));
  row.append(kind, button);
  progress.after(row);
  return button;
}

// The bytes handed to the browser as a download named name.
function download(bytes, name, type) {
  const link = document.createElement("a");
  link.href = URL.createObjectURL(new Blob([bytes], { type }));
  link.download = name;
  link.click();
  // Time enough for the browser to take the file.
  setTimeout(() => URL.revokeObjectURL(link.href), 60_000);
}

const shownPhone = (digits) => (digits ? `+${digits}` : "");
const shownTelegram = (handle) => (handle ? `@${handle}` : "");

// A stored correction ({female, informal, phone, telegram, greeting}, each where set) as the
// engine's record.
function correctionRecord(key, correction) {
  const choice = (value) => (value === undefined ? -1 : Number(value));
  const has = (field) => correction[field] !== undefined;
  return {
    key,
    female: choice(correction.female),
    informal: choice(correction.informal),
    hasPhone: has("phone"),
    phone: correction.phone ?? "",
    hasTelegram: has("telegram"),
    telegram: correction.telegram ?? "",
    hasGreeting: has("greeting"),
    greeting: correction.greeting ?? "",
  };
}

// The money settings of the calculator's inputs, which every partner's message is built with.
const moneyInputs = (inputs) =>
  Object.fromEntries(MoneySettings.map(({ input }) => [input, inputs[input]]));
// The same as one text to compare.
const moneyOf = (inputs) => Object.values(moneyInputs(inputs)).join("\n");

export class TeamPage {
  #team;
  #engine;
  #texts;
  #calculation;
  #showStatus;
  #store;
  #list;
  #section;
  #elements = Object.fromEntries(["btnPasteTeam", "btnOpenTeam", "fileTeam",
    "lblTeamSource", "lblTeamError", "lstTeam", "pnlTeamRows", "cbTeamSex", "cbTeamAddress",
    "cbTeamLoyalty", "lblSexGuess", "lblCorrectionsFailure", "mTeamMessage", "btnTeamCopy",
    "btnWhatsApp", "btnTelegram", "btnTeamShare", "lblTeamProgress"].map((id) => [id, element(id)]));
  // The partners as the table gives them, and as shown: with the user's corrections.
  #fromTable = [];
  #partners = [];
  #sent = new Set();
  #usableCount = 0;
  // The corrections by partner key, kept here too, so they work on where the browser stores none.
  #corrections = new Map();
  #money = "";
  // How the table shown was read, to read it again with another team's form of address or
  // other columns; the column taken for each field, and the choices of them.
  #read = null;
  #columns = [];
  #columnChoices;
  #cbTeamDefaultAddress;
  // The team's form of address, kept here too, so it works on where the browser stores none.
  #teamInformal;
  #partnerTextLines;
  #btnSaveAll;

  // Loads the team's engine module, then fills the page's section and makes the page. section:
  // the page's own; engine: the calculator's loaded engine; texts() gives the user's sixteen
  // texts; calculation() the calculator's {inputs, format}; showStatus(text, milliseconds) tells
  // the user.
  static async load(options) {
    const team = await loadTeamEngine();
    adoptStyle(teamStyle);
    fillSection(options.section, markup);
    return new TeamPage(team, options);
  }

  constructor(team, { section, engine, texts, calculation, showStatus }) {
    this.#team = team;
    this.#section = section;
    this.#engine = engine;
    this.#texts = texts;
    this.#calculation = calculation;
    this.#showStatus = showStatus;
    this.#store = new TeamStore((name) => team.partnerKey(name), () => this.#storageRefused());
    const { lstTeam, pnlTeamRows } = this.#elements;
    this.#list = new PartnersList(lstTeam, pnlTeamRows, {
      describe: (index) => this.#describe(index),
      onChoose: () => this.#showChosen(),
    });
    this.#columnChoices = makeColumnChoices(this.#elements.btnOpenTeam, this.#elements.lblTeamSource,
      (field, column) => this.#takeColumn(field, column));
    this.#cbTeamDefaultAddress = makeDefaultAddressRow(lstTeam);
    this.#teamInformal = this.#store.defaultInformal() ?? defaultTeamInformal;
    this.#showDefaultAddress();
    this.#partnerTextLines = makePartnerTexts(element("pnlTeamCorrections"),
      (line, text) => this.#correctText(line, text));
    this.#btnSaveAll = makeSaveAllRow(this.#elements.lblTeamProgress, (file) => this.#saveAll(file));
    this.#store.watch((key) => this.#takeUpCorrections(key), () => this.#takeUpDefaultAddress());
    this.#connect();
    this.#showChosen();
  }

  // When the page is shown: the messages take the current money settings and texts.
  refresh() {
    this.#takeMoney();
    this.#showChosen();
  }

  #connect() {
    const e = this.#elements;
    e.btnPasteTeam.addEventListener("click", () => this.#pasteFromClipboard());
    e.btnOpenTeam.addEventListener("click", () => e.fileTeam.click());
    e.fileTeam.addEventListener("change", () => {
      const [file] = e.fileTeam.files;
      e.fileTeam.value = "";
      if (file) this.openFile(file);
    });
    document.addEventListener("paste", (event) => this.#pasted(event));
    this.#cbTeamDefaultAddress.addEventListener("change", () => {
      this.#teamInformal = this.#cbTeamDefaultAddress.selectedIndex === 0;
      this.#store.setDefaultInformal(this.#teamInformal);
      this.#readAgain();
    });
    for (const choice of [e.cbTeamSex, e.cbTeamAddress, e.cbTeamLoyalty]) {
      choice.addEventListener("change", () => this.#correct());
    }
    e.lstTeam.addEventListener("keydown", (event) => {
      const copyKey = event.code === "KeyC" && (event.ctrlKey || event.metaKey) && !event.altKey &&
        !event.shiftKey;
      if (!copyKey) return;
      event.preventDefault();
      this.#copyChosen();
    });
    e.btnTeamCopy.addEventListener("click", () => this.#copyChosen());
    e.btnWhatsApp.addEventListener("click", () => this.#openLink("whatsApp"));
    e.btnTelegram.addEventListener("click", () => this.#openLink("telegram"));
    e.btnTeamShare.hidden = !navigator.share;
    e.btnTeamShare.addEventListener("click", () => this.#shareChosen());
    e.btnPasteTeam.disabled = false;
    e.btnOpenTeam.disabled = false;
  }

  // The clipboard's text, and its HTML where the browser gives it.
  async #pasteFromClipboard() {
    let text = "";
    let html = "";
    try {
      if (!navigator.clipboard?.read) throw new Error("no clipboard read");
      for (const item of await navigator.clipboard.read()) {
        if (!text && item.types.includes("text/plain")) text = await (await item.getType("text/plain")).text();
        if (!html && item.types.includes("text/html")) html = await (await item.getType("text/html")).text();
      }
    } catch {
      try {
        text = await navigator.clipboard.readText();
      } catch {
        this.#tellError(sPasteNotRead, sClipboardRefused);
        return;
      }
    }
    this.#readPaste(text, html);
  }

  // Ctrl+V on the page (outside a field one types into) pastes a table.
  #pasted(event) {
    const target = event.target;
    const typing = target.matches?.("input, textarea:not([readonly]), [contenteditable]");
    if (this.#section.inert || typing) return;
    event.preventDefault();
    this.#readPaste(event.clipboardData.getData("text/plain"), event.clipboardData.getData("text/html"));
  }

  #readPaste(text, html) {
    this.#showTable(sPasteNotRead, (team, format, corrections, columns) =>
      this.#team.readPastedTeam(text, html, team, format, corrections, columns));
  }

  // A file chosen or dropped on the page.
  async openFile(file) {
    const what = fillIn(sTeamFileNotRead, file.name);
    let bytes;
    try {
      // One byte beyond the largest table there may be, so a larger one is refused, not read whole.
      bytes = new Uint8Array(await file.slice(0, this.#team.maxTeamFileBytes + 1).arrayBuffer());
    } catch {
      this.#tellError(what, sFileNotRead);
      return;
    }
    this.#showTable(what, (team, format, corrections, columns) =>
      this.#team.readTeamFile(bytes, team, format, corrections, columns));
  }

  // Reads the table with the calculator's settings and the kept corrections, its columns found
  // afresh, and lists its partners; a table that cannot be read leaves the one shown and says why.
  #showTable(what, read) {
    const stored = this.#store.loadAll();
    const table = this.#readWith(read, stored, []);
    if (table.error) {
      this.#tellError(what, table.error);
      return;
    }
    const { lblTeamError, lstTeam } = this.#elements;
    lblTeamError.hidden = true;
    this.#read = read;
    this.#corrections = stored;
    this.#takeTable(table);
    this.#sent.clear();
    this.#columnChoices.button.disabled = false;
    this.#list.reset(this.#partners.length);
    lstTeam.focus();
    this.#showChosen();
    this.#showProgress();
  }

  // read(team, format, corrections, columns) with the calculator's money settings, the team's
  // form of address, the corrections by partner key and the columns chosen ([] to find them).
  #readWith(read, corrections, columns) {
    const { inputs, format } = this.#calculation();
    const team = { ...inputs, informal: this.#teamInformal };
    const records = [...corrections].map(([key, correction]) => correctionRecord(key, correction));
    return read(team, format, records, columns);
  }

  #takeTable(table) {
    this.#money = moneyOf(this.#calculation().inputs);
    this.#fromTable = table.partners;
    this.#partners = [...table.partners];
    for (const { index, partner } of table.corrected) this.#partners[index] = partner;
    this.#usableCount = this.#partners.filter((partner) => !partner.problem).length;
    this.#columns = table.taken;
    this.#elements.lblTeamSource.textContent = fillIn(sTeamRead, table.source, table.columns.trimEnd());
    this.#listColumns(table.captions);
  }

  // Each choice: "нет", then the table's columns by their headers, or "Столбец 3" where none.
  #listColumns(captions) {
    const named = captions.map((caption, column) => caption || fillIn(sTeamColumnNumber, column + 1));
    this.#columnChoices.choices.forEach((choice, field) => {
      choice.replaceChildren(new Option(sTeamNoColumn, "-1"),
        ...named.map((caption, column) => new Option(caption, String(column))));
      choice.value = String(this.#columns[field]);
    });
  }

  #takeColumn(field, column) {
    this.#columns[field] = column;
    this.#readAgain();
  }

  // The team's form of address or a column changed: the table shown is read again with it, as
  // the window does; the chosen partner, the messages sent and the tiers chosen by hand stay
  // with their table rows.
  #readAgain() {
    if (!this.#read) return;
    const table = this.#readWith(this.#read, this.#corrections, this.#columns);
    if (table.error) return;
    const chosenRow = this.#partners[this.#list.chosen]?.row;
    const sentRows = new Set([...this.#sent].map((index) => this.#partners[index].row));
    const tiersByHand = new Map(this.#partners
      .filter((partner, index) => partner.inputs.loyaltyIndex !== this.#fromTable[index].inputs.loyaltyIndex)
      .map((partner) => [partner.row, partner.inputs.loyaltyIndex]));
    this.#takeTable(table);
    this.#partners.forEach((partner, index) => {
      // A row without a name has its corrections by its place, which the table's reading knows not.
      const unnamed = !partner.key && this.#corrections.has(`#${index}`);
      const tier = tiersByHand.get(partner.row);
      if (partner.problem || (tier === undefined && !unnamed)) return;
      this.#partners[index] = this.#corrected(index, this.#corrections.get(partner.key || `#${index}`),
        tier ?? partner.inputs.loyaltyIndex);
    });
    this.#sent = new Set(this.#partners.flatMap((partner, index) =>
      (sentRows.has(partner.row) && !partner.problem ? [index] : [])));
    this.#list.readAgain(this.#partners.length,
      this.#partners.findIndex((partner) => partner.row === chosenRow));
    this.#showChosen();
    this.#showProgress();
  }

  #showDefaultAddress() {
    this.#cbTeamDefaultAddress.selectedIndex = this.#teamInformal ? 0 : 1;
  }

  // Another tab chose the team's form of address.
  #takeUpDefaultAddress() {
    this.#teamInformal = this.#store.defaultInformal() ?? defaultTeamInformal;
    this.#showDefaultAddress();
    this.#readAgain();
  }

  // Said on the page until the next table is read.
  #tellError(what, reason) {
    const { lblTeamError } = this.#elements;
    lblTeamError.textContent = `${what} ${reason}`;
    lblTeamError.hidden = false;
  }

  // The money settings changed on the settings page: every partner's total takes the new ones.
  #takeMoney() {
    const { inputs, format } = this.#calculation();
    const money = moneyOf(inputs);
    if (money === this.#money || this.#partners.length === 0) return;
    this.#money = money;
    for (const partner of [...this.#fromTable, ...this.#partners]) {
      Object.assign(partner.inputs, moneyInputs(inputs));
    }
    const totals = this.#team.partnerTotals(this.#partners.map((partner) => partner.inputs), format);
    this.#partners.forEach((partner, index) => {
      if (!partner.problem) partner.total = totals[index];
    });
    this.#list.redraw();
  }

  // "Иванова Анна Петровна" over "120,5 PV — 1 690,5 руб ✓ отправлено", or over the row's reason.
  #describe(index) {
    const partner = this.#partners[index];
    const name = partner.fullName || fillIn(sTeamRowNoName, partner.row);
    if (partner.problem) return { name, details: partner.problem, usable: false };
    let details = `${partner.inputs.pv} PV`;
    if (partner.total) details += ` — ${partner.total} ${partner.inputs.currency}`;
    if (this.#sent.has(index)) details += ` ${sTeamSent}`;
    return { name, details, usable: true };
  }

  #chosenPartner() {
    const partner = this.#partners[this.#list.chosen];
    return partner && !partner.problem ? partner : null;
  }

  // Shows the chosen partner's corrections and message; with no usable partner chosen, nothing
  // can be sent.
  #showChosen() {
    this.#showPartnerTexts();
    this.#showMessage();
  }

  // The chosen partner's greeting name, phone and Telegram name as her message and links use
  // them; the table's own, where one is corrected, greyed in the empty line.
  #showPartnerTexts() {
    const partner = this.#chosenPartner();
    const index = this.#list.chosen;
    const correction = partner ? this.#corrections.get(partner.key || `#${index}`) ?? {} : {};
    const [greeting, phone, telegram] = this.#partnerTextLines;
    for (const line of this.#partnerTextLines) line.disabled = !partner;
    if (!partner) {
      for (const line of this.#partnerTextLines) Object.assign(line, { value: "", placeholder: "" });
      return;
    }
    greeting.value = partner.inputs.name;
    phone.value = correction.phone ?? shownPhone(partner.phone);
    telegram.value = correction.telegram ?? shownTelegram(partner.telegram);
    greeting.placeholder = this.#without(index, "greeting").inputs.name;
    phone.placeholder = shownPhone(this.#fromTable[index].phone);
    telegram.placeholder = shownTelegram(this.#fromTable[index].telegram);
  }

  // The partner at index as the table gives her, with her corrections but the member's and the
  // tier chosen for her.
  #without(index, member) {
    const partner = this.#partners[index];
    const correction = { ...this.#corrections.get(partner.key || `#${index}`) };
    if (member) delete correction[member];
    return this.#corrected(index, correction, partner.inputs.loyaltyIndex);
  }

  // The partner at index as the table gives her, with the correction and the tier.
  #corrected(index, correction, tier) {
    const { inputs, format } = this.#calculation();
    return this.#team.correctPartner(this.#fromTable[index],
      correctionRecord(this.#fromTable[index].key, correction ?? {}), tier, inputs, format);
  }

  #showMessage() {
    const e = this.#elements;
    const shown = this.#partners[this.#list.chosen];
    const partner = this.#chosenPartner();
    if (partner) {
      e.cbTeamSex.selectedIndex = partner.inputs.female ? 0 : 1;
      e.cbTeamAddress.selectedIndex = partner.inputs.informal ? 0 : 1;
      e.cbTeamLoyalty.selectedIndex = partner.inputs.loyaltyIndex;
    }
    for (const control of [e.cbTeamSex, e.cbTeamAddress, e.cbTeamLoyalty, e.btnTeamCopy,
      e.btnTelegram, e.btnTeamShare]) control.disabled = !partner;
    e.btnWhatsApp.disabled = !partner?.phone;
    const sex = !partner || partner.sexByHand ? "table" : partner.sexSource;
    e.lblSexGuess.textContent = sex === "name" ? sSexGuessed : sex === "unknown" ? sSexUnknown : "";
    e.lblSexGuess.hidden = sex === "table";
    e.mTeamMessage.value = partner ? this.#message(partner) : shown?.problem ?? "";
  }

  #message(partner) {
    const { format } = this.#calculation();
    return this.#engine.buildReport(partner.inputs, this.#texts(), format);
  }

  // The user set the partner's sex, form of address or tier: the message follows at once, with
  // the name it greets by for the form of address. Sex and form are kept for next month's table.
  #correct() {
    const index = this.#list.chosen;
    const shown = this.#chosenPartner();
    if (!shown) return;
    const e = this.#elements;
    const female = e.cbTeamSex.selectedIndex === 0;
    const informal = e.cbTeamAddress.selectedIndex === 0;
    // A row without a name is kept apart by its place: the browser stores nothing for it.
    const kept = shown.key || `#${index}`;
    const correction = { ...this.#corrections.get(kept) };
    if (female !== shown.inputs.female) {
      correction.female = female;
      this.#store.setFemale(shown.fullName, female);
    }
    if (informal !== shown.inputs.informal) {
      correction.informal = informal;
      this.#store.setInformal(shown.fullName, informal);
    }
    this.#corrections.set(kept, correction);
    this.#partners[index] = this.#corrected(index, correction, e.cbTeamLoyalty.selectedIndex);
    this.#list.redrawRow(index);
    this.#showChosen();
  }

  // The user typed the partner's greeting name, phone or Telegram name: the message and the
  // links follow at once, and the text is kept for next month's table unless it is the table's
  // own, which removes the kept one.
  #correctText({ field, member }, text) {
    const index = this.#list.chosen;
    const shown = this.#chosenPartner();
    if (!shown) return;
    const kept = shown.key || `#${index}`;
    const correction = { ...this.#corrections.get(kept) };
    // She without this correction: what the text is compared with, and what she is without it.
    const plain = this.#without(index, member);
    const noCorrection = this.#team.asTheTableHasIt(member, text, plain);
    if (noCorrection) {
      delete correction[member];
      this.#store.clear(shown.fullName, field);
    } else {
      correction[member] = text;
      this.#store.setText(shown.fullName, field, text);
    }
    this.#corrections.set(kept, correction);
    this.#partners[index] = noCorrection ? plain : this.#without(index, null);
    this.#list.redrawRow(index);
    this.#showMessage();
  }

  // Another tab corrected a partner (key), or cleared the storage (null): her rows here follow,
  // each with the tier chosen for it.
  #takeUpCorrections(key) {
    const stored = this.#store.loadAll();
    this.#partners.forEach((partner, index) => {
      if (partner.problem || (key !== null && partner.key !== key)) return;
      const correction = stored.get(partner.key) ?? {};
      if (partner.key) this.#corrections.set(partner.key, correction);
      this.#partners[index] = this.#corrected(index, correction, partner.inputs.loyaltyIndex);
      this.#list.redrawRow(index);
    });
    this.#showChosen();
  }

  #storageRefused() {
    const { lblCorrectionsFailure } = this.#elements;
    lblCorrectionsFailure.textContent =
      fillIn(sCorrectionsNotSaved, sStorageRefusedReason, sStorageRefusedAdvice);
    lblCorrectionsFailure.hidden = false;
  }

  #markSent(index) {
    if (this.#sent.has(index)) return;
    this.#sent.add(index);
    this.#list.redrawRow(index);
    this.#showProgress();
  }

  #showProgress() {
    this.#btnSaveAll.disabled = this.#usableCount === 0;
    this.#elements.lblTeamProgress.textContent = this.#usableCount === 0 ? ""
      : fillIn(sTeamProgress, this.#sent.size, this.#usableCount);
  }

  // The same bytes as the calculator's copy of the same message. The row's mark and the
  // progress say it is done, as in the window: a note over the buttons would hide the next tap.
  async #copyChosen() {
    const index = this.#list.chosen;
    if (!this.#chosenPartner()) return;
    if (await copyText(chatText(this.#elements.mTeamMessage))) this.#markSent(index);
  }

  // link: "whatsApp" or "telegram"; opened in a new tab or the messenger's app.
  #openLink(link) {
    const index = this.#list.chosen;
    const partner = this.#chosenPartner();
    if (!partner) return;
    const links = this.#team.messengerLinks(partner.phone, partner.telegram,
      chatText(this.#elements.mTeamMessage));
    if (!links[link]) return;
    window.open(links[link], "_blank", "noopener");
    this.#markSent(index);
  }

  // Every message in one file, with the corrections and texts as shown, as the window saves it.
  #saveAll(file) {
    if (this.#usableCount === 0) return;
    const bytes = this.#team.allMessages(this.#partners, this.#texts(), this.#calculation().format, file.csv);
    download(bytes, sMessagesFileName.replace(/\.txt$/, file.extension), file.type);
  }

  // The share sheet gets the same text as the clipboard; closing the sheet is no failure.
  async #shareChosen() {
    const index = this.#list.chosen;
    if (!this.#chosenPartner()) return;
    try {
      await navigator.share({ text: chatText(this.#elements.mTeamMessage) });
      this.#markSent(index);
    } catch (error) {
      if (error?.name !== "AbortError") this.#showStatus(sShareFailed, 6000);
    }
  }
}
