#pragma once

#include <gtest/gtest.h>

#include <concepts>
#include <ostream>
#include <string>
#include <string_view>

// A row of a parameterised test carries its own name. Put `NamedRow` first
// in the row and pass `RowName()` to INSTANTIATE_TEST_SUITE_P: the test's
// name and its failure messages then read that name instead of raw bytes,
// and stay the same on every build.
struct NamedRow {
    std::string name;
};

// gtest takes letters, digits and '_' only: every other character ends a
// word, and each word starts with a capital ("keypad enter" is KeypadEnter).
inline std::string TestName(std::string_view text)
{
    std::string name;
    bool wordStart = true;
    for (const char c : text) {
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (!letter && !(c >= '0' && c <= '9')) {
            wordStart = true;
            continue;
        }
        name += wordStart && c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
        wordStart = false;
    }
    return name;
}

struct RowName {
    template <std::derived_from<NamedRow> Row>
    std::string operator()(const ::testing::TestParamInfo<Row>& info) const
    {
        return TestName(info.param.name);
    }
};

template <std::derived_from<NamedRow> Row>
void PrintTo(const Row& row, std::ostream* out)
{
    *out << row.name;
}
