// The team's corrections: what the user set by hand for a partner (sex, form of address, phone,
// Telegram name, the name the message greets by), kept per browser one key each under the name
// the desktop program's settings file gives them ("Team/иванова анна петровна.Sex"), so next
// month's table needs none of them again. Only what the user set is stored, each edit at once
// in its own key, so another tab's edits stay; clearing a correction removes its key. The
// team's form of address, for the rows whose table gives none, is kept the same way once chosen.

const keyPrefix = "Team/";
const defaultAddressKey = `${keyPrefix}DefaultAddress`;

// The stored fields, and the member of a correction each one gives.
const members = { Sex: "female", Address: "informal", Phone: "phone", Telegram: "telegram",
  Greeting: "greeting" };
// Sex and form of address are stored in words, as the desktop program stores them.
const words = { Sex: ["м", "ж"], Address: ["на Вы", "на ты"] };

// A stored text as the correction's member: true or false for a choice (nothing for a text that
// is no choice), the text itself otherwise.
function memberValue(field, text) {
  if (!(field in words)) return text;
  const index = words[field].indexOf(text);
  return index < 0 ? undefined : index === 1;
}

export class TeamStore {
  #partnerKey;
  #onRefused;
  #refused = false;

  // partnerKey: the engine's key of a partner's name (in any case and spacing the same);
  // onRefused is told once when the browser refuses storage.
  constructor(partnerKey, onRefused) {
    this.#partnerKey = partnerKey;
    this.#onRefused = onRefused;
  }

  // The partner's corrections, {female, informal, phone, telegram, greeting}, each only where
  // the user set it.
  find(fullName) {
    const key = this.#partnerKey(fullName);
    const correction = {};
    if (!key) return correction;
    for (const field of Object.keys(members)) this.#take(correction, field, this.#read(key, field));
    return correction;
  }

  // Every partner's corrections by her key, to lay over a whole table at once.
  loadAll() {
    const corrections = new Map();
    try {
      for (let i = 0; i < window.localStorage.length; ++i) {
        const name = window.localStorage.key(i);
        const parsed = name?.startsWith(keyPrefix) ? this.#parse(name) : null;
        if (!parsed) continue;
        const correction = corrections.get(parsed.key) ?? {};
        this.#take(correction, parsed.field, window.localStorage.getItem(name));
        if (Object.keys(correction).length > 0) corrections.set(parsed.key, correction);
      }
    } catch {
      this.#refuse();
    }
    return corrections;
  }

  setFemale(fullName, female) {
    this.#write(fullName, "Sex", words.Sex[female ? 1 : 0]);
  }

  setInformal(fullName, informal) {
    this.#write(fullName, "Address", words.Address[informal ? 1 : 0]);
  }

  // The team's form of address the user chose, true for "на ты"; undefined before she chose one.
  defaultInformal() {
    try {
      return memberValue("Address", window.localStorage.getItem(defaultAddressKey));
    } catch {
      this.#refuse();
      return undefined;
    }
  }

  setDefaultInformal(informal) {
    try {
      window.localStorage.setItem(defaultAddressKey, words.Address[informal ? 1 : 0]);
    } catch {
      this.#refuse();
    }
  }

  // field: "Phone", "Telegram" or "Greeting".
  setText(fullName, field, text) {
    this.#write(fullName, field, text);
  }

  // Back to what the table and the name tell.
  clear(fullName, field) {
    this.#write(fullName, field, null);
  }

  // Calls onChange(key) when another tab changed a partner's corrections, with her key; with
  // null when that tab cleared the whole storage. onDefaultAddress() when it chose the team's
  // form of address, or cleared the storage.
  watch(onChange, onDefaultAddress = () => {}) {
    window.addEventListener("storage", (event) => {
      if (event.storageArea !== window.localStorage) return;
      if (event.key === null || event.key === defaultAddressKey) onDefaultAddress();
      if (event.key === null) onChange(null);
      else if (event.key.startsWith(keyPrefix)) {
        const parsed = this.#parse(event.key);
        if (parsed) onChange(parsed.key);
      }
    });
  }

  // "Team/<key>.<Field>": the field after the last dot, as a key may hold dots ("А.П.").
  #parse(name) {
    const dot = name.lastIndexOf(".");
    const field = name.slice(dot + 1);
    if (dot <= keyPrefix.length || !Object.hasOwn(members, field)) return null;
    return { key: name.slice(keyPrefix.length, dot), field };
  }

  #take(correction, field, text) {
    if (text === null) return;
    const value = memberValue(field, text);
    if (value !== undefined) correction[members[field]] = value;
  }

  #read(key, field) {
    try {
      return window.localStorage.getItem(`${keyPrefix}${key}.${field}`);
    } catch {
      this.#refuse();
      return null;
    }
  }

  #write(fullName, field, text) {
    const key = this.#partnerKey(fullName);
    if (!key) return;
    try {
      if (text === null) window.localStorage.removeItem(`${keyPrefix}${key}.${field}`);
      else window.localStorage.setItem(`${keyPrefix}${key}.${field}`, text);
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
