// The page around the game: the module's settings, the save's storage, the
// back history entry, installation and the offline cache.
"use strict";
var Module = {
  canvas: document.getElementById("canvas"),
  arguments: [],
  print: (t) => console.log(t),
  printErr: (t) => console.warn(t),
  setStatus: (t) => { const s = document.getElementById("status"); if (s) s.textContent = t; },
  onGameStarted: () => {
    document.getElementById("status").remove();
    window.yataiStarted = performance.now();
    // A history entry of the game's own: the browser's back (and Android's
    // back gesture in the installed app) comes to the game as its back key.
    history.pushState({yatai: true}, "");
    window.addEventListener("popstate", () => {
      history.pushState({yatai: true}, "");
      Module._yatai_web_back();
    });
    window.dispatchEvent(new Event("resize"));
  },
};
// The browser may otherwise evict the save under storage pressure.
if (navigator.storage && navigator.storage.persist) navigator.storage.persist().catch(() => {});
if ("serviceWorker" in navigator && location.protocol !== "file:")
  navigator.serviceWorker.register("sw.js").catch((e) => console.warn("no offline cache:", e));
