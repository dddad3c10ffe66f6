// Runs inside the module before main: the save's folder on the browser's
// IndexedDB (read back before the game starts), and the environment the game
// reads (its assets, its font, the browser's language).
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  ENV.YATAI_ASSETS = "/assets";
  ENV.YATAI_FONT = "/fonts/yatai.otf";
  ENV.XDG_DATA_HOME = "/data";
  ENV.XDG_CACHE_HOME = "/tmp/cache";
  const lang = (typeof navigator !== "undefined" && (navigator.languages || [navigator.language])[0]) || "en";
  ENV.LANG = (lang.toLowerCase().startsWith("ja") ? "ja_JP" : "en_US") + ".UTF-8";
  FS.mkdir("/data");
  FS.mount(IDBFS, {}, "/data");
  addRunDependency("yatai-save");
  FS.syncfs(true, function (err) {
    if (err) console.error("yatai: the saved game could not be read from the browser's storage", err);
    removeRunDependency("yatai-save");
  });
});
