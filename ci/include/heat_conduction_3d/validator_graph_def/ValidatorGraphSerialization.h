#pragma once

// Archive of the 3D validator graph (class version 5). Members in order:
// "validator_graph_2d" (the 2D part), "dictionaries_sharer",
// "extrusion_validator", "simulator_validators", "3d_dictionary_validator",
// "global_parameters_validator" and, from version 5,
// "3d_elements_group_validators". The boundary mesh, boundary copy and
// used-materials steps and the nodes of every section are reached through the
// links of the nodes stored here.
//
// A project file comes from outside: the stored graph is read into a fresh
// graph, checked and brought up to date, and only then taken over, so that a
// damaged file ("Unsupported file format") leaves this graph as it was.
// Failures of writing go to the caller. Included by the instantiation unit in
// lib_core_3d.

#include "heat_conduction_3d/validator_graph_def/ValidatorGraphImpl.h"

#include "parameter/ParameterMapVector.h"
#include "serialization/CheckedBinaryIArchive.h"
#include "serialization/checked_load.h"
#include "serialization/shared_ptr.h"

#include <boost/archive/archive_exception.hpp>
#include <boost/serialization/base_object.hpp>
#include <boost/serialization/nvp.hpp>
#include <boost/serialization/vector.hpp>

#include <stdexcept>

namespace ci::heat_conduction_3d
{

template <class T>
template <class Archive>
void ValidatorGraph<T>::save(Archive& ar, unsigned int version) const
{
    using boost::serialization::make_nvp;
    if (version > currentVersion)
        throw std::runtime_error("Obsolete software");
    ar << make_nvp("validator_graph_2d", boost::serialization::base_object<Base>(*this));
    ar << make_nvp("dictionaries_sharer", dictionariesSharer);
    ar << make_nvp("extrusion_validator", extrusionValidator);
    ar << make_nvp("simulator_validators", sectionSimulators);
    ar << make_nvp("3d_dictionary_validator", dictionary3D);
    ar << make_nvp("global_parameters_validator", globalParameters3D);
    if (version >= 5)
        ar << make_nvp("3d_elements_group_validators", elementsGroups3D);
}

template <class T> template <class Archive> void ValidatorGraph<T>::load(Archive& ar, unsigned int version)
{
    using boost::serialization::make_nvp;
    if (version > currentVersion)
        throw std::runtime_error("Obsolete software");
    std::unique_ptr<Base> target = createLoadTarget();
    auto& loaded = static_cast<ValidatorGraph&>(*target);
    try
    {
        // The 2D part reads into `loaded` through its own fresh target and takes it over there,
        // without the orphaned global-parameters nodes (dropStaleLoadedNodes).
        ar >> make_nvp("validator_graph_2d", boost::serialization::base_object<Base>(loaded));
        ar >> make_nvp("dictionaries_sharer", loaded.dictionariesSharer);
        ar >> make_nvp("extrusion_validator", loaded.extrusionValidator);
        ar >> make_nvp("simulator_validators", loaded.sectionSimulators);
        ar >> make_nvp("3d_dictionary_validator", loaded.dictionary3D);
        ar >> make_nvp("global_parameters_validator", loaded.globalParameters3D);
        if (version >= 5)
            ar >> make_nvp("3d_elements_group_validators", loaded.elementsGroups3D);
    }
    catch (const boost::archive::archive_exception&)
    {
        ci::serialization::throwUnsupportedFileFormat();
    }
    loaded.checkLoaded3DShape();
    loaded.postLoad3D(version);
    adoptLoadedContent(loaded);
}

template <class T>
std::unique_ptr<typename ValidatorGraph<T>::Base> ValidatorGraph<T>::createLoadTarget() const
{
    auto target = std::make_unique<ValidatorGraph>();
    target->startSize = this->startSize;
    target->tasks = this->tasks;
    target->simulationContext = this->simulationContext;
    target->imageLibrary = this->imageLibrary;
    target->sectionContextProvider = sectionContextProvider;
    return target;
}

template <class T> void ValidatorGraph<T>::adoptLoadedContent(Base& loadedBase)
{
    if (this->SimulatorValidator)
        this->SimulatorValidator->m_simulationPerformed.clear();
    Base::adoptLoadedContent(loadedBase);
    auto* loaded = dynamic_cast<ValidatorGraph*>(&loadedBase);
    if (loaded)
    {
        dictionary3D.swap(loaded->dictionary3D);
        dictionariesSharer.swap(loaded->dictionariesSharer);
        extrusionValidator.swap(loaded->extrusionValidator);
        sectionSimulators.swap(loaded->sectionSimulators);
        globalParameters3D.swap(loaded->globalParameters3D);
        elementsGroups3D.swap(loaded->elementsGroups3D);
        // The used-materials step asks the graph that holds it for the global parameters.
        create3DUsedMaterialsValidator();
    }
    installSimulationHook();
}

template <class T> void ValidatorGraph<T>::removeOrphanedGlobalParameters()
{
    auto& globals = this->globalParametersValidators;
    const int sections = this->getNumConstructionLinesValidators();
    std::vector<NodePtr> merges;
    for (int i = 0; i < sections; ++i)
        merges.push_back(this->getMergeConstructionLinesValidator(i));
    globals.erase(std::remove_if(globals.begin(), globals.end(),
                                 [&merges](const NodePtr& node)
                                 {
                                     return std::none_of(
                                         merges.begin(), merges.end(),
                                         [&node](const NodePtr& merge)
                                         { return AlgorithmValidator::connected(node, merge); });
                                 }),
                  globals.end());
}

template <class T> void ValidatorGraph<T>::checkLoaded3DShape() const
{
    using ci::serialization::throwUnsupportedFileFormat;
    if (!dictionariesSharer || !dictionariesSharer->getDictionaryValidator() || !extrusionValidator ||
        !extrusionValidator->getGraphExtrusionInput() || !dictionary3D || !globalParameters3D)
        throwUnsupportedFileFormat();
    if (sectionSimulators.size() != static_cast<std::size_t>(this->getNumConstructionLinesValidators()))
        throwUnsupportedFileFormat();
    for (const auto& simulator : sectionSimulators)
        if (!simulator)
            throwUnsupportedFileFormat();
    if (!boost::dynamic_pointer_cast<ParameterMapAlgorithmValidator>(globalParameters3D))
        throwUnsupportedFileFormat();
    if (!boost::dynamic_pointer_cast<ci::geometry::BoundaryGraphExtrusionValidator>(
            getBoundaryExtrusionValidator()) ||
        !boost::dynamic_pointer_cast<ci::geometry::BoundaryCopyGraphExtrusionValidator>(
            getBoundaryCopyExtrusionValidator()))
        throwUnsupportedFileFormat();
    if (!boost::dynamic_pointer_cast<ci::heat_conduction_2d::SimulationSettingsValidator>(
            dictionary3D->getValidator("algorithm_parameters", "simulation").lock()) ||
        !boost::dynamic_pointer_cast<ci::heat_conduction_2d::RenderingSettingsValidator>(
            dictionary3D->getValidator("settings", "rendering").lock()))
        throwUnsupportedFileFormat();
    for (const auto& group : elementsGroups3D)
        if (!boost::dynamic_pointer_cast<ParameterMapAlgorithmValidator>(group))
            throwUnsupportedFileFormat();
}

template <class T> void ValidatorGraph<T>::apply3DSettingsLayouts()
{
    const auto settings = boost::dynamic_pointer_cast<ci::heat_conduction_2d::SimulationSettingsValidator>(
        dictionary3D->getValidator("algorithm_parameters", "simulation").lock());
    settings->layout3D();
    boost::dynamic_pointer_cast<ci::heat_conduction_2d::RenderingSettingsValidator>(
        dictionary3D->getValidator("settings", "rendering").lock())
        ->layout3D();
    // A 3D model can always run in time steps, whether or not the 2D sections can.
    settings->dynamicLayout();
}

template <class T> void ValidatorGraph<T>::postLoad3D(unsigned int version)
{
    resetSectionsSimulatorValidators();
    apply3DSettingsLayouts();
    // Graphs stored before the 3D elements group existed get one, wired as a new project wires it.
    if (version < 5 || elementsGroups3D.empty())
        resetElementsGroups();
    create3DUsedMaterialsValidator();
    installSimulationHook();
}

} // namespace ci::heat_conduction_3d
