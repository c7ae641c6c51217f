// The recorder: pictures with their times to GIF frames with their delays, within a bound.
#include "platform/recorder.h"

#include <cerrno>
#include <cstring>

#include "core/assert.h"
#include "platform/graphics.h"
#include "platform/output.h"

namespace {

const size_t PICTURE = size_t(SCR_W) * size_t(SCR_H);

// Time since the start, rounded to the nearest hundredth: 16667 us gives 2, 33333 us gives 3.
// Delays are differences of these totals, so rounding errors do not add up over a long recording.
int64_t centiseconds(const Recorder& r, int64_t now_us)
{
    int64_t t = now_us - r.start_us;
    return t < 0 ? 0 : (t + 5000) / 10000;
}

// Stores the waiting picture for delay_cs; false (nothing stored) when the file would pass
// the bound.
bool store_waiting(Recorder* r, int64_t delay_cs)
{
    // What gif_frame may change is noted first, so that a picture too large for the bound can be
    // undone whole.
    size_t before = r->gif.bytes.size();
    int frames = r->gif.frames;
    size_t delay_at = r->gif.delay_at;
    std::vector<uint8_t> shown = r->gif.shown;
    // A delay above GIF_MAX_DELAY is split by storing the same picture again for the remainder.
    while (delay_cs > 0) {
        int d = delay_cs > GIF_MAX_DELAY ? int(GIF_MAX_DELAY) : int(delay_cs);
        gif_frame(&r->gif, r->waiting.data(), d);
        delay_cs -= d;
    }
    if (r->gif.bytes.size() + 1 <= r->bound) // the trailer's byte
        return true;
    r->gif.bytes.resize(before);
    r->gif.frames = frames;
    r->gif.delay_at = delay_at;
    r->gif.shown = shown;
    r->full = true;
    return false;
}

} // namespace

void recorder_start(Recorder* r, const uint8_t* picture, int64_t now_us, size_t bound)
{
    r->on = true;
    r->full = false;
    r->bound = bound;
    gif_begin(&r->gif, SCR_W, SCR_H, palette, 16);
    r->start_us = now_us;
    // The first picture only waits: its delay is known once a later one comes or the recording
    // ends.
    r->waiting.assign(picture, picture + PICTURE);
    r->waiting_cs = 0;
}

bool recorder_frame(Recorder* r, const uint8_t* picture, int64_t now_us)
{
    if (!r->on || r->full)
        return false;
    int64_t at = centiseconds(*r, now_us);
    // A picture that comes too soon replaces the waiting one but leaves waiting_cs alone, so the
    // newer picture takes over the time already run.
    if (at - r->waiting_cs >= RECORD_MIN_DELAY) {
        if (!store_waiting(r, at - r->waiting_cs))
            return false;
        r->waiting_cs = at;
    }
    std::memcpy(r->waiting.data(), picture, PICTURE);
    return true;
}

std::string recorder_finish(Recorder* r, int64_t now_us)
{
    ising_assert(r->on);
    if (!r->full) {
        // The last picture gets at least the minimum delay, even if the recording stops right
        // after it. If it does not fit, the file ends with the frames stored before.
        int64_t held = centiseconds(*r, now_us) - r->waiting_cs;
        store_waiting(r, held < RECORD_MIN_DELAY ? int64_t(RECORD_MIN_DELAY) : held);
    }
    r->on = false;
    std::string file = gif_file(r->gif);
    r->gif = GifWriter{};
    r->waiting.clear();
    return file;
}

int recorder_write(Recorder* r, int64_t now_us, const std::string& path, std::string* written)
{
    // Finishing comes first, so the recording is over and its memory given up even when no name is
    // free or the write fails; *written is set only on success.
    std::string file = recorder_finish(r, now_us);
    std::string name;
    if (!output_free_name(path, ".gif", &name))
        return EEXIST;
    if (int err = output_write(name, file))
        return err;
    *written = name;
    return 0;
}
