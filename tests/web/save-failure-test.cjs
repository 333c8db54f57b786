// A save that the browser's storage refuses (its quota full) is shown to the player on screen, once, as the
// window shows a save the disk refuses; the game goes on. The page runs in headless Chromium with IndexedDB's
// writes made to fail after the page has loaded; the game's log (?log) says what it told the player.
//
//   node tests/web/save-failure-test.cjs PAGE_FOLDER OUTPUT_FOLDER
"use strict";

const assert = require("node:assert/strict");
const { execFileSync } = require("node:child_process");
const fs = require("node:fs");
const http = require("node:http");
const path = require("node:path");
const { chromium } = require("playwright-core");

const [pageFolder, outputFolder] = process.argv.slice(2);
if (!pageFolder || !outputFolder || !fs.existsSync(path.join(pageFolder, "index.html"))) {
  console.error("usage: save-failure-test.cjs PAGE_FOLDER OUTPUT_FOLDER (build the page with tools/web)");
  process.exit(2);
}

// The game's 540 x 960 screen fills this page exactly.
const viewport = { width: 540, height: 960 };
const places = { settings: { x: 270, y: 575 }, touchControl: { x: 250, y: 505 }, dragControl: { x: 365, y: 505 },
                 closeSettings: { x: 160, y: 720 } };
const told = "Told the player: Your progress cannot be saved in this browser";

function serve(folder) {
  const types = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm" };
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, "http://localhost").pathname).replace(/^\/+/, "");
    const file = path.join(folder, name || "index.html");
    if (!file.startsWith(folder) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, { "Content-Type": types[path.extname(file)] || "application/octet-stream" });
    fs.createReadStream(file).pipe(response);
  });
  return new Promise((resolve) => server.listen(0, "127.0.0.1", () => resolve(server)));
}

function chromiumPath() {
  return process.env.GEARWORK_CHROMIUM || execFileSync("sh", ["-c", "command -v chromium || command -v chromium-browser"],
                                                        { encoding: "utf8" }).trim();
}

async function main() {
  fs.mkdirSync(outputFolder, { recursive: true });
  const server = await serve(path.resolve(pageFolder));
  const browser = await chromium.launch({ executablePath: chromiumPath(), args: ["--disable-gpu", "--no-first-run"] });
  try {
    const page = await browser.newPage({ viewport });
    const lines = [];
    page.on("console", (message) => lines.push(message.text()));
    // Once window.gearworkFailSaves is set, every record IndexedDB is asked to store is refused as a full
    // quota would refuse it.
    await page.addInitScript(() => {
      const put = IDBObjectStore.prototype.put;
      IDBObjectStore.prototype.put = function (...args) {
        if (window.gearworkFailSaves) throw new DOMException("The quota has been exceeded.", "QuotaExceededError");
        return put.apply(this, args);
      };
    });
    await page.goto(`http://127.0.0.1:${server.address().port}/index.html?seed=7&log`);
    await page.waitForFunction(() => window.Module && Module.gearworkFirstFrame && Module.gearworkStorage.loaded,
                               null, { timeout: 120000 });
    await page.waitForTimeout(800);
    assert.equal(lines.filter((line) => line.includes(told)).length, 0, "told before anything failed");

    await page.evaluate(() => { window.gearworkFailSaves = true; });
    // Two settings changes, each a save that fails.
    for (const control of [places.touchControl, places.dragControl]) {
      await page.mouse.click(places.settings.x, places.settings.y);
      await page.waitForTimeout(600);
      await page.mouse.click(control.x, control.y);
      await page.waitForTimeout(300);
      await page.mouse.click(places.closeSettings.x, places.closeSettings.y);
      await page.waitForFunction(() => Module.gearworkStorage.failure && !Module.gearworkStorage.syncing, null,
                                 { timeout: 30000 });
      await page.waitForTimeout(500);
      if (control === places.touchControl) await page.screenshot({ path: path.join(outputFolder, "save-failed.png") });
    }
    const toldLines = lines.filter((line) => line.includes(told));
    assert.equal(toldLines.length, 1, `told once, not ${toldLines.length} times:\n${toldLines.join("\n")}`);
    assert.match(toldLines[0], /QuotaExceededError|quota/i);
    console.log(`save failure test passed; screenshot in ${outputFolder}`);
  } finally {
    await browser.close();
    server.close();
  }
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
