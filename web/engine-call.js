// What every engine module of the page shares: calling an entry point with its arguments in one
// buffer, and instantiating a module from its compiled .wasm.
import { Reader, Writer } from "./binding-codec.js";

// Runs one of the engine's entry points: the arguments, as write puts them into a Writer, go
// over in one buffer, and read takes the result from the one the engine hands back.
export function caller(engine) {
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

// The module made by createModule (an emscripten loader) from the compiled .wasm that compiled()
// resolves to. The loader waits for receiveInstance, which a failed download never calls: the
// failure rejects here instead.
export function instantiate(createModule, compiled) {
  return new Promise((resolve, reject) => {
    const instantiateWasm = (imports, receiveInstance) => {
      compiled()
        .then(async (module) => receiveInstance(await WebAssembly.instantiate(module, imports), module))
        .catch(reject);
      return {};
    };
    createModule({ instantiateWasm }).then(resolve, reject);
  });
}

// Fetches and compiles the .wasm at url.
export async function compileFrom(url) {
  const response = await fetch(url);
  if (!response.ok) throw new Error(`${url}: HTTP ${response.status}`);
  return WebAssembly.compile(await response.arrayBuffer());
}
