// What the browser tests and the measurements share: the page served as tools/web serve serves it, the
// machine's Chromium, the game's places and colours on its screen, and the pixels of a screenshot.
"use strict";

const { execFileSync, spawn } = require("node:child_process");
const fs = require("node:fs");
const path = require("node:path");

const root = path.resolve(__dirname, "..", "..");

// The page folder and the second argument a script was given, or its usage and exit; a second argument in
// brackets may be left out.
function pageArguments(script, rest = "OUTPUT_FOLDER") {
  const [pageFolder, second] = process.argv.slice(2);
  const needed = !rest.startsWith("[");
  if (!pageFolder || (needed && !second) || !fs.existsSync(path.join(pageFolder, "index.html"))) {
    console.error(`usage: ${script} PAGE_FOLDER ${rest} (build the page with tools/web)`);
    process.exit(2);
  }
  return [pageFolder, second];
}

// tools/web-server on a free port of the loopback; resolves to the server's process and the page's folder URL.
function startServer(folder) {
  return new Promise((resolve, reject) => {
    const server = spawn("/usr/bin/python3", [path.join(root, "tools", "web-server"), folder, "0"],
                         { stdio: ["ignore", "pipe", "inherit"] });
    server.stdout.setEncoding("utf8");
    server.stdout.once("data", (line) => {
      const port = /:(\d+)\//.exec(line);
      port ? resolve({ server, url: `http://127.0.0.1:${port[1]}/` }) : reject(new Error(line));
    });
    server.once("exit", (code) => reject(new Error(`web-server stopped (${code})`)));
  });
}

// Chromium is the one on PATH, or GEARWORK_CHROMIUM; playwright-core drives it and downloads nothing.
function chromiumPath() {
  return process.env.GEARWORK_CHROMIUM ||
         execFileSync("sh", ["-c", "command -v chromium || command -v chromium-browser"], { encoding: "utf8" }).trim();
}

// Nothing of Chromium's own reaches out to the network, and no GPU is needed.
const chromiumArgs = ["--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
                      "--disable-component-update", "--disable-sync"];

// The options for chromium.launch and chromium.launchPersistentContext, with a test's own added.
const chromiumOptions = (extra = {}) => ({ executablePath: chromiumPath(), args: chromiumArgs, ...extra });

// The page's errors and the game's error lines, each with the tab's name before it when given. The game's
// error lines start with its name; the seed note each start prints is not one of them.
function collectErrors(page, errors, name = "") {
  const said = (text) => errors.push(name ? `${name}: ${text}` : text);
  page.on("pageerror", (error) => said(error.message));
  page.on("console", (message) => {
    const text = message.text();
    if (text.startsWith("gearwork:") && !text.startsWith("gearwork: seed ")) said(text);
  });
}

// Places on the game's 540 x 960 screen, in its pixels from the top-left.
const places = {
  play: { x: 270, y: 480 },
  settings: { x: 270, y: 575 },
  touchControl: { x: 250, y: 505 },
  dragControl: { x: 365, y: 505 },
  closeSettings: { x: 160, y: 720 },
  // The map scrolls to the newest open level: an open level 2 stands where level 1 stood at first.
  levelTwoWhenOpen: { x: 378, y: 685 },
};

// The game's buttons that are chosen or open, and its chosen controls, are orange.
const isOrange = ([r, g, b]) => r > 180 && g > 100 && b < 110;

// What a player finds of the progress kept: the colours ([r, g, b]) of the two controls in the settings, and
// of level 2's button on the map. The player is { click(place, settleMs), colourAt(place), shot(name) }.
async function readProgress(player, step) {
  await player.click(places.settings, 1200);
  const touch = await player.colourAt(places.touchControl);
  const drag = await player.colourAt(places.dragControl);
  await player.shot(`${step}-settings`);
  await player.click(places.closeSettings, 600);
  await player.click(places.play, 1200);
  const levelTwo = await player.colourAt(places.levelTwoWhenOpen);
  await player.shot(`${step}-map`);
  return { touch, drag, levelTwo };
}

// The RGBA pixels of a PNG screenshot, decoded by the page's own browser: { width, height, data }.
function pngPixels(page, png) {
  return page.evaluate(async (data) => {
    const image = new Image();
    image.src = "data:image/png;base64," + data;
    await image.decode();
    const copy = document.createElement("canvas");
    copy.width = image.width;
    copy.height = image.height;
    const context = copy.getContext("2d");
    context.drawImage(image, 0, 0);
    const pixels = context.getImageData(0, 0, image.width, image.height);
    return { width: pixels.width, height: pixels.height, data: Array.from(pixels.data) };
  }, png.toString("base64"));
}

// The colour at a point of the page, as [r, g, b], read off a screenshot (the canvas itself keeps no drawing
// between frames).
async function colourOnPage(page, point) {
  const png = await page.screenshot({ clip: { x: Math.round(point.x), y: Math.round(point.y), width: 1, height: 1 } });
  return (await pngPixels(page, png)).data.slice(0, 3);
}

module.exports = {
  chromiumOptions, collectErrors, colourOnPage, isOrange, pageArguments, places, pngPixels, readProgress,
  startServer,
};
