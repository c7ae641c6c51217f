// Test helper: a GIF decoded by Pillow (support/gif_frames.py), each frame as composed.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/canvas.h"

struct GifFrame {
    int delay_cs;
    std::vector<uint8_t> rgb; // width * height * 3
};

struct GifDecoded {
    int w = 0, h = 0, loop = -1;
    std::vector<GifFrame> frames;
    std::string error; // empty when it decoded
};

inline GifDecoded decode_gif(const std::string& path)
{
    GifDecoded d;
    std::string command = std::string("'") + ISING_GIF_PYTHON + "' '" + ISING_GIF_FRAMES +
                          "' '" + path + "'";
    FILE* p = popen(command.c_str(), "r");
    if (!p) {
        d.error = "cannot start " + command;
        return d;
    }
    int n = 0;
    // Each number line ends in one newline, read alone: the pixels may begin with blanks.
    if (std::fscanf(p, "%d %d %d %d", &d.w, &d.h, &n, &d.loop) != 4 || std::fgetc(p) != '\n')
        d.error = "no header from " + command;
    for (int k = 0; k < n && d.error.empty(); k++) {
        GifFrame f;
        f.rgb.resize(size_t(d.w) * size_t(d.h) * 3);
        if (std::fscanf(p, "%d", &f.delay_cs) != 1 || std::fgetc(p) != '\n' ||
            std::fread(f.rgb.data(), 1, f.rgb.size(), p) != f.rgb.size())
            d.error = "frame " + std::to_string(k) + " cut short";
        d.frames.push_back(std::move(f));
    }
    if (pclose(p) != 0 && d.error.empty())
        d.error = command + " failed";
    return d;
}

// Colour indices as the RGB the decoder gives, through the standard palette.
inline std::vector<uint8_t> rgb_of(const uint8_t* indices, size_t count, const Rgb* colours = palette)
{
    std::vector<uint8_t> out;
    out.reserve(count * 3);
    for (size_t i = 0; i < count; i++) {
        Rgb c = colours[indices[i]];
        out.push_back(c.r);
        out.push_back(c.g);
        out.push_back(c.b);
    }
    return out;
}
