// The partners' list: one row per partner, only the rows in sight made as elements, so a table of
// thousands of rows opens and scrolls as quickly as one of ten. A listbox for screen readers,
// with the chosen row as its active descendant; arrows, Page Up/Down, Home and End move the choice.
const rowHeight = 60; // as .team-row's height in team-page.css

export class PartnersList {
  #box;
  #rows;
  #count = 0;
  #chosen = -1;
  #describe;
  #onChoose;
  #drawn = new Map(); // index → its element, for the rows in sight

  // box: the scrolling listbox, holding rows (the element the rows go into); describe(index)
  // gives {name, details, usable}, shown on two lines and read as "name — details";
  // onChoose(index) is told when the user chooses a row.
  constructor(box, rows, { describe, onChoose }) {
    this.#box = box;
    this.#rows = rows;
    this.#describe = describe;
    this.#onChoose = onChoose;
    box.addEventListener("scroll", () => this.#draw());
    box.addEventListener("click", (event) => {
      const row = event.target.closest(".team-row");
      if (row) this.#choose(Number(row.dataset.index));
    });
    box.addEventListener("keydown", (event) => this.#keyPressed(event));
  }

  get chosen() {
    return this.#chosen;
  }

  // A new list of count rows, the first chosen.
  reset(count) {
    this.#count = count;
    this.#chosen = count > 0 ? 0 : -1;
    this.#rows.style.height = `${count * rowHeight}px`;
    this.#box.scrollTop = 0;
    this.redraw();
  }

  // The same table's rows read again, count of them, the one at chosen (or the first) chosen;
  // the list scrolls only to bring it in sight.
  readAgain(count, chosen) {
    this.#count = count;
    this.#chosen = count > 0 ? Math.min(Math.max(chosen, 0), count - 1) : -1;
    this.#rows.style.height = `${count * rowHeight}px`;
    this.redraw();
    if (this.#chosen >= 0) this.#scrollIntoView(this.#chosen);
  }

  // Every row in sight drawn again, as its partner now is.
  redraw() {
    for (const element of this.#drawn.values()) element.remove();
    this.#drawn.clear();
    this.#draw();
  }

  redrawRow(index) {
    const element = this.#drawn.get(index);
    if (element) this.#fill(element, index);
  }

  #visibleRange() {
    const first = Math.floor(this.#box.scrollTop / rowHeight);
    const shown = Math.ceil((this.#box.clientHeight || 10 * rowHeight) / rowHeight) + 1;
    return [Math.max(0, first), Math.min(this.#count, first + shown)];
  }

  #draw() {
    const [first, end] = this.#visibleRange();
    for (const [index, element] of this.#drawn) {
      if (index < first || index >= end) {
        element.remove();
        this.#drawn.delete(index);
      }
    }
    for (let index = first; index < end; ++index) {
      if (this.#drawn.has(index)) continue;
      const element = document.createElement("div");
      element.className = "team-row";
      element.setAttribute("role", "option");
      element.id = `teamRow${index}`;
      element.dataset.index = index;
      element.style.top = `${index * rowHeight}px`;
      this.#fill(element, index);
      this.#rows.append(element);
      this.#drawn.set(index, element);
    }
    const active = this.#drawn.has(this.#chosen) ? `teamRow${this.#chosen}` : "";
    this.#box.setAttribute("aria-activedescendant", active);
  }

  #fill(element, index) {
    const { name, details, usable } = this.#describe(index);
    const parts = [[name, "team-name"], [" — ", "team-separator"], [details, "team-details"]];
    element.replaceChildren(...parts.map(([text, className]) => {
      const span = document.createElement("span");
      span.className = className;
      span.textContent = text;
      return span;
    }));
    element.title = `${name} — ${details}`;
    element.setAttribute("aria-label", element.title);
    element.classList.toggle("unusable", !usable);
    element.setAttribute("aria-selected", String(index === this.#chosen));
    element.setAttribute("aria-setsize", String(this.#count));
    element.setAttribute("aria-posinset", String(index + 1));
  }

  #choose(index) {
    if (this.#count === 0) return;
    const chosen = Math.min(this.#count - 1, Math.max(0, index));
    const before = this.#chosen;
    this.#chosen = chosen;
    this.#scrollIntoView(chosen);
    this.redrawRow(before);
    this.redrawRow(chosen);
    this.#box.setAttribute("aria-activedescendant", `teamRow${chosen}`);
    if (chosen !== before) this.#onChoose(chosen);
  }

  #scrollIntoView(index) {
    const top = index * rowHeight;
    const box = this.#box;
    if (top < box.scrollTop) box.scrollTop = top;
    else if (top + rowHeight > box.scrollTop + box.clientHeight) box.scrollTop = top + rowHeight - box.clientHeight;
    this.#draw();
  }

  #keyPressed(event) {
    if (event.altKey || event.ctrlKey || event.metaKey) return;
    const page = Math.max(1, Math.floor(this.#box.clientHeight / rowHeight) - 1);
    const moves = { ArrowDown: 1, ArrowUp: -1, PageDown: page, PageUp: -page };
    if (event.key in moves) this.#choose(this.#chosen + moves[event.key]);
    else if (event.key === "Home") this.#choose(0);
    else if (event.key === "End") this.#choose(this.#count - 1);
    else return;
    event.preventDefault();
  }
}
