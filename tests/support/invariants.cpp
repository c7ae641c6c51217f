// What must hold of the state whenever the program waits for a key.
#include "tests/support/invariants.h"

#include <cmath>
#include <sstream>

#include "core/state.h"
#include "engine/energy.h"
#include "platform/canvas.h"

using namespace sim;

namespace {

// Stops at the first bad cell, so a ruined lattice gives one line. Indices 0 and dl + 1 are left
// out because they hold the border, where 0 is legal.
void lattice_cells(std::ostringstream& out)
{
    for (int x = 1; x <= dl_x; x++)
        for (int y = 1; y <= dl_y; y++)
            if (is[x][y] != 1 && is[x][y] != -1) {
                out << "cell (" << x << "," << y << ") holds " << int(is[x][y]) << "\n";
                return;
            }
}

// With w_brz 0 each edge repeats the opposite one: for dl_x = 3, is[0][y] must equal is[3][y] and
// is[4][y] must equal is[1][y]. Otherwise the border must be 0. The four corners are not compared.
void border(std::ostringstream& out)
{
    for (int x = 1; x <= dl_x; x++) {
        int top = w_brz ? 0 : is[x][dl_y];
        int bottom = w_brz ? 0 : is[x][1];
        if (is[x][0] != top || is[x][dl_y + 1] != bottom) {
            out << "border of column " << x << " is wrong\n";
            return;
        }
    }
    for (int y = 1; y <= dl_y; y++) {
        int left = w_brz ? 0 : is[dl_x][y];
        int right = w_brz ? 0 : is[1][y];
        if (is[0][y] != left || is[dl_x + 1][y] != right) {
            out << "border of line " << y << " is wrong\n";
            return;
        }
    }
}

void energy_and_magnetisation(std::ostringstream& out)
{
    // energ_aktual() leaves its sum in energ itself, so the running value is saved first and put
    // back afterwards; without that the check would change the state it inspects.
    double kept = energ;
    energ_aktual();
    double fresh = energ;
    energ = kept;
    // Written as a negated <= so that a NaN on either side is reported too.
    if (!(std::fabs(kept - fresh) <= 1e-6))
        out << "energ " << kept << " but a fresh sum gives " << fresh << "\n";

    long sum = 0;
    for (int x = 1; x <= dl_x; x++)
        for (int y = 1; y <= dl_y; y++)
            sum += is[x][y];
    double mean = double(sum) / (double(dl_x) * dl_y);
    // Exact equality is intended: the sum is an integer, so the order of adding cannot matter, and
    // the mean is rounded to float once before the comparison.
    if (m_akt != float(mean))
        out << "m_akt " << m_akt << " but the mean spin is " << mean << "\n";
}

void statistics(std::ostringstream& out)
{
    if (m_licz < 0 || m_licz > CZAS_MAX)
        out << "m_licz " << m_licz << " out of 0..5000\n";
    long samples = 0;
    for (int b = 0; b < FLUKT_BINS; b++)
        samples += m_flukt[b];
    // The bins must add up to the sample count, so a sample left out of the histogram or entered
    // twice shows here.
    if (samples != m_licz)
        out << "histogram holds " << samples << " samples, m_licz is " << m_licz << "\n";
    // The middle entries must equal the sample count; for dl_x = 9 that is r_x[4].
    if (r_x[dl_x / 2] != m_licz || r_y[dl_y / 2] != m_licz)
        out << "middle correlation entries " << r_x[dl_x / 2] << ", " << r_y[dl_y / 2]
            << " differ from m_licz " << m_licz << "\n";
}

void ranges(std::ostringstream& out)
{
    if (dl_x < 3 || dl_x > 360 || dl_y < 3 || dl_y > 360)
        out << "size " << dl_x << " x " << dl_y << "\n";
    if (ferr != 1 && ferr != -1)
        out << "ferr " << ferr << "\n";
    if (w_brz != 0 && w_brz != 1)
        out << "w_brz " << w_brz << "\n";
    // The negated form also catches NaN, which a plain pair of < and > tests would let through.
    if (!(temp >= 0.014f && temp <= 10.0f))
        out << "temp " << temp << "\n";
    if (!(h_zew >= -9.0f && h_zew <= 9.0f))
        out << "h_zew " << h_zew << "\n";
    if (m_licz_max < 5 || m_licz_max > 5000)
        out << "m_licz_max " << m_licz_max << "\n";
    if (dl != 1 && dl != 2 && dl != 3 && dl != 4 && dl != 6)
        out << "dl " << dl << "\n";
    // A lattice 100 cells wide passes at dl 3, needing 300 pixels, but not at dl 4, needing 400.
    if (dl_x * dl > 360 || dl_y * dl > 360)
        out << "cells of " << dl << " pixels do not fit the panel\n";
    if (wykr < 1 || wykr > 4)
        out << "wykr " << wykr << "\n";
    // The extra 0.001 leaves room for float rounding in means whose true bound is 1.
    if (!(m_sr >= -1.001f && m_sr <= 1.001f) || !(m_sr_abs >= 0 && m_sr_abs <= 1.001f) ||
        !(m_sr_2 >= 0 && m_sr_2 <= 1.001f))
        out << "means " << m_sr << ", " << m_sr_abs << ", " << m_sr_2 << "\n";
}

} // namespace

std::string check_invariants()
{
    std::ostringstream out;
    ranges(out);
    if (canvas_clipped)
        out << canvas_clipped << " drawing requests reached beyond the screen\n";
    // Between a size change in the editor and the new configuration the lattice is
    // allowed to be stale; the main loop rebuilds it before it next waits.
    if (m_zmian == 0 && dl_x >= 3 && dl_x <= 360 && dl_y >= 3 && dl_y <= 360) {
        // These checks index the arrays by dl_x and dl_y, so they run only once the size is known
        // to be in range.
        lattice_cells(out);
        border(out);
        energy_and_magnetisation(out);
        statistics(out);
    }
    return out.str();
}

int at_main_menu_or_run()
{
    // Only the low four bits of s1 are compared, and the colour is asked for only when the canvas
    // is open.
    return canvas_is_open() && canvas_draw_color() == (s1 & 15);
}
