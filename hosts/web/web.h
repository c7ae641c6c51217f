// The browser back end's own interface, for its main().
#pragma once

#include <vector>

#include "shell/show_options.h"

// The link's pace, language and prepared experiment (its keys typed ahead of the
// program's first key read), and what of it was not taken, for the page's line; before
// the program starts.
void web_start(const ShowOptions& options, const std::vector<LinkProblem>& problems);
