#pragma once

// What the end-to-end runs of generated details share: the installation of a
// generated input into a fresh project, and the one-dimensional hand values
// of a build-up between the conditions the installation creates.
//
// The internal environment at θi = 20 °C has the EN ISO 6946 internal surface
// resistance computed from the surface (EN ISO 6946:2017, annex C):
//   Rsi = 1 / (hci + ε·hri0),  hri0 = 4σ·Tmn³,  σ = 5.67e-8 W/(m²K⁴),  ε = 0.9,
// Tmn the mean of surface and air temperature in kelvin, hci 2.5 W/(m²K) for
// horizontal and 5.0 for upward heat flow; the external environment at
// θe = 0 °C has the fixed Rse = 0.04 m²K/W of table 7. Rsi depends on the
// surface temperature θsi = θi − q·Rsi, so the one-dimensional value of a
// build-up solves q = ΔT / (Rsi(θsi) + Σd/λ + Rse) by fixed-point iteration.

#include "BridgeGeneratorTestSupport.h"
#include "BridgeInstallation.h"
#include "DriverProjectFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace bridge_driver
{

constexpr double kInside = 20.0, kOutside = 0.0;
constexpr double kRse = 0.04;
constexpr double kHorizontal = 2.5, kUpwards = 5.0;

inline double internalSurfaceResistance(double surface, double air, double hc)
{
    const double tmn = 0.5 * (surface + air) + 273.15;
    return 1.0 / (hc + 0.9 * 4.0 * 5.67e-8 * tmn * tmn * tmn);
}

// The heat-flux density through a build-up of resistance r between its
// surfaces, with its Rsi and internal surface temperature.
struct OneDimensional
{
    double q = 0.0;
    double rsi = 0.13;
    double surface = kInside;
};

inline OneDimensional oneDimensional(double r, double hc)
{
    OneDimensional s;
    for (int i = 0; i < 100; ++i)
    {
        s.q = (kInside - kOutside) / (s.rsi + r + kRse);
        s.surface = kInside - s.q * s.rsi;
        s.rsi = internalSurfaceResistance(s.surface, kInside, hc);
    }
    return s;
}

// Generates the input and installs it into the project's section.
inline void install(driver_project::DriverProject& project, const Veltrin::BridgeGeneratorInput& input)
{
    Veltrin::BridgeGeneratorOutput detail;
    Veltrin::BridgeGenerator::generate(input, {}, detail);
    ASSERT_TRUE(detail.inputError.empty());
    ASSERT_TRUE(detail.warnings.empty());
    const auto installer = bridge_installation::installer(*project.graph, detail);
    ASSERT_TRUE(installer->validate())
        << std::string(installer->getError().begin(), installer->getError().end());
}

// Samples the heat-flux density at `fluxPoints` and the temperature at
// `temperaturePoints` once the run ends.
inline void sampleAfterRun(driver_project::DriverProject& project,
                           std::vector<driver_project::Vec> fluxPoints,
                           std::vector<driver_project::Vec> temperaturePoints, std::vector<double>& fluxes,
                           std::vector<double>& temperatures)
{
    project.script->afterRun = [=, &fluxes, &temperatures](const driver_project::Simulator& simulator)
    {
        for (const driver_project::Vec& p : fluxPoints)
            fluxes.push_back(simulator.sampleFlow(p.x, p.y));
        for (const driver_project::Vec& p : temperaturePoints)
            temperatures.push_back(simulator.sampleTemperature(p.x, p.y));
    };
}

// The faces the environment letters of a detail name. The face a letter
// names is the point of the detail's outline nearest the letter; sampled a
// hair inside the material once the run ends, its temperature must lie on
// the side of its own environment: above the mean of θi and θe for "A"
// (internal), below it for "B" (external).
class LetterFaces
{
public:
    // Call after the run's own sampling is set: the samples are chained to it.
    LetterFaces(driver_project::DriverProject& project, const Veltrin::BridgeGeneratorInput& input)
    {
        Veltrin::BridgeGeneratorOutput detail;
        Veltrin::BridgeGenerator::generate(input, {}, detail);
        for (const auto& [where, text] : detail.labels)
        {
            if (text != L"A" && text != L"B")
                continue;
            double best = 1e300;
            driver_project::Vec nearest = where;
            for (std::size_t k = 0; k + 1 < detail.lines.size(); k += 2)
            {
                const driver_project::Vec a = detail.lines[k], d = detail.lines[k + 1] - a;
                const double squared = d.x * d.x + d.y * d.y;
                if (squared == 0.0)
                    continue;
                const double along =
                    std::clamp(((where.x - a.x) * d.x + (where.y - a.y) * d.y) / squared, 0.0, 1.0);
                const driver_project::Vec q = a + d * along;
                const double distance = std::hypot(q.x - where.x, q.y - where.y);
                if (distance < best)
                {
                    best = distance;
                    nearest = q;
                }
            }
            m_vFaces.push_back({text == L"A", nearest + (nearest - where) * (1e-6 / best)});
        }
        const auto previous = project.script->afterRun;
        project.script->afterRun = [previous, this](const driver_project::Simulator& simulator)
        {
            if (previous)
                previous(simulator);
            for (Face& face : m_vFaces)
                face.temperature = simulator.sampleTemperature(face.point.x, face.point.y);
        };
    }
    LetterFaces(const LetterFaces&) = delete;
    LetterFaces& operator=(const LetterFaces&) = delete;

    void expectEachOnItsEnvironment() const
    {
        EXPECT_GE(m_vFaces.size(), 2u);
        const double middle = 0.5 * (kInside + kOutside);
        for (const Face& face : m_vFaces)
        {
            SCOPED_TRACE(std::string(face.internal ? "A" : "B") + " at (" + std::to_string(face.point.x) +
                         ", " + std::to_string(face.point.y) + ")");
            if (face.internal)
                EXPECT_GT(face.temperature, middle);
            else
                EXPECT_LT(face.temperature, middle);
        }
    }

private:
    struct Face
    {
        bool internal;
        driver_project::Vec point;
        double temperature = std::numeric_limits<double>::quiet_NaN();
    };
    std::vector<Face> m_vFaces;
};

// The heat flow through the internal environment (id 0), W/m.
inline double internalFlow(const driver_project::DriverProject& project)
{
    const auto& boundaries = project.driver->lastBoundaryAnalysis();
    EXPECT_GE(boundaries.size(), 2u);
    return boundaries.size() >= 2 ? boundaries[0].q : 0.0;
}

} // namespace bridge_driver
