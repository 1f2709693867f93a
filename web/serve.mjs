// A small static web server for trying the page: serves a folder on 127.0.0.1.
// Usage: node web/serve.mjs [FOLDER] [PORT]   (defaults build/web and 8080)
import { createReadStream } from "node:fs";
import { stat } from "node:fs/promises";
import { createServer } from "node:http";
import { extname, join, normalize, resolve } from "node:path";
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

async function fileFor(root, url) {
  const path = decodeURIComponent(new URL(url, "http://localhost").pathname);
  const file = join(root, normalize(path).replace(/^(\.\.[/\\])+/, ""));
  if (!file.startsWith(root)) return null;
  const info = await stat(file).catch(() => null);
  if (info?.isDirectory()) return fileFor(root, join(path, "index.html"));
  return info?.isFile() ? { file, size: info.size, tag: `"${info.size}-${info.mtimeMs}"` } : null;
}

// Resolves to the listening server; close() stops it. onServe(file), if given, hears of every
// file sent.
export function startServer(folder, port = 8080, { host = "127.0.0.1", onServe } = {}) {
  const root = resolve(folder);
  const server = createServer(async (request, response) => {
    const found = await fileFor(root, request.url);
    if (!found || !["GET", "HEAD"].includes(request.method)) {
      response.writeHead(found ? 405 : 404, { "Content-Type": "text/plain" }).end("Not found\n");
      return;
    }
    const headers = {
      "Content-Type": types[extname(found.file)] ?? "application/octet-stream",
      // Every visit asks again, and an unchanged file costs only the question.
      "Cache-Control": "no-cache",
      ETag: found.tag,
    };
    if (request.headers["if-none-match"] === found.tag) {
      response.writeHead(304, headers).end();
      return;
    }
    response.writeHead(200, { ...headers, "Content-Length": found.size });
    if (request.method === "HEAD") {
      response.end();
      return;
    }
    onServe?.(found.file);
    createReadStream(found.file).pipe(response);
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
