// The state as one JSON object under the variables' own names, for the headless tool's
// --state and the browser page's export to its tests.
#include "app/state_json.h"

#include <cmath>
#include <string>

#include "core/state.h"

using namespace sim;

namespace {

void put_text(std::string* t, const char* s)
{
    *t += s;
}

void put_long(std::string* t, long v)
{
    *t += std::to_string(v);
}

// Every field after the first stands on a line of its own.
void put_name(std::string* t, const char* name)
{
    *t += ",\n\"";
    *t += name;
    *t += "\": ";
}

void put_int(std::string* t, const char* name, long v)
{
    put_name(t, name);
    put_long(t, v);
}

// Floats with 9 significant digits and doubles with 17, so that each reads back exactly.
void put_number(std::string* t, double v, int digits)
{
    char s[40];
    if (std::isfinite(v))
        std::snprintf(s, sizeof s, "%.*g", digits, v);
    else
        std::snprintf(s, sizeof s, "null");
    *t += s;
}

void put_float(std::string* t, const char* name, float v)
{
    put_name(t, name);
    put_number(t, double(v), 9);
}

void put_double(std::string* t, const char* name, double v)
{
    put_name(t, name);
    put_number(t, v, 17);
}

template <typename T>
void put_ints(std::string* t, const char* name, const T* a, int n)
{
    put_name(t, name);
    put_text(t, "[");
    for (int i = 0; i < n; i++) {
        if (i)
            put_text(t, ",");
        put_long(t, long(a[i]));
    }
    put_text(t, "]");
}

void put_lattice(std::string* t)
{
    // The block with its border and corners; the sizes are clamped only so that a
    // corrupted size can never read outside the array.
    int nx = dl_x < 1 ? 0 : (dl_x > LAT_MAX ? LAT_MAX : dl_x);
    int ny = dl_y < 1 ? 0 : (dl_y > LAT_MAX ? LAT_MAX : dl_y);
    put_name(t, "is");
    put_text(t, "[");
    for (int x = 0; x <= nx + 1; x++) {
        put_text(t, x ? ",\n  [" : "\n  [");
        for (int y = 0; y <= ny + 1; y++) {
            if (y)
                put_text(t, ",");
            put_long(t, is[x][y]);
        }
        put_text(t, "]");
    }
    put_text(t, "]");
}

// The changes of T and H during the series' runs, as [step, T, H] each.
void put_live_changes(std::string* t)
{
    int n = live_count < 0 ? 0 : (live_count > CZAS_MAX ? CZAS_MAX : live_count);
    put_name(t, "live_changes");
    put_text(t, "[");
    for (int i = 0; i < n; i++) {
        put_text(t, i ? ",[" : "[");
        put_long(t, live_changes[i].step);
        put_text(t, ",");
        put_number(t, double(live_changes[i].temp), 9);
        put_text(t, ",");
        put_number(t, double(live_changes[i].h_zew), 9);
        put_text(t, "]");
    }
    put_text(t, "]");
}

} // namespace

std::string state_json()
{
    std::string t = "{\"dl_x\": ";
    put_long(&t, dl_x);
    put_int(&t, "dl_y", dl_y);
    put_int(&t, "ferr", ferr);
    put_int(&t, "w_brz", w_brz);
    put_float(&t, "temp", temp);
    put_float(&t, "h_zew", h_zew);
    put_int(&t, "m_licz_max", m_licz_max);
    put_float(&t, "m_akt", m_akt);
    put_int(&t, "dl", dl);
    put_int(&t, "m_zmian", m_zmian);
    put_int(&t, "m_licz", m_licz);
    put_int(&t, "wykr", wykr);
    put_double(&t, "energ", energ);
    put_float(&t, "m_sr", m_sr);
    put_float(&t, "m_sr_abs", m_sr_abs);
    put_float(&t, "m_sr_2", m_sr_2);
    put_name(&t, "ex");
    for (int k = 0; k < 9; k++) {
        put_text(&t, k ? "," : "[");
        put_number(&t, ex[k], 17);
    }
    put_text(&t, "]");
    put_double(&t, "ex_h", ex_h);
    put_double(&t, "x1", x1);
    put_double(&t, "x2", x2);
    put_double(&t, "x3", x3);
    int n = m_licz < 0 ? 0 : (m_licz > CZAS_MAX ? CZAS_MAX : m_licz);
    put_ints(&t, "m_czas", m_czas, n);
    put_ints(&t, "m_flukt", m_flukt, FLUKT_BINS);
    put_ints(&t, "r_x", r_x, LAT_MAX);
    put_ints(&t, "r_y", r_y, LAT_MAX);
    put_int(&t, "stats_from", stats_from);
    put_live_changes(&t);
    put_lattice(&t);
    put_text(&t, "\n}\n");
    return t;
}

void state_json_write(FILE* f)
{
    std::fputs(state_json().c_str(), f);
}
