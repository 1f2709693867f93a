// The money settings, kept per browser under the names the desktop program uses.
import { MoneySettings } from "./texts.generated.js";

export const defaults = Object.fromEntries(MoneySettings.map((setting) => [setting.key, setting.default]));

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

  // Writes one setting, so that another tab's edits of the others stay as they are.
  save(name, value) {
    try {
      window.localStorage.setItem(name, value);
    } catch {
      this.#refuse();
    }
  }

  // Calls onChange(name, value) whenever another tab stores a setting; value is null when the
  // setting was removed there.
  watch(onChange) {
    window.addEventListener("storage", (event) => {
      if (event.key === null) {
        for (const name of Object.keys(defaults)) onChange(name, null);
      } else if (Object.hasOwn(defaults, event.key)) {
        onChange(event.key, event.newValue);
      }
    });
  }

  #refuse() {
    if (this.#refused) return;
    this.#refused = true;
    this.#onRefused();
  }
}
