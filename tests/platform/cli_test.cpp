// The command line's options with a value: "--NAME VALUE" and "--NAME=VALUE" alike.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/cli.h"

namespace {

struct Case {
    // The vector has no closing null, so the count passed with it is the only bound on reading.
    std::vector<const char*> argv; // argv[1] is the argument read
    bool matched;
    const char* name;
    const char* value; // null: none
    int last;          // the index of the option's last argument
};

// A name must match whole: "paces" and "pac" both fail. The value starts after the first '=', so
// "--t=a=b" gives "a=b", and a separate value may itself begin with dashes.
TEST(ValuedOption, ReadsBothFormsAndOnlyTheNamesGiven)
{
    static const char* const names[] = {"pace", "t"};
    const Case cases[] = {
        {{"ising", "--pace", "20"}, true, "pace", "20", 2},
        {{"ising", "--pace=20"}, true, "pace", "20", 1},
        {{"ising", "--pace=20", "30"}, true, "pace", "20", 1},
        {{"ising", "--pace="}, true, "pace", "", 1},
        {{"ising", "--pace"}, true, "pace", nullptr, 1},
        {{"ising", "--t=a=b"}, true, "t", "a=b", 1},
        {{"ising", "--t", "--pace"}, true, "t", "--pace", 2},
        {{"ising", "--paces=20"}, false, "", nullptr, 1},
        {{"ising", "--pac", "20"}, false, "", nullptr, 1},
        {{"ising", "-t", "1"}, false, "", nullptr, 1},
        {{"ising", "pace=20"}, false, "", nullptr, 1},
    };
    for (const Case& c : cases) {
        // Goes in as the index of the argument read and comes back as the last one used: 2 for
        // "--pace 20", 1 for "--pace=20".
        int i = 1;
        std::string name;
        // A marker that is not null, so a null result must have been written by the call.
        const char* value = "untouched";
        bool matched = valued_option(c.argv[1], names, 2, int(c.argv.size()), c.argv.data(), &i,
                                     &name, &value);
        std::string label = c.argv[1];
        EXPECT_EQ(matched, c.matched) << label;
        if (!c.matched) {
            EXPECT_EQ(i, 1) << label;
            continue;
        }
        EXPECT_EQ(name, c.name) << label;
        // Null and empty are different results: "--pace" at the end has no value, "--pace=" has an
        // empty one.
        if (c.value == nullptr)
            EXPECT_EQ(value, nullptr) << label;
        else
            EXPECT_STREQ(value, c.value) << label;
        EXPECT_EQ(i, c.last) << label;
    }
}

} // namespace
