#pragma once

#include <gtest/gtest.h>

namespace sim2_test
{

// Two reduced systems of the steady solver are the same bit for bit: order,
// node roles, pattern, values and right-hand side.
template <class System> void expect_same_reduced_system(const System& actual, const System& expected)
{
    ASSERT_EQ(actual.order, expected.order);
    EXPECT_EQ(actual.role, expected.role);
    ASSERT_EQ(actual.nnz(), expected.nnz());
    for (int r = 0; r <= actual.order; ++r)
        ASSERT_EQ(actual.row_pointers[r], expected.row_pointers[r]) << "row " << r;
    for (int p = 0; p < actual.nnz(); ++p)
    {
        ASSERT_EQ(actual.columns[p], expected.columns[p]) << "entry " << p;
        EXPECT_EQ(actual.values[p], expected.values[p]) << "entry " << p;
    }
    for (int r = 0; r < actual.order; ++r)
        EXPECT_EQ(actual.rhs[r], expected.rhs[r]) << "row " << r;
}

} // namespace sim2_test
