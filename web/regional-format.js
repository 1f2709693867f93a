// The decimal and digit-grouping symbols of a language, as the engine takes them.

// The first character of a symbol, never half of a surrogate pair.
function firstCharacter(symbol) {
  const [first = ""] = symbol;
  return first;
}

// For a language tag, or the browser's language when none is given: each symbol's first
// character, "." where a format has no decimal symbol and no grouping symbol where it
// groups no digits.
export function numberSymbols(locale) {
  const parts = new Intl.NumberFormat(locale).formatToParts(1234567.5);
  const symbol = (type) => firstCharacter(parts.find((part) => part.type === type)?.value ?? "");
  return { decimal: symbol("decimal") || ".", group: symbol("group") };
}

// A count as the page's Russian texts write it, in groups of three digits: "32 767".
export const groupedCount = (count) => count.toLocaleString("ru-RU");
