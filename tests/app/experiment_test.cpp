// A prepared experiment's parameters typed into the editor: the state they leave equals
// the one a user's keys leave, and what is not a parameter's value is refused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/state.h"
#include "hosts/headless/headless.h"
#include "app/experiment.h"
#include "tests/support/state_text.h"

namespace {

std::string state_after(const std::vector<ScriptKey>& keys)
{
    HeadlessOptions options;
    options.fixed_clock = true;
    options.clock = 4242;
    options.keys = keys;
    EXPECT_EQ(headless_run(options), 0);
    return state_text();
}

std::vector<ScriptKey> typed(const std::vector<std::pair<const char*, const char*>>& given)
{
    Experiment e;
    for (const auto& g : given)
        EXPECT_EQ(experiment_set(&e, g.first, g.second, nullptr, 0), EXPERIMENT_SET)
            << g.first << "=" << g.second;
    state_after({}); // the state at the program's first key read, where typing starts
    uint8_t codes[EXPERIMENT_MAX_CODES];
    const int n = experiment_keys(e, codes);
    std::vector<ScriptKey> keys;
    for (int i = 0; i < n; i++)
        keys.push_back({codes[i], false});
    return keys;
}

std::vector<ScriptKey> script(const std::string& text)
{
    std::vector<ScriptKey> keys;
    std::string error;
    EXPECT_TRUE(parse_key_script(text, &keys, &error)) << error;
    return keys;
}

struct Case {
    std::vector<std::pair<const char*, const char*>> given;
    const char* keys; // what a user types for the same
};

} // namespace

TEST(Experiment, LeavesTheStateTheUsersKeysLeave)
{
    const Case cases[] = {
        {{}, ""},
        {{{"lx", "60"}, {"ly", "60"}, {"t", "1.5"}, {"k", "200"}},
         "Space x 6*Down Enter y 6*Down Enter t 18*Up Enter k 8*Down Enter Esc"},
        // the order given does not matter, a later value of a name wins
        {{{"k", "200"}, {"t", "9"}, {"t", "1.5"}, {"lx", "60"}, {"ly", "60"}},
         "Space x 6*Down Enter y 6*Down Enter t 18*Up Enter k 8*Down Enter Esc"},
        {{{"b", "1"}, {"f", "-1"}}, "Space b Right Enter f Left Enter Esc"},
        {{{"b", "0"}, {"f", "1"}}, "Space b Left Enter f Right Enter Esc"},
        // T to three decimals, H to two; M by steps of 0.001 from the first
        // configuration's 0.0004938 (16 / 32400): the nearest the arrows reach
        {{{"t", "2.269"}, {"h", "0.37"}, {"m", "-0.1234"}},
         "Space t 33*Up 19*Right Enter h 37*Right Enter m 2*Down 24*Left Enter Esc"},
        {{{"t", "0.6004"}, {"lx", "180"}}, "Space x Enter t Enter Esc"},
        {{{"lx", "7"}, {"ly", "359"}, {"k", "5000"}},
         "Space x 8*Down 13*Left Enter y 8*Up 19*Right Enter k 40*Up Enter Esc"},
        // beyond a bound: clamped as the editor clamps, the bound itself
        {{{"lx", "1000"}, {"ly", "-4"}, {"k", "4"}},
         "Space x 9*Up Enter y 9*Down Enter k 10*Down Enter Esc"},
        {{{"t", "20"}, {"h", "-9.3"}, {"m", "+1.5"}},
         "Space t 200*Up Enter h 19*Down Enter m 21*Up Enter Esc"},
        {{{"t", "0"}, {"h", "9"}, {"m", "-1"}},
         "Space t 12*Down Enter h 18*Up Enter m 21*Down Enter Esc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        EXPECT_EQ(state_after(typed(c.given)), state_after(script(c.keys)));
    }
}

TEST(Experiment, RefusesWhatIsNotAValue)
{
    const struct {
        const char* name;
        const char* value;
        ExperimentSet result;
        const char* why;
    } cases[] = {
        {"lx", "60", EXPERIMENT_SET, ""},
        {"m", "-.5", EXPERIMENT_SET, ""},
        {"t", "1.", EXPERIMENT_SET, ""},
        {"x", "60", EXPERIMENT_UNKNOWN, "unknown parameter 'x' (known: lx ly b f t h k m)"},
        {"T", "1.5", EXPERIMENT_UNKNOWN, "unknown parameter 'T' (known: lx ly b f t h k m)"},
        {"lx", "6.5", EXPERIMENT_BAD, "bad value '6.5' for lx: a whole number"},
        {"k", "", EXPERIMENT_BAD, "bad value '' for k: a whole number"},
        {"ly", "1e2", EXPERIMENT_BAD, "bad value '1e2' for ly: a whole number"},
        {"t", "1e3", EXPERIMENT_BAD, "bad value '1e3' for t: a decimal number such as 1.5"},
        {"t", "nan", EXPERIMENT_BAD, "bad value 'nan' for t: a decimal number such as 1.5"},
        {"h", "0x1", EXPERIMENT_BAD, "bad value '0x1' for h: a decimal number such as 1.5"},
        {"h", " 1", EXPERIMENT_BAD, "bad value ' 1' for h: a decimal number such as 1.5"},
        {"m", ".", EXPERIMENT_BAD, "bad value '.' for m: a decimal number such as 1.5"},
        {"m", "1,5", EXPERIMENT_BAD, "bad value '1,5' for m: a decimal number such as 1.5"},
        {"b", "2", EXPERIMENT_BAD, "bad value '2' for b: 1 (rigid) or 0 (periodic)"},
        {"f", "0", EXPERIMENT_BAD, "bad value '0' for f: 1 (ferro) or -1 (antiferro)"},
    };
    for (const auto& c : cases) {
        Experiment e;
        char why[160] = "";
        EXPECT_EQ(experiment_set(&e, c.name, c.value, why, sizeof why), c.result)
            << c.name << "=" << c.value;
        EXPECT_STREQ(why, c.why);
        bool any = false;
        for (bool g : e.given)
            any = any || g;
        EXPECT_EQ(any, c.result == EXPERIMENT_SET); // a refused value leaves nothing set
    }
}
