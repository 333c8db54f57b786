// What the browser tests and the measurements share: the page served as tools/web serve serves it, and the
// pixels of a screenshot.
"use strict";

const { spawn } = require("node:child_process");
const path = require("node:path");

const root = path.resolve(__dirname, "..", "..");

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

module.exports = { startServer, pngPixels };
