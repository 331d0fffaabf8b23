// The installation of generated thermal-bridge details into a section of the
// validator graph: the boundary list it rebuilds and couples, the lines,
// areas and section elements it adds, the hints, the marks on the outline,
// and the details it refuses with the section left as it was.

#include "BridgeGeneratorTSupport.h"
#include "BridgeGeneratorTestSupport.h"
#include "BridgeInstallation.h"
#include "ValidatorGraphTestSupport.h"

#include "algorithm_validator/DictionaryAlgorithmValidator.h"
#include "algorithm_validator/ParameterMapAlgorithmValidator.h"
#include "geometry/graph2D/algorithm_validator/Graph2DAlgorithmValidator.h"
#include "heat_conduction_2d/Boundary.h"
#include "heat_conduction_2d/SectionElement.h"
#include "math/vec4.h"
#include "parameter/Parameters.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace bridge_installation_test
{

using ci::ParameterMap;
using ci::heat_conduction_2d::Boundary;
using Veltrin::BridgeGenerator;
using Veltrin::BridgeGeneratorAlgorithmValidator2D;
using Veltrin::BridgeGeneratorInput;
using Veltrin::BridgeGeneratorOutput;
using Vec = ci::math::vec2<double>;
using Colour = ci::math::vec4<float>;
namespace vgt = validator_graph_test;

// The node must be a graph holder, since the result of the first cast is dereferenced unchecked. A
// holder whose graph is of another type gives a null pointer, so callers name the graph type that
// belongs to the node.
template <class G> boost::shared_ptr<G> graphOf(const vgt::NodePtr& node)
{
    return boost::dynamic_pointer_cast<G>(
        boost::dynamic_pointer_cast<ci::geometry::Graph2DAlgorithmValidator>(node)->getGraph());
}

// Null when the node holds no graph. Serves the one test that wires the validator by hand; the
// others get their nodes from bridge_installation::installer.
boost::shared_ptr<ci::geometry::Graph2DAlgorithmValidator> holder(const vgt::NodePtr& node)
{
    return boost::dynamic_pointer_cast<ci::geometry::Graph2DAlgorithmValidator>(node);
}

// A refused input shows up only as text in the output's inputError, so tests look there before
// they use the rest.
BridgeGeneratorOutput generated(const BridgeGeneratorInput& input)
{
    BridgeGeneratorOutput output;
    BridgeGenerator::generate(input, {}, output);
    return output;
}

// One fresh section of a project.
struct Section
{
    // The project and its graph come from the member initialisers below and so exist before this
    // body runs.
    Section()
    {
        vgt::initValueSerializer();
        Boundary::applyStartUpLayouts();
    }

    // A new validator on each call, not yet run, so a test can set a notifier first, read the
    // error afterwards or run it twice. It is const although installing changes the section:
    // constness does not reach through the graph pointer.
    boost::shared_ptr<BridgeGeneratorAlgorithmValidator2D>
    installer(const BridgeGeneratorOutput& detail) const
    {
        return bridge_installation::installer(*graph, detail);
    }
    // Drops the validator after the run; tests that need its error text keep the result of
    // installer() instead.
    bool install(const BridgeGeneratorOutput& detail) const { return installer(detail)->validate(); }

    int conditions() const { return int(vgt::dictionaryOf(*graph)->getValidators("boundaries").size()); }
    // Returns a copy, so a test may edit it without touching the section. A missing slot gives an
    // empty map, and the expectations then fail instead of a null node being dereferenced.
    ParameterMap condition(int id) const
    {
        const auto node = vgt::slot(*graph, "boundaries", ("boundary" + std::to_string(id)).c_str());
        return node ? node->getParameterMap() : ParameterMap();
    }
    ParameterMap coupling() const
    {
        const auto node = vgt::slot(*graph, "algorithm_parameters", "boundary_coupling");
        return node ? node->getParameterMap() : ParameterMap();
    }
    // The live map, unlike condition() and coupling(), so tests can set hints before an
    // installation. The node pointer is a temporary here: the reference stays good only while the
    // graph keeps that node.
    ParameterMap& globalParameters() const
    {
        return boost::dynamic_pointer_cast<ci::ParameterMapAlgorithmValidator>(
                   graph->getGlobalParametersValidator(0))
            ->getParameterMap();
    }
    // This and the two accessors below reach the same nodes that the installer helper is wired to,
    // so they show what an installation wrote.
    ci::geometry::LinesGraph2D& lines() const
    {
        return *graphOf<ci::geometry::LinesGraph2D>(graph->getConstructionLinesValidator(0));
    }
    ci::geometry::AreasGraph2D& areas() const
    {
        return *graphOf<ci::geometry::AreasGraph2D>(graph->getAreasValidator(0, 0));
    }
    ci::geometry::BoundaryGraph2D& boundary() const
    {
        return *graphOf<ci::geometry::BoundaryGraph2D>(graph->getBoundaryValidator(0, 0, 0));
    }
    // The whole graph as text. Equal texts before and after a run are how the refusal tests show
    // that nothing was changed.
    std::string state() const { return vgt::saveGraph(*graph); }

    // Must stay above graph, whose initialiser calls it. Members are destroyed in reverse order,
    // so the graph also goes before its project.
    vgt::Project project;
    std::unique_ptr<vgt::OpenGraph> graph = project.graph();
};

// For values stored as wide strings, such as names; narrowOf is for those stored as narrow ones,
// such as types and descriptor names. A failed read is not reported, the text simply starts out
// empty.
std::wstring textOf(const ParameterMap& map, const char* key)
{
    std::wstring text;
    ci::get_param(key, map, text);
    return text;
}

std::string narrowOf(const ParameterMap& map, const char* key)
{
    std::string text;
    ci::get_param(key, map, text);
    return text;
}

Colour colourOf(const ParameterMap& map)
{
    // No colour expected here has a component of -1, so one that was not read cannot match by
    // accident. Starting from zeros would already match three components of the adiabatic black.
    Colour colour(-1.0f, -1.0f, -1.0f, -1.0f);
    ci::get_param("color", map, colour);
    return colour;
}

// Compared by component, so a failure tells which channel is off.
void expectColour(const ParameterMap& map, const Colour& expected)
{
    const Colour c = colourOf(map);
    EXPECT_FLOAT_EQ(c.x, expected.x);
    EXPECT_FLOAT_EQ(c.y, expected.y);
    EXPECT_FLOAT_EQ(c.z, expected.z);
    EXPECT_FLOAT_EQ(c.w, expected.w);
}

// Even-odd test against the polygon of the cycle's arch starts.
template <class Cycle> bool insideOutline(const Cycle& cycle, const Vec& p)
{
    // Follows a ray from p towards larger x and flips at each edge it crosses. For the unit square
    // and (0.5, 0.5) only the side x = 1 lies to the right, one flip, so inside. The strict
    // comparison on both ends counts a shared corner once and skips horizontal edges, which also
    // keeps the division from a zero height. A point exactly on an edge may fall either way.
    bool inside = false;
    for (const auto* arch : cycle.getArches())
    {
        // Swapping the ends changes nothing but rounding, and the order of the arches does not
        // matter, so the test gives the same answer for either winding. Curved arches count as
        // their chords.
        const Vec a = arch->v1, b = arch->v2;
        if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y))
            inside = !inside;
    }
    return inside;
}

// The ids of the boundary arches lying on the segment from a to b.
std::vector<int> idsAlong(const ci::geometry::BoundaryGraph2D& boundary, const Vec& a, const Vec& b)
{
    // The cross product is zero on the line through a and b, and the second value is the position
    // along it, 0 at a and 1 at b. For a = (-1, 0), b = (1, 0) and p = (0, 0) they are 0 and 2 / 4
    // = 0.5. With a equal to b the division gives NaN, the comparisons fail and no point is on the
    // segment.
    const auto on = [&](const Vec& p)
    {
        const double cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
        const double along = ((b.x - a.x) * (p.x - a.x) + (b.y - a.y) * (p.y - a.y)) /
                             ((b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y));
        return std::fabs(cross) < 1e-9 && along > -1e-9 && along < 1 + 1e-9;
    };
    // Both ends must lie on the segment. The cut plane at x = -1 meets the face y = 0 in the
    // corner (-1, 0), but only with one end, so its arches are not taken for the face's.
    std::vector<int> ids;
    for (const auto* arch : boundary.getArches())
        if (on(arch->v1) && on(arch->v2))
            ids.push_back(arch->boundaryID);
    return ids;
}

TEST(BridgeGeneratorInstallationTest, TheDefaultWallGetsItsConditionsCoupleHintsAndElements)
{
    Section section;
    // A value other than the wall's hint of 0, so the check for 0 below proves that the
    // installation wrote it.
    section.globalParameters()["flow_direction_hint"] = 3;
    const BridgeGeneratorOutput detail = generated(Veltrin::test::defaultWall());
    // A refused detail would make validate() fail for a reason this test is not about.
    ASSERT_TRUE(detail.inputError.empty());
    const auto node = section.installer(detail);
    std::vector<std::wstring> steps;
    // Set before the run that reports through it. The step number is ignored: only the texts and
    // their order count, and a text reported twice would appear as an extra entry. The lambda
    // refers to steps, so the node must not run once that is gone.
    node->setStepNotifier([&steps](int, const std::wstring& text) { steps.push_back(text); });
    ASSERT_TRUE(node->validate());
    EXPECT_TRUE(node->getError().empty());
    EXPECT_EQ(steps,
              (std::vector<std::wstring>{L"Generating bridge", L"Generating lines", L"Generating elements",
                                         L"Generating areas", L"Generating boundary"}));

    // One condition for each of the detail's two boundary entries, in their order, then the
    // adiabatic one for the cut planes. The arches of the outline refer to them by these ids.
    ASSERT_EQ(section.conditions(), 3);
    const ParameterMap internal = section.condition(0), external = section.condition(1),
                       cut = section.condition(2);
    EXPECT_EQ(textOf(internal, "name"), L"Internal");
    EXPECT_EQ(textOf(external, "name"), L"External");
    EXPECT_EQ(narrowOf(cut, "type"), "adiabatic");
    expectColour(cut, Colour(0.0f, 0.0f, 0.0f, 1.0f));
    // The id stored in a condition has to agree with the slot it sits in, as the slot name is
    // built from the same number.
    for (int id = 0; id < 3; ++id)
        EXPECT_EQ(ci::iparam("id", section.condition(id)), id);
    // The presets of the two roles, with the generator's temperatures.
    EXPECT_TRUE(Boundary::equal(
        internal, Boundary::createDefaultISO13788Internal(0, L"Internal", 20.0)->getParameterMap()));
    // Country -1 is the preset without a location; the wall's entry does not ask for its climatic
    // zone.
    EXPECT_TRUE(Boundary::equal(
        external, Boundary::createDefaultISO13788External(1, L"External", 0.0, -1, L"", -1, 0.0f, true, true)
                      ->getParameterMap()));

    const ParameterMap coupling = section.coupling();
    std::vector<ParameterMap> couples;
    ASSERT_TRUE(ci::get_param("couples", coupling, couples));
    ASSERT_EQ(couples.size(), 1u);
    EXPECT_EQ(ci::iparam("internal_id", couples[0]), 0);
    EXPECT_EQ(ci::iparam("external_id", couples[0]), 1);
    // The position of the couple just added in the list, not a boundary id: 0 after the first run,
    // 1 after a second.
    EXPECT_EQ(ci::iparam("int_ext_couple", coupling), 0);
    // Starts as true, so the false below has to come from the map.
    bool thirdHeated = true;
    EXPECT_TRUE(ci::get_param("third_env_heated", coupling, thirdHeated));
    EXPECT_FALSE(thirdHeated);

    // Hints: the wall's 0, 0 and 5.
    EXPECT_EQ(ci::iparam("flow_direction_hint", section.globalParameters()), 0);
    EXPECT_EQ(ci::iparam("cavities_default_flow_direction", section.globalParameters()), 0);
    EXPECT_EQ(ci::iparam("gravity_direction", section.globalParameters()), 5);

    // The psi sections are the output's own objects, in a bridge group.
    ParameterMap& group = vgt::groupParameters(*section.graph, 0, 0);
    std::vector<boost::shared_ptr<ci::heat_conduction_2d::SectionElement>> elements;
    ASSERT_TRUE(ci::get_param("section_elements", group, elements));
    // The loop below indexes both lists by the same k, so their sizes must agree first.
    ASSERT_EQ(elements.size(), detail.sectionElements.size());
    for (std::size_t k = 0; k < elements.size(); ++k)
        EXPECT_EQ(elements[k], detail.sectionElements[k]);
    ParameterMap kind;
    ASSERT_TRUE(ci::get_param("element", group, kind));
    EXPECT_EQ(narrowOf(kind, "__descriptor_name__"), "__bridge_section_elements__");

    // Every area filled with its seed's material, its point inside it.
    ASSERT_EQ(section.areas().getCycles().size(), detail.areaMaterials.size());
    for (const auto& [seed, material] : detail.areaMaterials)
    {
        // A lambda called on the spot, so that the search can return from inside the loop. It
        // gives null when no area contains the seed.
        const auto* found = [&]() -> const ci::geometry::AreasGraph2D::cycle_t*
        {
            for (const auto* cycle : section.areas().getCycles())
                if (insideOutline(*cycle, seed))
                    return cycle;
            return nullptr;
        }();
        ASSERT_NE(found, nullptr) << "no area at the seed (" << seed.x << ", " << seed.y << ")";
        EXPECT_EQ(found->m_strName, material.m_strName);
        // Checked before front() is used, which needs at least one point. Exactly one is expected,
        // and it need not be the seed itself, only lie in the same area.
        ASSERT_EQ(found->getContainedPoints().size(), 1u);
        EXPECT_TRUE(insideOutline(*found, found->getContainedPoints().front()));
    }

    // Faces "A" (internal, y = 0) and "B" (external, y = -0.2); the cut planes adiabatic.
    const auto& boundary = section.boundary();
    // The wall is a rectangle from x = -1 to 1 and from y = 0 down to -0.2. Each side is paired
    // with the id its arches must carry, where 2 is the adiabatic condition that follows the two
    // entries.
    const std::vector<std::pair<std::pair<Vec, Vec>, int>> faces = {{{Vec(-1.0, 0.0), Vec(1.0, 0.0)}, 0},
                                                                    {{Vec(-1.0, -0.2), Vec(1.0, -0.2)}, 1},
                                                                    {{Vec(-1.0, 0.0), Vec(-1.0, -0.2)}, 2},
                                                                    {{Vec(1.0, 0.0), Vec(1.0, -0.2)}, 2}};
    for (const auto& [segment, id] : faces)
    {
        // A side may consist of several arches, and each of them must have the id. The check for
        // an empty list is needed because the loop would pass without any arch.
        const std::vector<int> ids = idsAlong(boundary, segment.first, segment.second);
        EXPECT_FALSE(ids.empty());
        for (const int found : ids)
            EXPECT_EQ(found, id) << "on the edge from (" << segment.first.x << ", " << segment.first.y << ")";
    }
}

TEST(BridgeGeneratorInstallationTest, BoundaryEntriesOfEveryKind)
{
    BridgeGeneratorOutput detail = generated(Veltrin::test::defaultWall());
    // The cases below change entries 0 and 1 by index.
    ASSERT_EQ(detail.boundaries.size(), 2u);

    {
        SCOPED_TRACE("an unheated third entry is green, the adiabatic condition moves to 3");
        Section section;
        BridgeGeneratorOutput three = detail;
        ParameterMap node;
        // Writes the entry into a scratch node. The next line copies it from there to the end of
        // the list, so the detail does not depend on the scratch node afterwards.
        BridgeGenerator::addBoundaryParam("unheated_boundary", L"Cellar", 8.0, node);
        three.boundaries.push_back(*ci::pparam("unheated_boundary", node));
        ASSERT_TRUE(section.install(three));
        // Internal, External and Cellar take ids 0 to 2, which pushes the adiabatic condition from
        // 2 to 3.
        ASSERT_EQ(section.conditions(), 4);
        EXPECT_EQ(textOf(section.condition(2), "name"), L"Cellar");
        expectColour(section.condition(2), Colour(0.3f, 0.6f, 0.0f, 1.0f));
        EXPECT_EQ(narrowOf(section.condition(3), "type"), "adiabatic");
    }
    {
        SCOPED_TRACE("a library boundary keeps its values with its new id");
        Section section;
        BridgeGeneratorOutput library = detail;
        // A copy of a condition the section already has serves as the frame, brought to defaults
        // and then given a name and colour that the preset of the external role would not produce.
        ParameterMap stored = section.condition(0);
        Boundary::makeDefault(stored);
        stored["name"] = std::wstring(L"Library wall");
        // Deliberately not the entry's position. The installation must renumber it to 1, or arches
        // marked 1 would point at a condition that calls itself 7.
        stored["id"] = 7;
        stored["color"] = Colour(0.1f, 0.2f, 0.3f, 1.0f);
        library.boundaries[1]["library_boundary"] = stored;
        ASSERT_TRUE(section.install(library));
        ParameterMap expected = stored;
        expected["id"] = 1;
        EXPECT_TRUE(Boundary::equal(section.condition(1), expected));
        EXPECT_EQ(ci::iparam("id", section.condition(1)), 1);
        EXPECT_EQ(textOf(section.condition(1), "name"), L"Library wall");
    }
    {
        SCOPED_TRACE("an entry of no known kind takes its place under its name");
        Section section;
        BridgeGeneratorOutput unknown = detail;
        // The entry keeps its position although its kind is unknown. Skipping it would leave two
        // conditions and move External from 1 to 0.
        unknown.boundaries[0]["__descriptor_name__"] = std::string("__cellar__");
        unknown.boundaries[0]["boundary_name"] = std::wstring(L"Somewhere");
        ASSERT_TRUE(section.install(unknown));
        ASSERT_EQ(section.conditions(), 3);
        EXPECT_EQ(textOf(section.condition(0), "name"), L"Somewhere");
        EXPECT_EQ(textOf(section.condition(1), "name"), L"External");
        EXPECT_EQ(narrowOf(section.condition(2), "type"), "adiabatic");
    }
}

TEST(BridgeGeneratorInstallationTest, TheClimaticZoneIsUsedOnlyWhenTheEntryAsksForIt)
{
    struct ZoneCase
    {
        const char* name;
        bool use;
        int expectedCountry; // -1: the preset without a location
    };
    for (const ZoneCase& c : {ZoneCase{"zone off", false, -1}, ZoneCase{"zone on", true, 2}})
    {
        SCOPED_TRACE(c.name);
        Section section;
        BridgeGeneratorOutput detail = generated(Veltrin::test::defaultWall());
        ParameterMap& external = detail.boundaries[1];
        // The location below is written in both cases and only this flag differs, so the first
        // case shows that location data alone has no effect.
        external["use_climatic_zone"] = c.use;
        external["air_temperature_climatic_country"] = 2;
        external["air_temperature_climatic_city_id"] = std::wstring(L"TO");
        external["air_temperature_climatic_town_id"] = 5;
        external["air_temperature_climatic_altitude"] = 250.0f;
        // This and the next flag are the opposite of the true, true that the preset without a
        // location uses, so values leaking through with the zone off would differ from the
        // expected preset.
        external["air_temperature_affected_by_altitude"] = false;
        external["air_temperature_use_winter_project_t"] = false;
        ASSERT_TRUE(section.install(detail));
        const ParameterMap expected =
            c.use
                ? Boundary::createDefaultISO13788External(1, L"External", 0.0, 2, L"TO", 5, 250.0f, false,
                                                          false)
                      ->getParameterMap()
                : Boundary::createDefaultISO13788External(1, L"External", 0.0, -1, L"", -1, 0.0f, true, true)
                      ->getParameterMap();
        EXPECT_TRUE(Boundary::equal(section.condition(1), expected));
        ParameterMap dew;
        ASSERT_TRUE(ci::get_param("dew", section.condition(1), dew));
        // Starts at the value for no location, so a country that is not stored counts as none.
        int country = -1;
        ci::get_param("air_temperature_climatic_country", dew, country);
        EXPECT_EQ(country, c.expectedCountry);
    }
}

TEST(BridgeGeneratorInstallationTest, UnsetHintsLeaveTheSimulatorParametersAlone)
{
    Section section;
    section.globalParameters()["flow_direction_hint"] = 3;
    section.globalParameters()["gravity_direction"] = 1;
    BridgeGeneratorOutput detail = generated(Veltrin::test::defaultWall());
    // Here -1 stands for unset, so the 3 written above must survive. Each hint is decided on its
    // own: gravity still goes from 1 to 4, and the cavities get the wall's untouched 0.
    detail.flowDirectionHint = -1;
    detail.gravityDirection = 4;
    ASSERT_TRUE(section.install(detail));
    EXPECT_EQ(ci::iparam("flow_direction_hint", section.globalParameters()), 3);
    EXPECT_EQ(ci::iparam("cavities_default_flow_direction", section.globalParameters()), 0);
    EXPECT_EQ(ci::iparam("gravity_direction", section.globalParameters()), 4);
}

TEST(BridgeGeneratorInstallationTest, ASecondRunAddsTheSegmentsAndACoupleAgain)
{
    Section section;
    // The same validator runs twice on purpose: a finished run does not turn the next validate()
    // into a no-op.
    const auto node = section.installer(generated(Veltrin::test::defaultWall()));
    ASSERT_TRUE(node->validate());
    const std::size_t arches = section.lines().getArches().size();
    ASSERT_TRUE(node->validate());
    // The lines of the second run come on top of the first ones and are not merged with them. The
    // factor of exactly 2 also relies on the fresh section having no lines of its own.
    EXPECT_EQ(section.lines().getArches().size(), 2 * arches);
    std::vector<ParameterMap> couples;
    ASSERT_TRUE(ci::get_param("couples", section.coupling(), couples));
    EXPECT_EQ(couples.size(), 2u);
    EXPECT_EQ(ci::iparam("int_ext_couple", section.coupling()), 1);
    // The condition list is replaced on each run, while the couples grow from one to two.
    EXPECT_EQ(section.conditions(), 3);
}

TEST(BridgeGeneratorInstallationTest, TheContainedPointFollowsTheWindingOfTheCycle)
{
    Section section;
    ASSERT_TRUE(section.install(generated(Veltrin::test::defaultWall())));
    auto& areas = section.areas();
    // The order matters: the cycles are inverted in place, so the pass over them as built has to
    // come first.
    for (const bool clockwise : {false, true})
    {
        SCOPED_TRACE(clockwise ? "clockwise" : "counter-clockwise");
        if (clockwise)
            areas.invertAllCycles();
        ASSERT_FALSE(areas.getCycles().empty());
        for (const auto* cycle : areas.getCycles())
        {
            Vec point;
            // The point is written to the second argument and is meaningful only when the call
            // returns true.
            ASSERT_TRUE(BridgeGeneratorAlgorithmValidator2D::containedPoint(*cycle, point));
            // insideOutline ignores the winding, so it is an independent judge: a point set off to
            // the wrong side of an edge would land outside the outline.
            EXPECT_TRUE(insideOutline(*cycle, point)) << point.x << ", " << point.y;
        }
    }
}

TEST(BridgeGeneratorInstallationTest, RefusedDetailsLeaveTheSectionAsItWas)
{
    for (const Veltrin::test::BadWallCase& c : Veltrin::test::badWallCases())
    {
        SCOPED_TRACE(c.name);
        Section section;
        // The section is filled by a good detail first, so clearing anything before the refusal is
        // noticed would show in the saved text.
        ASSERT_TRUE(section.install(generated(Veltrin::test::defaultWall())));
        const std::string before = section.state();
        BridgeGeneratorInput input = Veltrin::test::defaultWall();
        c.change(input);
        const BridgeGeneratorOutput refused = generated(input);
        ASSERT_FALSE(refused.inputError.empty());
        const auto node = section.installer(refused);
        EXPECT_FALSE(node->validate());
        // The generator's message must come through unchanged, as the validator's error is what a
        // caller gets to read.
        EXPECT_EQ(node->getError(), refused.inputError);
        EXPECT_EQ(section.state(), before);
    }

    // Ridges and slabs on a wall pitched at 90 degrees or more, below 0 or
    // not at all.
    for (const char* type : {"__ceiling2__", "__ceiling1__"})
        for (const double angle : {90.0, -5.0, std::numeric_limits<double>::quiet_NaN()})
        {
            SCOPED_TRACE(std::string(type) + " " + std::to_string(angle));
            Section section;
            ASSERT_TRUE(section.install(generated(Veltrin::test::defaultInput(type))));
            const std::string before = section.state();
            BridgeGeneratorInput input = Veltrin::test::defaultInput(type);
            // NaN needs its own case because every ordered comparison with it is false: a check
            // written as below 0 or at least 90 would let it pass.
            Veltrin::test::nodeOf(input)["angle"] = angle;
            const BridgeGeneratorOutput refused = generated(input);
            ASSERT_FALSE(refused.inputError.empty());
            EXPECT_NE(refused.inputError.find(L"(angle)"), std::wstring::npos);
            // A refused input yields no geometry at all, not a part of it.
            EXPECT_TRUE(refused.lines.empty());
            EXPECT_FALSE(section.installer(refused)->validate());
            EXPECT_EQ(section.state(), before);
        }

    // T and L nodes: an unheated room without its condition, a lowering that
    // is no number, a balcony layer of negative thickness, a negative wall
    // width; each message names its parameter.
    struct BadNode
    {
        const char* name;
        const char* type;
        // The parameter name that must occur in the message, wide because inputError is.
        const wchar_t* named;
        // A plain function pointer, so the lambdas in the table cannot capture anything.
        void (*change)(BridgeGeneratorInput&);
    };
    const std::vector<BadNode> badNodes = {
        {"UnheatedWithoutBoundary", "__t1__", L"unheated_boundary",
         [](BridgeGeneratorInput& in)
         {
             // Both changes are needed: the position asks for an unheated room, and the erase
             // takes away the condition that such a room requires.
             Veltrin::test::nodeOf(in)["unheated_position"] = std::string("bottom");
             Veltrin::test::nodeOf(in).erase("unheated_boundary");
         }},
        {"NaNLowering", "__t1__", L"node_lowering",
         [](BridgeGeneratorInput& in)
         { Veltrin::test::nodeOf(in)["node_lowering"] = std::numeric_limits<double>::quiet_NaN(); }},
        {"NegativeBalconyLayer", "__t1__", L"thickness",
         [](BridgeGeneratorInput& in)
         {
             ParameterMap& node = Veltrin::test::nodeOf(in);
             // The balcony layers are copied from the bottom ones and spoiled only in the copy.
             // The bottom layers stay valid, so the negative thickness is the balcony's alone. The
             // copy is stored back after the change, since later edits to it would not reach the
             // node.
             ParameterMap balcony = *boost::any_cast<ParameterMap>(&node["bottom_layers"]);
             Veltrin::test::mapOf(balcony, "bottom_layers 1")["thickness"] = -0.1;
             node["balcony_layers"] = balcony;
         }},
        {"NegativeVerticalWidth", "__l1__", L"vertical_width",
         [](BridgeGeneratorInput& in) { Veltrin::test::nodeOf(in)["vertical_width"] = -1.0; }},
    };
    for (const BadNode& bad : badNodes)
    {
        SCOPED_TRACE(bad.name);
        Section section;
        // The unchanged default of the same type has to install, which shows that the refusal
        // below comes from the one change.
        ASSERT_TRUE(section.install(generated(Veltrin::test::defaultInput(bad.type))));
        const std::string before = section.state();
        BridgeGeneratorInput input = Veltrin::test::defaultInput(bad.type);
        bad.change(input);
        const BridgeGeneratorOutput refused = generated(input);
        ASSERT_FALSE(refused.inputError.empty());
        // Narrowing the message character by character only serves the failure output and has no
        // part in the comparison.
        EXPECT_NE(refused.inputError.find(bad.named), std::wstring::npos)
            << std::string(refused.inputError.begin(), refused.inputError.end());
        EXPECT_TRUE(refused.lines.empty());
        const auto node = section.installer(refused);
        EXPECT_FALSE(node->validate());
        EXPECT_EQ(node->getError(), refused.inputError);
        EXPECT_EQ(section.state(), before);
    }

    // A detail without any segment, though generated without complaint, and
    // one that carries a refusal beside its geometry.
    BridgeGeneratorOutput empty = generated(Veltrin::test::defaultWall());
    // Its inputError stays empty, so here the installation has to notice the missing segments and
    // supply a message of its own.
    empty.lines.clear();
    BridgeGeneratorOutput flagged = generated(Veltrin::test::defaultWall());
    // The reverse case: the geometry is complete, and the message alone must be enough to refuse
    // it.
    flagged.inputError = L"refused";
    for (const BridgeGeneratorOutput* detail : {&empty, &flagged})
    {
        Section section;
        ASSERT_TRUE(section.install(generated(Veltrin::test::defaultWall())));
        const std::string before = section.state();
        const auto node = section.installer(*detail);
        EXPECT_FALSE(node->validate());
        EXPECT_FALSE(node->getError().empty());
        EXPECT_EQ(section.state(), before);
    }

    // A section node of the wrong kind (the areas node where the lines go).
    Section section;
    const std::string before = section.state();
    // Built by hand because the installer helper wires only matching nodes. The first holder
    // should be that of the lines. The areas node is a valid graph holder, so the pointer is not
    // null and the mismatch lies in the graph it holds.
    BridgeGeneratorAlgorithmValidator2D node("Bridge Generator", generated(Veltrin::test::defaultWall()),
                                             holder(section.graph->getAreasValidator(0, 0)),
                                             holder(section.graph->getElementsGroupValidator(0, 0)),
                                             holder(section.graph->getPSLGConstructionLinesValidator(0)),
                                             holder(section.graph->getAreasValidator(0, 0)),
                                             holder(section.graph->getBoundaryValidator(0, 0, 0)),
                                             boost::dynamic_pointer_cast<ci::ParameterMapAlgorithmValidator>(
                                                 section.graph->getGlobalParametersValidator(0)),
                                             vgt::dictionaryOf(*section.graph));
    EXPECT_FALSE(node.validate());
    EXPECT_FALSE(node.getError().empty());
    EXPECT_EQ(section.state(), before);
}

} // namespace bridge_installation_test

namespace bridge_installation_test
{

// The L's node zone: a correction strip round the corner and a pillar inside
// it. A correction of thickness 0 is accepted input: its seed then lies on the
// zone's corner, on the edge of the wall beside it, and must neither become
// an area nor give that wall its material.
TEST(BridgeGeneratorInstallationTest, TheLNodeZoneGivesEachAreaItsOwnMaterialAlsoWithAnEmptyCorrection)
{
    using Veltrin::test::mapOf;
    using Veltrin::test::nodeOf;
    struct Case
    {
        double correction;
        std::size_t areas;
        // A point in the middle of the pillar, which shifts with the thickness of the correction.
        Vec pillarPoint;
    };
    // The zone is the second vertical layer by the first horizontal one: x from 0.1 to 0.4, y from
    // -0.25 to 0. A strip of 0.05 along its left and lower sides leaves the pillar x from 0.15 and
    // y from -0.2, with its middle at (0.275, -0.1). Without the strip the middle is (0.25,
    // -0.125), and there is one area less.
    for (const Case& c : {Case{0.05, 8, Vec(0.275, -0.1)}, Case{0.0, 7, Vec(0.25, -0.125)}})
    {
        SCOPED_TRACE(c.correction);
        BridgeGeneratorInput input = Veltrin::test::defaultInput("__l1__");
        ParameterMap& node = nodeOf(input);
        node["horizontal_width"] = 1.5;
        node["vertical_width"] = 1.5;
        node["node"] = true;
        Veltrin::test::setLayers(input, "horizontal_layers",
                                 {{0.25, "standard", false}, {0.05, "standard", false}});
        Veltrin::test::setLayers(input, "vertical_layers",
                                 {{0.1, "standard", false}, {0.3, "standard", false}});
        Veltrin::test::setLayers(input, "node_layers",
                                 {{c.correction, "standard", false}, {0.1, "standard", false}});
        // Fetched after setLayers has written the list, whose entries are numbered from 1. It
        // refers into the input, so the types set below reach the generator.
        ParameterMap& layers = mapOf(node, "node_layers");
        mapOf(layers, "node_layers 1")["type"] = std::string("correction");
        mapOf(layers, "node_layers 2")["type"] = std::string("pillar");

        Section section;
        ASSERT_TRUE(section.install(generated(input)));
        // The material name of the area around a point. In a gap it is empty, which matches none
        // of the expected names, so an uncovered spot fails too.
        const auto nameAt = [&](const Vec& p)
        {
            for (const auto* cycle : section.areas().getCycles())
                if (insideOutline(*cycle, p))
                    return std::wstring(cycle->m_strName);
            return std::wstring();
        };
        EXPECT_EQ(section.areas().getCycles().size(), c.areas);
        EXPECT_EQ(nameAt(c.pillarPoint), L"node_layers 2");
        // The wall beside the zone's corner keeps its own layer.
        EXPECT_EQ(nameAt(Vec(0.05, -0.1375)), L"vertical_layers 1");
        // The middle of the strip's corner piece, x from 0.1 to 0.15 and y from -0.25 to -0.2.
        // When the strip has no thickness the pillar reaches into this corner and takes the point
        // over.
        EXPECT_EQ(nameAt(Vec(0.125, -0.225)), c.correction > 0 ? L"node_layers 1" : L"node_layers 2");
    }
}

} // namespace bridge_installation_test
