// The table of texts: both languages complete, the language names, the plural forms.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/texts.h"

namespace {

// The language as at a program's start: the tests run one after another in one process
// too, in any order.
class Texts : public testing::Test {
protected:
    void SetUp() override { set_text_lang(LANG_PL); }
};

TEST_F(Texts, EveryTextInEveryLanguageIsPrintableAscii)
{
    for (int l = 0; l < LANG_COUNT; l++)
        for (int id = 0; id < TEXT_COUNT; id++) {
            const char* t = text_in(TextId(id), Lang(l));
            ASSERT_NE(t, nullptr);
            EXPECT_GT(std::strlen(t), 0u) << id;
            // The refusal alone carries the console's line ends and its bell.
            if (id == TX_REFUSAL)
                continue;
            for (const char* c = t; *c; c++)
                EXPECT_TRUE(*c >= 32 && *c <= 126) << lang_name(Lang(l)) << " text " << id;
        }
}

TEST_F(Texts, CurrentLanguageChoosesTheColumn)
{
    EXPECT_EQ(text_lang(), LANG_PL);
    EXPECT_STREQ(text_of(TX_MENU_ENTER), "Enter -relaksacja");
    set_text_lang(LANG_EN);
    EXPECT_STREQ(text_of(TX_MENU_ENTER), "Enter -relaxation run");
    EXPECT_STREQ(text_of(TX_MENU_ENTER), text_in(TX_MENU_ENTER, LANG_EN));
    set_text_lang(LANG_PL);
    EXPECT_STREQ(text_of(TX_MENU_ENTER), "Enter -relaksacja");
}

TEST_F(Texts, LanguageNamesReadBack)
{
    for (int l = 0; l < LANG_COUNT; l++) {
        Lang got = LANG_COUNT;
        EXPECT_TRUE(lang_parse(lang_name(Lang(l)), &got));
        EXPECT_EQ(got, l);
    }
    for (const char* bad : {"", "PL", "En", "english", "de", "pl "}) {
        Lang got = LANG_COUNT;
        EXPECT_FALSE(lang_parse(bad, &got)) << bad;
        EXPECT_EQ(got, LANG_COUNT);
    }
}

TEST_F(Texts, PolishPluralFollowsTheLastDigits)
{
    struct Case {
        long n;
        Plural pl, en;
    };
    const Case cases[] = {
        {0, PLURAL_MANY, PLURAL_MANY},    {1, PLURAL_ONE, PLURAL_ONE},
        {2, PLURAL_FEW, PLURAL_MANY},     {4, PLURAL_FEW, PLURAL_MANY},
        {5, PLURAL_MANY, PLURAL_MANY},    {11, PLURAL_MANY, PLURAL_MANY},
        {12, PLURAL_MANY, PLURAL_MANY},   {14, PLURAL_MANY, PLURAL_MANY},
        {21, PLURAL_MANY, PLURAL_MANY},   {22, PLURAL_FEW, PLURAL_MANY},
        {24, PLURAL_FEW, PLURAL_MANY},    {25, PLURAL_MANY, PLURAL_MANY},
        {101, PLURAL_MANY, PLURAL_MANY},  {102, PLURAL_FEW, PLURAL_MANY},
        {112, PLURAL_MANY, PLURAL_MANY},  {1000, PLURAL_MANY, PLURAL_MANY},
        {1002, PLURAL_FEW, PLURAL_MANY},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(plural_of(c.n, LANG_PL), c.pl) << c.n;
        EXPECT_EQ(plural_of(c.n, LANG_EN), c.en) << c.n;
    }
    EXPECT_STREQ(text_in(TextId(TX_PACE_ONE + PLURAL_FEW), LANG_PL), "kroki/s");
    EXPECT_STREQ(text_in(TextId(TX_PACE_ONE + PLURAL_MANY), LANG_PL), "krokow/s");
}

} // namespace

namespace {

// The page says two things without the program (no JavaScript, no WebAssembly): in its
// own file, in both languages, as the table has them. (The source tree is the Linux
// build's: the Windows one runs its tests under wine without it.)
#ifdef ISING_TEST_DATA
TEST_F(Texts, PageSaysWithoutTheProgramWhatTheTableSays)
{
    std::ifstream f(std::string(ISING_TEST_DATA) + "/../../hosts/web/shell.html");
    std::stringstream page;
    page << f.rdbuf();
    ASSERT_FALSE(page.str().empty());
    for (int l = 0; l < LANG_COUNT; l++)
        for (TextId id : {TX_PAGE_NO_WASM, TX_PAGE_NO_SCRIPT})
            EXPECT_NE(page.str().find(text_in(id, Lang(l))), std::string::npos)
                << lang_name(Lang(l)) << ": " << text_in(id, Lang(l));
}

#endif

} // namespace
