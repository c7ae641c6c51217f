// Saving the screen and the data behind it: files a spreadsheet or pandas reads as they are.
#include "app/save.h"

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <vector>

#include "core/state.h"
#include "engine/random.h"
#include "measure/shown.h"
#include "measure/stats.h"
#include "platform/canvas.h"
#include "platform/output.h"
#include "platform/pngenc.h"
#include "platform/texts.h"
#include "platform/zip.h"

using namespace sim;

namespace {

const char* const endings[] = {"-seria.csv", "-histogram.csv", "-korelacja-x.csv",
                               "-korelacja-y.csv", "-parametry.txt", ".png"};

void add(std::string* text, const char* format, ...) __attribute__((format(printf, 2, 3)));

void add(std::string* text, const char* format, ...)
{
    char line[160];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    *text += line;
}

// A fixed-point number held as an integer count of 1/scale, written with all its digits,
// so that the text is exactly the value the program holds (-0.0005, not -0.0).
std::string fixed(long v, long scale, int digits)
{
    char s[32];
    long a = v < 0 ? -v : v;
    std::snprintf(s, sizeof s, "%s%ld.%0*ld", v < 0 ? "-" : "", a / scale, digits, a % scale);
    return s;
}

// Every sample of the series: m_czas holds M * 10000 rounded, as the chart draws it.
std::string series_text()
{
    std::string t = "krok,M\n";
    int n = m_licz < 0 ? 0 : (m_licz > CZAS_MAX ? CZAS_MAX : m_licz);
    for (int i = 0; i < n; i++)
        add(&t, "%d,%s\n", i, fixed(m_czas[i], 10000, 4).c_str());
    return t;
}

// Bin i holds the samples that round to M = (i - 100) / 100: from 0.005 below to 0.005 above.
std::string histogram()
{
    std::string t = "M_od,M_do,liczba\n";
    for (int i = 0; i < FLUKT_BINS; i++) {
        long from = (i - 100) * 10 - 5; // thousandths
        add(&t, "%s,%s,%d\n", fixed(from, 1000, 3).c_str(), fixed(from + 10, 1000, 3).c_str(),
            m_flukt[i]);
    }
    return t;
}

// The mean product of each cell of the sampled line with the line's middle cell, at its
// distance from that cell (negative to the left or above): the chart's bars over 46 pixels.
std::string correlation_text(const int32_t* r, int n)
{
    std::string t = "odleglosc,C\n";
    int samples = stats_samples();
    if (samples <= 0)
        return t;
    n = n < 1 ? 0 : (n > LAT_MAX ? LAT_MAX : n);
    int middle = n / 2 + 1;
    for (int i = 1; i <= n; i++)
        add(&t, "%d,%.6f\n", i - middle, double(r[i - 1]) / samples);
    return t;
}

// The status panel's values, as the panel computes them, in its formats.
std::string parameters_text()
{
    std::string t = std::string("program: ") + text_of(TX_TITLE) + " " ISING_VERSION "\n";
    ShownValues v = shown_values();
    add(&t, "M: %.4f\n", v.m);
    add(&t, "<M>: %.4f\n", v.m_abs);
    add(&t, "E: %.4f\n", v.e);
    add(&t, "Chi: %.4f\n", v.chi);
    add(&t, "%s: %d\n", text_of(TX_FILE_STEPS), v.steps);
    add(&t, "LX: %d\n", dl_x);
    add(&t, "LY: %d\n", dl_y);
    add(&t, "T: %.3f\n", double(temp));
    add(&t, "H: %.2f\n", double(h_zew));
    add(&t, "K: %d\n", m_licz_max);
    add(&t, "%s: %s\n", text_of(TX_FILE_BOUNDARY),
        text_of(w_brz == 1 ? TX_FILE_RIGID : TX_FILE_PERIODIC));
    add(&t, "%s: %s\n", text_of(TX_FILE_COUPLING),
        text_of(ferr == 1 ? TX_FILE_FERRO : TX_FILE_ANTIFERRO));
    // One reading, or both when they differ: as ising-headless --clock takes them.
    add(&t, "%s: %ld", text_of(TX_FILE_CLOCK), long(seed_clocks[0]));
    if (seed_clocks[1] != seed_clocks[0])
        add(&t, ",%ld", long(seed_clocks[1]));
    t += "\n";
    // Each change of T or H during the series' runs: from which step, to which values.
    for (int i = 0; i < live_count && i < CZAS_MAX; i++)
        add(&t, "%s: %d, T %.3f, H %.2f\n", text_of(TX_FILE_LIVE_CHANGE),
            live_changes[i].step, double(live_changes[i].temp), double(live_changes[i].h_zew));
    return t;
}

std::vector<Output> results(const std::string& stem)
{
    return {
        {stem + endings[0], series_text()},
        {stem + endings[1], histogram()},
        {stem + endings[2], correlation_text(r_x, dl_x)},
        {stem + endings[3], correlation_text(r_y, dl_y)},
        {stem + endings[4], parameters_text()},
        {stem + endings[5], png_indexed(&canvas[0][0], SCR_W, SCR_H, palette, 16)},
    };
}

// The stem itself, or with the first suffix under which none of the names is taken.
bool free_stem(const std::string& stem, std::string* chosen)
{
    for (int k = 1; k <= 1000; k++) {
        std::string s = k == 1 ? stem : stem + "-" + std::to_string(k);
        bool any = false;
        for (const char* ending : endings)
            any = any || output_taken(s + ending);
        if (!any) {
            *chosen = s;
            return true;
        }
    }
    return false;
}

} // namespace

std::string save_stem_now()
{
    std::time_t now = std::time(nullptr);
    char s[32];
    std::strftime(s, sizeof s, "ising-%Y%m%d-%H%M%S", std::localtime(&now));
    return s;
}

int save_results(const std::string& stem, std::string* saved)
{
    std::string chosen;
    if (!free_stem(stem, &chosen))
        return EEXIST;
    // Only new names, so that the writer can take the whole set back.
    std::vector<Output> files = results(chosen);
    std::string failed;
    if (int err = output_write(files, &failed))
        return err;
    *saved = chosen;
    return 0;
}

std::string save_archive(const std::string& stem)
{
    std::vector<ZipFile> entries;
    for (Output& o : results(stem))
        entries.push_back({o.path, std::move(o.bytes)});
    std::time_t now = std::time(nullptr);
    const std::tm* t = std::localtime(&now);
    const ZipTime when = {t->tm_year + 1900, t->tm_mon + 1, t->tm_mday,
                          t->tm_hour, t->tm_min, t->tm_sec};
    return zip_stored(entries, when);
}

std::string save_reason(int err)
{
    switch (err) {
    case EACCES:
    case EPERM: return text_of(TX_NO_PERMISSION);
    case EROFS: return text_of(TX_READ_ONLY);
    case ENOSPC:
    case EFBIG: return text_of(TX_NO_SPACE);
    case ENOENT: return text_of(TX_NO_FOLDER);
    case EEXIST: return text_of(TX_NAMES_TAKEN);
    default: return std::strerror(err);
    }
}

std::string save_now()
{
    std::string saved;
    int err = save_results(save_stem_now(), &saved);
    return err ? text_of(TX_NOT_SAVED) + save_reason(err) : text_of(TX_SAVED) + saved;
}
