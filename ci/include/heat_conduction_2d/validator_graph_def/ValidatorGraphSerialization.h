#pragma once

// Archive of the validator graph (class version 3) and the upgrade of graphs
// written by older versions. Members in order: "globalParametersValidators",
// "constructionLinesValidators", "elementsGroupsValidators",
// "dictionaryValidators", "startSize", "SimulatorValidator" and, from version
// 3, the construction axes. The project's tasks, simulation context and image
// library are not stored: they come from the graph that receives the load.
//
// A project file comes from outside. Reading builds the stored graph in a
// fresh object, checks that every node the getters, the upgrade and the
// pipeline need is there and of its class ("Unsupported file format"
// otherwise), upgrades it, and only then takes its content over; any failure
// leaves the receiving graph as it was. Failures of writing go to the caller.
// Included by the instantiation unit in lib_core.

#include "heat_conduction_2d/validator_graph_def/ValidatorGraphImpl.h"

#include "math/vec2_serialization.h"
#include "parameter/Descriptors.h"
#include "parameter/ParameterMapVector.h"
#include "parameter/Parameters.h"
#include "serialization/CheckedBinaryIArchive.h"
#include "serialization/checked_load.h"
#include "serialization/set_in_order.h"
#include "serialization/shared_ptr.h"

#include <boost/serialization/nvp.hpp>
#include <boost/serialization/set.hpp>
#include <boost/serialization/vector.hpp>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

namespace ci::heat_conduction_2d
{

namespace validator_graph_detail
{

// The node in the shape a loaded graph must have; "Unsupported file format" otherwise.
template <class Node> boost::shared_ptr<Node> require(const boost::shared_ptr<AlgorithmValidator>& node)
{
    auto typed = boost::dynamic_pointer_cast<Node>(node);
    if (!typed)
        ci::serialization::throwUnsupportedFileFormat();
    return typed;
}

// A node holding a graph document of the given class.
template <class Graph> void requireGraphHolder(const boost::shared_ptr<AlgorithmValidator>& node)
{
    const auto holder = require<ci::geometry::Graph2DAlgorithmValidator>(node);
    if (!boost::dynamic_pointer_cast<Graph>(holder->getGraph()))
        ci::serialization::throwUnsupportedFileFormat();
}

inline boost::shared_ptr<AlgorithmValidator> slotNode(const DictionaryAlgorithmValidator& dictionary,
                                                      const std::string& key, const std::string& subKey)
{
    return dictionary.getValidator(key, subKey).lock();
}

// The elements groups section by section in the order of their merge node's
// inputs, then any the sections do not reach: the order they are archived in,
// so that the same graph writes the same bytes however its nodes lie in memory.
template <class Graph> std::vector<typename Graph::NodePtr> elementsGroupsInSectionOrder(const Graph& graph)
{
    using NodePtr = typename Graph::NodePtr;
    const auto& groups = graph.getElementsGroupsValidators();
    std::vector<NodePtr> order;
    order.reserve(groups.size());
    typename Graph::ElementsGroupSet placed;
    const auto place = [&](const NodePtr& node)
    {
        if (node && groups.count(node) && placed.insert(node).second)
            order.push_back(node);
    };
    for (int s = 0; s < graph.getNumConstructionLinesValidators(); ++s)
        for (int k = 0; k < graph.getNumElementsGroupValidators(s); ++k)
            place(graph.getElementsGroupValidator(s, k));
    for (const auto& node : groups)
        place(node);
    return order;
}

} // namespace validator_graph_detail

template <class T>
template <class Archive>
void ValidatorGraph<T>::save(Archive& ar, unsigned int version) const
{
    using boost::serialization::make_nvp;
    if (version > currentVersion)
        throw std::runtime_error("Obsolete software");
    ar << make_nvp("globalParametersValidators", globalParametersValidators);
    ar << make_nvp("constructionLinesValidators", constructionLinesValidators);
    // The view takes the set as loading does; saving only reads it.
    const std::vector<NodePtr> groupsOrder = validator_graph_detail::elementsGroupsInSectionOrder(*this);
    const ci::serialization::SetInOrder groups(const_cast<ElementsGroupSet&>(elementsGroupsValidators),
                                               groupsOrder);
    ar << make_nvp("elementsGroupsValidators", groups);
    ar << make_nvp("dictionaryValidators", dictionaryValidators);
    ar << make_nvp("startSize", startSize);
    ar << make_nvp("SimulatorValidator", SimulatorValidator);
    if (version >= 3)
        ar << make_nvp("constructionAxes", constructionAxes);
}

template <class T> template <class Archive> void ValidatorGraph<T>::load(Archive& ar, unsigned int version)
{
    using boost::serialization::make_nvp;
    if (version > currentVersion)
        throw std::runtime_error("Obsolete software");
    const std::unique_ptr<ValidatorGraph> loaded = createLoadTarget();
    ar >> make_nvp("globalParametersValidators", loaded->globalParametersValidators);
    ar >> make_nvp("constructionLinesValidators", loaded->constructionLinesValidators);
    const std::vector<NodePtr> noOrder;
    ci::serialization::SetInOrder groups(loaded->elementsGroupsValidators, noOrder);
    ar >> make_nvp("elementsGroupsValidators", groups);
    ar >> make_nvp("dictionaryValidators", loaded->dictionaryValidators);
    ar >> make_nvp("startSize", loaded->startSize);
    ar >> make_nvp("SimulatorValidator", loaded->SimulatorValidator);
    if (version >= 3)
        ar >> make_nvp("constructionAxes", loaded->constructionAxes);
    loaded->dropStaleLoadedNodes();
    loaded->checkLoadedShape(version);
    loaded->postLoad(version);
    adoptLoadedContent(*loaded);
}

template <class T> std::unique_ptr<ValidatorGraph<T>> ValidatorGraph<T>::createLoadTarget() const
{
    auto target = std::make_unique<ValidatorGraph>();
    target->startSize = startSize;
    target->tasks = tasks;
    target->simulationContext = simulationContext;
    target->imageLibrary = imageLibrary;
    return target;
}

template <class T> void ValidatorGraph<T>::adoptLoadedContent(ValidatorGraph& loaded)
{
    globalParametersValidators.swap(loaded.globalParametersValidators);
    constructionLinesValidators.swap(loaded.constructionLinesValidators);
    constructionAxes.swap(loaded.constructionAxes);
    elementsGroupsValidators.swap(loaded.elementsGroupsValidators);
    dictionaryValidators.swap(loaded.dictionaryValidators);
    startSize = loaded.startSize;
    SimulatorValidator.swap(loaded.SimulatorValidator);
}

template <class T> void ValidatorGraph<T>::checkLoadedShape(unsigned int version) const
{
    using namespace validator_graph_detail;
    using Types = ValidatorGraphTypes<T>;
    using ci::serialization::throwUnsupportedFileFormat;

    if (!SimulatorValidator)
        throwUnsupportedFileFormat();
    const std::size_t sections = constructionLinesValidators.size();
    if (globalParametersValidators.size() != sections || dictionaryValidators.size() != sections)
        throwUnsupportedFileFormat();
    if (version >= 3)
    {
        if (constructionAxes.size() != sections)
            throwUnsupportedFileFormat();
        for (const auto& axes : constructionAxes)
            if (!axes)
                throwUnsupportedFileFormat();
    }
    for (const auto& group : elementsGroupsValidators)
        requireGraphHolder<typename Types::ElementsGraph>(group);

    for (int s = 0; s < static_cast<int>(sections); ++s)
    {
        require<ParameterMapAlgorithmValidator>(getGlobalParametersValidator(s));
        requireGraphHolder<typename Types::LinesGraph>(getConstructionLinesValidator(s));
        require<typename Types::Merge>(getMergeConstructionLinesValidator(s));
        requireGraphHolder<typename Types::LinesGraph>(getMergedConstructionLinesValidator(s));
        require<typename Types::PSLG>(getPSLGValidator(s));
        requireGraphHolder<typename Types::LinesGraph>(getPSLGConstructionLinesValidator(s));
        requireGraphHolder<typename Types::LinesGraph>(getPSLGResidualValidator(s));
        for (int k = 0; k < getNumElementsGroupValidators(s); ++k)
            requireGraphHolder<typename Types::ElementsGraph>(getElementsGroupValidator(s, k));

        const int areasCount = getNumAreasValidators(s);
        if (areasCount < 1)
            throwUnsupportedFileFormat();
        for (int a = 0; a < areasCount; ++a)
        {
            require<typename Types::Fill>(getPSLGFillValidator(s, a));
            requireGraphHolder<typename Types::AreasGraph>(getAreasValidator(s, a));
            require<typename Types::UsedMaterials>(getUsedMaterialsValidator(s, a));
            if (version >= 3)
                require<typename Types::GroupsCyclesSync>(getGroupsCyclesSyncValidator(s, a));
            const int boundaryCount = getNumBoundaryValidators(s, a);
            for (int b = 0; b < boundaryCount; ++b)
            {
                require<typename Types::PSLGBoundary>(getPSLGBoundaryValidator(s, a, b));
                requireGraphHolder<typename Types::BoundaryGraph>(getBoundaryValidator(s, a, b));
                requireGraphHolder<typename Types::BoundaryGraph>(
                    getIncreasedResistanceBoundaryValidator(s, a, b));

                const auto dictionary =
                    require<DictionaryAlgorithmValidator>(getDictionaryValidator(s, a, b));
                require<ParameterMapAlgorithmValidator>(
                    slotNode(*dictionary, "algorithm_parameters", "pslg_boundary"));
                require<ParameterMapAlgorithmValidator>(
                    slotNode(*dictionary, "algorithm_parameters", "boundary_increased_resistance"));
                require<SimulationSettingsValidator>(
                    slotNode(*dictionary, "algorithm_parameters", "simulation"));
                require<RenderingSettingsValidator>(slotNode(*dictionary, "settings", "rendering"));
                for (const auto& entry : dictionary->getValidators("boundaries"))
                    require<ParameterMapAlgorithmValidator>(entry.second.lock());
                for (const char* name : {"boundary_coupling", "boundary_grouping", "boundary_timing"})
                {
                    // A missing one is made again by postLoad; one of another class is damage.
                    const auto node = slotNode(*dictionary, "algorithm_parameters", name);
                    if (node)
                        require<ParameterMapAlgorithmValidator>(node);
                }
            }
        }
    }
}

namespace validator_graph_detail
{

// The boundary dictionary's PSLG boundary parameters with the current descriptors, completed with
// the defaults of the keys added since they were stored, and its increased-resistance descriptors.
template <class Types> void completeBoundaryAlgorithms(const DictionaryAlgorithmValidator& dictionary)
{
    const auto pslgBoundaryParameters = require<ParameterMapAlgorithmValidator>(
        slotNode(dictionary, "algorithm_parameters", "pslg_boundary"));
    pslgBoundaryParameters->setDescriptors(Types::PSLGBoundary::getParameterDescriptors());
    ParameterMap completed = pslgBoundaryParameters->getParameterMap();
    ci::makeDefault(completed, ParameterMapVector(pslgBoundaryParameters->getDescriptors()), true, true);
    pslgBoundaryParameters->setParameterMap(completed, true);

    require<ParameterMapAlgorithmValidator>(
        slotNode(dictionary, "algorithm_parameters", "boundary_increased_resistance"))
        ->setDescriptors(Types::IncreasedResistance::getParameterDescriptors());
}

// The dictionary's boundary conditions with the current descriptors (those stored before version 2
// adapted); conditions without an id are disconnected. `seedUFactorID` sees every U-factor surface
// a condition's variant names (-1 for a variant without one).
template <class Seed>
void completeBoundaryConditions(DictionaryAlgorithmValidator& dictionary, unsigned int version,
                                const Seed& seedUFactorID)
{
    std::vector<std::string> dropped;
    for (const auto& entry : dictionary.getValidators("boundaries"))
    {
        const auto condition = require<ParameterMapAlgorithmValidator>(entry.second.lock());
        condition->setDescriptors(Boundary::getParamDescriptors());
        if (version < 2)
        {
            ParameterMap adapted = condition->getParameterMap();
            Boundary::adaptPre_2_0_6(adapted);
            condition->setParameterMap(adapted, false);
        }
        const ParameterMap& map = condition->getParameterMap();
        if (ci::iparam("id", map) == -1)
            dropped.push_back(entry.first);
        for (const std::string& variant : Boundary::getVariants())
        {
            if (const ParameterMap* values = ci::pparam(variant.c_str(), map))
                seedUFactorID(ci::has_param("u_factor_surface", *values) ? ci::iparam("u_factor_surface", *values)
                                                                         : -1);
        }
    }
    for (const std::string& subKey : dropped)
        dictionary.disconnect("boundaries", subKey);
}

// The dictionary's coupling, grouping and timing settings with the current descriptors; a setting
// stored before it existed is made with its defaults and connected to the simulator.
inline void completeBoundarySettings(const boost::shared_ptr<DictionaryAlgorithmValidator>& dictionary,
                                     const boost::shared_ptr<AlgorithmValidator>& simulator)
{
    const std::pair<const char*, const DescriptorList*> settings[] = {
        {"boundary_coupling", &Boundary::getCouplingParamDescriptors()},
        {"boundary_grouping", &Boundary::getGroupingParamDescriptors()},
        {"boundary_timing", &Boundary::getTimingParamDescriptors()}};
    for (const auto& [name, descriptors] : settings)
    {
        boost::shared_ptr<AlgorithmValidator> node = slotNode(*dictionary, "algorithm_parameters", name);
        if (!node)
        {
            node = boost::make_shared<ParameterMapAlgorithmValidator>(name, *descriptors);
            dictionary->connect(node, "algorithm_parameters", name);
            AlgorithmValidator::connect(node, simulator);
        }
        require<ParameterMapAlgorithmValidator>(node)->setDescriptors(*descriptors);
    }
}

// The elements group's "element" map, made when it is missing, with "auto_generate" set.
inline void completeElementsGroupElement(ParameterMap& groupParameters)
{
    ParameterMap* element = ci::pparam("element", groupParameters);
    if (!element)
    {
        groupParameters["element"] = ParameterMap{{"__descriptor_name__", std::string("__bridge_section_elements__")}};
        element = ci::pparam("element", groupParameters);
    }
    // The program reads a missing "auto_generate" as off, and graphs from before the
    // key (versions 0 to 2) had no automatic elements: a group stored without it gets
    // false in every version. True would let the next run replace the user's section
    // elements with generated ones.
    if (!ci::has_param("auto_generate", *element))
        (*element)["auto_generate"] = false;
}

} // namespace validator_graph_detail

template <class T> void ValidatorGraph<T>::postLoad(unsigned int version)
{
    using namespace validator_graph_detail;
    using Types = ValidatorGraphTypes<T>;

    for (const auto& node : globalParametersValidators)
        require<ParameterMapAlgorithmValidator>(node)->setDescriptors(getGlobalParamDescriptors());

    int nextUFactorID = 0;
    const auto seedUFactorID = [&nextUFactorID](int surface)
    { nextUFactorID = std::max(nextUFactorID, surface + 1); };

    const int sections = static_cast<int>(constructionLinesValidators.size());
    for (int s = 0; s < sections; ++s)
    {
        const int areasCount = getNumAreasValidators(s);
        for (int a = 0; a < areasCount; ++a)
        {
            const int boundaryCount = getNumBoundaryValidators(s, a);
            for (int b = 0; b < boundaryCount; ++b)
            {
                const auto dictionary =
                    require<DictionaryAlgorithmValidator>(getDictionaryValidator(s, a, b));
                completeBoundaryAlgorithms<Types>(*dictionary);
                completeBoundaryConditions(*dictionary, version, seedUFactorID);
                completeBoundarySettings(dictionary, SimulatorValidator);

                const auto simulationSettings = require<SimulationSettingsValidator>(
                    slotNode(*dictionary, "algorithm_parameters", "simulation"));
                if (m_bDynamicLayout)
                    simulationSettings->dynamicLayout();
                require<RenderingSettingsValidator>(slotNode(*dictionary, "settings", "rendering"));
            }
        }

        for (int k = 0; k < getNumElementsGroupValidators(s); ++k)
        {
            const auto holder =
                require<ci::geometry::Graph2DAlgorithmValidator>(getElementsGroupValidator(s, k));
            completeElementsGroupElement(holder->getGraph()->getParameterMap());
        }
    }

    SimulatorValidator->setTasks(tasks, simulationContext);

    for (int s = 0; s < sections; ++s)
    {
        const NodePtr global = getGlobalParametersValidator(s);
        const int areasCount = getNumAreasValidators(s);
        for (int a = 0; a < areasCount; ++a)
        {
            const auto usedMaterials =
                require<typename Types::UsedMaterials>(getUsedMaterialsValidator(s, a));
            usedMaterials->setImageLibrary(imageLibrary);
            if (!AlgorithmValidator::connected(global, usedMaterials))
                AlgorithmValidator::connect(global, usedMaterials, "global_parameters", "used_materials");

            const auto areasHolder =
                require<ci::geometry::Graph2DAlgorithmValidator>(getAreasValidator(s, a));
            const auto areas =
                boost::dynamic_pointer_cast<typename Types::AreasGraph>(areasHolder->getGraph());
            if (!areas)
                ci::serialization::throwUnsupportedFileFormat();
            for (const auto* arch : areas->getArches())
            {
                if (arch && arch->material)
                    seedUFactorID(arch->material->m_iUFactorSurface);
            }
        }
    }

    if (version < 3)
    {
        for (int s = 0; s < sections; ++s)
        {
            const NodePtr lines = getConstructionLinesValidator(s);
            const int areasCount = getNumAreasValidators(s);
            for (int a = 0; a < areasCount; ++a)
            {
                const NodePtr sync =
                    boost::make_shared<typename Types::GroupsCyclesSync>("groups_cycles_sync");
                AlgorithmValidator::connect(lines, sync, "lines", "groups_cycles_sync");
                AlgorithmValidator::connect(sync, getPSLGFillValidator(s, a), "groups_cycles_sync",
                                            "pslg_fill");
            }
        }
        constructionAxes.clear();
        for (int s = 0; s < sections; ++s)
            constructionAxes.push_back(boost::make_shared<Axes>());
    }

    Boundary::setNextUFactorID(nextUFactorID);
}

} // namespace ci::heat_conduction_2d
