// A page's markup written from a template: each value put in is written as text, so a shared
// text with "<" or "&" in it shows as it reads; a list puts in each of its items, and markup
// made by html`…` goes in as markup.
class Markup {
  constructor(text) {
    this.text = text;
  }
}

const entities = { "&": "&amp;", "<": "&lt;", ">": "&gt;", "\"": "&quot;", "'": "&#39;" };
const htmlText = (text) => String(text).replace(/[&<>"']/g, (character) => entities[character]);

function written(value) {
  if (value instanceof Markup) return value.text;
  if (Array.isArray(value)) return value.map(written).join("");
  return htmlText(value);
}

export function html(strings, ...values) {
  return new Markup(strings.reduce((text, string, index) => text + written(values[index - 1]) + string));
}

// Each text as an item of a selector.
export const options = (texts) => texts.map((text) => html`<option>${text}</option>`);

// Fills the page's (empty) section with its markup.
export function fillSection(section, markup) {
  section.innerHTML = markup.text;
}

// Takes a page's own style, which arrives as text with its script, into the document.
export function adoptStyle(text) {
  const style = new CSSStyleSheet();
  style.replaceSync(text);
  document.adoptedStyleSheets = [...document.adoptedStyleSheets, style];
}
