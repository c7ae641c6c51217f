// The state as one JSON object under the variables' own names, for the headless tool's
// --state and the browser page's export to its tests.
#include "app/state_json.h"

#include <cmath>

#include "core/state.h"

using namespace sim;

// Every field after the first stands on a line of its own.
static void put_name(FILE* f, const char* name)
{
    std::fprintf(f, ",\n\"%s\": ", name);
}

static void put_int(FILE* f, const char* name, long v)
{
    put_name(f, name);
    std::fprintf(f, "%ld", v);
}

// Floats with 9 significant digits and doubles with 17, so that each reads back exactly.
static void put_number(FILE* f, double v, int digits)
{
    if (std::isfinite(v))
        std::fprintf(f, "%.*g", digits, v);
    else
        std::fputs("null", f);
}

static void put_float(FILE* f, const char* name, float v)
{
    put_name(f, name);
    put_number(f, double(v), 9);
}

static void put_double(FILE* f, const char* name, double v)
{
    put_name(f, name);
    put_number(f, v, 17);
}

template <typename T>
static void put_ints(FILE* f, const char* name, const T* a, int n)
{
    put_name(f, name);
    std::fputs("[", f);
    for (int i = 0; i < n; i++)
        std::fprintf(f, i ? ",%ld" : "%ld", long(a[i]));
    std::fputs("]", f);
}

static void put_lattice(FILE* f)
{
    // The block with its border and corners; the sizes are clamped only so that a
    // corrupted size can never read outside the array.
    int nx = dl_x < 1 ? 0 : (dl_x > LAT_MAX ? LAT_MAX : dl_x);
    int ny = dl_y < 1 ? 0 : (dl_y > LAT_MAX ? LAT_MAX : dl_y);
    put_name(f, "is");
    std::fputs("[", f);
    for (int x = 0; x <= nx + 1; x++) {
        std::fputs(x ? ",\n  [" : "\n  [", f);
        for (int y = 0; y <= ny + 1; y++)
            std::fprintf(f, y ? ",%d" : "%d", is[x][y]);
        std::fputs("]", f);
    }
    std::fputs("]", f);
}

void state_json_write(FILE* f)
{
    std::fprintf(f, "{\"dl_x\": %d", dl_x);
    put_int(f, "dl_y", dl_y);
    put_int(f, "ferr", ferr);
    put_int(f, "w_brz", w_brz);
    put_float(f, "temp", temp);
    put_float(f, "h_zew", h_zew);
    put_int(f, "m_licz_max", m_licz_max);
    put_float(f, "m_akt", m_akt);
    put_int(f, "dl", dl);
    put_int(f, "m_zmian", m_zmian);
    put_int(f, "m_licz", m_licz);
    put_int(f, "wykr", wykr);
    put_double(f, "energ", energ);
    put_float(f, "m_sr", m_sr);
    put_float(f, "m_sr_abs", m_sr_abs);
    put_float(f, "m_sr_2", m_sr_2);
    put_name(f, "ex");
    for (int k = 0; k < 9; k++) {
        std::fputs(k ? "," : "[", f);
        put_number(f, ex[k], 17);
    }
    std::fputs("]", f);
    put_double(f, "ex_h", ex_h);
    put_double(f, "x1", x1);
    put_double(f, "x2", x2);
    put_double(f, "x3", x3);
    int n = m_licz < 0 ? 0 : (m_licz > CZAS_MAX ? CZAS_MAX : m_licz);
    put_ints(f, "m_czas", m_czas, n);
    put_ints(f, "m_flukt", m_flukt, FLUKT_BINS);
    put_ints(f, "r_x", r_x, LAT_MAX);
    put_ints(f, "r_y", r_y, LAT_MAX);
    put_lattice(f);
    std::fputs("\n}\n", f);
}
