// A block's flips applied to energ, m_akt and the screen.
#include "engine/flips.h"

#include "app/state.h"
#include "screen/graphics.h"

static Przyrost przyrosty[PRZYPADKI];

void zmiany_przyrosty(const Przyrost* przyrost)
{
    for (int i = 0; i < PRZYPADKI; i++)
        przyrosty[i] = przyrost[i];
}

void zmiany_aktual(const int32_t* poz, const int32_t* nr, int32_t k, double& e, float& m)
{
    const int16_t bok = dl;
    double ee = e;
    float mm = m;
    for (int32_t j = 0; j < k; j++) {
        const Przyrost& p = przyrosty[nr[j]];
        ee = double((long double)ee + p.d_energ);
        mm = float((long double)mm + p.d_m);
        const int x = poz[j] / LAT_DIM, y = poz[j] % LAT_DIM;
        fill_cell(int16_t(5 + (x - 1) * bok), int16_t(5 + (y - 1) * bok), bok, p.kolor);
    }
    e = ee;
    m = mm;
}
