// The recording's cost: the default run (180 x 180, K steps, every step a frame) in the
// headless tool with and without --record, the GIF going to /dev/null.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

#include "core/state.h"
#include "hosts/headless/headless.h"

static void default_run(benchmark::State& state, bool recorded)
{
    HeadlessOptions options;
    options.fixed_clock = true;
    options.clock = 4242;
    options.keys = {{13, false}}; // Enter: one run of the default length
    if (recorded)
        options.record_path = "/dev/null";
    int steps = 0;
    // The "recorded: ..." lines go to /dev/null, the benchmark's own report to stdout.
    std::fflush(stdout);
    int kept = dup(STDOUT_FILENO);
    int null = open("/dev/null", O_WRONLY);
    dup2(null, STDOUT_FILENO);
    for (auto _ : state) {
        headless_run(options);
        steps += sim::m_licz;
    }
    std::fflush(stdout);
    dup2(kept, STDOUT_FILENO);
    close(null);
    close(kept);
    state.counters["frames/s"] = benchmark::Counter(steps, benchmark::Counter::kIsRate);
}

static void BM_DefaultRun(benchmark::State& state)
{
    default_run(state, false);
}
BENCHMARK(BM_DefaultRun)->Unit(benchmark::kMillisecond)->MinTime(2);

static void BM_DefaultRunRecorded(benchmark::State& state)
{
    default_run(state, true);
}
BENCHMARK(BM_DefaultRunRecorded)->Unit(benchmark::kMillisecond)->MinTime(2);
