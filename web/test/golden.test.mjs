// The golden runs (tests/golden/cases) played by the node build of the game: the same
// scripts, seeds and data-folder steps as GoldenRunTest, and the same dumps byte for byte.
// BLENDRIX_NODE_GAME names the build (scripts/web-test.sh sets it); BLENDRIX_GOLDEN_ONLY
// (a regular expression) plays only the cases it matches.
import { test } from "node:test";
import assert from "node:assert/strict";
import { execFile } from "node:child_process";
import { mkdtemp, readdir, readFile, rm, writeFile } from "node:fs/promises";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";

const root = resolve(new URL("../..", import.meta.url).pathname);
const cases = join(root, "tests/golden/cases");
const game = process.env.BLENDRIX_NODE_GAME || join(root, "build/web-tree/blendrix.js");
const jobs = Math.max(1, Number(process.env.JOBS) || 4);
// A case plays in a few seconds; a hung one is cut off.
const RUN_TIMEOUT_MS = 120000;

// What GoldenRunTest's parser makes of a case: runs, each with the preferences set before it.
function parse(text) {
  const steps = [{ prefs: [], seed: "", script: "" }];
  for (const line of text.split("\n").slice(0, text.endsWith("\n") ? -1 : undefined)) {
    const last = steps[steps.length - 1];
    if (line.startsWith("@prefs ")) {
      const rest = line.slice(7);
      const space = rest.indexOf(" ");
      if (last.seed) steps.push({ prefs: [], seed: "", script: "" });
      steps[steps.length - 1].prefs.push(space < 0 ? [rest, ""] : [rest.slice(0, space), rest.slice(space + 1)]);
    } else if (line.startsWith("@run ")) {
      if (last.seed) steps.push({ prefs: [], seed: "", script: "" });
      steps[steps.length - 1].seed = line.slice(5);
    } else if (last.seed) {
      last.script += line + "\n";
    }
  }
  return steps;
}

function run(args) {
  const env = { ...process.env };
  delete env.BLENDRIX_REMOTE_CONFIG;
  return new Promise((done) => {
    execFile("node", ["--no-experimental-fetch", game, ...args],
      { env, timeout: RUN_TIMEOUT_MS, maxBuffer: 64 * 1024 * 1024 },
      (error, stdout, stderr) => {
        const status = error ? (typeof error.code === "number" ? error.code : -1) : 0;
        done({ stdout, stderr, status });
      });
  });
}

async function play(name) {
  const dir = await mkdtemp(join(tmpdir(), `blendrix-web-golden-${name}-`));
  try {
    const steps = parse(await readFile(join(cases, `${name}.script`), "utf8"));
    let out = "";
    let index = 0;
    for (const step of steps) {
      for (const [key, value] of step.prefs) {
        const said = await run(["prefs", "set", key, value, "--data-dir", dir]);
        assert.equal(said.status, 0, `@prefs ${key}: ${said.stderr}`);
      }
      if (!step.seed) continue;
      const script = join(dir, `run${index++}.txt`);
      await writeFile(script, step.script);
      out += `## run seed ${step.seed}\n`;
      const result = await run(["--headless", "--seed", step.seed, "--script", script, "--data-dir", dir]);
      out += result.stdout + `## exit ${result.status}\n`;
    }
    return out;
  } finally {
    await rm(dir, { recursive: true, force: true });
  }
}

function firstDifference(actual, expected) {
  const a = actual.split("\n"), e = expected.split("\n");
  for (let i = 0; i < Math.max(a.length, e.length); i++) {
    if (a[i] !== e[i]) return `line ${i + 1}\nexpected: ${e[i]}\nactual:   ${a[i]}`;
  }
  return "";
}

const only = new RegExp(process.env.BLENDRIX_GOLDEN_ONLY || "");
const names = (await readdir(cases)).filter((f) => f.endsWith(".script")).map((f) => f.slice(0, -7))
  .filter((name) => only.test(name)).sort();

test("golden runs under node", { concurrency: jobs }, async (t) => {
  await Promise.all(names.map((name) => t.test(name, async () => {
    const expected = await readFile(join(cases, `${name}.dumps`), "utf8");
    const actual = await play(name);
    assert.ok(actual === expected, `${name} ${firstDifference(actual, expected)}`);
  })));
});
