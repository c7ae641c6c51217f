// What a headless run leaves behind: the screen as a PNG and the state as JSON.
#include <png.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/canvas.h"
#include "hosts/headless/headless.h"
#include "app/state_json.h"

// Files are written beside their target and renamed into place, so that a failed or
// interrupted write never leaves half a file under the name asked for.
static std::string temp_name(const std::string& path)
{
    return path + ".tmp" + std::to_string(getpid());
}

static bool fail(const std::string& what, const std::string& path, std::string* error)
{
    *error = "cannot write " + what + " '" + path + "': " + std::strerror(errno);
    return false;
}

static bool finish(FILE* f, const std::string& tmp, const std::string& path,
                   const std::string& what, std::string* error)
{
    bool ok = std::fflush(f) == 0 && !std::ferror(f);
    int saved = errno;
    ok = (std::fclose(f) == 0) && ok;
    if (ok && std::rename(tmp.c_str(), path.c_str()) == 0)
        return true;
    if (!ok)
        errno = saved ? saved : EIO;
    fail(what, path, error);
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
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(f);
        std::remove(tmp.c_str());
        *error = "cannot write screen '" + path + "': PNG encoding failed";
        return false;
    }
    png_init_io(png, f);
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

bool write_state_json(const std::string& path, std::string* error)
{
    std::string tmp = temp_name(path);
    FILE* f = std::fopen(tmp.c_str(), "w");
    if (!f)
        return fail("state", path, error);

    state_json_write(f);
    return finish(f, tmp, path, "state", error);
}
