// Spin correlation sums along X and Y.
#pragma once

// Adds the products of the lines sampled at sample m_licz; first step of m_aktual.
void corr_update();
