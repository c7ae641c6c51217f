// Placeholder font: every glyph blank until the real one lands.
#include "platform/font.h"

const uint8_t font8x8[FONT_COUNT][8] = {};
