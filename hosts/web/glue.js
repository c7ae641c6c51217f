// The browser back end's side in the page (hosts/web/web.cpp calls these): showing the
// canvas, the title, the program's turns to the browser, the clock of ?clock=N, the
// language shown and chosen, the download, full screen, its end.
mergeInto(LibraryManager.library, {
  // The picture's rows from first_row on that changed; the browser copies no others.
  // The image over the program's memory, which never grows, is made once.
  $webImage: { image: null },
  web_show__deps: ['$webImage'],
  web_show: function (rgba, first_row, rows) {
    if (!webImage.image)
      webImage.image = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, rgba, 640 * 480 * 4),
                                     640, 480);
    Module['isingContext'].putImageData(webImage.image, 0, 0, 0, first_row, 640, rows);
    Module['isingShown']();
  },

  web_title: function (text) {
    document.title = UTF8ToString(text);
  },

  // Turns for the browser without a timer's clamping (a timer set from a timer waits 4
  // ms or more): a message to ourselves comes back as soon as the events before it. One
  // channel serves them all, in order (a fresh one a turn costs more than the turn).
  $webTurns: { channel: null, waiting: [] },
  $webAfterTurn__deps: ['$webTurns'],
  $webAfterTurn: function (then) {
    if (!webTurns.channel) {
      webTurns.channel = new MessageChannel();
      webTurns.channel.port1.onmessage = function () { webTurns.waiting.shift()(); };
    }
    webTurns.waiting.push(then);
    webTurns.channel.port2.postMessage(0);
  },

  web_yield__deps: ['$Asyncify', '$webAfterTurn'],
  web_yield: function () {
    return Asyncify.handleSleep(function (wakeUp) {
      webAfterTurn(function () { wakeUp(); });
    });
  },

  // The program's wait: at most ms, ended early by web_wake (a key, the pace, a save...),
  // as a thread's wait on its condition is; the wake comes from a call into the program,
  // so it rewinds it in a turn of its own.
  web_sleep__deps: ['$Asyncify', '$callUserCallback', '$webAfterTurn'],
  web_sleep: function (ms) {
    return Asyncify.handleSleep(function (wakeUp) {
      {{{ runtimeKeepalivePush() }}}
      var timer = setTimeout(wake, ms);
      function wake() {
        if (Module['isingWake'] !== soon) return;
        Module['isingWake'] = null;
        clearTimeout(timer);
        {{{ runtimeKeepalivePop() }}}
        callUserCallback(wakeUp);
      }
      function soon() { webAfterTurn(wake); }
      Module['isingWake'] = soon;
    });
  },

  web_wake: function () {
    var soon = Module['isingWake'];
    if (soon) soon();
  },

  web_fixed_clock: function (out) {
    var clock = Module['isingClock'];
    if (clock === null || clock === undefined) return 0;
    HEAP32[out >> 2] = clock;
    return 1;
  },

  // The language shown: the page's lang and its switch follow it. Chosen: the user
  // switched to it (F2, the page's switch, the help's row), and the page keeps it for its
  // next load; the start's language, the link's too, is not a choice.
  web_language: function (name, chosen) {
    Module['isingLanguage'](UTF8ToString(name), chosen !== 0);
  },

  // F12's files, one zip, downloaded under its name.
  web_download: function (data, size, name, type) {
    Module['isingDownload'](HEAPU8.slice(data, data + size), UTF8ToString(name),
                            UTF8ToString(type));
  },

  web_full_screen: function () {
    Module['isingFullScreen']();
  },

  // One of the page's own texts (part: 0 shown, 1 a name and a tip, 2 a name alone).
  web_label: function (id, part, text) {
    Module['isingLabel'](UTF8ToString(id), part, UTF8ToString(text));
  },

  // The editor's field letters shown (1) or gone (0): the page's strip follows.
  web_editor_keys: function (shown) {
    Module['isingEditorKeys'](shown);
  },

  // The line naming the link's names and values not taken: text, never markup.
  web_link_line: function (text) {
    Module['isingLinkLine'](UTF8ToString(text));
  },

  // T and H as the program holds them; active: the sliders act (the menu, a run).
  web_live_shown: function (active, t, h) {
    Module['isingLiveShown'](active !== 0, t, h);
  },

  // The program's end, and its session's parameters as NAME=VALUE lines for the next.
  web_ended: function (status, session) {
    Module['isingEnded'](status, UTF8ToString(session));
  },

  // The results it ended with (the files F12 keeps), one zip kept for a download.
  web_last_results: function (data, size, name) {
    Module['isingLastResults'](HEAPU8.slice(data, data + size), UTF8ToString(name));
  },
});
