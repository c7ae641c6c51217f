// What a headless run leaves behind: the screen as a PNG and the state as JSON.
#include <png.h>

#include <string>

#include "app/state_json.h"
#include "hosts/headless/headless.h"
#include "platform/canvas.h"
#include "platform/output.h"

static void append_bytes(png_structp png, png_bytep data, png_size_t n)
{
    static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<char*>(data), n);
}

static void no_flush(png_structp) {}

static bool encode_screen(std::string* bytes)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, bytes, append_bytes, no_flush);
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
    return true;
}

static bool put(const std::string& path, const std::string& bytes, std::string* error)
{
    int err = output_write(path, bytes);
    if (err)
        *error = output_error(path, err);
    return err == 0;
}

bool write_screen_png(const std::string& path, std::string* error)
{
    std::string bytes;
    if (!encode_screen(&bytes)) {
        *error = "cannot write '" + path + "': PNG encoding failed";
        return false;
    }
    return put(path, bytes, error);
}

bool write_state_json(const std::string& path, std::string* error)
{
    return put(path, state_json(), error);
}
