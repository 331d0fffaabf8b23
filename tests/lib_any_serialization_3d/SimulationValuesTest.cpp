// The 3D mesh, result and analysis as values of a parameter map, stored
// through the value serializer; and the detached copies of a result and an
// analysis that the 3D driver keeps.

#include "AnySerializationTypes.h"
#include "AnySerializationTypes3D.h"

#include "algorithm_validator/ParameterMapAlgorithmValidator.h"
#include "any_serialization/AnySerializer.h"
#include "heat_conduction_3d/SectionElement.h"
#include "heat_conduction_3d/SimulationAnalysis.h"
#include "heat_conduction_3d/SimulationData.h"
#include "heat_conduction_3d/SimulationResult.h"
#include "parameter/Parameters.h"
#include "serialization/CheckedBinaryIArchive.h"
#include "serialization/shared_ptr.h"

#include <gtest/gtest.h>

#include <boost/archive/binary_iarchive.hpp>
#include <boost/archive/binary_oarchive.hpp>
#include <boost/make_shared.hpp>

#include <sstream>

namespace
{

using ci::heat_conduction_3d::SimulationAnalysis;
using ci::heat_conduction_3d::SimulationData;
using ci::heat_conduction_3d::SimulationResult;

class SimulationValuesTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        Veltrin::addAnySerializationTypes();
        Veltrin::addAnySerializationTypes3D();
    }
};

TEST_F(SimulationValuesTest, NullSharedAndEmptyValuesRoundTripThroughBothReaders)
{
    auto node = boost::make_shared<ci::ParameterMapAlgorithmValidator>();
    const auto analysis = boost::make_shared<SimulationAnalysis>();
    analysis->global_analysis.dew_area = 0.25;
    ci::ParameterMap& map = node->getParameterMap();
    map["simulation_result"] = boost::shared_ptr<SimulationResult>();
    map["simulation_data"] = boost::shared_ptr<SimulationData>();
    map["simulation_analysis"] = analysis;
    map["same_analysis"] = analysis;
    map["section_elements"] = ci::heat_conduction_3d::SectionElementList{};

    std::ostringstream out;
    {
        boost::archive::binary_oarchive archive(out);
        const boost::shared_ptr<ci::AlgorithmValidator> stored = node;
        archive << stored;
    }
    for (const char* name : {"ci_hc3d_simulation_result_ptr_t", "ci_hc3d_simulation_data_ptr_t",
                             "ci_hc3d_simulation_analysis_ptr_t", "ci_hc3d_section_elements_vec_t"})
        EXPECT_NE(out.str().find(name), std::string::npos) << name;

    for (int reader = 0; reader < 2; ++reader)
    {
        SCOPED_TRACE(reader == 0 ? "checked archive" : "binary_iarchive");
        std::istringstream in(out.str());
        boost::shared_ptr<ci::AlgorithmValidator> loaded;
        if (reader == 0)
        {
            ci::serialization::CheckedBinaryIArchive archive(in);
            archive >> loaded;
        }
        else
        {
            boost::archive::binary_iarchive archive(in);
            archive >> loaded;
        }
        const auto& values =
            boost::dynamic_pointer_cast<ci::ParameterMapAlgorithmValidator>(loaded)->getParameterMap();
        EXPECT_FALSE(boost::any_cast<boost::shared_ptr<SimulationResult>>(values.at("simulation_result")));
        EXPECT_FALSE(boost::any_cast<boost::shared_ptr<SimulationData>>(values.at("simulation_data")));
        const auto first =
            boost::any_cast<boost::shared_ptr<SimulationAnalysis>>(values.at("simulation_analysis"));
        const auto second =
            boost::any_cast<boost::shared_ptr<SimulationAnalysis>>(values.at("same_analysis"));
        ASSERT_TRUE(first);
        EXPECT_EQ(first, second) << "written once, loaded as one object";
        EXPECT_DOUBLE_EQ(first->global_analysis.dew_area, 0.25);
        EXPECT_TRUE(boost::any_cast<ci::heat_conduction_3d::SectionElementList>(values.at("section_elements"))
                        .empty());
    }
}

TEST_F(SimulationValuesTest, CopiesStayWholeWhenTheSourceIsReduced)
{
    SimulationResult result(2, 60.0, {1.0, 2.0, 3.0}, false);
    result.coefficients = {4.0, 5.0};
    result.corner_flows.assign(4, ci::math::vec3<double>(1, 2, 3));
    result.dz_coefficients = {6.0};
    const SimulationResult resultCopy(result);
    result.clear();
    EXPECT_EQ(resultCopy.temperatures, (std::vector<double>{1.0, 2.0, 3.0}));
    EXPECT_EQ(resultCopy.coefficients, (std::vector<double>{4.0, 5.0}));
    EXPECT_EQ(resultCopy.corner_flows.size(), 4u);
    EXPECT_EQ(resultCopy.dz_coefficients, std::vector<double>{6.0});
    EXPECT_DOUBLE_EQ(resultCopy.time, 60.0);

    const auto previous = boost::make_shared<SimulationAnalysis>();
    SimulationAnalysis analysis;
    analysis.prev_analysis = previous;
    analysis.boundary_analysis.resize(3);
    analysis.boundary_analysis[1].dew_area = 0.5;
    analysis.masked_boundary_analysis.resize(3);
    analysis.volume_tets = {{0, 1}, {2}};
    const SimulationAnalysis analysisCopy(analysis);
    analysis.makeMinimal();
    analysis.clear();
    EXPECT_EQ(analysisCopy.prev_analysis, previous) << "the one thing the copy shares";
    ASSERT_EQ(analysisCopy.boundary_analysis.size(), 3u);
    EXPECT_DOUBLE_EQ(analysisCopy.boundary_analysis[1].dew_area, 0.5);
    EXPECT_EQ(analysisCopy.volume_tets.size(), 2u);
}

} // namespace
