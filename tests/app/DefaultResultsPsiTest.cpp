// The ψ of the default results script over the outputs that section elements publish: the script
// sums the U·l of each element's internal and external length as the element's output pairs
// them, so a slab whose length 0 is external and a wall whose length 0 is internal (the eaves)
// give ψi and ψe of their own lengths.
//
// Every case runs one flows run with L2D = 2.0 W/(mK) (the unit run's flow out into the external
// environment) over one ψ group; ψ = L2D − Σ U·l − Σ "psi" (EN ISO 10211 clause 10), by hand from
// each case's U·l values.

#include "DefaultScriptsTestSupport.h"
#include "PythonTaskTestSupport.h"

#include "SectionElementOutput.h"
#include "heat_conduction_2d/SectionElement.h"
#include "parameter/Parameters.h"

#include <boost/make_shared.hpp>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace Veltrin::test
{
namespace
{

namespace hc = ci::heat_conduction_2d;
using ci::ParameterMap;

// One element of the group: its lengths' U·l (one or two), its "psi_lengths" marker (empty:
// none), its own "psi", and whether its section line crossed the section.
struct Element
{
    std::vector<double> l2d;
    std::string marker;
    double psi = 0.0;
    bool crosses = true;
};

// The output the element publishes after its cut: lengths 1.0 and 0.8 m along y, U = 1.
ParameterMap elementOutput(const Element& spec)
{
    auto element = boost::make_shared<hc::SectionElement>();
    element->setV1({0.0, 0.0}, 0);
    element->setV2({0.0, 1.0}, 0);
    element->m_width = 0.3;
    ParameterMap options = element->m_parameterMap;
    options["double_length"] = spec.l2d.size() == 2;
    options["psi"] = spec.psi;
    if (!spec.marker.empty())
        options["psi_lengths"] = spec.marker;
    element->setParameterMap(options);
    if (spec.l2d.size() == 2)
        element->setV2({0.0, 0.8}, 1);
    const std::vector<std::wstring> names{L"Inside", L"Wall", L"Outside"};
    const std::vector<double> thicknesses{0.0, 0.3, 0.0}, resistances{0.13, 0.5, 0.04}, none{0.0, 0.0, 0.0};
    const std::vector<hc::Material> materials(3);
    ParameterMap output;
    hc::generateSectionElementParams<double>(element, {}, 1, false, 0.67, 0, 1, names, thicknesses, resistances,
                                             none, none, materials, spec.l2d, 1.0, nullptr,
                                             hc::Material::FlowHorizontal, output);
    if (!spec.crosses)
        hc::markUncrossedSectionLine(L"does not cross", true, output);
    return output;
}

// The flows run "simulation_1" with one ψ group of `elements`, as the simulation script leaves it.
ParameterMap resultsInput(const std::vector<Element>& elements)
{
    ParameterMap group;
    for (std::size_t i = 0; i < elements.size(); ++i)
        group["element_" + std::to_string(i)] = elementOutput(elements[i]);
    const std::vector<boost::any> records{ParameterMap{{"Q", 2.0}}, ParameterMap{{"Q", -2.0}}};
    const ParameterMap unitRun{
        {"advanced_results", ParameterMap{{"boundary", ParameterMap{{"tf_analysis", records}}}}}};
    const std::vector<boost::any> environments{
        ParameterMap{{"ids", std::vector<boost::any>{0}}, {"temperature", 1.0}},
        ParameterMap{{"ids", std::vector<boost::any>{1}}, {"temperature", 0.0}}};
    return {{"simulation_1", ParameterMap{{"width", 1.0}, {"advanced_results", ParameterMap{{"elements_1", group}}}}},
            {"script_data",
             ParameterMap{{"l_factors", ParameterMap{{"compute", false},
                                                     {"environments", environments},
                                                     {"internal", 0},
                                                     {"external", 1}}},
                          {"l2d_runs", ParameterMap{{"simulation_1", unitRun}}},
                          {"psi_groups", std::vector<boost::any>{1}}}}};
}

ci::DescriptorList resultsDescriptors()
{
    const ci::DescriptorList rows{ParameterMap{{"bind", std::string("width")}}};
    return {ParameterMap{{"bind", std::string("simulation_1")},
                         {"__tag__", std::string("flow_s")},
                         {"parameter_map", rows}}};
}

std::string defaultResultsScript()
{
    std::ifstream file(defaultResources() / "ScriptEditor" / "results.py", std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

TEST(DefaultResultsPsiTest, EachLengthSetSumsTheLengthsTheElementsPair)
{
    struct Case
    {
        const char* name;
        std::vector<Element> elements;
        std::map<std::string, double> psi;
    };
    const std::vector<Case> cases{
        // The eaves: the slab's length 0 external (0.5), length 1 internal (0.3); the wall's
        // length 0 internal (0.6), length 1 external (0.8).
        {"ExternalFirstBesideInternalFirst",
         {{{0.5, 0.3}, "ext_int"}, {{0.6, 0.8}, ""}},
         {{"psi_i", 2.0 - 0.3 - 0.6}, {"psi_e", 2.0 - 0.5 - 0.8}}},
        // A single length counts in both sets beside double ones.
        {"SingleBesideDouble",
         {{{0.6, 0.8}, "int_ext"}, {{0.5}, ""}},
         {{"psi_i", 2.0 - 0.6 - 0.5}, {"psi_e", 2.0 - 0.8 - 0.5}}},
        // Single lengths of no stated side: the plain ψ, less the elements' own.
        {"SingleLengthsOnly", {{{0.5}, "", 0.1}, {{0.7}, ""}}, {{"psi", 2.0 - 0.5 - 0.7 - 0.1}}},
        // Single lengths measured internally: ψi alone.
        {"InternalSingleLengths", {{{0.5}, "int"}, {{0.7}, "int"}}, {{"psi_i", 2.0 - 0.5 - 0.7}}},
        // A section line that crosses nothing has no U: the group gets no ψ.
        {"AnElementWithoutU", {{{0.6, 0.8}, ""}, {{0.5}, "", 0.0, false}}, {}},
    };
    const std::string script = defaultResultsScript();
    ASSERT_FALSE(script.empty());
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const TaskOutcome outcome = runScriptTask(1, script, resultsInput(c.elements), resultsDescriptors());
        ASSERT_TRUE(outcome.result);
        const ParameterMap* run = ci::pparam("simulation_1", outcome.output);
        ASSERT_NE(run, nullptr);
        EXPECT_DOUBLE_EQ(ci::dparam("l2d", *run), 2.0);
        for (const char* bind : {"psi", "psi_i", "psi_e"})
        {
            const auto expected = c.psi.find(bind);
            ASSERT_EQ(run->count(bind), expected == c.psi.end() ? 0u : 1u) << bind;
            if (expected != c.psi.end())
            {
                EXPECT_NEAR(ci::dparam(bind, *run), expected->second, 1e-12) << bind;
            }
        }
    }
}

} // namespace
} // namespace Veltrin::test
