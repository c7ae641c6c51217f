// The window's identity on the desktop: its class, which names the menu entry it belongs
// to, and its icon, the menu entry's.
#pragma once

struct SDL_Window;

// The window's class (WM_CLASS on X11, the application's ID on Wayland) set to the
// application's ID, the menu entry's StartupWMClass; a class the user set stands. Before
// SDL's video starts, which reads it then.
void window_class_set();

// The icon: packaging/ising.svg's spins of two domains on black, 48 x 48.
void window_icon_set(SDL_Window* window);
