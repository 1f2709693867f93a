// The three money settings, kept per browser under the names the desktop program uses.

const defaults = { Currency: "руб", UE: "42", GFT: "42" };

// A browser may refuse storage (private mode, blocked site data, a full quota); the page then
// works with what is typed, and onRefused is told once.
export class SettingsStore {
  #onRefused;
  #refused = false;

  constructor(onRefused) {
    this.#onRefused = onRefused;
  }

  // {Currency, UE, GFT}: the stored texts, verbatim, or the defaults where nothing is stored.
  load() {
    try {
      const storage = window.localStorage;
      return Object.fromEntries(
        Object.entries(defaults).map(([name, value]) => [name, storage.getItem(name) ?? value]));
    } catch {
      this.#refuse();
      return { ...defaults };
    }
  }

  save(values) {
    try {
      const storage = window.localStorage;
      for (const name of Object.keys(defaults)) storage.setItem(name, values[name]);
    } catch {
      this.#refuse();
    }
  }

  #refuse() {
    if (this.#refused) return;
    this.#refused = true;
    this.#onRefused();
  }
}
