// Random key sequences through the whole program, with the invariants checked at every
// key the program waits for.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "hosts/headless/headless.h"
#include "tests/support/fuzz_keys.h"
#include "tests/support/invariants.h"

namespace {

std::string first_violation;
int reads, violation_read;
long checked; // reads at which the invariants were due, over all seeds

void check_at_every_read()
{
    reads++;
    if (!first_violation.empty() || !at_main_menu_or_run())
        return;
    checked++;
    first_violation = check_invariants();
    violation_read = reads;
}

// Runs one seeded sequence; returns an empty string or what went wrong, with how to
// reproduce it.
std::string run_seed(uint32_t seed, size_t length)
{
    std::mt19937 rng(seed);
    auto pick = [&rng](uint32_t n) { return uint32_t(rng() % n); };
    HeadlessOptions options;
    options.keys = fuzz_keys(pick, length);
    options.fixed_clock = true;
    options.clock = int32_t(seed);
    first_violation.clear();
    reads = 0;
    headless_set_getch_hook(check_at_every_read);
    int status = headless_run(options);
    headless_set_getch_hook(nullptr);
    std::string problem;
    if (status != 0)
        problem = "status " + std::to_string(status) + "\n";
    if (!first_violation.empty())
        problem += "at key read " + std::to_string(violation_read) + ": " + first_violation;
    if (problem.empty())
        return "";
    return "seed " + std::to_string(seed) + " (--clock " + std::to_string(seed) + "):\n" +
           problem + "keys: " + fuzz_script(options.keys);
}

TEST(Fuzz, FixedSetOfKeySequencesKeepsEveryInvariant)
{
    checked = 0;
    for (uint32_t seed = 1; seed <= 100; seed++) {
        std::string problem = run_seed(seed, 150);
        ASSERT_EQ(problem, "");
    }
    EXPECT_GT(checked, 100 * 10); // the invariants were really looked at
}

} // namespace
