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

static void lista_parametrow()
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

static void podpowiedz()
{
    bar(MENU_PANEL);
    setcolor(menu);
    show_text(390, 15, TX_EDIT_ARROWS);
    show_text(390, 35, TX_EDIT_ARROWS_2);
    show_text(390, 65, TX_EDIT_ENTER);
}

static int wybieralna(int16_t lit)
{
    return lit == 'x' || lit == 'y' || lit == 'b' || lit == 'f' || lit == 't' || lit == 'h'
        || lit == 'k' || lit == 'm';
}

// The field bars of the parameters, at their places in the status panel.
struct Pasek {
    int16_t lit, left, top, right, bottom;
};
static const Pasek paski[] = {
    {'x', 422, 154, 482, 164}, {'y', 550, 154, 638, 164}, {'b', 561, 174, 638, 184},
    {'f', 380, 174, 482, 184}, {'t', 411, 194, 482, 204}, {'h', 543, 194, 630, 204},
    {'k', 584, 214, 638, 224}, {'m', 411, 114, 490, 124},
};

// The field of parameter `lit`, redrawn in its bar in the current colour (zm).
static void pole(int16_t lit)
{
    for (const Pasek& p : paski)
        if (p.lit == lit)
            bar(p.left, p.top, p.right, p.bottom);
    parametr(lit);
}

// Small step with right/left, large with up/down, nothing for any other code. A float
// parameter gets the step added in double and the sum rounded to single precision when
// stored, so repeated small steps accumulate that rounding.
static double strzalka(int16_t wyb, double maly, double duzy)
{
    if (wyb == SCAN_RIGHT)
        return maly;
    if (wyb == SCAN_LEFT)
        return -maly;
    if (wyb == SCAN_UP)
        return duzy;
    if (wyb == SCAN_DOWN)
        return -duzy;
    return 0.0;
}

static int16_t w_zakresie(int16_t v, int16_t od, int16_t po)
{
    if (v < od)
        v = od;
    if (v > po)
        v = po;
    return v;
}

static void zmien(int16_t lit, int16_t wyb)
{
    switch (lit) {
    case 'x':
        dl_x = w_zakresie(int16_t(dl_x + strzalka(wyb, 1, 20)), 3, LAT_MAX);
        break;
    case 'y':
        dl_y = w_zakresie(int16_t(dl_y + strzalka(wyb, 1, 20)), 3, LAT_MAX);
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
        temp = float(temp + strzalka(wyb, 0.001, 0.05));
        // Compared with the double 0.014; the float stored lies just above it, so a
        // clamped T passes the next test unchanged.
        if (temp < 0.014)
            temp = 0.014f;
        if (temp > 10.0)
            temp = 10.0f;
        break;
    case 'h':
        h_zew = float(h_zew + strzalka(wyb, 0.01, 0.5));
        if (h_zew < -9.0)
            h_zew = -9.0f;
        if (h_zew > 9.0)
            h_zew = 9.0f;
        break;
    case 'k':
        m_licz_max = w_zakresie(int16_t(m_licz_max + strzalka(wyb, 1, 100)), 5, CZAS_MAX);
        break;
    case 'm':
        m_akt = float(m_akt + strzalka(wyb, 0.001, 0.05));
        if (m_akt < -1.0)
            m_akt = -1.0f;
        if (m_akt > 1.0)
            m_akt = 1.0f;
        break;
    }
}

// Refill the border for the confirmed condition and draw the rigid frame, or erase it.
static void zmiana_brzegu()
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
static void zatwierdz(int16_t lit)
{
    switch (lit) {
    case 'x':
    case 'y':
        m_zmian = 1;
        dl = 1;
        break;
    case 'b':
        zmiana_brzegu();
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
static void wartosc(int16_t lit)
{
    int16_t wyb = lit;

    while (wyb != KEY_ENTER) {
        pole(lit);
        wyb = getch();
        zmien(lit, wyb);
    }
    zatwierdz(lit);
}

// Main menu, Space: until Esc at the parameter level.
void zmiana()
{
    int16_t wyb = 0;

    setfillstyle(SOLID_FILL, tlo);
    while (wyb != KEY_ESC) {
        lista_parametrow();
        wyb = getch();
        podpowiedz();
        setcolor(zm);
        if (wybieralna(wyb))
            wartosc(wyb);
    }
}
