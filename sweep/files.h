// Output files: checked before anything runs, written whole or not at all.
#pragma once

#include <string>

// Whether `path` can be created or replaced; tried by creating a file beside it.
bool check_writable(const std::string& path, std::string* error);

// Writes `text` to a file beside `path` and renames it into place.
bool write_whole(const std::string& path, const std::string& text, std::string* error);
