// One tab of a browser profile plays, and writes the saved game, at a time. The saved game is copied into
// memory when the game starts and the whole copy is written back to IndexedDB after every save: a second tab
// playing beside the first would write back its old copy over the first one's progress, and delete the files
// that the first one made since. So the tab that holds the lock "gearwork-playing-tab" reads the save and
// writes it; another tab shows that the game is open elsewhere and waits, the game not started, until its
// player chooses to play there. The tab that plays then asks the holder to give up: the holder stores what it
// has not stored yet, stops writing for good, lets go of the lock and says so; only then is the save read
// again, with everything the holder saved. A tab that stopped after it played reloads to take the game back,
// as its copy in memory is old.
//
// Module.gearworkPlayingTab.state: "asking", "elsewhere", "taking", "playing" or "stopped"; the game's
// storage (Persistence.cpp) reads and writes only while it is "playing".
(() => {
  const lockName = "gearwork-playing-tab";
  // A tab that does not answer within this time (frozen in the background) has its lock taken from it.
  const answerMilliseconds = 10000;
  const playHereKey = "gearworkPlayHere";
  const tab = (Module["gearworkPlayingTab"] = { state: "asking", mayWrite: () => tab.state === "playing" });

  if (!navigator.locks || typeof BroadcastChannel === "undefined") {
    // Without the browser's locks (an old browser, or a page not served securely) the tab plays as one
    // always did.
    tab.state = "playing";
    return;
  }

  // The saved game is read (pre.js) only once this tab plays; until then the game waits to start.
  const mount = Module["gearworkMountStorage"];
  let waitingMounts = [];
  Module["gearworkMountStorage"] = (path, done) => {
    if (waitingMounts) waitingMounts.push(() => mount(path, done));
    else mount(path, done);
  };
  const mountWaiting = () => {
    const mounts = waitingMounts || [];
    waitingMounts = null;
    for (const mountNow of mounts) mountNow();
  };

  // What this tab saved and IndexedDB has not stored yet is stored: the sync under way (and the one after
  // it, for a save made meanwhile) ends, and one more carries anything left. A store never read has nothing
  // to keep, and writing it would empty the saved game.
  tab.finishWrites = () => new Promise((finished) => {
    const whenIdle = () => {
      const storage = Module["gearworkStorage"];
      if (!storage || !storage.loaded) {
        finished();
      } else if (storage.syncing) {
        setTimeout(whenIdle, 20);
      } else {
        FS.syncfs(false, (error) => {
          if (error) console.error("gearwork: the game cannot be saved to the browser's storage: " + error);
          storage.stored += 1;
          finished();
        });
      }
    };
    whenIdle();
  });

  const channel = new BroadcastChannel(lockName);
  let overlay = null;

  function show(title, detail) {
    if (!overlay) {
      overlay = document.createElement("div");
      overlay.id = "playing-tab";
      overlay.setAttribute("role", "dialog");
      overlay.style.cssText =
        "position:fixed;inset:0;z-index:10;display:flex;flex-direction:column;align-items:center;" +
        "justify-content:center;gap:16px;padding:24px;box-sizing:border-box;background:#10141c;" +
        "color:#eee;font:18px sans-serif;text-align:center";
      const heading = document.createElement("div");
      heading.id = "playing-tab-title";
      heading.style.cssText = "font-size:22px;font-weight:bold";
      const text = document.createElement("div");
      text.id = "playing-tab-text";
      text.style.cssText = "max-width:420px;line-height:1.4";
      const button = document.createElement("button");
      button.id = "playing-tab-play-here";
      button.textContent = "Play here";
      button.style.cssText =
        "font:bold 20px sans-serif;padding:12px 32px;border:0;border-radius:8px;background:#f0a030;color:#000";
      button.addEventListener("click", playHere);
      overlay.append(heading, text, button);
      // Keys pressed in a tab that does not play reach no game.
      for (const type of ["keydown", "keyup", "keypress"]) {
        window.addEventListener(type, (event) => {
          if (overlay.style.display !== "none") event.stopImmediatePropagation();
        }, true);
      }
      document.body.append(overlay);
    }
    overlay.querySelector("#playing-tab-title").textContent = title;
    overlay.querySelector("#playing-tab-text").textContent = detail;
    overlay.querySelector("#playing-tab-play-here").disabled = false;
    overlay.style.display = "flex";
  }

  function hide() {
    if (overlay) overlay.style.display = "none";
  }

  // Holds the lock until the tab gives up (or the browser takes it, when a frozen tab does not answer).
  function hold(lock) {
    if (!lock) return undefined;
    tab.state = "playing";
    hide();
    mountWaiting();
    return new Promise((release) => {
      tab.release = release;
    });
  }

  function lost() {
    tab.state = "stopped";
    show("Gearwork is now playing in another tab",
         "Everything you did here is saved. Play here to go on in this tab: the other one then stops.");
  }

  // Asks again every second: a tab that took the game a moment ago may be the one playing by then. Only a
  // holder that never answers has the lock taken from it.
  function take() {
    tab.state = "taking";
    const ask = () => channel.postMessage("give up");
    ask();
    const asking = setInterval(ask, 1000);
    const stealing = setTimeout(() => {
      clearInterval(asking);
      navigator.locks.request(lockName, { steal: true }, hold).catch(lost);
    }, answerMilliseconds);
    navigator.locks.request(lockName, (lock) => {
      clearInterval(asking);
      clearTimeout(stealing);
      return tab.state === "taking" ? hold(lock) : undefined;
    }).catch(lost);
  }

  function playHere() {
    overlay.querySelector("#playing-tab-play-here").disabled = true;
    if (tab.state === "stopped") {
      // This tab's game holds an old copy of the save: it starts again, and takes the lock before it reads.
      sessionStorage.setItem(playHereKey, "1");
      location.reload();
      return;
    }
    take();
  }

  // Another tab's player chose to play there: what this tab saved reaches IndexedDB first, then it lets go.
  channel.onmessage = async (event) => {
    if (event.data !== "give up" || tab.state !== "playing") return;
    tab.state = "stopping";
    await tab.finishWrites();
    const release = tab.release;
    tab.release = null;
    lost();
    if (release) release();
  };

  // Made at once, though hidden, so that its key filter sees the keys before the game's own listeners.
  show("", "");
  hide();
  if (sessionStorage.getItem(playHereKey)) {
    sessionStorage.removeItem(playHereKey);
    take();
  } else {
    navigator.locks.request(lockName, { ifAvailable: true }, (lock) => {
      if (lock) return hold(lock);
      tab.state = "elsewhere";
      show("Gearwork is open in another tab",
           "Play on in the other tab, or play here: the other tab then stops and keeps what it saved.");
      return undefined;
    }).catch(() => {
      // Locks refused (a sandboxed frame): the tab plays as one always did.
      if (tab.state === "asking") {
        tab.state = "playing";
        mountWaiting();
      } else {
        lost();
      }
    });
  }
})();
