#pragma once

// A small solved 2D section for the result drawing tests, built in code: three
// areas side by side on the world square [0, 10]^2 (the middle one a cavity),
// the quadratic field T = x^2 on second-order elements with the colour range
// [1, 17], one named simulation and the project's rendering settings; and
// helpers that replace the editor's rendering records by records made here.

#include "ResultEditorFixtures.h"

#include "SimulationRenderingDataManagerBase.h"

#include <vector>

namespace result_drawing_test
{

using namespace result_editor_fixtures;
using Colour = ci::math::vec4<float>;
using Vec3 = ci::math::vec3<double>;
using Vec3f = ci::math::vec3<float>;
using Records = hc::SimulationRenderingDataManagerBase<double>;
using IsothermsData = Records::IsothermsData;

inline hc::Material areaMaterial(const Colour& colour, bool cavity)
{
    hc::Material m = material(1.0, 1.0);
    m.m_color = colour;
    if (cavity)
        m.m_type = hc::Material::Cavity;
    return m;
}

const Colour areaGrey{0.5f, 0.5f, 0.5f, 1.0f};
const Colour cavityGreen{0.0f, 0.5f, 0.0f, 1.0f};
const Colour areaBrown{0.5f, 0.25f, 0.0f, 1.0f};

struct ResultScene
{
    Project project;
    Section section;
    Solved solved;
    boost::shared_ptr<Editor> editor;

    // `advanced` joins the run's "advanced_results" (the results of its elements groups).
    explicit ResultScene(const std::wstring& name = L"Winter", bool graph = true,
                         const ci::ParameterMap& advanced = {})
    {
        section.add(rect(1, 1, 4, 9), areaMaterial(areaGrey, false))
            .add(rect(4, 1, 6, 9), areaMaterial(cavityGreen, true))
            .add(rect(6, 1, 9, 9), areaMaterial(areaBrown, false));
        section.build();
        solved = solve(section, 2, [](const Vec& p) { return p.x * p.x; });
        ci::ParameterMap map = steadyMap(section, solved, graph);
        ci::ParameterMap results = advanced;
        results["static_and_dynamic_global_analysis"] = globalAnalysis(1.0, 17.0, 0.0, 10.0);
        map["advanced_results"] = results;
        project.add(1, map, name);
        project.settings("general");
        editor = project.editor();
    }

    // The rendering records of the shown step, built.
    boost::shared_ptr<Records> records() const
    {
        editor->getCurrentTemperatureData();
        return editor->getRenderingDataManager(0, -1);
    }
};

// A strip of an isotherm record with its colour and labels.
struct Strip
{
    std::vector<Vec3> points;
    Colour colour{0.0f, 0.0f, 0.0f, 1.0f};
    std::vector<std::pair<double, Vec3>> labels{};
};

// One isotherm per entry: its strips, width factor and style.
struct Isotherm
{
    std::vector<Strip> strips;
    double width = 1.0;
    IsothermsData::Style style = IsothermsData::Style(0);
};

inline void fillIsotherms(IsothermsData& data, const std::vector<Isotherm>& isotherms)
{
    data.clear();
    for (const Isotherm& iso : isotherms)
    {
        data.points.emplace_back();
        data.colors.emplace_back();
        data.labelAnchors.emplace_back();
        for (const Strip& strip : iso.strips)
        {
            data.points.back().push_back(strip.points);
            data.colors.back().emplace_back(strip.points.size(), strip.colour);
            data.labelAnchors.back().push_back(strip.labels);
        }
        data.widths.push_back(iso.width);
        data.styles.push_back(iso.style);
    }
    data.dirty = false;
}

// Points from a to b in n equal steps.
inline std::vector<Vec3> line(const Vec3& a, const Vec3& b, int n)
{
    std::vector<Vec3> points;
    for (int i = 0; i <= n; ++i)
    {
        const double t = static_cast<double>(i) / n;
        points.emplace_back(a.x + t * (b.x - a.x), a.y + t * (b.y - a.y), a.z + t * (b.z - a.z));
    }
    return points;
}

// A record of one triangle in one colour.
inline void fillTriangle(Records::SubRenderingData& data, const Vec3f& a, const Vec3f& b, const Vec3f& c,
                         const Colour& colour, bool withColours = true)
{
    data.clear();
    data.positions = {a, b, c};
    if (withColours)
        data.colors.assign(3, colour);
    data.indices = {0, 1, 2};
    data.dirty = false;
}

} // namespace result_drawing_test
