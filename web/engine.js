// The report engine for the page: the WebAssembly module behind plain JavaScript functions.
import createEngine from "./brimora-engine.mjs";
import { bindEngine } from "./engine-binding.js";
import { caller, compileFrom, instantiate } from "./engine-call.js";

const encoder = new TextEncoder();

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
  return (window.engineCompiling ?? Promise.reject()).catch(() => compileFrom(url));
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
  return instantiate(createEngine, compiledEngine).then(engineFunctions,
    (error) => { throw new EngineUnavailable(false, error); });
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
