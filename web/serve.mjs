// A small static web server for trying the page: serves a folder on 127.0.0.1, each file as its
// stored Brotli or gzip copy where the browser takes one.
// Usage: node web/serve.mjs [FOLDER] [PORT]   (defaults build/web and 8080)
import { createReadStream } from "node:fs";
import { stat } from "node:fs/promises";
import { createServer } from "node:http";
import { basename, extname, join, normalize, resolve } from "node:path";
import { fileURLToPath } from "node:url";

const types = {
  ".html": "text/html; charset=utf-8",
  ".css": "text/css; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".mjs": "text/javascript; charset=utf-8",
  ".wasm": "application/wasm",
  ".webmanifest": "application/manifest+json",
  ".svg": "image/svg+xml",
  ".png": "image/png",
};

// The stored copies a file may be sent as, best first, with the Accept-Encoding name of each.
const encodings = [["br", ".br"], ["gzip", ".gz"]];

async function fileInfo(file) {
  const info = await stat(file).catch(() => null);
  if (!info?.isFile()) return null;
  return { file, size: info.size, modified: info.mtimeMs, tag: `${info.size}-${info.mtimeMs}` };
}

// What a request's path names: a file of the folder, "index.html" for a folder, a redirect for
// a second address of the page, or null.
async function fileFor(root, url) {
  const path = decodeURIComponent(new URL(url, "http://localhost").pathname);
  const file = join(root, normalize(path).replace(/^(\.\.[/\\])+/, ""));
  if (!file.startsWith(root)) return null;
  // The page has one address, its folder's: one copy in caches and in the browser's history.
  if (basename(file) === "index.html") return { redirect: path.slice(0, -"index.html".length) };
  const info = await stat(file).catch(() => null);
  if (info?.isDirectory()) return fileInfo(join(file, "index.html"));
  return fileInfo(file);
}

// The stored compressed copy the browser accepts, or the file itself.
async function encodedFor(found, acceptEncoding = "") {
  const accepted = acceptEncoding.split(",").map((item) => item.split(";")[0].trim());
  for (const [name, suffix] of encodings) {
    if (!accepted.includes(name)) continue;
    const copy = await fileInfo(found.file + suffix);
    // A copy older than its file is left over from an earlier version.
    if (copy && copy.modified >= found.modified) return { ...copy, encoding: name, tag: `${copy.tag}-${name}` };
  }
  return found;
}

// Resolves to the listening server; close() stops it. onServe(file), if given, hears of every
// file sent (the compressed copy where one is sent).
export function startServer(folder, port = 8080, { host = "127.0.0.1", onServe } = {}) {
  const root = resolve(folder);
  const server = createServer(async (request, response) => {
    const found = await fileFor(root, request.url);
    if (!found || !["GET", "HEAD"].includes(request.method)) {
      response.writeHead(found ? 405 : 404, { "Content-Type": "text/plain" }).end("Not found\n");
      return;
    }
    if (found.redirect !== undefined) {
      response.writeHead(301, { Location: found.redirect }).end();
      return;
    }
    const sent = await encodedFor(found, request.headers["accept-encoding"]);
    const headers = {
      "Content-Type": types[extname(found.file)] ?? "application/octet-stream",
      // Every visit asks again, and an unchanged file costs only the question.
      "Cache-Control": "no-cache",
      ETag: `"${sent.tag}"`,
      Vary: "Accept-Encoding",
      ...(sent.encoding && { "Content-Encoding": sent.encoding }),
    };
    if (request.headers["if-none-match"] === headers.ETag) {
      response.writeHead(304, headers).end();
      return;
    }
    response.writeHead(200, { ...headers, "Content-Length": sent.size });
    if (request.method === "HEAD") {
      response.end();
      return;
    }
    onServe?.(sent.file);
    createReadStream(sent.file).pipe(response);
  });
  return new Promise((done, fail) => {
    server.once("error", fail);
    server.listen(port, host, () => done(server));
  });
}

if (process.argv[1] && resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const [folder = "build/web", port = "8080"] = process.argv.slice(2);
  await startServer(folder, Number(port));
  console.log(`Serving ${resolve(folder)} on http://127.0.0.1:${port}/ (Ctrl+C stops)`);
}
