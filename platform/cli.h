// The programs' command lines: an option that takes a value, as "--NAME VALUE" or
// "--NAME=VALUE" alike.
#pragma once

#include <string>

// Whether argv[*i] (`arg`) is "--NAME" or "--NAME=..." for one of the n `names` (without
// their dashes). If so, *name is that name and *value its value: the rest of `arg` after
// '=', or else the next argument (*i moves past it), or null when there is none.
bool valued_option(const std::string& arg, const char* const* names, int n, int argc,
                   const char* const* argv, int* i, std::string* name, const char** value);
