// Two tabs of one browser profile share one saved game, and one of them plays at a time. Tab B is opened
// first; tab A, opened next, is told that the game is open in another tab and plays there instead, and wins
// level 1; tab B, told that the game now plays elsewhere, takes it back and changes a setting. Reloaded, each
// tab finds both: level 2 unlocked and the setting kept, and the tab that does not play says so. Before one
// tab played at a time, tab B's setting wrote back its old copy of the save and level 2 was locked again.
//
//   node tests/web/tabs-test.cjs PAGE_FOLDER OUTPUT_FOLDER
"use strict";

const assert = require("node:assert/strict");
const fs = require("node:fs");
const path = require("node:path");
const { chromium } = require("playwright-core");
const support = require("./page-support.cjs");
const { isOrange, places } = support;

const [pageFolder, outputFolder] = support.pageArguments("tabs-test.cjs");

// The game's 540 x 960 screen fills this page exactly: places on the page are places on the game's screen.
const viewport = { width: 540, height: 960 };
const openElsewhere = "Gearwork is open in another tab";
const playingElsewhere = "Gearwork is now playing in another tab";

class Tab {
  constructor(name, page, errors) {
    this.name = name;
    this.page = page;
    support.collectErrors(page, errors, name);
  }

  async shot(step) {
    await this.page.screenshot({ path: path.join(outputFolder, `${step}-tab-${this.name}.png`) });
  }

  async click(place, settle = 600) {
    await this.page.mouse.click(place.x, place.y);
    await this.page.waitForTimeout(settle);
  }

  // The game drew its first frame and every save so far is stored in IndexedDB.
  async playing() {
    await this.page.waitForFunction(() => window.Module && Module.gearworkFirstFrame, null, { timeout: 120000 });
    await this.page.waitForTimeout(1000);
    await this.stored();
  }

  async stored() {
    await this.page.waitForFunction(() => Module.gearworkStorage && Module.gearworkStorage.loaded &&
                                          !Module.gearworkStorage.syncing, null, { timeout: 30000 });
    assert.equal(await this.page.evaluate(() => Module.gearworkStorage.error), "", `${this.name}: storage error`);
  }

  // The title of the notice that this tab does not play, or "" when it plays.
  async notice() {
    return this.page.evaluate(() => {
      const overlay = document.getElementById("playing-tab");
      return overlay && overlay.style.display !== "none" ? overlay.querySelector("#playing-tab-title").textContent : "";
    });
  }

  async waitForNotice(title) {
    await this.page.waitForFunction((expected) => {
      const overlay = document.getElementById("playing-tab");
      return overlay && overlay.style.display !== "none" &&
             overlay.querySelector("#playing-tab-title").textContent === expected;
    }, title, { timeout: 30000 });
  }

  async playHere() {
    await this.page.click("#playing-tab-play-here");
  }

  colourAt(place) {
    return support.colourOnPage(this.page, place);
  }

  // What the player finds: the control chosen in the settings, and whether level 2 is open on the map.
  async progress(step) {
    const kept = await support.readProgress(this, step);
    return { touch: isOrange(kept.touch), levelTwo: isOrange(kept.levelTwo) };
  }
}

async function main() {
  fs.rmSync(outputFolder, { recursive: true, force: true });
  fs.mkdirSync(outputFolder, { recursive: true });
  const { server, url: folderUrl } = await support.startServer(path.resolve(pageFolder));
  const url = `${folderUrl}index.html?seed=7`;
  const browser = await chromium.launch(support.chromiumOptions());
  const errors = [];
  try {
    // One context is one browser profile: its tabs share IndexedDB, locks and messages.
    const context = await browser.newContext({ viewport });
    const b = new Tab("b", await context.newPage(), errors);
    await b.page.goto(url);
    await b.playing();
    assert.equal(await b.notice(), "", "the first tab plays");

    // A win of level 1, as the command line's "--open completed" counts it, is tab A's progress.
    const a = new Tab("a", await context.newPage(), errors);
    await a.page.goto(`${url}&open=completed`);
    await a.waitForNotice(openElsewhere);
    await a.page.waitForTimeout(1500);
    assert.equal(await a.page.evaluate(() => Module.gearworkFirstFrame), undefined,
                 "the second tab's game waits behind the notice");
    await a.shot("1-open-elsewhere");
    await a.playHere();
    await b.waitForNotice(playingElsewhere);
    await a.playing();
    await a.shot("2-won-level-1");
    await b.shot("2-stopped");

    // Tab B takes the game back; its copy of the save is from before tab A's win.
    await b.playHere();
    await a.waitForNotice(playingElsewhere);
    const storedByA = await a.page.evaluate(() => Module.gearworkStorage.stored);
    await b.playing();
    await b.click(places.settings, 1200);
    await b.click(places.touchControl, 500);
    assert.ok(isOrange(await b.colourAt(places.touchControl)), "tab B chose the touch control");
    await b.click(places.closeSettings);
    await b.stored();
    await a.shot("3-stopped");
    assert.equal(await a.notice(), playingElsewhere, "tab A says that it stopped");
    assert.equal(await a.page.evaluate(() => Module.gearworkStorage.stored), storedByA, "tab A stopped writing");

    await b.page.reload();
    await b.playing();
    const kept = await b.progress("4-b-reloaded");
    assert.deepEqual(kept, { touch: true, levelTwo: true }, "tab B's reload keeps the setting and the win");

    // Tab A's own reload (to the title screen): told that the game is open in tab B, then playing here finds
    // everything.
    await a.page.goto(url);
    await a.waitForNotice(openElsewhere);
    await a.playHere();
    await b.waitForNotice(playingElsewhere);
    await a.playing();
    const keptInA = await a.progress("5-a-reloaded");
    assert.deepEqual(keptInA, { touch: true, levelTwo: true }, "tab A's reload keeps the setting and the win");
    assert.equal(await b.notice(), playingElsewhere, "tab B says that it stopped");
    assert.deepEqual(errors, [], "the page reported errors");
  } finally {
    await browser.close();
    server.kill();
  }
  console.log(`tabs test passed; screenshots in ${outputFolder}`);
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
