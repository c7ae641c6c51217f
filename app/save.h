// The results a user keeps: the screen and the data behind it, written as files.
//
// Called by the window on F12 and by ising-headless --save at the script's end, between
// two steps of the program, so that the canvas and the state belong together.
#pragma once

#include <cstdint>
#include <string>

// The stem of names saved now: ising-YYYYMMDD-HHMMSS in local time.
std::string save_stem_now();

// Writes STEM.png (the screen), STEM-seria.csv (M against step), STEM-histogram.csv,
// STEM-korelacja-x.csv, STEM-korelacja-y.csv (the correlation functions as the charts show
// them) and STEM-parametry.txt (the parameters, the status panel's values, and the clock
// readings the random sources were seeded from: "zegar: N", or "zegar: N,M" when the two
// readings differ, as ising-headless --clock takes them). While any of those names is
// taken, -2, -3, ... is added to the stem: nothing is overwritten. Each file is written
// under a temporary name and renamed; when any of them fails, none is left.
// Returns 0 with the stem used in *saved, or the errno of the failure.
int save_results(const std::string& stem, std::string* saved);

// The same files under the same names, as one zip archive (stored, dated now): the
// page's download, where there is no folder to write them in.
std::string save_archive(const std::string& stem);

// Why saving failed, in the current language, for the window's title.
std::string save_reason(int err);

// F12 in a showing back end, between two steps of the program: saves into the current
// folder under save_stem_now() and returns what the title shows for two seconds,
// "zapisano: NAME" or "nie zapisano: REASON".
std::string save_now();
