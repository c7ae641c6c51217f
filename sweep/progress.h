// The progress line on standard error: points done, time elapsed, time left.
#pragma once

#include <cstdio>
#include <string>

struct Progress {
    FILE* out;
    bool in_place;      // a terminal: one line rewritten; otherwise a line now and then
    int total;
    double total_cost;
    int done;
    double done_cost;
    double start, last;  // seconds
    bool shown;          // a line rewritten in place is on the screen
};

void progress_start(Progress* p, FILE* out, int total, double total_cost);
void progress_point(Progress* p, double cost);
// The last line: always printed, ending the line rewritten in place.
void progress_end(Progress* p, const std::string& note);

// "1:05", "0:07", "2:03:10"
std::string format_duration(double seconds);
// The line itself, for the times given.
std::string progress_text(int done, int total, double elapsed, double done_cost,
                          double total_cost);
