// The sweep's table: a header line and one row a point, comma separated; and the table
// read back, for the picture and for joining the parts of a sharded sweep.
#pragma once

#include <string>
#include <vector>

#include "sweep/options.h"
#include "sweep/plan.h"
#include "sweep/point.h"

// The name of a quantity's column; each has "<name>_err" and "<name>_tau" after it. The
// antiferromagnet's M is its staggered magnetisation, and what is made of M is named so:
// M_stag, absM_stag, chi_window_stag, chi_stag, U_stag.
std::string quantity_column(int q, bool antiferro);

std::string csv_header(bool antiferro);
// The rows of the results given (in their order); points without a result are left out.
std::string csv_table(const SweepOptions& o, const std::vector<SweepPoint>& points,
                      const std::vector<PointResult>& results);

// The table read back: the sweep's options as far as the picture needs them, its points
// and their results (values, errors and taus as the table has them).
struct Table {
    SweepOptions o;
    int point_count = 0;  // of the whole sweep
    std::vector<SweepPoint> points;
    std::vector<PointResult> results;
    std::vector<std::string> rows;  // each row's text, as written
};
bool read_table(const std::string& text, Table* t, std::string* error);

// The flags' words in a row ("ok" when none).
std::string flags_text(int flags);

// The shortest decimal that reads back as the same float.
std::string float_text(float v);
