// PNG encoding of an indexed picture: one IDAT holding one fixed-Huffman deflate block.
//
// The screen is large flat areas and rows that repeat the row above, so copies of the
// previous byte and of the byte one row up are enough to make the file small; no search.
#include "platform/pngenc.h"

#include "platform/crc32.h"

namespace {

uint32_t adler32(const std::string& bytes)
{
    uint32_t a = 1, b = 0;
    for (unsigned char v : bytes) {
        a = (a + v) % 65521;
        b = (b + a) % 65521;
    }
    return b << 16 | a;
}

void put_be32(std::string* out, uint32_t v)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out->push_back(char(v >> shift & 0xFF));
}

// Deflate's bit order: values from their lowest bit, Huffman codes from their highest.
struct Bits {
    std::string out;
    uint32_t acc = 0;
    int count = 0;

    void put(uint32_t value, int n)
    {
        for (int i = 0; i < n; i++) {
            acc |= (value >> i & 1) << count;
            if (++count == 8) {
                out.push_back(char(acc));
                acc = 0;
                count = 0;
            }
        }
    }
    void put_code(uint32_t code, int n)
    {
        for (int i = n - 1; i >= 0; i--)
            put(code >> i & 1, 1);
    }
    void flush()
    {
        if (count > 0)
            out.push_back(char(acc));
        acc = 0;
        count = 0;
    }
};

// The fixed literal/length code of symbol 0..287.
void put_symbol(Bits* bits, int s)
{
    if (s < 144)
        bits->put_code(0x30 + s, 8);
    else if (s < 256)
        bits->put_code(0x190 + s - 144, 9);
    else if (s < 280)
        bits->put_code(s - 256, 7);
    else
        bits->put_code(0xC0 + s - 280, 8);
}

const int len_base[29] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                          31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
const int len_extra[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                           2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
const int dist_base[30] = {1,    2,    3,    4,    5,    7,     9,     13,    17,  25,
                           33,   49,   65,   97,   129,  193,   257,   385,   513, 769,
                           1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
const int dist_extra[30] = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                            6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

// A copy of `length` (3..258) bytes from `distance` (1..32768) back.
void put_copy(Bits* bits, int length, int distance)
{
    int i = 28;
    while (len_base[i] > length)
        i--;
    put_symbol(bits, 257 + i);
    bits->put(uint32_t(length - len_base[i]), len_extra[i]);
    int d = 29;
    while (dist_base[d] > distance)
        d--;
    bits->put_code(uint32_t(d), 5);
    bits->put(uint32_t(distance - dist_base[d]), dist_extra[d]);
}

// How many bytes from `at` on repeat those `distance` back, at most 258.
int match_length(const std::string& data, size_t at, size_t distance)
{
    if (distance > at)
        return 0;
    size_t n = 0;
    while (n < 258 && at + n < data.size() && data[at + n] == data[at + n - distance])
        n++;
    return int(n);
}

std::string deflate_fixed(const std::string& data, size_t row)
{
    Bits bits;
    bits.put(1, 1); // the last block
    bits.put(1, 2); // fixed Huffman codes
    size_t at = 0;
    while (at < data.size()) {
        int back = match_length(data, at, 1);
        int up = row <= 32768 ? match_length(data, at, row) : 0;
        if (up >= 3 && up >= back) {
            put_copy(&bits, up, int(row));
            at += size_t(up);
        } else if (back >= 3) {
            put_copy(&bits, back, 1);
            at += size_t(back);
        } else {
            put_symbol(&bits, static_cast<unsigned char>(data[at]));
            at++;
        }
    }
    put_symbol(&bits, 256);
    bits.flush();
    return bits.out;
}

void put_chunk(std::string* png, const char* type, const std::string& data)
{
    put_be32(png, uint32_t(data.size()));
    std::string typed = std::string(type, 4) + data;
    png->append(typed);
    put_be32(png, crc32(typed));
}

} // namespace

std::string png_indexed(const uint8_t* pixels, int w, int h, const Rgb* colours, int n)
{
    std::string header;
    put_be32(&header, uint32_t(w));
    put_be32(&header, uint32_t(h));
    header += std::string("\x08\x03\x00\x00\x00", 5); // 8 bits, palette, no interlace

    std::string plte;
    for (int i = 0; i < n; i++) {
        plte.push_back(char(colours[i].r));
        plte.push_back(char(colours[i].g));
        plte.push_back(char(colours[i].b));
    }

    // Every row behind filter 0 (none): a row that repeats the row above is then one copy.
    std::string raw;
    raw.reserve(size_t(w + 1) * size_t(h));
    for (int y = 0; y < h; y++) {
        raw.push_back('\0');
        raw.append(reinterpret_cast<const char*>(pixels) + size_t(y) * size_t(w), size_t(w));
    }
    std::string zlib("\x78\x01", 2);
    zlib += deflate_fixed(raw, size_t(w) + 1);
    put_be32(&zlib, adler32(raw));

    std::string png("\x89PNG\r\n\x1a\n", 8);
    put_chunk(&png, "IHDR", header);
    put_chunk(&png, "PLTE", plte);
    put_chunk(&png, "IDAT", zlib);
    put_chunk(&png, "IEND", "");
    return png;
}
