// The headless tool's recording (--record): the screen at each step of a run and at each
// key the program waits for, on a clock of its own that the pace moves, fed to the
// recorder (platform/recorder.h).
#pragma once

#include <cstddef>
#include <vector>

#include "hosts/headless/headless.h"

// How long the screen at a key the program waits for is held in the recording.
enum { RECORD_WAIT_US = 1000000 };

// Whether a look is a run's between two steps, or a key the program waits for.
enum RecordPoint { RECORD_STEP, RECORD_WAIT };

// A run begins: nothing recorded yet, the clock at 0.
void record_begin(const HeadlessOptions& options);
// The program looks at the keys, the next script key being next_key: the record marks
// that came due start or stop spans, and the screen is recorded if a span is open.
void record_point(RecordPoint point, size_t next_key);
// The script keys at these indices (ascending) were dropped: the marks after them move.
void record_keys_removed(const std::vector<size_t>& removed);
// The program has ended: an open span is written. Returns 0, or 2 when a recording could
// not be written (the line on standard error said why).
int record_end();
