// Live changes of T and H, applied between two steps of a run or in the main menu.
#include "app/live.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "core/keys.h"
#include "core/state.h"
#include "engine/energy.h"
#include "engine/relax.h"
#include "measure/stats.h"
#include "platform/live_requests.h"
#include "screen/charts.h"
#include "screen/editor.h"

using namespace sim;

// One request on the state: a value within the editor's bounds, or the editor's large
// steps one press at a time, so that the rounding is the editor's.
static void apply(const LiveRequest& r)
{
    const int16_t letter = r.what == LIVE_T ? 't' : 'h';
    if (r.to_value) {
        // A value that is no number changes nothing.
        if (!std::isfinite(r.value))
            return;
        if (r.what == LIVE_T)
            temp = temp_bounded(r.value);
        else
            h_zew = field_bounded(r.value);
        return;
    }
    const int16_t scan = r.steps > 0 ? SCAN_UP : SCAN_DOWN;
    for (int i = 0; i < std::abs(int(r.steps)); i++)
        editor_step(letter, scan);
}

// Every request waiting; whether T or H is now other than before.
static bool apply_waiting()
{
    const float temp_was = temp, h_was = h_zew;
    LiveRequest r;
    while (live_take(&r))
        apply(r);
    return std::memcmp(&temp, &temp_was, sizeof temp) != 0 ||
           std::memcmp(&h_zew, &h_was, sizeof h_zew) != 0;
}

// One entry a step: the values in force from sample m_licz on.
static void record()
{
    if (live_count > 0 && live_changes[live_count - 1].step == m_licz)
        live_count--;
    if (live_count >= CZAS_MAX)
        return;
    live_changes[live_count++] = LiveChange{m_licz, temp, h_zew};
}

void live_apply_in_run(Run& run)
{
    if (!apply_waiting())
        return;
    ex_aktual();
    relaks_prepare(run);
    energ_aktual();
    m_restart();
    record();
    chart_live_mark(m_licz);
    field_redraw('t');
    field_redraw('h');
}

void live_apply_in_menu()
{
    if (apply_waiting())
        energ_aktual();
}
