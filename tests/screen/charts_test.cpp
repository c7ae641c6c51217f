// Tests of the charts: frames, labels, the time trace and its running segments, the
// histogram and the correlation bars.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "core/state.h"
#include "platform/canvas.h"
#include "screen/charts.h"
#include "tests/support/screen_probe.h"

using namespace sim;

namespace {

const int WHITE = 15, YELLOW = 14, LIGHT_GREEN = 10;

class Charts : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        junk(0, 370, 639, 479);
        junk(370, 248, 639, 371);
    }
    void expect_texts(Allowed* allowed, const std::vector<std::pair<std::pair<int, int>, const char*>>& texts)
    {
        for (const auto& t : texts) {
            EXPECT_EQ(text_fault(t.first.first, t.first.second, t.second, WHITE), "");
            allowed->text(t.first.first, t.first.second, t.second);
        }
    }
    std::string lit_outside(const Allowed& allowed)
    {
        std::string f = allowed.lit_outside(0, 370, 639, 479);
        return f.empty() ? allowed.lit_outside(370, 248, 639, 371) : f;
    }
};

TEST_F(Charts, TimeChartWithoutSamples)
{
    for (int16_t samples : {0, 1}) {
        SCOPED_TRACE(samples);
        m_licz = samples;
        m_czas[0] = 10000;
        wykres(1);
        Allowed allowed;
        EXPECT_TRUE(all(20, 376, 639, 376, WHITE));
        EXPECT_TRUE(all(20, 479, 639, 479, WHITE));
        EXPECT_TRUE(all(20, 376, 20, 479, WHITE));
        EXPECT_TRUE(all(639, 376, 639, 479, WHITE));
        allowed.outline(20, 376, 639, 479);
        const int lines[][4] = {
            {0, 371, 375, 371}, {375, 247, 375, 371}, {20, 428, 621, 428},
            {621, 376, 621, 479}, {421, 376, 421, 479}, {221, 376, 221, 479},
        };
        for (const auto& l : lines) {
            EXPECT_TRUE(all(l[0], l[1], l[2], l[3], WHITE)) << l[0] << "," << l[1];
            allowed.area(l[0], l[1], l[2], l[3]);
        }
        expect_texts(&allowed, {{{9, 376}, "1"}, {{1, 472}, "-1"}, {{600, 367}, "600"},
                                {{400, 367}, "400"}, {{5, 424}, "M"},
                                {{390, 290}, " Wykres magnetyzacji od czasu"},
                                {{390, 310}, " Wymiarem czasu jest "},
                                {{390, 325}, "       jeden krok relaksacji"}});
        // m_sr = 0: the marker at 478 - 50 = 428, in an otherwise black column
        EXPECT_TRUE(all(622, 428, 638, 428, YELLOW));
        allowed.area(622, 428, 638, 428);
        EXPECT_EQ(count(0, 370, 639, 479, LIGHT_GREEN), 0);
        EXPECT_EQ(lit_outside(allowed), "");
    }
}

// A two-sample series of constant value v draws one flat segment at x 21..22.
TEST_F(Charts, TraceRows)
{
    const int16_t cases[][2] = {
        {0, 428},    {199, 428},  {-199, 428}, {200, 427},   {-200, 429},
        {10000, 378}, {-10000, 478}, {5000, 403}, {-5099, 453},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c[0]);
        m_licz = 2;
        m_czas[0] = m_czas[1] = c[0];
        wykres(1);
        EXPECT_EQ(canvas[c[1]][21], LIGHT_GREEN);
        EXPECT_EQ(canvas[c[1]][22], LIGHT_GREEN);
        EXPECT_EQ(count(0, 370, 639, 479, LIGHT_GREEN), 2);
    }
}

// Step 599 ends at x = 620; step 600 runs from x = 20 to 21 over the earlier trace.
TEST_F(Charts, TraceWrapsAfter600Steps)
{
    m_licz = 602;
    for (int i = 0; i < 600; i++)
        m_czas[i] = 5000;  // y 403
    m_czas[600] = -5000;   // y 453
    m_czas[601] = -5000;
    wykres(1);
    EXPECT_EQ(canvas[403][619], LIGHT_GREEN);
    EXPECT_EQ(canvas[403][620], LIGHT_GREEN);
    EXPECT_EQ(canvas[403][20], LIGHT_GREEN);
    EXPECT_EQ(canvas[453][21], LIGHT_GREEN);
    EXPECT_EQ(canvas[453][22], LIGHT_GREEN);
    EXPECT_EQ(count(20, 404, 20, 452, LIGHT_GREEN) + count(21, 404, 21, 452, LIGHT_GREEN), 49);
    EXPECT_EQ(count(621, 370, 639, 479, LIGHT_GREEN), 0);
    EXPECT_EQ(count(0, 370, 19, 479, LIGHT_GREEN), 0);
    EXPECT_TRUE(all(21, 403, 620, 403, LIGHT_GREEN));
}

TEST_F(Charts, MeanMarker)
{
    const struct {
        float sr;
        int y;
    } cases[] = {{0.0f, 428}, {1.0f, 378}, {-1.0f, 478}, {0.5f, 403}, {-0.29f, 442}, {0.01f, 428}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sr);
        m_licz = 1;
        m_sr = c.sr;
        wykres(1);
        EXPECT_TRUE(all(622, c.y, 638, c.y, YELLOW));
        EXPECT_EQ(count(622, 377, 638, 478, YELLOW), 17);
        EXPECT_EQ(count(622, 377, 638, 478, 0), 17 * 102 - 17);
    }
}

// The series used by the running-update tests: exact binary fractions of m.
float sample(int n)
{
    return float(n % 9 - 4) / 8.0f;
}

// What m_aktual does with the sample, as far as chart 1 reads it.
void record(int16_t n)
{
    m_czas[n] = int16_t(int16_t((double(m_akt) + 1) * 10000 + 0.5) - 10000);
    if (n > 0)
        m_sr = float(((n - 1) * double(m_sr) + m_akt) / n);
}

// During a run chart 1 grows by one segment per step and is never redrawn; the
// segments are those of the full drawing.
TEST_F(Charts, RunningSegmentsMatchTheFullChart)
{
    m_akt = sample(0);
    record(0);
    m_licz = 1;
    wykres(1);
    canvas[400][300] = 5;  // anything outside the segments and the mean column stays
    for (int n = 1; n < 700; n++) {
        m_akt = sample(n);
        chart_step();
        record(m_licz);
        m_licz++;
    }
    EXPECT_EQ(canvas[400][300], 5);
    canvas[400][300] = 0;
    static uint8_t running[SCR_H][SCR_W];
    std::memcpy(running, canvas, sizeof canvas);
    wykres(1);
    for (int y = 370; y < SCR_H; y++)
        for (int x = 0; x < 622; x++)
            ASSERT_EQ(running[y][x], canvas[y][x]) << x << "," << y;
}

TEST_F(Charts, RunningSegmentRoundsTheNewSample)
{
    const struct {
        float m;
        int y;
    } cases[] = {{0.02f, 427}, {-0.02f, 429}, {0.0199f, 428}, {1.0f, 378}, {-1.0f, 478}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.m);
        canvas_open();
        m_licz = 600;
        m_czas[599] = 0;
        m_akt = c.m;
        chart_step();
        EXPECT_EQ(canvas[428][20], LIGHT_GREEN);
        EXPECT_EQ(canvas[c.y][21], LIGHT_GREEN);
    }
}

// The marker moves: the old one is erased with the column, the new one uses m_sr of
// the samples before this step.
TEST_F(Charts, RunningMeanMarker)
{
    m_licz = 5;
    m_sr = -0.5f;
    chart_step();
    EXPECT_TRUE(all(622, 453, 638, 453, YELLOW));
    m_licz = 6;
    m_sr = 0.5f;
    chart_step();
    EXPECT_TRUE(all(622, 403, 638, 403, YELLOW));
    EXPECT_EQ(count(622, 377, 638, 478, YELLOW), 17);
    EXPECT_EQ(count(622, 377, 638, 478, 0), 17 * 102 - 17);
}

TEST_F(Charts, HistogramInOneBin)
{
    for (int16_t n : {1, 999, 1000, 5000}) {
        SCOPED_TRACE(n);
        std::memset(m_flukt, 0, sizeof m_flukt);
        m_flukt[150] = n;
        m_licz = n;
        m_sr = 0.5f;
        junk(0, 370, 639, 479);
        junk(370, 248, 639, 371);
        wykres(4);
        Allowed allowed;
        allowed.outline(395, 255, 599, 479);
        EXPECT_TRUE(all(497, 267, 497, 478, WHITE));
        allowed.area(497, 267, 497, 479);
        EXPECT_TRUE(all(0, 375, 375, 375, WHITE));
        allowed.area(0, 375, 375, 375);
        EXPECT_TRUE(all(375, 247, 375, 375, WHITE));
        allowed.area(375, 247, 375, 375);
        EXPECT_TRUE(all(395, 267, 599, 267, WHITE));
        allowed.area(395, 267, 599, 267);
        char label[8];
        std::snprintf(label, sizeof label, "%d", n);
        expect_texts(&allowed, {{{601, 472}, "1"}, {{378, 472}, "-1"}, {{601, 267}, label},
                                {{80, 425}, " Wykres fluktuacji magnetyzacji"},
                                {{80, 445}, " Przedzialy o szerokosci 0.01  "}});
        // the full bin 210 high, up to 269; the empty ones a pixel on the bottom line
        EXPECT_TRUE(all(547, 269, 547, 479, LIGHT_GREEN));
        EXPECT_EQ(canvas[268][547], 0);
        EXPECT_TRUE(all(397, 479, 597, 479, LIGHT_GREEN));
        EXPECT_EQ(count(395, 256, 599, 478, LIGHT_GREEN), 210);
        // the mean tick above the full-scale line
        EXPECT_TRUE(all(547, 256, 547, 266, YELLOW));
        EXPECT_EQ(count(0, 248, 639, 479, YELLOW), 11);
        allowed.area(397, 269, 597, 479);
        allowed.area(547, 256, 547, 266);
        EXPECT_EQ(lit_outside(allowed), "");
    }
}

// Bar heights are truncated from bin * 210 / fl_max in floating point.
TEST_F(Charts, HistogramHeights)
{
    m_flukt[0] = 9;
    m_flukt[1] = 1;
    m_flukt[2] = 2;
    m_flukt[100] = 8;
    m_flukt[200] = 4;
    m_licz = 24;
    m_sr = -1.0f;
    wykres(4);
    const int h[][2] = {{0, 210}, {1, 23}, {2, 46}, {100, 186}, {200, 93}, {3, 0}};
    for (const auto& c : h) {
        int x = 397 + c[0];
        SCOPED_TRACE(x);
        EXPECT_TRUE(all(x, 479 - c[1], x, 479, LIGHT_GREEN));
        EXPECT_NE(canvas[478 - c[1]][x], LIGHT_GREEN);
    }
    EXPECT_EQ(text_fault(601, 267, "9", WHITE), "");
    EXPECT_TRUE(all(397, 256, 397, 266, YELLOW));
}

// All spins +1: every mean product is 1 and every bar reaches y = 382.
TEST_F(Charts, CorrelationOfTheAlignedLattice)
{
    dl_x = 180;
    dl_y = 180;
    dl = 2;
    m_licz = 5000;
    for (int i = 0; i < 180; i++)
        r_x[i] = r_y[i] = 5000;
    for (int16_t rodz : {2, 3}) {
        SCOPED_TRACE(rodz);
        wykres(rodz);
        int right = (3 * 181 * 2) / 2 + 46;
        EXPECT_TRUE(all(50, 382, right, 382, YELLOW));
        EXPECT_EQ(count(0, 370, 639, 381, YELLOW), 0);
        EXPECT_EQ(count(0, 383, 639, 427, YELLOW), 180 * 2 * 45);
        EXPECT_EQ(count(0, 370, 49, 479, YELLOW), 0);
        EXPECT_EQ(count(right + 1, 370, 639, 479, YELLOW), 0);
    }
}

// dl = 1: position 1 spans columns 48..49, position 2 column 50 alone, position 3 51..52;
// values truncate toward zero.
TEST_F(Charts, CorrelationColumns)
{
    dl_x = 3;
    dl = 1;
    m_licz = 10;
    r_x[0] = 10;  // 46 up: 382
    r_x[1] = 0;   // on the zero line
    r_x[2] = -1;  // -4.6 -> -4: 432
    wykres(2);
    EXPECT_TRUE(all(48, 382, 49, 382, YELLOW));
    EXPECT_TRUE(all(48, 382, 48, 428, YELLOW));
    EXPECT_TRUE(all(49, 382, 49, 428, YELLOW));
    EXPECT_EQ(count(48, 383, 49, 427, YELLOW), 45 * 2);
    EXPECT_EQ(count(50, 370, 50, 479, YELLOW), 1);
    EXPECT_EQ(canvas[428][50], YELLOW);
    EXPECT_TRUE(all(51, 428, 52, 432, YELLOW));
    EXPECT_EQ(count(51, 370, 52, 479, YELLOW), 10);
    EXPECT_EQ(count(0, 370, 47, 479, YELLOW) + count(53, 370, 639, 479, YELLOW), 0);
}

// Each position covers the columns up to the next one's left: with bars alternately up
// and down, every column of the chart holds exactly one bar's top or bottom edge.
TEST_F(Charts, CorrelationPositionsTile)
{
    for (int16_t cell : {1, 2, 3, 4, 6}) {
        SCOPED_TRACE(cell);
        dl = cell;
        dl_x = int16_t(360 / cell);
        m_licz = 7;
        for (int i = 0; i < dl_x; i++)
            r_x[i] = i % 2 ? -7 : 7;
        wykres(2);
        int first = (3 * dl) / 2 + 47, last = (3 * (dl_x + 1) * dl) / 2 + 46;
        for (int x = 0; x < SCR_W; x++) {
            int edges = (canvas[382][x] == YELLOW) + (canvas[474][x] == YELLOW);
            ASSERT_EQ(edges, x >= first && x <= last ? 1 : 0) << x;
        }
    }
}

TEST_F(Charts, CorrelationFrameAndCaptions)
{
    const struct {
        int16_t rodz;
        const char* caption;
    } cases[] = {{2, "  spinow w kierunku X"}, {3, "  spinow w kierunku Y"},
                 {0, "  spinow w kierunku Y"}, {7, "  spinow w kierunku Y"}};
    dl_x = 4;
    dl_y = 5;
    dl = 6;
    m_licz = 3;
    for (int i = 0; i < 4; i++)
        r_x[i] = 3;  // the X chart: four bars up to 382
    for (int i = 0; i < 5; i++)
        r_y[i] = -3; // the Y chart: five bars down to 474
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rodz);
        junk(0, 370, 639, 479);
        junk(370, 248, 639, 371);
        wykres(c.rodz);
        Allowed allowed;
        allowed.outline(20, 376, 621, 479);
        EXPECT_TRUE(all(20, 376, 621, 376, WHITE));
        EXPECT_TRUE(all(20, 479, 621, 479, WHITE));
        EXPECT_TRUE(all(20, 376, 20, 479, WHITE));
        EXPECT_TRUE(all(621, 376, 621, 479, WHITE));
        EXPECT_TRUE(all(0, 371, 375, 371, WHITE));
        EXPECT_TRUE(all(375, 247, 375, 371, WHITE));
        allowed.area(0, 371, 375, 371);
        allowed.area(375, 247, 375, 371);
        allowed.area(20, 428, 621, 428);
        expect_texts(&allowed, {{{9, 376}, "1"}, {{1, 472}, "-1"},
                                {{390, 320}, " Wykres funkcji korelacji"}, {{390, 340}, c.caption}});
        int n = c.rodz == 2 ? 4 : 5;
        int bottom = c.rodz == 2 ? 382 : 474;
        int left = (3 * 1 * 6) / 2 + 47, right = (3 * (n + 1) * 6) / 2 + 46;
        EXPECT_TRUE(all(left, bottom, right, bottom, YELLOW));
        allowed.area(left, std::min(bottom, 428), right, std::max(bottom, 428));
        // the zero line outside the bars stays white
        EXPECT_TRUE(all(21, 428, left - 1, 428, WHITE));
        EXPECT_TRUE(all(right + 1, 428, 620, 428, WHITE));
        EXPECT_EQ(lit_outside(allowed), "");
    }
}

} // namespace
