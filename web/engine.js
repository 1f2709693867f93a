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
//   calculatingText: shown while a report is being built.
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
  return {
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
  };
}
