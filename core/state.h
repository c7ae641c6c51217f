// The simulation state: every variable the program shares, one instance for the whole run.
//
// Invariants between operations:
//   - lattice cells is[1..dl_x][1..dl_y] hold +1 or -1;
//   - the border (row/column 0 and dl_x+1 / dl_y+1, corners excluded) holds 0 when
//     w_brz != 0 (rigid) or a copy of the opposite edge when w_brz == 0 (periodic),
//     except between a size change in the editor and the next configuration;
//   - energ and m_akt describe the current configuration up to accumulated rounding;
//   - the histogram m_flukt holds the m_licz - stats_from samples since the statistics
//     last started (stats_from is 0 unless T or H changed during the run);
//     r_x[dl_x/2], r_y[dl_y/2] equal that count;
//   - 0 <= stats_from <= m_licz <= 5000; live_count <= m_licz, one change a step at most.
//
// Widths are those of the original 16-bit program: int is int16_t, long is int32_t.
#pragma once

#include <cstdint>

constexpr int LAT_MAX = 360;          // largest side of the lattice
constexpr int LAT_DIM = LAT_MAX + 2;  // with one border cell at each end
constexpr int CZAS_MAX = 5000;        // capacity of the time series, the largest K
constexpr int FLUKT_BINS = 201;       // histogram bins 0.01 wide over -1..1

// A change of T or H during a run: from sample `step` on, the run went on at temp, h_zew.
struct LiveChange {
    int16_t step;
    float temp;
    float h_zew;
};

// The variables under the names the program's description gives them, kept out of the
// global namespace: names as short as is, ex or x1 would meet a local or a library's.
namespace sim {

// ---- parameters (changed in the editor) ----
extern int16_t dl_x;        // lattice size LX, 3..360
extern int16_t dl_y;        // lattice size LY, 3..360
extern int16_t ferr;        // coupling: 1 ferro, -1 antiferro
extern int16_t w_brz;       // boundary: 1 rigid, 0 periodic
extern float temp;          // T in units of the critical temperature, 0.014..10
extern float h_zew;         // external field H, -9..9
extern int16_t m_licz_max;  // K, steps per run, 5..5000
extern float m_akt;         // magnetisation per spin; the target of the next configuration

// ---- lattice ----
extern int8_t is[LAT_DIM][LAT_DIM];  // is[x][y]: x to the right, y downwards, with border

// ---- engine ----
extern double ex[9];        // ex[k] = exp(-2(k-4)/(2.269 T))
extern double ex_h;         // exp(-2|H|/(2.269 T))
extern double x1, x2, x3;   // state of gen(), x1 newest
extern uint64_t rand_state; // state of the integer source (engine/random.h)
// The two clock readings seed_random seeded from: the integer source's, then gen's. They
// differ when a second ended between them; a session is reproduced from both.
extern int32_t seed_clocks[2];
extern double energ;        // energy per spin

// ---- measurements ----
extern float m_sr;          // running mean of M over samples 1..n
extern float m_sr_abs;      // running mean of abs(M)
extern float m_sr_2;        // running mean of M^2
extern int16_t m_czas[CZAS_MAX];     // time series, M * 10000 rounded
extern int16_t m_flukt[FLUKT_BINS];  // histogram of M
extern int32_t r_x[LAT_MAX];         // correlation sums along X
extern int32_t r_y[LAT_MAX];         // correlation sums along Y

// ---- drawing ----
extern int16_t dl;          // cell side in pixels: 1, 2, 3, 4 or 6

// ---- control ----
extern int16_t m_zmian;     // 1: create a new configuration at the next pass
extern int16_t m_licz;      // samples since the last reset, 0..5000
extern int16_t wykr;        // chart kind last chosen, 1..4; the main loop's own

// ---- live changes (T or H changed during a run; none unless the user asks) ----
extern int16_t stats_from;  // the sample the means, Chi, histogram and sums count from
extern int16_t live_count;  // changes recorded in the series, 0..CZAS_MAX
extern LiveChange live_changes[CZAS_MAX];  // in order of their steps

// ---- colours (fixed at their defaults) ----
extern int16_t tlo;         // background
extern int16_t s1;          // spin +1, live values
extern int16_t s_1;         // spin -1
extern int16_t brz;         // rigid frame and the values after "sztywn."
extern int16_t zm;          // value being edited
extern int16_t menu;        // frames, key lists, labels
extern int16_t w1;          // chart data
extern int16_t w2;          // chart means and correlation bars

} // namespace sim

// Puts every variable back to its start-up value. The engine's run, above it, is reset by
// engine_reset (engine/relax.h); program_reset (app/program.h) calls both.
void state_reset();
