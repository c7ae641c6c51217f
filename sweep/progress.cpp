// The progress line, rewritten in place on a terminal and printed a line at a time
// (at most one a second) into a file or pipe.
#include "sweep/progress.h"

#include <unistd.h>

#include <cmath>
#include <ctime>

// Turns the count and cost of finished points into a status line and decides when to write it.
// progress_start must come first, since it fills the whole Progress and stamps the start;
// progress_point then adds each point's cost, and progress_end prints the closing line. Times come
// from the monotonic clock, so setting the wall clock does not disturb them.
static double seconds_now()
{
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return double(ts.tv_sec) + 1e-9 * double(ts.tv_nsec);
}

std::string format_duration(double seconds)
{
    // Rounded before the split into fields, so 59.6 gives 1:00 and not 0:60.
    long s = long(std::lround(seconds < 0 ? 0 : seconds));
    char text[32];
    if (s >= 3600)
        std::snprintf(text, sizeof text, "%ld:%02ld:%02ld", s / 3600, s / 60 % 60, s % 60);
    else
        std::snprintf(text, sizeof text, "%ld:%02ld", s / 60, s % 60);
    return text;
}

// The time left from the cost of the points done so far.
std::string progress_text(int done, int total, double elapsed, double done_cost,
                          double total_cost)
{
    std::string text = "ising-sweep: " + std::to_string(done) + "/" + std::to_string(total) +
                       " points, " + format_duration(elapsed) + " elapsed";
    // Cost stands for time: 10 s for cost 2 of 8 leaves 10 * 6 / 2 = 30 s.
    if (done > 0 && done < total && done_cost > 0)
        text += ", about " + format_duration(elapsed * (total_cost - done_cost) / done_cost) +
                " left";
    return text;
}

static void show(Progress* p, const std::string& note)
{
    double t = seconds_now();
    std::string text = progress_text(p->done, p->total, t - p->start, p->done_cost,
                                     p->total_cost) + note;
    if (p->in_place) {
        // The escape clears to the line's end, or a shorter text would leave the longer one's
        // tail.
        std::fprintf(p->out, "\r%s\033[K", text.c_str());
        p->shown = true;
    } else {
        std::fprintf(p->out, "%s\n", text.c_str());
    }
    std::fflush(p->out);
    p->last = t;
}

void progress_start(Progress* p, FILE* out, int total, double total_cost)
{
    *p = Progress{out, isatty(fileno(out)) == 1, total, total_cost, 0, 0.0, seconds_now(), 0.0,
                  false};
    if (p->in_place)
        show(p, "");
}

void progress_point(Progress* p, double cost)
{
    p->done++;
    p->done_cost += cost;
    double gap = p->in_place ? 0.1 : 1.0;
    // The last point is left to progress_end, which prints regardless of the gap.
    if (p->done < p->total && seconds_now() - p->last >= gap)
        show(p, "");
}

void progress_end(Progress* p, const std::string& note)
{
    show(p, note);
    if (p->in_place)
        std::fputs("\n", p->out);
    std::fflush(p->out);
}
