// What a run reports about meshes that missed the quality asked for: the record keeps the worst of
// every triangulation, the log line and the "mesh_quality" entry name the section, what was missed
// and the angle reached, and a clean record reports nothing.

#include "SimulationMeshQuality.h"

#include "ProcessLog.h"
#include "parameter/Parameters.h"

#include <gtest/gtest.h>

#include <string>

namespace simulation_mesh_quality_test
{
namespace hc = ci::heat_conduction_2d;

// The angle that was asked for is not part of the report; the tests pass it to add as a second
// argument.
Triangle::TriangulateReport report(bool relaxed, double smallest, bool exceeded, double ratio, bool stopped)
{
    Triangle::TriangulateReport r;
    r.angleRelaxed = relaxed;
    r.minimumAngle = smallest;
    r.areaExceeded = exceeded;
    r.largestAreaRatio = ratio;
    r.refinementStopped = stopped;
    return r;
}

TEST(SimulationMeshQualityTest, RecordKeepsTheWorstOfEveryTriangulation)
{
    hc::MeshQuality quality;
    // No flag is set here, so the record stays clean although an angle and a ratio were reported.
    quality.add(report(false, 31.0, false, 0.9, false), 25.0);
    EXPECT_TRUE(quality.clean());
    quality.add(report(true, 6.2, false, 0.0, false), 25.0);
    // The smallest angle of all arrives with 20 degrees asked, yet 25 is expected at the end: the
    // angle reached and the angle asked need not come from the same report.
    quality.add(report(true, 3.5, true, 1.5, false), 20.0);
    // This angle was not relaxed and must not replace 3.5, while the ratio 2.5 must replace 1.5.
    quality.add(report(false, 28.0, true, 2.5, true), 25.0);
    // A milder report comes last, so 9.0 must not overwrite 3.5 and its false flags must not clear
    // those set before. A record that kept just the latest report would fail here.
    quality.add(report(true, 9.0, false, 0.0, false), 25.0);
    EXPECT_TRUE(quality.angleRelaxed);
    EXPECT_DOUBLE_EQ(quality.angleReached, 3.5);
    EXPECT_DOUBLE_EQ(quality.angleAsked, 25.0);
    EXPECT_TRUE(quality.areaExceeded);
    EXPECT_DOUBLE_EQ(quality.largestAreaRatio, 2.5);
    EXPECT_TRUE(quality.refinementStopped);
}

TEST(SimulationMeshQualityTest, LogLineAndOutputEntryNameSectionMissAndAngle)
{
    struct Case
    {
        hc::MeshQuality quality;
        std::vector<std::string> pieces;
    };
    // Just the angle was missed; 6.234 is expected in the text rounded to 6.23.
    hc::MeshQuality relaxed;
    relaxed.add(report(true, 6.234, false, 0.0, false), 25.0);
    // Everything was missed at once. With two decimals this angle would read 0.00, so the expected
    // text has it in exponent form.
    hc::MeshQuality sliver;
    sliver.add(report(true, 5.7e-7, true, 3.25, true), 25.0);
    const Case cases[] = {
        {relaxed,
         {"Section 2: the simulation mesh does not meet the quality asked for: smallest angle 6.23 degrees "
          "where "
          "25.00 degrees were asked",
          "The mesh is usable"}},
        {sliver,
         {"smallest angle 5.7e-07 degrees", "; triangles up to 3.25 times the area asked for",
          "; refinement stopped at its budget."}},
    };
    for (const Case& c : cases)
    {
        ci::ParameterMap output{{"flow_error", 0.0}};
        // The log text keeps growing across cases and tests, so the length before the call marks
        // where this call's own line begins.
        const std::size_t before = calculationLogText().size();
        hc::reportMeshQuality(2, c.quality, output);
        const std::string logged = calculationLogText().substr(before);

        ci::ParameterMap entry;
        ASSERT_TRUE(ci::get_param("mesh_quality", output, entry));
        std::string message;
        ASSERT_TRUE(ci::get_param("message", entry, message));
        // The log line and the stored message must be the same text, so checking the pieces in one
        // covers both.
        EXPECT_EQ(logged, message + "\n");
        for (const std::string& piece : c.pieces)
            EXPECT_NE(message.find(piece), std::string::npos) << message;
        // The section and angle start at values that no case expects, so a lookup that fails
        // cannot pass by chance.
        int section = -1;
        double reached = -1.0;
        bool stopped = false;
        EXPECT_TRUE(ci::get_param("section", entry, section));
        EXPECT_EQ(section, 2);
        EXPECT_TRUE(ci::get_param("angle_reached", entry, reached));
        EXPECT_DOUBLE_EQ(reached, c.quality.angleReached);
        EXPECT_TRUE(ci::get_param("refinement_stopped", entry, stopped));
        EXPECT_EQ(stopped, c.quality.refinementStopped);
        // The ratio is stored only when an area was exceeded: absent for the first case, present
        // for the second.
        EXPECT_EQ(entry.count("largest_area_ratio"), c.quality.areaExceeded ? 1u : 0u);
    }

    // A clean record adds nothing.
    ci::ParameterMap output;
    // A default record has missed nothing, so neither the output map nor the log may grow.
    const std::size_t before = calculationLogText().size();
    hc::reportMeshQuality(0, hc::MeshQuality(), output);
    EXPECT_TRUE(output.empty());
    EXPECT_EQ(calculationLogText().size(), before);
}

} // namespace simulation_mesh_quality_test
