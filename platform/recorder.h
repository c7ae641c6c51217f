// A recording of the screen as an animated GIF: started, fed the picture as shown with
// its time, stopped and written. Plain code, no platform, so that every back end that
// shows the screen (and the headless tool) feeds the same recorder.
//
// Times are microseconds on any clock that does not go back. Delays are whole hundredths
// of a second, at least two (viewers show shorter ones slower): a picture shown less than
// 2 cs after the one waiting to be stored takes that one's place, as a display at 50 Hz
// would show only the later one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/gifenc.h"

enum {
    RECORD_BOUND = 50 * 1000 * 1000, // bytes: past this a recording stops itself
    RECORD_MIN_DELAY = 2,            // centiseconds between two stored pictures
};

struct Recorder {
    bool on = false;
    bool full = false;          // the bound stopped it; later pictures are not taken
    size_t bound = RECORD_BOUND;
    GifWriter gif;
    int64_t start_us = 0;
    std::vector<uint8_t> waiting; // the latest picture, not yet stored (its delay unknown)
    int64_t waiting_cs = 0;       // when it was shown, in cs from the start
};

// Starts a recording with the picture (SCR_W x SCR_H colour numbers) as shown at now_us.
void recorder_start(Recorder* r, const uint8_t* picture, int64_t now_us,
                    size_t bound = RECORD_BOUND);
// The picture as shown at now_us. Returns false when the recording cannot take it: not
// started, or the bound reached (then r->full is set and what was recorded before is kept;
// the caller stops the recording and says why).
bool recorder_frame(Recorder* r, const uint8_t* picture, int64_t now_us);
// Stops the recording at now_us (the last picture is held until then) and returns the
// whole GIF file.
std::string recorder_finish(Recorder* r, int64_t now_us);
// Stops the recording at now_us and writes it through the one writer, to `path` or, when
// that name is taken, to the first free of PATH-2.gif, PATH-3.gif, ... (as F12 does).
// Returns 0 with the name written in *written, or the errno of the failure; nothing is
// left half-written.
int recorder_write(Recorder* r, int64_t now_us, const std::string& path, std::string* written);
