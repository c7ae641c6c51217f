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

// The run under way.
struct HeadlessRun {
    HeadlessOptions opts;       // its options
    size_t next_key = 0;        // index of the next script key in opts.keys
    void (*getch_hook)() = nullptr; // a test's look at the state at every blocking read
    int clock_readings = 0;     // how many the run has made
    bool key_announced = false; // kbhit() said a key waits: the next getch() takes it at once
    bool half_key = false;      // the last code was 0: the extended key's second comes at once
};
static HeadlessRun run;

void detectgraph(int16_t* driver, int16_t* mode)
{
    *driver = run.opts.no_vga ? 0 : VGA;
    *mode = VGAHI;
}

void initgraph(int16_t* driver, int16_t* mode, const char* path)
{
    (void)mode, (void)path;
    if (run.opts.no_driver) {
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
    if (run.getch_hook)
        run.getch_hook();
    if (!run.key_announced && !run.half_key)
        record_point(RECORD_WAIT, run.next_key);
    run.key_announced = false;
    if (run.next_key >= run.opts.keys.size())
        throw HeadlessEnd{0};
    const ScriptKey& k = run.opts.keys[run.next_key++];
    if (k.live) {
        live_post(k.request);
        run.half_key = false;
        return KEY_LIVE;
    }
    run.half_key = k.code == 0;
    return k.code;
}

// Only keys typed ahead are waiting; the rest arrive when the program blocks for them.
int16_t kbhit()
{
    record_point(RECORD_STEP, run.next_key);
    run.key_announced = run.next_key < run.opts.keys.size() && run.opts.keys[run.next_key].ahead;
    return run.key_announced;
}

// The keys typed ahead that the run did not reach arrived during it: its Escs go.
void run_ended()
{
    size_t end = run.next_key;
    while (end < run.opts.keys.size() && run.opts.keys[end].ahead)
        end++;
    size_t kept = run.next_key;
    std::vector<size_t> removed;
    for (size_t i = run.next_key; i < end; i++)
        if (run.opts.keys[i].code != KEY_ESC)
            run.opts.keys[kept++] = run.opts.keys[i];
        else
            removed.push_back(i);
    record_keys_removed(removed);
    run.opts.keys.erase(run.opts.keys.begin() + long(kept), run.opts.keys.begin() + long(end));
}

int32_t clock_seconds()
{
    if (!run.opts.fixed_clock)
        return int32_t(std::time(nullptr));
    return run.clock_readings++ > 0 && run.opts.later_clock_given ? run.opts.later_clock : run.opts.clock;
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
    run.getch_hook = hook;
}

void headless_prepare(const std::vector<ScriptKey>& keys)
{
    run.opts = HeadlessOptions{};
    run.opts.keys = keys;
    run.next_key = 0;
    run.key_announced = false;
    run.half_key = false;
    record_begin(run.opts);
    canvas_open();
}

int headless_run(const HeadlessOptions& options)
{
    run.opts = options;
    run.next_key = 0;
    run.clock_readings = 0;
    run.key_announced = false;
    run.half_key = false;
    record_begin(run.opts);
    std::memset(canvas, 0, sizeof canvas); // a fresh screen for every run
    canvas_clipped = 0;
    canvas_close();
    set_text_lang(run.opts.lang);
    int status;
    try {
        status = ising_main();
    } catch (const HeadlessEnd& end) {
        status = end.status;
    }
    int recorded = record_end();
    std::string error;
    if (!run.opts.screen_path.empty() && !write_screen_png(run.opts.screen_path, &error)) {
        std::fprintf(stderr, "ising-headless: %s\n", error.c_str());
        return 2;
    }
    if (!run.opts.state_path.empty() && !write_state_json(run.opts.state_path, &error)) {
        std::fprintf(stderr, "ising-headless: %s\n", error.c_str());
        return 2;
    }
    if (!run.opts.save_prefix.empty()) {
        std::string saved;
        int err = save_results(run.opts.save_prefix, &saved);
        if (err) {
            std::fprintf(stderr, "ising-headless: %s\n",
                         output_error(run.opts.save_prefix, err).c_str());
            return 2;
        }
        std::printf("saved: %s\n", saved.c_str());
    }
    return recorded ? recorded : status;
}
