// Parsing and checking of the sweep's command line; nothing runs until all of it is good.
#include "sweep/options.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <set>

#include "core/state.h"
#include "sweep/cluster.h"

// Turns the command line into one SweepOptions, or into a one-line error naming the argument at
// fault. Control enters at parse_sweep_options, which walks the arguments once, hands each value
// to parse_value and its helpers for checks that need no other option, and stops at the first
// failure. Rules that join several options wait until the walk is over, because options may come
// in any order. Fields are filled as the walk goes, so after a false return the options may be
// half set and are not for use. The temperature grid is built from the checked range, and is also
// built here to count points.
const char sweep_help[] =
    "usage: ising-sweep [OPTION...]\n"
    "Runs the simulator's engine at many temperatures, each point in a process of its own,\n"
    "and writes a table of the means with their errors, and a picture of the curves.\n"
    "Every option takes its value as --opt VALUE or --opt=VALUE.\n"
    "  --size LXxLY[,...]  lattice sizes, sides 3..360, 3..4096 with Wolff (default\n"
    "                      16x16,32x32,64x64)\n"
    "  --t FROM:TO:STEP    temperatures in units of Tc, 0.014..10 (default 0.5:1.5:0.025);\n"
    "  --t T               or one temperature\n"
    "  --h H               external field, -9..9 (default 0)\n"
    "  --antiferro         antiferromagnetic coupling (default ferromagnetic)\n"
    "  --rigid             rigid boundary: the spins outside the lattice are 0, an open edge\n"
    "                      (default periodic)\n"
    "  --start-m M         the magnetisation the first configuration aims at, -1..1 (default 1)\n"
    "  --algorithm A       metropolis: the window's own run (default); wolff: the Wolff\n"
    "                      cluster update, at H = 0, far faster near Tc (man ising-sweep)\n"
    "  --equilibrate N     steps discarded first, 0..1e12 (default 2000)\n"
    "  --steps K           steps measured, 5..1e12 (default 20000); a Wolff step is as\n"
    "                      many clusters as flip LX x LY spins on average\n"
    "  --replicas R        independent runs of each point, 1..4096, combined (default 1)\n"
    "  --clock N           point i is seeded from the clock N + i (default: the real clock);\n"
    "                      Metropolis, as the window, uses its low 16 bits, Wolff all 64\n"
    "  --series DIR        each point's per-step E and M, DIR/point-I.csv\n"
    "  --shard I/N         run the I-th of N disjoint parts of the points (I - 1 modulo N);\n"
    "                      needs --clock, the same in every part\n"
    "  --merge PART.csv... the parts' tables made into the whole sweep's table and picture\n"
    "  --jobs N            points run at once, 1..1024 (default: every processor)\n"
    "  --csv FILE.csv      the table (default standard output)\n"
    "  --plot FILE.svg     the picture, a standalone SVG\n"
    "  --help              this text;  --version  the name and version\n"
    "Exit status: 0 done; 1 a point failed or a file could not be written; 2 a bad\n"
    "argument (nothing run, nothing written); 130 or 143 after SIGINT or SIGTERM, with the\n"
    "points finished written (none written when none had finished).\n"
    "See man ising-sweep.";

// A whole argument as a finite number: no blanks, nothing left over.
static bool to_double(const std::string& s, double* v)
{
    // strtod skips leading blanks itself, so they are refused beforehand. An empty string must go
    // too: nothing would be converted, the end pointer would sit on the terminator, and it would
    // pass as 0.
    if (s.empty() || std::isspace(static_cast<unsigned char>(s[0])))
        return false;
    char* end;
    // strtod sets errno on overflow but does not clear it on success, so a value left by an
    // earlier call would refuse a good number.
    errno = 0;
    *v = std::strtod(s.c_str(), &end);
    // Each test catches a different input: errno an overflow such as 1e999, the end pointer a tail
    // as in 1.5x, and isfinite the words inf and nan, which strtod accepts.
    return errno == 0 && *end == '\0' && std::isfinite(*v);
}

// A whole argument as a decimal integer. It must open with a digit or a minus, so " 5" and "+5"
// are refused; "2e3" stops at the e and is refused as well. The output is written even when the
// result is false.
static bool to_int(const std::string& s, int64_t* v)
{
    if (s.empty() || !(std::isdigit(static_cast<unsigned char>(s[0])) || s[0] == '-'))
        return false;
    char* end;
    errno = 0;
    long long r = std::strtoll(s.c_str(), &end, 10);
    *v = r;
    // A lone "-" ends here: strtoll converts nothing and leaves the end pointer on the minus. A
    // number beyond 64 bits is caught by errno.
    return errno == 0 && *end == '\0';
}

// Keeps empty pieces, so "a,,b" gives three parts and an empty string gives one empty part. The
// result therefore has at least one element, and callers detect malformed input by the count or by
// a piece that fails to convert.
static std::vector<std::string> split(const std::string& s, char sep)
{
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        size_t at = s.find(sep, start);
        parts.push_back(s.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos)
            return parts;
        start = at + 1;
    }
}

// Returns false in every case, so that a checker can set the message and leave in one statement.
static bool fail(std::string* error, const std::string& arg, const std::string& why)
{
    *error = arg + ": " + why;
    return false;
}

static bool parse_sizes(const std::string& v, std::vector<LatticeSize>* sizes, std::string* error)
{
    // A given list replaces the default sizes instead of adding to them.
    sizes->clear();
    for (const std::string& part : split(v, ',')) {
        std::vector<std::string> xy = split(part, 'x');
        int64_t lx, ly;
        if (xy.size() != 2 || !to_int(xy[0], &lx) || !to_int(xy[1], &ly))
            return fail(error, "--size", "'" + part + "' is not LXxLY (e.g. 32x32)");
        // Tested while still 64 bits wide, so the narrowing to int below cannot wrap. The bound is
        // the wider Wolff one, since --algorithm may come later on the line; the Metropolis limit
        // is applied after all arguments are read.
        if (lx < 3 || lx > SWEEP_MAX_SIDE || ly < 3 || ly > SWEEP_MAX_SIDE)
            return fail(error, "--size", "'" + part + "': each side must be 3..360 (3.." +
                                             std::to_string(SWEEP_MAX_SIDE) + " with Wolff)");
        // Compared as numbers, not as text, so 32x32 and 032x32 count as the same size.
        for (const LatticeSize& s : *sizes)
            if (s.lx == lx && s.ly == ly)
                return fail(error, "--size", "'" + part + "' given twice");
        sizes->push_back({int(lx), int(ly)});
    }
    return true;
}

static bool in_t_range(double t)
{
    return t >= 0.014 && t <= 10.0;
}

static bool parse_t(const std::string& v, SweepOptions* o, std::string* error)
{
    std::vector<std::string> p = split(v, ':');
    if (p.size() == 1) {
        if (!to_double(p[0], &o->t_from))
            return fail(error, "--t", "'" + v + "' is not a number or FROM:TO:STEP");
        // A single temperature becomes a range of length zero. Any positive step then gives
        // floor(0 / 1 + 1e-9) + 1 = 1 point, and the checks below serve both forms.
        o->t_to = o->t_from;
        o->t_step = 1.0;
    } else if (p.size() == 3) {
        if (!to_double(p[0], &o->t_from) || !to_double(p[1], &o->t_to) ||
            !to_double(p[2], &o->t_step))
            return fail(error, "--t", "'" + v + "' is not FROM:TO:STEP (e.g. 0.5:1.5:0.05)");
    } else {
        return fail(error, "--t", "'" + v + "' is not a number or FROM:TO:STEP");
    }
    // With both ends inside the limits, every temperature between them is inside too.
    if (!in_t_range(o->t_from) || !in_t_range(o->t_to))
        return fail(error, "--t", "'" + v + "': temperatures must be 0.014..10 (units of Tc)");
    if (o->t_from > o->t_to)
        return fail(error, "--t", "'" + v + "': the range is reversed (FROM above TO)");
    if (!(o->t_step > 0.0))
        return fail(error, "--t", "'" + v + "': STEP must be above 0");
    // Bounds the quotient before sweep_temperatures turns it into an integer and allocates that
    // many entries; a step like 1e-300 would give a number no int64_t can hold. It must follow the
    // test for a positive step, which keeps the division from being by zero.
    if ((o->t_to - o->t_from) / o->t_step >= SWEEP_MAX_POINTS)
        return fail(error, "--t", "'" + v + "': more than " + std::to_string(SWEEP_MAX_POINTS) +
                                      " temperatures");
    return true;
}

// The range is checked in double, before rounding to float. The bounds are printed through int, so
// a caller should pass whole numbers or the message will show them cut.
static bool parse_float_in(const std::string& arg, const std::string& v, double lo, double hi,
                           float* out, std::string* error)
{
    double d;
    if (!to_double(v, &d))
        return fail(error, arg, "'" + v + "' is not a number");
    if (d < lo || d > hi)
        return fail(error, arg, "'" + v + "' is outside " + std::to_string(int(lo)) + ".." +
                                    std::to_string(int(hi)));
    *out = float(d);
    return true;
}

// Writes the output before the range test, so a refused value stays in it; callers must stop on
// false.
static bool parse_int_in(const std::string& arg, const std::string& v, int64_t lo, int64_t hi,
                         int64_t* out, std::string* error)
{
    if (!to_int(v, out))
        return fail(error, arg, "'" + v + "' is not a whole number");
    if (*out < lo || *out > hi)
        return fail(error, arg, "'" + v + "' is outside " + std::to_string(lo) + ".." +
                                    std::to_string(hi));
    return true;
}

// Both numbers are checked before either field is set. Since N is at least 1, a nonzero shards
// field is what tells the rest of the program that this run is a part, and 1/1 counts as one.
static bool parse_shard(const std::string& v, SweepOptions* o, std::string* error)
{
    std::vector<std::string> p = split(v, '/');
    int64_t i, n;
    if (p.size() != 2 || !to_int(p[0], &i) || !to_int(p[1], &n))
        return fail(error, "--shard", "'" + v + "' is not I/N (e.g. 2/3)");
    if (n < 1 || n > SWEEP_MAX_POINTS || i < 1 || i > n)
        return fail(error, "--shard", "'" + v + "': I must be 1..N and N 1.." +
                                          std::to_string(SWEEP_MAX_POINTS));
    o->shard = int(i);
    o->shards = int(n);
    return true;
}

static bool parse_value(const std::string& arg, const std::string& v, SweepOptions* o,
                        std::string* error)
{
    // Holds values whose field is a plain int: they are range-checked at 64 bits first and
    // narrowed afterwards.
    int64_t n;
    if (arg == "--size")
        return parse_sizes(v, &o->sizes, error);
    if (arg == "--t")
        return parse_t(v, o, error);
    if (arg == "--h")
        return parse_float_in(arg, v, -9.0, 9.0, &o->h, error);
    if (arg == "--start-m")
        return parse_float_in(arg, v, -1.0, 1.0, &o->start_m, error);
    if (arg == "--equilibrate")
        return parse_int_in(arg, v, 0, SWEEP_MAX_STEPS, &o->equilibrate, error);
    if (arg == "--steps")
        return parse_int_in(arg, v, 5, SWEEP_MAX_STEPS, &o->steps, error);
    // Takes the full 64-bit range here, because the narrower Metropolis range can be applied only
    // once the algorithm is known. A separate flag records that a clock was given, as every
    // number, 0 included, is a valid one.
    if (arg == "--clock") {
        if (!parse_int_in(arg, v, INT64_MIN, INT64_MAX, &o->clock, error))
            return false;
        o->clock_given = true;
        return true;
    }
    if (arg == "--algorithm") {
        if (v != "metropolis" && v != "wolff")
            return fail(error, arg, "'" + v + "' is not metropolis or wolff");
        o->wolff = v == "wolff";
        return true;
    }
    if (arg == "--replicas") {
        if (!parse_int_in(arg, v, 1, SWEEP_MAX_REPLICAS, &n, error))
            return false;
        o->replicas = int(n);
        return true;
    }
    if (arg == "--shard")
        return parse_shard(v, o, error);
    if (arg == "--series") {
        if (v.empty())
            return fail(error, arg, "the folder name is empty");
        o->series_dir = v;
        return true;
    }
    if (arg == "--jobs") {
        if (!parse_int_in(arg, v, 1, SWEEP_MAX_JOBS, &n, error))
            return false;
        o->jobs = int(n);
        return true;
    }
    // What is left by now is --csv or --plot. A new option added to the with_value set needs its
    // own branch above, or its value would land in the plot path.
    std::string& path = arg == "--csv" ? o->csv_path : o->plot_path;
    // An empty path in the options stands for "not given", so an explicit empty name is refused
    // instead of being taken for the default.
    if (v.empty())
        return fail(error, arg, "the file name is empty");
    path = v;
    return true;
}

// A name's extension, lower case, without the dot; "" when the last part of the path has none.
static std::string extension(const std::string& path)
{
    // The folders are cut off first, so the dot in "runs.d/out" is not taken for the start of an
    // extension.
    size_t slash = path.rfind('/');
    std::string name = path.substr(slash == std::string::npos ? 0 : slash + 1);
    size_t dot = name.rfind('.');
    // A dot in front, as in ".csv", marks a hidden file's name and not an extension.
    if (dot == std::string::npos || dot == 0)
        return "";
    std::string ext = name.substr(dot + 1);
    for (char& c : ext)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return ext;
}

// A file named for another format than the one written is a mistake worth stopping for;
// a name without an extension (a pipe, /dev/stdout) is taken as it is.
static bool check_extension(const std::string& arg, const std::string& path, const char* ext,
                            std::string* error)
{
    std::string e = extension(path);
    // Also lets through an option that was not given, whose path is empty.
    if (e.empty() || e == ext)
        return true;
    return fail(error, arg, "'" + path + "': " + (std::string(ext) == "svg" ? "SVG" : "CSV") +
                                " is written, so the name must end in ." + ext);
}

// Returns true when the options are fit to run, or when --merge is given and its narrower checks
// pass. Both phases rely on seen: the walk to refuse repeats, the later checks to know which
// options were typed.
bool parse_sweep_options(int argc, const char* const* argv, SweepOptions* o, std::string* error)
{
    static const std::set<std::string> with_value = {
        "--size", "--t", "--h", "--start-m", "--equilibrate", "--steps", "--clock", "--jobs",
        "--csv", "--plot", "--algorithm", "--replicas", "--series", "--shard"};
    // --merge is listed here although it takes values, because it takes a variable number of them
    // and is handled apart from both groups.
    static const std::set<std::string> flags = {"--antiferro", "--rigid", "--help",
                                                "--version", "--merge"};
    std::set<std::string> seen;
    for (int i = 1; i < argc; i++) {
        std::string arg = argv[i], value;
        // --opt=value as --opt value.
        size_t eq = arg.find('=');
        // Split at the first equals sign, so a value may hold others: --csv=a=b.csv gives the path
        // a=b.csv. An argument without the leading dashes stays whole for the error message.
        bool joined = arg.rfind("--", 0) == 0 && eq != std::string::npos;
        if (joined) {
            value = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
        }
        bool flag = flags.count(arg) > 0;
        if (!flag && !with_value.count(arg))
            return fail(error, arg, "unknown argument (ising-sweep --help lists them)");
        // The name has lost its value by now, so --steps 5 and --steps=6 together are a repeat.
        if (!seen.insert(arg).second)
            return fail(error, arg, "given twice");
        // Must come before the test that refuses a joined value for flags, since --merge=a.csv
        // b.csv is valid and gives two parts.
        if (arg == "--merge") {
            if (joined)
                o->merge.push_back(value);
            // The parts run up to the next option.
            while (i + 1 < argc && std::string(argv[i + 1]).rfind("--", 0) != 0)
                o->merge.push_back(argv[++i]);
            if (o->merge.empty())
                return fail(error, arg, "needs the parts' tables (PART.csv...)");
            continue;
        }
        if (flag && joined)
            return fail(error, arg, "takes no value");
        // The test for a missing value stands ahead of the branch that advances i, which keeps
        // argv from being read past its end. The next argument is taken as the value whatever it
        // begins with, so --h -0.5 works.
        if (arg == "--antiferro")
            o->antiferro = true;
        else if (arg == "--rigid")
            o->rigid = true;
        else if (arg == "--help")
            o->help = true;
        else if (arg == "--version")
            o->version = true;
        else if (!joined && i + 1 >= argc)
            return fail(error, arg, "needs a value");
        else if (!parse_value(arg, joined ? value : argv[++i], o, error))
            return false;
    }
    // Two empty paths are equal as well, hence the first test: neither option given is no clash.
    if (!o->csv_path.empty() && o->csv_path == o->plot_path)
        return fail(error, "--plot", "'" + o->plot_path + "' is also the --csv file");
    if (!check_extension("--csv", o->csv_path, "csv", error) ||
        !check_extension("--plot", o->plot_path, "svg", error))
        return false;
    // A merge ends its checks here; the rules below concern a sweep about to run, and would be
    // judging default values.
    if (!o->merge.empty()) {
        // Everything of the sweep itself is in the parts.
        for (const std::string& a : seen)
            if (a != "--merge" && a != "--csv" && a != "--plot")
                return fail(error, a, "not with --merge: the parts' tables hold the sweep");
        return true;
    }
    // Shards started apart would read different clocks: their points would not be one
    // sweep's, and two of them could share a seed.
    if (o->shards && !o->clock_given)
        return fail(error, "--shard", "needs --clock, the same in every shard");
    // Wolff takes the clock at its full 64 bits, so this narrower range holds for Metropolis
    // alone.
    if (o->clock_given && !o->wolff && (o->clock < INT32_MIN || o->clock > INT32_MAX))
        return fail(error, "--clock", "'" + std::to_string(o->clock) +
                                          "': the window's clock, which Metropolis takes, is "
                                          "-2147483648..2147483647");
    if (!o->wolff)
        for (const LatticeSize& size : o->sizes)
            if (size.lx > LAT_MAX || size.ly > LAT_MAX)
                return fail(error, "--size", std::to_string(size.lx) + "x" +
                                                 std::to_string(size.ly) +
                                                 ": Metropolis runs the window's lattice, "
                                                 "sides 3..360 (--algorithm wolff takes up "
                                                 "to " + std::to_string(SWEEP_MAX_SIDE) + ")");
    // An empty answer means the cluster update can run. It is asked here, not while parsing,
    // because it depends on the size, coupling, boundary and field together.
    if (o->wolff)
        for (const LatticeSize& size : o->sizes) {
            std::string why = cluster_refusal(size.lx, size.ly, o->antiferro, o->rigid, o->h);
            if (!why.empty())
                return fail(error, "--algorithm", "wolff: " + why);
        }
    // Counts with the same function that builds the grid, so the limit applies to the real number
    // of points. The default 0.5:1.5:0.025 gives 41 temperatures, and three sizes make 123 points.
    // The earlier bound on the range keeps this list short enough to build.
    int64_t points = int64_t(sweep_temperatures(*o).size()) * int64_t(o->sizes.size());
    if (points > SWEEP_MAX_POINTS)
        return fail(error, "--t", "with --size, more than " + std::to_string(SWEEP_MAX_POINTS) +
                                      " points");
    return true;
}

// FROM + i STEP in double, each rounded once to the float the engine keeps; the last one
// may fall short of TO by a rounding error of the division and still count.
std::vector<float> sweep_temperatures(const SweepOptions& o)
{
    // For 0.5:0.6:0.1 the difference in double is 0.09999999999999998, so the quotient falls just
    // under 1 and floor alone would drop 0.6; the added 1e-9 lifts it over and n is 2. A step that
    // does not divide the range stops short of TO: 0.5:0.65:0.1 gives 0.5 and 0.6.
    int64_t n = int64_t(std::floor((o.t_to - o.t_from) / o.t_step + 1e-9)) + 1;
    std::vector<float> t;
    for (int64_t i = 0; i < n; i++) {
        // Computed from i each time, not by adding the step repeatedly, so rounding errors do not
        // build up along the grid. The cap below keeps the last value from passing TO by a
        // rounding error.
        double v = o.t_from + double(i) * o.t_step;
        t.push_back(float(v < o.t_to ? v : o.t_to));
    }
    return t;
}
