// ising-sweep as a process: its files, statuses, one-line refusals, the same table for any
// number of jobs, and Ctrl+C.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <vector>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <string>
#include <thread>

#include "tests/support/files.h"
#include "tests/sweep/sweep_support.h"

namespace {

// Quoted for the shell that runs the commands below, so a path with spaces stays one word. The
// interrupt test passes the bare macro to execl, where no shell would strip the quotes.
const std::string sweep_bin = std::string("'") + ISING_SWEEP_BIN + "'";

// A quick sweep: small lattices, few steps.
const std::string quick =
    " --size 8x8,12x10 --t 0.8:1.2:0.1 --equilibrate 50 --steps 200 --clock 42";

// Counts newlines, so a last line without one is not counted: "a\nb" gives 1 and an empty text 0.
int count_lines(const std::string& text)
{
    int n = 0;
    for (char c : text)
        n += c == '\n';
    return n;
}

TEST(SweepCli, RefusalsNameTheArgumentAndLeaveNothing)
{
    // args goes after the quick options; named is the option the refusal must open with. For
    // --size=2x2 that is --size alone, without the value.
    struct Case {
        const char* args;
        const char* named;
    } cases[] = {
        {"--t 1.5:0.5:0.1", "--t"},
        {"--t 0.5:1.5:0", "--t"},
        {"--size 400x20", "--size"},
        {"--size 2x2", "--size"},
        {"--jobs 0", "--jobs"},
        {"--steps 3", "--steps"},
        {"--h 10", "--h"},
        {"--frob", "--frob"},
        {"--csv /nonexistent-dir/out.csv", "--csv"},
        {"--plot sub", "--plot"},  // a directory
        {"--plot x.png", "--plot"},  // SVG is written
        {"--csv=t.json", "--csv"},
        {"--size=2x2", "--size"},
    };
    for (const Case& c : cases) {
        TempDir dir;
        // Gives "--plot sub" a directory to meet, and accounts for the "sub" in the listing below.
        ASSERT_EQ(run_in(dir.path, "mkdir sub"), 0);
        std::string cmd = sweep_bin + quick + " " + c.args;
        // An output is added unless the case names that option itself. With both outputs asked
        // for, a refusal that came after a file was opened would show in the listing.
        if (std::strstr(c.args, "--csv") == nullptr)
            cmd += " --csv out.csv";
        if (std::strstr(c.args, "--plot") == nullptr)
            cmd += " --plot out.svg";
        // Status 2 is a refused command line; a run that fails later gives 1, as the /dev/full
        // test expects.
        EXPECT_EQ(run_in(dir.path, cmd + " >stdout.txt 2>stderr.txt"), 2) << c.args;
        std::string err = slurp(dir / "stderr.txt");
        EXPECT_EQ(count_lines(err), 1) << c.args << ": " << err;
        // rfind from position 0 can match at the start and nowhere else, so this is a prefix test:
        // 0 is a match, npos is not.
        EXPECT_EQ(err.rfind(std::string("ising-sweep: ") + c.named + ":", 0), 0u)
            << c.args << ": " << err;
        EXPECT_EQ(slurp(dir / "stdout.txt"), "") << c.args;
        // The two redirections and the directory are all that may remain: neither out.csv nor
        // out.svg, not even empty.
        EXPECT_EQ(listing(dir.path), "stderr.txt\nstdout.txt\nsub\n") << c.args;
    }
}

TEST(SweepCli, VersionAndHelp)
{
    TempDir dir;
    ASSERT_EQ(run_in(dir.path, sweep_bin + " --version >out.txt 2>err.txt"), 0);
    EXPECT_EQ(slurp(dir / "out.txt"), std::string("ising-sweep ") + ISING_VERSION + "\n");
    EXPECT_EQ(slurp(dir / "err.txt"), "");
    ASSERT_EQ(run_in(dir.path, sweep_bin + " --help >out.txt 2>err.txt"), 0);
    std::string help = slurp(dir / "out.txt");
    // The space after "--h " matters: without it "--help" would satisfy the search even if --h had
    // no entry.
    for (const char* option : {"--size", "--t ", "--h ", "--antiferro", "--rigid", "--start-m",
                               "--equilibrate", "--steps", "--clock", "--jobs", "--csv",
                               "--plot", "--help", "--version", "Exit status"})
        EXPECT_NE(help.find(option), std::string::npos) << option;
    EXPECT_EQ(listing(dir.path), "err.txt\nout.txt\n");
}

TEST(SweepCli, WritesTableAndPlot)
{
    TempDir dir;
    // Two sizes by five temperatures, 0.8 to 1.2 with both ends counted, make the 10 points
    // expected below.
    ASSERT_EQ(run_in(dir.path, sweep_bin + quick +
                                   " --jobs 3 --csv t.csv --plot p.svg >stdout.txt 2>stderr.txt"),
              0);
    EXPECT_EQ(slurp(dir / "stdout.txt"), "");
    EXPECT_EQ(listing(dir.path), "p.svg\nstderr.txt\nstdout.txt\nt.csv\n");
    std::string err = slurp(dir / "stderr.txt");
    EXPECT_NE(err.find("ising-sweep: 10/10 points, 0:"), std::string::npos) << err;

    std::vector<std::vector<std::string>> rows = csv_rows(slurp(dir / "t.csv"));
    // An assertion, since the loop below indexes the rows: a header and 10 points.
    ASSERT_EQ(rows.size(), 11u);
    EXPECT_EQ(rows[0][0], "T");
    // The interrupt test repeats this width, and the series test reads columns 15 and 21 by
    // number, so a new column has to be followed there too.
    EXPECT_EQ(rows[0].size(), 44u);
    const char* ts[] = {"0.8", "0.9", "1", "1.1", "1.2"};
    for (size_t i = 1; i < rows.size(); i++) {
        ASSERT_EQ(rows[i].size(), rows[0].size()) << i;
        // Temperature runs fastest, size slowest: row 5 is 8x8 at 1.2, row 6 is 12x10 at 0.8
        // again.
        EXPECT_EQ(rows[i][0], ts[(i - 1) % 5]);
        EXPECT_EQ(rows[i][2], i <= 5 ? "8" : "12");
        // Clocks count up from --clock by the point's index: row 1 has 42, row 10 has 51. These
        // fit in 16 bits, so the seed column reads the same.
        EXPECT_EQ(rows[i][8], std::to_string(42 + i - 1)) << "each point's own clock";
        EXPECT_EQ(rows[i][9], std::to_string(42 + i - 1)) << "the seed, its 16 bits";
    }

    std::string svg = slurp(dir / "p.svg");
    EXPECT_EQ(svg.rfind("<?xml", 0), 0u);
    EXPECT_NE(svg.find("</svg>"), std::string::npos);
    EXPECT_NE(svg.find("exact, infinite lattice"), std::string::npos);
    // Stands alone: nothing fetched, nothing run.
    for (const char* fetch : {"<script", "href", "@import", "url(http", "<image"})
        EXPECT_EQ(svg.find(fetch), std::string::npos) << fetch;
}

// The table depends on the clock alone: not on the jobs, nor on where it goes.
TEST(SweepCli, SameTableForAnyNumberOfJobs)
{
    TempDir dir;
    ASSERT_EQ(run_in(dir.path, sweep_bin + quick + " --jobs 1 --csv one.csv 2>/dev/null"), 0);
    // Without --csv the table goes to stdout, so this run differs from the first both in its jobs
    // and in its destination.
    ASSERT_EQ(run_in(dir.path, sweep_bin + quick + " --jobs 4 >four.csv 2>/dev/null"), 0);
    std::string one = slurp(dir / "one.csv");
    // Keeps the comparison below from passing on two empty texts.
    EXPECT_EQ(count_lines(one), 11);
    EXPECT_EQ(one, slurp(dir / "four.csv"));
}

TEST(SweepCli, FailedWriteOfTheTableIsAnError)
{
    TempDir dir;
    // Writes to /dev/full fail with "no space left". Output held in a buffer may meet that error
    // as late as the flush, so the sweep must check there too before it reports success.
    EXPECT_EQ(run_in(dir.path, sweep_bin + quick + " >/dev/full 2>stderr.txt"), 1);
    EXPECT_NE(slurp(dir / "stderr.txt").find("cannot write"), std::string::npos);
}

// Ctrl+C at a terminal signals the whole process group; kill(1) the sweep alone. Either
// way the points done are written whole, the status is 128 + the signal and no worker is
// left.
TEST(SweepCli, InterruptWritesThePointsDone)
{
    // group picks whom the signal reaches, the whole process group or the sweep alone; said is the
    // word stderr must use for that signal.
    struct Case {
        bool group;
        int sig;
        const char* said;
    } cases[] = {{true, SIGINT, "interrupted"}, {false, SIGINT, "interrupted"},
                 {false, SIGTERM, "terminated"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.said + std::string(c.group ? ", the group" : ", the sweep alone"));
        TempDir dir;
        std::string err_path = dir / "stderr.txt";
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            // The child leads a group of its own, numbered by its pid. Signalling -pid then
            // reaches the sweep and its workers but not the test runner.
            setpgid(0, 0);
            // The chdir comes first, so that stderr.txt and the relative output names of the sweep
            // land in the temporary directory.
            if (chdir(dir.path.c_str()) != 0 || !freopen("stderr.txt", "w", stderr) ||
                !freopen("/dev/null", "w", stdout))
                _exit(99);
            // No shell in between: pid is the sweep itself, so the signal and the exit status are
            // its own.
            execl(ISING_SWEEP_BIN, "ising-sweep", "--size", "64x64", "--t", "0.5:2.0:0.05",
                  "--equilibrate", "0", "--steps", "3000", "--jobs", "2", "--clock", "1",
                  "--csv", "t.csv", "--plot", "p.svg", (char*)nullptr);
            // Reached when execl fails. _exit skips the exit handlers and stdio buffers copied
            // from the test process; 98 and 99 tell which stage failed.
            _exit(98);
        }
        // Once a point is done, and long before the last.
        auto start = std::chrono::steady_clock::now();
        // The first progress line also shows that setpgid has been called, so -pid names a group
        // by the time of the kill. After 120 seconds the wait is given up and the signal sent
        // anyway.
        while (slurp(err_path).find("ising-sweep: 1/31") == std::string::npos &&
               std::chrono::steady_clock::now() - start < std::chrono::seconds(120))
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        kill(c.group ? -pid : pid, c.sig);
        int status;
        // The sweep has to be reaped before the group is probed below, since a zombie still counts
        // as a member of its group.
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        // The sweep must catch the signal and exit by itself; death by the signal would make
        // WIFEXITED false.
        ASSERT_TRUE(WIFEXITED(status));
        // 130 for SIGINT (2), 143 for SIGTERM (15).
        EXPECT_EQ(WEXITSTATUS(status), 128 + c.sig) << slurp(err_path);
        // A moment for workers that are already ending to disappear from the process table.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        // Signal 0 delivers nothing and just looks for a target; ESRCH means the group has no
        // process left.
        EXPECT_EQ(kill(-pid, 0), -1) << "a worker outlived the sweep";
        EXPECT_EQ(errno, ESRCH);

        std::vector<std::vector<std::string>> rows = csv_rows(slurp(dir / "t.csv"));
        ASSERT_GE(rows.size(), 2u) << "the point done before Ctrl+C";
        // 0.5 to 2.0 by 0.05 is 31 points, 32 rows with the header; fewer rows prove the sweep was
        // cut short.
        EXPECT_LT(rows.size(), 32u);
        // A row cut off in the middle would have fewer fields.
        for (const auto& row : rows)
            EXPECT_EQ(row.size(), 44u);
        EXPECT_NE(slurp(dir / "p.svg").find("</svg>"), std::string::npos);
        EXPECT_EQ(listing(dir.path), "p.svg\nstderr.txt\nt.csv\n");
        // The count announced must match the table, whose first row is the header.
        EXPECT_NE(slurp(err_path).find(c.said + std::string("; ") +
                                       std::to_string(rows.size() - 1) +
                                       " points written"),
                  std::string::npos)
            << slurp(err_path);
    }
}

// The parts of a sharded sweep, merged, are the sweep run in one piece: table and picture
// byte for byte, whatever the algorithm and with replicas.
TEST(SweepCli, ShardsMergeToThePlainRun)
{
    for (const char* how : {"", " --algorithm wolff --replicas 2", " --antiferro"}) {
        SCOPED_TRACE(how);
        TempDir dir;
        std::string sweep = sweep_bin + quick + how + " --jobs 2";
        ASSERT_EQ(run_in(dir.path, sweep + " --csv all.csv --plot all.svg 2>/dev/null"), 0);
        for (int i = 1; i <= 3; i++)
            ASSERT_EQ(run_in(dir.path, sweep + " --shard " + std::to_string(i) +
                                           "/3 --csv part" + std::to_string(i) + ".csv 2>/dev/null"),
                      0);
        // Ten points in three shards split as 4, 3 and 3, plus a header each. The counts are the
        // same with --replicas 2, so replicas add no rows.
        EXPECT_EQ(count_lines(slurp(dir / "part1.csv")), 1 + 4);
        EXPECT_EQ(count_lines(slurp(dir / "part3.csv")), 1 + 3);
        // The parts are given out of order on purpose: the merge has to restore the order of the
        // sweep.
        ASSERT_EQ(run_in(dir.path, sweep_bin + " --merge part3.csv part1.csv part2.csv --csv "
                                               "merged.csv --plot=merged.svg 2>err.txt"),
                  0)
            << slurp(dir / "err.txt");
        EXPECT_EQ(slurp(dir / "merged.csv"), slurp(dir / "all.csv"));
        EXPECT_EQ(slurp(dir / "merged.svg"), slurp(dir / "all.svg"));
        // The = form takes the first file, and those after it still belong to --merge; the table
        // goes to stdout here.
        ASSERT_EQ(run_in(dir.path, sweep_bin + " --merge=part1.csv part2.csv part3.csv >out.csv"), 0);
        EXPECT_EQ(slurp(dir / "out.csv"), slurp(dir / "all.csv"));

        // A part missing, a part twice, something else than a part: refused, nothing written.
        for (const char* parts : {"part1.csv part2.csv", "part1.csv part2.csv part3.csv part2.csv",
                                  "part1.csv part2.csv part3.csv all.svg", "nothere.csv"}) {
            EXPECT_EQ(run_in(dir.path, sweep_bin + " --merge " + parts +
                                           " --csv m2.csv 2>err.txt >/dev/null"),
                      2)
                << parts;
            std::string err = slurp(dir / "err.txt");
            EXPECT_EQ(err.rfind("ising-sweep: --merge: ", 0), 0u) << err;
            EXPECT_EQ(count_lines(err), 1) << err;
            EXPECT_EQ(slurp(dir / "m2.csv"), "") << parts;
        }
        EXPECT_EQ(run_in(dir.path, sweep_bin + " --merge part1.csv --steps 5 2>/dev/null"), 2);

        // A part of another sweep, the same but for its clock, is not a part of this one.
        ASSERT_EQ(run_in(dir.path, sweep + " --shard 2/3 --clock 43 --csv other.csv 2>/dev/null"),
                  2) << "--clock given twice";
        // Edits a copy of quick, where "42" occurs once, as the clock. Appending a second --clock
        // would be refused, as just shown.
        std::string other = sweep_bin + std::string(quick).replace(quick.find("42"), 2, "43") +
                            how + " --jobs 2";
        ASSERT_EQ(run_in(dir.path, other + " --shard 2/3 --csv other.csv 2>/dev/null"), 0);
        // Shards 1, 2 and 3 of 3 are all present, so the clock is what sets the middle one apart.
        EXPECT_EQ(run_in(dir.path, sweep_bin + " --merge part1.csv other.csv part3.csv "
                                               ">/dev/null 2>err.txt"),
                  2);
        EXPECT_NE(slurp(dir / "err.txt").find("different sweeps"), std::string::npos)
            << slurp(dir / "err.txt");

        // A part says it is one and gives no summary of its own; the merge gives it.
        ASSERT_EQ(run_in(dir.path, sweep + " --shard 2/3 --csv p2.csv --plot p2.svg 2>err.txt"), 0);
        std::string err = slurp(dir / "err.txt");
        EXPECT_NE(err.find("ising-sweep: part 2/3 of the sweep, 3 of the sweep's 10 points; "
                           "the summary comes with --merge"),
                  std::string::npos)
            << err;
        // "U of " opens the summary line on where the U curves of two sizes cross, which the merge
        // prints below.
        EXPECT_EQ(err.find("U of "), std::string::npos) << err;
        EXPECT_EQ(slurp(dir / "p2.svg").find("U of "), std::string::npos);
        EXPECT_NE(slurp(dir / "p2.svg").find("3 of the sweep's 10 points"), std::string::npos);
        ASSERT_EQ(run_in(dir.path, sweep_bin + " --merge part1.csv part2.csv part3.csv "
                                               ">/dev/null 2>err.txt"),
                  0);
        EXPECT_NE(slurp(dir / "err.txt").find("ising-sweep: U of 8x8 and 12x10 cross"),
                  std::string::npos)
            << slurp(dir / "err.txt");

        // A shard beyond the points: a part without rows, which the merge takes.
        ASSERT_EQ(run_in(dir.path, sweep + " --shard 12/12 --csv part4.csv 2>/dev/null"), 0);
        EXPECT_EQ(count_lines(slurp(dir / "part4.csv")), 1);
        ASSERT_EQ(run_in(dir.path, sweep_bin + " --merge part1.csv part2.csv part3.csv "
                                               "part4.csv >out.csv"),
                  0);
        EXPECT_EQ(slurp(dir / "out.csv"), slurp(dir / "all.csv"));
    }
}

// --series: a file a point (and replica) with every measured step, in a folder it makes;
// its means are the row's.
TEST(SweepCli, SeriesHoldsEveryStep)
{
    TempDir dir;
    // Neither s nor s/new exists yet, so both levels have to be made.
    ASSERT_EQ(run_in(dir.path, sweep_bin +
                                   " --size 8x8 --t 0.9:1.1:0.2 --equilibrate 20 --steps 300 "
                                   "--clock 3 --series s/new --csv t.csv 2>/dev/null"),
              0);
    EXPECT_EQ(listing(dir / "s/new"), "point-0.csv\npoint-1.csv\n");
    std::vector<std::vector<std::string>> table = csv_rows(slurp(dir / "t.csv"));
    for (int p = 0; p < 2; p++) {
        std::vector<std::vector<std::string>> rows =
            csv_rows(slurp(dir / ("s/new/point-" + std::to_string(p) + ".csv")));
        // The 300 measured steps and a header; the 20 equilibration steps are left out.
        ASSERT_EQ(rows.size(), 301u);
        EXPECT_EQ(rows[0], (std::vector<std::string>{"step", "E", "M"}));
        double e = 0, m = 0;
        for (size_t i = 1; i < rows.size(); i++) {
            EXPECT_EQ(rows[i][0], std::to_string(i - 1));
            e += std::stod(rows[i][1]) / 300, m += std::stod(rows[i][2]) / 300;
        }
        // Point p is row p + 1, below the header. Column 21 holds the mean of E and column 15 that
        // of M; the tolerance leaves room for the rounding of printed numbers.
        EXPECT_NEAR(e, std::stod(table[size_t(p + 1)][21]), 1e-8);
        EXPECT_NEAR(m, std::stod(table[size_t(p + 1)][15]), 1e-8);
    }
    // The antiferromagnet's: M and its staggered M, whose mean is the table's M_stag.
    ASSERT_EQ(run_in(dir.path, "mkdir a && " + sweep_bin +
                                   " --size 8x8 --t 0.9 --antiferro --equilibrate 20 --steps 300 "
                                   "--clock 3 --series a --csv a.csv 2>/dev/null"),
              0);
    // This folder was made beforehand, so an existing one is accepted as well.
    std::vector<std::vector<std::string>> staggered = csv_rows(slurp(dir / "a/point-0.csv"));
    ASSERT_EQ(staggered.size(), 301u);
    EXPECT_EQ(staggered[0], (std::vector<std::string>{"step", "E", "M", "M_stag"}));
    std::vector<std::vector<std::string>> a_table = csv_rows(slurp(dir / "a.csv"));
    // Under --antiferro column 15 carries the staggered M, so the mean below is taken from the
    // fourth series column, not the third.
    EXPECT_EQ(a_table[0][15], "M_stag");
    double m_s = 0;
    for (size_t i = 1; i < staggered.size(); i++)
        m_s += std::stod(staggered[i][3]) / 300;
    EXPECT_NEAR(m_s, std::stod(a_table[1][15]), 1e-8);
    // The order may settle with either sign, hence the absolute value.
    EXPECT_GT(std::fabs(m_s), 0.5) << "ordered at T = 0.9";

    // A folder that cannot be made (under a file): refused before anything runs.
    EXPECT_EQ(run_in(dir.path, sweep_bin + " --series t.csv/s --steps 5 2>err.txt"), 2);
    // t.csv is the table written by the first run, a plain file, so no folder can be made under
    // it.
    EXPECT_EQ(slurp(dir / "err.txt").rfind("ising-sweep: --series: ", 0), 0u);
    EXPECT_EQ(count_lines(slurp(dir / "err.txt")), 1);
}

// Stopped before any point is done: no table without rows, no empty picture.
TEST(SweepCli, InterruptBeforeAnyPointWritesNothing)
{
    // Once with the table bound for a file and once for stdout, where even a lone header would
    // count as output.
    for (const char* out : {"--csv t.csv", ""}) {
        SCOPED_TRACE(out);
        TempDir dir;
        // A single point of a million steps on 200x200 is far from done after half a second. The
        // shell returns the status of wait, which is that of the sweep. A shell without job
        // control starts background commands with SIGINT ignored, so the sweep has to install its
        // handler even then.
        std::string cmd = sweep_bin + " --size 200x200 --t 1 --steps 1000000 --jobs 1 " + out +
                          " --plot p.svg >stdout.txt 2>stderr.txt & pid=$!; sleep 0.5; "
                          "kill -INT $pid; wait $pid";
        // 128 + 2. The shell would also report 130 for a sweep killed outright by SIGINT; the
        // message checked below shows that it handled the signal.
        EXPECT_EQ(run_in(dir.path, cmd), 130) << slurp(dir / "stderr.txt");
        EXPECT_EQ(slurp(dir / "stdout.txt"), "");
        // Neither t.csv nor p.svg: with no point done the outputs are not created at all.
        EXPECT_EQ(listing(dir.path), "stderr.txt\nstdout.txt\n");
        EXPECT_NE(slurp(dir / "stderr.txt").find("interrupted; 0 points written"),
                  std::string::npos)
            << slurp(dir / "stderr.txt");
    }
}

} // namespace
