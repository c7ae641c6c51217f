// The window thread's side of the input, for the two windows: the help over the picture,
// the keys, the typed text, the clicks and the wheel, each to the window or the program.
//
// A back end maps its own events (its key codes, a window point to a screen point, the
// wheel's units to notches) and hands them in here; the decisions and the help's state
// are kept once, on the window's thread, without the lock of shell/showing.h. What
// only the back end can do it gave as its Host (shell/host.h).
#pragma once

#include <cstddef>
#include <cstdint>

#include "shell/fit.h"
#include "shell/keytable.h"
#include "shell/mouse.h"
#include "shell/touch.h"
#include "shell/window_keys.h"

// The help down, as at the start.
void input_start();
// A key pressed, `k` its codes by the back end's key map. While the help is up any key
// takes it down (a repeat or a modifier alone keeps it) and goes no further; one of the
// window's own keys is done (shell/window_keys.h); any other key's codes go to the
// program. True when the window took the key, so that none of it reaches the program.
bool input_key(OwnKey key, bool repeat, bool ctrl_or_alt, const KeyCodes& k);
// Typed text as codes: + and -, from wherever the layout puts them, are the window's.
void input_text(const KeyCodes& k);
// A key as the console's codes, for a back end that is handed codes (the page): while
// the help is up it takes the help down; F1, F2, + and -, the live keys are the window's;
// any other goes to the program.
void input_codes(const uint8_t* codes, int n);
// One of the window's actions asked for by the back end's own control (the page's
// buttons, its Ctrl+S), the help up or not.
void input_action(WindowAction action);
// A press of a mouse button (or of a finger: `touch`) at the screen point (x, y), or
// (-1, -1) off the picture. A left click on the main menu's quit line asks again first
// (shell/quit_ask.h). True when it did something (a line's or a row's key, the help up or
// down, the quit line asking); a left one on the help's quit row asks again likewise.
bool input_click(MouseButton button, int x, int y, bool touch = false);
// The pointer in use: a finger (`touch`) or the mouse, as the help says them; a click
// tells it too, a turn of the wheel the mouse. For a back end whose own controls a
// finger presses (the page's strip).
void input_pointer_used(bool touch);
// Milliseconds until the quit line's asking ends by itself, -1 when it does not ask: the
// back end calls input_time then.
int input_wait_ms();
// The time passed: the quit line's asking ended by it is shown.
void input_time();
// A turn of the wheel in the desktop's units, `per_notch` of them a notch (a fine wheel
// sends parts of one), at the screen point (x, y) (-1, -1 off the picture): the notches it
// makes, the rest kept in *rest for the next turn and dropped when the turn took the help
// down.
void input_wheel_units(int* rest, int delta, int per_notch, bool tilted, int x, int y);
// The wheel turned by `notches` (> 0 Up or, tilted, Right; < 0 Down or Left) at the
// screen point (x, y) (-1, -1 off the picture), notch by notch; a notch that takes the
// help down ends the turn there. True when it did.
bool input_wheel(int notches, bool tilted, int x, int y);
// The picture to show: the one handed over, with the help over it while it is up and the
// quit line asking again while it asks.
const uint8_t* picture_with_help();

// Milliseconds until the window's thread is to look again (input_time, and the title): the
// quit line's asking or F12's note in the title ends; -1 when nothing is timed.
int input_next_look_ms();
// The title as it is now into out; true when it differs from the one this last gave, so
// that a window sets it only then.
bool input_title_changed(char* out, size_t size);
// A finger's event (shell/touch.h), its place in fractions (0..1) of the window's w x h
// points: the press it decides, at a window point. A host starts the hold's timer at each
// FINGER_DOWN and gives its end to input_finger_time.
TouchPress input_finger(FingerPhase phase, int64_t device, int64_t finger, float fx, float fy,
                        int w, int h, uint32_t ms);
TouchPress input_finger_time(uint32_t ms);
