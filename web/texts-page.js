// The page "Текст сообщения": choosing, editing and previewing the report texts, returning them
// to the built-in ones, and sharing them through a file. Names follow the window's page. Loaded
// when the page is first opened; the texts themselves are the calculator's (user-texts.js).
import { adoptStyle, fillSection, html } from "./page-markup.js";
import { groupedCount } from "./regional-format.js";
// The page's style, bundled as text: it arrives with the script, and the first visit's style
// sheet holds none of it.
import textsStyle from "./texts-page.css";
// Written by the build from the texts the window shows too.
import {
  fillIn, sCancel, sExport, sImport, sInsertHint, sInsertIntoText, sLoad, sLoadQuestion,
  sNoPlaceholders, sNotLoaded, sPreviewCaption, sResetAll, sResetAllDetails, sResetAllQuestion,
  sResetAllYes, sResetText, sSameTexts, sSuggestedFileName, sTextLabel, sTooLong, sUndoTextsLoad,
  sUnknownMany, sUnknownOne,
} from "./texts.generated.js";
import { holdsUnbrokenRun, markUnbroken } from "./unbroken-text.js";

const sEditedMark = " •";
const sOk = "ОК";
const sFileNotRead = "Файл не удалось прочитать. Выберите его еще раз или выберите другой файл.";

// Placeholder values and unknown words are shown in full only up to a reasonable length.
const shortened = (text, length) => (text.length > length ? `${text.slice(0, length)}…` : text);
// A preview this long is rebuilt once typing pauses, so that typing never waits for its layout.
const longPreview = 20000;

const element = (id) => document.getElementById(id);

// The page's controls, named as the window's; the section is the page's own.
const markup = html`
<form id="Panel5" autocomplete="off">
  <div class="row">
    <label id="lblTexts" for="lstTexts">Текст:</label>
    <!-- The list is laid over the chosen text's name, which wraps where the list would cut it. -->
    <div id="pnlTextChoice">
      <span id="lblChosenText" aria-hidden="true"></span>
      <select id="lstTexts"></select>
    </div>
  </div>
  <textarea id="edtText" spellcheck="false"></textarea>
  <p id="lblUnknown" class="warning" hidden></p>
  <p id="lblTooLong" class="warning" hidden></p>
  <div id="pnlEditButtons" class="buttons">
    <button id="btnUndo" type="button" aria-label="Отменить" title="Отменить">↶</button>
    <button id="btnRedo" type="button" aria-label="Повторить" title="Повторить">↷</button>
    <button id="btnResetText" type="button">${sResetText}</button>
  </div>
  <fieldset id="pnlPlaceholders">
    <legend>${sInsertIntoText}:</legend>
    <p id="lblNoPlaceholders" hidden>${sNoPlaceholders}</p>
  </fieldset>
  <label id="lblPreview" for="mPreview">${sPreviewCaption}</label>
  <textarea id="mPreview" readonly spellcheck="false"></textarea>
  <div id="pnlFileButtons" class="buttons">
    <button id="btnExport" type="button">${sExport}</button>
    <button id="btnImport" type="button">${sImport}</button>
    <button id="btnUndoLoad" type="button" hidden>${sUndoTextsLoad}</button>
    <input id="fileImport" type="file" accept=".ini,.txt,text/plain" aria-label="Файл текстов сообщения" hidden>
  </div>
  <div class="buttons">
    <button id="btnResetAll" type="button">${sResetAll}</button>
  </div>
</form>`;

// Fills the page's section and makes it work. context: the section, the loaded engine, the
// user's texts (user-texts.js), calculation() giving the calculator's {inputs, format}.
export async function loadPage({ section, engine, texts, calculation }) {
  adoptStyle(textsStyle);
  fillSection(section, markup);
  return new MessageTextsPage({ engine, texts, calculation });
}

class MessageTextsPage {
  #engine;
  #userTexts;
  #calculation;
  #previewTimer = 0;
  #elements = Object.fromEntries(["lstTexts", "edtText", "lblUnknown", "lblTooLong", "btnUndo",
    "btnRedo", "btnResetText", "pnlPlaceholders", "lblNoPlaceholders", "mPreview", "btnExport",
    "btnImport", "fileImport", "btnUndoLoad", "btnResetAll", "dlgQuestion", "lblQuestion",
    "lblQuestionDetails", "btnQuestionYes", "btnQuestionNo", "lblChosenText"]
    .map((id) => [id, element(id)]));
  // The texts a file's load changed, by id, with what they were before it; null when there is
  // no load to take back.
  #beforeLoad = null;
  // The editor's text as the page last put it there: where it still reads so, the editor has
  // nothing of its own to undo. (The browser's undo history is the whole page's: its undo
  // would go on to the calculator's fields.)
  #editorSetTo = "";

  constructor({ engine, texts, calculation }) {
    this.#engine = engine;
    this.#userTexts = texts;
    this.#calculation = calculation;
    this.#build();
    this.#connect();
    this.#showChosenText();
    // From the editor, from returning texts, from a file or from another tab.
    texts.listen((ids) => this.#textsChanged(ids));
  }

  // When the user leaves the page: a load can be taken back only while it is open.
  leave() {
    this.#forgetLoad();
  }

  // When the page is shown: the placeholders' values and the preview for the calculator's inputs.
  refresh() {
    this.#fillPlaceholderButtons();
    this.#refreshPreview();
  }

  get #texts() {
    return this.#userTexts.texts;
  }

  #build() {
    const { lstTexts, lblTooLong, btnResetAll } = this.#elements;
    for (const facts of this.#engine.reportTexts) lstTexts.add(new Option(facts.caption));
    this.#engine.reportTexts.forEach((_, id) => this.#markList(id));
    lblTooLong.textContent = fillIn(sTooLong, groupedCount(this.#engine.maxTextCharacters));
    btnResetAll.disabled = this.#editedCount() === 0;
  }

  #connect() {
    const e = this.#elements;
    e.lstTexts.addEventListener("change", () => this.#choose());
    e.edtText.addEventListener("beforeinput", (event) => this.#editorEditing(event));
    e.edtText.addEventListener("input", () => this.#editorEdited());
    e.btnUndo.addEventListener("click", () => this.#undo());
    e.btnRedo.addEventListener("click", () => this.#editCommand("redo"));
    e.btnResetText.addEventListener("click", () => this.#resetText());
    e.btnResetAll.addEventListener("click", () => this.#resetAll());
    e.btnExport.addEventListener("click", () => this.#exportTexts());
    e.btnImport.addEventListener("click", () => e.fileImport.click());
    e.fileImport.addEventListener("change", () => this.#importChosenFile());
    e.btnUndoLoad.addEventListener("click", () => this.#undoLoad());
    document.addEventListener("keydown", (event) => this.#keyPressed(event));
    e.btnQuestionYes.addEventListener("click", () => e.dlgQuestion.close("yes"));
    e.btnQuestionNo.addEventListener("click", () => e.dlgQuestion.close("no"));
  }

  #chosenId() {
    return Math.max(0, this.#elements.lstTexts.selectedIndex);
  }

  #edited(id) {
    return this.#userTexts.edited(id);
  }

  #editedCount() {
    return this.#userTexts.editedCount();
  }

  // The editor's lines joined with CR LF, as the texts end their lines; a text box keeps only LF.
  #editorText() {
    return this.#elements.edtText.value.replaceAll("\n", "\r\n");
  }

  #choose() {
    this.#showChosenText();
    this.#fillPlaceholderButtons();
  }

  // A new text in the editor starts a new undo history.
  #showChosenText() {
    const { edtText, lblTooLong, btnResetText } = this.#elements;
    const id = this.#chosenId();
    this.#setEditor(this.#texts[id]);
    markUnbroken(edtText);
    edtText.ariaLabel = fillIn(sTextLabel, this.#engine.reportTexts[id].caption);
    this.#showChosenCaption();
    lblTooLong.hidden = true;
    this.#markUnknownPlaceholders();
    btnResetText.disabled = !this.#edited(id);
  }

  // An edit that would make the text too long is refused before it is made, where the browser
  // says what it inserts. A long unbroken insert switches the wrapping before the browser lays
  // it out: laid out word by word it would take seconds.
  #editorEditing(event) {
    const { edtText, lblTooLong } = this.#elements;
    const inserted = event.data ?? event.dataTransfer?.getData("text/plain");
    if (inserted == null) return;
    if (holdsUnbrokenRun(inserted)) edtText.classList.add("unbroken");
    if (!event.cancelable || !event.inputType.startsWith("insert")) return;
    const kept = edtText.value.length - (edtText.selectionEnd - edtText.selectionStart);
    if (kept + inserted.length <= this.#engine.maxTextCharacters) return;
    const text = edtText.value.slice(0, edtText.selectionStart) + inserted +
      edtText.value.slice(edtText.selectionEnd);
    if (!this.#engine.tooLong(text)) return;
    event.preventDefault();
    lblTooLong.hidden = false;
  }

  #editorEdited() {
    const { edtText, lblTooLong } = this.#elements;
    const text = this.#editorText();
    if (this.#engine.tooLong(text)) {
      // Any other edit that made it too long is taken back: the text never gets longer.
      lblTooLong.hidden = false;
      this.#setEditor(this.#texts[this.#chosenId()]);
      return;
    }
    markUnbroken(edtText);
    this.#setTexts(new Map([[this.#chosenId(), text]]));
    this.#markUnknownPlaceholders();
  }

  // Stores the texts given as [id, text] pairs; they come back to #textsChanged.
  #setTexts(changes) {
    this.#userTexts.set(changes);
  }

  #textsChanged(ids) {
    const { btnResetText, btnResetAll } = this.#elements;
    const chosen = this.#chosenId();
    for (const id of ids) this.#markList(id);
    if (ids.includes(chosen)) {
      if (this.#editorText() !== this.#texts[chosen]) this.#showChosenText();
      btnResetText.disabled = !this.#edited(chosen);
    }
    btnResetAll.disabled = this.#editedCount() === 0;
    this.#schedulePreview();
  }

  // An edited text has a dot after its name.
  #markList(id) {
    const option = this.#elements.lstTexts.options[id];
    const caption = this.#engine.reportTexts[id].caption;
    option.text = this.#edited(id) ? caption + sEditedMark : caption;
    if (id === this.#chosenId()) this.#showChosenCaption();
  }

  // The closed list shows the chosen text's name wrapped over as many lines as it needs: a
  // list's own box would cut a long name and its mark on a narrow phone.
  #showChosenCaption() {
    const { lstTexts, lblChosenText } = this.#elements;
    lblChosenText.textContent = lstTexts.options[this.#chosenId()]?.text ?? "";
  }

  // Words in percent signs that this text's section does not fill in are named under the
  // editor: they would reach the message as typed.
  #markUnknownPlaceholders() {
    const { lblUnknown } = this.#elements;
    const text = this.#editorText();
    const words = [...new Set(this.#engine.unknownPlaceholders(this.#chosenId(), text)
      .map(([begin, end]) => text.slice(begin, end)))];
    const shown = words.slice(0, 10).map((word) => shortened(word, 40));
    if (words.length > shown.length) shown.push("…");
    lblUnknown.textContent = words.length === 1 ? fillIn(sUnknownOne, shown[0])
      : fillIn(sUnknownMany, shown.join(", "));
    lblUnknown.hidden = words.length === 0;
  }

  // One button for each placeholder the chosen text knows, named by what it stands for and its
  // value for the calculator's inputs.
  #fillPlaceholderButtons() {
    const { pnlPlaceholders, lblNoPlaceholders } = this.#elements;
    for (const old of pnlPlaceholders.querySelectorAll("button")) old.remove();
    const id = this.#chosenId();
    const { placeholders } = this.#engine.reportTexts[id];
    const { inputs, format } = this.#calculation();
    const values = this.#engine.placeholderValues(id, inputs, format);
    lblNoPlaceholders.hidden = placeholders.length > 0;
    placeholders.forEach(({ word, meaning }, index) => {
      const value = shortened(values[index] ?? "", 40);
      const button = document.createElement("button");
      button.type = "button";
      button.id = `btnPlaceholder${index + 1}`;
      button.textContent = value ? `${meaning} — ${value}` : meaning;
      button.title = fillIn(sInsertHint, word, value || meaning);
      button.addEventListener("click", () => this.#insertPlaceholder(word));
      pnlPlaceholders.append(button);
    });
  }

  // Through the editor's own editing, so that undo takes it back.
  #insertPlaceholder(word) {
    this.#elements.edtText.focus();
    this.#insertText(word);
  }

  #insertText(text) {
    const { edtText } = this.#elements;
    if (document.execCommand("insertText", false, text)) return;
    edtText.setRangeText(text, edtText.selectionStart, edtText.selectionEnd, "end");
    edtText.dispatchEvent(new Event("input"));
  }

  #setEditor(text) {
    const { edtText } = this.#elements;
    edtText.value = text;
    this.#editorSetTo = edtText.value;
  }

  #editorHasOwnEdits() {
    return this.#elements.edtText.value !== this.#editorSetTo;
  }

  #editCommand(command) {
    this.#elements.edtText.focus();
    document.execCommand(command);
  }

  #schedulePreview() {
    clearTimeout(this.#previewTimer);
    const total = this.#texts.reduce((sum, text) => sum + text.length, 0);
    if (total < longPreview) this.#refreshPreview();
    else this.#previewTimer = setTimeout(() => this.#refreshPreview(), 300);
  }

  #refreshPreview() {
    clearTimeout(this.#previewTimer);
    const { mPreview } = this.#elements;
    const { inputs, format } = this.#calculation();
    mPreview.value = this.#engine.buildReport(inputs, this.#texts, format);
    markUnbroken(mPreview);
  }

  // Through the editor's own editing, so that undo brings the user's text back.
  #resetText() {
    const { edtText } = this.#elements;
    edtText.focus();
    edtText.select();
    this.#insertText(this.#engine.reportTexts[this.#chosenId()].builtIn.replaceAll("\r\n", "\n"));
  }

  async #resetAll() {
    const agreed = await this.#ask({ question: sResetAllQuestion,
      details: fillIn(sResetAllDetails, this.#editedCount()), yes: sResetAllYes, no: sCancel });
    if (agreed) this.#setTexts(this.#engine.reportTexts.map((facts, id) => [id, facts.builtIn]));
  }

  // On a phone the system's share sheet, which can save the file or send it; elsewhere a download.
  async #exportTexts() {
    const file = new File([this.#engine.formatTextsFile(this.#texts)], sSuggestedFileName,
      { type: "text/plain" });
    if (matchMedia("(pointer: coarse)").matches && navigator.canShare?.({ files: [file] })) {
      try {
        await navigator.share({ files: [file] });
        return;
      } catch (error) {
        if (error?.name === "AbortError") return;
      }
    }
    const link = document.createElement("a");
    link.href = URL.createObjectURL(file);
    link.download = sSuggestedFileName;
    link.click();
    setTimeout(() => URL.revokeObjectURL(link.href), 60000);
  }

  // Shows what the file would change and asks first; a file that cannot be read or used changes
  // nothing and says why.
  async #importChosenFile() {
    const { fileImport } = this.#elements;
    const [file] = fileImport.files;
    fileImport.value = "";
    if (!file) return;
    const refuse = (reason) =>
      this.#ask({ question: fillIn(sNotLoaded, file.name), details: reason });
    let bytes;
    try {
      // One byte beyond the largest file there may be, so a larger one is refused, not read whole.
      bytes = new Uint8Array(await file.slice(0, this.#engine.maxTextsFileBytes + 1).arrayBuffer());
    } catch {
      await refuse(sFileNotRead);
      return;
    }
    // Only the texts the file names are taken; every other text stays as the user has it.
    const before = [...this.#texts];
    const loading = this.#engine.loadTextsFile(before, bytes);
    if (loading.error) {
      await refuse(loading.error);
      return;
    }
    if (!loading.changesAnything) {
      // Past its first paragraph, which says the same as this message, the engine's question
      // holds what in the file is not used.
      const remarks = loading.question.split("\n\n").slice(1).join("\n\n");
      await this.#ask({ question: fillIn(sSameTexts, file.name), details: remarks });
      return;
    }
    const agreed = await this.#ask({ question: fillIn(sLoadQuestion, file.name),
      details: loading.question, yes: sLoad, no: sCancel });
    if (!agreed) return;
    const changed = loading.texts.map((text, id) => [id, text])
      .filter(([id, text]) => text !== before[id]);
    this.#setTexts(changed);
    this.#rememberLoad(new Map(changed.map(([id]) => [id, before[id]])));
  }

  #rememberLoad(before) {
    this.#beforeLoad = before;
    this.#elements.btnUndoLoad.hidden = false;
  }

  #forgetLoad() {
    this.#beforeLoad = null;
    this.#elements.btnUndoLoad.hidden = true;
  }

  // Brings back the texts from before the load, as they were then.
  #undoLoad() {
    if (!this.#beforeLoad) return;
    const { btnUndoLoad, btnImport } = this.#elements;
    // The button goes away: the focus on it goes to the button of the load.
    if (document.activeElement === btnUndoLoad) btnImport.focus();
    const before = this.#beforeLoad;
    this.#forgetLoad();
    this.#setTexts(before);
  }

  // Undo takes back the editor's own edits first, then the load.
  #undo() {
    this.#elements.edtText.focus();
    if (this.#editorHasOwnEdits()) document.execCommand("undo");
    else this.#undoLoad();
  }

  // Ctrl+Z on the page takes back the load where the editor has nothing of its own to undo; in
  // the editor it never reaches the other pages' fields.
  #keyPressed(event) {
    const undoKey = event.code === "KeyZ" && (event.ctrlKey || event.metaKey) && !event.shiftKey &&
      !event.altKey;
    if (!undoKey || this.#elements.edtText.closest("section").inert ||
      event.target.closest?.("dialog")) return;
    const inEditor = event.target === this.#elements.edtText;
    if (inEditor && this.#editorHasOwnEdits()) return;
    if (inEditor || this.#beforeLoad) event.preventDefault();
    this.#undoLoad();
  }

  // A question in the page's own dialog; resolves to whether the user chose yes. Without `no`
  // it is a message with one button.
  #ask({ question, details = "", yes = sOk, no = null }) {
    const { dlgQuestion, lblQuestion, lblQuestionDetails, btnQuestionYes, btnQuestionNo } =
      this.#elements;
    lblQuestion.textContent = question;
    lblQuestionDetails.textContent = details;
    lblQuestionDetails.hidden = !details;
    btnQuestionYes.textContent = yes;
    btnQuestionNo.textContent = no ?? "";
    btnQuestionNo.hidden = !no;
    dlgQuestion.returnValue = "";
    dlgQuestion.showModal();
    (no ? btnQuestionNo : btnQuestionYes).focus();
    return new Promise((resolve) => {
      dlgQuestion.addEventListener("close", () => resolve(dlgQuestion.returnValue === "yes"),
        { once: true });
    });
  }
}
