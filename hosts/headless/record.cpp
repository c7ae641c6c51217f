// Recording from the key script: the spans between record marks (or the whole session),
// each written when it closes, under F12's rule for names that are taken.
#include "hosts/headless/record.h"

#include <cstdint>
#include <cstdio>

#include "platform/canvas.h"
#include "platform/output.h"
#include "platform/recorder.h"

// The recording of the run under way.
struct Recording {
    std::string path;          // --record, empty for none
    int64_t step_us = 0;       // a step's time at the pace
    std::vector<size_t> marks; // the record marks still to come, by key index
    size_t next_mark = 0;
    bool span_open = false;    // between a start mark and its stop (the bound may have
                               // stopped the recording already)
    bool bound_met = false;    // the bound stopped this span's recording
    Recorder recorder;
    int64_t now_us = 0;        // the recording's clock
    int failed = 0;            // 2 once a recording could not be written
};
static Recording recording;

// Ends the recording at end_us and writes it.
static void write_out(int64_t end_us, const char* note)
{
    std::string written;
    int err = recorder_write(&recording.recorder, end_us, recording.path, &written);
    if (err) {
        std::fprintf(stderr, "ising-headless: %s\n", output_error(recording.path, err).c_str());
        recording.failed = 2;
        return;
    }
    std::printf("recorded: %s%s\n", written.c_str(), note);
}

void record_begin(const HeadlessOptions& options)
{
    recording.path = options.record_path;
    recording.step_us = 1000000 / options.record_pace;
    recording.marks = options.record_marks;
    recording.next_mark = 0;
    // Without marks the whole session is one span.
    recording.span_open = !recording.path.empty() && recording.marks.empty();
    recording.bound_met = false;
    recording.recorder = Recorder{};
    recording.now_us = 0;
    recording.failed = 0;
}

void record_point(RecordPoint point, size_t next_key)
{
    if (recording.path.empty())
        return;
    const uint8_t* screen = &canvas[0][0];
    int64_t hold = point == RECORD_STEP ? recording.step_us : int64_t(RECORD_WAIT_US);
    while (recording.next_mark < recording.marks.size() && recording.marks[recording.next_mark] <= next_key) {
        recording.next_mark++;
        if (recording.span_open && recording.recorder.on) {
            recorder_frame(&recording.recorder, screen, recording.now_us); // the span ends on what it shows
            write_out(recording.now_us + hold, "");
        }
        recording.span_open = !recording.span_open;
        recording.bound_met = false;
    }
    if (recording.span_open && !recording.recorder.on && !recording.bound_met) {
        recorder_start(&recording.recorder, screen, recording.now_us);
    } else if (recording.recorder.on && !recorder_frame(&recording.recorder, screen, recording.now_us)) {
        char note[64];
        std::snprintf(note, sizeof note, " (stopped at its bound of %d MB)", RECORD_BOUND / 1000000);
        write_out(recording.now_us, note);
        recording.bound_met = true; // nothing more until the span's end
    }
    recording.now_us += hold;
}

void record_keys_removed(const std::vector<size_t>& removed)
{
    for (size_t& m : recording.marks) {
        size_t before = 0;
        while (before < removed.size() && removed[before] < m)
            before++;
        m -= before;
    }
}

int record_end()
{
    if (recording.recorder.on)
        write_out(recording.now_us, "");
    return recording.failed;
}
