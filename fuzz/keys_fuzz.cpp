// libFuzzer entry: the input bytes choose a key sequence, the program runs it headless,
// and any broken invariant aborts with the sequence that reproduces it.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "hosts/headless/headless.h"
#include "tests/support/fuzz_keys.h"
#include "tests/support/invariants.h"

static std::string violation;

static void check_at_every_read()
{
    if (violation.empty() && at_main_menu_or_run())
        violation = check_invariants();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    size_t pos = 0;
    // Each choice takes two bytes; a spent input picks 0, which ends in short sequences.
    auto pick = [&](uint32_t n) {
        uint32_t v = 0;
        for (int i = 0; i < 2; i++)
            v = (v << 8) | (pos < size ? data[pos++] : 0);
        return v % n;
    };
    HeadlessOptions options;
    options.keys = fuzz_keys(pick, 40 + size / 2);
    options.fixed_clock = true;
    options.clock = size ? data[0] : 0;
    violation.clear();
    headless_set_getch_hook(check_at_every_read);
    int status = headless_run(options);
    if (status != 0 || !violation.empty()) {
        std::fprintf(stderr, "status %d\n%s\nkeys (--clock %d): %s\n", status, violation.c_str(),
                     options.clock, fuzz_script(options.keys).c_str());
        std::abort();
    }
    return 0;
}
