// brimora-report under node: the arguments as the system passed them, the regional format
// from Intl the way Qt names it, and the report's bytes unchanged on standard output.
// Appended to the WebAssembly module, whose factory is createReportEngine.

const reportEngine = await createReportEngine();

const { numberSymbols } = await import(new URL("./regional-format.js", import.meta.url));

// Qt's C locale, which the C and POSIX names give.
const cFormat = { decimal: ".", group: "," };

// The symbols of a BCP 47 tag, or null where Intl knows no language for it.
function intlFormat(tag) {
  let locale;
  try {
    [locale] = Intl.NumberFormat.supportedLocalesOf(tag, { localeMatcher: "lookup" });
  } catch {
    return null; // no valid tag at all
  }
  return locale ? numberSymbols(locale) : null;
}

// A POSIX locale name such as ru_RU.UTF-8 or de_DE@euro, read the way Qt reads it: the
// codeset and modifier do not matter; C and POSIX are the C locale only when written alone.
function formatOfName(name, { exact }) {
  const bare = name.replace(/[.@].*$/s, "");
  if (exact ? name === "C" || name === "POSIX" : bare === "C" || bare === "POSIX") return cFormat;
  if (!/^[A-Za-z]{2,8}([_-][A-Za-z0-9]{1,8})*$/.test(bare)) return null;
  return intlFormat(bare.replaceAll("_", "-"));
}

// The environment's format, from the variables Qt reads for numbers; the C locale where they
// name nothing known.
function environmentFormat(environment) {
  const name = environment.LC_ALL || environment.LC_NUMERIC || environment.LANG || "";
  return formatOfName(name, { exact: false }) ?? cFormat;
}

const fs = await import("node:fs");
const os = await import("node:os");

// What the native program makes of a file it cannot read, from node's error codes.
const fileProblems = { ENOENT: "missing", ENOTDIR: "missing", EACCES: "noAccess",
  EPERM: "noAccess", EISDIR: "folder" };

// The first limit + 1 bytes of a file, as the native program reads a texts file.
function readFileStart(path, limit) {
  let descriptor;
  try {
    const status = fs.statSync(path);
    if (status.isDirectory()) return { problem: "folder", bytes: new Uint8Array() };
    // Not opened: opening a pipe for reading waits for a writer, maybe for ever.
    if (!status.isFile()) return { problem: "notAFile", bytes: new Uint8Array() };
    descriptor = fs.openSync(path, "r");
    const bytes = new Uint8Array(limit + 1);
    let size = 0;
    for (let read = 1; read > 0 && size < bytes.length; size += read)
      read = fs.readSync(descriptor, bytes, size, bytes.length - size, null);
    return { problem: "none", bytes: bytes.subarray(0, size) };
  } catch (error) {
    return { problem: fileProblems[error.code] ?? "unreadable", bytes: new Uint8Array() };
  } finally {
    if (descriptor !== undefined) fs.closeSync(descriptor);
  }
}

// One run of the report: arguments as byte arrays, the environment as an object of strings.
export function runBrimoraReport(argumentBytes, environment = {}) {
  const formatFor = (name) =>
    name === undefined ? environmentFormat(environment) : formatOfName(name, { exact: true });
  return reportEngine.runCommandLine(argumentBytes, formatFor, readFileStart);
}

// node turns arguments into strings, which loses bytes that are no UTF-8; Linux keeps the
// originals in /proc.
async function processArguments() {
  const count = process.argv.length - 2;
  try {
    const all = fs.readFileSync("/proc/self/cmdline");
    const parts = [];
    let start = 0;
    for (let end = all.indexOf(0); end !== -1; end = all.indexOf(0, start)) {
      parts.push(new Uint8Array(all.subarray(start, end)));
      start = end + 1;
    }
    if (parts.length >= count) return parts.slice(parts.length - count);
  } catch {
    // no /proc: the arguments as node read them
  }
  const encoder = new TextEncoder();
  return process.argv.slice(2).map((argument) => encoder.encode(argument));
}

// Writes all bytes to a descriptor; the error of the write that failed, if one did.
// A descriptor node made non-blocking answers EAGAIN while the reader is behind: wait a little.
function writeAll(descriptor, bytes) {
  const pause = new Int32Array(new SharedArrayBuffer(4));
  for (let at = 0; at < bytes.length;) {
    try {
      at += fs.writeSync(descriptor, bytes, at);
    } catch (error) {
      if (error.code !== "EAGAIN") return error;
      Atomics.wait(pause, 0, 0, 5);
    }
  }
  return null;
}

// node puts the null device, opened for reading and writing, where it finds a standard stream
// closed; a shell's "> /dev/null" opens it for writing only. Linux shows which in /proc.
function outputWasClosed() {
  try {
    const flags = /^flags:\s*([0-7]+)$/m.exec(fs.readFileSync("/proc/self/fdinfo/1", "latin1"));
    return fs.readlinkSync("/proc/self/fd/1") === "/dev/null" && flags !== null &&
      (parseInt(flags[1], 8) & 3) === fs.constants.O_RDWR;
  } catch {
    return false; // no /proc: as written
  }
}

// As the native program: a report that could not be written ends with 1 and says why.
async function main() {
  const result = runBrimoraReport(await processArguments(), process.env);
  let exitCode = result.exitCode;
  const closed = { code: "EBADF" };
  const failure = !result.out.length ? null : outputWasClosed() ? closed : writeAll(1, result.out);
  if (failure) {
    const number = os.constants.errno[failure.code] ?? 0;
    writeAll(2, reportEngine.outputFailureMessage(failure.code ?? "", number));
    exitCode = 1;
  }
  writeAll(2, result.err);
  process.exitCode = exitCode;
}

// Run as a program, not when imported; the same file may be reached through a link.
const started = process.argv[1] && fs.realpathSync(process.argv[1]);
if (started === fs.realpathSync(new URL(import.meta.url))) await main();
