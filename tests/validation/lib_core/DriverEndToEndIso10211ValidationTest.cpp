// EN ISO 10211, annex A, reference case 1 (half of a square column with known surface
// temperatures), end to end: drawn, filled and bounded as a project, validated through the
// simulator node with the default simulation settings, and sampled through the driver at the 28
// points of the case's equidistant grid. The standard requires every sampled temperature within
// 0.1 K of its analytic value.
//
// Geometry and conditions of the case: the square column is 1 m wide and 1 m high; one face is held
// at 20 °C and the three others at 0 °C, and the symmetry plane halves it. Here the half column is
// x in [0, 0.5], y in [0, 1]: the top face (y = 1) at 20 °C, the left (x = 0) and bottom (y = 0)
// faces at 0 °C, the symmetry plane x = 0.5 adiabatic. The 28 points are the nodes of the 0.125 m
// grid that do not lie on a face of fixed temperature: x = 0.125 i (i = 1..4), y = 0.125 j (j = 1..7).
//
// Analytic values: the classical separation-of-variables solution of Laplace's equation on the full
// column of width W = 1 m and height B = 1 m, zero on x = 0, x = W and y = 0, T0 on y = B:
//
//   T(x, y) = (4 T0 / π) Σ_{k = 1, 3, 5, ...} (1/k) sin(kπx/W) sinh(kπy/W) / sinh(kπB/W),
//
// which is symmetric about x = W/2, so it solves the half column with the adiabatic symmetry plane.
// The sum stops when the bound (4 T0 / π)(1/k) sinh(kπy/W)/sinh(kπB/W) of a term falls below 1e-12
// (the bound rather than the term, since sin(kπx/W) vanishes for some k at some points).

#include "DriverProjectFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace driver_end_to_end_iso10211
{
using namespace driver_project;

constexpr double kIso10211Pi = 3.14159265358979323846;

// sinh(a)/sinh(b) for 0 < a < b, without overflow for large arguments.
double sinhRatio(double a, double b)
{
    return std::exp(a - b) * (1.0 - std::exp(-2.0 * a)) / (1.0 - std::exp(-2.0 * b));
}

double columnTemperature(double x, double y, double top, double width, double height)
{
    // Inside the column (y < height) the bound decays like exp(-kπ(height - y)/width).
    double sum = 0.0;
    for (int k = 1; k < 1000000; k += 2)
    {
        const double bound = 4.0 * top / kIso10211Pi / k *
                             sinhRatio(k * kIso10211Pi * y / width, k * kIso10211Pi * height / width);
        sum += bound * std::sin(k * kIso10211Pi * x / width);
        if (bound < 1e-12)
            return sum;
    }
    ADD_FAILURE() << "the series did not converge at (" << x << ", " << y << ")";
    return sum;
}

TEST(DriverEndToEndIso10211ValidationTest, SeriesReproducesTheFacesAndTheSymmetryPlane)
{
    // The reference itself: 0 on the cold faces, T0 inside the hot face, symmetric about x = 0.5.
    EXPECT_NEAR(columnTemperature(0.5, 1e-9, 20, 1, 1), 0.0, 1e-6);
    EXPECT_NEAR(columnTemperature(1e-9, 0.5, 20, 1, 1), 0.0, 1e-6);
    EXPECT_NEAR(columnTemperature(0.3, 0.5, 20, 1, 1), columnTemperature(0.7, 0.5, 20, 1, 1), 1e-12);
    // Centre of the square: by superposition of the four rotated problems each face contributes T0/4.
    EXPECT_NEAR(columnTemperature(0.5, 0.5, 20, 1, 1), 5.0, 1e-9);
}

TEST(DriverEndToEndIso10211ValidationTest, TemperaturesAtTheGridPointsMatchTheSeriesSolution)
{
    DriverProject project;
    const double halfWidth = 0.5, height = 1.0, hot = 20.0;
    project.drawRectangle(0, 0, halfWidth, height);
    project.fill(Vec(0.25, 0.5), solidMaterial(L"column", 1.0));
    const int top = project.fixedTemperature(L"Top face", hot);
    const int cold = project.fixedTemperature(L"Cold faces", 0.0);
    const int symmetry = project.adiabatic(L"Symmetry plane");
    project.assign(Vec(0, height), Vec(halfWidth, height), top);
    project.assign(Vec(0, 0), Vec(0, height), cold);
    project.assign(Vec(0, 0), Vec(halfWidth, 0), cold);
    project.assign(Vec(halfWidth, 0), Vec(halfWidth, height), symmetry);

    struct Sample
    {
        double x, y, temperature;
    };
    std::vector<Sample> samples;
    project.script->afterRun = [&](const Simulator& simulator)
    {
        for (int j = 7; j >= 1; --j)
            for (int i = 1; i <= 4; ++i)
            {
                const double x = 0.125 * i, y = 0.125 * j;
                samples.push_back({x, y, simulator.sampleTemperature(x, y)});
            }
    };
    ASSERT_TRUE(project.simulate()) << project.lastRun().lastError << ' '
                                    << project.lastRun().lastErrorString;
    ASSERT_EQ(samples.size(), 28u);
    for (const auto& sample : samples)
        EXPECT_NEAR(sample.temperature, columnTemperature(sample.x, sample.y, hot, 2 * halfWidth, height),
                    0.1)
            << "at (" << sample.x << ", " << sample.y << ")";
}

} // namespace driver_end_to_end_iso10211
