// What a headless run leaves behind: the screen as a PNG and the state as JSON.
#include <png.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "app/state.h"
#include "platform/canvas.h"
#include "platform/headless/headless.h"

// Files are written beside their target and renamed into place, so that a failed or
// interrupted write never leaves half a file under the name asked for.
static std::string temp_name(const std::string& path)
{
    // The name stays in the target's directory, so the rename does not cross file systems, and the
    // process id keeps two running programs from sharing one temporary file.
    return path + ".tmp" + std::to_string(getpid());
}

// Reads errno, so it has to run before any other call that may change it. The result is always
// false, which lets a caller return it directly.
static bool fail(const std::string& what, const std::string& path, std::string* error)
{
    *error = "cannot write " + what + " '" + path + "': " + std::strerror(errno);
    return false;
}

static bool finish(FILE* f, const std::string& tmp, const std::string& path,
                   const std::string& what, std::string* error)
{
    // The flush forces buffered data out, and ferror also catches a write that failed earlier, so
    // the many unchecked fprintf calls are judged here. errno is kept because fclose may overwrite
    // it.
    bool ok = std::fflush(f) == 0 && !std::ferror(f);
    int saved = errno;
    // fclose stands first in the expression so that the file is closed even when ok is already
    // false.
    ok = (std::fclose(f) == 0) && ok;
    if (ok && std::rename(tmp.c_str(), path.c_str()) == 0)
        return true;
    // After a failed rename errno is the rename's own and is left alone. After a failed write the
    // saved value is put back, or EIO when none was recorded.
    if (!ok)
        errno = saved ? saved : EIO;
    fail(what, path, error);
    // Removed only after the message is built, since remove may change errno.
    std::remove(tmp.c_str());
    return false;
}

bool write_screen_png(const std::string& path, std::string* error)
{
    std::string tmp = temp_name(path);
    FILE* f = std::fopen(tmp.c_str(), "wb");
    if (!f)
        return fail("screen", path, error);

    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // libpng reports an error by jumping back to this setjmp, which then returns nonzero, so one
    // branch cleans up for failed creation and failed encoding alike. A null png or info ends the
    // test before setjmp is reached. The values of f and tmp are set before it and not changed
    // after, so they still hold after a jump.
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(f);
        std::remove(tmp.c_str());
        *error = "cannot write screen '" + path + "': PNG encoding failed";
        return false;
    }
    png_init_io(png, f);
    // With 8 bits per palette index one canvas byte is one PNG pixel, so the rows below are passed
    // without conversion. The palette has 16 entries, so canvas values must stay below 16.
    png_set_IHDR(png, info, SCR_W, SCR_H, 8, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_color colours[16];
    for (int i = 0; i < 16; i++)
        colours[i] = png_color{palette[i].r, palette[i].g, palette[i].b};
    png_set_PLTE(png, info, colours, 16);
    png_write_info(png, info);
    for (int y = 0; y < SCR_H; y++)
        png_write_row(png, canvas[y]);
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return finish(f, tmp, path, "screen", error);
}

// ---- JSON ----

// Every field after the first stands on a line of its own.
static void put_name(FILE* f, const char* name)
{
    std::fprintf(f, ",\n\"%s\": ", name);
}

static void put_int(FILE* f, const char* name, long v)
{
    put_name(f, name);
    std::fprintf(f, "%ld", v);
}

// Floats with 9 significant digits and doubles with 17, so that each reads back exactly.
static void put_number(FILE* f, double v, int digits)
{
    // JSON has no notation for NaN or infinity, so those become null.
    if (std::isfinite(v))
        std::fprintf(f, "%.*g", digits, v);
    else
        std::fputs("null", f);
}

static void put_float(FILE* f, const char* name, float v)
{
    put_name(f, name);
    put_number(f, double(v), 9);
}

static void put_double(FILE* f, const char* name, double v)
{
    put_name(f, name);
    put_number(f, v, 17);
}

// Elements of any integer type are widened to long for a single format. With n = 0 the result is
// an empty list.
template <typename T>
static void put_ints(FILE* f, const char* name, const T* a, int n)
{
    put_name(f, name);
    std::fputs("[", f);
    for (int i = 0; i < n; i++)
        std::fprintf(f, i ? ",%ld" : "%ld", long(a[i]));
    std::fputs("]", f);
}

static void put_lattice(FILE* f)
{
    // The block with its border and corners; the sizes are clamped only so that a
    // corrupted size can never read outside the array.
    int nx = dl_x < 1 ? 0 : (dl_x > LAT_MAX ? LAT_MAX : dl_x);
    int ny = dl_y < 1 ? 0 : (dl_y > LAT_MAX ? LAT_MAX : dl_y);
    put_name(f, "is");
    std::fputs("[", f);
    // Both ends are included: a dl_x of 3 writes x = 0..4, where 0 and 4 are the border. Each
    // inner list holds one x and runs over y, so a reader indexes it as is[x][y].
    for (int x = 0; x <= nx + 1; x++) {
        std::fputs(x ? ",\n  [" : "\n  [", f);
        for (int y = 0; y <= ny + 1; y++)
            std::fprintf(f, y ? ",%d" : "%d", is[x][y]);
        std::fputs("]", f);
    }
    std::fputs("]", f);
}

bool write_state_json(const std::string& path, std::string* error)
{
    std::string tmp = temp_name(path);
    FILE* f = std::fopen(tmp.c_str(), "w");
    if (!f)
        return fail("state", path, error);

    // The first field opens the object by hand, because put_name starts with a comma.
    std::fprintf(f, "{\"dl_x\": %d", dl_x);
    put_int(f, "dl_y", dl_y);
    put_int(f, "ferr", ferr);
    put_int(f, "w_brz", w_brz);
    put_float(f, "temp", temp);
    put_float(f, "h_zew", h_zew);
    put_int(f, "m_licz_max", m_licz_max);
    put_float(f, "m_akt", m_akt);
    put_int(f, "dl", dl);
    put_int(f, "m_zmian", m_zmian);
    put_int(f, "m_licz", m_licz);
    put_int(f, "wykr", wykr);
    put_double(f, "energ", energ);
    put_float(f, "m_sr", m_sr);
    put_float(f, "m_sr_abs", m_sr_abs);
    put_float(f, "m_sr_2", m_sr_2);
    put_name(f, "ex");
    for (int k = 0; k < 9; k++) {
        std::fputs(k ? "," : "[", f);
        put_number(f, ex[k], 17);
    }
    std::fputs("]", f);
    put_double(f, "ex_h", ex_h);
    put_double(f, "x1", x1);
    put_double(f, "x2", x2);
    put_double(f, "x3", x3);
    // Only the first m_licz entries of m_czas are written, with the count held within 0..CZAS_MAX.
    // The arrays after it go out at full length whatever the lattice size.
    int n = m_licz < 0 ? 0 : (m_licz > CZAS_MAX ? CZAS_MAX : m_licz);
    put_ints(f, "m_czas", m_czas, n);
    put_ints(f, "m_flukt", m_flukt, FLUKT_BINS);
    put_ints(f, "r_x", r_x, LAT_MAX);
    put_ints(f, "r_y", r_y, LAT_MAX);
    put_lattice(f);
    std::fputs("\n}\n", f);
    return finish(f, tmp, path, "state", error);
}
