// A tiny static file server for the tests: one folder on 127.0.0.1, at a
// port the system picks. It serves files only (no listing of folders), with
// the types a browser needs (WebAssembly compiles while it streams only as
// application/wasm), and nothing outside its folder.
import fs from "node:fs";
import http from "node:http";
import path from "node:path";

const TYPES = {
  ".html": "text/html; charset=utf-8",
  ".htm": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".mjs": "text/javascript; charset=utf-8",
  ".json": "application/json",
  ".webmanifest": "application/manifest+json",
  ".wasm": "application/wasm",
  ".data": "application/octet-stream",
  ".png": "image/png",
  ".css": "text/css; charset=utf-8",
  ".txt": "text/plain; charset=utf-8",
};

function refuse(response, status) {
  response.writeHead(status, { "Content-Type": "text/plain; charset=utf-8" });
  response.end(`${status} ${http.STATUS_CODES[status]}\n`);
}

// The file a request names inside `root`, or null when it names a place outside.
function fileFor(root, url) {
  let name;
  try {
    name = decodeURIComponent(new URL(url, "http://host").pathname);
  } catch {
    return null;
  }
  if (name.endsWith("/"))
    name += "index.html";
  const file = path.resolve(root, "." + name);
  return file.startsWith(root + path.sep) && !name.includes("\0") ? file : null;
}

function handle(root, headers, request, response) {
  if (request.method !== "GET" && request.method !== "HEAD")
    return refuse(response, 405);
  const file = fileFor(root, request.url);
  if (!file)
    return refuse(response, 403);
  // A link inside the folder may not lead out of it either.
  fs.realpath(file, (missing, real) => {
    if (missing)
      return refuse(response, 404);
    if (!real.startsWith(root + path.sep))
      return refuse(response, 403);
    fs.stat(real, (error, stat) => {
      if (error || !stat.isFile())
        return refuse(response, 404);
      response.writeHead(200, {
        "Content-Type": TYPES[path.extname(real).toLowerCase()] ?? "application/octet-stream",
        "Content-Length": stat.size,
        "Cache-Control": "no-store",
        ...headers(path.relative(root, real)),
      });
      if (request.method === "HEAD")
        return response.end();
      fs.createReadStream(real).pipe(response);
    });
  });
}

// Serves `folder` until close(); `url` ends with a slash. The port is the
// system's choice unless given (a site served again where it was);
// headers(file) adds headers to a file's response, by its path in the folder.
export async function serveFolder(folder, { port = 0, headers = () => ({}) } = {}) {
  const root = fs.realpathSync(folder);
  const server = http.createServer((request, response) => handle(root, headers, request, response));
  await new Promise((resolve, reject) => {
    server.once("error", reject);
    server.listen(port, "127.0.0.1", resolve);
  });
  return {
    url: `http://127.0.0.1:${server.address().port}/`,
    close: () => {
      server.closeAllConnections();
      return new Promise(resolve => server.close(resolve));
    },
  };
}
