// The 3D statistics record: merging, averages, table rows and archive versions.

#include "Archive3DTestSupport.h"

#include "heat_conduction_3d/PrimitiveAnalysisArchive.h"

#include <gtest/gtest.h>

#include <cfloat>

namespace
{

using ci::heat_conduction_3d::PrimitiveAnalysis;
using V3 = ci::math::vec3<double>;

PrimitiveAnalysis record(double area, double minT, double maxT, double avT, const V3& position)
{
    PrimitiveAnalysis r;
    r.dimension = area;
    r.min_t = minT;
    r.max_t = maxT;
    r.av_t = avT;
    r.min_t_pos = position;
    r.max_t_pos = position;
    r.v_av_flow = V3(1, 0, 0);
    r.dew_area = 0.1;
    r.mold_area = 0.2;
    r.condensation_area = 0.3;
    r.q = area;
    return r;
}

TEST(PrimitiveAnalysis3DTest, CombineAndAverage)
{
    PrimitiveAnalysis merged;
    merged.combine(record(2.0, 10.0, 10.0, 10.0, V3(1, 1, 1)));
    merged.combine(record(1.0, 10.0, 16.0, 16.0, V3(2, 2, 2)));
    merged.endCombining();
    EXPECT_EQ(merged.dimension, 3.0);
    EXPECT_NEAR(merged.av_t, 12.0, 1e-15);
    EXPECT_EQ(merged.min_t, 10.0);
    EXPECT_EQ(merged.min_t_pos, V3(1, 1, 1)) << "a tie keeps the position held";
    EXPECT_EQ(merged.max_t_pos, V3(2, 2, 2));
    EXPECT_NEAR(merged.v_av_flow.x, 1.0, 1e-15);
    EXPECT_NEAR(merged.condensation_area, 0.6, 1e-15);
    EXPECT_EQ(merged.q, 3.0);
    // Each call divides again.
    merged.endCombining();
    EXPECT_NEAR(merged.av_t, 4.0, 1e-15);

    PrimitiveAnalysis initial;
    initial.endCombining();
    EXPECT_EQ(initial.av_t, 0.0);
    EXPECT_EQ(initial.min_t, DBL_MAX);
}

TEST(PrimitiveAnalysis3DTest, DewOrMold)
{
    const struct
    {
        double dew;
        double mold;
        bool expected;
    } cases[] = {{0.0, 0.0, false},
                 {DBL_EPSILON / 2, DBL_EPSILON / 2, false},
                 {DBL_EPSILON, 0.0, true},
                 {0.0, DBL_EPSILON, true},
                 {1.0, 1.0, true}};
    for (const auto& c : cases)
    {
        PrimitiveAnalysis r;
        r.dew_area = c.dew;
        r.mold_area = c.mold;
        EXPECT_EQ(r.hasDewOrMold(), c.expected) << c.dew << " " << c.mold;
    }
}

// A record of faces that measured nothing keeps its extremes at the mark of no
// value and gives no points of them: its (0, 0, 0) is no place on the model.
TEST(PrimitiveAnalysis3DTest, AnUnmeasuredRecordsTableRowHasNoPoints)
{
    PrimitiveAnalysis empty;
    ci::ParameterMap map;
    empty.toBoundaryParameterMap(map);
    EXPECT_EQ(boost::any_cast<double>(map.at("min_t")), DBL_MAX);
    EXPECT_EQ(boost::any_cast<double>(map.at("max_flux")), -DBL_MAX);
    EXPECT_EQ(boost::any_cast<double>(map.at("av_t")), DBL_MAX);
    EXPECT_EQ(map.count("min_t_pos"), 0u);
    EXPECT_EQ(map.count("max_t_pos"), 0u);
    EXPECT_EQ(map.size(), 12u);
}

TEST(PrimitiveAnalysis3DTest, TableRowAndColumns)
{
    ci::ParameterMap map{{"stale", 1}};
    record(2.0, 10.0, 12.0, 11.0, V3(1, 2, 3)).toBoundaryParameterMap(map);
    EXPECT_EQ(map.count("stale"), 0u);
    EXPECT_EQ(boost::any_cast<double>(map.at("area")), 2.0);
    EXPECT_EQ(boost::any_cast<double>(map.at("Q")), 2.0);
    EXPECT_EQ(boost::any_cast<V3>(map.at("min_t_pos")), V3(1, 2, 3));
    EXPECT_EQ(boost::any_cast<double>(map.at("mold_area")), 0.2);
    EXPECT_EQ(map.size(), 14u);

    const auto& columns = PrimitiveAnalysis::getBoundaryParameterDescriptors();
    EXPECT_EQ(&columns, &PrimitiveAnalysis::getBoundaryParameterDescriptors());
    std::vector<std::string> binds;
    for (const auto& c : columns)
        binds.push_back(boost::any_cast<std::string>(c.at("bind")));
    EXPECT_EQ(binds,
              (std::vector<std::string>{"area", "min_t", "max_t", "av_t", "dew_area", "mold_area", "Q"}));
    EXPECT_EQ(boost::any_cast<std::wstring>(columns.back().at("unit")), L"W");
    EXPECT_EQ(boost::any_cast<std::string>(columns.front().at("__tag__")), "a");
}

TEST(PrimitiveAnalysis3DTest, ArchiveVersions)
{
    const PrimitiveAnalysis stored = record(2.0, 10.0, 12.0, 11.0, V3(1, 2, 3));
    const std::string bytes = ci::test3d::saveRecord(stored);
    PrimitiveAnalysis loaded;
    ci::test3d::loadRecord(bytes, loaded);
    EXPECT_EQ(ci::test3d::saveRecord(loaded), bytes);

    // Version 1 ends before "condensation_area", the last double.
    std::string v1 = ci::test3d::withTopVersion(bytes, 1, 2);
    v1.resize(v1.size() - 8);
    PrimitiveAnalysis old;
    EXPECT_EQ(ci::test3d::loadError(v1, old), "");
    EXPECT_EQ(old.condensation_area, 0.0);
    EXPECT_EQ(old.mold_area, 0.2);
    EXPECT_EQ(old.min_t_pos, V3(1, 2, 3));

    PrimitiveAnalysis target = record(5.0, 1.0, 2.0, 1.5, V3(0, 0, 1));
    EXPECT_EQ(ci::test3d::loadError(ci::test3d::withTopVersion(bytes, 3, 2), target), "Obsolete software");
    EXPECT_EQ(target.dimension, 5.0);
}

} // namespace
