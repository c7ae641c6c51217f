// The window programs' options: both spellings, the later of a name winning, and every
// kind of bad one refused with a line naming it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/show_options.h"

namespace {

// Lays the arguments out as main would receive them, program name first. Taking args by value
// keeps the strings alive and writable until the parser returns.
OptionsRead read(std::vector<std::string> args, ShowOptions* o, std::string* why)
{
    // Must come before any pointer is taken, as inserting moves the strings and would leave argv
    // stale.
    args.insert(args.begin(), "ising");
    std::vector<char*> argv;
    // By reference, or argv would point into a loop copy already gone.
    for (std::string& a : args)
        argv.push_back(&a[0]);
    return read_show_options(int(argv.size()), argv.data(), o, why);
}

TEST(ShowOptions, BothSpellingsAndTheLaterWins)
{
    ShowOptions o;
    std::string why;
    // T comes twice, 1.5 then 2, so slot 4 below must hold 2.0.
    ASSERT_EQ(read({"--t", "1.5", "--k=200", "--pace=unlimited", "--lang", "en", "--t=2"},
                   &o, &why), OPTIONS_RUN) << why;
    EXPECT_EQ(o.pace, PACE_UNLIMITED);
    EXPECT_EQ(o.lang, LANG_EN);
    EXPECT_TRUE(o.experiment.given[4]);
    EXPECT_DOUBLE_EQ(o.experiment.value[4], 2.0);
    EXPECT_TRUE(o.experiment.given[6]);
    EXPECT_DOUBLE_EQ(o.experiment.value[6], 200.0);
    // A name not passed must stay marked as not given.
    EXPECT_FALSE(o.experiment.given[0]);
    ShowOptions none;
    EXPECT_EQ(read({}, &none, &why), OPTIONS_RUN);
    EXPECT_EQ(none.pace, PACE_DEFAULT);
    EXPECT_EQ(none.lang, LANG_PL);
}

TEST(ShowOptions, BadOnesAreNamed)
{
    const struct {
        std::vector<std::string> args;
        // A piece the message must contain, not the whole of it.
        const char* named;
    } cases[] = {
        {{"--t", "abc"}, "abc"},       {{"--t"}, "'--t' needs a value"},
        {{"--b=2"}, "2"},              {{"--lx", "6.5"}, "6.5"},
        {{"--pace", "3"}, "bad pace"}, {{"--lang=de"}, "bad language 'de'"},
        {{"--zz", "1"}, "'--zz'"},     {{"file"}, "unexpected argument 'file'"},
        {{"--lx=60", "-x"}, "'-x'"},
    };
    for (const auto& c : cases) {
        ShowOptions o;
        std::string why;
        EXPECT_EQ(read(c.args, &o, &why), OPTIONS_BAD) << c.args[0];
        EXPECT_NE(why.find(c.named), std::string::npos) << c.args[0] << ": " << why;
        // Not even a closing newline is accepted.
        EXPECT_EQ(why.find('\n'), std::string::npos) << why;
    }
    ShowOptions o;
    std::string why;
    // A valid option ahead of --help does not turn the answer into a run.
    EXPECT_EQ(read({"--t", "1", "--help"}, &o, &why), OPTIONS_HELP);
    EXPECT_EQ(read({"--version"}, &o, &why), OPTIONS_VERSION);
}

} // namespace
