// The window's identity on the desktop: its class and its icon.
#include "hosts/sdl/identity.h"

#include <SDL.h>

#include <cstdint>
#include <cstdlib>

#include "platform/canvas.h"

namespace {

// packaging/ising.svg: a 6 x 6 lattice of 7-pixel cells, 3 pixels in from the edges of
// a black square with corners rounded by 6; '+' a spin up, '-' a spin down, in the
// screen's colours for them (12 and 8).
enum { SIZE = 48, BORDER = 3, CELL = 7, RADIUS = 6, UP = 12, DOWN = 8 };
const char* const lattice[6] = {"++++--", "+++---", "++++--", "++---+", "+-----", "--+---"};

uint32_t argb(int colour)
{
    const Rgb& c = palette[colour];
    return 0xff000000u | uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b;
}

// Whether a pixel's centre lies outside the square's rounded corners.
bool cut_off(int x, int y)
{
    auto corner = [](int v) {
        return v < RADIUS ? RADIUS - v - 0.5 : v >= SIZE - RADIUS ? v - (SIZE - RADIUS) + 0.5 : 0;
    };
    double dx = corner(x), dy = corner(y);
    return dx > 0 && dy > 0 && dx * dx + dy * dy > RADIUS * RADIUS;
}

uint32_t icon_pixel(int x, int y)
{
    if (cut_off(x, y))
        return 0;
    int cx = (x - BORDER) / CELL, cy = (y - BORDER) / CELL;
    if (x < BORDER || y < BORDER || cx >= 6 || cy >= 6)
        return argb(0);
    return argb(lattice[cy][cx] == '+' ? UP : DOWN);
}

} // namespace

void window_class_set()
{
    setenv("SDL_VIDEO_X11_WMCLASS", ISING_APP_ID, 0);
    setenv("SDL_VIDEO_WAYLAND_WMCLASS", ISING_APP_ID, 0);
}

void window_icon_set(SDL_Window* window)
{
    uint32_t pixels[SIZE * SIZE]; // SDL_SetWindowIcon keeps a copy
    for (int y = 0; y < SIZE; y++)
        for (int x = 0; x < SIZE; x++)
            pixels[y * SIZE + x] = icon_pixel(x, y);
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(pixels, SIZE, SIZE, 32, SIZE * 4,
                                                           SDL_PIXELFORMAT_ARGB8888);
    if (icon == nullptr)
        return; // a window without its icon is still the window
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
}
