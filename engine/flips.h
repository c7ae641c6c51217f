// A block's flips applied, in their order, to energ, m_akt and the screen.
#pragma once

#include <cstdint>

// What a flip of one case adds to energ and m_akt, and the colour it draws.
struct Przyrost {
    long double d_energ;
    long double d_m;
    int16_t kolor;
};

enum { PRZYPADKI = 27 };

// The increments of the cases, given again whenever they change.
void zmiany_przyrosty(const Przyrost* przyrost);

// Applies k flips: flip j is of cell poz[j] (x * LAT_DIM + y) in case nr[j]. e and m are
// energ and m_akt, each rounded after every flip exactly as the literal step rounds it.
// Each flip's cell is drawn in its case's colour, or with znacz only marked, to be drawn
// by zmiany_rysuj.
void zmiany_aktual(const int32_t* poz, const int32_t* nr, int32_t k, double& e, float& m,
                   bool znacz);

// Draws the cells marked since the last call, each once in the colour of its spin now:
// the same pixels as drawing every flip in turn, when the lattice is on the screen.
void zmiany_rysuj();
