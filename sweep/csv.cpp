// The table of results, plain enough for pandas and a spreadsheet to read as it is.
#include "sweep/csv.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

const char* const quantity_column[] = {"M", "absM", "E", "chi_window", "chi", "C", "U"};

std::string float_text(float v)
{
    char text[32];
    for (int digits = 1; digits <= 9; digits++) {
        std::snprintf(text, sizeof text, "%.*g", digits, double(v));
        if (std::strtof(text, nullptr) == v)
            break;
    }
    return text;
}

static std::string number(double v, int digits)
{
    if (!std::isfinite(v))
        return "nan";
    char text[40];
    std::snprintf(text, sizeof text, "%.*g", digits, v);
    return text;
}

std::string csv_table(const SweepOptions& o, const std::vector<SweepPoint>& points,
                      const std::vector<PointResult>& results)
{
    std::string text = "T,H,LX,LY,coupling,boundary,start_m,clock,equilibrate,steps,blocks";
    for (int q = 0; q < Q_COUNT; q++)
        text += std::string(",") + quantity_column[q] + "," + quantity_column[q] + "_err";
    text += "\n";
    for (const PointResult& r : results) {
        const SweepPoint& p = points[size_t(r.index)];
        text += float_text(p.t) + "," + float_text(o.h) + "," + std::to_string(p.lx) + "," +
                std::to_string(p.ly) + "," + (o.antiferro ? "antiferro" : "ferro") + "," +
                (o.rigid ? "rigid" : "periodic") + "," + float_text(o.start_m) + "," +
                std::to_string(p.clock) + "," + std::to_string(o.equilibrate) + "," +
                std::to_string(o.steps) + "," + std::to_string(r.blocks);
        for (int q = 0; q < Q_COUNT; q++)
            text += "," + number(r.q[q].value, 10) + "," + number(r.q[q].error, 4);
        text += "\n";
    }
    return text;
}
