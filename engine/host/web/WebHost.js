// The page's side of the browser host (WebHost.cpp): the pixel ratio the canvas is drawn at, the
// screen's safe area, the kind of pointer, and the touches the system took away.
addToLibrary({
  // SDL sizes the canvas's drawing buffer by the device's pixel ratio. A phone's 3 draws 2.25
  // times the pixels of 2 for a picture hardly anyone tells apart, so the ratio the runtime sees
  // is capped: at 2, or at what the page's address asks ("?pixelratio=3").
  emscripten_get_device_pixel_ratio: () => {
    var device = (typeof devicePixelRatio == "number" && devicePixelRatio) || 1;
    var asked = Number(new URLSearchParams(location.search).get("pixelratio") || NaN);
    return Math.min(device, isFinite(asked) && asked > 0 ? asked : 2);
  },

  RiposteWatchPage__deps: ["$RipostePage"],
  RiposteWatchPage: () => {
    // env() is read only through CSS: an element that is never seen takes the insets as its
    // padding, and its computed style gives them in CSS pixels, the units of the window.
    var probe = document.createElement("div");
    probe.setAttribute("aria-hidden", "true");
    probe.style.cssText = "position: fixed; left: 0; top: 0; width: 0; height: 0; visibility: hidden; " +
      "pointer-events: none; padding: env(safe-area-inset-top, 0px) env(safe-area-inset-right, 0px) " +
      "env(safe-area-inset-bottom, 0px) env(safe-area-inset-left, 0px);";
    document.body.appendChild(probe);
    RipostePage.probe = probe;
    RipostePage.coarse = matchMedia("(pointer: coarse)");
    // SDL turns a touchcancel into the same finger-up as a touchend. The fingers of each
    // touchcancel are counted here, and the finger-up SDL reports for each is then a cancel.
    Module["canvas"].addEventListener("touchcancel", (event) => {
      for (var i = 0; i < event.changedTouches.length; i++) {
        var id = event.changedTouches[i].identifier;
        RipostePage.cancelled.set(id, (RipostePage.cancelled.get(id) || 0) + 1);
      }
    }, {capture: true, passive: true});
  },

  // Whether the release SDL reports for this finger ends a touch the system took away; each
  // such touch answers true once.
  RiposteTouchWasCancelled__deps: ["$RipostePage"],
  RiposteTouchWasCancelled: (identifier) => {
    var count = RipostePage.cancelled.get(identifier) || 0;
    if (count === 0) return 0;
    if (count === 1) RipostePage.cancelled.delete(identifier);
    else RipostePage.cancelled.set(identifier, count - 1);
    return 1;
  },

  // Left, right, top and bottom, in CSS pixels, into four floats at `out`.
  RiposteSafeAreaInsets__deps: ["$RipostePage"],
  RiposteSafeAreaInsets: (out) => {
    var style = RipostePage.probe ? getComputedStyle(RipostePage.probe) : null;
    var inset = (name) => {
      var value = style ? parseFloat(style[name]) : 0;
      return isFinite(value) && value > 0 ? value : 0;
    };
    {{{ makeSetValue('out', 0, 'inset("paddingLeft")', 'float') }}};
    {{{ makeSetValue('out', 4, 'inset("paddingRight")', 'float') }}};
    {{{ makeSetValue('out', 8, 'inset("paddingTop")', 'float') }}};
    {{{ makeSetValue('out', 12, 'inset("paddingBottom")', 'float') }}};
  },

  // 1 when the main pointer is a finger (a phone or a tablet), else 0.
  RiposteCoarsePointer__deps: ["$RipostePage"],
  RiposteCoarsePointer: () => (RipostePage.coarse && RipostePage.coarse.matches ? 1 : 0),

  // What the calls above share; set up once by RiposteWatchPage.
  $RipostePage: "{probe: null, coarse: null, cancelled: new Map()}",
});
