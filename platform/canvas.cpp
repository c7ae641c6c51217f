// The indexed framebuffer and the drawing operations of the graphics platform.
#include "platform/canvas.h"

#include <cstring>

#if defined(__x86_64__) || defined(__SSE2__)
#include <immintrin.h>
#endif

#include "platform/backend.h"
#include "platform/font.h"
#include "platform/graphics.h"

uint8_t canvas[SCR_H][SCR_W];
uint32_t canvas_generation;
uint32_t canvas_clipped;

const Rgb palette[16] = {
    {0, 0, 0},       {0, 0, 170},     {0, 170, 0},     {0, 170, 170},
    {170, 0, 0},     {170, 0, 170},   {170, 85, 0},    {170, 170, 170},
    {85, 85, 85},    {85, 85, 255},   {85, 255, 85},   {85, 255, 255},
    {255, 85, 85},   {255, 85, 255},  {255, 255, 85},  {255, 255, 255},
};

static int graph_open;      // nonzero between a successful initgraph and closegraph
static uint8_t draw_color;  // current colour of lines, outlines and texts
static uint8_t fill_color;  // colour of solid fills

void canvas_open()
{
    for (auto& row : canvas)
        for (auto& px : row)
            px = 0;
    draw_color = 15;
    fill_color = 15;
    graph_open = 1;
    canvas_generation++;
}

void canvas_close()
{
    graph_open = 0;
}

int canvas_is_open()
{
    return graph_open;
}

int canvas_draw_color()
{
    return draw_color;
}

// Drawing without an open graphics mode ends the program, as the platform always did.
static void require_open()
{
    if (!graph_open) {
        console_write("BGI Error: Graphics not initialized (use 'initgraph')\n\n");
        program_exit(255);
    }
    canvas_generation++;
}

static inline int on_screen(int x, int y)
{
    return x >= 0 && x < SCR_W && y >= 0 && y < SCR_H;
}

static inline void put_pixel(int x, int y, uint8_t c)
{
    if (on_screen(x, y))
        canvas[y][x] = c;
}

void cleardevice()
{
    require_open();
    for (auto& row : canvas)
        for (auto& px : row)
            px = 0;
}

void setcolor(int16_t color)
{
    require_open();
    draw_color = uint8_t(color & 15);
}

void setfillstyle(int16_t pattern, int16_t color)
{
    require_open();
    (void)pattern; // the program only ever asks for the solid pattern
    fill_color = uint8_t(color & 15);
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
    if (left <= right && top <= bottom && !(on_screen(left, top) && on_screen(right, bottom)))
        canvas_clipped++;
    int l = left < 0 ? 0 : left;
    int t = top < 0 ? 0 : top;
    int r = right >= SCR_W ? SCR_W - 1 : right;
    int b = bottom >= SCR_H ? SCR_H - 1 : bottom;
    for (int y = t; y <= b; y++)
        for (int x = l; x <= r; x++)
            canvas[y][x] = fill_color;
}

// A square of a fixed side: a row is one or two stores of the colour repeated.
template <int N>
static inline void fill_square(uint8_t* p, uint8_t c)
{
    const uint64_t wiersz = c * 0x0101010101010101ull;
    for (int r = 0; r < N; r++, p += SCR_W)
        std::memcpy(p, &wiersz, N);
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
    fill_color = uint8_t(color & 15);
    uint8_t* p = &canvas[top][left];
    switch (size) {
    case 1: p[0] = fill_color; break;
    case 2: fill_square<2>(p, fill_color); break;
    case 3: fill_square<3>(p, fill_color); break;
    case 4: fill_square<4>(p, fill_color); break;
    case 6: fill_square<6>(p, fill_color); break;
    default: fill_square_any(p, size, fill_color); break;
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
    const int bok = N > 0 ? N : size;
    uint8_t* const screen = &canvas[0][0];
    // On screen exactly when left <= SCR_W - bok and top <= SCR_H - bok as unsigned
    // 16-bit fields: a negative one is above both.
    const uint32_t last = uint32_t(SCR_W - bok) | uint32_t(SCR_H - bok) << 16;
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
            fill_square_of<N>(screen + at[l], bok, uint8_t(colors[i + l] & 15));
    }
#endif
    for (; i < n; i++) {
        const uint32_t c = corners[i];
        if ((c & 0xFFFF) > (last & 0xFFFF) || c >> 16 > last >> 16) {
            fill_cell_at(c, size, colors[i]);
            continue;
        }
        fill_square_of<N>(screen + (c >> 16) * SCR_W + (c & 0xFFFF), bok,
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
    fill_color = uint8_t(colors[n - 1] & 15);
}

// ---- the marked cells of a grid ----

// A cell is marked when its value is outside -64..63: its bits 6 and 7 differ.
static inline bool marked(int8_t v)
{
    return v < -64 || v > 63;
}

// The marked cells of columns i0..i1-1 and rows j0..j1-1, one at a time by fill_cell.
static void fill_marked_part(const CellGrid& g, const int8_t* values, int16_t negative,
                             int16_t positive, int32_t i0, int32_t i1, int32_t j0, int32_t j1)
{
    for (int32_t i = i0; i < i1; i++)
        for (int32_t j = j0; j < j1; j++) {
            const int32_t k = g.origin + i * g.stride + j;
            if (marked(values[k]))
                fill_cell(int16_t(g.left + i * g.size), int16_t(g.top + j * g.size), g.size,
                          values[k] < 0 ? negative : positive);
        }
}

#if defined(__x86_64__) && defined(__GNUC__)
#define CELLS_AVX2 1
#define AVX2 __attribute__((target("avx2")))

// Eight rows of eight bytes, row l at p + l * stride, turned so that the eight bytes of
// each column lie together: t[k] holds columns 2k and 2k + 1, eight bytes each.
static inline AVX2 void transpose8(const void* p, int32_t stride, __m128i t[4])
{
    const char* b = static_cast<const char*>(p);
    __m128i r[8];
    for (int l = 0; l < 8; l++)
        r[l] = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(b + l * stride));
    const __m128i a0 = _mm_unpacklo_epi8(r[0], r[1]), a1 = _mm_unpacklo_epi8(r[2], r[3]);
    const __m128i a2 = _mm_unpacklo_epi8(r[4], r[5]), a3 = _mm_unpacklo_epi8(r[6], r[7]);
    const __m128i b0 = _mm_unpacklo_epi16(a0, a1), b1 = _mm_unpackhi_epi16(a0, a1);
    const __m128i b2 = _mm_unpacklo_epi16(a2, a3), b3 = _mm_unpackhi_epi16(a2, a3);
    t[0] = _mm_unpacklo_epi32(b0, b2);
    t[1] = _mm_unpackhi_epi32(b0, b2);
    t[2] = _mm_unpacklo_epi32(b1, b3);
    t[3] = _mm_unpackhi_epi32(b1, b3);
}

// Eight cells of side N in a row take 8 N pixels, in 16-byte pieces: pixel t of piece c
// shows cell (16 c + t) / N, of the first eight bytes of a register or (h = 1) the second.
// Pixels past the eight cells are kept, as are those of unmarked cells.
template <int N>
struct Pieces {
    enum { COUNT = (8 * N + 15) / 16 };
    alignas(16) int8_t cell[2][COUNT][16];
    alignas(16) int8_t past[COUNT][16];
};

template <int N>
static constexpr Pieces<N> pieces_of()
{
    Pieces<N> p = {};
    for (int c = 0; c < Pieces<N>::COUNT; c++)
        for (int t = 0; t < 16; t++) {
            const int k = (16 * c + t) / N;
            const bool in = k < 8;
            p.cell[0][c][t] = int8_t(in ? k : 0);
            p.cell[1][c][t] = int8_t(in ? k + 8 : 8);
            p.past[c][t] = int8_t(in ? 0 : -1);
        }
    return p;
}

// The marked cells of the block of eight columns from i0 and eight rows from j0, whose
// pixels and the pieces' overhang lie on the screen; column l of the block has its eight
// values at values + l * stride. In a register, a byte is a column's cell: two rows of
// the block, eight bytes each.
template <int N>
static AVX2 void fill_marked_block(const CellGrid& g, const int8_t* values, int32_t stride,
                                   uint8_t neg, uint8_t pos, int32_t i0, int32_t j0)
{
    static constexpr Pieces<N> pc = pieces_of<N>();
    __m128i v[4];
    transpose8(values, stride, v);
    const __m128i quarter = _mm_set1_epi8(64), minus_one = _mm_set1_epi8(-1);
    const __m128i cn = _mm_set1_epi8(char(neg)), cp = _mm_set1_epi8(char(pos));
    uint8_t* row = &canvas[0][0] + (g.top + j0 * N) * SCR_W + g.left + i0 * N;
    for (int k = 0; k < 4; k++) {
        // Where a cell keeps its pixels: unmarked, so that v + 64 does not wrap below 0.
        const __m128i keep = _mm_cmpgt_epi8(_mm_add_epi8(v[k], quarter), minus_one);
        if (_mm_movemask_epi8(keep) == 0xFFFF) {
            row += 2 * N * SCR_W;
            continue;
        }
        const __m128i color = _mm_blendv_epi8(cp, cn, v[k]); // a negative value's top bit
        for (int h = 0; h < 2; h++, row += N * SCR_W)
            for (int c = 0; c < Pieces<N>::COUNT; c++) {
                const __m128i sel =
                    _mm_load_si128(reinterpret_cast<const __m128i*>(pc.cell[h][c]));
                const __m128i kp = _mm_or_si128(
                    _mm_shuffle_epi8(keep, sel),
                    _mm_load_si128(reinterpret_cast<const __m128i*>(pc.past[c])));
                const __m128i px = _mm_shuffle_epi8(color, sel);
                for (int q = 0; q < N; q++) {
                    __m128i* p = reinterpret_cast<__m128i*>(row + q * SCR_W + 16 * c);
                    _mm_storeu_si128(p, _mm_blendv_epi8(px, _mm_loadu_si128(p), kp));
                }
            }
    }
}

// For a pair of blocks of side N: pixel t of the row's 32-pixel piece c shows cell
// (32 c + t) / N of the sixteen, which both halves of a register hold.
template <int N>
struct Spread {
    enum { COUNT = (16 * N + 31) / 32 };
    alignas(32) int8_t cell[COUNT][32];
};

template <int N>
static constexpr Spread<N> spread_of()
{
    Spread<N> s = {};
    for (int c = 0; c < Spread<N>::COUNT; c++)
        for (int t = 0; t < 32; t++)
            s.cell[c][t] = int8_t(32 * c + t < 16 * N ? (32 * c + t) / N : 0);
    return s;
}

// Two whole blocks side by side, the sixteen columns from i0: 16 N pixels a row, with
// nothing past the cells, so no piece needs a mask for pixels past them. The row, held in
// both halves of a register, is spread over pieces of 32 pixels (the last of sides 1 and
// 3 has 16).
template <int N>
static AVX2 void fill_marked_pair(const CellGrid& g, const int8_t* values, uint8_t neg,
                                  uint8_t pos, int32_t i0, int32_t j0)
{
    __m128i a[4], b[4];
    transpose8(values, g.stride, a);
    transpose8(values + 8 * g.stride, g.stride, b);
    uint8_t* row = &canvas[0][0] + (g.top + j0 * N) * SCR_W + g.left + i0 * N;
    const __m128i quarter = _mm_set1_epi8(64), minus_one = _mm_set1_epi8(-1);
    const __m128i cn = _mm_set1_epi8(char(neg)), cp = _mm_set1_epi8(char(pos));
    static constexpr Spread<N> sp = spread_of<N>();
    for (int k = 0; k < 8; k++, row += N * SCR_W) {
        const __m128i &l = a[k / 2], &r = b[k / 2];
        const __m128i v = k % 2 ? _mm_unpackhi_epi64(l, r) : _mm_unpacklo_epi64(l, r);
        const __m256i keep = _mm256_broadcastsi128_si256(
            _mm_cmpgt_epi8(_mm_add_epi8(v, quarter), minus_one));
        const __m256i color = _mm256_broadcastsi128_si256(_mm_blendv_epi8(cp, cn, v));
        for (int c = 0; c < Spread<N>::COUNT; c++) {
            const __m256i sel =
                _mm256_load_si256(reinterpret_cast<const __m256i*>(sp.cell[c]));
            const __m256i kp = _mm256_shuffle_epi8(keep, sel);
            const __m256i px = _mm256_shuffle_epi8(color, sel);
            for (int q = 0; q < N; q++) {
                uint8_t* at = row + q * SCR_W + 32 * c;
                if (32 * c + 32 <= 16 * N) {
                    __m256i* p = reinterpret_cast<__m256i*>(at);
                    _mm256_storeu_si256(p, _mm256_blendv_epi8(px, _mm256_loadu_si256(p), kp));
                } else {
                    __m128i* p = reinterpret_cast<__m128i*>(at);
                    _mm_storeu_si128(p, _mm_blendv_epi8(_mm256_castsi256_si128(px),
                                                        _mm_loadu_si128(p),
                                                        _mm256_castsi256_si128(kp)));
                }
            }
        }
    }
}

// The grid in blocks of eight by eight, or pairs of them. A block at the grid's edge is
// copied out whole, unmarked (0) past the edge, so that nothing beyond the array is read;
// one whose pieces would reach beyond the screen is drawn a cell at a time. The grid lies
// on the screen, so a pair of whole blocks does too.
template <int N>
static AVX2 void fill_marked_blocks(const CellGrid& g, const int8_t* values,
                                    int16_t negative, int16_t positive)
{
    const uint8_t neg = uint8_t(negative & 15), pos = uint8_t(positive & 15);
    // Along the screen's rows, as the canvas lies in memory.
    for (int32_t j0 = 0; j0 < g.rows; j0 += 8) {
        const int32_t nj = g.rows - j0 < 8 ? g.rows - j0 : 8;
        for (int32_t i0 = 0; i0 < g.cols; i0 += 8) {
            const int32_t ni = g.cols - i0 < 8 ? g.cols - i0 : 8;
            const int32_t at = g.origin + i0 * g.stride + j0;
            if (nj == 8 && i0 + 16 <= g.cols) {
                fill_marked_pair<N>(g, values + at, neg, pos, i0, j0);
                i0 += 8;
                continue;
            }
            if (g.left + i0 * N + 16 * Pieces<N>::COUNT > SCR_W ||
                g.top + (j0 + 8) * N > SCR_H) {
                fill_marked_part(g, values, negative, positive, i0, i0 + ni, j0, j0 + nj);
                continue;
            }
            if (ni == 8 && nj == 8) {
                // A block without marks is passed by eight loads.
                uint64_t any = 0;
                for (int l = 0; l < 8; l++) {
                    uint64_t w;
                    std::memcpy(&w, values + at + l * g.stride, 8);
                    any |= w ^ w << 1;
                }
                if (any & 0x8080808080808080ull)
                    fill_marked_block<N>(g, values + at, g.stride, neg, pos, i0, j0);
            } else {
                alignas(16) int8_t v[64] = {};
                for (int l = 0; l < ni; l++)
                    std::memcpy(v + 8 * l, values + at + l * g.stride, size_t(nj));
                fill_marked_block<N>(g, v, 8, neg, pos, i0, j0);
            }
        }
    }
}

static bool cells_avx2()
{
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2");
}
static const bool use_avx2 = cells_avx2();
#endif

void fill_marked_cells(const CellGrid& g, const int8_t* values, int16_t negative,
                       int16_t positive)
{
    require_open();
    const uint8_t kept = fill_color;
#ifdef CELLS_AVX2
    const bool on = g.left >= 0 && g.top >= 0 && g.left + g.cols * g.size <= SCR_W &&
                    g.top + g.rows * g.size <= SCR_H;
    if (on && use_avx2) {
        switch (g.size) {
        case 1: fill_marked_blocks<1>(g, values, negative, positive); break;
        case 2: fill_marked_blocks<2>(g, values, negative, positive); break;
        case 3: fill_marked_blocks<3>(g, values, negative, positive); break;
        case 4: fill_marked_blocks<4>(g, values, negative, positive); break;
        case 6: fill_marked_blocks<6>(g, values, negative, positive); break;
        default: fill_marked_part(g, values, negative, positive, 0, g.cols, 0, g.rows);
        }
        fill_color = kept;
        return;
    }
#endif
    fill_marked_part(g, values, negative, positive, 0, g.cols, 0, g.rows);
    fill_color = kept;
}

void line(int16_t x1, int16_t y1, int16_t x2, int16_t y2)
{
    require_open();
    if (!on_screen(x1, y1) || !on_screen(x2, y2))
        canvas_clipped++;
    // Bresenham over the whole line, both end points included, clipped pixel by pixel.
    int x = x1, y = y1;
    int dx = x2 > x1 ? x2 - x1 : x1 - x2;
    int dy = y2 > y1 ? y1 - y2 : y2 - y1;
    int sx = x1 < x2 ? 1 : -1;
    int sy = y1 < y2 ? 1 : -1;
    int err = dx + dy;
    for (;;) {
        put_pixel(x, y, draw_color);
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

void rectangle(int16_t left, int16_t top, int16_t right, int16_t bottom)
{
    line(left, top, right, top);
    line(right, top, right, bottom);
    line(right, bottom, left, bottom);
    line(left, bottom, left, top);
}

void outtextxy(int16_t x, int16_t y, const char* text)
{
    require_open();
    // Blank pixels of a character cell are left as they are.
    for (int cx = x; *text; text++, cx += 8) {
        unsigned char c = static_cast<unsigned char>(*text);
        if (c < FONT_FIRST || c > FONT_LAST)
            continue;
        if (!on_screen(cx, y) || !on_screen(cx + 7, y + 7))
            canvas_clipped++;
        const uint8_t* glyph = font8x8[c - FONT_FIRST];
        for (int row = 0; row < 8; row++)
            for (int col = 0; col < 8; col++)
                if (glyph[row] & (0x80 >> col))
                    put_pixel(cx + col, y + row, draw_color);
    }
}
