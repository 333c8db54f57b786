// The browser page's figures, measured in headless Chromium through its DevTools protocol and printed one a
// line ("web: NAME VALUE UNIT"):
//   - a cold load on a phone (390 x 844 CSS px at 3 device pixels each, touch, the CPU slowed 4 times, a slow
//     mobile network of 562.5 ms latency and 180 kB/s): bytes over the wire and the first frame;
//   - a second visit on the same phone, and a cold load on the desktop over the loopback;
//   - the sharpness of the title's text on the phone: the largest brightness step between neighbouring pixels;
//   - Chromium's CPU on the desktop for level 1 with a swap every 1.5 s, for the idle home screen and for a
//     blank page, in % of a core;
//   - the game clock of timed level 3 over 20 s of wall time with the browser drawing 20 frames a second.
//
//   node tests/web/measure.cjs PAGE_FOLDER [ONLY]     (ONLY: phone, desktop, cpu or clock)
//
// The page is served by tools/web-server, as tools/web serve does. Chromium is the one on PATH, or
// GEARWORK_CHROMIUM; playwright-core drives it and downloads nothing.
"use strict";

const fs = require("node:fs");
const path = require("node:path");
const { chromium } = require("playwright-core");
const { chromiumOptions, pageArguments, pngPixels, startServer } = require("./page-support.cjs");

const [pageFolder, only] = pageArguments("measure.cjs", "[phone|desktop|cpu|clock]");

const phone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const desktop = { viewport: { width: 1280, height: 800 }, deviceScaleFactor: 1 };
const slowNetwork = { offline: false, latency: 562.5, downloadThroughput: 180 * 1024, uploadThroughput: 84 * 1024 };

function figure(name, value, unit, note = "") {
  console.log(`web: ${name} ${value} ${unit}${note ? "  (" + note + ")" : ""}`);
}

async function launch() {
  return chromium.launch(chromiumOptions());
}

// A page whose bytes on the wire are counted, with the phone's CPU and network when asked.
async function openPage(context, { slow }) {
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await cdp.send("Network.enable");
  const counted = { bytes: 0 };
  cdp.on("Network.loadingFinished", (event) => { counted.bytes += event.encodedDataLength; });
  if (slow) {
    await cdp.send("Network.emulateNetworkConditions", slowNetwork);
    await cdp.send("Emulation.setCPUThrottlingRate", { rate: 4 });
  }
  return { page, cdp, counted };
}

async function firstFrame(page, url) {
  await page.goto(url);
  await page.waitForFunction(() => window.Module && Module.gearworkFirstFrame, null, { timeout: 180000, polling: 50 });
  return page.evaluate(() => Module.gearworkFirstFrame);
}

// The largest step in brightness between two neighbouring pixels of a region of a screenshot.
async function sharpness(page, clip) {
  const { width, height, data } = await pngPixels(page, await page.screenshot({ clip }));
  const light = (i) => 0.299 * data[i] + 0.587 * data[i + 1] + 0.114 * data[i + 2];
  let best = 0;
  for (let y = 0; y + 1 < height; y += 1) {
    for (let x = 0; x + 1 < width; x += 1) {
      const here = light((y * width + x) * 4);
      best = Math.max(best, Math.abs(here - light((y * width + x + 1) * 4)),
                      Math.abs(here - light(((y + 1) * width + x) * 4)));
    }
  }
  return Math.round(best);
}

// The game's screen (540 x 960) letterboxed in a viewport, in CSS pixels.
function gameBox(viewport) {
  const scale = Math.min(viewport.width / 540, viewport.height / 960);
  return { x: (viewport.width - 540 * scale) / 2, y: (viewport.height - 960 * scale) / 2, scale };
}

async function measurePhone(url) {
  const browser = await launch();
  try {
    const context = await browser.newContext(phone);
    const first = await openPage(context, { slow: true });
    const frame = await firstFrame(first.page, url);
    await first.page.waitForTimeout(3000);
    figure("phone-cold-transfer", first.counted.bytes, "bytes");
    figure("phone-cold-first-frame", Math.round(frame), "ms");
    // The title on the home screen ("Gearwork", near the top of the game's screen).
    const box = gameBox(phone.viewport);
    const title = { x: box.x + 60 * box.scale, y: box.y + 285 * box.scale, width: 420 * box.scale, height: 90 * box.scale };
    figure("phone-title-sharpness", await sharpness(first.page, title), "of 255");
    await first.page.screenshot({ path: path.join(require("node:os").tmpdir(), "gearwork-phone.png") });
    const kept = await first.page.evaluate(() => navigator.serviceWorker
      ? Promise.race([navigator.serviceWorker.ready.then(() => true), new Promise((r) => setTimeout(() => r(false), 20000))])
      : false);
    await first.page.close();
    const second = await openPage(context, { slow: true });
    figure("phone-second-visit-first-frame", Math.round(await firstFrame(second.page, url)), "ms",
           kept ? "kept by the service worker" : "no service worker: the browser's cache");
  } finally {
    await browser.close();
  }
}

async function measureDesktop(url) {
  const browser = await launch();
  try {
    const context = await browser.newContext(desktop);
    const { page } = await openPage(context, { slow: false });
    figure("desktop-cold-first-frame", Math.round(await firstFrame(page, url)), "ms", "loopback");
  } finally {
    await browser.close();
  }
}

// CPU seconds of Chromium's processes (every process below this one) so far.
function chromiumCpuSeconds() {
  const tick = 100;
  const children = new Map();
  for (const entry of fs.readdirSync("/proc")) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const stat = fs.readFileSync(`/proc/${entry}/stat`, "utf8");
      const fields = stat.slice(stat.lastIndexOf(")") + 2).split(" ");
      children.set(Number(entry), { parent: Number(fields[1]), cpu: (Number(fields[11]) + Number(fields[12])) / tick });
    } catch {
      // the process has gone
    }
  }
  const below = (pid) => {
    let at = children.get(pid);
    for (let hops = 0; at && hops < 64; hops += 1) {
      if (at.parent === process.pid) return true;
      at = children.get(at.parent);
    }
    return false;
  };
  let total = 0;
  for (const [pid, info] of children) {
    if (below(pid)) total += info.cpu;
  }
  return total;
}

async function cpuShare(seconds, during = async () => {}) {
  const before = chromiumCpuSeconds();
  const started = Date.now();
  await during(seconds * 1000);
  const wall = (Date.now() - started) / 1000;
  return Math.round((1000 * (chromiumCpuSeconds() - before)) / wall) / 10;
}

async function measureCpu(url) {
  const browser = await launch();
  try {
    const context = await browser.newContext(desktop);
    const page = await context.newPage();
    await page.goto("about:blank");
    await page.waitForTimeout(2000);
    figure("cpu-blank-page", await cpuShare(15, (ms) => page.waitForTimeout(ms)), "% of a core");

    await firstFrame(page, url);
    // Once the service worker has kept the files and the page has come to rest.
    await page.evaluate(() => navigator.serviceWorker && navigator.serviceWorker.ready);
    await page.waitForTimeout(6000);
    figure("cpu-idle-home", await cpuShare(15, (ms) => page.waitForTimeout(ms)), "% of a core");

    await firstFrame(page, url + (url.includes("?") ? "&" : "?") + "level=1");
    await page.waitForTimeout(4000);
    const box = gameBox(desktop.viewport);
    const at = (row, column) => ({ x: box.x + (270 + 96 * (-2.08 + 0.6 * column)) * box.scale,
                                   y: box.y + (480 - 96 * (-2.54 + 0.6 * row)) * box.scale });
    const swapEvery = async (ms) => {
      const end = Date.now() + ms;
      for (let turn = 0; Date.now() < end; turn += 1) {
        const from = at(3 + (turn % 3), 3);
        const to = at(3 + (turn % 3), 4);
        await page.mouse.move(from.x, from.y);
        await page.mouse.down();
        await page.mouse.move(to.x, to.y, { steps: 4 });
        await page.mouse.up();
        await page.waitForTimeout(Math.max(0, Math.min(1500, end - Date.now())));
      }
    };
    figure("cpu-level-swap-every-1.5s", await cpuShare(15, swapEvery), "% of a core");
  } finally {
    await browser.close();
  }
}

async function measureClock(url) {
  const browser = await launch();
  try {
    const context = await browser.newContext(desktop);
    // A browser that draws 20 frames a second, as a slow phone does.
    await context.addInitScript(() => {
      window.requestAnimationFrame = (callback) => setTimeout(() => callback(performance.now()), 50);
    });
    const page = await context.newPage();
    await firstFrame(page, url + (url.includes("?") ? "&" : "?") + "level=3");
    await page.waitForTimeout(2000);
    const read = () => page.evaluate(() => (Module._gearwork_game_seconds ? Module._gearwork_game_seconds() : NaN));
    const before = await read();
    const started = Date.now();
    await page.waitForTimeout(20000);
    const advanced = (await read()) - before;
    const wall = (Date.now() - started) / 1000;
    figure("clock-20fps-game-seconds", Number.isNaN(advanced) ? "unknown" : advanced.toFixed(2), "s",
           `over ${wall.toFixed(2)} s of wall time`);
  } finally {
    await browser.close();
  }
}

async function main() {
  const { server, url } = await startServer(path.resolve(pageFolder));
  try {
    const page = url + "index.html?seed=7";
    const parts = { phone: measurePhone, desktop: measureDesktop, cpu: measureCpu, clock: measureClock };
    for (const [name, measure] of Object.entries(parts)) {
      if (!only || only === name) await measure(page);
    }
  } finally {
    server.kill();
  }
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
