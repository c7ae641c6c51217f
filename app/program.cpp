// Start-up, the main menu loop, the relaxation run and the key dispatch.
#include "app/program.h"

#include "app/live.h"

#include "core/state.h"
#include "engine/config.h"
#include "engine/energy.h"
#include "engine/random.h"
#include "engine/relax.h"
#include "measure/stats.h"
#include "platform/backend.h"
#include "platform/live_requests.h"
#include "core/keys.h"
#include "screen/charts.h"
#include "screen/editor.h"
#include "screen/layout.h"
#include "screen/panels.h"

using namespace sim;

// The program's one run of the engine: its tables and the step's working state.
static Run engine;

void program_reset()
{
    state_reset();
    engine_reset(engine);
    live_clear();
}

void make_configuration()
{
    m_zerow();
    is_rozkl();
    energ_aktual();
    m_aktual();
    m_zmian = 0;
    m_licz++;
}

// Whether runs are drawn: relaxation_shown.
static bool runs_shown = true;

void relaxation_shown(bool shown)
{
    runs_shown = shown;
    relaks_shown(engine, shown);
}

void relaxation_start()
{
    ex_aktual();
    if (runs_shown)
        run_notice();
    relaks_prepare(engine);
    wykr = 1;
    if (runs_shown)
        wykres(1);
    if (m_licz >= m_licz_max)
        m_zerow();
}

// The chart's segment comes before m_aktual records the step's sample.
void relaxation_step()
{
    relaks(engine);
    if (runs_shown) {
        if (m_licz > 0)
            chart_step();
        m_aktual();
        ekr_aktual();
    }
    m_licz++;
}

// Enter: relax from the current step count up to K, or until Esc between two steps. A
// live change waiting when the run ends is the main menu's.
static void relaxation(int16_t* wyb)
{
    relaxation_start();
    do {
        relaxation_step();
        if (kbhit() && getch() == KEY_ESC)
            *wyb = 0;
        if (m_licz > m_licz_max - 1)
            *wyb = 0;
        if (*wyb != 0)
            live_apply_in_run(engine);
    } while (*wyb != 0);
    run_ended();
}

// w: the next chart kind, drawn only when there is a sample to draw.
static void next_chart()
{
    if (wykr >= 4)
        wykr = 1;
    else
        wykr++;
    if (m_licz > 0)
        wykres(wykr);
}

int ising_main()
{
    int16_t wyb;

    program_reset();
    wyb = gr_init();
    if (wyb != KEY_ESC) {
        seed_random();
        draw_frame();
    }
    while (wyb != KEY_ESC) {
        live_apply_in_menu();
        ekr_menu();
        if (m_zmian == 1)
            make_configuration();
        ekr_aktual();
        wyb = getch();
        switch (wyb) {
        case KEY_BACKSPACE: m_zmian = 1; break;
        case KEY_ENTER: relaxation(&wyb); break;
        case KEY_ESC: closegraph(); program_exit(0);
        case KEY_SPACE: zmiana(); break;
        case 'm': m_zerow(); break;
        case 'w': next_chart(); break;
        default: break;
        }
    }
    return wyb;
}
