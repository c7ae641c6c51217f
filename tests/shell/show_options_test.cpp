// The window programs' options: both spellings, the later of a name winning, and every
// kind of bad one refused with a line naming it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/show_options.h"

namespace {

// Prepends a program name, since argv[0] is not an option, and passes the rest on as a command
// line. The name goes in before any pointer is taken, because inserting can move the strings and
// leave earlier pointers dangling. The arguments come by value, so the pointers are writable and
// last just until this returns.
OptionsRead read(std::vector<std::string> args, ShowOptions* o, std::string* why)
{
    args.insert(args.begin(), "ising");
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(&a[0]);
    return read_show_options(int(argv.size()), argv.data(), o, why);
}

TEST(ShowOptions, BothSpellingsAndTheLaterWins)
{
    ShowOptions o;
    std::string why;
    ASSERT_EQ(read({"--t", "1.5", "--k=200", "--pace=unlimited", "--lang", "en", "--t=2"},
                   &o, &why), OPTIONS_RUN) << why;
    EXPECT_EQ(o.pace, PACE_UNLIMITED);
    EXPECT_EQ(o.lang, LANG_EN);
    // Values are indexed in the order lx ly b f t h k m, so 4 is t and 6 is k. The 2 given last as
    // --t=2 replaces the 1.5 given first as --t 1.5.
    EXPECT_TRUE(o.experiment.given[4]);
    EXPECT_DOUBLE_EQ(o.experiment.value[4], 2.0);
    EXPECT_TRUE(o.experiment.given[6]);
    EXPECT_DOUBLE_EQ(o.experiment.value[6], 200.0);
    EXPECT_FALSE(o.experiment.given[0]);
    ShowOptions none;
    EXPECT_EQ(read({}, &none, &why), OPTIONS_RUN);
    EXPECT_EQ(none.pace, PACE_DEFAULT);
    EXPECT_EQ(none.lang, LANG_PL);
}

TEST(ShowOptions, BadOnesAreNamed)
{
    // Each `named` is a fragment the message must contain, so the rest of its wording may change
    // freely. The case with --lx=60 before -x shows that a good option first does not hide a bad
    // one after it.
    const struct {
        std::vector<std::string> args;
        const char* named;
    } cases[] = {
        {{"--t", "abc"}, "abc"},       {{"--t"}, "'--t' needs a value"},
        {{"--b=2"}, "2"},              {{"--lx", "6.5"}, "6.5"},
        {{"--pace", "3"}, "bad pace"}, {{"--lang=de"}, "bad language 'de'"},
        {{"--zz", "1"}, "'--zz'"},     {{"file"}, "unexpected argument 'file'"},
        {{"--lx=60", "-x"}, "'-x'"},
        {{"--lx", "9999"}, "out of range: 3..360"}, {{"--ly=2"}, "3..360"},
        {{"--t=-3"}, "0.014..10"},  {{"--t", "0.01"}, "0.014..10"},
        {{"--h", "9.5"}, "-9..9"},  {{"--k", "0"}, "5..5000"},
        {{"--m=-1.5"}, "-1..1"},
    };
    for (const auto& c : cases) {
        ShowOptions o;
        std::string why;
        EXPECT_EQ(read(c.args, &o, &why), OPTIONS_BAD) << c.args[0];
        EXPECT_NE(why.find(c.named), std::string::npos) << c.args[0] << ": " << why;
        EXPECT_EQ(why.find('\n'), std::string::npos) << why;
    }
    ShowOptions o;
    std::string why;
    // Help is its own result even after a valid option, so the caller can tell it from a run.
    EXPECT_EQ(read({"--t", "1", "--help"}, &o, &why), OPTIONS_HELP);
    EXPECT_EQ(read({"--version"}, &o, &why), OPTIONS_VERSION);
}

// The bounds themselves are values the editor holds: taken, not refused.
TEST(ShowOptions, ValuesAtTheBoundsAreTaken)
{
    ShowOptions o;
    std::string why;
    // Both bounds of t stand in one command line: 0.014 is checked although 10 then replaces it,
    // since a refusal of either would give OPTIONS_BAD.
    EXPECT_EQ(read({"--lx", "3", "--ly=360", "--t", "0.014", "--t=10", "--h=-9", "--k", "5000",
                    "--m", "1"}, &o, &why), OPTIONS_RUN) << why;
    EXPECT_FALSE(o.lang_given);
    // Polish is the default too, so the language alone cannot tell whether it was asked for;
    // lang_given can.
    EXPECT_EQ(read({"--lang", "pl"}, &o, &why), OPTIONS_RUN);
    EXPECT_TRUE(o.lang_given);
}

// One check for the window's options and a link's reader alike.
TEST(ExperimentRange, NamesTheRangeInOneLine)
{
    char why[160] = "";
    EXPECT_TRUE(experiment_in_range("lx", 360, why, sizeof why));
    EXPECT_FALSE(experiment_in_range("lx", 9999, why, sizeof why));
    EXPECT_STREQ(why, "value 9999 for lx out of range: 3..360");
    double v = 0;
    EXPECT_TRUE(experiment_value("t", "1.5", &v, why, sizeof why));
    EXPECT_DOUBLE_EQ(v, 1.5);
    // This check is strict: a decimal comma and a capital name are refused here, while
    // read_link_option takes both.
    EXPECT_FALSE(experiment_value("t", "1,5", &v, why, sizeof why));
    EXPECT_NE(std::string(why).find("bad value '1,5' for t"), std::string::npos) << why;
    EXPECT_FALSE(experiment_value("T", "1.5", &v, why, sizeof why));
    EXPECT_NE(std::string(why).find("unknown parameter 'T'"), std::string::npos) << why;
}

// A link's parameters: taken, taken at a bound and named, or named and left out.
TEST(LinkOptions, TakenOrNamed)
{
    // `used` is the bound put in place of a value out of range, as 360 for lx=9999, and is empty
    // when the parameter was left out. A bare "lx" counts as lx with an empty value.
    const struct {
        const char* arg;
        const char* named; // "" when nothing is
        const char* used;
    } cases[] = {
        {"t=1,5", "", ""},          {"T=1.5", "", ""},
        {"LANG=en", "", ""},        {"lx=9999", "out of range: 3..360", "360"},
        {"t=-3", "0.014..10", "0.014"}, {"k=0", "5..5000", "5"},
        {"t=abc", "bad value 'abc' for t", ""}, {"zz=3", "unknown parameter 'zz'", ""},
        {"pace=3", "bad value '3' for pace", ""}, {"lang=de", "for lang: pl or en", ""},
        {"lx", "bad value '' for lx", ""},
    };
    for (const auto& c : cases) {
        ShowOptions o;
        std::vector<LinkProblem> problems;
        read_link_option(c.arg, &o, &problems);
        // An empty fragment would be found in any message, so these cases check for no problem at
        // all and stop there. The problems[0] in the failure text is evaluated only when the check
        // fails, when there is an element to read.
        if (*c.named == 0) {
            EXPECT_TRUE(problems.empty()) << c.arg << ": " << problems[0].what;
            continue;
        }
        // Must be an ASSERT: the lines after it index the first problem.
        ASSERT_EQ(problems.size(), 1u) << c.arg;
        EXPECT_NE(problems[0].what.find(c.named), std::string::npos) << problems[0].what;
        EXPECT_EQ(problems[0].used, c.used) << c.arg;
    }
    ShowOptions o;
    std::vector<LinkProblem> problems;
    read_link_option("T=1,5", &o, &problems);
    read_link_option("Lang=en", &o, &problems);
    EXPECT_TRUE(o.experiment.given[4]);
    EXPECT_DOUBLE_EQ(o.experiment.value[4], 1.5);
    EXPECT_EQ(o.lang, LANG_EN);
    EXPECT_TRUE(o.lang_given);
    // Problems are appended to the same list across calls. The two good options before added none,
    // so the text below has two lines, in the order read, with no newline after the last.
    read_link_option("lx=9999", &o, &problems);
    read_link_option("zz=1", &o, &problems);
    EXPECT_EQ(link_problems_line(problems, LANG_PL),
              "W adresie: value 9999 for lx out of range: 3..360; uzyto 360\n"
              "W adresie: unknown parameter 'zz' (known: lx ly b f t h k m); pominiete");
}

// The session's parameters for the page's next start: what differs from the program's
// own, as a link writes it and reads it back, but the magnetisation.
TEST(LinkOptions, TheSessionAsALink)
{
    Experiment start, now;
    // Both sessions start equal, so the first link is empty; after that only the values changed
    // below can appear in it.
    for (int i = 0; i < EXPERIMENT_PARAMS; i++)
        start.value[i] = now.value[i] = i == 4 ? 0.6f : 1.0;
    EXPECT_EQ(link_of_session(start, now), "");
    now.value[0] = 60;
    // The float 1.45f widened to double is about 1.45000005, yet the link must say 1.45. The tiny
    // negative h must likewise come out as 0, not as -0 or with an exponent. The last change, m at
    // 0.25, differs from the start but stays out of the link.
    now.value[4] = double(1.45f);
    now.value[5] = -0.0000001;
    now.value[7] = 0.25;
    EXPECT_EQ(link_of_session(start, now), "lx=60\nt=1.45\nh=0\n");
    ShowOptions o;
    std::vector<LinkProblem> problems;
    for (const char* arg : {"lx=60", "t=1.45", "h=0"})
        read_link_option(arg, &o, &problems);
    EXPECT_TRUE(problems.empty());
}

} // namespace
