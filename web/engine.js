// The report engine for the page: the WebAssembly module behind plain JavaScript functions.
import { Reader, Writer } from "./binding-codec.js";
import createEngine from "./brimora-engine.mjs";
import { bindEngine } from "./engine-binding.js";

const encoder = new TextEncoder();

// Runs one of the engine's entry points: the arguments, as write puts them into a Writer, go
// over in one buffer, and read takes the result from the one the engine hands back.
function caller(engine) {
  return (entry, write, read) => {
    const output = new Writer();
    write(output);
    const { written } = output;
    const data = engine._malloc(Math.max(written.length, 1));
    let result;
    try {
      engine.HEAPU8.set(written, data);
      result = engine[entry](data, written.length);
    } finally {
      engine._free(data);
    }
    try {
      const at = engine._brimora_result_data(result);
      return read(new Reader(engine.HEAPU8.subarray(at, at + engine._brimora_result_size(result))));
    } finally {
      engine._brimora_result_free(result);
    }
  };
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
// functions engine-api.json declares (inputs, format, texts and the rest as it names them),
// with these in place of the functions of the same names:
//   reportTexts, calculatingText, maxTextCharacters, maxTextsFileBytes: their values;
//   tooLong(text): whether the text has more characters than a text may have;
//   unknownPlaceholders(index, text): the [start, end) ranges (string indices) of words in
//     percent signs that the text's section does not know.
// Rejects with EngineUnavailable.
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
  const bound = bindEngine(caller(engine));
  const maxTextCharacters = bound.maxTextCharacters();
  return {
    ...bound,
    reportTexts: bound.reportTexts(),
    calculatingText: bound.calculatingText(),
    maxTextCharacters,
    maxTextsFileBytes: bound.maxTextsFileBytes(),
    // A character takes one or two UTF-16 units: only a text between the limit and twice it
    // needs counting.
    tooLong(text) {
      return text.length > maxTextCharacters &&
        (text.length > 2 * maxTextCharacters || bound.textTooLong(text));
    },
    unknownPlaceholders(index, text) {
      const bytes = encoder.encode(text);
      const ranges = bound.unknownPlaceholderBytes(index, text);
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
      const stringIndex = (to) => {
        indexAt += to >= byteAt ? units(byteAt, to) : -units(to, byteAt);
        byteAt = to;
        return indexAt;
      };
      return ranges.map(({ begin, end }) => [stringIndex(begin), stringIndex(end)]);
    },
  };
}
