// Entry point of ising-sweep: a temperature sweep over the program's own engine.
#include <csignal>
#include <cstdio>
#include <ctime>
#include <string>

#include "platform/output.h"
#include "sweep/csv.h"
#include "sweep/options.h"
#include "sweep/plan.h"
#include "sweep/plot.h"
#include "sweep/progress.h"
#include "sweep/workers.h"

static int bad(const std::string& message)
{
    std::fprintf(stderr, "ising-sweep: %s\n", message.c_str());
    return 2;
}

// Standard output gets the table in one piece once the sweep is over.
static bool write_stdout(const std::string& text)
{
    return std::fwrite(text.data(), 1, text.size(), stdout) == text.size() &&
           std::fflush(stdout) == 0;
}

// The table and the plot as one set of files: both in place, or neither. A table for
// standard output goes there whatever becomes of the plot.
static bool write_results(const SweepOptions& o, const std::vector<SweepPoint>& points,
                          const SweepOutcome& out)
{
    bool ok = true;
    std::string table = csv_table(o, points, out.results);
    std::vector<Output> files;
    if (!o.csv_path.empty())
        files.push_back({o.csv_path, table});
    if (!o.plot_path.empty())
        files.push_back({o.plot_path, svg_plot(o, points, out.results)});
    std::string failed;
    if (int err = output_write(files, &failed)) {
        std::fprintf(stderr, "ising-sweep: %s\n", output_error(failed, err).c_str());
        ok = false;
    }
    if (o.csv_path.empty() && !write_stdout(table)) {
        std::fprintf(stderr, "ising-sweep: cannot write the table to standard output\n");
        ok = false;
    }
    return ok;
}

int main(int argc, char** argv)
{
    SweepOptions o;
    std::string error;
    if (!parse_sweep_options(argc, argv, &o, &error))
        return bad(error);
    if (o.help) {
        std::fputs(sweep_help, stdout);
        std::fputc('\n', stdout);
        return 0;
    }
    if (o.version) {
        std::puts("ising-sweep " ISING_VERSION);
        return 0;
    }
    for (const std::string* path : {&o.csv_path, &o.plot_path})
        if (!path->empty())
            if (int err = output_check(*path))
                return bad((path == &o.csv_path ? "--csv: " : "--plot: ") +
                           output_error(*path, err));

    int32_t clock = o.clock_given ? o.clock : int32_t(std::time(nullptr));
    std::vector<SweepPoint> points = sweep_points(o, clock);
    int jobs = o.jobs ? o.jobs : default_jobs();
    if (jobs > int(points.size()))
        jobs = int(points.size());
    double total_cost = 0;
    for (const SweepPoint& p : points)
        total_cost += point_cost(o, p);

    Progress progress;
    progress_start(&progress, stderr, int(points.size()), total_cost);
    SweepOutcome out = run_sweep(o, points, jobs, [&](const PointResult& r) {
        progress_point(&progress, point_cost(o, points[size_t(r.index)]));
    });
    // The files are written in a moment; a second Ctrl+C must not leave them half done.
    std::signal(SIGINT, SIG_IGN);
    std::signal(SIGTERM, SIG_IGN);
    std::string note;
    if (!out.error.empty())
        note = ", stopped: " + out.error;
    else if (out.stop_signal)
        note = std::string(", ") + (out.stop_signal == SIGINT ? "interrupted" : "terminated");
    if (!note.empty())
        note += "; " + std::to_string(out.results.size()) + " points written";
    progress.done = int(out.results.size());
    progress_end(&progress, note);

    // Nothing finished: no file at all, rather than a table without rows.
    if (out.results.empty() && !out.error.empty())
        return 1;
    if (out.results.empty() && out.stop_signal)
        return 128 + out.stop_signal;
    bool written = write_results(o, points, out);
    if (!out.error.empty() || !written)
        return 1;
    if (out.stop_signal)
        return 128 + out.stop_signal;
    return 0;
}
