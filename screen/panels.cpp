// The menu panel (main-menu keys) and the status panel (parameters and live values).
#include "platform/geometry.h"
#include "screen/panels.h"

#include <cmath>
#include <cstdio>

#include "core/state.h"
#include "platform/graphics.h"
#include "platform/shown_texts.h"

using namespace sim;

static void klawisze()
{
    show_text(390, 8, TX_MENU_ESC);
    show_text(390, 22, TX_MENU_ENTER);
    show_text(390, 36, TX_MENU_M);
    show_text(390, 50, TX_MENU_SPACE);
    show_text(390, 64, TX_MENU_W);
    show_text(390, 78, TX_MENU_BACKSPACE);
}

static void etykiety()
{
    show_text(390, 115, TX_LABEL_M);
    show_text(390, 155, TX_LABEL_LX);
    show_text(500, 175, TX_LABEL_BOUNDARY);
    show_text(390, 195, TX_LABEL_T);
    show_text(390, 215, TX_LABEL_STEP);
    show_text(390, 135, TX_LABEL_E);
}

void parametr(int16_t lit)
{
    char tekst[16];

    switch (lit) {
    case 'x':
        std::snprintf(tekst, sizeof tekst, "%d", dl_x);
        outtextxy(433, 155, tekst);
        break;
    case 'y':
        std::snprintf(tekst, sizeof tekst, "%d", dl_y);
        outtextxy(561, 155, tekst);
        break;
    case 'b':
        show_text(572, 175, w_brz == 1 ? TX_RIGID : TX_PERIODIC);
        break;
    case 'f':
        show_text(390, 175, ferr == 1 ? TX_FERRO : TX_ANTIFERRO);
        break;
    case 't':
        std::snprintf(tekst, sizeof tekst, "%6.3f", double(temp));
        outtextxy(425, 195, tekst);
        break;
    case 'h':
        std::snprintf(tekst, sizeof tekst, "%4.2f", double(h_zew));
        outtextxy(555, 195, tekst);
        break;
    case 'k':
        std::snprintf(tekst, sizeof tekst, "%d", m_licz_max);
        outtextxy(586, 215, tekst);
        break;
    case 'm':
        std::snprintf(tekst, sizeof tekst, "%6.4f", double(m_akt));
        outtextxy(422, 115, tekst);
        break;
    }
}

void ekr_relaksacja()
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
    klawisze();
    etykiety();
    // The colour is not set back: with the rigid boundary the values after the word
    // are drawn in brz too.
    if (w_brz == 1)
        setcolor(brz);
    parametr('b');
    parametr('x');
    parametr('y');
    parametr('f');
    parametr('t');
    parametr('h');
    parametr('k');
}

static void pole(int16_t left, int16_t top, int16_t right, int16_t bottom,
                 int16_t x, int16_t y, const char* tekst)
{
    bar(left, top, right, bottom);
    outtextxy(x, y, tekst);
}

// Main loop and every relaxation step: the five live fields only.
void ekr_aktual()
{
    char tekst[16];

    setfillstyle(SOLID_FILL, tlo);
    setcolor(s1);
    std::snprintf(tekst, sizeof tekst, "%6.4f", double(m_akt));
    pole(411, 114, 490, 124, 422, 115, tekst);
    std::snprintf(tekst, sizeof tekst, "%6.4f", double(m_sr_abs));
    pole(550, 114, 638, 124, 561, 115, tekst);
    // Shifted so that the aligned ferromagnet along the field reads zero.
    double e = std::fabs(double(h_zew)) + (energ + 4.000001);
    std::snprintf(tekst, sizeof tekst, "%6.4f", e);
    pole(411, 134, 490, 144, 422, 135, tekst);
    double chi = (double(m_sr_2) - double(m_sr_abs) * double(m_sr_abs)) + 0.000001;
    std::snprintf(tekst, sizeof tekst, "%6.4f", chi);
    pole(550, 134, 638, 144, 561, 135, tekst);
    std::snprintf(tekst, sizeof tekst, "%d", m_licz);
    pole(526, 214, 571, 224, 537, 215, tekst);
}
