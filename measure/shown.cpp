// The status panel's live values, E and Chi by the panel's formulas.
#include "measure/shown.h"

#include <cmath>

#include "core/state.h"

using namespace sim;

// In double precision from the stored values: the constant first, then the field.
ShownValues shown_values()
{
    ShownValues v;
    v.m = double(m_akt);
    v.m_abs = double(m_sr_abs);
    v.e = std::fabs(double(h_zew)) + (energ + 4.000001);
    v.chi = (double(m_sr_2) - double(m_sr_abs) * double(m_sr_abs)) + 0.000001;
    v.steps = m_licz;
    return v;
}
