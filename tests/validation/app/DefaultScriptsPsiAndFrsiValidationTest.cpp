// The linear thermal transmittance ψ and the temperature factor fRsi of the plane three-layer wall
// (masonry 0.25 m, λ 0.8; insulation 0.10 m, λ 0.04; render 0.02 m, λ 0.9 W/(mK); 1.0 m high,
// adiabatic cuts above and below, 20 °C inside, −5 °C outside), saved as a project and simulated
// headless through the program's default scripts.
//
// ψ (EN ISO 10211 clause 10, EN ISO 14683): ψ = L2D − Σ U·l over the ψ section elements, less
// their own "psi" values. A wall without a junction has no thermal bridge: one element along the
// whole 1.0 m wall whose width crosses it measures the one-dimensional U = 1 / (Rsi + Σd/λ + Rse)
// with Rsi 0.13 and Rse 0.04 m²K/W (EN ISO 6946 table 7), and L2D = U·1.0 m, so ψ = 0; with
// "psi" = 0.05 W/(mK) on the element ψ = −0.05 W/(mK).
//
// fRsi (EN ISO 13788 clause 3): fRsi = (θsi,min − θe) / (θi − θe). The surface-condensation and
// mould values carry Rsi 0.25 m²K/W (EN ISO 13788's internal surface resistance) and Rse 0.04; the wall
// conducts in one dimension, so θsi = θi − Rsi·(θi − θe) / R with
//   R = 0.25 + 0.25/0.8 + 0.10/0.04 + 0.02/0.9 + 0.04 = 3.1247222 m²K/W,
// hence fRsi = 1 − 0.25 / 3.1247222 = 0.919993 and θsi,min = −5 + 25·0.919993 = 17.99982 °C.

#include "../../app/DefaultScriptsTestSupport.h"
#include "../../app/PlaneWallDocument.h"
#include "../lib_core/SpecialElementsProjectFixture.h"

#include "algorithm_validator/ParameterMapAlgorithmValidator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace Veltrin::test
{
namespace
{

constexpr double kFlowsR = 0.13 + 0.25 / 0.8 + 0.10 / 0.04 + 0.02 / 0.9 + 0.04;
constexpr double kDewR = 0.25 + 0.25 / 0.8 + 0.10 / 0.04 + 0.02 / 0.9 + 0.04;

std::string bindOf(const ci::ParameterMap& row)
{
    std::string bind;
    ci::get_param("bind", row, bind);
    return bind;
}

// The binds of a run's page in the Results panel, in their order.
std::vector<std::string> pageBinds(const DefaultScriptsRun& run, const std::string& key)
{
    std::vector<std::string> binds;
    const ci::ParameterMap* page = run.descriptor(key);
    const auto found = page ? page->find("parameter_map") : ci::ParameterMap::const_iterator();
    if (!page || found == page->end())
        return binds;
    // The rows as the scripts left them: a list of values, each a row.
    if (const auto* maps = boost::any_cast<ci::DescriptorList>(&found->second))
        for (const ci::ParameterMap& row : *maps)
            binds.push_back(bindOf(row));
    if (const auto* values = boost::any_cast<std::vector<boost::any>>(&found->second))
        for (const boost::any& value : *values)
            if (const auto* row = boost::any_cast<ci::ParameterMap>(&value))
                binds.push_back(bindOf(*row));
    return binds;
}

std::ptrdiff_t positionOf(const std::vector<std::string>& binds, const std::string& bind)
{
    const auto found = std::find(binds.begin(), binds.end(), bind);
    return found == binds.end() ? -1 : found - binds.begin();
}

// The plane wall with one ψ section element along its whole height, its width across the wall.
boost::shared_ptr<ProjectData> wallWithElement(driver_project::PlaneWall& wall, double psi)
{
    auto document = newDefaultScriptsDocument();
    driver_project::DriverProject editors;
    editors.graph = document->getValidatorGraph();
    wall.build(editors);
    const double d = wall.thickness();
    auto element = special_elements_project::sectionElement(driver_project::Vec(d / 2, 0.0),
                                                            driver_project::Vec(d / 2, wall.height), d + 0.1);
    element->m_parameterMap["psi"] = psi;
    special_elements_project::setGroupKind(editors, special_elements_project::kSectionElementsKind);
    special_elements_project::setSectionElements(editors, {element});
    return document;
}

TEST(DefaultScriptsPsiAndFrsiValidationTest, AWallWithoutJunctionHasNoLinearThermalTransmittance)
{
    for (const double psi : {0.0, 0.05})
    {
        SCOPED_TRACE(testing::Message() << "element psi " << psi);
        driver_project::PlaneWall wall;
        const auto document = wallWithElement(wall, psi);
        setSteadyOption(*document, "compute_dew", false);
        setSteadyOption(*document, "compute_mold", false);
        const DefaultScriptsRun run = runDefaultScripts(*document);
        ASSERT_EQ(run.exitCode, 0) << run.standardError;
        const ci::ParameterMap* flows = run.simulation(1);
        ASSERT_TRUE(flows);
        EXPECT_NEAR(ci::dparam("l2d", *flows), wall.height / kFlowsR, 1e-4);
        EXPECT_NEAR(ci::dparam("psi", *flows), -psi, 1e-4);
        // A single-length element of no stated side gives the plain ψ, next to the run's L2D rows.
        EXPECT_EQ(flows->count("psi_i") + flows->count("psi_e"), 0u);
        const auto binds = pageBinds(run, "simulation_1");
        EXPECT_EQ(positionOf(binds, "psi"), positionOf(binds, "lf2d") + 1);
        EXPECT_NEAR(run.json.get<double>("simulation_1.psi", std::nan("")), -psi, 1e-4);
    }
}

TEST(DefaultScriptsPsiAndFrsiValidationTest, TheCondensationRunsGiveTheTemperatureFactor)
{
    driver_project::PlaneWall wall;
    const auto document = newDefaultScriptsDocument();
    buildPlaneWall(*document, wall);
    for (const char* variant : {"dew", "mold"})
    {
        setSurfaceResistance(*document, variant, wall.inside, 0.25);
        setSurfaceResistance(*document, variant, wall.outside, 0.04);
    }
    const DefaultScriptsRun run = runDefaultScripts(*document);
    ASSERT_EQ(run.exitCode, 0) << run.standardError;

    const double fRsi = 1.0 - 0.25 / kDewR;
    EXPECT_NEAR(fRsi, 0.919993, 1e-6);
    // The "Surf. cond." run, then the "Mold" run.
    for (const auto& [number, length] : {std::pair{2, "dew_length"}, std::pair{3, "mold_length"}})
    {
        SCOPED_TRACE(length);
        const ci::ParameterMap* condensation = run.simulation(number);
        ASSERT_TRUE(condensation);
        EXPECT_NEAR(ci::dparam("frsi", *condensation), fRsi, 2e-4);
        EXPECT_NEAR(ci::dparam("tsi_min", *condensation), wall.outsideAir + (wall.insideAir - wall.outsideAir) * fRsi,
                    5e-3);
        const auto binds = pageBinds(run, "simulation_" + std::to_string(number));
        EXPECT_EQ(positionOf(binds, "tsi_min"), positionOf(binds, length) + 1);
        EXPECT_EQ(positionOf(binds, "frsi"), positionOf(binds, length) + 2);
    }
    // The flows run is no condensation run: no fRsi there, and without ψ elements no ψ either.
    const ci::ParameterMap* flows = run.simulation(1);
    ASSERT_TRUE(flows);
    for (const char* key : {"frsi", "tsi_min", "psi", "psi_i", "psi_e"})
        EXPECT_EQ(flows->count(key), 0u) << key;
}

} // namespace
} // namespace Veltrin::test
