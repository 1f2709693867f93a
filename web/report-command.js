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

// One run of the report: arguments as byte arrays, the environment as an object of strings.
export function runBrimoraReport(argumentBytes, environment = {}) {
  const formatFor = (name) =>
    name === undefined ? environmentFormat(environment) : formatOfName(name, { exact: true });
  return reportEngine.runCommandLine(argumentBytes, formatFor);
}

// node turns arguments into strings, which loses bytes that are no UTF-8; Linux keeps the
// originals in /proc.
async function processArguments() {
  const count = process.argv.length - 2;
  try {
    const { readFileSync } = await import("node:fs");
    const all = readFileSync("/proc/self/cmdline");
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

async function main() {
  const result = runBrimoraReport(await processArguments(), process.env);
  if (result.out.length) process.stdout.write(result.out);
  if (result.err.length) process.stderr.write(result.err);
  process.exitCode = result.exitCode;
}

// Run as a program, not when imported; the same file may be reached through a link.
const { realpathSync } = await import("node:fs");
const started = process.argv[1] && realpathSync(process.argv[1]);
if (started === realpathSync(new URL(import.meta.url))) await main();
