// The report texts the user changed, kept per browser one key each under the name the desktop
// program's settings file gives them ("Texts/sGreetYou"). A text equal to the built-in one is
// not stored: returning a text to the built-in one removes its key.

const keyPrefix = "Texts/";

// Text a program can write out: no surrogate without its partner.
const wellFormed = (text) =>
  text.isWellFormed?.() ?? !/\p{Surrogate}/u.test(text.replace(/[\uD800-\uDBFF][\uDC00-\uDFFF]/g, ""));

export class TextsStore {
  #facts;
  #tooLong;
  #onRefused;
  #refused = false;

  // facts: the engine's reportTexts; tooLong(text) tells a text too long to use; onRefused is
  // told once when the browser refuses storage.
  constructor(facts, tooLong, onRefused) {
    this.#facts = facts;
    this.#tooLong = tooLong;
    this.#onRefused = onRefused;
  }

  // {texts, ignored}: the sixteen texts, stored or built-in, and the captions of the stored ones
  // that cannot be used (too long, or no text) and stay stored as they are.
  load() {
    const ignored = [];
    const texts = this.#facts.map((facts) => {
      const stored = this.#read(facts.name);
      if (stored === null) return facts.builtIn;
      if (this.usable(stored)) return stored;
      ignored.push(facts.caption);
      return facts.builtIn;
    });
    return { texts, ignored };
  }

  usable(text) {
    return typeof text === "string" && !this.#tooLong(text) && wellFormed(text);
  }

  // Writes this one text, so that another tab's edits of the others stay as they are.
  save(id, text) {
    const { name, builtIn } = this.#facts[id];
    try {
      if (text === builtIn) window.localStorage.removeItem(keyPrefix + name);
      else window.localStorage.setItem(keyPrefix + name, text);
    } catch {
      this.#refuse();
    }
  }

  // Calls onChange(id, text) when another tab stores a text: the built-in one where the key was
  // removed there, null where what it stored cannot be used.
  watch(onChange) {
    window.addEventListener("storage", (event) => {
      if (event.storageArea !== window.localStorage) return;
      this.#facts.forEach((facts, id) => {
        if (event.key !== null && event.key !== keyPrefix + facts.name) return;
        const text = event.key === null ? null : event.newValue;
        if (text === null) onChange(id, facts.builtIn);
        else onChange(id, this.usable(text) ? text : null);
      });
    });
  }

  #read(name) {
    try {
      return window.localStorage.getItem(keyPrefix + name);
    } catch {
      this.#refuse();
      return null;
    }
  }

  #refuse() {
    if (this.#refused) return;
    this.#refused = true;
    this.#onRefused();
  }
}
