// Runs before the game inside the page's script: the command line from the page's address, the saved game
// read from IndexedDB before the game starts, durable IndexedDB writes, a pause whenever the player leaves
// the page, and the end of the loading screen at the first frame drawn.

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

// The data folder is an IndexedDB-backed file system, read in full before the game starts (the game reads
// its preferences at once); src/engine/web/Persistence.cpp writes it back. Module.gearworkStorage tells the
// page (and the browser test) whether everything saved has been stored.
Module["gearworkMountStorage"] = (path, done) => {
  const storage = Module["gearworkStorage"] = { path: path, loaded: false, syncing: false, again: false,
                                                stored: 0, error: "", failure: "", told: false };
  FS.mkdirTree(path);
  FS.mount(IDBFS, {}, path);
  FS.syncfs(true, (error) => {
    if (error) {
      storage.error = String(error);
      storage.failure = storage.failure || storage.error;
      console.error("gearwork: the saved game cannot be read from the browser's storage: " + error);
    }
    storage.loaded = true;
    done();
  });
};
Module["preRun"] = [].concat(Module["preRun"] || [], () => {
  // Where the game keeps its data by default: $HOME/.local/share/gearwork (an address cannot choose another).
  addRunDependency("gearwork-storage");
  Module["gearworkMountStorage"]("/home/web_user/.local/share/gearwork",
                                 () => removeRunDependency("gearwork-storage"));
});

// A player who leaves the page (another tab, another window, the phone's home screen, the page closed) finds
// the level paused on return: game time stands while away and the sound is suspended.
(() => {
  let away = false;
  const setAway = (now) => {
    if (now === away || !Module["calledRun"]) {
      return;
    }
    away = now;
    Module["_gearwork_set_away"](now ? 1 : 0);
    const sound = Module["SDL2"] && Module["SDL2"].audioContext;
    if (sound) {
      (now ? sound.suspend() : sound.resume()).catch(() => {});
    }
  };
  const present = () => document.visibilityState === "visible" && document.hasFocus();
  document.addEventListener("visibilitychange", () => setAway(!present()));
  window.addEventListener("blur", () => setAway(true));
  window.addEventListener("focus", () => setAway(!present()));
  window.addEventListener("pagehide", () => setAway(true));
  window.addEventListener("pageshow", () => setAway(!present()));
  Module["gearworkAway"] = () => away;
  // A page at rest (src/engine/web/MainLoop.cpp) answers the player at the next animation frame.
  const wake = () => {
    if (Module["calledRun"]) {
      Module["_gearwork_wake"]();
    }
  };
  for (const name of ["pointerdown", "pointermove", "touchstart", "keydown", "wheel", "resize", "focus"]) {
    window.addEventListener(name, wake, { capture: true, passive: true });
  }
  document.addEventListener("visibilitychange", wake);
})();

// The first draw call is the first frame: the loading screen goes, and the time is kept for measurement.
// And SDL asks whether its frame's framebuffer is complete each time it draws into the frame, which makes
// the browser wait for everything drawn so far (a round trip to its GPU process, every frame): the answer
// for a framebuffer with the same texture attached does not change, so it is asked once.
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
      const attached = new Map();  // framebuffer: [texture, status once complete]
      let bound = null;
      const bindFramebuffer = context.bindFramebuffer;
      context.bindFramebuffer = function (target, framebuffer) {
        bound = framebuffer;
        return bindFramebuffer.call(context, target, framebuffer);
      };
      const framebufferTexture2D = context.framebufferTexture2D;
      context.framebufferTexture2D = function (target, attachment, textureTarget, texture, level) {
        if (bound && (!attached.has(bound) || attached.get(bound)[0] !== texture)) {
          attached.set(bound, [texture, 0]);
        }
        return framebufferTexture2D.call(context, target, attachment, textureTarget, texture, level);
      };
      const deleteFramebuffer = context.deleteFramebuffer;
      context.deleteFramebuffer = function (framebuffer) {
        attached.delete(framebuffer);
        return deleteFramebuffer.call(context, framebuffer);
      };
      const checkFramebufferStatus = context.checkFramebufferStatus;
      context.checkFramebufferStatus = function (target) {
        const known = bound && attached.get(bound);
        if (known && known[1] !== 0) {
          return known[1];
        }
        const status = checkFramebufferStatus.call(context, target);
        if (known && status === context.FRAMEBUFFER_COMPLETE) {
          known[1] = status;
        }
        return status;
      };
    }
    return context;
  };
})();
