// make serve-web: serves the page (build/web) on 127.0.0.1 with the two headers a page
// needs for threads (cross-origin isolation), compressed when the browser asks for it.
//   node web/serve.mjs [FOLDER] [--port N]      (port 0 or none from $PORT: a free one)
// Prints "Blendrix: http://127.0.0.1:PORT/" once it listens; stops on SIGINT or SIGTERM.
import { createServer } from "node:http";
import { readFile, stat } from "node:fs/promises";
import { extname, join, resolve, sep } from "node:path";
import { gzipSync } from "node:zlib";

const TYPES = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".mjs": "text/javascript; charset=utf-8",
  ".css": "text/css; charset=utf-8",
  ".wasm": "application/wasm",
  ".data": "application/octet-stream",
  ".json": "application/json",
  ".png": "image/png",
  ".svg": "image/svg+xml",
};
const COMPRESSED = new Set([".html", ".js", ".css", ".wasm", ".data", ".json", ".svg"]);

// `extra` serves more files from memory (path to text), for tests; `seen` collects the
// paths asked for.
export function startServer(folder, port = 0, host = "127.0.0.1", { extra = {}, seen = null } = {}) {
  const root = resolve(folder);
  // Compressed once per file version (its size and time).
  const cache = new Map();

  async function body(path, info, gzip) {
    if (!gzip) return readFile(path);
    const key = `${path}:${info.size}:${info.mtimeMs}`;
    if (!cache.has(key)) cache.set(key, gzipSync(await readFile(path), { level: 6 }));
    return cache.get(key);
  }

  const server = createServer(async (request, response) => {
    const headers = {
      "Cross-Origin-Opener-Policy": "same-origin",
      "Cross-Origin-Embedder-Policy": "require-corp",
      "Cross-Origin-Resource-Policy": "same-origin",
      "X-Content-Type-Options": "nosniff",
      "Cache-Control": "no-cache",
    };
    if (request.method !== "GET" && request.method !== "HEAD") {
      response.writeHead(405, { ...headers, Allow: "GET, HEAD" }).end();
      return;
    }
    let name;
    try {
      name = decodeURIComponent(new URL(request.url, "http://x").pathname);
    } catch {
      response.writeHead(400, headers).end();
      return;
    }
    if (seen) seen.push(name);
    if (Object.hasOwn(extra, name)) {
      const data = Buffer.from(extra[name]);
      response.writeHead(200, { ...headers, "Content-Type": TYPES[extname(name)] || "text/plain",
        "Content-Length": data.length });
      response.end(request.method === "HEAD" ? undefined : data);
      return;
    }
    if (name.endsWith("/")) name += "index.html";
    const path = resolve(join(root, name));
    // Nothing outside the folder, and no hidden files.
    if ((path !== root && !path.startsWith(root + sep)) || name.includes("/.")) {
      response.writeHead(404, headers).end();
      return;
    }
    let info;
    try {
      info = await stat(path);
    } catch {
      info = null;
    }
    if (info === null || !info.isFile()) {
      response.writeHead(404, { ...headers, "Content-Type": "text/plain" }).end("not found\n");
      return;
    }
    const type = TYPES[extname(path)] || "application/octet-stream";
    const gzip = COMPRESSED.has(extname(path)) &&
        /\bgzip\b/.test(request.headers["accept-encoding"] || "");
    try {
      const data = await body(path, info, gzip);
      response.writeHead(200, {
        ...headers,
        "Content-Type": type,
        "Content-Length": data.length,
        ...(gzip ? { "Content-Encoding": "gzip", Vary: "Accept-Encoding" } : {}),
      });
      response.end(request.method === "HEAD" ? undefined : data);
    } catch {
      response.writeHead(500, headers).end();
    }
  });

  return new Promise((done, fail) => {
    server.once("error", fail);
    server.listen(port, host, () => done(server));
  });
}

const main = process.argv[1] && resolve(process.argv[1]) === resolve(new URL(import.meta.url).pathname);
if (main) {
  const args = process.argv.slice(2);
  let folder = "build/web";
  let port = Number(process.env.PORT || 8080);
  for (let i = 0; i < args.length; i++) {
    if (args[i] === "--port") port = Number(args[++i]);
    else folder = args[i];
  }
  if (!Number.isInteger(port) || port < 0 || port > 65535) {
    console.error("serve: the port must be a number from 0 to 65535");
    process.exit(2);
  }
  try {
    await stat(join(folder, "index.html"));
  } catch {
    console.error(`serve: no page in ${folder}: run make web first`);
    process.exit(1);
  }
  const server = await startServer(folder, port).catch((error) => {
    console.error(`serve: cannot listen on 127.0.0.1:${port}: ${error.message}`);
    process.exit(1);
  });
  console.log(`Blendrix: http://127.0.0.1:${server.address().port}/`);
  for (const signal of ["SIGINT", "SIGTERM"]) process.on(signal, () => server.close(() => process.exit(0)));
}
