// The prepared experiment's parameters as the keys a user would type into the editor.
#include "app/experiment.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/assert.h"
#include "core/keys.h"
#include "core/state.h"

using namespace sim; // reads the parameters

const char* const experiment_names[EXPERIMENT_PARAMS] = {"lx", "ly", "b", "f",
                                                         "t",  "h",  "k", "m"};

namespace {

enum Kind { WHOLE, CHOICE, DECIMAL };

// How the editor changes each parameter: its letter, the small step (right, left) and the
// large one (up, down), its range. A choice is set by right (`hi`) or left (`lo`).
struct Param {
    char letter;
    Kind kind;
    double small, large, lo, hi;
};

const Param params[EXPERIMENT_PARAMS] = {
    {'x', WHOLE, 1, 20, 3, LAT_MAX},      {'y', WHOLE, 1, 20, 3, LAT_MAX},
    {'b', CHOICE, 0, 0, 0, 1},            {'f', CHOICE, 0, 0, -1, 1},
    {'t', DECIMAL, 0.001, 0.05, 0.014, 10.0}, {'h', DECIMAL, 0.01, 0.5, -9.0, 9.0},
    {'k', WHOLE, 1, 100, 5, CZAS_MAX},    {'m', DECIMAL, 0.001, 0.05, -1.0, 1.0},
};

// A plain decimal: an optional sign, digits, and for a DECIMAL a point and more digits.
// No exponent, no hexadecimal, no infinity, no spaces: what a person writes in a link.
bool plain_number(const char* s, bool point_allowed)
{
    if (*s == '-' || *s == '+')
        s++;
    int digits = 0;
    bool point = false;
    for (; *s; s++) {
        if (*s >= '0' && *s <= '9')
            digits++;
        else if (*s == '.' && point_allowed && !point)
            point = true;
        else
            return false;
    }
    return digits > 0 && digits < 20;
}

int find(const char* name)
{
    for (int i = 0; i < EXPERIMENT_PARAMS; i++)
        if (std::strcmp(name, experiment_names[i]) == 0)
            return i;
    return -1;
}

// The value a parameter holds now in the state.
double current(int i)
{
    switch (params[i].letter) {
    case 'x': return dl_x;
    case 'y': return dl_y;
    case 'b': return w_brz;
    case 'f': return ferr;
    case 't': return temp;
    case 'h': return h_zew;
    case 'k': return m_licz_max;
    default: return m_akt;
    }
}

struct Out {
    uint8_t* codes;
    int n;
};

void put(Out* out, uint8_t code)
{
    ising_assert(out->n < EXPERIMENT_MAX_CODES);
    out->codes[out->n++] = code;
}

void put_arrow(Out* out, uint8_t scan, long times)
{
    for (long i = 0; i < times; i++) {
        put(out, 0);
        put(out, scan);
    }
}

// The arrows that carry the parameter from its value now to `wanted`: as many large steps
// as fit, then small ones, the count of small steps rounded to the nearest; at or beyond a
// bound one large step more, which the editor's clamp turns into the bound exactly.
void type_steps(Out* out, const Param& p, double now, double wanted)
{
    if (p.kind == CHOICE) {
        put(out, 0);
        put(out, wanted == p.hi ? SCAN_RIGHT : SCAN_LEFT);
        return;
    }
    const bool at_bound = wanted <= p.lo || wanted >= p.hi;
    const double target = wanted < p.lo ? p.lo : (wanted > p.hi ? p.hi : wanted);
    const long smalls = std::lround((target - now) / p.small);
    const long per_large = std::lround(p.large / p.small);
    long larges = std::labs(smalls) / per_large;
    const long rest = std::labs(smalls) % per_large;
    const bool up = target >= now;
    if (at_bound)
        larges++;
    put_arrow(out, up ? SCAN_UP : SCAN_DOWN, larges);
    if (!at_bound)
        put_arrow(out, up ? SCAN_RIGHT : SCAN_LEFT, rest);
}

} // namespace

ExperimentSet experiment_set(Experiment* e, const char* name, const char* value, char* why,
                             int why_size)
{
    const int i = find(name);
    if (i < 0) {
        if (why)
            std::snprintf(why, why_size, "unknown parameter '%.40s' (known: lx ly b f t h k m)",
                          name);
        return EXPERIMENT_UNKNOWN;
    }
    const Param& p = params[i];
    const bool ok = plain_number(value, p.kind == DECIMAL);
    const double v = ok ? std::strtod(value, nullptr) : 0.0;
    if (!ok || (p.kind == CHOICE && v != p.lo && v != p.hi)) {
        if (why) {
            const char* wants = p.kind == DECIMAL ? "a decimal number such as 1.5"
                                : p.kind == WHOLE ? "a whole number"
                                : p.letter == 'b' ? "1 (rigid) or 0 (periodic)"
                                                  : "1 (ferro) or -1 (antiferro)";
            std::snprintf(why, why_size, "bad value '%.40s' for %s: %s", value, name, wants);
        }
        return EXPERIMENT_BAD;
    }
    e->given[i] = true;
    e->value[i] = v;
    return EXPERIMENT_SET;
}

Experiment experiment_now()
{
    Experiment e;
    for (int i = 0; i < EXPERIMENT_PARAMS; i++) {
        e.given[i] = true;
        e.value[i] = current(i);
    }
    return e;
}

int experiment_keys(const Experiment& e, uint8_t* codes)
{
    Out out = {codes, 0};
    for (int i = 0; i < EXPERIMENT_PARAMS; i++) {
        if (!e.given[i])
            continue;
        if (out.n == 0)
            put(&out, KEY_SPACE);
        put(&out, uint8_t(params[i].letter));
        type_steps(&out, params[i], current(i), e.value[i]);
        put(&out, KEY_ENTER);
    }
    if (out.n > 0)
        put(&out, KEY_ESC);
    return out.n;
}

bool experiment_in_range(const char* name, double v, char* why, int why_size)
{
    const int i = find(name);
    if (i < 0)
        return false;
    const Param& p = params[i];
    if (v >= p.lo && v <= p.hi)
        return true;
    if (why)
        std::snprintf(why, why_size, "value %g for %s out of range: %g..%g", v, name, p.lo, p.hi);
    return false;
}

double experiment_bounded(const char* name, double v)
{
    const int i = find(name);
    if (i < 0)
        return v;
    const Param& p = params[i];
    return v < p.lo ? p.lo : v > p.hi ? p.hi : v;
}

bool experiment_value(const char* name, const char* value, double* v, char* why, int why_size)
{
    Experiment e;
    if (experiment_set(&e, name, value, why, why_size) != EXPERIMENT_SET)
        return false;
    *v = e.value[find(name)];
    return experiment_in_range(name, *v, why, why_size);
}
