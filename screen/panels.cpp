// The menu panel (main-menu keys) and the status panel (parameters and live values).
#include "platform/geometry.h"
#include "screen/panels.h"

#include <cstdio>

#include "core/state.h"
#include "measure/shown.h"
#include "platform/graphics.h"
#include "platform/shown_texts.h"

using namespace sim;

// Draws in the colour already set and erases nothing; ekr_menu blanks the box and sets the menu
// colour first.
static void key_list()
{
    show_text(390, 8, TX_MENU_ESC);
    show_text(390, 22, TX_MENU_ENTER);
    show_text(390, 36, TX_MENU_M);
    show_text(390, 50, TX_MENU_SPACE);
    show_text(390, 64, TX_MENU_W);
    show_text(390, 78, TX_MENU_BACKSPACE);
}

// Captions only, drawn once per ekr_menu. ekr_aktual does not redraw them: it blanks just the bars
// of its own five fields.
static void labels()
{
    show_text(390, 115, TX_LABEL_M);
    show_text(390, 155, TX_LABEL_LX);
    show_text(500, 175, TX_LABEL_BOUNDARY);
    show_text(390, 195, TX_LABEL_T);
    show_text(390, 215, TX_LABEL_STEP);
    show_text(390, 135, TX_LABEL_E);
}

// Writes the text without clearing what was there, so the caller blanks the place first: ekr_menu
// the whole panel, the editor one field bar. A letter outside the eight cases draws nothing.
void parameter_value(int16_t letter)
{
    char text[16];

    switch (letter) {
    case 'x':
        std::snprintf(text, sizeof text, "%d", dl_x);
        outtextxy(433, 155, text);
        break;
    case 'y':
        std::snprintf(text, sizeof text, "%d", dl_y);
        outtextxy(561, 155, text);
        break;
    case 'b':
        show_text(572, 175, w_brz == 1 ? TX_RIGID : TX_PERIODIC);
        break;
    case 'f':
        show_text(390, 175, ferr == 1 ? TX_FERRO : TX_ANTIFERRO);
        break;
    case 't':
        // Padding to six characters keeps the decimal point in one column over the editor's range:
        // 2.5 becomes a space and 2.500, 10 becomes 10.000.
        std::snprintf(text, sizeof text, "%6.3f", double(temp));
        outtextxy(425, 195, text);
        break;
    case 'h':
        std::snprintf(text, sizeof text, "%4.2f", double(h_zew));
        outtextxy(555, 195, text);
        break;
    case 'k':
        std::snprintf(text, sizeof text, "%d", m_licz_max);
        outtextxy(586, 215, text);
        break;
    case 'm':
        // Same place and format as the first live field of ekr_aktual; ekr_menu leaves this letter
        // out.
        std::snprintf(text, sizeof text, "%6.4f", double(m_akt));
        outtextxy(422, 115, text);
        break;
    }
}

// Overwrites the key list; the notice stays until MENU_PANEL is repainted, as ekr_menu does.
void run_notice()
{
    setfillstyle(SOLID_FILL, tlo);
    bar(MENU_PANEL);
    setcolor(menu);
    show_text(420, 25, TX_RUN);
    show_text(420, 60, TX_RUN_ESC);
}

// Main loop, once per pass: both panels from scratch.
void ekr_menu()
{
    setfillstyle(SOLID_FILL, tlo);
    bar(MENU_PANEL);
    bar(STATUS_PANEL);
    setcolor(menu);
    key_list();
    labels();
    // The colour is not set back: with the rigid boundary the values after the word
    // are drawn in brz too.
    if (w_brz == 1)
        setcolor(brz);
    parameter_value('b');
    parameter_value('x');
    parameter_value('y');
    parameter_value('f');
    parameter_value('t');
    parameter_value('h');
    parameter_value('k');
}

// Without the bar the strokes of the previous number would remain under the new one. Fill style
// and text colour must be set by the caller.
static void live_field(int16_t left, int16_t top, int16_t right, int16_t bottom,
                       int16_t x, int16_t y, const char* text)
{
    bar(left, top, right, bottom);
    outtextxy(x, y, text);
}

// Main loop and every relaxation step: the five live fields only.
void ekr_aktual()
{
    // One buffer serves all five fields, so each number is drawn before the next is formatted.
    char text[16];
    ShownValues v = shown_values();

    setfillstyle(SOLID_FILL, tlo);
    setcolor(s1);
    std::snprintf(text, sizeof text, "%6.4f", v.m);
    live_field(411, 114, 490, 124, 422, 115, text);
    std::snprintf(text, sizeof text, "%6.4f", v.m_abs);
    live_field(550, 114, 638, 124, 561, 115, text);
    std::snprintf(text, sizeof text, "%6.4f", v.e);
    live_field(411, 134, 490, 144, 422, 135, text);
    std::snprintf(text, sizeof text, "%6.4f", v.chi);
    live_field(550, 134, 638, 144, 561, 135, text);
    std::snprintf(text, sizeof text, "%d", v.steps);
    live_field(526, 214, 571, 224, 537, 215, text);
}
