/*
 * Prepares the input of hc::postApplySpecialElements and collects what it gives back. wallElement
 * makes an element, glaserOf and activate edit the maps stored inside it, and groupOf packs
 * elements into a graph. Fixture holds the wall, the solver and the image pointer that its calls
 * share, and its run method passes them on with the group and returns a GroupRun. Edits made
 * through glaserOf and activate belong before the run that is to see them.
 */
#pragma once

// A finished steady run for the elements-group evaluation: the meshed plane
// wall of the section-cut tests (0.2 m of λ 0.8 and 0.1 m of λ 0.04) with
// fixed surface resistances, elements groups holding section elements across
// it, and the call of the evaluation as the driver makes it.

#include "Graph2DCyclicInst.h"
#include "SectionCutMeshFixture.h"
#include "ValidatorGraphInst.h"

#include "GlaserDescriptors.h"
#include "SectionElementDescriptors.h"
#include "Translation.h"
#include "heat_conduction_2d/SectionElement.h"
#include "heat_conduction_2d/SectionElementResultsInput.h"
#include "heat_conduction_2d/special_elements/PostApplySpecialElements.h"
#include "image/ImageLibrary.h"
#include "parameter/Parameters.h"

#include <boost/make_shared.hpp>

#include <string>
#include <vector>

namespace post_apply_test_support
{
using namespace section_cut_mesh_fixture;
namespace hc = ci::heat_conduction_2d;
using ci::DescriptorList;
using ci::ParameterMap;
using ElementsGraph = ci::geometry::ElementsGraph2D;
using ElementsGraphPtr = boost::shared_ptr<ElementsGraph>;
using Records = std::vector<boost::shared_ptr<hc::SectionElementResultsInput>>;

constexpr const char* kSectionElements = "__bridge_section_elements__";
constexpr const char* kBridgeAreas = "__bridge_areas__";
constexpr const char* kPanel = "__10077-2_insulation_panel__";

// Surface resistances of the run (EN ISO 6946 Rsi and Rse for horizontal
// heat flow) and of the Glaser method.
constexpr double kRsi = 0.13, kRse = 0.04;
// The inside value differs from kRsi (0.25 against 0.13), so a result shows which of the two was
// used there; outside, both are 0.04.
constexpr double kGlaserInside = 0.25, kGlaserOutside = 0.04;

// A section element across the wall at mid-height, its width line along x
// from centreX - width/2 to centreX + width/2.
inline boost::shared_ptr<hc::SectionElement> wallElement(const std::wstring& name, const std::string& type,
                                                         double centreX = 0.15, double width = 0.4)
{
    // With the defaults the width line runs from 0.15 - 0.2 = -0.05 to 0.15 + 0.2 = 0.35, which is
    // 0.1 longer than the 0.3 m wall is thick.
    auto element = boost::make_shared<hc::SectionElement>();
    element->setV1({centreX, 0.0}, 0);
    element->setV2({centreX, 1.0}, 0);
    element->m_width = width;
    // The map keeps the exact type of a value: the name must be read back as std::wstring, the
    // type as std::string.
    element->m_parameterMap["name"] = name;
    element->m_parameterMap["type"] = type;
    return element;
}

// Returns a reference into the element's own map, so edits stay with the element. wallElement
// writes no "glaser_analysis" entry; it has to come from SectionElement, and at() does not add a
// missing one.
inline ParameterMap& glaserOf(hc::SectionElement& element)
{
    return boost::any_cast<ParameterMap&>(element.m_parameterMap.at("glaser_analysis"));
}

inline void activate(hc::SectionElement& element, const char* analysis)
{
    // The cast to a reference matters: a cast by value would set the flag on a copy.
    boost::any_cast<ParameterMap&>(element.m_parameterMap.at(analysis))["active"] = true;
}

// An elements group of `kind` holding `elements`; a panel stores
// "auto_generate" false.
inline ElementsGraphPtr groupOf(const std::string& kind, const hc::SectionElementList& elements)
{
    auto group = boost::make_shared<ElementsGraph>(Vec(1.0, 1.0), false);
    ParameterMap element{{"__descriptor_name__", kind}};
    // Other kinds get no "auto_generate" key at all, which is not the same as true.
    if (kind == kPanel)
        element["auto_generate"] = false;
    // The map is copied here, so every key of `element` has to be set before this line.
    group->getParameterMap()["element"] = element;
    group->getParameterMap()["section_elements"] = elements;
    return group;
}

struct GroupRun
{
    bool answer = false;
    ParameterMap outputs;
    DescriptorList descriptors;
    Records results;
};

// A heated room (20 °C, 50 %) and outside air with monthly temperatures at 85 %.
inline boost::shared_ptr<hc::BoundarySolver> glaserClimate()
{
    // These have to stay floats, since the vector is stored under its exact type. Their mean is
    // 116 / 12 = 9.67, so they cannot be confused with the fixed 0.0 given below.
    const std::vector<float> monthly{-2, 0, 4, 9, 14, 18, 21, 20, 16, 11, 5, 0};
    ParameterMap inside{{"id", 0},
                        {"name", std::wstring(L"Room")},
                        {"type", std::string("environment_air")},
                        {"air_temperature", 20.0},
                        {"humidity", 0.5}};
    ParameterMap outside{{"id", 1},
                         {"name", std::wstring(L"Outside")},
                         {"type", std::string("environment_air")},
                         {"air_temperature", 0.0},
                         {"air_temperature_type", std::string("per_month")},
                         {"air_temperature_per_month", monthly},
                         {"humidity", 0.85}};
    return boost::make_shared<hc::BoundarySolver>(ParameterMap{}, std::vector<ParameterMap>{inside, outside},
                                                  ParameterMap{}, ParameterMap{}, ParameterMap{}, nullptr,
                                                  hc::BoundarySolver::ConnectedTest(),
                                                  hc::BoundarySolver::UsedTest(), "mold", L"", true);
}

struct Fixture
{
    Fixture()
    {
        BoundarySetting inside;
        inside.surfaceResistance = kRsi;
        // Wrapped in std::string because a bare literal would be stored as const char* and fail a
        // cast to std::string.
        inside.flows = ParameterMap{{"glaser_surface_resistance_type", std::string("fixed")},
                                    {"glaser_surface_resistance", kGlaserInside}};
        BoundarySetting outside;
        outside.air = -5.0;
        outside.surfaceResistance = kRse;
        outside.flows = ParameterMap{{"glaser_surface_resistance_type", std::string("fixed")},
                                     {"glaser_surface_resistance", kGlaserOutside}};
        // The field depends on x alone and has one slope through both layers: 17 at x = 0 and 17 -
        // 70 * 0.3 = -4 at x = 0.3.
        wall = meshWall(inside, outside, [](const Vec& p) { return 17.0 - 70.0 * p.x; });
    }

    // The three output containers belong to the caller, so the same set can be handed to several
    // calls, for example groupIndex 0 and 1 of groupCount 2.
    void call(const ElementsGraphPtr& group, int configuration, const std::string& variant, int groupIndex,
              int groupCount, ParameterMap& outputs, DescriptorList& descriptors, Records& results,
              bool* answer = nullptr) const
    {
        const bool a = hc::postApplySpecialElements<hc::ValidatorGraph<double>>(
            wall.mesh, wall.analysis, wall.graph, group, configuration, variant, groupIndex, groupCount,
            solver, images, -1, hc::Material::FlowHorizontal, outputs, descriptors, results);
        // The answer is optional; with the default null pointer it is dropped.
        if (answer)
            *answer = a;
    }

    // Descriptors and results start empty on each run. The outputs are taken by value, so a test
    // can preload them without its own map being changed.
    GroupRun run(const ElementsGraphPtr& group, int configuration, const std::string& variant = "flows",
                 int groupIndex = 0, int groupCount = 1, ParameterMap outputs = {}) const
    {
        GroupRun r;
        r.outputs = std::move(outputs);
        call(group, configuration, variant, groupIndex, groupCount, r.outputs, r.descriptors, r.results,
             &r.answer);
        return r;
    }

    MeshedWall wall;
    // Initialised before the constructor body runs, thus before meshWall fills `wall`.
    boost::shared_ptr<hc::BoundarySolver> solver = glaserClimate();
    // Nothing sets this, so the evaluation receives a null image library.
    boost::shared_ptr<ci::image::ImageLibrary> images;
};

} // namespace post_apply_test_support
