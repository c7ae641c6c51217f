// Headless back end: the platform without a window, keys from a script, a fixed clock.
#include "hosts/headless/headless.h"

#include <cstdio>
#include <cstring>
#include <ctime>

#include "app/program.h"
#include "platform/backend.h"
#include "platform/canvas.h"
#include "core/keys.h"
#include "platform/live_requests.h"
#include "app/save.h"
#include "platform/output.h"
#include "hosts/headless/record.h"

static HeadlessOptions opts;      // the options of the run under way
static size_t next_key;           // index of the next script key in opts.keys
static void (*getch_hook)();      // a test's look at the state at every blocking read
static int clock_readings;        // how many the run has made
static bool key_announced;        // kbhit() said a key waits: the next getch() takes it at once
static bool half_key;             // the last code was 0: the extended key's second comes at once

void detectgraph(int16_t* driver, int16_t* mode)
{
    *driver = opts.no_vga ? 0 : VGA;
    *mode = VGAHI;
}

void initgraph(int16_t* driver, int16_t* mode, const char* path)
{
    (void)mode, (void)path;
    if (opts.no_driver) {
        *driver = GR_NOT_FOUND;
        canvas_close();
        return;
    }
    canvas_open();
}

void closegraph()
{
    canvas_close();
}

// A script that runs dry while the program waits ends the program, as a user who
// walks away and turns the machine off would.
int16_t getch()
{
    if (getch_hook)
        getch_hook();
    if (!key_announced && !half_key)
        record_point(RECORD_WAIT, next_key);
    key_announced = false;
    if (next_key >= opts.keys.size())
        throw HeadlessEnd{0};
    const ScriptKey& k = opts.keys[next_key++];
    if (k.live) {
        live_post(k.request);
        half_key = false;
        return KEY_LIVE;
    }
    half_key = k.code == 0;
    return k.code;
}

// Only keys typed ahead are waiting; the rest arrive when the program blocks for them.
int16_t kbhit()
{
    record_point(RECORD_STEP, next_key);
    key_announced = next_key < opts.keys.size() && opts.keys[next_key].ahead;
    return key_announced;
}

// The keys typed ahead that the run did not reach arrived during it: its Escs go.
void run_ended()
{
    size_t end = next_key;
    while (end < opts.keys.size() && opts.keys[end].ahead)
        end++;
    size_t kept = next_key;
    std::vector<size_t> removed;
    for (size_t i = next_key; i < end; i++)
        if (opts.keys[i].code != KEY_ESC)
            opts.keys[kept++] = opts.keys[i];
        else
            removed.push_back(i);
    record_keys_removed(removed);
    opts.keys.erase(opts.keys.begin() + long(kept), opts.keys.begin() + long(end));
}

int32_t clock_seconds()
{
    if (!opts.fixed_clock)
        return int32_t(std::time(nullptr));
    return clock_readings++ > 0 && opts.later_clock_given ? opts.later_clock : opts.clock;
}

void console_write(const char* text)
{
    std::fputs(text, stdout);
    std::fflush(stdout);
}

// Unwinds to headless_run, so that tests can run the program many times in one process.
void program_exit(int16_t status)
{
    throw HeadlessEnd{status};
}

void headless_set_getch_hook(void (*hook)())
{
    getch_hook = hook;
}

void headless_prepare(const std::vector<ScriptKey>& keys)
{
    opts = HeadlessOptions{};
    opts.keys = keys;
    next_key = 0;
    key_announced = false;
    half_key = false;
    record_begin(opts);
    canvas_open();
}

int headless_run(const HeadlessOptions& options)
{
    opts = options;
    next_key = 0;
    clock_readings = 0;
    key_announced = false;
    half_key = false;
    record_begin(opts);
    std::memset(canvas, 0, sizeof canvas); // a fresh screen for every run
    canvas_clipped = 0;
    canvas_close();
    set_text_lang(opts.lang);
    int status;
    try {
        status = ising_main();
    } catch (const HeadlessEnd& end) {
        status = end.status;
    }
    int recorded = record_end();
    std::string error;
    if (!opts.screen_path.empty() && !write_screen_png(opts.screen_path, &error)) {
        std::fprintf(stderr, "ising-headless: %s\n", error.c_str());
        return 2;
    }
    if (!opts.state_path.empty() && !write_state_json(opts.state_path, &error)) {
        std::fprintf(stderr, "ising-headless: %s\n", error.c_str());
        return 2;
    }
    if (!opts.save_prefix.empty()) {
        std::string saved;
        int err = save_results(opts.save_prefix, &saved);
        if (err) {
            std::fprintf(stderr, "ising-headless: %s\n",
                         output_error(opts.save_prefix, err).c_str());
            return 2;
        }
        std::printf("saved: %s\n", saved.c_str());
    }
    return recorded ? recorded : status;
}
