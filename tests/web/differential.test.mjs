// brimora-report on the WebAssembly engine under node against the native program: the same
// bytes on standard output and standard error and the same exit code, over hard cases and
// thousands of seeded random inputs in four regional formats. The random inputs go to the
// native code in one batch run (report_batch), the rest to the real program.
import assert from "node:assert/strict";
import { execFile, spawnSync } from "node:child_process";
import { mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { test } from "node:test";
import { fileURLToPath } from "node:url";
import { promisify } from "node:util";

import { nativeBatch, nativeReport, webReport } from "./support.mjs";

const { runBrimoraReport } = await import(webReport);
const run = promisify(execFile);
const encoder = new TextEncoder();

// Texts files both builds read: good, hand-typed, bad, and none at all.
const textsDir = mkdtempSync(join(tmpdir(), "brimora-texts-"));
process.on("exit", () => rmSync(textsDir, { recursive: true, force: true }));
const textsFile = (name, content) => {
  const path = join(textsDir, name);
  writeFileSync(path, content);
  return path;
};
const goodTexts = textsFile("good.ini", "[Texts]\r\nsGreetThou=\", салют, %PV1%!\\r\\n\"\r\n" +
  "sGroupBonus=Группа %GB%%: %GBS% и %GBS%, %PV2% %ИМЯ%\\r\\n\r\nsGift500=\r\n");
const typedTexts = textsFile("typed.ini", "\uFEFF# наши\n[texts]\n sUseForOrders = Раз, два\\n\n");
const badTexts = [
  textsFile("none.ini", "[General]\nsGreetYou=x\n"),
  textsFile("bytes.ini", Buffer.from([...Buffer.from("[Texts]\nsGreetYou="), 0xff, 0x0a])),
  textsFile("line.ini", "[Texts]\nsGreetYou=x\nстрока\n"),
  textsFile("unknown.ini", "[Texts]\nsGreetMe=x\n"),
  join(textsDir, "missing.ini"),
];
mkdirSync(join(textsDir, "folder.ini"));
badTexts.push(join(textsDir, "folder.ini"));

// Excel workbooks as team tables, which both builds inflate with zlib: a team, one inflating past
// the limit, and one cut short.
const workbook = (name) => fileURLToPath(new URL(`../engine/fixtures/${name}`, import.meta.url));
const teamWorkbook = readFileSync(workbook("team.xlsx"));
const workbooks = {
  "team workbook": workbook("team.xlsx"),
  "workbook inflating past the limit": workbook("bomb.xlsx"),
  "workbook cut short":
    textsFile("cut.xlsx", teamWorkbook.subarray(0, Math.floor(teamWorkbook.length / 2))),
};

const prices = (price) => [`--unit-price=${price}`, `--gift-price=${price}`];
const hardCases = {
  "1e600 reads as infinity": ["--pv=1e600", "--locale=ru_RU"],
  "1e5000 is no number": ["--pv=1e5000", "--locale=ru_RU"],
  "105,39 PV at 42,5, loyalty 4": ["--pv=105,39", ...prices("42,5"), "--loyalty=4", "--locale=ru_RU"],
  "200,01 PV at 42,5, loyalty 4": ["--pv=200,01", ...prices("42,5"), "--loyalty=4", "--locale=ru_RU"],
  "half-cent ties at 0,25": ["--pv=551,05", ...prices("0,25"), "--locale=ru_RU"],
  "half-cent ties at 0.25 in English": ["--pv=551.05", ...prices("0.25"), "--locale=en_US"],
  "half-cent tie of 0,125": ["--pv=50,3125", ...prices("1"), "--locale=de_DE"],
  "placeholders in the name and currency": ["--pv=800", "--name=%PV1% %CUR% %PV4%",
    "--currency=%PV5%%CUR%", "--locale=ru_RU"],
  "placeholders, formal, male": ["--pv=1600", "--name=%GBS%", "--formal", "--male",
    "--currency=%BLP%", "--locale=C"],
  "exponent form from 10^12": ["--pv=2e12", "--locale=ru_RU"],
  "largest extended value": ["--pv=1,18e4932", "--locale=ru_RU"],
  "beyond the extended range": ["--pv=1,19e4932", "--locale=ru_RU"],
  "tiny volume": ["--pv=1e-400", "--locale=ru_RU"],
  "negative zero": ["--pv=-0", "--locale=ru_RU"],
  "blanks and controls around": ["--pv=\t 260 \n", "--name= Анна ", "--locale=ru_RU"],
  "no-break space inside": ["--pv=1\u00A0000", "--locale=ru_RU"],
  "grouping symbol is refused": ["--pv=1,000", "--locale=en_US"],
  "second point": ["--pv=1.2.3", "--locale=ru_RU"],
  "German with a point": ["--pv=260.5", "--unit-price=1.5", "--locale=de_DE"],
  "loyalty out of range": ["--pv=100", "--loyalty=99999999999999999999", "--locale=ru_RU"],
  "negative loyalty": ["--pv=100", "--loyalty=-3", "--locale=ru_RU"],
  "value as its own argument": ["--pv", "260", "--name", "Ира", "--locale", "en_US"],
  "C locale": ["--pv=4000,5", "--locale=C"],
  "POSIX locale": ["--pv=4000.5", "--locale=POSIX"],
  "locale with codeset": ["--pv=1234.5", "--locale=ru_RU.UTF-8"],
  "locale with modifier": ["--pv=1234,5", "--locale=de_DE@euro"],
  "language alone": ["--pv=1234,5", "--locale=de"],
  "help": ["--help"],
  "version": ["--version"],
  "unknown option": ["--pvv=1"],
  "missing value": ["--pv"],
  "flag with a value": ["--male=yes"],
  "loyalty not a number": ["--loyalty=1.5"],
  "stray argument": ["260"],
  "unknown locale": ["--locale=nowhere"],
  "C with a codeset is no name": ["--pv=260", "--locale=C.UTF-8"],
  "empty locale": ["--pv=260", "--locale="],
  "texts file": ["--pv=4000", "--name=Ира %GBS%", `--texts=${goodTexts}`, "--locale=ru_RU"],
  "texts file as its own argument": ["--pv=100", "--texts", typedTexts, "--locale=ru_RU"],
  "built-in texts printed": ["--print-texts"],
  "texts file printed": ["--print-texts", `--texts=${goodTexts}`],
  ...Object.fromEntries(badTexts.map((path, i) => [`bad texts file ${i}`, ["--pv=260", `--texts=${path}`]])),
  ...Object.fromEntries(Object.entries(workbooks).map(([name, path]) =>
    [name, [`--team=${path}`, "--locale=ru_RU"]])),
  "team workbook as a table for Excel": [`--team=${workbooks["team workbook"]}`, "--format=csv", "--formal"],
};

// The environment's format when no --locale is given.
const environmentCases = [
  { LC_ALL: "ru_RU.UTF-8" }, { LC_ALL: "C.UTF-8" }, { LC_ALL: "", LANG: "de_DE.UTF-8" },
  { LC_ALL: "", LC_NUMERIC: "en_US.UTF-8", LANG: "ru_RU.UTF-8" }, { LC_ALL: "xx_YY" },
  { LC_ALL: "POSIX", LANG: "ru_RU.UTF-8" },
];

// Small and seeded, so a failure repeats.
function randomSource(seed) {
  let state = seed >>> 0;
  const next = () => {
    state = (state + 0x6d2b79f5) >>> 0;
    let t = state;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
  const below = (n) => Math.floor(next() * n);
  const pick = (items) => items[below(items.length)];
  return { next, below, pick };
}

const thresholds = [25, 50, 200, 500, 750, 1500, 2500, 4000];

function randomNumberText(random, decimal) {
  const { below, pick } = random;
  const mark = () => pick([decimal, "."]);
  switch (below(7)) {
  case 0: return String(below(6000));
  case 1: return `${below(5000)}${mark()}${String(below(100)).padStart(2, "0")}`;
  case 2: return `${below(1000)}${mark()}${below(1000)}5`;
  case 3: { // around a threshold
    const base = pick(thresholds);
    return `${base - 1 + below(2)}${mark()}${pick(["99", "995", "01", "005", "5", "0"])}`;
  }
  case 4: return `${pick(["", "+", "-"])}${below(100)}${pick(["e", "E"])}${pick(["", "+", "-"])}${below(30)}`;
  case 5: return pick(["", "abc", " 12 ", "1e600", "-1e600", "1e5000", ",5", ".", "1,2,3",
    "0x10", "1 000", "٣", "12a", "+-1", "0,005", "1e-2", "4,4e2", "199,995"]);
  default: return `${below(200)}${mark()}${pick(["05", "15", "25", "125", "375", "005", "045"])}`;
  }
}

function randomCase(random, locale, decimal) {
  const { below, pick } = random;
  const args = [`--pv=${randomNumberText(random, decimal)}`, `--locale=${locale}`];
  if (below(2)) args.push(`--unit-price=${pick(["42", "0,25", "0.25", "42,5", "1.5", "", "abc", "1e3", randomNumberText(random, decimal)])}`);
  if (below(2)) args.push(`--gift-price=${pick(["42", "0,25", "0.35", "12,5", "", "1e600", randomNumberText(random, decimal)])}`);
  if (below(2)) args.push(`--loyalty=${pick(["0", "1", "2", "3", "4", "-1", "5"])}`);
  if (below(2)) args.push(`--name=${pick(["Анна", "", " Иван ", "%PV1%", "%CUR%", "%PV4%%PV5%", "Ö\tX"])}`);
  if (below(2)) args.push(`--currency=${pick(["руб", "€", "$", "", "%PV1%", "%CUR%", " тг "])}`);
  if (below(3) === 0) args.push(pick(["--formal", "--informal"]));
  if (below(3) === 0) args.push(pick(["--male", "--female"]));
  if (below(4) === 0) args.push(`--texts=${goodTexts}`);
  return args;
}

const nativeEnvironment = (extra) => ({ ...process.env, LC_ALL: "C.UTF-8", ...extra });

async function native(args, environment = {}) {
  try {
    const { stdout, stderr } = await run(nativeReport, args,
      { env: nativeEnvironment(environment), encoding: "buffer" });
    return { exitCode: 0, out: stdout, err: stderr };
  } catch (failure) {
    return { exitCode: failure.code, out: failure.stdout, err: failure.stderr };
  }
}

function web(args, environment = {}) {
  const result = runBrimoraReport(args.map((arg) => encoder.encode(arg)),
    { LC_ALL: "C.UTF-8", ...environment });
  return { exitCode: result.exitCode, out: Buffer.from(result.out), err: Buffer.from(result.err) };
}

function differences(name, args, environment, expected, actual) {
  if (actual.exitCode === expected.exitCode && actual.out.equals(expected.out) &&
    actual.err.equals(expected.err)) return [];
  return [{ name, args, environment, expected: expected.out.toString(),
    actual: actual.out.toString(), exitCodes: [expected.exitCode, actual.exitCode],
    errors: [expected.err.toString(), actual.err.toString()] }];
}

// The native answers for many argument lists from one run of report_batch.
function nativeBatchRun(argumentLists) {
  const number = (value) => {
    const bytes = Buffer.alloc(4);
    bytes.writeUInt32LE(value);
    return bytes;
  };
  const input = Buffer.concat(argumentLists.flatMap((args) => [number(args.length),
    ...args.flatMap((arg) => { const bytes = Buffer.from(arg); return [number(bytes.length), bytes]; })]));
  const result = spawnSync(nativeBatch, [], { input, env: nativeEnvironment({}),
    maxBuffer: 1 << 30 });
  assert.equal(result.status, 0, String(result.stderr));
  const output = result.stdout;
  let at = 0;
  const take = () => { const value = output.readUInt32LE(at); at += 4; return value; };
  const text = () => { const size = take(); at += size; return output.subarray(at - size, at); };
  return argumentLists.map(() => ({ exitCode: take(), out: text(), err: text() }));
}

// Runs the native program for every case, a few at a time.
async function compareAll(cases, parallel = 4) {
  const failures = [];
  let next = 0;
  const worker = async () => {
    while (next < cases.length) {
      const { name, args, environment } = cases[next++];
      const expected = await native(args, environment);
      failures.push(...differences(name, args, environment, expected, web(args, environment)));
    }
  };
  await Promise.all(Array.from({ length: parallel }, worker));
  return failures;
}

test("the batch reference answers like the native program", async () => {
  const lists = Object.values(hardCases);
  const batch = nativeBatchRun(lists);
  const failures = [];
  for (const [i, args] of lists.entries())
    failures.push(...differences(`batch ${i}`, args, undefined, await native(args), batch[i]));
  assert.deepEqual(failures, []);
});

test("hard cases give the native program's bytes and exit codes", async () => {
  const cases = Object.entries(hardCases).map(([name, args]) => ({ name, args }));
  for (const environment of environmentCases) {
    cases.push({ name: `environment ${JSON.stringify(environment)}`, args: ["--pv=1234,5"], environment });
  }
  assert.deepEqual(await compareAll(cases), []);
});

test("seeded random inputs in four formats give the native program's bytes", async () => {
  const random = randomSource(20261216);
  const formats = [["ru_RU", ","], ["en_US", "."], ["de_DE", ","], ["C", "."]];
  const cases = Array.from({ length: 4000 }, (_, i) => {
    const [locale, decimal] = formats[i % formats.length];
    return randomCase(random, locale, decimal);
  });
  const expected = nativeBatchRun(cases);
  const failures = cases.flatMap((args, i) =>
    differences(`random ${i}`, args, undefined, expected[i], web(args)));
  assert.deepEqual(failures.slice(0, 5), [], `${failures.length} of ${cases.length} differ`);
});

// As a program: the arguments straight from the system, also bytes that are no UTF-8.
test("the node program itself prints the same bytes, exit codes included", () => {
  const shell = (program, argumentsInShell) => spawnSync("/bin/sh",
    ["-c", `exec ${program} ${argumentsInShell}`], { env: nativeEnvironment({}) });
  const node = `${JSON.stringify(process.execPath)} ${JSON.stringify(webReport)}`;
  for (const argumentsInShell of [
    "--pv=260 --locale=ru_RU", "--pv=105,39 --loyalty=4 --unit-price=42,5 --locale=ru_RU",
    "--name=\"$(printf 'a\\377b')\" --pv=260", "--pv=\"$(printf '\\300\\200')\"", "--help",
    "--pv=260 ''", "--locale nowhere", "--name \"$(printf 'a\\377b')\" --pv=260",
    "--locale \"$(printf '\\377')\"", "--currency \"$(printf '\\300\\200')\" --pv=260",
    "--pv=260 >&-", "--print-texts >/dev/full"]) {
    const expected = shell(JSON.stringify(nativeReport), argumentsInShell);
    const actual = shell(node, argumentsInShell);
    assert.equal(actual.status, expected.status, argumentsInShell);
    assert.ok(actual.stdout.equals(expected.stdout), argumentsInShell);
    assert.ok(actual.stderr.equals(expected.stderr), `${argumentsInShell}\n${actual.stderr}`);
  }
});
