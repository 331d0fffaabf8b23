#pragma once

// A generated detail the way a user makes it: the node type chosen in the generator dialog of a
// fresh project and confirmed, installed by the generate-bridge command, saved, and simulated by
// the headless runner with the program's default scripts.

#include "AnySerializationTypes.h"
#include "BridgeGenerator.h"
#include "BridgeGeneratorDlgDriving.h"
#include "GenerateBridgeCommand.h"
#include "MainFrameTestSupport.h"
#include "ValidatorGraphInst.h"

#include "ChildProcess.h"
#include "ModalDialogAnswers.h"
#include "algorithm_validator/DictionaryAlgorithmValidator.h"
#include "algorithm_validator/ParameterMapAlgorithmValidator.h"
#include "support/ScratchFolder.h"

#include <boost/property_tree/json_parser.hpp>
#include <boost/property_tree/ptree.hpp>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>

namespace bridge_end_to_end
{

using namespace Veltrin::test::bridge_dialog;

// One option of the first section's simulation settings ("simulation_settings", "flows", ...).
inline void setSimulationOption(Veltrin::ProjectData& project, const std::string& tab, const std::string& key,
                                const boost::any& value)
{
    const auto dictionary = boost::dynamic_pointer_cast<ci::DictionaryAlgorithmValidator>(
        project.getValidatorGraph()->getDictionaryValidator(0, 0, 0));
    ASSERT_TRUE(dictionary);
    const auto node = boost::dynamic_pointer_cast<ci::ParameterMapAlgorithmValidator>(
        dictionary->getValidator("algorithm_parameters", "simulation").lock());
    ASSERT_TRUE(node);
    auto& entry = node->getParameterMap()[tab];
    if (!boost::any_cast<ci::ParameterMap>(&entry))
        entry = ci::ParameterMap();
    boost::any_cast<ci::ParameterMap&>(entry)[key] = value;
    node->invalidate();
}

// A fixed surface resistance for the heat flows of boundary condition `id` of the first section.
inline void setFlowsSurfaceResistance(Veltrin::ProjectData& project, int id, double resistance)
{
    const auto dictionary = boost::dynamic_pointer_cast<ci::DictionaryAlgorithmValidator>(
        project.getValidatorGraph()->getDictionaryValidator(0, 0, 0));
    ASSERT_TRUE(dictionary);
    const auto node = boost::dynamic_pointer_cast<ci::ParameterMapAlgorithmValidator>(
        dictionary->getValidator("boundaries", "boundary" + std::to_string(id)).lock());
    ASSERT_TRUE(node);
    ci::ParameterMap& flows = boost::any_cast<ci::ParameterMap&>(node->getParameterMap()["flows"]);
    flows["surface_resistance_type"] = std::string("fixed");
    flows["surface_resistance"] = resistance;
    node->invalidate();
}

// The node type confirmed through the dialog on a fresh project, `prepare` run on the project,
// then run in the headless runner; its results as JSON.
inline boost::property_tree::ptree
confirmAndSimulate(const std::string& nodeType,
                   const std::function<void(Veltrin::ProjectData&)>& prepare = {})
{
    // What the program registers at start-up: the project's section elements are saved with it.
    Veltrin::addAnySerializationTypes();
    Veltrin::test::SharedObjects shared;
    ci::test::ModalDialogAnswers dialogs;
    boost::property_tree::ptree results;
    // A new project, as the main window's clear leaves it.
    shared.project->clear(true, false, std::string());
    dialogs.whileShown(
        [&](wxDialog& shown)
        {
            auto& dialog = dynamic_cast<Veltrin::BridgeGeneratorDlg&>(shown);
            if (nodeType != "__wall1__")
            {
                EXPECT_TRUE(chooseNodeType(dialog, nodeType));
            }
            EXPECT_TRUE(dialog.m_output.warnings.empty());
            press(*dialog.getOkButton());
        });
    const Veltrin::BridgeTarget target{
        boost::dynamic_pointer_cast<ci::ParameterMapAlgorithmValidator>(
            shared.project->getValidatorGraph()->getGlobalParametersValidator(0)),
        0, 0, 0, 0};
    Veltrin::ConfirmedBridge confirmed;
    EXPECT_TRUE(Veltrin::showBridgeGenerator(nullptr, nullptr, nullptr,
                                             shared.project->getBridgeGeneratorInput(), shared.units,
                                             shared.countries, confirmed));
    EXPECT_TRUE(Veltrin::installConfirmedBridge(nullptr, confirmed, shared.project, target));
    if (prepare)
        prepare(*shared.project);

    ci::test::ScratchFolder scratch;
    const auto project = scratch / "bridge.plq";
    const auto json = scratch / "results.json";
    EXPECT_TRUE(shared.project->save(project.wstring(), 0));
    ci::test::ChildProcess runner({VELTRIN_PROJECT_RUNNER, VELTRIN_RESOURCE_DIR, project.string(), json.string()});
    const auto exit = runner.wait(std::chrono::minutes(5));
    EXPECT_TRUE(exit && *exit == 0) << runner.standardError();
    try
    {
        boost::property_tree::read_json(json.string(), results);
    }
    catch (const std::exception& error)
    {
        ADD_FAILURE() << "no results from the runner: " << error.what();
    }
    return results;
}

} // namespace bridge_end_to_end
