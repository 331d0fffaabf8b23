#pragma once

// Definition of postApplySpecialElements, included only by its lib_core
// instantiation unit: it builds on the section cut, the element outputs and
// descriptors and the Glaser method that lib_core instantiates.

#include "heat_conduction_2d/special_elements/BoxDimensions.h"
#include "heat_conduction_2d/special_elements/PostApplySpecialElements.h"

#include "Glaser13788.h"
#include "GlaserDescriptors.h"
#include "GlaserResultTables.h"
#include "SectionCutInst.h"
#include "SectionElementDescriptors.h"
#include "SectionElementOutput.h"
#include "SimulationAnalisysInst.h"

#include "Translation.h"
#include "heat_conduction_2d/SectionElement.h"
#include "heat_conduction_2d/SectionElementResultsInput.h"
#include "heat_conduction_2d/simulation_data_2/BoundarySolver.h"
#include "heat_conduction_2d/validator_graph_def/ValidatorGraph.h"
#include "image/ImageLibrary.h"
#include "parameter/Descriptors.h"
#include "parameter/Parameters.h"

#include <boost/make_shared.hpp>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace ci::heat_conduction_2d
{

namespace post_apply_detail
{

// The kinds of elements group that publish section-element results.
inline bool evaluatedKind(const std::string& kind)
{
    return kind == "__bridge_section_elements__" || kind == "__10077-2_insulation_panel__";
}

// Configurations 1 and 3 evaluate the elements, 2 adds the Glaser analyses;
// 0 and 4 run the section without them.
inline bool evaluatedConfiguration(int configuration)
{
    return configuration >= 1 && configuration <= 3;
}

// The layer profile of one cut and what the evaluation derives from it.
struct ElementProfile
{
    double totalResistance = 0.0;
    int firstId = -1;
    int lastId = -1;
    int dryingLayer = -1;
    std::vector<std::wstring> names;
    std::vector<double> thicknesses;
    std::vector<std::pair<double, double>> intervals;
    std::vector<double> resistances;
    std::vector<double> glaserResistances;
    std::vector<double> diffusionFactors;
    std::vector<Material> materials;
    std::vector<double> perLength;
    double u = 0.0;
};

// The tag of the next element of `type`: one counter per prefix, from 0 in
// every group.
struct ElementTags
{
    int frames = 0;
    int panels = 0;
    int others = 0;

    std::string next(const std::string& type)
    {
        if (type == "10077_frame")
            return "f" + std::to_string(frames++);
        if (type == "10077_insulation_glazing")
            return "p" + std::to_string(panels++);
        return "e" + std::to_string(others++);
    }
};

// The boundary conditions the cut's boundary ids index.
inline std::vector<ParameterMap> boundaryConditionsOf(const BoundarySolver& solver)
{
    std::vector<ParameterMap> conditions;
    conditions.reserve(solver.boundaryCount());
    for (std::size_t i = 0; i < solver.boundaryCount(); ++i)
        conditions.push_back(solver.getBoundaryCondition(static_cast<int>(i)));
    return conditions;
}

// The "element" map of the group; a group without one is evaluated as the
// default kind of the group descriptors.
inline ParameterMap groupElementMap(const ParameterMap* groupParameters,
                                    const DescriptorList& groupDescriptors)
{
    ParameterMap element;
    if (groupParameters && ci::get_param("element", *groupParameters, element))
        return element;
    ParameterMap defaults;
    ci::makeDefault(defaults, ci::ParameterMapVector(groupDescriptors), false, true);
    ci::get_param("element", defaults, element);
    return element;
}

// The monthly or drying Glaser analysis of one element; the record is
// complete when this returns and is published only through the output map.
inline void runMonthlyGlaser(const boost::shared_ptr<SectionElement>& element,
                             const ParameterMap& glaserParameters, bool monthly,
                             const ElementProfile& profile,
                             const boost::shared_ptr<BoundarySolver>& boundarySolver,
                             const ci::image::ImageLibrary* imageLibrary,
                             Material::FlowDirection flowDirection, ParameterMap& output,
                             DescriptorList* descriptors)
{
    auto record = boost::make_shared<SectionElementResultsInputGlaser13788>();
    initSectionElementAnalysisResults<double>(element, glaserParameters, profile.firstId, profile.lastId,
                                              profile.thicknesses, profile.intervals,
                                              profile.glaserResistances, profile.diffusionFactors,
                                              profile.materials, imageLibrary, flowDirection, record);
    std::string startMonth;
    ci::get_param("start_month", glaserParameters, startMonth);
    // Without a layer at the element's centre there is nowhere to put the
    // built-in moisture: run as a monthly analysis it would pass a verdict on
    // a question nobody asked.
    if (!monthly && profile.dryingLayer < 0)
        setGlaserInvalidResult(*record);
    else
        glaserMontly13788(boundarySolver, *record, SectionElement::monthNameToInt(startMonth),
                          profile.dryingLayer);
    output[monthly ? "13788_glaser_analysis" : "13788_drying_glaser_analysis"] =
        getGlaserResultMap(record, profile.materials, profile.dryingLayer, monthly);
    if (!descriptors)
        return;
    if (monthly)
        addMonthlyGlaserAnalysisDescriptors(*descriptors);
    else
        addDryingGlaserAnalysisDescriptors(*descriptors);
}

// The Glaser analysis over the simulation: the record is completed by the
// driver's post-simulation analysis, after this and after later dynamic runs.
inline void addSimulationGlaser(const boost::shared_ptr<SectionElement>& element,
                                const ParameterMap& glaserParameters, const ElementProfile& profile,
                                const ci::image::ImageLibrary* imageLibrary,
                                Material::FlowDirection flowDirection, ParameterMap& output,
                                DescriptorList* descriptors,
                                std::vector<boost::shared_ptr<SectionElementResultsInput>>& results)
{
    auto record = boost::make_shared<SectionElementResultsInputGlaserSimulation>();
    initSectionElementAnalysisResults<double>(element, glaserParameters, profile.firstId, profile.lastId,
                                              profile.thicknesses, profile.intervals, profile.resistances,
                                              profile.diffusionFactors, profile.materials, imageLibrary,
                                              flowDirection, record);
    results.push_back(record);
    output["simulation_glaser_analysis"] =
        ParameterMap{{"__descriptor_name__", std::string("__simulation_glaser_analysis__")},
                     {"result", record->result},
                     {"show_results", record}};
    if (descriptors)
        addGlaserAnalysisDescriptors(*descriptors);
}

// A temperature or flow sample record when the element's analysis map of
// `key` is active; sampled by the driver's post-simulation analysis.
inline void addSampleAnalysis(const boost::shared_ptr<SectionElement>& element, const char* key,
                              const char* resultType, const ElementProfile& profile,
                              const ci::image::ImageLibrary* imageLibrary,
                              Material::FlowDirection flowDirection, ParameterMap& output,
                              DescriptorList* descriptors,
                              std::vector<boost::shared_ptr<SectionElementResultsInput>>& results,
                              void (*addDescriptors)(DescriptorList&))
{
    const ParameterMap* parameters = ci::pparam(key, element->m_parameterMap);
    bool active = false;
    if (!parameters || !ci::get_param("active", *parameters, active) || !active)
        return;
    auto record = boost::make_shared<SectionElementResultsInputSample>();
    initSectionElementAnalysisResults<double>(element, *parameters, profile.firstId, profile.lastId,
                                              profile.thicknesses, profile.intervals, profile.resistances,
                                              profile.diffusionFactors, profile.materials, imageLibrary,
                                              flowDirection, record);
    record->result_type = resultType;
    results.push_back(record);
    output[key] = ParameterMap{{"show_results", record}};
    if (descriptors)
        addDescriptors(*descriptors);
}

// The group's section elements to evaluate, or null without a list. An
// insulation panel group that asks for it has its elements generated first,
// into a list made for it when it has none.
template <class ValidatorGraphT>
SectionElementList* sectionElementsToEvaluate(
    ParameterMap& groupParameters, const std::string& kind,
    const typename ElementsGroupGraphs<ValidatorGraphT>::BoundaryGraphPtr& boundaryGraph,
    const typename ElementsGroupGraphs<ValidatorGraphT>::ElementsGraphPtr& elementsGraph, int flowDirectionHint)
{
    SectionElementList* sectionElements = nullptr;
    ci::get_param("section_elements", groupParameters, sectionElements);
    if (kind != "__10077-2_insulation_panel__")
        return sectionElements;
    if (!sectionElements)
    {
        groupParameters["section_elements"] = SectionElementList();
        ci::get_param("section_elements", groupParameters, sectionElements);
    }
    // Only the group's own setting counts: a group that never stored one
    // keeps the elements the user placed.
    const ParameterMap* stored = ci::pparam("element", groupParameters);
    bool autoGenerate = false;
    if (stored && ci::get_param("auto_generate", *stored, autoGenerate) && autoGenerate)
    {
        // Built aside and moved in at once, so that no reader of the
        // project's group ever sees a half-built list.
        SectionElementList generated;
        generateBoxDimensions<typename ElementsGroupGraphs<ValidatorGraphT>::Scalar>(
            boundaryGraph, elementsGraph, flowDirectionHint, generated);
        *sectionElements = std::move(generated);
    }
    return sectionElements;
}

// The descriptor of the group's output map, its elements' descriptors as tabs.
inline ParameterMap groupOutputDescriptor(const std::string& groupKey, int groupIndex, int groupCount,
                                          DescriptorList elementDescriptors)
{
    std::wstring groupName = ci::Translation::getTranslation("Elements");
    if (groupCount >= 2)
        groupName += L" " + std::to_wstring(groupIndex + 1);
    ParameterMap groupDescriptor;
    groupDescriptor["name"] = groupName;
    groupDescriptor["bind"] = groupKey;
    groupDescriptor["__descriptor_name__"] = "__" + groupKey + "__";
    groupDescriptor["type"] = std::string("parameter_map");
    groupDescriptor["__tag__"] = groupKey;
    groupDescriptor["parameter_map_style"] = std::string("tabbed");
    groupDescriptor["parameter_map"] = std::move(elementDescriptors);
    return groupDescriptor;
}

// What the evaluation of every section element of one group reads: the
// run's mesh sections, boundary conditions and settings.
template <class BoundaryGraph> class SectionElementEvaluation
{
public:
    SectionElementEvaluation(const MeshSectionSimulation<BoundaryGraph>& simulation,
                             const BoundaryGraph& boundaryGraph,
                             const boost::shared_ptr<BoundarySolver>& boundarySolver, int configuration,
                             bool glaserRun, const ci::image::ImageLibrary* images,
                             Material::FlowDirection flowDirection,
                             std::vector<boost::shared_ptr<SectionElementResultsInput>>& results)
        : m_simulation(simulation), m_boundaryGraph(boundaryGraph), m_boundarySolver(boundarySolver),
          m_boundaries(boundaryConditionsOf(*boundarySolver)), m_iConfiguration(configuration),
          m_bGlaserRun(glaserRun), m_images(images), m_flowDirection(flowDirection), m_results(results)
    {
    }

    // The output map of one element and its descriptor (without its binding),
    // the element tagged by `tags`; the records its analyses need go to the results.
    void evaluate(const boost::shared_ptr<SectionElement>& sectionElement, ElementTags& tags,
                  ParameterMap& output, ParameterMap& descriptor, std::string& tag, std::wstring& name) const
    {
        const ParameterMap& parameters = sectionElement->m_parameterMap;
        ElementProfile profile;
        solveSectionElement(sectionElement, m_simulation, m_boundaryGraph, false, profile.totalResistance,
                            profile.firstId, profile.lastId, profile.names, profile.thicknesses,
                            profile.intervals, profile.resistances, profile.diffusionFactors,
                            profile.materials, profile.dryingLayer);
        solveSectionElement<double>(sectionElement, profile.totalResistance, profile.perLength, profile.u);

        const ParameterMap* glaserParameters = m_bGlaserRun ? ci::pparam("glaser_analysis", parameters) : nullptr;
        std::string glaserType;
        if (glaserParameters)
            ci::get_param("type", *glaserParameters, glaserType);
        const bool glaserCut =
            glaserParameters && (glaserType == "montly_13788" || glaserType == "drying_13788");
        if (glaserCut)
            solveGlaserProfile(sectionElement, profile);

        descriptor = getBridgeSectionElementOutDescriptors(sectionElement, m_iConfiguration != 2, glaserCut);
        DescriptorList* analysisDescriptors = nullptr;
        ci::get_param("parameter_map", descriptor, analysisDescriptors);

        generateSectionElementParams<double>(
            sectionElement, m_boundaries, m_iConfiguration, glaserCut, profile.totalResistance, profile.firstId,
            profile.lastId, profile.names, profile.thicknesses, profile.resistances, profile.glaserResistances,
            profile.diffusionFactors, profile.materials, profile.perLength, profile.u, m_images,
            m_flowDirection, output);

        std::string type;
        ci::get_param("type", parameters, type);
        tag = tags.next(type);
        ci::get_param("name", parameters, name);
        markUncrossedLine(parameters, profile, tag, name, output, analysisDescriptors);

        if (glaserCut)
            runMonthlyGlaser(sectionElement, *glaserParameters, glaserType == "montly_13788", profile,
                             m_boundarySolver, m_images, m_flowDirection, output, analysisDescriptors);
        else if (glaserParameters && glaserType == "simulation")
            addSimulationGlaser(sectionElement, *glaserParameters, profile, m_images, m_flowDirection, output,
                                analysisDescriptors, m_results);
        addSampleAnalysis(sectionElement, "temperature_analysis", "temperature", profile, m_images,
                          m_flowDirection, output, analysisDescriptors, m_results,
                          &addTemperatureAnalysisDescriptors);
        addSampleAnalysis(sectionElement, "flow_analysis", "flow", profile, m_images, m_flowDirection, output,
                          analysisDescriptors, m_results, &addFlowAnalysisDescriptors);
        if (analysisDescriptors)
            nameSectionLineCharts(*analysisDescriptors, name.empty() ? std::wstring(tag.begin(), tag.end()) : name);
    }

private:
    // The Glaser surface resistances give a profile of their own; its total
    // is not the element's resistance.
    void solveGlaserProfile(const boost::shared_ptr<SectionElement>& sectionElement, ElementProfile& profile) const
    {
        double glaserTotal = 0.0;
        solveSectionElement(sectionElement, m_simulation, m_boundaryGraph, true, glaserTotal, profile.firstId,
                            profile.lastId, profile.names, profile.thicknesses, profile.intervals,
                            profile.glaserResistances, profile.diffusionFactors, profile.materials,
                            profile.dryingLayer);
    }

    // A line that runs through one area only, or that starts or ends inside the section,
    // measures no U: the element says so instead of giving 0.
    void markUncrossedLine(const ParameterMap& parameters, const ElementProfile& profile, const std::string& tag,
                           const std::wstring& name, ParameterMap& output,
                           DescriptorList* analysisDescriptors) const
    {
        if (crossesSection(profile.firstId, profile.lastId) || !readsSectionLine(parameters))
            return;
        const bool withdraw = m_iConfiguration != 2 && measuresTransmittance(parameters);
        std::wstring shown = name;
        if (shown.empty())
            shown.assign(tag.begin(), tag.end());
        markUncrossedSectionLine(uncrossedSectionLineWarning(shown), withdraw, output);
        if (analysisDescriptors)
            markUncrossedSectionLineDescriptors(*analysisDescriptors, withdraw);
    }

    const MeshSectionSimulation<BoundaryGraph>& m_simulation;
    const BoundaryGraph& m_boundaryGraph;
    const boost::shared_ptr<BoundarySolver>& m_boundarySolver;
    const std::vector<ParameterMap> m_boundaries;
    const int m_iConfiguration;
    const bool m_bGlaserRun;
    const ci::image::ImageLibrary* m_images;
    const Material::FlowDirection m_flowDirection;
    std::vector<boost::shared_ptr<SectionElementResultsInput>>& m_results;
};

} // namespace post_apply_detail

template <class ValidatorGraphT, class SimulationDataT, class AnalysisT>
bool postApplySpecialElements(
    const boost::shared_ptr<SimulationDataT>& simulationData, const boost::shared_ptr<AnalysisT>& analysis,
    const typename ElementsGroupGraphs<ValidatorGraphT>::BoundaryGraphPtr& boundaryGraph,
    const typename ElementsGroupGraphs<ValidatorGraphT>::ElementsGraphPtr& elementsGraph, int configuration,
    const std::string& variant, int groupIndex, int groupCount,
    const boost::shared_ptr<BoundarySolver>& boundarySolver,
    const boost::shared_ptr<ci::image::ImageLibrary>& imageLibrary, int flowDirectionHint,
    Material::FlowDirection flowDirection, ParameterMap& outputs, DescriptorList& outputDescriptors,
    std::vector<boost::shared_ptr<SectionElementResultsInput>>& results)
{
    using namespace post_apply_detail;
    using BoundaryGraph = typename ElementsGroupGraphs<ValidatorGraphT>::BoundaryGraph;

    ParameterMap* groupParameters =
        elementsGraph && elementsGraph->getParameterMapPtr() ? &elementsGraph->getParameterMap() : nullptr;
    const ParameterMap element =
        groupElementMap(groupParameters, ValidatorGraphT::getElementsGroupParamDescriptors());
    std::string kind;
    ci::get_param("__descriptor_name__", element, kind);
    if (!evaluatedKind(kind) || !evaluatedConfiguration(configuration) || !groupParameters)
        return true;

    SectionElementList* sectionElements = sectionElementsToEvaluate<ValidatorGraphT>(
        *groupParameters, kind, boundaryGraph, elementsGraph, flowDirectionHint);
    if (!sectionElements || sectionElements->empty())
        return true;

    if (!boundarySolver)
        throw std::invalid_argument("Elements-group evaluation: the run's boundary solver is missing");
    // The mesh's segments are indexed once for every element of the group.
    const MeshSectionSimulation<BoundaryGraph> simulation(simulationData, analysis);
    const SectionElementEvaluation<BoundaryGraph> evaluation(simulation, *boundaryGraph, boundarySolver,
                                                             configuration, configuration == 2 && variant == "mold",
                                                             imageLibrary.get(), flowDirection, results);

    const std::string groupKey = "elements_" + std::to_string(groupIndex + 1);
    ParameterMap groupOutput;
    DescriptorList elementDescriptors;
    ElementTags tags;
    for (std::size_t i = 0; i < sectionElements->size(); ++i)
    {
        const boost::shared_ptr<SectionElement>& sectionElement = (*sectionElements)[i];
        // An empty slot of a damaged list has nothing to cut; the others keep their keys.
        if (!sectionElement)
            continue;
        ParameterMap output;
        ParameterMap descriptor;
        std::string tag;
        std::wstring name;
        evaluation.evaluate(sectionElement, tags, output, descriptor, tag, name);

        const std::string elementKey = "element_" + std::to_string(i);
        groupOutput[elementKey] = std::move(output);

        descriptor["bind"] = elementKey;
        descriptor["__tag__"] = tag;
        descriptor["name"] = name;
        elementDescriptors.push_back(std::move(descriptor));
    }

    outputs[groupKey] = std::move(groupOutput);
    outputDescriptors.push_back(groupOutputDescriptor(groupKey, groupIndex, groupCount, std::move(elementDescriptors)));
    return true;
}

} // namespace ci::heat_conduction_2d
