// The exact energy and specific heat of the finite periodic lattice at H = 0, from
// Kaufman's partition function (B. Kaufman, Phys. Rev. 76 (1949) 1232; the derivatives as
// A. E. Ferdinand and M. E. Fisher, Phys. Rev. 185 (1969) 832).
#pragma once

struct FiniteExact {
    double e;  // energy per spin, each pair of neighbours once
    double c;  // specific heat per spin
};

// lx x ly periodic ferromagnet, J = 1, k = 1, at t_abs (in units of J / k).
FiniteExact kaufman(int lx, int ly, double t_abs);
