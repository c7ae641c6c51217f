// The drawing into a picture, and the program's drawing operations on the screen.
#include "platform/canvas.h"

#include <cstring>

#ifdef __SSE2__
#include <immintrin.h>
#endif

#include "platform/backend.h"
#include "platform/canvas_avx2.h"
#include "core/cpu.h"
#include "platform/font.h"
#include "platform/graphics.h"
#include "platform/marks.h"
#include "platform/shown_texts.h"

ScreenCanvas screen_canvas;

const Rgb palette[16] = {
    {0, 0, 0},       {0, 0, 170},     {0, 170, 0},     {0, 170, 170},
    {170, 0, 0},     {170, 0, 170},   {170, 85, 0},    {170, 170, 170},
    {85, 85, 85},    {85, 85, 255},   {85, 255, 85},   {85, 255, 255},
    {255, 85, 85},   {255, 85, 255},  {255, 255, 85},  {255, 255, 255},
};

// ---- drawing into any picture ----

Canvas canvas_over(uint8_t* pixels)
{
    return Canvas{pixels, 15, 15, 0};
}

static inline int on_screen(int x, int y)
{
    return x >= 0 && x < SCR_W && y >= 0 && y < SCR_H;
}

// The picture's pixels are taken once by each drawing call: a byte stored could be the
// canvas's own fields, which the compiler would otherwise read again after every pixel.
static inline void put_pixel(uint8_t* pixels, int x, int y, uint8_t color)
{
    if (on_screen(x, y))
        pixels[y * SCR_W + x] = color;
}

void draw_clear(Canvas& c)
{
    std::memset(c.pixels, 0, size_t(SCR_W) * SCR_H);
}

void draw_bar(Canvas& c, int left, int top, int right, int bottom)
{
    if (left <= right && top <= bottom && !(on_screen(left, top) && on_screen(right, bottom)))
        c.clipped++;
    int l = left < 0 ? 0 : left;
    int t = top < 0 ? 0 : top;
    int r = right >= SCR_W ? SCR_W - 1 : right;
    int b = bottom >= SCR_H ? SCR_H - 1 : bottom;
    uint8_t* const pixels = c.pixels;
    const uint8_t fill = c.fill;
    for (int y = t; y <= b; y++)
        for (int x = l; x <= r; x++)
            pixels[y * SCR_W + x] = fill;
}

void draw_line(Canvas& c, int x1, int y1, int x2, int y2)
{
    if (!on_screen(x1, y1) || !on_screen(x2, y2))
        c.clipped++;
    // Bresenham over the whole line, both end points included, clipped pixel by pixel.
    int x = x1, y = y1;
    int dx = x2 > x1 ? x2 - x1 : x1 - x2;
    int dy = y2 > y1 ? y1 - y2 : y2 - y1;
    int sx = x1 < x2 ? 1 : -1;
    int sy = y1 < y2 ? 1 : -1;
    int err = dx + dy;
    uint8_t* const pixels = c.pixels;
    const uint8_t color = c.color;
    for (;;) {
        put_pixel(pixels, x, y, color);
        if (x == x2 && y == y2)
            break;
        int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
}

void draw_rectangle(Canvas& c, int left, int top, int right, int bottom)
{
    draw_line(c, left, top, right, top);
    draw_line(c, right, top, right, bottom);
    draw_line(c, right, bottom, left, bottom);
    draw_line(c, left, bottom, left, top);
}

// The one glyph routine: every text on the screen, the help and the redrawn ones.
void draw_text(Canvas& c, int x, int y, const char* text)
{
    uint8_t* const pixels = c.pixels;
    const uint8_t color = c.color;
    for (int cx = x; *text; text++, cx += 8) {
        const unsigned char ch = static_cast<unsigned char>(*text);
        if (!font_has(ch))
            continue;
        if (!on_screen(cx, y) || !on_screen(cx + 7, y + 7))
            c.clipped++;
        const uint8_t* glyph = font8x8[ch - FONT_FIRST];
        for (int row = 0; row < 8; row++)
            for (int col = 0; col < 8; col++)
                if (glyph[row] & (0x80 >> col))
                    put_pixel(pixels, cx + col, y + row, color);
    }
}

// ---- the screen: the program's drawing operations ----

void canvas_open()
{
    const uint32_t clipped = screen_canvas.draw.clipped; // the tests' count goes on
    screen_canvas.draw = canvas_over(&canvas[0][0]);
    screen_canvas.draw.clipped = clipped;
    draw_clear(screen_canvas.draw);
    screen_canvas.open = 1;
    screen_canvas.generation++;
    shown_texts_forget(screen_canvas.texts);
}

void canvas_close()
{
    screen_canvas.open = 0;
}

int canvas_is_open()
{
    return screen_canvas.open;
}

int canvas_draw_color()
{
    return screen_canvas.draw.color;
}

// Drawing without an open graphics mode ends the program, as the platform always did.
static void require_open()
{
    if (!screen_canvas.open) {
        console_write("BGI Error: Graphics not initialized (use 'initgraph')\n\n");
        program_exit(255);
    }
    screen_canvas.generation++;
}

void cleardevice()
{
    require_open();
    shown_texts_forget(screen_canvas.texts);
    draw_clear(screen_canvas.draw);
}

void setcolor(int16_t color)
{
    require_open();
    screen_canvas.draw.color = uint8_t(color & 15);
}

void setfillstyle(int16_t pattern, int16_t color)
{
    require_open();
    (void)pattern; // the program only ever asks for the solid pattern
    screen_canvas.draw.fill = uint8_t(color & 15);
}

void setlinestyle(int16_t style, uint16_t pattern, int16_t thickness)
{
    require_open();
    // Only solid one-pixel lines are ever asked for.
    (void)style, (void)pattern, (void)thickness;
}

void settextstyle(int16_t font, int16_t direction, int16_t size)
{
    require_open();
    // No stroked font is installed: every request leaves the 8 x 8 font at size 1.
    (void)font, (void)direction, (void)size;
}

void bar(int16_t left, int16_t top, int16_t right, int16_t bottom)
{
    require_open();
    draw_bar(screen_canvas.draw, left, top, right, bottom);
    shown_texts_cover(screen_canvas.texts, left < 0 ? 0 : left, top < 0 ? 0 : top,
                      right >= SCR_W ? SCR_W - 1 : right, bottom >= SCR_H ? SCR_H - 1 : bottom);
}

void line(int16_t x1, int16_t y1, int16_t x2, int16_t y2)
{
    require_open();
    draw_line(screen_canvas.draw, x1, y1, x2, y2);
}

void rectangle(int16_t left, int16_t top, int16_t right, int16_t bottom)
{
    require_open();
    draw_rectangle(screen_canvas.draw, left, top, right, bottom);
}

void outtextxy(int16_t x, int16_t y, const char* text)
{
    require_open();
    draw_text(screen_canvas.draw, x, y, text);
}

// ---- the cells, on the screen alone: the step's hot paths ----

// A square of a fixed side: a row is one or two stores of the colour repeated.
template <int N>
static inline void fill_square(uint8_t* p, uint8_t c)
{
    const uint64_t row = c * 0x0101010101010101ull;
    for (int r = 0; r < N; r++, p += SCR_W)
        std::memcpy(p, &row, N);
}

// A square of any side.
static inline void fill_square_any(uint8_t* p, int size, uint8_t c)
{
    for (int r = 0; r < size; r++, p += SCR_W)
        for (int k = 0; k < size; k++)
            p[k] = c;
}

void fill_cell(int16_t left, int16_t top, int16_t size, int16_t color)
{
    if (left < 0 || top < 0 || left + size > SCR_W || top + size > SCR_H) {
        setfillstyle(SOLID_FILL, color);
        bar(left, top, int16_t(left + size - 1), int16_t(top + size - 1));
        return;
    }
    require_open();
    const uint8_t c = uint8_t(color & 15);
    screen_canvas.draw.fill = c;
    uint8_t* p = &canvas[top][left];
    switch (size) {
    case 1: p[0] = c; break;
    case 2: fill_square<2>(p, c); break;
    case 3: fill_square<3>(p, c); break;
    case 4: fill_square<4>(p, c); break;
    case 6: fill_square<6>(p, c); break;
    default: fill_square_any(p, size, c); break;
    }
}

// A square of side N, or of side size where N is 0.
template <int N>
static inline void fill_square_of(uint8_t* p, int size, uint8_t c)
{
    if constexpr (N > 0)
        fill_square<N>(p, c);
    else
        fill_square_any(p, size, c);
}

// One cell of fill_cells by fill_cell, clipping included.
static void fill_cell_at(uint32_t corner, int16_t size, uint8_t color)
{
    fill_cell(int16_t(corner & 0xFFFF), int16_t(corner >> 16), size, color);
}

// The cells of one side in order; N = 0 for a side without its own unrolled square.
// One that reaches beyond the screen takes fill_cell's clipping path.
template <int N>
static void fill_squares(const uint32_t* corners, const uint8_t* colors, int32_t n,
                         int16_t size)
{
    const int side = N > 0 ? N : size;
    uint8_t* const base = &canvas[0][0];
    // On screen exactly when left <= SCR_W - side and top <= SCR_H - side as unsigned
    // 16-bit fields: a negative one is above both.
    const uint32_t last = uint32_t(SCR_W - side) | uint32_t(SCR_H - side) << 16;
    int32_t i = 0;
#ifdef __SSE2__
    // Four corners checked and turned into offsets top * SCR_W + left at once.
    const __m128i limit = _mm_set1_epi32(int32_t(last));
    const __m128i row = _mm_set1_epi32(1 | SCR_W << 16);
    for (; i + 4 <= n; i += 4) {
        const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(corners + i));
        const __m128i over = _mm_subs_epu16(c, limit); // 0 where within the limit
        if (_mm_movemask_epi8(_mm_cmpeq_epi16(over, _mm_setzero_si128())) != 0xFFFF) {
            for (int l = 0; l < 4; l++)
                fill_cell_at(corners[i + l], size, colors[i + l]);
            continue;
        }
        alignas(16) int32_t at[4];
        _mm_store_si128(reinterpret_cast<__m128i*>(at), _mm_madd_epi16(c, row));
        for (int l = 0; l < 4; l++)
            fill_square_of<N>(base + at[l], side, uint8_t(colors[i + l] & 15));
    }
#endif
    for (; i < n; i++) {
        const uint32_t c = corners[i];
        if ((c & 0xFFFF) > (last & 0xFFFF) || c >> 16 > last >> 16) {
            fill_cell_at(c, size, colors[i]);
            continue;
        }
        fill_square_of<N>(base + (c >> 16) * SCR_W + (c & 0xFFFF), side,
                          uint8_t(colors[i] & 15));
    }
}

void fill_cells(const uint32_t* corners, const uint8_t* colors, int32_t n, int16_t size)
{
    if (n <= 0)
        return;
    require_open();
    switch (size) {
    case 1: fill_squares<1>(corners, colors, n, size); break;
    case 2: fill_squares<2>(corners, colors, n, size); break;
    case 3: fill_squares<3>(corners, colors, n, size); break;
    case 4: fill_squares<4>(corners, colors, n, size); break;
    case 6: fill_squares<6>(corners, colors, n, size); break;
    default: fill_squares<0>(corners, colors, n, size); break;
    }
    // As after the last fill_cell.
    screen_canvas.draw.fill = uint8_t(colors[n - 1] & 15);
}

// ---- the marked cells of a grid ----

void fill_marked_part(const CellGrid& g, const int8_t* values, int16_t negative,
                             int16_t positive, int32_t i0, int32_t i1, int32_t j0, int32_t j1)
{
    for (int32_t i = i0; i < i1; i++)
        for (int32_t j = j0; j < j1; j++) {
            const int32_t k = g.origin + i * g.stride + j;
            if (is_marked(values[k]))
                fill_cell(int16_t(g.left + i * g.size), int16_t(g.top + j * g.size), g.size,
                          values[k] < 0 ? negative : positive);
        }
}


void fill_marked_cells(const CellGrid& g, const int8_t* values, int16_t negative,
                       int16_t positive)
{
    require_open();
    const uint8_t kept = screen_canvas.draw.fill;
#if ISING_VECTORS
    const bool on = g.left >= 0 && g.top >= 0 && g.left + g.cols * g.size <= SCR_W &&
                    g.top + g.rows * g.size <= SCR_H;
    if (on && cpu_vector)
        fill_marked_cells_vector(g, values, negative, positive);
    else
#endif
        fill_marked_part(g, values, negative, positive, 0, g.cols, 0, g.rows);
    screen_canvas.draw.fill = kept;
}
