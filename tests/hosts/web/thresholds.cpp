// A table of what a run's arithmetic makes of the parameters, one line per temperature,
// field and coupling: the factors, the acceptance threshold and the energy increment of
// every case, and the uniform numbers and mean spins. Built natively and for the browser;
// the two tables must be equal byte for byte.
//
// Usage: thresholds [-v] [N]   (N random temperatures and fields besides the editor's own
// steps; 20000 when not given)
#include <cmath>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "core/state.h"
#include "engine/cases.h"
#include "engine/energy.h"
#include "engine/lattice.h"
#include "engine/random.h"
#include "engine/x87.h"
#include "platform/backend.h"
#include "platform/canvas.h"

using namespace sim;

// ---- a back end that shows nothing (ex_aktual draws its notice) ----
void detectgraph(int16_t* driver, int16_t* mode)
{
    *driver = VGA;
    *mode = VGAHI;
}
void initgraph(int16_t*, int16_t*, const char*)
{
    canvas_open();
}
void closegraph() {}
int16_t getch()
{
    return 27;
}
int16_t kbhit()
{
    return 0;
}
void run_ended() {}
int32_t clock_seconds()
{
    return 0;
}
void console_write(const char* text)
{
    std::fputs(text, stderr);
}
void program_exit(int16_t status)
{
    std::exit(status);
}

namespace {

// The current line's values, hashed: the table holds each set's parameters and the hash
// of all that follows from them (the full line with -v).
bool verbose;
char text[4096];
size_t used;

void put(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
void put(const char* fmt, ...)
{
    va_list a;
    va_start(a, fmt);
    int n = std::vsnprintf(text + used, sizeof text - used, fmt, a);
    va_end(a);
    if (n > 0)
        used += size_t(n) < sizeof text - used ? size_t(n) : 0;
}

void end_line(uint32_t t, uint32_t h, int f)
{
    uint64_t hash = 1469598103934665603ULL;
    for (size_t i = 0; i < used; i++)
        hash = (hash ^ uint8_t(text[i])) * 1099511628211ULL;
    if (verbose)
        std::printf("%08x %08x %d%s\n", t, h, f, text);
    else
        std::printf("%08x %08x %d %016llx\n", t, h, f, (unsigned long long)hash);
    used = 0;
}

// An extended value as sign, exponent and significand, the same text on every processor.
void put_ext(ext v)
{
#if LDBL_MANT_DIG == 64
    unsigned char b[16] = {};
    std::memcpy(b, &v, 10);
    uint64_t m;
    uint16_t se;
    std::memcpy(&m, b, 8);
    std::memcpy(&se, b + 8, 2);
    int e = m == 0 ? 0 : int(se & 0x7FFF) - 16383 - 63;
    put(" %c%016llx*%d", se >> 15 ? '-' : '+', (unsigned long long)m, e);
#else
    put(" %c%016llx*%d", v.neg ? '-' : '+', (unsigned long long)v.m, v.m == 0 ? 0 : v.e);
#endif
}

void put_double(double d)
{
    uint64_t b;
    std::memcpy(&b, &d, 8);
    put(" %016llx", (unsigned long long)b);
}

uint32_t bits_of(float f)
{
    uint32_t b;
    std::memcpy(&b, &f, 4);
    return b;
}

// The line of one parameter set: the step's cases as the run forms them.
void line(float t, float h, int16_t f)
{
    temp = t;
    h_zew = h;
    ferr = f;
    ex_aktual();
    for (double e : ex)
        put_double(e);
    put_double(ex_h);
    for (int16_t s = -1; s <= 1; s += 2) {
        for (int16_t sum = -4; sum <= 4; sum++) {
            const Case p = case_of(s, sum);
            put(" %u:%u", p.draws, p.threshold);
            put_ext(p.increments.d_energ);
        }
    }
    end_line(bits_of(t), bits_of(h), f);
}

uint64_t state = 0x9E3779B97F4A7C15ULL;
uint64_t random_word()
{
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    return state >> 11;
}

// The values the editor reaches by steps of its own, one kind of key at a time from the
// start value or a clamp (float(v + step), as the editor stores them).
std::vector<float> steps(float start, double small, double large, double lo, double hi)
{
    std::vector<float> out;
    for (double d : {small, -small, large, -large}) {
        for (float from : {start, float(lo), float(hi)}) {
            float v = from;
            for (int i = 0; i < 20000; i++) {
                out.push_back(v);
                float next = float(v + d);
                if (next < lo || next > hi)
                    break;
                v = next;
            }
        }
    }
    return out;
}

}  // namespace

int main(int argc, char** argv)
{
    int a = 1;
    if (a < argc && std::strcmp(argv[a], "-v") == 0) {
        verbose = true;
        a++;
    }
    long extra = a < argc ? std::atol(argv[a]) : 20000;
    dl_x = 180;
    dl_y = 180;
    canvas_open();
    std::vector<float> temps = steps(0.6f, 0.001, 0.05, 0.014f, 10.0f);
    std::vector<float> fields = steps(0.0f, 0.01, 0.5, -9.0f, 9.0f);
    // Every temperature with no, a small and the largest field; every field at the
    // default, the lowest and the highest temperature, with either coupling.
    for (float t : temps)
        for (float h : {0.0f, 0.3f, -9.0f})
            line(t, h, int16_t(1));
    for (float h : fields)
        for (float t : {0.6f, 0.014f, 10.0f})
            for (int16_t f : {int16_t(1), int16_t(-1)})
                line(t, h, f);
    // Random ones anywhere in the ranges, whatever path the editor took to them.
    for (long i = 0; i < extra; i++) {
        float t = float(0.014 + (10.0 - 0.014) * double(random_word() % 1000000007) / 1000000007.0);
        float h = float(-9.0 + 18.0 * double(random_word() % 1000000007) / 1000000007.0);
        line(t < 0.014f ? 0.014f : t, h, random_word() & 1 ? int16_t(1) : int16_t(-1));
    }
    // The uniform numbers and the mean spins of every lattice's sums, as stored.
    uint64_t hash = 1469598103934665603ULL;
    for (uint64_t x = 0; x < GEN_MOD; x += 65521) {
        double u = gen_u(uint32_t(x));
        uint64_t b;
        std::memcpy(&b, &u, 8);
        hash = (hash ^ b) * 1099511628211ULL;
    }
    for (int16_t lx = 3; lx <= 360; lx += 7) {
        for (int16_t ly = 3; ly <= 360; ly += 11) {
            dl_x = lx;
            dl_y = ly;
            for (int32_t s = -lx * ly; s <= lx * ly; s += 2 * (lx * ly / 300 + 1))
                hash = (hash ^ bits_of(m_of_sum(s))) * 1099511628211ULL;
        }
    }
    std::printf("gen_u and m_of_sum %016llx\n", (unsigned long long)hash);
    return 0;
}
