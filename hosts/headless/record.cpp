// Recording from the key script: the spans between record marks (or the whole session),
// each written when it closes, under F12's rule for names that are taken.
#include "hosts/headless/record.h"

#include <cstdint>
#include <cstdio>

#include "platform/canvas.h"
#include "platform/output.h"
#include "platform/recorder.h"

static std::string path;              // --record, empty for none
static int64_t step_us;               // a step's time at the pace
static std::vector<size_t> marks;     // the record marks still to come, by key index
static size_t next_mark;
static bool span_open;                // between a start mark and its stop (the bound may have
                                      // stopped the recording already)
static bool bound_met;                // the bound stopped this span's recording
static Recorder recorder;
static int64_t now_us;                // the recording's clock
static int failed;                    // 2 once a recording could not be written

// Ends the recording at end_us and writes it.
static void write_out(int64_t end_us, const char* note)
{
    std::string written;
    int err = recorder_write(&recorder, end_us, path, &written);
    if (err) {
        std::fprintf(stderr, "ising-headless: %s\n", output_error(path, err).c_str());
        failed = 2;
        return;
    }
    std::printf("recorded: %s%s\n", written.c_str(), note);
}

void record_begin(const HeadlessOptions& options)
{
    path = options.record_path;
    step_us = 1000000 / options.record_pace;
    marks = options.record_marks;
    next_mark = 0;
    // Without marks the whole session is one span.
    span_open = !path.empty() && marks.empty();
    bound_met = false;
    recorder = Recorder{};
    now_us = 0;
    failed = 0;
}

void record_point(RecordPoint point, size_t next_key)
{
    if (path.empty())
        return;
    const uint8_t* screen = &canvas[0][0];
    int64_t hold = point == RECORD_STEP ? step_us : int64_t(RECORD_WAIT_US);
    while (next_mark < marks.size() && marks[next_mark] <= next_key) {
        next_mark++;
        if (span_open && recorder.on) {
            recorder_frame(&recorder, screen, now_us); // the span ends on what it shows
            write_out(now_us + hold, "");
        }
        span_open = !span_open;
        bound_met = false;
    }
    if (span_open && !recorder.on && !bound_met) {
        recorder_start(&recorder, screen, now_us);
    } else if (recorder.on && !recorder_frame(&recorder, screen, now_us)) {
        char note[64];
        std::snprintf(note, sizeof note, " (stopped at its bound of %d MB)", RECORD_BOUND / 1000000);
        write_out(now_us, note);
        bound_met = true; // nothing more until the span's end
    }
    now_us += hold;
}

void record_keys_removed(const std::vector<size_t>& removed)
{
    for (size_t& m : marks) {
        size_t before = 0;
        while (before < removed.size() && removed[before] < m)
            before++;
        m -= before;
    }
}

int record_end()
{
    if (recorder.on)
        write_out(now_us, "");
    return failed;
}
