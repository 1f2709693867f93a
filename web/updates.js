// Keeps the page for use without a network (sw.js) and takes up a new version as soon as the
// worker has kept it: a page nobody has typed into yet reloads at once; otherwise the user is
// offered the reload and loses nothing typed. A tab or an installed app may stay open for days,
// so the page asks for a new version again whenever it is shown and every hour, not only when
// it loads.

const checkInterval = 60 * 60 * 1000;

// offerUpdate(update) is called when a new version is ready and the user has typed something;
// update() reloads the page into it. Returns the function that registers the worker, for the
// page to call once its first report has shown: on a first visit the worker downloads every
// file for offline use, which would otherwise compete with the engine's download and compilation.
export function watchForNewVersion(offerUpdate) {
  if (!("serviceWorker" in navigator)) return () => {};
  // On a first visit the new worker takes over a page it did not serve: nothing to update.
  const servedByWorker = navigator.serviceWorker.controller !== null;
  let typedInto = false;
  const noteTyping = () => { typedInto = true; };
  document.addEventListener("input", noteTyping, { capture: true });
  document.addEventListener("change", noteTyping, { capture: true });

  navigator.serviceWorker.addEventListener("controllerchange", () => {
    if (!servedByWorker) return;
    const update = () => location.reload();
    if (typedInto) offerUpdate(update);
    else update();
  });
  return () => navigator.serviceWorker.register("sw.js", { updateViaCache: "none" })
    .then(checkAgainWhileOpen)
    .catch(() => {
      // Without the worker the page still works; it is only not kept for offline use.
    });
}

// A found version installs a new worker, which takes over this page (controllerchange above).
function checkAgainWhileOpen(registration) {
  const check = () => registration.update().catch(() => {
    // Offline, or the server is away: the next check tries again.
  });
  document.addEventListener("visibilitychange", () => {
    if (document.visibilityState === "visible") check();
  });
  setInterval(check, checkInterval);
}
