// Headless Chromium driven over its DevTools protocol on 127.0.0.1, with nothing but
// node (20: its WebSocket needs --experimental-websocket). The browser is found on PATH
// or in $BLENDRIX_CHROMIUM; it gets a profile of its own, which goes with it.
import { spawn, execFileSync } from "node:child_process";
import { mkdir, mkdtemp, readFile, rm } from "node:fs/promises";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { inflateSync } from "node:zlib";

export function findChromium() {
  const named = process.env.BLENDRIX_CHROMIUM;
  if (named) return named;
  for (const name of ["chromium", "chromium-browser", "google-chrome"]) {
    try {
      return execFileSync("sh", ["-c", `command -v ${name}`], { encoding: "utf8" }).trim();
    } catch {
      // not this one
    }
  }
  throw new Error("no chromium on PATH (scripts/web-deps.sh installs it; BLENDRIX_CHROMIUM names another)");
}

const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

// A page's session: send(method, params) answers with the result; on(event, f) listens.
class Session {
  constructor(socket) {
    this.socket = socket;
    this.next = 1;
    this.waiting = new Map();
    this.listeners = new Map();
    socket.addEventListener("message", (event) => {
      const message = JSON.parse(event.data);
      if (message.id !== undefined) {
        const pending = this.waiting.get(message.id);
        this.waiting.delete(message.id);
        if (!pending) return;
        if (message.error) pending.fail(new Error(`${pending.method}: ${message.error.message}`));
        else pending.done(message.result);
      } else {
        for (const listener of this.listeners.get(message.method) || []) listener(message.params);
      }
    });
    socket.addEventListener("close", () => {
      for (const pending of this.waiting.values()) pending.fail(new Error("the browser went away"));
      this.waiting.clear();
    });
  }

  send(method, params = {}) {
    const id = this.next++;
    return new Promise((done, fail) => {
      this.waiting.set(id, { done, fail, method });
      this.socket.send(JSON.stringify({ id, method, params }));
    });
  }

  on(method, listener) {
    if (!this.listeners.has(method)) this.listeners.set(method, []);
    this.listeners.get(method).push(listener);
  }

  // The value of a page expression (awaited when it is a promise).
  async evaluate(expression) {
    const result = await this.send("Runtime.evaluate", { expression, awaitPromise: true, returnByValue: true });
    if (result.exceptionDetails) {
      const text = result.exceptionDetails.exception?.description || result.exceptionDetails.text;
      throw new Error(`${expression}: ${text}`);
    }
    return result.result.value;
  }

  // Polls `expression` until it is truthy; its last value, or an error after `ms`.
  async waitFor(expression, ms, what = expression) {
    const until = Date.now() + ms;
    for (;;) {
      const value = await this.evaluate(expression).catch(() => undefined);
      if (value) return value;
      if (Date.now() > until) throw new Error(`timed out after ${ms} ms waiting for ${what}`);
      await sleep(100);
    }
  }

  close() {
    this.socket.close();
  }
}

async function connect(url) {
  if (typeof WebSocket !== "function") throw new Error("node needs --experimental-websocket");
  const socket = new WebSocket(url);
  await new Promise((done, fail) => {
    socket.addEventListener("open", done, { once: true });
    socket.addEventListener("error", () => fail(new Error(`cannot reach ${url}`)), { once: true });
  });
  return new Session(socket);
}

export class Chromium {
  static async launch({ width = 540, height = 960, extra = [] } = {}) {
    const profile = await mkdtemp(join(tmpdir(), "blendrix-chromium-"));
    const args = [
      "--headless=new",
      "--remote-debugging-address=127.0.0.1",
      "--remote-debugging-port=0",
      `--user-data-dir=${profile}`,
      `--window-size=${width},${height}`,
      // This machine's network is closed: no calls home, no first-run pages.
      "--no-first-run",
      "--no-default-browser-check",
      "--disable-background-networking",
      "--disable-component-update",
      "--disable-sync",
      "--disable-quic",
      // WebGL without a GPU.
      "--use-angle=swiftshader",
      "--enable-unsafe-swiftshader",
      "--ignore-gpu-blocklist",
      // A hidden tab still runs its frames (timers and animation frames not slowed).
      "--disable-background-timer-throttling",
      "--disable-renderer-backgrounding",
      "--disable-backgrounding-occluded-windows",
      ...extra,
      "about:blank",
    ];
    // Chromium refuses to start as root with its sandbox; players are never root.
    if (process.getuid?.() === 0) args.unshift("--no-sandbox");
    // Its own scratch folders (org.chromium.Chromium.*) go inside the profile, which is
    // removed at close: a killed browser leaves nothing in the system's temporary folder.
    const scratch = join(profile, "tmp");
    await mkdir(scratch);
    const child = spawn(findChromium(), args, {
      stdio: ["ignore", "ignore", "pipe"],
      env: { ...process.env, TMPDIR: scratch },
    });
    let log = "";
    child.stderr.on("data", (chunk) => {
      log = (log + chunk).slice(-20000);
    });
    const browser = new Chromium(child, profile, () => log);
    try {
      browser.port = await browser.#devToolsPort();
    } catch (error) {
      await browser.close();
      throw new Error(`${error.message}\n${log}`);
    }
    return browser;
  }

  constructor(child, profile, log) {
    this.child = child;
    this.profile = profile;
    this.log = log;
    this.exited = new Promise((done) => child.once("exit", done));
  }

  async #devToolsPort() {
    const until = Date.now() + 30000;
    while (Date.now() < until) {
      if (this.child.exitCode !== null) throw new Error("chromium exited at start");
      const text = await readFile(join(this.profile, "DevToolsActivePort"), "utf8").catch(() => "");
      const port = Number(text.split("\n")[0]);
      if (port > 0) return port;
      await sleep(100);
    }
    throw new Error("chromium did not open its DevTools port in 30 s");
  }

  // A new tab at `url`, with a session on it.
  async open(url) {
    const response = await fetch(`http://127.0.0.1:${this.port}/json/new?${encodeURIComponent(url)}`, { method: "PUT" });
    const target = await response.json();
    const page = await connect(target.webSocketDebuggerUrl);
    page.targetId = target.id;
    await page.send("Page.enable");
    await page.send("Runtime.enable");
    return page;
  }

  async close() {
    if (this.child.exitCode === null) {
      this.child.kill("SIGTERM");
      const killed = await Promise.race([this.exited.then(() => true), sleep(5000).then(() => false)]);
      if (!killed) {
        this.child.kill("SIGKILL");
        await this.exited;
      }
    }
    // Its helpers may still be writing to the profile for a moment.
    await rm(this.profile, { recursive: true, force: true, maxRetries: 10, retryDelay: 200 });
  }
}

// An 8-bit RGB or RGBA PNG (what Chromium's screenshots are) as {width, height, pixels},
// one [r, g, b] per pixel, row by row.
export function decodePng(buffer) {
  let at = 8;
  let width = 0, height = 0, channels = 0;
  const data = [];
  while (at < buffer.length) {
    const length = buffer.readUInt32BE(at);
    const type = buffer.toString("latin1", at + 4, at + 8);
    const body = buffer.subarray(at + 8, at + 8 + length);
    if (type === "IHDR") {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      const depth = body[8], colour = body[9], interlace = body[12];
      if (depth !== 8 || (colour !== 2 && colour !== 6) || interlace !== 0) throw new Error("unsupported PNG");
      channels = colour === 6 ? 4 : 3;
    } else if (type === "IDAT") {
      data.push(body);
    }
    at += 12 + length;
  }
  const raw = inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const rows = [];
  let previous = Buffer.alloc(stride);
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (stride + 1)];
    const line = Buffer.from(raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1)));
    for (let x = 0; x < stride; x++) {
      const a = x >= channels ? line[x - channels] : 0;
      const b = previous[x];
      const c = x >= channels ? previous[x - channels] : 0;
      let add = 0;
      if (filter === 1) add = a;
      else if (filter === 2) add = b;
      else if (filter === 3) add = (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        add = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      line[x] = (line[x] + add) & 255;
    }
    rows.push(line);
    previous = line;
  }
  const pixels = [];
  for (const line of rows) {
    for (let x = 0; x < width; x++) pixels.push([line[x * channels], line[x * channels + 1], line[x * channels + 2]]);
  }
  return { width, height, pixels };
}
