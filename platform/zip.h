// Our own zip writer: files stored as they are (no compression), so that a back end that
// cannot write a folder (the browser page) hands its several files over as one download.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct ZipFile {
    std::string name;  // ASCII, '/' between folders
    std::string bytes;
};

// Local time of the entries, as zip keeps it (2-second steps, years 1980..2107).
struct ZipTime {
    int year, month, day, hour, minute, second;
};

// The bytes of a zip archive holding `files` in order, each stored with its CRC-32,
// every entry dated `when`. Sizes stay far below zip's 4 GiB limit here.
std::string zip_stored(const std::vector<ZipFile>& files, const ZipTime& when);
