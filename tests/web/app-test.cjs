// The page as an installed app would be used, in headless Chromium, served by tools/web-server as any host
// should serve it: a broken download is said in words and retried; a normal load logs no error; the manifest and the service worker pass Chromium's
// installability check; a player who leaves a level (the tab hidden) finds it on its pause screen with the
// game's time stood still, and resumes; offline, a reload and a new tab both play.
//
//   node tests/web/app-test.cjs PAGE_FOLDER OUTPUT_FOLDER
"use strict";

const assert = require("node:assert/strict");
const fs = require("node:fs");
const path = require("node:path");
const { chromium } = require("playwright-core");
const { chromiumOptions, colourOnPage, isOrange, pageArguments, startServer } = require("./page-support.cjs");

const [pageFolder, outputFolder] = pageArguments("app-test.cjs");

// The game's screen fills the canvas, which the page centres in the game's proportions.
const viewport = { width: 600, height: 900 };
const scale = Math.min(viewport.width / 540, viewport.height / 960);
const onPage = (x, y) => ({ x: (viewport.width - 540 * scale) / 2 + x * scale,
                            y: (viewport.height - 960 * scale) / 2 + y * scale });
// The pause screen's Resume button, in the game screen's pixels.
const resume = [{ x: 160, y: 535 }, { x: 400, y: 570 }];

const colourAt = (page, place) => colourOnPage(page, onPage(place.x, place.y));

async function pauseScreenUp(page) {
  for (const place of resume) {
    if (!isOrange(await colourAt(page, place))) return false;
  }
  return true;
}

async function played(page, url) {
  await page.goto(url);
  await page.waitForFunction(() => window.Module && Module.gearworkFirstFrame, null, { timeout: 60000 });
  await page.waitForTimeout(500);
}

const gameSeconds = (page) => page.evaluate(() => Module._gearwork_game_seconds());

// What a hidden tab tells the page; headless Chromium keeps every tab visible.
function setVisibility(page, state) {
  return page.evaluate((hidden) => {
    Object.defineProperty(document, "visibilityState", { configurable: true, get: () => hidden });
    Object.defineProperty(document, "hidden", { configurable: true, get: () => hidden === "hidden" });
    document.dispatchEvent(new Event("visibilitychange"));
  }, state);
}

async function main() {
  fs.rmSync(outputFolder, { recursive: true, force: true });
  fs.mkdirSync(outputFolder, { recursive: true });
  const { server, url } = await startServer(path.resolve(pageFolder));
  // A profile of its own, not an incognito one: an app is installed into a profile.
  const profile = fs.mkdtempSync(path.join(require("node:os").tmpdir(), "gearwork-app-test-"));
  const context = await chromium.launchPersistentContext(profile, chromiumOptions({ viewport }));
  try {
    const failing = context.pages()[0] || (await context.newPage());

    // A download that breaks is said in words, with a retry that then starts the game.
    await failing.route(/gearwork\.[0-9a-f]+\.wasm$/, (route) => route.abort("connectionreset"));
    await failing.goto(url + "index.html?seed=7");
    await failing.waitForSelector("#retry:not([hidden])", { timeout: 30000 });
    const said = await failing.textContent("#status");
    assert.match(said, /could not be downloaded/, `the page says what went wrong (${said})`);
    assert.equal(await failing.getAttribute("#status", "aria-live"), "polite", "the status is announced");
    await failing.screenshot({ path: path.join(outputFolder, "download-failed.png") });
    await failing.unroute(/gearwork\.[0-9a-f]+\.wasm$/);
    await failing.click("#retry");
    await failing.waitForFunction(() => window.Module && Module.gearworkFirstFrame, null, { timeout: 60000 });

    await failing.waitForTimeout(1000);
    await failing.close();

    const page = await context.newPage();
    const errors = [];
    page.on("pageerror", (error) => errors.push(error.message));
    page.on("console", (message) => { if (message.type() === "error") errors.push(message.text()); });
    page.on("requestfailed", (request) => errors.push(`${request.url()}: ${request.failure().errorText}`));
    page.on("response", (response) => { if (response.status() >= 400) errors.push(`${response.url()}: ${response.status()}`); });

    await played(page, url + "index.html?seed=7");
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.waitForTimeout(1500);
    assert.deepEqual(errors, [], "a normal load logs no error");

    const cdp = await context.newCDPSession(page);
    const { installabilityErrors } = await cdp.send("Page.getInstallabilityErrors");
    assert.deepEqual(installabilityErrors, [], "Chromium finds the page installable");
    const manifest = await (await page.request.get(url + "manifest.webmanifest")).json();
    assert.deepEqual(manifest.icons.filter((icon) => icon.type === "image/png").map((icon) => icon.sizes),
                     ["192x192", "512x512"]);

    // A timed level, left while it runs.
    await played(page, url + "index.html?seed=7&level=3");
    await page.waitForTimeout(1500);
    assert.ok(!(await pauseScreenUp(page)), "the level plays");
    const before = await gameSeconds(page);
    await page.waitForTimeout(500);
    assert.ok((await gameSeconds(page)) > before, "the game's time runs while the player looks");
    await setVisibility(page, "hidden");
    const away = await gameSeconds(page);
    await page.waitForTimeout(1500);
    assert.equal(await gameSeconds(page), away, "the game's time stands while the tab is hidden");
    assert.equal(await page.evaluate(() => Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : "suspended"),
                 "suspended", "the sound is suspended");
    await setVisibility(page, "visible");
    await page.waitForTimeout(800);
    await page.screenshot({ path: path.join(outputFolder, "back-from-hidden.png") });
    assert.ok(await pauseScreenUp(page), "the level waits on its pause screen");
    const resumeAt = onPage(270, 552);
    await page.mouse.click(resumeAt.x, resumeAt.y);
    await page.waitForTimeout(800);
    assert.ok(!(await pauseScreenUp(page)), "Resume goes back to the level");

    // Offline: the kept page and files play, in this tab and in a new one.
    await context.setOffline(true);
    await played(page, url + "index.html?seed=7");
    await page.screenshot({ path: path.join(outputFolder, "offline-reload.png") });
    // The first tab plays on: the new one says so, and plays once its player chooses to play there.
    const second = await context.newPage();
    await second.goto(url + "index.html?seed=7");
    await second.click("#playing-tab-play-here", { timeout: 60000 });
    await second.waitForFunction(() => window.Module && Module.gearworkFirstFrame, null, { timeout: 60000 });
    await second.waitForTimeout(500);
    await second.screenshot({ path: path.join(outputFolder, "offline-new-tab.png") });
    await context.setOffline(false);
  } finally {
    await context.close();
    server.kill();
    fs.rmSync(profile, { recursive: true, force: true });
  }
  console.log(`app test passed; screenshots in ${outputFolder}`);
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
