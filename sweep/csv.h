// The sweep's table: a header line and one row a point, comma separated.
#pragma once

#include <string>
#include <vector>

#include "sweep/options.h"
#include "sweep/plan.h"
#include "sweep/point.h"

// The names of the quantities' columns; each has its error in "<name>_err" after it.
extern const char* const quantity_column[];

// The rows of the results given (in their order); points without a result are left out.
std::string csv_table(const SweepOptions& o, const std::vector<SweepPoint>& points,
                      const std::vector<PointResult>& results);

// The shortest decimal that reads back as the same float.
std::string float_text(float v);
