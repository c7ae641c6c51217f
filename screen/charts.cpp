// The four charts of the measurements, and the segment chart 1 gains with every step.
#include "screen/charts.h"
#include "platform/geometry.h"

#include <cstdio>

#include "core/state.h"
#include "measure/stats.h"
#include "platform/graphics.h"
#include "platform/shown_texts.h"

using namespace sim;

// Row of a time-series entry: 0.02 of m per pixel, m = 0 on the zero line y = 428.
static int16_t series_row(int16_t sample)
{
    return int16_t(428 - sample / 200);
}

// Row of the running mean in the mean column of chart 1.
static int16_t mean_row()
{
    return int16_t(478 - int16_t((double(m_sr) + 1) * 50 + 0.5));
}

// Shared by charts 1 to 3: the edges of the right area and the zero line.
static void axes()
{
    line(0, 371, 375, 371);
    line(375, 371, 375, 247);
    line(20, 428, 621, 428);
}

static void scale_labels()
{
    show_text(9, 376, TX_SCALE_PLUS_1);
    show_text(1, 472, TX_SCALE_MINUS_1);
}

// A live change's mark: a tick at the top of chart 1, over the column of the first sample
// at the new T and H.
void chart_live_mark(int16_t step)
{
    setcolor(w2);
    int16_t x = int16_t(step % 600 + 21);
    line(x, 377, x, 382);
}

static void chart_time()
{
    rectangle(20, 376, 639, 479);
    axes();
    line(621, 376, 621, 479);
    line(421, 376, 421, 479);
    line(221, 376, 221, 479);
    scale_labels();
    show_text(600, 367, TX_SCALE_600);
    show_text(400, 367, TX_SCALE_400);
    show_text(5, 424, TX_SCALE_M);
    show_text(390, 290, TX_CHART_TIME);
    show_text(390, 310, TX_CHART_TIME_UNIT);
    show_text(390, 325, TX_CHART_TIME_UNIT_2);
    for (int16_t i = 0; i < live_count; i++)
        chart_live_mark(live_changes[i].step);

    setcolor(w1);
    // One pixel per step; after 600 steps the trace starts again at the left edge.
    for (int16_t i = 1; i < m_licz; i++)
        line(int16_t(i % 600 + 20), series_row(m_czas[i - 1]),
             int16_t(i % 600 + 21), series_row(m_czas[i]));
    bar(MEAN_COLUMN);
    setcolor(w2);
    int16_t ym = mean_row();
    line(MEAN_COLUMN.left, ym, MEAN_COLUMN.right, ym);
}

static void chart_histogram()
{
    int16_t fl_max = 0;
    char text[16];

    rectangle(395, 255, 599, 479);
    line(497, 267, 497, 479);
    line(0, 375, 375, 375);
    line(375, 375, 375, 247);
    line(395, 267, 599, 267);
    show_text(601, 472, TX_SCALE_PLUS_1);
    show_text(378, 472, TX_SCALE_MINUS_1);
    show_text(80, 425, TX_CHART_HIST);
    show_text(80, 445, TX_CHART_HIST_BINS);

    for (int16_t i = 0; i < FLUKT_BINS; i++)
        if (m_flukt[i] > fl_max)
            fl_max = m_flukt[i];
    std::snprintf(text, sizeof text, "%d", fl_max);
    outtextxy(601, 267, text);

    setcolor(w1);
    // fl_max >= 1: the histogram holds m_licz > 0 samples whenever a chart is drawn.
    for (int16_t i = 0; i < FLUKT_BINS; i++) {
        int16_t h = int16_t(m_flukt[i] * 210.0 / fl_max);
        line(int16_t(397 + i), 479, int16_t(397 + i), int16_t(479 - h));
    }
    bar(397, 256, 598, 265);
    setcolor(w2);
    int16_t xm = int16_t(int16_t((double(m_sr) + 1) * 100 + 0.5) + 397);
    line(xm, 256, xm, 266);
}

static void chart_correlation(int16_t rodz)
{
    rectangle(20, 376, 621, 479);
    axes();
    scale_labels();
    show_text(390, 320, TX_CHART_CORR);
    show_text(390, 340, rodz == 2 ? TX_CHART_CORR_X : TX_CHART_CORR_Y);

    setcolor(w2);
    int16_t n = rodz == 2 ? dl_x : dl_y;
    const int32_t* r = rodz == 2 ? r_x : r_y;
    // Mean product 1 is 46 pixels above the zero line; each position is 1.5 cells wide.
    int16_t samples = stats_samples();
    for (int16_t i = 1; i <= n; i++) {
        int32_t v = r[i - 1] * 46 / samples;
        int16_t left = int16_t((3 * i * dl) / 2 + 47);
        int16_t right = int16_t((3 * (i + 1) * dl) / 2 + 46);
        rectangle(left, 428, right, int16_t(428 - v));
    }
}

// Main loop: kind 1 when Enter starts a run; the next kind on "w", when m_licz > 0.
void wykres(int16_t rodz)
{
    setfillstyle(SOLID_FILL, tlo);
    bar(CHART_STRIP);
    bar(CHART_BOX);
    setcolor(menu);
    if (rodz == 1)
        chart_time();
    else if (rodz == 4)
        chart_histogram();
    else
        chart_correlation(rodz);
}

// Closing step of relaks when m_licz > 0, before m_aktual records the step: the
// segment to the new sample, and the mean marker of the samples before it.
void chart_step()
{
    setcolor(w1);
    int16_t t = series_sample(m_akt);
    line(int16_t(m_licz % 600 + 20), series_row(m_czas[m_licz - 1]),
         int16_t(m_licz % 600 + 21), series_row(t));
    setfillstyle(SOLID_FILL, tlo);
    bar(MEAN_COLUMN);
    setcolor(w2);
    int16_t ym = mean_row();
    line(MEAN_COLUMN.left, ym, MEAN_COLUMN.right, ym);
}
