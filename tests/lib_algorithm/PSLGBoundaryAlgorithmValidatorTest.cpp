// Boundary detection run through a small pipeline: an areas-graph node, the
// step with its parameter and global-parameter nodes, the boundary-graph node
// and a node that receives the closures. Expected cavities are the grooves
// and voids drawn (lengths in millimetres in the helpers).

#include "Graph2DExportKeys.h"
#include "PSLGBoundaryAlgorithmValidatorInst.h"
#include "ProcessLog.h"
#include "algorithm_validator/ParameterMapAlgorithmValidator.h"
#include "geometry/graph2D/algorithm/GetBoundaryPaths.h"
#include "geometry/graph2D/algorithm_validator/Graph2DAlgorithmValidator.h"
#include "geometry/graph2D/algorithm_validator/PSLGBoundaryCavitySetup.h"
#include "math/vec4.h"
#include "parameter/Descriptors.h"
#include "parameter/Parameters.h"

#include "../ci/algorithm_validator/TestArchive.h"
#include "../lib_core/BoostLeakPause.h"
#include "serialization/CheckedBinaryIArchive.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <list>
#include <string>
#include <vector>

namespace pslg_boundary_test
{

using ci::AlgorithmValidator;
using ci::ParameterMap;
using ci::ParameterMapAlgorithmValidator;
using ci::geometry::AreasGraph2D;
using ci::geometry::BoundaryGraph2D;
using ci::geometry::Graph2DAlgorithmValidator;
using ci::geometry::PathClosureSimple;
using ci::geometry::PSLGBoundaryParameters;
using Step = ci::geometry::BoundaryPSLGAlgorithmValidator;
using Material = ci::heat_conduction_2d::Material;
using Rule = ci::geometry::CyclicHolesISOAlgorithm;
using Vec = BoundaryGraph2D::vec2_t;

// It is a node, so connect() accepts it, and also a PathClosureReceiver, so it can be handed the
// closures. A test reads what arrived straight from its public fields, without validating the sink
// itself.
class ClosureSink : public AlgorithmValidator, public ci::geometry::PathClosureReceiver
{
public:
    ClosureSink() : AlgorithmValidator("increased_resistance") {}
    void setClosures(const std::list<PathClosureSimple>& list) override
    {
        // The list is copied over the previous one, so a second delivery replaces the first. The
        // call counter tells "nothing was delivered" apart from "the same list was delivered
        // again".
        closures = list;
        ++calls;
    }
    int getRequiredSteps() const override { return 0; }
    std::list<PathClosureSimple> closures;
    int calls = 0;
};

// Corners come in millimetres and are stored in metres, so 50 becomes 0.05. The callers list
// outlines counter-clockwise and do not repeat the first corner at the end.
AreasGraph2D::cycle_t* addArea(AreasGraph2D& graph, std::initializer_list<std::pair<double, double>> mm)
{
    std::list<Vec> points;
    for (const auto& p : mm)
        points.emplace_back(p.first / 1000.0, p.second / 1000.0);
    auto* cycle = graph.addCycle(points, nullptr);
    // The default material makes the cycle a region of its own. The voids in the ISO 6946 test
    // skip this call: they are added with addCycle and tied to their outer block by addSubcycles.
    graph.updateCycle(cycle, Material());
    return cycle;
}

// Three nodes feed the step (areas, its own parameters, the global parameters), and the step feeds
// the boundary node and, if wanted, the sink. Tests draw into areas, validate the step and read
// boundary, because the nodes hold the same graphs through shared pointers. The declaration order
// matters: members are initialised from top to bottom, and areasNode and boundaryNode are built
// from the graphs above them.
struct Pipeline
{
    boost::shared_ptr<AreasGraph2D> areas = boost::make_shared<AreasGraph2D>(Vec(1, 1), true);
    boost::shared_ptr<BoundaryGraph2D> boundary = boost::make_shared<BoundaryGraph2D>();
    boost::shared_ptr<Graph2DAlgorithmValidator> areasNode =
        boost::make_shared<Graph2DAlgorithmValidator>("areas", areas);
    boost::shared_ptr<Graph2DAlgorithmValidator> boundaryNode =
        boost::make_shared<Graph2DAlgorithmValidator>("boundary", boundary);
    boost::shared_ptr<ParameterMapAlgorithmValidator> parameters = boost::make_shared<ParameterMapAlgorithmValidator>(
        "pslg_boundary_parameters", PSLGBoundaryParameters::getParameterDescriptors());
    // The descriptor list is empty, so no global parameter is declared here. The horizontal-flow
    // case writes flow_direction_hint into the map by hand.
    boost::shared_ptr<ParameterMapAlgorithmValidator> global =
        boost::make_shared<ParameterMapAlgorithmValidator>("global_parameters", ci::DescriptorList());
    boost::shared_ptr<Step> step = boost::make_shared<Step>("pslg_boundary");
    boost::shared_ptr<ClosureSink> sink = boost::make_shared<ClosureSink>();

    explicit Pipeline(const std::string& alternative, bool withSink = true)
    {
        // This may run before the nodes are connected, since parameters and step already exist
        // when the constructor body starts.
        setAlternative(alternative);
        AlgorithmValidator::connect(areasNode, step, "areas", "pslg_boundary");
        AlgorithmValidator::connect(parameters, step, "parameters", "pslg_boundary");
        AlgorithmValidator::connect(global, step, "global_parameters", "pslg_boundary");
        AlgorithmValidator::connect(step, boundaryNode, "pslg_boundary", "boundary");
        if (withSink)
        {
            // The sink hangs on two sources, the step and the global parameters. With withSink set
            // to false the step has the boundary node as its sole output.
            AlgorithmValidator::connect(step, sink, "pslg_boundary", "increased_resistance");
            AlgorithmValidator::connect(global, sink, "global_parameters", "increased_resistance");
        }
        // One worker for the pipelines of this file. That the number of workers does not change
        // the closures is checked on the search itself, in PathClosureSearchTest.
        step->setClosureSearchWorkers(1);
    }
    // Puts a fresh map holding just the descriptor name in place of the old one, so options
    // written through detection() before this call are lost and must be set after it. The map is
    // written directly, hence the explicit invalidate(): it makes the next validate() compute
    // again.
    void setAlternative(const std::string& alternative)
    {
        ParameterMap detection;
        detection["__descriptor_name__"] = alternative;
        parameters->getParameterMap()["cavity_detection"] = detection;
        step->invalidate();
    }
    // Returns the map stored inside the parameters, so writes take effect in place. The entry must
    // exist, which the constructor ensures through setAlternative(). Do not keep the reference
    // across another setAlternative(), which replaces the stored map. Writing here does not
    // invalidate the step; the tests do it before the first validation.
    ParameterMap& detection() { return *ci::pparam("cavity_detection", parameters->getParameterMap()); }
    // Picks cycles by material type from the output graph. The pointers belong to that graph, so
    // ask again after each validation instead of keeping them.
    std::vector<BoundaryGraph2D::cycle_t*> cavities() const
    {
        std::vector<BoundaryGraph2D::cycle_t*> found;
        for (auto* cycle : boundary->getCycles())
            if (cycle->m_type == Material::Cavity)
                found.push_back(cycle);
        return found;
    }
};

// A block of 50 x 20 mm with a groove cut 4 mm down from its top edge. The right wall stays at x +
// 26 and the width moves the left one: a width of 1.5 puts the mouth between x + 24.5 and x + 26
// and gives a groove of 6 square millimetres.
void addGroovedBlock(AreasGraph2D& graph, double x, double width)
{
    addArea(graph, {{x, 0}, {x + 50, 0}, {x + 50, 20}, {x + 26, 20}, {x + 26, 16}, {x + 26 - width, 16},
                    {x + 26 - width, 20}, {x, 20}});
}

TEST(PSLGBoundaryParametersTest, StartUpTableHoldsNineRowsInOrder)
{
    PSLGBoundaryParameters::applyStartupLayouts();
    PSLGBoundaryParameters::ostrelRev2017Layout(); // a second call changes nothing
    const auto& table = Step::getParameterDescriptors();
    // Compares addresses, not contents: the step has to hand out the very table that the
    // parameters class fills, so that start-up changes reach both.
    EXPECT_EQ(&table, &PSLGBoundaryParameters::getParameterDescriptors());
    struct Row
    {
        const char* key;
        std::vector<std::string> subBinds;
    };
    const Row rows[] = {
        {"none", {}},
        {"iso_15099",
         {"unventilated_cavity_material_color", "slightly_ventilated_cavity_material_color", "default_jamb_height"}},
        {"uni_en_10077_2_unventilated_2012",
         {"unventilated_cavity_material_color", "cavity_material_thickness", "default_ht"}},
        {"uni_en_10077_2_2012", {"unventilated_cavity_material_color", "cavity_material_thickness", "default_ht"}},
        {"uni_en_10077_2_unventilated", {"unventilated_cavity_material_color", "use_2012_rsb_slightly"}},
        {"uni_en_10077_2_ox1",
         {"unventilated_cavity_material_color", "slightly_ventilated_cavity_material_color", "use_2012_rsb_slightly"}},
        {"uni_en_10077_2",
         {"unventilated_cavity_material_color", "slightly_ventilated_cavity_material_color", "use_2012_rsb_slightly"}},
        {"en_iso_6946", {"unventilated_cavity_material_color", "skip_300_mm", "skip_500_mm", "default_ht"}},
    };
    // Eight rows are alternatives bound to the same key, cavity_detection, and the ninth is the
    // separate anisotropic_gas switch. The loop below therefore stops at 8 and the last row is
    // checked on its own.
    ASSERT_EQ(table.size(), 9u);
    for (std::size_t k = 0; k < 8; ++k)
    {
        SCOPED_TRACE(rows[k].key);
        const ParameterMap& d = table[k];
        EXPECT_EQ(boost::any_cast<std::string>(d.at("bind")), "cavity_detection");
        EXPECT_EQ(boost::any_cast<std::string>(d.at("__descriptor_name__")), rows[k].key);
        // The presence of the key counts, not its value. Just the first row, "none", may carry it.
        EXPECT_EQ(d.count("__need_type_choice__") != 0, k == 0);
        // Casting to a const reference avoids copying the nested list, and any_cast throws if the
        // entry holds another type, which fails the test.
        const auto& sub = boost::any_cast<const ci::DescriptorList&>(d.at("parameter_map"));
        ASSERT_EQ(sub.size(), rows[k].subBinds.size());
        for (std::size_t s = 0; s < sub.size(); ++s)
            EXPECT_EQ(boost::any_cast<std::string>(sub[s].at("bind")), rows[k].subBinds[s]);
    }
    EXPECT_EQ(boost::any_cast<std::string>(table[8].at("bind")), "anisotropic_gas");
    EXPECT_EQ(boost::any_cast<bool>(table[8].at("default")), true);

    // Row 3 is uni_en_10077_2_2012; its entry 1 is the cavity thickness and entry 2 is default_ht.
    // The upper limit 3.4028235e38 is the largest float, so in effect the thickness has no
    // maximum.
    const auto& radiosity = boost::any_cast<const ci::DescriptorList&>(table[3].at("parameter_map"));
    EXPECT_EQ(boost::any_cast<float>(radiosity[1].at("default")), 0.05f);
    EXPECT_EQ(boost::any_cast<float>(radiosity[1].at("max")), 3.4028235e38f);
    const auto& iso15099 = boost::any_cast<const ci::DescriptorList&>(table[1].at("parameter_map"));
    EXPECT_EQ(boost::any_cast<float>(iso15099[2].at("default")), 1.0f);
    EXPECT_EQ(boost::any_cast<float>(iso15099[2].at("min")), 0.001f);
    // Both alternatives have a default_ht, but with different choice lists, three entries against
    // two, so an index into one list does not fit the other. The second member of a choice is the
    // value compared with the stored string.
    ci::ChoiceList radiosityChoices;
    ci::getDescriptorChoices(radiosity[2], radiosityChoices);
    const auto& iso6946 = boost::any_cast<const ci::DescriptorList&>(table[7].at("parameter_map"));
    ci::ChoiceList iso6946Choices;
    ci::getDescriptorChoices(iso6946[3], iso6946Choices);
    ASSERT_EQ(radiosityChoices.size(), 3u);
    ASSERT_EQ(iso6946Choices.size(), 2u);
    EXPECT_EQ(radiosityChoices[1].second, "radiation");
    EXPECT_EQ(iso6946Choices[0].second, "convection_radiation");
    EXPECT_EQ(boost::any_cast<std::string>(radiosity[2].at("default")), "isotropic_convection_radiation");
    EXPECT_EQ(boost::any_cast<std::string>(iso6946[3].at("default")), "isotropic_convection_radiation");

    // Eight rows compete for the key cavity_detection when a default map is built. The result has
    // to be the row marked for type choice, "none", and not the last row written.
    ParameterMap defaults;
    ci::makeDefault(defaults, table, false, true);
    std::string chosen;
    ci::get_param("__descriptor_name__", *ci::pparam("cavity_detection", defaults), chosen);
    EXPECT_EQ(chosen, "none");
}

TEST(PSLGBoundaryParametersTest, RuleAndCavityMaterialsOfEveryAlternative)
{
    // The second pair of cavity type and transmission is read only when two materials are
    // expected; with one or none it is filled with zeros. The jamb flag says whether
    // default_jamb_height reaches the material (2.5) or the material keeps 1.0.
    struct Case
    {
        const char* name;
        bool rsb;
        Rule rule;
        std::size_t materials;
        int firstCavityType;
        int firstTransmission;
        int secondCavityType;
        int secondTransmission;
        bool jamb;
    };
    const int iso = Material::IsotropicConvectionRadiation;
    const int conv = Material::ConvectionRadiation;
    // The r.s.b. switch changes the rule and not the materials: uni_en_10077_2 goes from
    // ISO10077_2 to ISO10077_2Rsb2012 with the same two cavity types. The unventilated alternative
    // ignores the switch. The uni_en and en_iso spellings lead to the same rule, and an unknown
    // name falls back to None with no materials.
    const Case cases[] = {
        {"uni_en_10077_2", false, Rule::ISO10077_2, 2, 3, conv, 4, conv, true},
        {"uni_en_10077_2", true, Rule::ISO10077_2Rsb2012, 2, 3, conv, 4, conv, true},
        {"en_iso_10077_2", false, Rule::ISO10077_2, 2, 3, conv, 4, conv, true},
        {"uni_en_10077_2_ox1", false, Rule::Simplified10077_2, 2, 3, iso, 4, iso, true},
        {"uni_en_10077_2_ox1", true, Rule::Simplified10077_2Rsb2012, 2, 3, iso, 4, iso, true},
        {"uni_en_10077_2_unventilated", false, Rule::ISO10077_2Unventilated, 1, 3, conv, 0, 0, true},
        {"en_iso_10077_2_unventilated", true, Rule::ISO10077_2Unventilated, 1, 3, conv, 0, 0, true},
        {"uni_en_10077_2_2012", false, Rule::ISO10077_2Radiosity, 1, 7, Material::Radiation, 0, 0, true},
        {"uni_en_10077_2_unventilated_2012", false, Rule::ISO10077_2RadiosityUnventilated, 1, 7,
         Material::Radiation, 0, 0, true},
        {"iso_15099", false, Rule::ISO15099, 2, 11, conv, 12, Material::HeatTransmissionDefault, true},
        {"en_iso_6946", false, Rule::ISO6946, 1, 0, Material::Radiation, 0, 0, false},
        {"none", false, Rule::None, 0, 0, 0, 0, 0, false},
        {"no_such_standard", false, Rule::None, 0, 0, 0, 0, 0, false},
        {"", false, Rule::None, 0, 0, 0, 0, 0, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.name) + (c.rsb ? " with r.s.b." : ""));
        ParameterMap detection;
        // The last case leaves the key out altogether, so it covers a map without any descriptor
        // name.
        if (*c.name != '\0')
            detection["__descriptor_name__"] = std::string(c.name);
        // The options are set alike for every alternative, including those that do not use them.
        // So "radiation" has to show up for the radiosity rules and ISO 6946, while iso_15099 and
        // the other 10077-2 alternatives must keep their own transmission.
        detection["use_2012_rsb_slightly"] = c.rsb;
        detection["default_ht"] = std::string("radiation");
        detection["default_jamb_height"] = 2.5f;
        detection["cavity_material_thickness"] = 0.02f;
        // Just the unventilated colour is given. The second material must then take its fallback
        // colour, (0, 0.9, 0, 1), which the last check of the loop expects.
        detection["unventilated_cavity_material_color"] = ci::math::vec4<float>(0.1f, 0.2f, 0.3f, 1.0f);
        const auto setup = ci::geometry::pslg_boundary_detail::cavitySetup(detection);
        EXPECT_EQ(setup.rule, c.rule);
        // Detection is on exactly when there is a material to give to the cavities, so the two
        // unknown names and "none" switch it off.
        EXPECT_EQ(setup.detect, c.materials > 0);
        ASSERT_EQ(setup.materials.size(), c.materials);
        for (std::size_t k = 0; k < setup.materials.size(); ++k)
        {
            const Material& m = setup.materials[k];
            EXPECT_EQ(m.m_type, Material::Cavity);
            EXPECT_EQ(m.m_cavityType, k == 0 ? c.firstCavityType : c.secondCavityType);
            EXPECT_EQ(m.m_cavityHeatTransmission, k == 0 ? c.firstTransmission : c.secondTransmission);
            EXPECT_FLOAT_EQ(static_cast<float>(m.m_dThickness), 0.02f);
            EXPECT_FLOAT_EQ(static_cast<float>(m.m_dJambHeight), c.jamb ? 2.5f : 1.0f);
            EXPECT_EQ(m.m_color, k == 0 ? ci::math::vec4<float>(0.1f, 0.2f, 0.3f, 1.0f)
                                        : ci::math::vec4<float>(0.0f, 0.9f, 0.0f, 1.0f));
        }
    }
}

// The log text is shared and keeps growing from test to test. A test notes its length first and
// then looks at the tail alone. If the log became shorter than the noted length, substr would
// throw.
std::string logSince(std::size_t from)
{
    return calculationLogText().substr(from);
}

// The search resumes one character after each hit, so overlapping hits count too: "aa" occurs
// twice in "aaa".
std::size_t countOf(const std::string& text, const std::string& what)
{
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

TEST(PSLGBoundaryAlgorithmValidatorTest, GrooveBecomesACavityAndClosuresReachTheNextStep)
{
    Pipeline p("uni_en_10077_2");
    addGroovedBlock(*p.areas, 0, 1.5);
    const std::size_t logStart = calculationLogText().size();
    ASSERT_TRUE(p.step->validate());
    EXPECT_TRUE(p.step->isValid());
    // Once the step is valid it has no progress steps left to claim.
    EXPECT_EQ(p.step->getRequiredSteps(), 0);
    const auto cavities = p.cavities();
    ASSERT_EQ(cavities.size(), 1u);
    // The groove is 1.5 mm wide and 4 mm deep, so the cavity must measure 6e-6 square metres: it
    // fills the groove up to the mouth and no further.
    EXPECT_NEAR(ci::geometry::getCycleArea(*cavities[0]), 1.5 * 4 * 1e-6, 1e-12);
    EXPECT_EQ(cavities[0]->m_cavityType, Material::Cavity10077Unventilated);
    EXPECT_EQ(cavities[0]->m_strName, L"10077 unventilated");
    // The sink was never validated, so the closure got here while the step was validated.
    ASSERT_EQ(p.sink->closures.size(), 1u);
    EXPECT_EQ(p.sink->closures.front().type, 0);
    const std::string log = logSince(logStart);
    // The timing lines are matched by their beginning, because the measured times differ from run
    // to run.
    for (const char* line : {"PSLG boundary algorithm started\n", "Boundary paths detection time: ",
                             "Number of boundary paths: 1\n", "solve time: ", "peeling time: ", "generation time: ",
                             "total time: "})
        EXPECT_NE(log.find(line), std::string::npos) << line;
    EXPECT_NE(log.find("\n\n"), std::string::npos);
}

TEST(PSLGBoundaryAlgorithmValidatorTest, NoneCopiesTheAreasAndCarriesBoundaryIdsOver)
{
    Pipeline p("none");
    addGroovedBlock(*p.areas, 0, 1.5);
    ASSERT_TRUE(p.step->validate());
    EXPECT_TRUE(p.cavities().empty());
    ASSERT_EQ(p.boundary->getCycles().size(), 1u);
    // Marks the output graph by hand, as if boundary conditions had been assigned after the first
    // run. The step has to read these ids from its old output before it rebuilds it.
    for (auto* arch : p.boundary->getArches())
        arch->boundaryID = 5;
    // Without this the step would still count as valid and the second validate() would have
    // nothing to do, so the ids would survive trivially.
    p.step->invalidate();
    const std::size_t logStart = calculationLogText().size();
    ASSERT_TRUE(p.step->validate());
    // The exact match shows two things: the step did run again, and under "none" it logs no path
    // count and no timings.
    EXPECT_EQ(logSince(logStart), "PSLG boundary algorithm started\n");
    for (const auto* arch : p.boundary->getArches())
        EXPECT_EQ(arch->boundaryID, 5);

    // Ids also survive a run that adds a cavity; the groove's faces now lie
    // between two regions and take none.
    p.setAlternative("uni_en_10077_2");
    ASSERT_TRUE(p.step->validate());
    EXPECT_EQ(p.cavities().size(), 1u);
    for (const auto* arch : p.boundary->getArches())
    {
        // Lists the regions that touch the arch. A groove wall touches the block and the cavity,
        // so its size is 2 and it gets -1. The mouth touches one region, but that is the cavity,
        // so it gets -1 as well. The remaining outline touches the block alone and keeps 5.
        const auto& along = *p.boundary->getArchAdjacencyMap().at(arch->getID());
        // The block's outline keeps its id; the cavity's mouth is new and has none.
        const bool blockOutline = along.size() == 1 && along.front().first->m_type != Material::Cavity;
        EXPECT_EQ(arch->boundaryID, blockOutline ? 5 : -1);
    }
}

TEST(PSLGBoundaryAlgorithmValidatorTest, ProgressPerPathAndAtTheEnd)
{
    // Both runs add up to 100 steps. With 4 paths each reports 1 and the end reports the remaining
    // 96. With 150 paths one step each would exceed 100, so the paths stay silent and the whole
    // 100 comes at the end.
    for (int blocks : {4, 150})
    {
        Pipeline p("uni_en_10077_2");
        // Squares of 5 mm at a distance of 10 mm do not touch, so each one gives a boundary path
        // of its own.
        for (int k = 0; k < blocks; ++k)
            addArea(*p.areas, {{k * 10.0, 0}, {k * 10.0 + 5, 0}, {k * 10.0 + 5, 5}, {k * 10.0, 5}});
        std::vector<int> reports;
        p.step->setStepNotifier([&reports](int steps, const std::wstring& text) {
            EXPECT_TRUE(text.empty());
            reports.push_back(steps);
        });
        ASSERT_TRUE(p.step->validate());
        const std::vector<int> expected = blocks == 4 ? std::vector<int>{1, 1, 1, 1, 96} : std::vector<int>{100};
        EXPECT_EQ(reports, expected) << blocks << " paths";
    }
}

TEST(PSLGBoundaryAlgorithmValidatorTest, StopDuringTheThirdOfFivePathsLeavesEverythingAsItWas)
{
    Pipeline p("uni_en_10077_2");
    for (int k = 0; k < 5; ++k)
        addGroovedBlock(*p.areas, k * 100.0, 1.5);
    // Three is a marker that neither an emptied list (0) nor a full result (5) could match, so any
    // write to the sink would show.
    p.sink->closures.resize(3);
    const std::size_t cyclesBefore = p.boundary->getCycles().size();
    int reports = 0;
    p.step->setStepNotifier([&](int, const std::wstring&) {
        // Each path reports once, so the second report comes when two paths are finished. The stop
        // is raised from inside the notifier, while validate() is still running, and has to take
        // effect before all five paths are done.
        if (++reports == 2)
            p.step->stop();
    });
    const std::size_t logStart = calculationLogText().size();
    EXPECT_FALSE(p.step->validate());
    EXPECT_FALSE(p.step->isValid());
    EXPECT_EQ(p.boundary->getCycles().size(), cyclesBefore);
    EXPECT_EQ(p.sink->closures.size(), 3u);
    EXPECT_EQ(p.sink->calls, 0);
    const std::string log = logSince(logStart);
    // At most two paths may have got as far as generation. The total is logged at the end of a
    // complete run, so it must be missing.
    EXPECT_LE(countOf(log, "generation time: "), 2u);
    EXPECT_EQ(log.find("total time: "), std::string::npos);

    // An empty notifier removes the callback. No invalidate() is needed before the next
    // validation, because the stopped run left the step invalid. The earlier stop must not carry
    // over to it.
    p.step->setStepNotifier(AlgorithmValidator::StepNotifier());
    ASSERT_TRUE(p.step->validate()) << "the next validation recomputes";
    EXPECT_EQ(p.cavities().size(), 5u);
}

TEST(PSLGBoundaryAlgorithmValidatorTest, Iso6946SkipsVoidsByTheirExtentAlongTheFlow)
{
    struct Case
    {
        double voidHeight; // mm, along the flow (hint 0: downwards)
        bool skip300;
        bool skip500;
        bool processed;
    };
    // A void is skipped only when it is longer than an enabled limit: 300 mm with the 300 mm limit
    // on is still processed, 400 mm is not. Each switch works alone, so 400 mm passes when just
    // the 500 mm limit is on, and 600 mm passes when both are off.
    const Case cases[] = {{400, true, true, false}, {300, true, true, true}, {400, false, true, true},
                          {600, false, true, false}, {600, false, false, true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.voidHeight);
        Pipeline p("en_iso_6946");
        p.detection()["skip_300_mm"] = c.skip300;
        p.detection()["skip_500_mm"] = c.skip500;
        auto* outer = addArea(*p.areas, {{0, 0}, {100, 0}, {100, 700}, {0, 700}});
        // The void runs clockwise, against the direction of the outer block. It is 80 mm wide in
        // each case, so the height alone decides.
        std::list<Vec> voidPoints{Vec(0.01, 0.01), Vec(0.01, 0.01 + c.voidHeight / 1000.0),
                                  Vec(0.09, 0.01 + c.voidHeight / 1000.0), Vec(0.09, 0.01)};
        auto* hole = p.areas->addCycle(voidPoints, nullptr);
        p.areas->addSubcycles(outer, {hole});
        ASSERT_TRUE(p.step->validate());
        EXPECT_EQ(p.cavities().size(), c.processed ? 1u : 0u);
    }
    // Horizontal flow measures the 80 mm width: never skipped.
    Pipeline p("en_iso_6946");
    // The same 600 mm high void is now measured across: 90 - 10 = 80 mm, below both limits.
    p.global->getParameterMap()["flow_direction_hint"] = 2;
    auto* outer = addArea(*p.areas, {{0, 0}, {100, 0}, {100, 700}, {0, 700}});
    auto* hole = p.areas->addCycle(std::list<Vec>{Vec(0.01, 0.01), Vec(0.01, 0.61), Vec(0.09, 0.61), Vec(0.09, 0.01)},
                                   nullptr);
    p.areas->addSubcycles(outer, {hole});
    ASSERT_TRUE(p.step->validate());
    EXPECT_EQ(p.cavities().size(), 1u);
}

TEST(PSLGBoundaryAlgorithmValidatorTest, WrongWiringThrowsBeforeAnythingIsWritten)
{
    // This step has its output connected but no inputs. The log must stay empty, so the inputs are
    // checked before the "started" line is written.
    auto step = boost::make_shared<Step>("pslg_boundary");
    auto boundary = boost::make_shared<BoundaryGraph2D>();
    auto boundaryNode = boost::make_shared<Graph2DAlgorithmValidator>("boundary", boundary);
    AlgorithmValidator::connect(step, boundaryNode, "pslg_boundary", "boundary");
    const std::size_t logStart = calculationLogText().size();
    EXPECT_THROW(step->validate(), AlgorithmValidator::Error);
    EXPECT_EQ(logSince(logStart), "");

    Pipeline p("none");
    // Here the areas are connected but no boundary node is. The pipeline above merely lends its
    // areas node; its own step is not validated.
    auto noOutput = boost::make_shared<Step>("pslg_boundary");
    AlgorithmValidator::connect(p.areasNode, noOutput, "areas", "x");
    EXPECT_THROW(noOutput->validate(), AlgorithmValidator::Error);
}

TEST(PSLGBoundaryAlgorithmValidatorTest, ArchiveRoundTripAndNewerVersion)
{
    // Saved and loaded through a pointer to the base class, so the archive has to record the real
    // type. The dynamic_cast below shows that it was restored. The no_header flag must be the same
    // on both sides, otherwise the reader would take data for a header or the other way round.
    const boost::shared_ptr<AlgorithmValidator> base = boost::make_shared<Step>("pslg_boundary");
    const std::string bytes = ci::test::saveToBytes(base, boost::archive::no_header);
    boost::shared_ptr<AlgorithmValidator> loaded;
    ci::test::loadFromBytes<ci::serialization::CheckedBinaryIArchive>(bytes, loaded, boost::archive::no_header);
    ASSERT_NE(dynamic_cast<Step*>(loaded.get()), nullptr);
    EXPECT_EQ(loaded->getName(), "pslg_boundary");
    EXPECT_TRUE(loaded->isStoppable());

    // Writing version 1 over the stored one changes nothing, which proves that the helper hits the
    // right place and that the current version is 1. Only then does version 2 below stand for a
    // newer archive.
    ASSERT_EQ(ci::test::withVersionAt(bytes, "pslg_boundary_validator_t", 1, 1), bytes);
    // Lives until the end of the test, so it spans the load below that is expected to throw
    // halfway.
    const graph2d_test::BoostLeakPause pause;
    try
    {
        ci::test::loadFromBytes(ci::test::withVersionAt(bytes, "pslg_boundary_validator_t", 1, 2), loaded,
                                boost::archive::no_header);
        // Reached only if the load did not throw. An exception that is not a runtime_error, such
        // as Boost's own archive_exception, is not caught here and fails the test too.
        FAIL() << "a newer version must be refused";
    }
    catch (const std::runtime_error& e)
    {
        EXPECT_STREQ(e.what(), "Obsolete software");
    }
}

} // namespace pslg_boundary_test
