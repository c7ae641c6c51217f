// GIF89a encoding: a global palette, the looping extension, and per frame its delay and
// the changed rectangle, LZW-compressed.
//
// The LZW dictionary is a tree of codes, each node with one child slot per colour, so a
// lookup is one index; at 4095 codes it is cleared and starts again.
#include "platform/gifenc.h"

#include <cstring>

#include "core/assert.h"

namespace {

void put_le16(std::string* out, int v)
{
    out->push_back(char(v & 0xFF));
    out->push_back(char(v >> 8 & 0xFF));
}

// Codes packed from their lowest bit, cut into sub-blocks of 255 bytes.
struct CodeOut {
    std::string blocks;
    std::string block;
    uint32_t acc = 0;
    int count = 0;

    void put(int code, int width)
    {
        acc |= uint32_t(code) << count;
        count += width;
        while (count >= 8) {
            put_byte(uint8_t(acc));
            acc >>= 8;
            count -= 8;
        }
    }
    void put_byte(uint8_t b)
    {
        block.push_back(char(b));
        if (block.size() == 255)
            end_block();
    }
    void end_block()
    {
        blocks.push_back(char(block.size()));
        blocks += block;
        block.clear();
    }
    void finish()
    {
        if (count > 0)
            put_byte(uint8_t(acc));
        if (!block.empty())
            end_block();
        blocks.push_back(0);
    }
};

enum { MAX_CODES = 4096 };

// The smallest rectangle holding every pixel where a and b differ; false when none does.
bool changed_box(const uint8_t* a, const uint8_t* b, int w, int h, int* left, int* top,
                 int* right, int* bottom)
{
    int l = w, t = h, r = -1, bt = -1;
    for (int y = 0; y < h; y++) {
        const uint8_t* ra = a + size_t(y) * size_t(w);
        const uint8_t* rb = b + size_t(y) * size_t(w);
        if (std::memcmp(ra, rb, size_t(w)) == 0)
            continue;
        if (t == h)
            t = y;
        bt = y;
        int x0 = 0;
        while (ra[x0] == rb[x0])
            x0++;
        int x1 = w - 1;
        while (ra[x1] == rb[x1])
            x1--;
        if (x0 < l)
            l = x0;
        if (x1 > r)
            r = x1;
    }
    if (r < 0)
        return false;
    *left = l, *top = t, *right = r, *bottom = bt;
    return true;
}

void put_image(GifWriter* g, const uint8_t* pixels, int left, int top, int right, int bottom,
               int delay_cs)
{
    // The graphic control extension: no disposal (the next frame draws over this one),
    // no transparency.
    g->bytes += std::string("\x21\xF9\x04\x04", 4);
    g->delay_at = g->bytes.size();
    put_le16(&g->bytes, delay_cs);
    g->bytes += std::string("\x00\x00", 2);

    int w = right - left + 1, h = bottom - top + 1;
    g->bytes.push_back(',');
    put_le16(&g->bytes, left);
    put_le16(&g->bytes, top);
    put_le16(&g->bytes, w);
    put_le16(&g->bytes, h);
    g->bytes.push_back(0); // no local palette, not interlaced

    std::vector<uint8_t> box(size_t(w) * size_t(h));
    for (int y = 0; y < h; y++)
        std::memcpy(&box[size_t(y) * size_t(w)], pixels + size_t(top + y) * size_t(g->w) + size_t(left),
                    size_t(w));
    g->bytes += gif_lzw(box.data(), box.size(), g->min_code_size);
    g->frames++;
}

} // namespace

std::string gif_lzw(const uint8_t* indices, size_t count, int min_code_size)
{
    ising_assert(count > 0 && min_code_size >= 2 && min_code_size <= 8);
    const int colours = 1 << min_code_size;
    const int clear = colours, end = colours + 1;
    // child[code * colours + c]: the code of string `code` followed by colour c, 0 for none
    // (0 is never a string's code of two or more).
    std::vector<uint16_t> child(size_t(MAX_CODES) * size_t(colours));
    int width = min_code_size + 1;
    int next = end + 1;

    CodeOut out;
    out.blocks.push_back(char(min_code_size));
    out.put(clear, width);
    int current = indices[0];
    for (size_t i = 1; i < count; i++) {
        int c = indices[i];
        ising_assert(c < colours);
        uint16_t* slot = &child[size_t(current) * size_t(colours) + size_t(c)];
        if (*slot) {
            current = *slot;
            continue;
        }
        out.put(current, width);
        *slot = uint16_t(next);
        // The decoder learns this code one code later, and widens when it does.
        if (next == 1 << width && width < 12)
            width++;
        next++;
        if (next == MAX_CODES) {
            // The last code is made but never sent: decoders expect the clear here.
            out.put(clear, width);
            std::fill(child.begin(), child.end(), 0);
            width = min_code_size + 1;
            next = end + 1;
        }
        current = c;
    }
    out.put(current, width);
    // The decoder adds one more code on reading the last one, which may widen the end code.
    if (next == 1 << width && width < 12)
        width++;
    out.put(end, width);
    out.finish();
    return out.blocks;
}

void gif_begin(GifWriter* g, int w, int h, const Rgb* colours, int n)
{
    ising_assert(w > 0 && w <= 65535 && h > 0 && h <= 65535 && n >= 1 && n <= 256);
    int bits = 1;
    while (1 << bits < n)
        bits++;
    g->w = w;
    g->h = h;
    g->min_code_size = bits < 2 ? 2 : bits;
    g->bytes = "GIF89a";
    put_le16(&g->bytes, w);
    put_le16(&g->bytes, h);
    g->bytes.push_back(char(0x80 | (bits - 1) << 4 | (bits - 1))); // a global palette
    g->bytes.push_back(0); // background colour 0
    g->bytes.push_back(0); // square pixels
    for (int i = 0; i < 1 << bits; i++) {
        Rgb c = i < n ? colours[i] : Rgb{0, 0, 0};
        g->bytes.push_back(char(c.r));
        g->bytes.push_back(char(c.g));
        g->bytes.push_back(char(c.b));
    }
    // NETSCAPE2.0: loop for ever (count 0).
    g->bytes += std::string("\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00", 19);
    g->shown.assign(size_t(w) * size_t(h), 0);
    g->delay_at = 0;
    g->frames = 0;
}

void gif_frame(GifWriter* g, const uint8_t* pixels, int delay_cs)
{
    ising_assert(delay_cs >= 1 && delay_cs <= GIF_MAX_DELAY);
    int left = 0, top = 0, right = g->w - 1, bottom = g->h - 1;
    if (g->frames > 0 &&
        !changed_box(g->shown.data(), pixels, g->w, g->h, &left, &top, &right, &bottom)) {
        int held = uint8_t(g->bytes[g->delay_at]) | uint8_t(g->bytes[g->delay_at + 1]) << 8;
        if (held + delay_cs <= GIF_MAX_DELAY) {
            g->bytes[g->delay_at] = char((held + delay_cs) & 0xFF);
            g->bytes[g->delay_at + 1] = char((held + delay_cs) >> 8);
            return;
        }
        right = left, bottom = top; // too long to merge: one pixel, unchanged
    }
    put_image(g, pixels, left, top, right, bottom, delay_cs);
    std::memcpy(g->shown.data(), pixels, g->shown.size());
}

std::string gif_file(const GifWriter& g)
{
    return g.bytes + ";";
}
