// The browser game's site served from 127.0.0.1 as README's "Serving the
// site" asks of a host (scripts/web.sh plays it, scripts/lighthouse.sh audits
// it): the files only (no listing, nothing outside the folder), each with its
// type, compressed when the browser takes gzip or brotli and the file is not
// compressed already; the program's versioned files cached for a year, the
// others revalidated at each use (no-cache, with an ETag and 304 answers);
// the page with its own Content-Security-Policy as a header, which may also
// forbid framing, and in a window of its own (opener isolation). Only HTTPS's
// own headers are left to a real host. The browser tests serve their sites
// with it too, as they are on disk: never cached nor compressed, with the
// headers a test asks for.
//
//   node serve.mjs SITE-FOLDER [PORT]   (default 8021)
import fs from "node:fs";
import http from "node:http";
import path from "node:path";
import zlib from "node:zlib";

const TYPES = {
  ".html": "text/html; charset=utf-8",
  ".htm": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".mjs": "text/javascript; charset=utf-8",
  ".css": "text/css; charset=utf-8",
  ".txt": "text/plain; charset=utf-8",
  ".json": "application/json",
  ".webmanifest": "application/manifest+json",
  ".wasm": "application/wasm",
  ".data": "application/octet-stream",
  ".svg": "image/svg+xml",
  ".png": "image/png",
  ".jpg": "image/jpeg",
  ".webp": "image/webp",
  ".ico": "image/x-icon",
  ".woff2": "font/woff2",
};
// The program's files, whose names carry the build's version.
const VERSIONED = /^zelvane21-[0-9a-f]{12}\.(js|wasm|data)$/;
const POLICY = /<meta http-equiv="Content-Security-Policy" content="([^"]+)">/;
// Formats that are compressed in themselves.
const PACKED = new Set(["image/png", "image/jpeg", "image/webp", "font/woff2"]);

function refuse(response, status, headers = {}) {
  response.writeHead(status, { "Content-Type": "text/plain; charset=utf-8", ...headers });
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

// The encoding to send: brotli before gzip, as the request accepts them.
function encodingFor(request) {
  const accepted = new Set((request.headers["accept-encoding"] ?? "").split(",")
    .map(part => part.split(";")[0].trim().toLowerCase()));
  return ["br", "gzip"].find(name => accepted.has(name)) ?? null;
}

// Each file's compressed bodies, made once for its version, before the
// server answers (as a host serves files compressed ahead), so that no
// answer waits for brotli's slowest level.
const packedBodies = new Map();
function compressed(file, stat, encoding) {
  const key = `${file}\0${encoding}`;
  const kept = packedBodies.get(key);
  if (kept && kept.mtimeMs === stat.mtimeMs && kept.size === stat.size)
    return kept.body;
  const content = fs.readFileSync(file);
  const body = encoding === "br"
    ? zlib.brotliCompressSync(content, { params: { [zlib.constants.BROTLI_PARAM_QUALITY]: 11 } })
    : zlib.gzipSync(content, { level: 9 });
  packedBodies.set(key, { mtimeMs: stat.mtimeMs, size: stat.size, body });
  return body;
}

// The headers a file's answer carries besides its body's: its type, how it
// is cached, and for a page that carries a policy, the policy.
// A page's policy, read once for its version.
const policies = new Map();
function policyOf(file, stat) {
  const kept = policies.get(file);
  if (kept && kept.mtimeMs === stat.mtimeMs && kept.size === stat.size)
    return kept.policy;
  const policy = POLICY.exec(fs.readFileSync(file, "utf8"))?.[1];
  policies.set(file, { mtimeMs: stat.mtimeMs, size: stat.size, policy });
  return policy;
}

function headersFor(file, stat, type) {
  const headers = {
    "Content-Type": type,
    "Cache-Control": VERSIONED.test(path.basename(file)) ? "public, max-age=31536000, immutable"
                                                         : "no-cache",
    "X-Content-Type-Options": "nosniff",
  };
  if (type.startsWith("text/html")) {
    const policy = policyOf(file, stat);
    if (policy)
      headers["Content-Security-Policy"] = `${policy}; frame-ancestors 'none'`;
    headers["Cross-Origin-Opener-Policy"] = "same-origin";
  }
  return headers;
}

// As the tests serve a file: as it is, never kept.
function handleAsIs(real, stat, request, response, headers) {
  response.writeHead(200, {
    "Content-Type": TYPES[path.extname(real).toLowerCase()] ?? "application/octet-stream",
    "Content-Length": stat.size,
    "Cache-Control": "no-store",
    ...headers,
  });
  if (request.method === "HEAD")
    response.end();
  else
    fs.createReadStream(real).pipe(response);
}

function handle(root, { asHost, headers: extra }, request, response) {
  if (request.method !== "GET" && request.method !== "HEAD")
    return refuse(response, 405, { Allow: "GET, HEAD" });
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
      if (!asHost)
        return handleAsIs(real, stat, request, response, extra(path.relative(root, real)));
      const type = TYPES[path.extname(real).toLowerCase()] ?? "application/octet-stream";
      const encoding = PACKED.has(type) ? null : encodingFor(request);
      const version = `${stat.size.toString(16)}-${Math.floor(stat.mtimeMs).toString(16)}`;
      const headers = {
        ...headersFor(real, stat, type),
        "ETag": `"${version}${encoding ? "-" + encoding : ""}"`,
        "Last-Modified": stat.mtime.toUTCString(),
      };
      if (!PACKED.has(type))
        headers.Vary = "Accept-Encoding";
      if (request.headers["if-none-match"] === headers.ETag) {
        response.writeHead(304, headers);
        return response.end();
      }
      const body = encoding ? compressed(real, stat, encoding) : null;
      if (encoding)
        headers["Content-Encoding"] = encoding;
      headers["Content-Length"] = body ? body.length : stat.size;
      response.writeHead(200, headers);
      if (request.method === "HEAD")
        response.end();
      else if (body)
        response.end(body);
      else
        fs.createReadStream(real).pipe(response);
    });
  });
}

// Serves `folder` until close(), at `port` (0: the system's choice), as a
// host would or, unless `asHost`, as it is with headers(file) added (by the
// file's path in the folder); `url` ends with a slash.
export async function serveSite(folder, { port = 0, asHost = true, headers = () => ({}) } = {}) {
  const root = fs.realpathSync(folder);
  for (const entry of asHost ? fs.readdirSync(root, { recursive: true, withFileTypes: true }) : []) {
    const file = path.join(entry.parentPath, entry.name);
    const type = TYPES[path.extname(file).toLowerCase()] ?? "application/octet-stream";
    if (entry.isFile() && !PACKED.has(type))
      for (const encoding of ["br", "gzip"])
        compressed(file, fs.statSync(file), encoding);
  }
  const server = http.createServer((request, response) =>
    handle(root, { asHost, headers }, request, response));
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

if (process.argv[1] && path.resolve(process.argv[1]) === new URL(import.meta.url).pathname) {
  const [folder, port = "8021"] = process.argv.slice(2);
  if (!folder || !/^[0-9]+$/.test(port)) {
    console.error("usage: node serve.mjs SITE-FOLDER [PORT]");
    process.exit(2);
  }
  const { url } = await serveSite(folder, { port: Number(port) });
  console.log(`Zelvane 21 is at ${url}`);
}
