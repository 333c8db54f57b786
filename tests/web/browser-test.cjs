// The web build played in headless Chromium the way a player would: load the page, choose the touch
// control in the settings, play a standing swap in level 1, win level 1, reload the page and find the
// settings and the progress (level 2 unlocked) kept. A screenshot of every step goes to the output folder.
//
//   node tests/web/browser-test.cjs PAGE_FOLDER OUTPUT_FOLDER
//
// Chromium is the one on PATH, or GEARWORK_CHROMIUM; playwright-core drives it and downloads nothing.
"use strict";

const assert = require("node:assert/strict");
const fs = require("node:fs");
const path = require("node:path");
const { chromium } = require("playwright-core");
const support = require("./page-support.cjs");
const { collectErrors, isOrange } = support;

const [pageFolder, outputFolder] = support.pageArguments("browser-test.cjs");

// The game's screen is 540 x 960 pixels showing 5.625 x 10 scene units around the origin; the page is
// deliberately of other proportions, so that every click goes through the letterbox.
const screen = { width: 540, height: 960, pixelsPerUnit: 96 };
const viewport = { width: 600, height: 900 };
const scale = Math.min(viewport.width / screen.width, viewport.height / screen.height);
const box = {
  x: (viewport.width - screen.width * scale) / 2,
  y: (viewport.height - screen.height * scale) / 2,
};
const onPage = (x, y) => ({ x: box.x + x * scale, y: box.y + y * scale });
const sceneToScreen = (x, y) => ({
  x: screen.width / 2 + x * screen.pixelsPerUnit,
  y: screen.height / 2 - y * screen.pixelsPerUnit,
});
// The centre of a board cell, row 0 at the bottom.
const cell = (row, column) => sceneToScreen(-2.08 + 0.6 * column, -2.54 + 0.6 * row);
// Places on the game's screen, in its pixels from the top-left.
const places = {
  ...support.places,
  levelOne: { x: 270, y: 685 },
  // Left of the button's number, which is drawn in white.
  levelTwo: { x: 378, y: 563 },
  scoreBox: { x: 20, y: 110, width: 250, height: 68 },
};

class Player {
  constructor(page) {
    this.page = page;
    this.step = 0;
  }

  async click(place, settle = 0) {
    const point = onPage(place.x, place.y);
    await this.page.mouse.click(point.x, point.y);
    if (settle > 0) await this.settle(settle);
  }

  async settle(milliseconds = 1200) {
    await this.page.waitForTimeout(milliseconds);
  }

  async shot(name) {
    this.step += 1;
    const file = path.join(outputFolder, `${String(this.step).padStart(2, "0")}-${name}.png`);
    await this.page.screenshot({ path: file });
    return file;
  }

  // The pixels of a region of the game's screen, to tell whether it changed.
  async region(area) {
    const from = onPage(area.x, area.y);
    return this.page.screenshot({
      clip: { x: from.x, y: from.y, width: area.width * scale, height: area.height * scale },
    });
  }

  // The colour at a place of the game's screen, as [r, g, b].
  colourAt(place) {
    return support.colourOnPage(this.page, onPage(place.x, place.y));
  }

  async load(url) {
    const started = Date.now();
    await this.page.goto(url);
    await this.page.waitForFunction(() => window.Module && Module.gearworkFirstFrame, null, { timeout: 120000 });
    const firstFrame = await this.page.evaluate(() => Module.gearworkFirstFrame);
    await this.settle(800);
    return { firstFrame, wall: Date.now() - started };
  }

  // Every save so far handed to IndexedDB and stored there.
  async storageSynced() {
    await this.page.waitForFunction(
      () => Module.gearworkStorage && Module.gearworkStorage.loaded && !Module.gearworkStorage.syncing,
      null,
      { timeout: 30000 },
    );
    const error = await this.page.evaluate(() => Module.gearworkStorage.error);
    assert.equal(error, "", "the browser's storage reported an error");
  }
}

// A swap under the touch control is a tap on each of two neighbouring gears; the first one that the score
// shows was a standing swap (the others swap back).
async function playStandingSwap(player) {
  const before = await player.region(places.scoreBox);
  const swaps = [];
  for (let row = 0; row < 8; row += 1) {
    for (let column = 0; column < 8; column += 1) {
      if (column < 7) swaps.push([cell(row, column), cell(row, column + 1)]);
      if (row < 7) swaps.push([cell(row, column), cell(row + 1, column)]);
    }
  }
  for (const [first, second] of swaps) {
    await player.click(first);
    await player.settle(150);
    await player.click(second);
    await player.settle(1300);
    if (!before.equals(await player.region(places.scoreBox))) {
      return true;
    }
  }
  return false;
}

async function main() {
  fs.rmSync(outputFolder, { recursive: true, force: true });
  fs.mkdirSync(outputFolder, { recursive: true });
  const { server, url: folderUrl } = await support.startServer(path.resolve(pageFolder));
  const url = `${folderUrl}index.html?seed=7`;
  const browser = await chromium.launch(support.chromiumOptions());
  const errors = [];
  try {
    const context = await browser.newContext({ viewport });
    const page = await context.newPage();
    collectErrors(page, errors);
    const player = new Player(page);

    const first = await player.load(url);
    console.log(`first frame ${Math.round(first.firstFrame)} ms after the page started loading`);
    await player.shot("loaded");

    await player.click(places.settings);
    await player.settle();
    assert.ok(isOrange(await player.colourAt(places.dragControl)), "drag is the first control");
    await player.click(places.touchControl);
    await player.settle(500);
    assert.ok(isOrange(await player.colourAt(places.touchControl)), "the touch control is chosen");
    await player.shot("settings-touch");
    // The first tap let the page play sound.
    assert.equal(await page.evaluate(() => Module.SDL2 && Module.SDL2.audioContext && Module.SDL2.audioContext.state),
                 "running", "sound plays after the first touch");
    await player.click(places.closeSettings);
    await player.settle(600);

    await player.click(places.play);
    await player.settle();
    await player.shot("map");
    assert.ok(!isOrange(await player.colourAt(places.levelTwo)), "level 2 is locked at first");
    await player.click(places.levelOne);
    await player.settle(2500);
    await player.shot("level-1");

    assert.ok(await playStandingSwap(player), "no swap on the board changed the score");
    await player.shot("after-swap");
    await player.storageSynced();

    // A win of level 1, as the command line's "--open completed" counts it, is the progress to keep.
    await player.load(`${url}&open=completed`);
    await player.shot("level-1-completed");
    await player.storageSynced();

    await player.load(url);
    await player.shot("reloaded");
    const kept = await support.readProgress(player, "after-reload");
    assert.ok(isOrange(kept.touch), "the touch control is kept");
    assert.ok(!isOrange(kept.drag), "drag is no longer chosen");
    assert.ok(isOrange(kept.levelTwo), `level 2 stays unlocked (its button is ${kept.levelTwo})`);
    assert.deepEqual(errors, [], "the page reported errors");
  } finally {
    await browser.close();
    server.kill();
  }
  console.log(`browser test passed; screenshots in ${outputFolder}`);
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
