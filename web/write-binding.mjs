// Writes the binding between the page and the engine from its one declaration (engine-api.json):
// the C++ entry points and the JavaScript functions that call them. Each call hands its
// arguments over as one buffer and takes its result back as one, both laid out as the types say
// (binding-codec.js and BindingCodec.h), so no argument order is written anywhere else.
// A declaration may take the records of others beside it ("uses"), so one module's records are
// declared once for every module that hands them over. A record's field "MoneySettings" stands
// for one text field for each money setting of the shared settings table (SETTINGS.json), named
// as the page names that input.
//   node write-binding.mjs DECLARATION.json SETTINGS.json OUT.cpp OUT.js
import { readFileSync, writeFileSync } from "node:fs";
import { basename, dirname, join } from "node:path";

const [declarationPath, settingsPath, cppPath, jsPath] = process.argv.slice(2);
const readDeclaration = (path) => JSON.parse(readFileSync(path, "utf8"));
const declaration = readDeclaration(declarationPath);
const records = Object.assign({},
  ...(declaration.uses ?? []).map((used) => readDeclaration(join(dirname(declarationPath), used)).records),
  declaration.records);
const { MoneySettings } = readDeclaration(settingsPath);
for (const record of Object.values(records)) {
  record.fields = record.fields.flatMap((field) => (field === "MoneySettings"
    ? MoneySettings.map((setting) => [setting.PageInput, "text", setting.Input])
    : [field]));
}

const plainTypes = {
  text: "std::string",
  bytes: "std::string",
  int: "int",
  double: "double",
  bool: "bool",
  size: "std::size_t",
  ReportTexts: "TReportTexts",
};

const listItem = (type) => (type.startsWith("[") ? type.slice(1, -1) : null);

function checkType(type, where) {
  const item = listItem(type);
  if (item) return checkType(item, where);
  if (!(type in plainTypes) && !(type in records)) throw new Error(`${where}: no type ${type}`);
}

const cppType = (type) => {
  const item = listItem(type);
  if (item) return `std::vector<${cppType(item)}>`;
  return plainTypes[type] ?? records[type].cpp;
};

// C++: reading into a variable and writing a value, as statements.
function cppRead(type, target) {
  const item = listItem(type);
  if (!item) return `Read(in, ${target});`;
  return `${target}.resize(in.Count()); for (auto &item : ${target}) { ${cppRead(item, "item")} }`;
}

function cppWrite(type, value) {
  const item = listItem(type);
  if (!item) return `Write(out, ${value});`;
  return `out.Count(std::size(${value})); for (const auto &item : ${value}) { ${cppWrite(item, "item")} }`;
}

// JavaScript: an expression that reads a value, and a statement that writes one.
function jsRead(type) {
  const item = listItem(type);
  if (item) return `input.list(() => ${jsRead(item)})`;
  if (type in records) return `read${type}(input)`;
  return `input.${type === "ReportTexts" ? "texts" : type}()`;
}

function jsWrite(type, value) {
  const item = listItem(type);
  if (item) return `output.list(${value}, (item) => { ${jsWrite(item, "item")} });`;
  if (type in records) return `write${type}(output, ${value});`;
  return `output.${type === "ReportTexts" ? "texts" : type}(${value});`;
}

// Which records the page sends and which it receives: only those need a reader or a writer.
const sent = new Set();
const received = new Set();
function mark(type, into) {
  const item = listItem(type);
  if (item) return mark(item, into);
  if (!(type in records) || into.has(type)) return;
  into.add(type);
  for (const [, fieldType] of records[type].fields) mark(fieldType, into);
}
for (const [name, record] of Object.entries(records))
  for (const [field, type] of record.fields) checkType(type, `${name}.${field}`);
for (const fn of declaration.functions) {
  checkType(fn.returns, fn.name);
  mark(fn.returns, received);
  for (const [argument, type] of fn.arguments) {
    checkType(type, `${fn.name}(${argument})`);
    mark(type, sent);
  }
}

const banner = `Written by web/write-binding.mjs from web/${basename(declarationPath)}: change that instead.`;

function writeCpp() {
  const lines = [`// ${banner}`, `#include "${declaration.header}"`, `#include "BindingCodec.h"`, "",
    "#include <emscripten/emscripten.h>", "", "#include <iterator>", "#include <string>",
    "#include <vector>", "", "namespace {", ""];
  for (const name of sent) lines.push(`void Read(BindingReader &in, ${records[name].cpp} &value);`);
  for (const name of received) lines.push(`void Write(BindingWriter &out, const ${records[name].cpp} &value);`);
  lines.push("");
  for (const name of sent) {
    lines.push(`void Read(BindingReader &in, ${records[name].cpp} &value)`, "{");
    for (const [, type, member] of records[name].fields) lines.push(`    ${cppRead(type, `value.${member}`)}`);
    lines.push("}", "");
  }
  for (const name of received) {
    lines.push(`void Write(BindingWriter &out, const ${records[name].cpp} &value)`, "{");
    for (const [, type, member] of records[name].fields) lines.push(`    ${cppWrite(type, `value.${member}`)}`);
    lines.push("}", "");
  }
  lines.push("} // namespace", "", 'extern "C" {', "",
    "// A result for the page, which reads it and then frees it.",
    "EMSCRIPTEN_KEEPALIVE const char *brimora_result_data(const std::string *result) { return result->data(); }",
    "EMSCRIPTEN_KEEPALIVE std::size_t brimora_result_size(const std::string *result) { return result->size(); }",
    "EMSCRIPTEN_KEEPALIVE void brimora_result_free(const std::string *result) { delete result; }", "");
  for (const fn of declaration.functions) {
    lines.push(`EMSCRIPTEN_KEEPALIVE std::string *brimora_${fn.name}(const char *data, std::size_t size)`, "{",
      "    [[maybe_unused]] BindingReader in(data, size);");
    for (const [argument, type] of fn.arguments)
      lines.push(`    ${cppType(type)} ${argument}{};`, `    ${cppRead(type, argument)}`);
    const call = `${fn.cpp}(${fn.arguments.map(([argument]) => `std::move(${argument})`).join(", ")})`;
    lines.push(`    const auto result = ${call};`, "    BindingWriter out;", `    ${cppWrite(fn.returns, "result")}`,
      "    return out.Release();", "}", "");
  }
  lines.push('} // extern "C"', "");
  return lines.join("\n");
}

function writeJs() {
  const lines = [`// ${banner}`, 'import { Reader, Writer } from "./binding-codec.js";', ""];
  for (const name of sent) {
    const fields = records[name].fields.map(([field, type]) => jsWrite(type, `value.${field}`));
    lines.push(`function write${name}(output, value) {`, ...fields.map((line) => `  ${line}`), "}", "");
  }
  for (const name of received) {
    const fields = records[name].fields.map(([field, type]) => `${field}: ${jsRead(type)},`);
    lines.push(`function read${name}(input) {`, "  return {", ...fields.map((line) => `    ${line}`), "  };",
      "}", "");
  }
  lines.push("// The engine's functions, each taking and giving plain values; call(entry, write, read)",
    "// runs one entry point with the arguments write puts into a Writer, and reads its result.",
    "export function bindEngine(call) {", "  return {");
  for (const fn of declaration.functions) {
    const names = fn.arguments.map(([argument]) => argument).join(", ");
    const writes = fn.arguments.map(([argument, type]) => jsWrite(type, argument)).join(" ");
    lines.push(`    ${fn.name}(${names}) {`,
      `      return call("_brimora_${fn.name}", (output) => { ${writes} }, (input) => ${jsRead(fn.returns)});`,
      "    },");
  }
  lines.push("  };", "}", "");
  return lines.join("\n");
}

writeFileSync(cppPath, writeCpp());
writeFileSync(jsPath, writeJs());
