// Test helper: a parameterised test's name from its case as PrintTo writes it, so that
// the names are the same in every build and run (without it GoogleTest numbers the cases
// and prints their bytes, padding and all, which the ctest names then carry).
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <string>

// INSTANTIATE_TEST_SUITE_P(..., CaseName()): every character of the printed case but a
// letter or a digit becomes '_'. The case's PrintTo must tell each case apart.
struct CaseName {
    template <class Case>
    std::string operator()(const testing::TestParamInfo<Case>& info) const
    {
        std::string name = testing::PrintToString(info.param);
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return name;
    }
};
