// Our own PNG encoder for indexed pictures: no library, so that every back end can save.
#pragma once

#include <cstdint>
#include <string>

#include "platform/canvas.h"

// The bytes of a PNG file of a w x h picture of colour indices (one byte a pixel, rows from
// the top) with a palette of n colours (1..256), 8 bits a pixel.
std::string png_indexed(const uint8_t* pixels, int w, int h, const Rgb* colours, int n);
