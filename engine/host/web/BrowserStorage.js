// Mounts the browser's persistent storage under /data and reads it back before main() runs (a
// run dependency holds the start), so that the game's first frame sees what was saved before.
Module["preRun"] = Module["preRun"] || [];
Module["preRun"].push(function() {
  var storage = Module["riposteStorage"] = {loadError: "", busy: false, again: false};
  FS.mkdir("/data");
  FS.mount(IDBFS, {}, "/data");
  addRunDependency("riposte-storage");
  FS.syncfs(true, function(error) {
    if (error) {
      storage.loadError = String(error.message || error.name || ("error " + error.errno));
      console.error("riposte: the browser's storage couldn't be read: " + storage.loadError);
    }
    removeRunDependency("riposte-storage");
  });
});
