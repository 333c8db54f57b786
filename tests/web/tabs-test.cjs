// Two tabs of one browser profile share one saved game, and one of them plays at a time. Tab B is opened
// first; tab A, opened next, is told that the game is open in another tab and plays there instead, and wins
// level 1; tab B, told that the game now plays elsewhere, takes it back and changes a setting. Reloaded, each
// tab finds both: level 2 unlocked and the setting kept, and the tab that does not play says so. Before one
// tab played at a time, tab B's setting wrote back its old copy of the save and level 2 was locked again.
//
//   node tests/web/tabs-test.cjs PAGE_FOLDER OUTPUT_FOLDER
"use strict";

const assert = require("node:assert/strict");
const { execFileSync } = require("node:child_process");
const fs = require("node:fs");
const path = require("node:path");
const { chromium } = require("playwright-core");
const { pngPixels, startServer } = require("./page-support.cjs");

const [pageFolder, outputFolder] = process.argv.slice(2);
if (!pageFolder || !outputFolder || !fs.existsSync(path.join(pageFolder, "index.html"))) {
  console.error("usage: tabs-test.cjs PAGE_FOLDER OUTPUT_FOLDER (build the page with tools/web)");
  process.exit(2);
}

// The game's 540 x 960 screen fills this page exactly; places are in its pixels from the top-left.
const viewport = { width: 540, height: 960 };
const places = {
  play: { x: 270, y: 480 },
  settings: { x: 270, y: 575 },
  touchControl: { x: 250, y: 505 },
  dragControl: { x: 365, y: 505 },
  closeSettings: { x: 160, y: 720 },
  // The map scrolls to the newest open level: an open level 2 stands where level 1 stood at first.
  levelTwoWhenOpen: { x: 378, y: 685 },
};
const openElsewhere = "Gearwork is open in another tab";
const playingElsewhere = "Gearwork is now playing in another tab";

function chromiumPath() {
  return process.env.GEARWORK_CHROMIUM || execFileSync("sh", ["-c", "command -v chromium || command -v chromium-browser"],
                                                        { encoding: "utf8" }).trim();
}

const isOrange = ([r, g, b]) => r > 180 && g > 100 && b < 110;

class Tab {
  constructor(name, page, errors) {
    this.name = name;
    this.page = page;
    page.on("pageerror", (error) => errors.push(`${name}: ${error.message}`));
    // The game's error lines start with its name; the seed note each start prints is not one of them.
    page.on("console", (message) => {
      const text = message.text();
      if (text.startsWith("gearwork:") && !text.startsWith("gearwork: seed ")) errors.push(`${name}: ${text}`);
    });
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

  async colourAt(place) {
    const png = await this.page.screenshot({ clip: { x: place.x, y: place.y, width: 1, height: 1 } });
    return (await pngPixels(this.page, png)).data.slice(0, 3);
  }

  // What the player finds: the control chosen in the settings, and whether level 2 is open on the map.
  async progress(step) {
    await this.click(places.settings, 1200);
    const touch = isOrange(await this.colourAt(places.touchControl));
    await this.shot(`${step}-settings`);
    await this.click(places.closeSettings);
    await this.click(places.play, 1200);
    const levelTwo = isOrange(await this.colourAt(places.levelTwoWhenOpen));
    await this.shot(`${step}-map`);
    return { touch, levelTwo };
  }
}

async function main() {
  fs.rmSync(outputFolder, { recursive: true, force: true });
  fs.mkdirSync(outputFolder, { recursive: true });
  const { server, url: folderUrl } = await startServer(path.resolve(pageFolder));
  const url = `${folderUrl}index.html?seed=7`;
  const browser = await chromium.launch({
    executablePath: chromiumPath(),
    args: ["--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
           "--disable-component-update", "--disable-sync"],
  });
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
