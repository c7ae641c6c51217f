// Our own GIF89a encoder for animations of indexed pictures: no library, so that every
// back end can record.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/canvas.h"

// An animation being written. Each frame is stored as only the rectangle that changed
// since the frame before it; a frame that changes nothing lengthens the one before.
struct GifWriter {
    int w = 0, h = 0;
    int min_code_size = 2;     // LZW's starting width less one: the palette's bits, at least 2
    std::string bytes;         // the file so far, without its trailer
    std::vector<uint8_t> shown; // the picture the frames so far leave, w * h
    size_t delay_at = 0;       // where the last frame's delay is stored; 0 before the first
    int frames = 0;            // frames stored (merged ones not counted)
};

// The longest delay one frame holds, in hundredths of a second.
enum { GIF_MAX_DELAY = 65535 };

// Starts an animation of w x h pictures with a palette of n colours (1..256) that loops
// for ever.
void gif_begin(GifWriter* g, int w, int h, const Rgb* colours, int n);
// Adds a picture of colour indices (one byte a pixel, rows from the top, each below n)
// shown for delay_cs hundredths of a second (1..GIF_MAX_DELAY).
void gif_frame(GifWriter* g, const uint8_t* pixels, int delay_cs);
// The whole file: the bytes so far and the trailer. The writer may go on afterwards.
std::string gif_file(const GifWriter& g);

// The LZW image data of `count` colour indices, as the file holds them: the starting
// width, then the codes in sub-blocks of at most 255 bytes, then the empty block.
std::string gif_lzw(const uint8_t* indices, size_t count, int min_code_size);
