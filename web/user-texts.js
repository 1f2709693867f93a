// The sixteen texts the user's reports are built from: the stored ones where usable, else the
// built-in ones; every change stored and told to those who listen, whether made on this page or
// in another tab. Made with the engine, which knows the texts, before any page shows them.
import { groupedCount } from "./regional-format.js";
import { TextsStore } from "./texts-store.js";

const sStoredIgnored = (captions, limit) => "Некоторые сохранённые тексты сообщения не " +
  `загружены (длиннее ${limit} знаков или не текст), вместо них используются исходные: ` +
  `${captions}. Сохранённые значения остаются как есть.`;
const sOtherTabIgnored = (caption) => `Текст «${caption}», сохранённый на другой вкладке, ` +
  "не загружен: он слишком длинный или не текст.";

export class UserTexts {
  #facts;
  #showStatus;
  #store;
  #texts;
  #listeners = [];

  // engine: the loaded engine; onStorageRefused() when the browser keeps no texts;
  // showStatus(text, milliseconds) tells the user, once, of stored texts left aside.
  constructor({ engine, onStorageRefused, showStatus }) {
    this.#facts = engine.reportTexts;
    this.#showStatus = showStatus;
    this.#store = new TextsStore(engine.reportTexts, engine.tooLong, onStorageRefused);
    const { texts, ignored } = this.#store.load();
    this.#texts = texts;
    if (ignored.length > 0) {
      const captions = ignored.map((caption) => `«${caption}»`).join(", ");
      showStatus(sStoredIgnored(captions, groupedCount(engine.maxTextCharacters)), 10000);
    }
    this.#store.watch((id, text) => this.#takeUpStoredText(id, text));
  }

  // The texts by id, as the report takes them.
  get texts() {
    return this.#texts;
  }

  edited(id) {
    return this.#texts[id] !== this.#facts[id].builtIn;
  }

  editedCount() {
    return this.#texts.filter((_, id) => this.edited(id)).length;
  }

  // Calls listener(ids) after texts changed, with the ids of those that did.
  listen(listener) {
    this.#listeners.push(listener);
  }

  // Stores the texts given as [id, text] pairs; only those that differ are written, so another
  // tab's edits of the others stay.
  set(changes) {
    const changed = [...changes].filter(([id, text]) => text !== this.#texts[id]);
    for (const [id, text] of changed) {
      this.#texts[id] = text;
      this.#store.save(id, text);
    }
    this.#tell(changed.map(([id]) => id));
  }

  // Another tab stored a text; what it stored and cannot be used is left out, once told.
  #takeUpStoredText(id, text) {
    if (text === null) {
      this.#showStatus(sOtherTabIgnored(this.#facts[id].caption), 8000);
    } else if (text !== this.#texts[id]) {
      this.#texts[id] = text;
      this.#tell([id]);
    }
  }

  #tell(ids) {
    if (ids.length === 0) return;
    for (const listener of this.#listeners) listener(ids);
  }
}
