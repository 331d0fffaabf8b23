#pragma once

#include <string>

namespace Triangle
{
struct TriangulateReport;

namespace detail
{
struct TriangulateSwitches;

// The warning of a finished triangulation: which criteria asked for by the switches it did not meet, the
// worst value it reached and what the user can do. Empty when every criterion was met.
std::string describeUnmetCriteria(const TriangulateReport& report, const TriangulateSwitches& switches);

} // namespace detail
} // namespace Triangle
