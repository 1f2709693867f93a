// The report engine for the page: the WebAssembly module behind plain JavaScript functions.
import createEngine from "./brimora-engine.mjs";

const encoder = new TextEncoder();
const decoder = new TextDecoder();

// Runs call(texts, sizes) with the texts laid out one after another in the engine's memory.
function withTexts(engine, texts, call) {
  const encoded = texts.map((text) => encoder.encode(text));
  const total = encoded.reduce((sum, bytes) => sum + bytes.length, 0);
  const data = engine._malloc(Math.max(total, 1));
  const sizes = engine._malloc(4 * encoded.length);
  try {
    let offset = data;
    encoded.forEach((bytes, index) => {
      engine.HEAPU8.set(bytes, offset);
      offset += bytes.length;
      engine.HEAPU32[(sizes >> 2) + index] = bytes.length;
    });
    return call(data, sizes);
  } finally {
    engine._free(sizes);
    engine._free(data);
  }
}

// Reads a text the engine handed over, and frees it.
function takeText(engine, text) {
  try {
    const data = engine._brimora_text_data(text);
    return decoder.decode(engine.HEAPU8.subarray(data, data + engine._brimora_text_size(text)));
  } finally {
    engine._brimora_text_free(text);
  }
}

// Reads a list the engine packed into one text (each item as its size in bytes, ":" and its
// bytes), and frees it.
function takeList(engine, list) {
  try {
    const data = engine._brimora_text_data(list);
    const bytes = engine.HEAPU8.subarray(data, data + engine._brimora_text_size(list));
    const items = [];
    for (let at = 0; at < bytes.length;) {
      let size = 0;
      for (; bytes[at] !== 58; ++at) size = size * 10 + bytes[at] - 48;
      items.push(decoder.decode(bytes.subarray(at + 1, at + 1 + size)));
      at += 1 + size;
    }
    return items;
  } finally {
    engine._brimora_text_free(list);
  }
}

// Why the engine did not load: the browser runs no WebAssembly at all, or the engine's file did
// not arrive or did not compile.
export class EngineUnavailable extends Error {
  constructor(noWebAssembly, cause) {
    super(noWebAssembly ? "this browser runs no WebAssembly" : "the report engine did not load",
      { cause });
    this.noWebAssembly = noWebAssembly;
  }
}

// Compiles the engine, from the compilation the page began in its head where there is one. A
// host that serves .wasm under another type, or a browser without streaming compilation, gets
// it compiled here.
function compiledEngine() {
  const url = new URL("brimora-engine.wasm", import.meta.url);
  return (window.engineCompiling ?? Promise.reject())
    .catch(async () => {
      const response = await fetch(url);
      if (!response.ok) throw new Error(`${url}: HTTP ${response.status}`);
      return WebAssembly.compile(await response.arrayBuffer());
    });
}

// Compiles the engine; the page can go on reading its settings meanwhile. Resolves to the
// functions below, or rejects with EngineUnavailable:
//   buildReport(inputs, format): the report for the inputs {pv, name, informal, female,
//     loyaltyIndex, currency, unitPrice, giftPrice}, written with the format {decimal, group};
//     lines end in CR LF;
//   parseNumber(text, fallback, format): the value of a typed number, or fallback when the text
//     is no number;
//   presetLoyalty(pv): where the loyalty selector stands for the volume pv, as {index, locked};
//   calculatingText: shown while a report is being built;
//   reportTexts: the sixteen texts in the order a message is built, each {name, caption,
//     builtIn, placeholders: [{word, meaning}]};
//   buildReportWithTexts(inputs, format, texts): the report with these sixteen texts (an array
//     in the order of reportTexts);
//   placeholderValues(index, inputs, format): what each placeholder of the text stands for with
//     these inputs, in the order of its placeholders; each "" for a volume that gives no report
//     (empty, no number, 50 PV or less);
//   unknownPlaceholders(index, text): the [start, end) ranges (string indices) of words in
//     percent signs that the text's section does not know;
//   readTextsFile(bytes): {texts} (sixteen) from a texts file's bytes, or {error} in Russian;
//   loadTextsFile(currentTexts, bytes): what loading a texts file's bytes over the user's
//     sixteen texts would do, as {error, texts, question, changesAnything}: when error (Russian)
//     is not empty nothing else holds; texts are the user's with each text the file names taken
//     from it; question says text by text what each becomes, and the file's remarks;
//   formatTextsFile(texts): the texts file for the sixteen texts, as a string.
export function loadEngine() {
  if (typeof WebAssembly !== "object") return Promise.reject(new EngineUnavailable(true));
  return new Promise((resolve, reject) => {
    const fail = (error) => reject(new EngineUnavailable(false, error));
    // The loader waits for receiveInstance, which a failed download never calls: the failure
    // is reported here instead.
    const instantiateWasm = (imports, receiveInstance) => {
      compiledEngine()
        .then(async (module) => receiveInstance(await WebAssembly.instantiate(module, imports), module))
        .catch(fail);
      return {};
    };
    createEngine({ instantiateWasm }).then((engine) => resolve(engineFunctions(engine)), fail);
  });
}

function engineFunctions(engine) {
  const inputTexts = (inputs, format) => [inputs.pv, inputs.name, inputs.currency,
    inputs.unitPrice, inputs.giftPrice, format.decimal, format.group];
  const flags = (inputs) => [inputs.informal ? 1 : 0, inputs.female ? 1 : 0, inputs.loyaltyIndex];
  const reportTexts = Array.from({ length: engine._brimora_text_count() }, (_, index) => {
    const placeholders = takeList(engine, engine._brimora_placeholders(index));
    return {
      name: takeText(engine, engine._brimora_text_name(index)),
      caption: takeText(engine, engine._brimora_text_caption(index)),
      builtIn: takeText(engine, engine._brimora_built_in_text(index)),
      placeholders: Array.from({ length: placeholders.length / 2 },
        (_, i) => ({ word: placeholders[2 * i], meaning: placeholders[2 * i + 1] })),
    };
  });
  return {
    reportTexts,
    buildReportWithTexts(inputs, format, texts) {
      return takeText(engine, withTexts(engine, [...inputTexts(inputs, format), ...texts],
        (data, sizes) => engine._brimora_build_report_with_texts(data, sizes, ...flags(inputs))));
    },
    placeholderValues(index, inputs, format) {
      return takeList(engine, withTexts(engine, inputTexts(inputs, format), (data, sizes) =>
        engine._brimora_placeholder_values(index, data, sizes, ...flags(inputs))));
    },
    unknownPlaceholders(index, text) {
      const bytes = encoder.encode(text);
      const offsets = withTexts(engine, [text], (data) =>
        takeList(engine, engine._brimora_unknown_placeholders(index, data, bytes.length)));
      // Byte offsets into the UTF-8 text become string indices, each counted from the one
      // before (a word may begin at the closing sign of the one before), so that a text full of
      // such words is read once, not once per word. A character takes one string index for
      // each byte that starts it, two where it starts with a byte of a four-byte sequence.
      const units = (from, to) => {
        let count = 0;
        for (let i = from; i < to; ++i) {
          if ((bytes[i] & 0xC0) !== 0x80) count += bytes[i] >= 0xF0 ? 2 : 1;
        }
        return count;
      };
      let byteAt = 0;
      let indexAt = 0;
      const stringIndex = (offset) => {
        const to = Number(offset);
        indexAt += to >= byteAt ? units(byteAt, to) : -units(to, byteAt);
        byteAt = to;
        return indexAt;
      };
      return Array.from({ length: offsets.length / 2 },
        (_, i) => [stringIndex(offsets[2 * i]), stringIndex(offsets[2 * i + 1])]);
    },
    readTextsFile(bytes) {
      const data = engine._malloc(Math.max(bytes.length, 1));
      try {
        engine.HEAPU8.set(bytes, data);
        const [error, ...texts] = takeList(engine, engine._brimora_read_texts_file(data,
          bytes.length));
        return texts.length ? { texts } : { error };
      } finally {
        engine._free(data);
      }
    },
    loadTextsFile(currentTexts, bytes) {
      const data = engine._malloc(Math.max(bytes.length, 1));
      try {
        engine.HEAPU8.set(bytes, data);
        const [error, question, changes, ...texts] = takeList(engine, withTexts(engine,
          currentTexts, (textData, sizes) =>
            engine._brimora_load_texts_file(textData, sizes, data, bytes.length)));
        return error ? { error, texts: [], question: "", changesAnything: false }
          : { error, texts, question, changesAnything: changes === "1" };
      } finally {
        engine._free(data);
      }
    },
    formatTextsFile(texts) {
      return takeText(engine, withTexts(engine, texts,
        (data, sizes) => engine._brimora_format_texts_file(data, sizes)));
    },
    buildReport(inputs, format) {
      const texts = [inputs.pv, inputs.name, inputs.currency, inputs.unitPrice, inputs.giftPrice,
        format.decimal, format.group];
      return takeText(engine, withTexts(engine, texts, (data, sizes) =>
        engine._brimora_build_report(data, sizes, inputs.informal ? 1 : 0, inputs.female ? 1 : 0,
          inputs.loyaltyIndex)));
    },
    parseNumber(text, fallback, format) {
      return withTexts(engine, [text, format.decimal, format.group],
        (data, sizes) => engine._brimora_parse_number(data, sizes, fallback));
    },
    presetLoyalty(pv) {
      return {
        index: engine._brimora_preset_loyalty_index(pv),
        locked: engine._brimora_preset_loyalty_locked(pv) !== 0,
      };
    },
    calculatingText: takeText(engine, engine._brimora_calculating_text()),
    // The longest text (in characters) and texts file (in bytes) there may be.
    maxTextCharacters: engine._brimora_max_text_characters(),
    maxTextsFileBytes: engine._brimora_max_texts_file_bytes(),
  };
}
