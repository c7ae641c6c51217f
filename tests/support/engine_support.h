// Small helpers shared by the engine tests: a prepared state and the border rule.
#pragma once

#include <cstdint>
#include <string>

#include "app/program.h"
#include "core/state.h"
#include "engine/random.h"
#include "engine/relax.h"
#include "hosts/headless/headless.h"

// The run the engine tests step, reset with the rest by prepare.
inline Run& test_run()
{
    static Run run;
    return run;
}

// Defaults, an open canvas, then the parameters of the case.
inline void prepare(int16_t lx, int16_t ly, int16_t f = 1, int16_t border = 0,
                    float t = 0.6f, float h = 0.0f)
{
    program_reset();
    engine_reset(test_run());
    headless_prepare({});
    sim::dl_x = lx;
    sim::dl_y = ly;
    sim::ferr = f;
    sim::w_brz = border;
    sim::temp = t;
    sim::h_zew = h;
}

// Both sources at a known point: the integer source by its seed, gen as seeding would.
inline void seed_both(uint16_t seed)
{
    srand15(seed);
    uint32_t z2 = (16807u * seed) & 0xFFFF;
    sim::x1 = seed;
    sim::x2 = z2;
    sim::x3 = (16807u * z2) & 0xFFFF;
}

// Empty when every border cell obeys the current condition, else the first offender.
inline std::string border_fault()
{
    auto check = [](int x, int y, int want) -> std::string {
        if (sim::is[x][y] == want)
            return "";
        return "(" + std::to_string(x) + "," + std::to_string(y) + ") holds " +
               std::to_string(sim::is[x][y]) + ", want " + std::to_string(want);
    };
    for (int x = 1; x <= sim::dl_x; x++) {
        std::string e = check(x, 0, sim::w_brz == 0 ? sim::is[x][sim::dl_y] : 0);
        if (e.empty())
            e = check(x, sim::dl_y + 1, sim::w_brz == 0 ? sim::is[x][1] : 0);
        if (!e.empty())
            return e;
    }
    for (int y = 1; y <= sim::dl_y; y++) {
        std::string e = check(0, y, sim::w_brz == 0 ? sim::is[sim::dl_x][y] : 0);
        if (e.empty())
            e = check(sim::dl_x + 1, y, sim::w_brz == 0 ? sim::is[1][y] : 0);
        if (!e.empty())
            return e;
    }
    return "";
}

// The exact mean spin of the lattice cells.
inline double mean_spin()
{
    long sum = 0;
    for (int x = 1; x <= sim::dl_x; x++)
        for (int y = 1; y <= sim::dl_y; y++)
            sum += sim::is[x][y];
    return double(sum) / (double(sim::dl_x) * sim::dl_y);
}
