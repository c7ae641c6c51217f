// The user's language from a language tag, and the locale's variables in their order.
#include <gtest/gtest.h>

#include <cstdlib>

#include "app/user_lang.h"

namespace {

// Checks how a language tag maps to one of two languages and which environment variable supplies
// the tag. The whole language part counts, in either case: "PL-pl" is Polish, "plx" is not.
TEST(UserLang, PolishForPolishOrNoLanguageEnglishOtherwise)
{
    const struct {
        const char* tag;
        Lang lang;
    } cases[] = {
        {nullptr, LANG_PL},         {"", LANG_PL},           {"C", LANG_PL},
        {"POSIX", LANG_PL},         {"C.UTF-8", LANG_PL},    {"pl", LANG_PL},
        {"pl_PL.UTF-8", LANG_PL},   {"pl_PL@euro", LANG_PL}, {"pl-PL", LANG_PL},
        {"PL-pl", LANG_PL},         {"en_US.UTF-8", LANG_EN}, {"en-GB", LANG_EN},
        {"de_DE", LANG_EN},         {"plx", LANG_EN},        {"p", LANG_EN},
        {"CC", LANG_EN},
    };
    for (const auto& c : cases)
        EXPECT_EQ(lang_of_tag(c.tag), c.lang) << (c.tag ? c.tag : "(none)");
}

// The Linux window's variables (the .exe asks Windows instead).
#ifndef _WIN32
TEST(UserLang, LcAllThenLcMessagesThenLang)
{
    // An empty variable counts as unset, so the search falls through to LANG and, with that
    // missing too, ends in nullptr, which lang_of_tag takes as Polish.
    setenv("LC_ALL", "", 1);
    setenv("LC_MESSAGES", "", 1);
    unsetenv("LANG");
    EXPECT_EQ(locale_messages_tag(), nullptr);
    setenv("LANG", "en_US.UTF-8", 1);
    EXPECT_STREQ(locale_messages_tag(), "en_US.UTF-8");
    setenv("LC_MESSAGES", "pl_PL.UTF-8", 1);
    EXPECT_STREQ(locale_messages_tag(), "pl_PL.UTF-8");
    // Each step sets a stronger variable while the weaker ones keep their values, which proves the
    // order.
    setenv("LC_ALL", "C", 1);
    EXPECT_STREQ(locale_messages_tag(), "C");
    unsetenv("LC_ALL");
    unsetenv("LC_MESSAGES");
    unsetenv("LANG");
}
#endif

} // namespace
