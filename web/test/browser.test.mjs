// The page in a real headless Chromium: it loads, a scripted sequence of touches plays the
// guide, the rules and a few shots with merges, and what the game shows matches the native
// game's headless driver playing the same taps with the same seed; a reload brings back
// the stored run, as the native game's next launch does (and fetches the remote tuning the
// address names, through the browser); a screenshot is not blank; a second tab on the same
// data folder is turned away. The page is served by web/serve.mjs
// on 127.0.0.1. BLENDRIX_NATIVE_GAME names the native build (scripts/web-test.sh sets it);
// BLENDRIX_WEB_SHOTS the folder the screenshots are kept in.
import { test } from "node:test";
import assert from "node:assert/strict";
import { execFile } from "node:child_process";
import { mkdir, mkdtemp, rm, writeFile } from "node:fs/promises";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { startServer } from "../serve.mjs";
import { Chromium, decodePng } from "./chromium.mjs";

const root = resolve(new URL("../..", import.meta.url).pathname);
const page = process.env.BLENDRIX_WEB_PAGE || join(root, "build/web");
const native = process.env.BLENDRIX_NATIVE_GAME || join(root, "build/asan/blendrix");
const shots = process.env.BLENDRIX_WEB_SHOTS || join(root, "build/web-test");
const SEED = 21;
const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

// One play, as steps both drivers understand: a tap on a column, a key, or a pause. The
// browser waits at least as long as the script and until no shot is in flight.
const GUIDE = [1, 1, 2, 2, 2];  // the guide's five shots
const PLAY = [2, 2, 2, 0, 2, 3];  // after the rules page: shots that merge up to a 6
const steps = [
  { wait: 1 },
  ...GUIDE.flatMap((col) => [{ tap: col }, { wait: 2.5 }]),
  { wait: 3 },
  // The first key shows the focus ring on the rules page's button, the second presses it.
  { key: "enter" }, { wait: 0.5 }, { key: "enter" }, { wait: 1.5 },
  ...PLAY.flatMap((col) => [{ tap: col }, { wait: 1.5 }]),
];

function nativeScript() {
  return steps.map((s) => (s.tap !== undefined ? `tap ${s.tap}` : s.key ? `key ${s.key}` : `wait ${s.wait}`))
    .join("\n") + "\ndump\npause\n";
}

function runNative(args) {
  return new Promise((done, fail) => {
    execFile(native, args, { timeout: 120000, env: { ...process.env, BLENDRIX_REMOTE_CONFIG: "",
      SDL_VIDEODRIVER: "offscreen", SDL_AUDIODRIVER: "dummy", ASAN_OPTIONS: "detect_leaks=0" } },
      (error, stdout, stderr) => (error ? fail(new Error(`${native}: ${error.message}\n${stderr}`)) : done(stdout)));
  });
}

// The native game's dumps: at the end of the play, and at the next launch in the same folder.
async function nativeDumps() {
  const dir = await mkdtemp(join(tmpdir(), "blendrix-web-native-"));
  try {
    const play = join(dir, "play.txt"), again = join(dir, "again.txt");
    await writeFile(play, nativeScript());
    await writeFile(again, "wait 1\ndump\n");
    const common = ["--headless", "--seed", String(SEED), "--data-dir", join(dir, "data")];
    const first = JSON.parse((await runNative([...common, "--script", play])).trim());
    const second = JSON.parse((await runNative([...common, "--script", again])).trim());
    return { first, second };
  } finally {
    await rm(dir, { recursive: true, force: true });
  }
}

// What the player sees of a run and what is kept of it: equal dumps on these mean the
// same game.
const KEPT = ["state", "mode", "score", "shownScore", "best", "board", "current", "next", "queue",
  "rainbowCount", "diamonds", "shownDiamonds", "screens"];
const seen = (dump) => Object.fromEntries(KEPT.map((key) => [key, dump[key]]));

async function dump(tab) {
  return tab.evaluate("window.blendrix && window.blendrix.dump()");
}

async function waitForGame(tab) {
  await tab.waitFor("window.blendrix && window.blendrix.dump() && window.blendrix.dump().state !== 'None' " +
    "&& window.blendrix.dump().screens.includes('Game')", 60000, "the game scene");
}

async function tap(tab, col) {
  const [x, y] = await tab.evaluate(`blendrix.columnPoint(${col})`);
  await tab.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [{ x, y }] });
  await sleep(40);
  await tab.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
}

async function key(tab, name) {
  const keys = { enter: ["Enter", 13] };
  const [code, vk] = keys[name];
  await tab.send("Input.dispatchKeyEvent", { type: "keyDown", key: code, code, windowsVirtualKeyCode: vk });
  await tab.send("Input.dispatchKeyEvent", { type: "keyUp", key: code, code, windowsVirtualKeyCode: vk });
}

async function play(tab) {
  for (const step of steps) {
    if (step.tap !== undefined) await tap(tab, step.tap);
    else if (step.key) await key(tab, step.key);
    else {
      await sleep(step.wait * 1000);
      await tab.waitFor("!window.blendrix.dump().animating", 10000, "the shot to land");
    }
  }
}

// A picture of the page, kept for a person to look at; false when it is one flat field.
async function screenshot(tab, name) {
  const shot = await tab.send("Page.captureScreenshot", { format: "png" });
  const png = Buffer.from(shot.data, "base64");
  await mkdir(shots, { recursive: true });
  await writeFile(join(shots, `${name}.png`), png);
  const { pixels } = decodePng(png);
  const counts = new Map();
  for (const [r, g, b] of pixels) counts.set((r << 16) | (g << 8) | b, (counts.get((r << 16) | (g << 8) | b) || 0) + 1);
  const commonest = Math.max(...counts.values());
  return { colours: counts.size, flatShare: commonest / pixels.length };
}

function spread(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const at = (q) => sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
  return `min ${sorted[0].toFixed(2)} ms, median ${at(0.5).toFixed(2)} ms, ` +
    `95th ${at(0.95).toFixed(2)} ms, max ${sorted[sorted.length - 1].toFixed(2)} ms over ${sorted.length} frames`;
}

test("the page plays in headless Chromium as the native game does", { timeout: 240000 }, async (t) => {
  const expected = await nativeDumps();
  const seenPaths = [];
  const server = await startServer(page, 0, "127.0.0.1", {
    extra: { "/remote-config.json": JSON.stringify({ BoosterDiscountPercent: 20 }) },
    seen: seenPaths,
  });
  const url = `http://127.0.0.1:${server.address().port}/?seed=${SEED}&ads=fill=0`;
  const browser = await Chromium.launch({ width: 540, height: 960 });
  try {
    const tab = await browser.open("about:blank");
    const errors = [];
    tab.on("Runtime.exceptionThrown", (event) => errors.push(event.exceptionDetails.exception?.description ||
      event.exceptionDetails.text));
    await tab.send("Emulation.setTouchEmulationEnabled", { enabled: true, maxTouchPoints: 1 });
    await tab.send("Page.navigate", { url });
    await waitForGame(tab);
    assert.equal(await tab.evaluate("document.getElementById('message').hidden"), true, "no message on the page");
    assert.equal(await tab.evaluate("document.documentElement.scrollHeight <= innerHeight && " +
      "document.documentElement.scrollWidth <= innerWidth"), true, "no scroll bars");

    await play(tab);
    assert.equal(await tab.evaluate("Module.SDL2.audioContext.state"), "running", "sound started with the touches");
    const played = await dump(tab);
    assert.deepEqual(seen(played), seen(expected.first), "the play ends as the native game's does");
    assert.ok(played.score > 20, "the shots after the guide merged");
    const during = await screenshot(tab, "web-play");
    assert.ok(during.colours > 50 && during.flatShare < 0.9, `the picture shows the game (${JSON.stringify(during)})`);
    const frames = await tab.evaluate("blendrix.frameTimes()");
    t.diagnostic(`frame work in headless Chromium (SwiftShader): ${spread(frames.slice(60))}`);

    // Leaving the page stores the run and writes the folder back; the next load finds it.
    // This one also takes its tuning from the site, fetched by a worker thread.
    await tab.evaluate("window.leftBehind = true");
    await tab.send("Page.navigate", { url: `${url}&config=/remote-config.json` });
    await tab.waitFor("!window.leftBehind", 20000, "the reload");
    await waitForGame(tab);
    await sleep(1000);
    const back = await dump(tab);
    assert.deepEqual(seen(back), seen(expected.second), "the reload shows the run the native game's next launch shows");
    assert.ok(seenPaths.includes("/remote-config.json"), "the game fetched its remote tuning");
    const after = await screenshot(tab, "web-after-reload");
    assert.ok(after.colours > 50 && after.flatShare < 0.9, `the picture shows the game (${JSON.stringify(after)})`);

    // One tab per data folder: a second one says so instead of starting a game.
    const second = await browser.open(url);
    await second.waitFor("!document.getElementById('message').hidden", 20000, "the second tab's message");
    assert.match(await second.evaluate("document.getElementById('message-text').textContent"), /already open/);
    await screenshot(second, "web-second-tab");
    assert.deepEqual(errors, [], "no script error on the page");
  } finally {
    await browser.close();
    server.close();
  }
});
