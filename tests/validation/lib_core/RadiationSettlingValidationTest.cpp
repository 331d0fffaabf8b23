// Radiating inner surfaces, end to end through the driver, against the physics of grey radiation.
//
// A grey surface of emissivity ε at Ts that exchanges only with surroundings at Tr (both in kelvin)
// loses q = εσ(Ts⁴ − Tr⁴) per square metre (Stefan-Boltzmann law; EN ISO 6946 annex C gives its
// linearised form hr = 4εσT̄³, T̄ the mean of the two temperatures). The effective radiative
// coefficient q / (Ts − Tr) = εσ(Ts² + Tr²)(Ts + Tr) differs from 4εσT̄³ by a share of the order
// (ΔT / 2T̄)², far below the 2 % allowed here, so a coefficient that is off by more shows radiation
// temperatures that have not settled on the surface's own temperature.
//
// The frame: a conductive block 60 × 100 mm (λ = 1 W/(m·K)) with an insulating core, its inner face
// given a convective film of 2.5 W/(m²K) plus blackbody radiation to a 20 °C room, its outer face
// 0 °C with Rse = 0.04 m²K/W, the cut edges adiabatic. Once the radiation has settled its flows no
// longer depend on how many passes the run makes: the default preset and an 80-step run with the
// same mesh refinement agree within 0.5 %.
//
// The corner: an L-shaped block whose inner corner holds a face with detailed radiation beside a
// face with a plain surface resistance and no radiation (a frame beside a glazing). The radiating
// face is flat and sees no other radiating surface, so everything it sees, the other face included,
// is its surroundings at the room's temperature: each of its segments must follow εσ(T⁴ − Tr⁴)
// with its own radiation temperature T, and the face's radiation in all must be what the room
// absorbs.

#include "DriverProjectFixture.h"

#include "heat_conduction_2d/simulation_data_2/SimulationData.h"
#include "rad/solver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace radiation_settling_validation
{
using namespace driver_project;
using Mesh = ci::heat_conduction_2d::SimulationData<BoundaryGraph2D>;
using Analysis = ci::heat_conduction_2d::SimulationAnalysis<BoundaryGraph2D>;

constexpr double kRoom = 20.0;
constexpr double kEmissivity = 0.9;
constexpr double kSigma = sim::rad::stefan_boltzmann;

// A mesh segment of the last run on one boundary, with its midpoint.
struct FaceSegment
{
    std::size_t index;
    Vec middle;
};

const Mesh& lastMesh(const DriverProject& project)
{
    return static_cast<const Mesh&>(*project.driver->records.back().lastMesh);
}

const Analysis& lastAnalysis(const DriverProject& project)
{
    return static_cast<const Analysis&>(*project.driver->records.back().lastAnalysis);
}

std::vector<FaceSegment> faceSegments(const DriverProject& project, int id)
{
    const Mesh& mesh = lastMesh(project);
    const auto& positions = mesh.getPositions();
    std::vector<FaceSegment> found;
    for (std::size_t s = 0; s < mesh.getSegments().size(); ++s)
    {
        const auto& segment = mesh.getSegments()[s];
        if (segment.boundary_id == id)
            found.push_back({s, (positions[segment.index0] + positions[segment.index1]) * 0.5});
    }
    return found;
}

struct Frame
{
    int room = -1;
    int outside = -1;
    int cut = -1;

    void build(DriverProject& project)
    {
        project.drawRectangle(0, 0, 0.06, 0.1);
        project.drawRectangle(0.02, 0.02, 0.04, 0.08);
        Material frame = solidMaterial(L"frame", 1.0);
        frame.m_dEmissivity = kEmissivity;
        project.fill(Vec(0.01, 0.05), frame);
        project.fill(Vec(0.03, 0.05), solidMaterial(L"core", 0.035));
        room = project.addBoundaryCondition(L"Room", "environment_air",
                                            {{"air_temperature", kRoom},
                                             {"surface_resistance_type", std::string("fixed")},
                                             {"surface_resistance", 1.0 / 2.5},
                                             {"flow_rate_type", std::string("blackbody_radiation")}});
        outside = project.environmentAir(L"Outside", 0.0, 0.04);
        cut = project.adiabatic(L"Cut");
        project.assign(Vec(0, 0), Vec(0, 0.1), room);
        project.assign(Vec(0.06, 0), Vec(0.06, 0.1), outside);
        project.assign(Vec(0, 0), Vec(0.06, 0), cut);
        project.assign(Vec(0, 0.1), Vec(0.06, 0.1), cut);
    }
};

TEST(RadiationSettlingValidationTest, TheDefaultPresetSettlesTheFramesRadiation)
{
    DriverProject project;
    Frame frame;
    frame.build(project);
    ASSERT_TRUE(project.simulate()) << project.lastRun().lastErrorString;
    const double flow = project.driver->lastBoundaryAnalysis()[std::size_t(frame.room)].q;
    EXPECT_GT(project.driver->records.back().results, std::size_t(9))
        << "the eight adaptive steps of the default preset, then passes on the final mesh";
    EXPECT_TRUE(project.driver->getLastWarningsString().empty()) << project.driver->getLastWarningsString();

    // The inner face's effective radiative coefficient, in the middle of the face.
    const Analysis& analysis = lastAnalysis(project);
    const Mesh& mesh = lastMesh(project);
    int checked = 0;
    for (const FaceSegment& s : faceSegments(project, frame.room))
    {
        if (s.middle.y < 0.04 || s.middle.y > 0.06)
            continue;
        const double surface = analysis.getSegmentAnalysis()[s.index].av_t;
        const double radiative = mesh.getSegments()[s.index].rad_flow;
        const double linearised = 4 * kEmissivity * kSigma * std::pow(0.5 * (surface + kRoom) + 273.15, 3);
        ASSERT_LT(surface, kRoom - 0.5) << "heat flows in through the face";
        EXPECT_NEAR(radiative / (surface - kRoom), linearised, 0.02 * linearised)
            << "segment at y = " << s.middle.y;
        ++checked;
    }
    EXPECT_GT(checked, 0);

    // The same section over 80 steps with the preset's refinement.
    project.useAdvancedSettings("quadratic", 80, 3);
    ASSERT_TRUE(project.simulate()) << project.lastRun().lastErrorString;
    const double longRun = project.driver->lastBoundaryAnalysis()[std::size_t(frame.room)].q;
    EXPECT_NEAR(flow, longRun, 0.005 * std::fabs(longRun));
}

TEST(RadiationSettlingValidationTest, ARadiatingFaceBesideANonRadiatingOneLosesNothingToNowhere)
{
    DriverProject project;
    // The L: a foot 100 × 20 mm and a leg 20 × 100 mm; its inner corner at (20, 20) mm faces the room.
    const std::vector<Vec> outline = {Vec(0, 0),       Vec(0.1, 0),    Vec(0.1, 0.02),
                                      Vec(0.02, 0.02), Vec(0.02, 0.1), Vec(0, 0.1)};
    for (std::size_t i = 0; i < outline.size(); ++i)
        project.drawLine(outline[i], outline[(i + 1) % outline.size()]);
    Material block = solidMaterial(L"frame", 0.5);
    block.m_dEmissivity = kEmissivity;
    project.fill(Vec(0.01, 0.01), block);
    const int frameFace =
        project.addBoundaryCondition(L"Frame face", "environment_air",
                                     {{"air_temperature", kRoom},
                                      {"surface_resistance_type", std::string("fixed")},
                                      {"surface_resistance", 1.0 / 2.7},
                                      {"flow_rate_type", std::string("detailed_radiation")}});
    const int glazingFace = project.environmentAir(L"Glazing face", kRoom, 0.13);
    const int outside = project.environmentAir(L"Outside", 0.0, 0.04);
    const int cut = project.adiabatic(L"Cut");
    project.assign(Vec(0.02, 0.02), Vec(0.02, 0.1), frameFace);
    project.assign(Vec(0.02, 0.02), Vec(0.1, 0.02), glazingFace);
    project.assign(Vec(0, 0), Vec(0.1, 0), outside);
    project.assign(Vec(0, 0), Vec(0, 0.1), outside);
    project.assign(Vec(0.1, 0), Vec(0.1, 0.02), cut);
    project.assign(Vec(0, 0.1), Vec(0.02, 0.1), cut);
    ASSERT_TRUE(project.simulate()) << project.lastRun().lastErrorString;

    const Analysis& analysis = lastAnalysis(project);
    const double room4 = std::pow(kRoom + 273.15, 4);
    double radiated = 0, absorbedByRoom = 0, scale = 0;
    for (const FaceSegment& s : faceSegments(project, frameFace))
    {
        const auto& record = analysis.getSegmentAnalysis()[s.index];
        const double expected = kEmissivity * kSigma * (std::pow(record.radiation_t, 4) - room4) * record.dimension;
        const double emitted = kEmissivity * kSigma * room4 * record.dimension;
        EXPECT_NEAR(record.radiative_flow, expected, 1e-6 * emitted) << "segment at y = " << s.middle.y;
        radiated += record.radiative_flow;
        absorbedByRoom += expected;
        scale += emitted;
    }
    EXPECT_NEAR(radiated, absorbedByRoom, 1e-6 * scale);

    // The L is symmetric about its diagonal and both inner faces pass about 7.7 W/(m²K) to the room
    // (the glazing face's 1 / 0.13 alone, the frame face's film plus hr ≈ 4εσT̄³ ≈ 5.0 at 15 to
    // 20 °C): their temperatures at mirrored points must agree, the corner included, where the
    // frame face sees most of the glazing face.
    const Analysis& a = lastAnalysis(project);
    const auto meanTemperature = [&](int id, bool alongY, double from, double to)
    {
        double sum = 0, length = 0;
        for (const FaceSegment& s : faceSegments(project, id))
        {
            const double at = alongY ? s.middle.y : s.middle.x;
            if (at < from || at > to)
                continue;
            const auto& record = a.getSegmentAnalysis()[s.index];
            sum += record.av_t * record.dimension;
            length += record.dimension;
        }
        return length > 0 ? sum / length : -1000.0;
    };
    for (const auto& [from, to] : {std::pair{0.02, 0.03}, {0.03, 0.05}, {0.05, 0.1}})
    {
        const double frameSide = meanTemperature(frameFace, true, from, to);
        const double glazingSide = meanTemperature(glazingFace, false, from, to);
        EXPECT_NEAR(frameSide, glazingSide, 0.5) << "between " << from << " and " << to << " m";
    }
}

// A run without radiating boundaries makes exactly the steps of its settings: no pass is added.
TEST(RadiationSettlingValidationTest, ARunWithoutRadiationMakesOnlyItsOwnSteps)
{
    DriverProject project;
    PlaneWall wall;
    wall.build(project);
    project.useAdvancedSettings("quadratic", 3, 3);
    ASSERT_TRUE(project.simulate()) << project.lastRun().lastErrorString;
    EXPECT_EQ(project.driver->records.back().results, std::size_t(4));
    EXPECT_EQ(project.driver->records.back().meshes, std::size_t(3));
}

} // namespace radiation_settling_validation
