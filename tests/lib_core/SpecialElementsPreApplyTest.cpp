// What the elements groups change in a section's boundary graph before a steady run: insulation panels
// mark frame and glazing regions and give the panel material, bridge areas make regions adiabatic; the
// graph the project holds never changes.

#include "Graph2DBoundaryInst.h"
#include "Graph2DCyclicInst.h"
#include "SimulationMeshFixtures.h"

#include "heat_conduction_2d/SectionElement.h"
#include "heat_conduction_2d/special_elements/PreApplySpecialElements.h"

#include "Translation.h"

#include <boost/make_shared.hpp>

#include <gtest/gtest.h>

#include <list>
#include <optional>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace special_elements_pre_apply_test
{
namespace
{

namespace hc = ci::heat_conduction_2d;
using simulation_mesh_fixtures::rect;
using BoundaryGraph = ci::geometry::BoundaryGraph2D;
using ElementsGraph = ci::geometry::ElementsGraph2D;
using Vec = ci::math::vec2<double>;
using Material = hc::Material;
using ci::ParameterMap;

const char* const kPanelError = "Using 10077-2 insulation panel as element, but no element has been defined.";
const char* const kAreaError = "Using Bridge Areas, but no area has been defined.";

Material drawn(const std::wstring& name, float red)
{
    Material m = simulation_mesh_fixtures::material(Material::Standard, name);
    m.m_color = ci::math::vec4<float>(red, 0.2f, 0.1f, 1.0f);
    m.m_conductivity = ci::math::vec3<double>(160.0, 160.0, 160.0);
    return m;
}

// A window section cut across the glazing: frame | glazing | sash, each 0.1 m high, with the inside
// and outside faces on boundaries 1 and 2.
struct Window
{
    boost::shared_ptr<BoundaryGraph> graph = boost::make_shared<BoundaryGraph>();
    std::vector<Material> materials{drawn(L"frame", 0.9f), drawn(L"glazing", 0.5f), drawn(L"sash", 0.7f)};

    Window()
    {
        const double x[] = {0.0, 0.05, 0.075, 0.1};
        for (int i = 0; i < 3; ++i)
            simulation_mesh_fixtures::region(*graph, rect(x[i], 0.0, x[i + 1], 0.1), materials[i]);
        for (auto* cycle : graph->getCycles())
            for (auto* arch : cycle->getArches())
            {
                if (arch->v1.x == 0.0 && arch->v2.x == 0.0)
                    arch->boundaryID = 1;
                else if (arch->v1.x == 0.1 && arch->v2.x == 0.1)
                    arch->boundaryID = 2;
            }
    }
};

// The glazing's rectangle, grown by `grow` on every side (negative shrinks it).
std::list<Vec> glazingOutline(double grow = 0.0)
{
    return rect(0.05 - grow, 0.0 - grow, 0.075 + grow, 0.1 + grow);
}

double twiceSignedArea(const ElementsGraph::Cycle& cycle)
{
    double sum = 0.0;
    for (const auto* arch : cycle.getArches())
        sum += arch->v1.x * arch->v2.y - arch->v2.x * arch->v1.y;
    return sum;
}

boost::shared_ptr<ElementsGraph> group(const std::string& kind, const std::vector<std::list<Vec>>& shapes,
                                       bool withSectionElement = false, bool withKind = true,
                                       bool clockwise = false)
{
    auto elements = boost::make_shared<ElementsGraph>(Vec(1.0, 1.0), false);
    if (withKind)
        elements->getParameterMap()["element"] = ParameterMap{{"__descriptor_name__", kind}};
    if (withSectionElement)
        elements->getParameterMap()["section_elements"] =
            hc::SectionElementList{boost::make_shared<hc::SectionElement>()};
    for (const auto& shape : shapes)
        EXPECT_NE(elements->addCycle(shape, nullptr), nullptr);
    // The graph keeps its outlines counter-clockwise; elements of stored files may run either way.
    if (clockwise)
        elements->invertAllCycles();
    for (const auto* cycle : elements->getCycles())
        EXPECT_EQ(twiceSignedArea(*cycle) < 0, clockwise);
    return elements;
}

// Everything of the regions that a pass may change, in region order.
std::vector<Material> regionsOf(const BoundaryGraph& graph)
{
    std::vector<Material> out;
    for (const auto* cycle : graph.getCycles())
        out.push_back(static_cast<const Material&>(*cycle));
    return out;
}

// Type, mask, colour and name of each region, for failure messages.
std::string describe(const std::vector<Material>& regions)
{
    std::ostringstream out;
    for (const Material& m : regions)
        out << "[type " << m.m_type << ", mask " << m.m_uiMask << ", colour (" << m.m_color.x << ", "
            << m.m_color.y << ", " << m.m_color.z << ", " << m.m_color.w << "), "
            << (m.m_strName.empty() ? "unnamed" : "named") << "] ";
    return out.str();
}

std::multiset<int> boundaryIdsOf(const BoundaryGraph& graph)
{
    std::multiset<int> ids;
    for (const auto* cycle : graph.getCycles())
        for (const auto* arch : cycle->getArches())
            ids.insert(arch->boundaryID);
    return ids;
}

Material insulationPanel()
{
    Material m;
    m.m_type = Material::Insulation10077;
    m.m_color = ci::math::vec4<float>(0.4f, 0.4f, 0.4f, 1.0f);
    return m;
}

Material adiabatic()
{
    Material m;
    m.m_type = Material::Adiabatic;
    m.m_color = ci::math::vec4<float>(0.0f, 0.4f, 0.0f, 1.0f);
    return m;
}

Material withMask(Material m, unsigned int mask)
{
    m.m_uiMask = mask;
    return m;
}

// What a pass leaves: the graph pointer kept (nothing expected) or replaced by a copy holding
// `regions`, or the error text.
struct Outcome
{
    bool replaced = false;
    std::vector<Material> regions;
    std::string error;
};

Outcome apply(const Window& window, const boost::shared_ptr<ElementsGraph>& elements, int configuration)
{
    const std::vector<Material> before = regionsOf(*window.graph);
    const std::multiset<int> idsBefore = boundaryIdsOf(*window.graph);
    hc::SpecialElementsGraphs<double>::BoundaryGraphPtr run = window.graph;
    Outcome outcome;
    try
    {
        hc::preApplySpecialElements<double>(run, elements, configuration);
    }
    catch (const std::runtime_error& error)
    {
        outcome.error = error.what();
    }
    outcome.replaced = run != window.graph;
    outcome.regions = regionsOf(*run);
    EXPECT_EQ(regionsOf(*window.graph), before) << "the project's graph must stay as drawn";
    EXPECT_EQ(boundaryIdsOf(*run), idsBefore) << "boundary ids never change";
    return outcome;
}

TEST(SpecialElementsPreApplyTest, KindsAndConfigurationsChangeOnlyACopy)
{
    const Window window;
    const Material& frame = window.materials[0];
    const Material& glazing = window.materials[1];
    const Material& sash = window.materials[2];
    const std::string panelKind = "__10077-2_insulation_panel__";
    const std::string areasKind = "__bridge_areas__";
    const std::vector<std::list<Vec>> panel{glazingOutline()};
    const std::vector<std::list<Vec>> none;
    const std::vector<Material> marked{withMask(frame, 1), withMask(glazing, 2), withMask(sash, 1)};

    struct Case
    {
        const char* name;
        boost::shared_ptr<ElementsGraph> elements;
        int configuration;
        std::optional<std::vector<Material>> regions; // empty: the pointer is kept
        std::string error;
    };
    const std::vector<Case> cases = {
        {"section elements", group("__bridge_section_elements__", panel, true), 1, {}, ""},
        {"unknown kind", group("__something_else__", panel), 1, {}, ""},
        {"no kind: a new group's defaults", group("", panel, false, false), 1, {}, ""},
        {"panel, configuration 1", group(panelKind, panel), 1,
         std::vector<Material>{withMask(frame, 1), withMask(insulationPanel(), 2), withMask(sash, 1)}, ""},
        {"panel, configuration 2", group(panelKind, panel), 2, marked, ""},
        {"panel, configuration 0 still marks", group(panelKind, panel), 0, marked, ""},
        {"panel, configuration 1, only a section element", group(panelKind, none, true), 1, {}, ""},
        {"panel, configuration 1, nothing", group(panelKind, none), 1, {}, kPanelError},
        {"panel, configuration 0, nothing", group(panelKind, none), 0, {}, ""},
        {"panel, configuration 2, nothing", group(panelKind, none), 2, {}, ""},
        {"areas, configuration 1", group(areasKind, panel), 1,
         std::vector<Material>{frame, adiabatic(), sash}, ""},
        {"areas, configuration 2", group(areasKind, panel), 2,
         std::vector<Material>{adiabatic(), glazing, adiabatic()}, ""},
        {"areas, configuration 3", group(areasKind, panel), 3, std::vector<Material>{frame, glazing, sash},
         ""},
        {"areas, configuration 0", group(areasKind, panel), 0, std::vector<Material>{frame, glazing, sash},
         ""},
        {"areas without area, configuration 0", group(areasKind, none, true), 0, {}, kAreaError},
        {"areas without area, configuration 1", group(areasKind, none), 1, {}, kAreaError},
        {"areas without area, configuration 2", group(areasKind, none), 2, {}, kAreaError},
        {"areas without area, configuration 3", group(areasKind, none), 3, {}, kAreaError},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const Outcome outcome = apply(window, c.elements, c.configuration);
        EXPECT_EQ(outcome.error, c.error);
        EXPECT_EQ(outcome.replaced, c.regions.has_value());
        if (c.regions)
        {
            EXPECT_EQ(outcome.regions, *c.regions)
                << describe(outcome.regions) << "\nexpected " << describe(*c.regions);
        }
    }
}

TEST(SpecialElementsPreApplyTest, ElementOutlineClassifiesWhateverItsWindingAndWithinTheTolerance)
{
    const Window window;
    const Material& frame = window.materials[0];
    const Material& glazing = window.materials[1];
    const Material& sash = window.materials[2];
    const std::vector<Material> selected{withMask(frame, 1), withMask(insulationPanel(), 2),
                                         withMask(sash, 1)};
    const std::vector<Material> missed{withMask(frame, 1), withMask(glazing, 1), withMask(sash, 1)};

    struct Case
    {
        const char* name;
        std::list<Vec> outline;
        bool clockwise;
        std::vector<Material> regions;
    };
    const std::vector<Case> cases = {
        {"counter-clockwise", glazingOutline(), false, selected},
        {"clockwise", glazingOutline(), true, selected},
        {"clockwise, a little larger", glazingOutline(0.002), true, selected},
        {"the glazing 5e-5 outside the element", glazingOutline(-5e-5), false, selected},
        {"clockwise, the glazing 5e-5 outside", glazingOutline(-5e-5), true, selected},
        {"the glazing 2e-4 outside the element", glazingOutline(-2e-4), false, missed},
        {"clockwise, the glazing 2e-4 outside", glazingOutline(-2e-4), true, missed},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const Outcome outcome =
            apply(window, group("__10077-2_insulation_panel__", {c.outline}, false, true, c.clockwise), 1);
        EXPECT_TRUE(outcome.replaced);
        EXPECT_EQ(outcome.regions, c.regions)
            << describe(outcome.regions) << "\nexpected " << describe(c.regions);
    }
}

TEST(SpecialElementsPreApplyTest, TwoPanelsCopyClearsEarlierMarksButMarkOnlyKeepsThem)
{
    // The first panel holds the frame, the second the glazing: the glazing is passed by the first.
    const Window window;
    const Material& frame = window.materials[0];
    const Material& glazing = window.materials[1];
    const Material& sash = window.materials[2];
    const auto twoPanels =
        group("__10077-2_insulation_panel__", {rect(0.0, 0.0, 0.05, 0.1), glazingOutline()});

    const Outcome replaced = apply(window, twoPanels, 1);
    EXPECT_EQ(replaced.regions, (std::vector<Material>{withMask(insulationPanel(), 2),
                                                       withMask(insulationPanel(), 2), withMask(sash, 1)}));
    const Outcome markOnly = apply(window, twoPanels, 2);
    EXPECT_EQ(markOnly.regions,
              (std::vector<Material>{withMask(frame, 2), withMask(glazing, 3), withMask(sash, 1)}));
}

TEST(SpecialElementsPreApplyTest, FilterRulesWithSeveralElements)
{
    const Window window;
    const Material& frame = window.materials[0];
    const Material& glazing = window.materials[1];
    const Material& sash = window.materials[2];
    const auto twoAreas = group("__bridge_areas__", {rect(0.0, 0.0, 0.05, 0.1), glazingOutline()});

    // Outside with several areas: every region that some area does not contain is selected.
    auto copy = boost::make_shared<BoundaryGraph>(*window.graph);
    hc::filterSpecialElementsMaterial<double>(copy, twoAreas, adiabatic(), 4, 8, false);
    EXPECT_EQ(regionsOf(*copy), (std::vector<Material>{withMask(adiabatic(), 4), withMask(adiabatic(), 4),
                                                       withMask(adiabatic(), 4)}));

    // Inside: a region no area selects receives the passed mask once per area.
    copy = boost::make_shared<BoundaryGraph>(*window.graph);
    hc::filterSpecialElementsMaterial<double>(copy, twoAreas, adiabatic(), 4, 8, true);
    EXPECT_EQ(regionsOf(*copy),
              (std::vector<Material>{withMask(adiabatic(), 4), withMask(adiabatic(), 4), withMask(sash, 8)}));

    // The mark-only type is never copied, whatever the masks.
    Material markOnly;
    markOnly.m_type = static_cast<Material::Type>(10);
    copy = boost::make_shared<BoundaryGraph>(*window.graph);
    hc::filterSpecialElementsMaterial<double>(copy, twoAreas, markOnly, 4, 8, true);
    EXPECT_EQ(regionsOf(*copy),
              (std::vector<Material>{withMask(frame, 4), withMask(glazing, 12), withMask(sash, 8)}));
}

TEST(SpecialElementsPreApplyTest, ErrorTextsAreTranslatedAndACountTextSurvivesAnyTranslation)
{
    struct Case
    {
        const char* name;
        std::wstring translation; // of every text; empty: the English key itself
        std::string panel, areas, modes;
    };
    const std::vector<Case> cases = {
        {"English", L"", kPanelError, kAreaError,
         "The simulation passes 3 elements group modes, but the section has only 1 elements groups."},
        {"translated", L"\u00dcbersetzt %i von %i", "\u00dcbersetzt %i von %i", "\u00dcbersetzt %i von %i",
         "\u00dcbersetzt 3 von 1"},
        {"placeholders of another kind", L"%s %d %i", "%s %d %i", "%s %d %i", "%s %d 3"},
        {"no placeholder", L"!", "!", "!", "!"},
        {"too many placeholders", L"%i %i %i", "%i %i %i", "%i %i %i", "3 1 %i"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::wstring translation = c.translation;
        if (!translation.empty())
        {
            ci::Translation::setTranslator([translation](const wchar_t*, std::wstring& out)
                                           { out = translation; });
            ci::Translation::setTranslatorC([translation](const char*, std::wstring& out)
                                            { out = translation; });
        }
        std::string panel, areas, modes;
        EXPECT_NO_THROW(modes = hc::elementsGroupModesMismatchText(3, 1));
        panel = hc::insulationPanelWithoutElementsText();
        areas = hc::bridgeAreasWithoutAreaText();
        ci::Translation::setTranslator({});
        ci::Translation::setTranslatorC({});
        EXPECT_EQ(panel, c.panel);
        EXPECT_EQ(areas, c.areas);
        EXPECT_EQ(modes, c.modes);
    }
}

} // namespace
} // namespace special_elements_pre_apply_test
