// Live changes of T and H: the requests a back end posted (platform/live_requests.h),
// applied at the program's looks at the keys.
#pragma once

struct Run;

// Between two steps of a run, after its look at the keys, when the run goes on: every
// request waiting, by the editor's steps and within its bounds; when T or H changed, the
// factors and the step's tables as a run's start builds them, the energy, the means, Chi,
// the histogram and the correlation sums from the next sample on (the time series and the
// count go on), the change recorded (live_changes) and marked on chart 1, and the new
// value shown in the status panel.
void live_apply_in_run(Run& run);
// The main menu, before it draws its panels: every request waiting, as the editor would
// make it (the energy recomputed, the statistics kept, nothing recorded).
void live_apply_in_menu();
