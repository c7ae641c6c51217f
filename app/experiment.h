// A prepared experiment: the editor's parameters given by name (a link's query, the
// window's options) turned into the key codes that type them into the editor at start-up,
// so that they take the editor's own paths: its steps, its rounding, its bounds.
#pragma once

#include <cstdint>

// The names, in the order their keys are typed: LX, LY, boundary (1 rigid, 0 periodic),
// coupling (1 ferro, -1 antiferro), T, H, K, the starting magnetisation.
enum { EXPERIMENT_PARAMS = 8 };
extern const char* const experiment_names[EXPERIMENT_PARAMS]; // "lx" "ly" "b" "f" "t" "h" "k" "m"

// Typing every parameter from one end of its range to the other takes under 1500 codes.
enum { EXPERIMENT_MAX_CODES = 2048 };

struct Experiment {
    bool given[EXPERIMENT_PARAMS] = {};
    double value[EXPERIMENT_PARAMS] = {}; // as given: out of range is the editor's to clamp
};

enum ExperimentSet {
    EXPERIMENT_SET,     // taken (a later one of the same name wins)
    EXPERIMENT_UNKNOWN, // no such parameter
    EXPERIMENT_BAD,     // not a value of that parameter
};

// The page and the window, for each name and value given: takes the value into *e. On
// anything but EXPERIMENT_SET, `why` (if not null) gets one line saying what is wrong.
ExperimentSet experiment_set(Experiment* e, const char* name, const char* value, char* why,
                             int why_size);

// Whether `v` lies within the editor's range of parameter `name` (one of
// experiment_names); when it does not, `why` (if not null) gets one line naming the
// range. The window programs refuse such a value; a link's reader shows the line.
bool experiment_in_range(const char* name, double v, char* why, int why_size);

// `v` brought within the editor's range of parameter `name`, as the editor clamps it.
double experiment_bounded(const char* name, double v);

// The value of one parameter given as text, read as experiment_set reads it and within
// its range: false with one line in `why` when it is not.
bool experiment_value(const char* name, const char* value, double* v, char* why, int why_size);

// The parameters the state holds now, every one given: what a user would type to have
// this session again.
Experiment experiment_now();

// The key codes that type the given parameters into the editor, from the values the
// state holds now (the hosts call it at the program's first key read, where a user
// would start typing: the main menu over the first configuration): Space, then for each parameter its letter, the large and then
// the small steps towards the value (one more large one at a bound, which the editor
// clamps), Enter; at last Esc. None when no parameter is given. Returns how many codes
// were written to `codes` (room for EXPERIMENT_MAX_CODES).
int experiment_keys(const Experiment& e, uint8_t* codes);
