// A save that the browser's storage refuses (its quota full) is shown to the player on screen, once, as the
// window shows a save the disk refuses; the game goes on. The page runs in headless Chromium with IndexedDB's
// writes made to fail after the page has loaded; the game's log (?log) says what it told the player.
//
//   node tests/web/save-failure-test.cjs PAGE_FOLDER OUTPUT_FOLDER
"use strict";

const assert = require("node:assert/strict");
const fs = require("node:fs");
const path = require("node:path");
const { chromium } = require("playwright-core");
const support = require("./page-support.cjs");
const { places } = support;

const [pageFolder, outputFolder] = support.pageArguments("save-failure-test.cjs");

// The game's 540 x 960 screen fills this page exactly.
const viewport = { width: 540, height: 960 };
const told = "Told the player: Your progress cannot be saved in this browser";

async function main() {
  fs.mkdirSync(outputFolder, { recursive: true });
  const { server, url } = await support.startServer(path.resolve(pageFolder));
  const browser = await chromium.launch(support.chromiumOptions());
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
    await page.goto(`${url}index.html?seed=7&log`);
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
    server.kill();
  }
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
