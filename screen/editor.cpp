// The parameter editor: a letter picks a parameter, the arrows change it, Enter confirms.
#include "screen/editor.h"

#include "core/state.h"
#include "engine/config.h"
#include "engine/energy.h"
#include "engine/lattice.h"
#include "platform/backend.h"
#include "platform/graphics.h"
#include "platform/shown_texts.h"
#include "core/keys.h"
#include "platform/geometry.h"
#include "screen/layout.h"
#include "screen/panels.h"

using namespace sim;

// An extended key arrives as 0 and then its scan code; each code is tested alone, so
// "M" "K" "H" "P" (77 75 72 80) act as the arrows at the value level.

static void parameter_list()
{
    bar(MENU_PANEL);
    setcolor(menu);
    show_text(390, 6, TX_EDIT_TITLE);
    show_text(390, 20, TX_EDIT_X_F);
    show_text(390, 34, TX_EDIT_Y_B);
    show_text(390, 48, TX_EDIT_T_H);
    show_text(390, 62, TX_EDIT_M_K);
    show_text(390, 81, TX_EDIT_ESC);
}

static void edit_hint()
{
    bar(MENU_PANEL);
    setcolor(menu);
    show_text(390, 15, TX_EDIT_ARROWS);
    show_text(390, 35, TX_EDIT_ARROWS_2);
    show_text(390, 65, TX_EDIT_ENTER);
}

static int selectable(int16_t letter)
{
    return letter == 'x' || letter == 'y' || letter == 'b' || letter == 'f' || letter == 't' ||
           letter == 'h' || letter == 'k' || letter == 'm';
}

// The field bars of the parameters, at their places in the status panel.
struct FieldBar {
    int16_t letter, left, top, right, bottom;
};
static const FieldBar field_bars[] = {
    {'x', 422, 154, 482, 164}, {'y', 550, 154, 638, 164}, {'b', 561, 174, 638, 184},
    {'f', 380, 174, 482, 184}, {'t', 411, 194, 482, 204}, {'h', 543, 194, 630, 204},
    {'k', 584, 214, 638, 224}, {'m', 411, 114, 490, 124},
};

// The field of parameter `lit`, redrawn in its bar in the current colour (zm).
static void field(int16_t letter)
{
    for (const FieldBar& p : field_bars)
        if (p.letter == letter)
            bar(p.left, p.top, p.right, p.bottom);
    parameter_value(letter);
}

void field_redraw(int16_t letter)
{
    setfillstyle(SOLID_FILL, tlo);
    // As ekr_menu draws it: after the rigid boundary's word the values are in brz.
    setcolor(w_brz == 1 ? brz : menu);
    field(letter);
}

// Small step with right/left, large with up/down, nothing for any other code. A float
// parameter gets the step added in double and the sum rounded to single precision when
// stored, so repeated small steps accumulate that rounding.
static double arrow_step(int16_t wyb, double small, double large)
{
    if (wyb == SCAN_RIGHT)
        return small;
    if (wyb == SCAN_LEFT)
        return -small;
    if (wyb == SCAN_UP)
        return large;
    if (wyb == SCAN_DOWN)
        return -large;
    return 0.0;
}

static int16_t clamp16(int16_t v, int16_t from, int16_t to)
{
    if (v < from)
        v = from;
    if (v > to)
        v = to;
    return v;
}

// Compared with the double 0.014; the float stored lies just above it, so a clamped T
// passes the next test unchanged.
float temp_bounded(float t)
{
    if (t < 0.014)
        t = 0.014f;
    if (t > 10.0)
        t = 10.0f;
    return t;
}

float field_bounded(float h)
{
    if (h < -9.0)
        h = -9.0f;
    if (h > 9.0)
        h = 9.0f;
    return h;
}

static void change(int16_t letter, int16_t wyb)
{
    switch (letter) {
    case 'x':
        dl_x = clamp16(int16_t(dl_x + arrow_step(wyb, 1, 20)), 3, LAT_MAX);
        break;
    case 'y':
        dl_y = clamp16(int16_t(dl_y + arrow_step(wyb, 1, 20)), 3, LAT_MAX);
        break;
    case 'b':
        if (wyb == SCAN_RIGHT)
            w_brz = 1;
        if (wyb == SCAN_LEFT)
            w_brz = 0;
        break;
    case 'f':
        if (wyb == SCAN_RIGHT)
            ferr = 1;
        if (wyb == SCAN_LEFT)
            ferr = -1;
        break;
    case 't':
        temp = temp_bounded(float(temp + arrow_step(wyb, 0.001, 0.05)));
        break;
    case 'h':
        h_zew = field_bounded(float(h_zew + arrow_step(wyb, 0.01, 0.5)));
        break;
    case 'k':
        m_licz_max = clamp16(int16_t(m_licz_max + arrow_step(wyb, 1, 100)), 5, CZAS_MAX);
        break;
    case 'm':
        m_akt = float(m_akt + arrow_step(wyb, 0.001, 0.05));
        if (m_akt < -1.0)
            m_akt = -1.0f;
        if (m_akt > 1.0)
            m_akt = 1.0f;
        break;
    }
}

void editor_step(int16_t letter, int16_t scan)
{
    if (letter == 't' || letter == 'h')
        change(letter, scan);
}

// Refill the border for the confirmed condition and draw the rigid frame, or erase it.
static void border_change()
{
    if (w_brz != 0) {
        fill_border_rigid();
        setcolor(brz);
    } else {
        fill_border_periodic();
        setcolor(tlo);
    }
    // In the colour set: drawn in brz, or erased in tlo.
    draw_rigid_frame();
    energ_aktual();
}

// Runs whether or not the value changed.
static void confirm(int16_t letter)
{
    switch (letter) {
    case 'x':
    case 'y':
        m_zmian = 1;
        dl = 1;
        break;
    case 'b':
        border_change();
        break;
    case 'f':
    case 't':
    case 'h':
        energ_aktual();
        break;
    case 'm':
        m_zmian = 1;
        break;
    }
}

// Only Enter leaves; Esc here changes nothing.
static void edit_value(int16_t letter)
{
    int16_t wyb = letter;

    while (wyb != KEY_ENTER) {
        field(letter);
        wyb = getch();
        change(letter, wyb);
    }
    confirm(letter);
}

// Main menu, Space: until Esc at the parameter level.
void zmiana()
{
    int16_t wyb = 0;

    setfillstyle(SOLID_FILL, tlo);
    while (wyb != KEY_ESC) {
        parameter_list();
        wyb = getch();
        edit_hint();
        setcolor(zm);
        if (selectable(wyb))
            edit_value(wyb);
    }
}
