// A tiny static file server for the tests: one folder on 127.0.0.1, at a
// port the system picks. It serves files only (no listing of folders), with
// the types a browser needs (WebAssembly compiles while it streams only as
// application/wasm), and nothing outside its folder. The tests' server
// forbids caching; one made `likeWebServer` answers as a plain static web
// server does: gzip-compressed where the browser accepts it, and kept by the
// browser, which asks again whether a file changed before it uses it.
import fs from "node:fs";
import http from "node:http";
import path from "node:path";
import zlib from "node:zlib";

const TYPES = {
  ".html": "text/html; charset=utf-8",
  ".htm": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".mjs": "text/javascript; charset=utf-8",
  ".json": "application/json",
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

function handle(root, likeWebServer, request, response) {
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
      const modified = stat.mtime.toUTCString();
      if (likeWebServer && request.headers["if-modified-since"] === modified) {
        response.writeHead(304, { "Cache-Control": "no-cache", "Last-Modified": modified });
        return response.end();
      }
      const type = TYPES[path.extname(real).toLowerCase()] ?? "application/octet-stream";
      if (likeWebServer) {
        const gzip = /\bgzip\b/.test(request.headers["accept-encoding"] ?? "");
        response.writeHead(200, { "Content-Type": type, "Cache-Control": "no-cache",
                                  "Last-Modified": modified,
                                  ...(gzip ? { "Content-Encoding": "gzip" } : {}) });
        if (request.method === "HEAD")
          return response.end();
        const file = fs.createReadStream(real);
        (gzip ? file.pipe(zlib.createGzip({ level: 9 })) : file).pipe(response);
        return;
      }
      response.writeHead(200, {
        "Content-Type": type,
        "Content-Length": stat.size,
        "Cache-Control": "no-store",
      });
      if (request.method === "HEAD")
        return response.end();
      fs.createReadStream(real).pipe(response);
    });
  });
}

// Serves `folder` until close(); `url` ends with a slash.
export async function serveFolder(folder, { likeWebServer = false } = {}) {
  const root = fs.realpathSync(folder);
  const server = http.createServer((request, response) =>
    handle(root, likeWebServer, request, response));
  await new Promise((resolve, reject) => {
    server.once("error", reject);
    server.listen(0, "127.0.0.1", resolve);
  });
  return {
    url: `http://127.0.0.1:${server.address().port}/`,
    close: () => {
      server.closeAllConnections();
      return new Promise(resolve => server.close(resolve));
    },
  };
}
