// Runs before the game inside the page's script: the command line from the page's address, durable
// IndexedDB writes, and the end of the loading screen at the first frame drawn.

// "index.html?seed=7&log" starts the game as "--seed 7 --log". A link can come from anyone, so only the
// options that choose boards, a screen or the log pass, never one that names a file or a folder.
Module["arguments"] = Module["arguments"] || [];
const addressOptions = new Set(["seed", "log", "open", "level"]);
for (const [name, value] of new URLSearchParams(location.search)) {
  if (addressOptions.has(name)) {
    Module["arguments"].push("--" + name);
    if (value !== "") {
      Module["arguments"].push(value);
    }
  }
}

// A saved game should outlive a power cut and the browser's clean-ups as far as the browser lets it:
// ask for persistent storage, and make every write transaction wait until it is on disk.
if (navigator.storage && navigator.storage.persist) {
  navigator.storage.persist().catch(() => {});
}
if (typeof IDBDatabase !== "undefined") {
  const transaction = IDBDatabase.prototype.transaction;
  IDBDatabase.prototype.transaction = function (stores, mode, options) {
    if (mode === "readwrite" && options === undefined) {
      return transaction.call(this, stores, mode, { durability: "strict" });
    }
    return transaction.call(this, stores, mode, options);
  };
}

// The first draw call is the first frame: the loading screen goes, and the time is kept for measurement.
(() => {
  const getContext = HTMLCanvasElement.prototype.getContext;
  HTMLCanvasElement.prototype.getContext = function (...args) {
    const context = getContext.apply(this, args);
    if (context && !context.gearworkWatched && typeof context.drawArrays === "function") {
      context.gearworkWatched = true;
      const drawArrays = context.drawArrays;
      context.drawArrays = function (...drawArgs) {
        context.drawArrays = drawArrays;
        setTimeout(() => {
          Module["gearworkFirstFrame"] = performance.now();
          const loading = document.getElementById("loading");
          if (loading) {
            loading.style.display = "none";
          }
        }, 0);
        return drawArrays.apply(context, drawArgs);
      };
    }
    return context;
  };
})();
