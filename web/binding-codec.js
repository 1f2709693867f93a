// The layout of the values the page and the engine hand each other (BindingCodec.h reads and
// writes the same): little-endian, a text or bytes as its size (4 bytes) and its bytes, a list
// as its count and its items, a record as its fields in their declared order.

const encoder = new TextEncoder();
const decoder = new TextDecoder();

export class Writer {
  #bytes = new Uint8Array(1024);
  #view = new DataView(this.#bytes.buffer);
  #size = 0;

  #reserve(count) {
    if (this.#size + count <= this.#bytes.length) return;
    const larger = new Uint8Array(Math.max(2 * this.#bytes.length, this.#size + count));
    larger.set(this.#bytes.subarray(0, this.#size));
    this.#bytes = larger;
    this.#view = new DataView(larger.buffer);
  }

  size(value) {
    this.#reserve(4);
    this.#view.setUint32(this.#size, value, true);
    this.#size += 4;
  }

  int(value) {
    this.#reserve(4);
    this.#view.setInt32(this.#size, value, true);
    this.#size += 4;
  }

  double(value) {
    this.#reserve(8);
    this.#view.setFloat64(this.#size, value, true);
    this.#size += 8;
  }

  bool(value) {
    this.#reserve(1);
    this.#bytes[this.#size++] = value ? 1 : 0;
  }

  // A character takes at most three bytes of UTF-8 for each of its UTF-16 units.
  text(value) {
    this.#reserve(4 + 3 * value.length);
    const { written } = encoder.encodeInto(value, this.#bytes.subarray(this.#size + 4));
    this.#view.setUint32(this.#size, written, true);
    this.#size += 4 + written;
  }

  bytes(value) {
    this.size(value.length);
    this.#reserve(value.length);
    this.#bytes.set(value, this.#size);
    this.#size += value.length;
  }

  list(items, write) {
    this.size(items.length);
    for (const item of items) write(item);
  }

  texts(items) {
    this.list(items, (item) => this.text(item));
  }

  get written() {
    return this.#bytes.subarray(0, this.#size);
  }
}

export class Reader {
  #bytes;
  #view;
  #at = 0;

  constructor(bytes) {
    this.#bytes = bytes;
    this.#view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
  }

  size() {
    const value = this.#view.getUint32(this.#at, true);
    this.#at += 4;
    return value;
  }

  int() {
    const value = this.#view.getInt32(this.#at, true);
    this.#at += 4;
    return value;
  }

  double() {
    const value = this.#view.getFloat64(this.#at, true);
    this.#at += 8;
    return value;
  }

  bool() {
    return this.#bytes[this.#at++] !== 0;
  }

  text() {
    const size = this.size();
    const text = decoder.decode(this.#bytes.subarray(this.#at, this.#at + size));
    this.#at += size;
    return text;
  }

  bytes() {
    const size = this.size();
    const bytes = this.#bytes.slice(this.#at, this.#at + size);
    this.#at += size;
    return bytes;
  }

  list(read) {
    return Array.from({ length: this.size() }, read);
  }

  texts() {
    return this.list(() => this.text());
  }
}
