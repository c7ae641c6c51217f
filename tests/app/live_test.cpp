// Live changes of T and H: the request queue, the key script's tokens, and what a change
// does to a run (statistics from the change on, the trace kept and marked, the record).
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/save.h"
#include "app/state_json.h"
#include "core/keys.h"
#include "core/state.h"
#include "hosts/headless/headless.h"
#include "platform/canvas.h"
#include "platform/live_requests.h"

using namespace sim;

namespace {

void run_keys(const std::string& script)
{
    HeadlessOptions options;
    std::string error;
    ASSERT_TRUE(parse_key_script(script, &options.keys, &error)) << error;
    options.fixed_clock = true;
    options.clock = 4242;
    headless_run(options);
}

struct Snapshot {
    float temp, h_zew, m_sr, m_sr_2;
    double energ, ex0, ex_h;
    int16_t m_licz;
    std::vector<int16_t> m_czas;
    std::vector<uint8_t> screen;
};

Snapshot snapshot()
{
    return Snapshot{temp, h_zew, m_sr, m_sr_2, energ, ex[0], ex_h, m_licz,
                    std::vector<int16_t>(m_czas, m_czas + m_licz),
                    std::vector<uint8_t>(&canvas[0][0], &canvas[0][0] + SCR_W * SCR_H)};
}

// A 40 x 40 lattice, K 100; then the rest.
const std::string small = "Space x 7*Down Enter y 7*Down Enter k 9*Down Enter Esc ";

TEST(LiveQueue, InOrderDroppedWhenFullClearedAtStart)
{
    live_clear();
    EXPECT_FALSE(live_pending());
    for (int i = 0; i < LIVE_QUEUE_SIZE; i++)
        EXPECT_TRUE(live_post(LiveRequest{LIVE_T, false, int16_t(i), 0.0f}));
    EXPECT_FALSE(live_post(LiveRequest{LIVE_H, false, 1, 0.0f}));
    LiveRequest r;
    for (int i = 0; i < LIVE_QUEUE_SIZE; i++) {
        ASSERT_TRUE(live_take(&r));
        EXPECT_EQ(r.steps, i);
        EXPECT_EQ(r.what, LIVE_T);
    }
    EXPECT_FALSE(live_take(&r));
    live_post(LiveRequest{LIVE_H, true, 0, 1.5f});
    live_clear();
    EXPECT_FALSE(live_pending());
}

TEST(LiveScript, TokensAndTheirFaults)
{
    std::vector<ScriptKey> keys;
    std::string error;
    ASSERT_TRUE(parse_key_script("T+ T- H+ H- 2*T+ !H- T=1.5 H=-0.25 T", &keys, &error)) << error;
    ASSERT_EQ(keys.size(), 10u);
    const struct {
        LiveWhat what;
        bool to_value;
        int steps;
        float value;
    } want[] = {{LIVE_T, false, 1, 0}, {LIVE_T, false, -1, 0}, {LIVE_H, false, 1, 0},
                {LIVE_H, false, -1, 0}, {LIVE_T, false, 1, 0}, {LIVE_T, false, 1, 0},
                {LIVE_H, false, -1, 0}, {LIVE_T, true, 0, 1.5f}, {LIVE_H, true, 0, -0.25f}};
    for (size_t i = 0; i < 9; i++) {
        EXPECT_TRUE(keys[i].live && keys[i].ahead) << i;
        EXPECT_EQ(keys[i].request.what, want[i].what) << i;
        EXPECT_EQ(keys[i].request.to_value, want[i].to_value) << i;
        if (want[i].to_value)
            EXPECT_EQ(keys[i].request.value, want[i].value) << i;
        else
            EXPECT_EQ(keys[i].request.steps, want[i].steps) << i;
    }
    EXPECT_FALSE(keys[9].live);
    EXPECT_EQ(keys[9].code, 'T');
    for (const char* bad : {"T=11", "H=9.5", "T=abc", "T=1,5", "T=", "T+x", "H++"}) {
        EXPECT_FALSE(parse_key_script(bad, &keys, &error)) << bad;
        EXPECT_NE(error.find("line 1"), std::string::npos) << error;
    }
    EXPECT_FALSE(parse_key_script("T=11", &keys, &error));
    EXPECT_NE(error.find("0.014..10"), std::string::npos) << error;
}

// With no live change the run is the one it always was; a change at step 21 leaves
// the first 21 samples and everything before it as they were, and the state after it
// as if T had been raised by the editor's four large steps.
TEST(LiveRun, ChangeKeepsTheTraceAndRestartsTheStatistics)
{
    run_keys(small + "Enter 30*!x !Esc");
    Snapshot plain = snapshot();
    EXPECT_EQ(live_count, 0);
    EXPECT_EQ(stats_from, 0);

    run_keys(small + "Enter 20*!x 4*T+ 6*!x !Esc");
    Snapshot live = snapshot();
    EXPECT_EQ(live.m_licz, plain.m_licz);
    // The four tokens are read at four looks: steps 21 to 24.
    ASSERT_EQ(live_count, 4);
    for (int i = 0; i < 4; i++)
        EXPECT_EQ(live_changes[i].step, 22 + i) << i;
    EXPECT_EQ(stats_from, 25);
    EXPECT_EQ(std::vector<int16_t>(live.m_czas.begin(), live.m_czas.begin() + 22),
              std::vector<int16_t>(plain.m_czas.begin(), plain.m_czas.begin() + 22));
    int held = 0;
    for (int16_t b : m_flukt)
        held += b;
    EXPECT_EQ(held, m_licz - stats_from);
    EXPECT_EQ(r_x[dl_x / 2], m_licz - stats_from);
    // T as four presses of Up in the editor make it, and the factors of that T.
    const float t = live.temp;
    EXPECT_EQ(live_changes[3].temp, t);
    run_keys(small + "Space t 4*Up Enter Esc Enter !Esc");
    EXPECT_EQ(std::memcmp(&temp, &t, sizeof t), 0);
    EXPECT_EQ(ex[0], live.ex0);
    // Chart 1 carries a mark over each change's column, where the plain run has none.
    for (int i = 0; i < 4; i++) {
        int x = 22 + i + 21;
        EXPECT_EQ(live.screen[size_t(379 * SCR_W + x)], w2 & 15) << x;
        EXPECT_NE(plain.screen[size_t(379 * SCR_W + x)], w2 & 15) << x;
    }
    // The status panel shows the new T.
    EXPECT_NE(live.screen, plain.screen);
}

// In the main menu a live change is the editor's: the same state and the same screen.
TEST(LiveRun, InTheMenuAsTheEditorWouldMakeIt)
{
    run_keys(small + "Enter 5*!x !Esc H+ H+ T-");
    Snapshot live = snapshot();
    EXPECT_EQ(live_count, 0);
    EXPECT_EQ(stats_from, 0);
    run_keys(small + "Enter 5*!x !Esc Space h Up Enter h Up Enter t Down Enter Esc");
    Snapshot editor = snapshot();
    EXPECT_EQ(live.temp, editor.temp);
    EXPECT_EQ(live.h_zew, editor.h_zew);
    EXPECT_EQ(live.energ, editor.energ);
    EXPECT_EQ(live.m_sr, editor.m_sr);
    EXPECT_TRUE(live.screen == editor.screen);
}

// A value past the editor's bound stops at it; a run's change at the last step before K
// waits for the menu.
TEST(LiveRun, BoundsAndTheRunsEnd)
{
    // H reaches 9 at the 18th press; the 12 after it change nothing and add no entry.
    run_keys(small + "Enter 10*!x 30*H+ 3*!x !Esc");
    EXPECT_EQ(h_zew, 9.0f);
    EXPECT_EQ(live_count, 18);
    EXPECT_EQ(live_changes[17].h_zew, 9.0f);
    EXPECT_EQ(live_changes[17].step, 29);
    // The presses a run ends before reaching are the menu's: applied, not recorded.
    run_keys(small + "Enter 10*!x 300*T+ 3*!x !Esc");
    EXPECT_EQ(temp, 10.0f);
    EXPECT_EQ(live_count, 88);

    run_keys(small + "Enter 98*!x T=2 Space");
    EXPECT_EQ(m_licz, 100);
    EXPECT_EQ(live_count, 0);
    EXPECT_EQ(temp, 2.0f);
}

// The state and the saved parameters list every change.
TEST(LiveRun, StateAndParametersListTheChanges)
{
    run_keys(small + "Enter 10*!x H=0.5 5*!x T=1.5 5*!x !Esc");
    ASSERT_EQ(live_count, 2);
    const std::string json = state_json();
    EXPECT_NE(json.find("\"live_changes\": [[12,0.600000024,0.5],[18,1.5,0.5]]"),
              std::string::npos) << json.substr(json.find("stats_from"), 80);
    EXPECT_NE(json.find("\"stats_from\": 18"), std::string::npos);
    // The archive stores its files whole: the parameters' lines stand in it as written.
    const std::string p = save_archive("s");
    EXPECT_NE(p.find("zmiana w czasie relaksacji: 12, T 0.600, H 0.50\n"), std::string::npos);
    EXPECT_NE(p.find("zmiana w czasie relaksacji: 18, T 1.500, H 0.50\n"), std::string::npos);
}

} // namespace
