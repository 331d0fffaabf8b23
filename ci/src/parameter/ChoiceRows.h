#pragma once

// Choice lists written as tables in code: each row a stored key and its label,
// the labels translated when the list is made.

#include "Translation.h"
#include "parameter/Descriptors.h"

#include <array>
#include <cstddef>

namespace ci
{

struct ChoiceRow
{
    const char* key;
    const char* label;
};

template <std::size_t N> ChoiceList choicesOf(const std::array<ChoiceRow, N>& rows)
{
    ChoiceList choices;
    choices.reserve(N);
    for (const ChoiceRow& row : rows)
        choices.emplace_back(ci::Translation::getTranslation(row.label), row.key);
    return choices;
}

} // namespace ci
