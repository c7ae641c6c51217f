// The key script: what each token delivers, and the one-line errors for bad ones.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hosts/headless/headless.h"

// Runs parse_key_script over small scripts and compares the keys it fills in, or the error text it
// leaves, with tables of expected results. Accepted scripts are checked for their codes and, in a
// separate test, for the typed-ahead flag of each code. Refused ones must return false; the table
// of bad tokens also expects an error that starts with the line number and an empty key list. The
// vectors and error string are fresh for each script, so no case sees another's leftovers.
static std::vector<int> codes_of(const std::vector<ScriptKey>& keys)
{
    std::vector<int> out;
    for (const ScriptKey& k : keys)
        out.push_back(k.code);
    return out;
}

struct GoodCase {
    const char* script;
    std::vector<int> codes;
};

TEST(KeyScript, TokensDeliverTheirCodes)
{
    // A plain number is delivered as that single code, so "0" gives one 0, while a named key such
    // as Up gives the pair 0, 72. A count repeats the whole pair: "3*Up" is six codes, not 0
    // followed by three 72s.
    const GoodCase cases[] = {
        {"Enter", {13}},
        {"Esc Space Backspace Tab", {27, 32, 8, 9}},
        {"53 0 255", {53, 0, 255}},
        {"x X m W", {'x', 'X', 'm', 'W'}},
        {"Up Down Left Right", {0, 72, 0, 80, 0, 75, 0, 77}},
        {"Home End PgUp PgDn Ins Del", {0, 71, 0, 79, 0, 73, 0, 81, 0, 82, 0, 83}},
        {"F1 F10", {0, 59, 0, 68}},
        {"3*Up", {0, 72, 0, 72, 0, 72}},
        {"2*w", {'w', 'w'}},
        {"# a comment Enter\nw # another\n", {'w'}},
        {"w#comment right after\nm", {'w', 'm'}},
        {"", {}},
        {"  \t\n\n  ", {}},
    };
    for (const GoodCase& c : cases) {
        std::vector<ScriptKey> keys;
        std::string error;
        // The ASSERT ends the whole test at the first script refused, so later rows are not tried;
        // a mismatch in codes lets the loop go on.
        ASSERT_TRUE(parse_key_script(c.script, &keys, &error)) << c.script << ": " << error;
        EXPECT_EQ(codes_of(keys), c.codes) << c.script;
    }
}

TEST(KeyScript, TypedAheadMarkCoversEveryCodeOfItsToken)
{
    std::vector<ScriptKey> keys;
    std::string error;
    // The mark is accepted on either side of the count: 2*!Up marks four codes, !3*x three and
    // !Esc one. Enter before them and q after them stay unmarked, so the mark does not leak into
    // neighbouring tokens.
    ASSERT_TRUE(parse_key_script("Enter 2*!Up !3*x !Esc q", &keys, &error)) << error;
    std::vector<bool> ahead;
    for (const ScriptKey& k : keys)
        ahead.push_back(k.ahead);
    EXPECT_EQ(codes_of(keys), (std::vector<int>{13, 0, 72, 0, 72, 'x', 'x', 'x', 27, 'q'}));
    EXPECT_EQ(ahead, (std::vector<bool>{false, true, true, true, true, true, true, true, true,
                                        false}));
}

struct BadCase {
    const char* script;
    const char* message; // the start of the expected error
};

TEST(KeyScript, BadTokensAreNamedWithTheirLine)
{
    const BadCase cases[] = {
        {"Enter\nFoo", "line 2: unknown key 'Foo'"},
        {"256", "line 1: unknown key '256'"},
        {"1000", "line 1: unknown key '1000'"},
        {"ab", "line 1: unknown key 'ab'"},
        {"esc", "line 1: unknown key 'esc'"},
        {"!", "line 1: unknown key '!'"},
        {"\n\n3*", "line 3: unknown key '3*'"},
        {"0*Up", "line 1: bad repetition count in '0*Up'"},
        {"99999999999*Up", "line 1: bad repetition count in '99999999999*Up'"},
        {"*Up", "line 1: bad repetition count in '*Up'"},
        {"x*Up", "line 1: bad repetition count in 'x*Up'"},
        {"\x01\xff", "line 1: unknown key '\\x01\\xff'"},
        {"# Foo is fine here\n  Enter Bar # but not here", "line 2: unknown key 'Bar'"},
    };
    for (const BadCase& c : cases) {
        std::vector<ScriptKey> keys;
        std::string error;
        EXPECT_FALSE(parse_key_script(c.script, &keys, &error)) << c.script;
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix test; anything after the expected text is accepted.
        EXPECT_EQ(error.rfind(c.message, 0), 0u) << "got: " << error;
        // No partial result is left behind: in "Enter\nFoo" the good Enter before the bad token
        // must not be delivered either.
        EXPECT_TRUE(keys.empty());
    }
}

TEST(KeyScript, AHugeScriptIsRefusedNotAllocated)
{
    std::vector<ScriptKey> keys;
    std::string error;
    std::string script;
    // Eleven tokens of a million keys ask for 11,000,000 in all. The error must be the one about
    // length, not about a bad repetition count, so the limit applies to the sum over tokens.
    for (int i = 0; i < 11; i++)
        script += "1000000*x ";
    EXPECT_FALSE(parse_key_script(script, &keys, &error));
    EXPECT_NE(error.find("line 1: script longer than"), std::string::npos) << error;
}
