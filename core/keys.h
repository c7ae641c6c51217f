// The console's key codes, named once: what getch delivers for the keys the program and
// its back ends name. An extended key arrives as 0 and then its scan code, a second code.
#pragma once

enum {
    KEY_BACKSPACE = 8,
    KEY_TAB = 9,
    KEY_ENTER = 13,
    KEY_ESC = 27,
    KEY_SPACE = 32,
};

// Scan codes of the extended keys (the code after the 0).
enum {
    SCAN_F1 = 59, // F1..F10 are 59..68
    SCAN_HOME = 71,
    SCAN_UP = 72,
    SCAN_PGUP = 73,
    SCAN_LEFT = 75,
    SCAN_RIGHT = 77,
    SCAN_END = 79,
    SCAN_DOWN = 80,
    SCAN_PGDN = 81,
    SCAN_INS = 82,
    SCAN_DEL = 83,
    SCAN_F12 = 134,
};

// Not a console code: what getch returns when a live change of T or H waits and no key
// is ahead of it (platform/live_requests.h). Outside 0..255, so that it meets no key.
enum { KEY_LIVE = 256 };
