// Storage and start-up values of the simulation state.
#include "core/state.h"

#include <cstring>

namespace sim {

int16_t dl_x, dl_y, ferr, w_brz, m_licz_max;
float temp, h_zew, m_akt;

int8_t is[LAT_DIM][LAT_DIM];

double ex[9];
double ex_h;
double x1, x2, x3;
uint64_t rand_state;
int32_t seed_clocks[2];
double energ;

float m_sr, m_sr_abs, m_sr_2;
int16_t m_czas[CZAS_MAX];
int16_t m_flukt[FLUKT_BINS];
int32_t r_x[LAT_MAX];
int32_t r_y[LAT_MAX];

int16_t dl;
int16_t m_zmian, m_licz, wykr;

int16_t stats_from, live_count;
LiveChange live_changes[CZAS_MAX];

int16_t tlo, s1, s_1, brz, zm, menu, w1, w2;

} // namespace sim

using namespace sim;

// Until this runs the variables hold static storage's zeros, with dl_x, dl_y and ferr outside
// their ranges.
void state_reset()
{
    dl_x = 180;
    dl_y = 180;
    ferr = 1;
    w_brz = 0;
    temp = 0.6f;
    h_zew = 0.0f;
    m_licz_max = 1000;
    m_akt = 0.0f;

    // Leaves cells at 0, neither +1 nor -1, so the lattice holds no configuration yet; m_zmian = 1
    // below requests one.
    std::memset(is, 0, sizeof is);

    std::memset(ex, 0, sizeof ex);
    ex_h = 0.0;
    // Clears the generators without seeding them, so seeding has to come after this call.
    x1 = x2 = x3 = 0.0;
    rand_state = 0;
    seed_clocks[0] = seed_clocks[1] = 0;
    energ = 0.0;

    m_sr = m_sr_abs = m_sr_2 = 0.0f;
    std::memset(m_czas, 0, sizeof m_czas);
    std::memset(m_flukt, 0, sizeof m_flukt);
    std::memset(r_x, 0, sizeof r_x);
    std::memset(r_y, 0, sizeof r_y);

    dl = 1;
    m_zmian = 1;
    // Zero samples match the cleared histogram and correlation sums, and stats_from = 0 below.
    m_licz = 0;
    wykr = 1;

    stats_from = 0;
    live_count = 0;
    std::memset(live_changes, 0, sizeof live_changes);

    // 6-bit EGA codes; the screen shows their low four bits
    tlo = 0;
    // For example, 60 & 15 shows as colour 12, and 56 & 15 as 8.
    s1 = 60;
    s_1 = 56;
    brz = 62;
    zm = 2;
    menu = 63;
    w1 = 58;
    w2 = 62;
}
