// Entry point of ising-sweep: a temperature sweep over the program's own engine.
#include <csignal>
#include <filesystem>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "platform/output.h"
#include "sweep/csv.h"
#include "sweep/options.h"
#include "sweep/plan.h"
#include "sweep/plot.h"
#include "sweep/progress.h"
#include "sweep/summary.h"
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

// The table and the picture as one set of files: both in place, or neither; a table for
// standard output goes there whatever becomes of the picture. The picture and the summary
// come from the table read back, so that a merged sweep's are the plain run's. A part of
// the sweep (a shard, or a sweep stopped early) says so and gives no summary: its crossings
// and peaks would be those of a part of the grid.
static bool write_results(const SweepOptions& o, const std::string& table)
{
    const std::string &csv_path = o.csv_path, &plot_path = o.plot_path;
    Table t;
    std::string error;
    if (!read_table(table, &t, &error)) {
        std::fprintf(stderr, "ising-sweep: the table does not read back: %s\n", error.c_str());
        return false;
    }
    std::string points = std::to_string(t.points.size()) + " of the sweep's " +
                         std::to_string(t.point_count) + " points";
    if (o.shards)
        std::fprintf(stderr, "ising-sweep: part %d/%d of the sweep, %s; the summary comes with "
                             "--merge of every part\n", o.shard, o.shards, points.c_str());
    else if (int(t.points.size()) < t.point_count)
        std::fprintf(stderr, "ising-sweep: %s: no summary, which needs them all\n",
                     points.c_str());
    else
        std::fputs(summary_text(t).c_str(), stderr);
    bool ok = true;
    std::vector<Output> files;
    if (!csv_path.empty())
        files.push_back({csv_path, table});
    if (!plot_path.empty())
        files.push_back({plot_path, svg_plot(t)});
    std::string failed;
    if (int err = output_write(files, &failed)) {
        std::fprintf(stderr, "ising-sweep: %s\n", output_error(failed, err).c_str());
        ok = false;
    }
    if (csv_path.empty() && !write_stdout(table)) {
        std::fprintf(stderr, "ising-sweep: cannot write the table to standard output\n");
        ok = false;
    }
    return ok;
}

static bool read_file(const std::string& path, std::string* text)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    *text = ss.str();
    return bool(in) || in.eof();
}

// The parts' rows as the whole sweep's table, in the order of its points; every point
// exactly once.
static bool merged_table(const std::vector<std::string>& parts, std::string* table,
                         std::string* error)
{
    std::map<int, std::string> rows;
    std::string all;
    for (const std::string& path : parts) {
        std::string text;
        Table t;
        if (!read_file(path, &text) || text.empty()) {
            *error = "cannot read '" + path + "'";
            return false;
        }
        if (!read_table(text, &t, error)) {
            *error = "'" + path + "': " + *error;
            return false;
        }
        if (all.empty())
            all = csv_header(t.o.antiferro);
        for (size_t i = 0; i < t.rows.size(); i++) {
            if (!rows.emplace(t.points[i].index, t.rows[i]).second) {
                *error = "point " + std::to_string(t.points[i].index) + " is in two parts";
                return false;
            }
            all += t.rows[i] + "\n";
        }
    }
    Table whole;
    if (!read_table(all, &whole, error))
        return false;
    if (rows.empty()) {
        *error = "the parts hold no points";
        return false;
    }
    for (int i = 0; i < whole.point_count; i++)
        if (!rows.count(i)) {
            *error = "point " + std::to_string(i) + " of " + std::to_string(whole.point_count) +
                     " is in no part (a shard missing or interrupted?)";
            return false;
        }
    if (int(rows.size()) != whole.point_count) {
        *error = "the parts hold points the sweep does not have";
        return false;
    }
    *table = csv_header(whole.o.antiferro);
    for (const auto& row : rows)
        *table += row.second + "\n";
    return true;
}

static int merge(const SweepOptions& o)
{
    std::string table, error;
    if (!merged_table(o.merge, &table, &error))
        return bad("--merge: " + error);
    return write_results(o, table) ? 0 : 1;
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
    if (!o.merge.empty())
        return merge(o);
    if (!o.series_dir.empty()) {
        std::error_code made;
        std::filesystem::create_directories(o.series_dir, made);
        if (made)
            return bad("--series: " + output_error(o.series_dir, made.value()));
        if (int err = output_check_folder(o.series_dir + "/point-0.csv"))
            return bad("--series: " + output_error(o.series_dir, err));
    }

    int64_t clock = o.clock_given ? o.clock : int64_t(std::time(nullptr));
    std::vector<SweepPoint> points = sweep_points(o, clock);
    // More shards than points (a job array larger than the sweep): a part without rows,
    // which the merge takes as it takes any other.
    if (points.empty()) {
        std::fprintf(stderr, "ising-sweep: shard %d/%d has no points (the sweep has %d)\n",
                     o.shard, o.shards, sweep_point_count(o));
        std::string header = csv_header(o.antiferro);
        bool ok = o.csv_path.empty() ? write_stdout(header)
                                     : output_write(o.csv_path, header) == 0;
        return ok ? 0 : 1;
    }
    int jobs = o.jobs ? o.jobs : default_jobs();
    double total_cost = 0;
    std::map<int, double> cost_of;
    for (const SweepPoint& p : points)
        total_cost += cost_of[p.index] = point_cost(o, p);

    Progress progress;
    progress_start(&progress, stderr, int(points.size()), total_cost);
    SweepOutcome out = run_sweep(o, points, jobs, [&](const PointResult& r) {
        progress_point(&progress, cost_of[r.index]);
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
    std::fputs(flag_advice(out.results).c_str(), stderr);
    bool written = write_results(o, csv_table(o, points, out.results));
    if (!out.error.empty() || !written)
        return 1;
    if (out.stop_signal)
        return 128 + out.stop_signal;
    return 0;
}
