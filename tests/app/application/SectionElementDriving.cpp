/*
 * Draws section elements in the running program and opens the results that a run leaves for them.
 * Drawing is a control-drag on the canvas of the elements page, and the reaction to the settings
 * dialog is queued before the drag that brings it up. The results are reached from the simulation
 * panel through nested parameter controls to the Advanced popup, whose buttons are then collected.
 * That part needs a finished run, since the controls are looked up under "simulation_1".
 */
#include "SectionElementDriving.h"

#include "WindowDriving.h"

#include "GLCanvas.h"
#include "MainFrame.h"
#include "MainFrameIds.h"
#include "SimulationPanel.h"
#include "parameter/Parameters.h"
#include "wxTorviParamsPanel/ParamDescriptorGUI/ParameterMapDescriptorGUI.h"
#include "wxTorviParamsPanel/TorviParamsDlg.h"
#include "wxTorviParamsPanel/TorviParamsPanel.h"

#include "GuiTestEnvironment.h"

#include <gtest/gtest.h>

#include <wx/button.h>

#include <utility>

namespace veltrin_app_test
{

using TorviKastelworksWidgets::ParameterMapDescriptorGUI;

ci::test::ModalDialogAnswers::Answer sectionElementSettings(const std::wstring& name,
                                                            const std::vector<std::string>& analyses)
{
    // The answer runs later, while the dialog is open, so it holds copies of the name and the
    // keys. A dialog of another class is cancelled without being changed.
    return [name, analyses](wxDialog& shown)
    {
        auto* dialog = dynamic_cast<TorviKastelworksWidgets::TorviParamsDlg*>(&shown);
        if (dialog == nullptr)
            return int(wxID_CANCEL);
        ci::ParameterMap values = dialog->getParameters();
        // An empty name keeps the one the dialog proposes.
        if (!name.empty())
            values["name"] = name;
        for (const std::string& key : analyses)
        {
            // The analysis is edited in a local map and has to be stored back under its key;
            // otherwise the switched-on state would never reach `values`.
            ci::ParameterMap analysis;
            ci::get_param(key.c_str(), values, analysis);
            analysis["active"] = true;
            values[key] = analysis;
        }
        dialog->setParameters(values);
        return int(wxID_OK);
    };
}

void drawSectionElementAcrossTheExampleWall(Veltrin::MainFrame& frame, ci::test::ModalDialogAnswers& dialogs,
                                            ci::test::ModalDialogAnswers::Answer settings)
{
    // The example wall is 0.37 m thick and 1 m high.
    selectPage(frame, Veltrin::ID_ELEMENTS_PANEL);
    Veltrin::GLCanvas& canvas = *frame.getGLCanvas();
    settleView(canvas, {-0.2, -0.1}, {0.6, 1.1}, {0.37, 1.0});
    // Queued before the drag because the dialog opens during it; afterwards would be too late.
    dialogs.answer(std::move(settings));
    // At mid-height the line runs from x = -0.05 to 0.4, which is 0.45 m, and so reaches beyond
    // the wall's 0.37 m.
    controlDrag(canvas, {-0.05, 0.5}, {0.4, 0.5});
}

void drawSectionElementAcrossTheExampleWallWhileShown(Veltrin::MainFrame& frame,
                                                      ci::test::ModalDialogAnswers& dialogs,
                                                      std::function<void(wxDialog&)> during)
{
    selectPage(frame, Veltrin::ID_ELEMENTS_PANEL);
    Veltrin::GLCanvas& canvas = *frame.getGLCanvas();
    settleView(canvas, {-0.2, -0.1}, {0.6, 1.1}, {0.37, 1.0});
    // Here the caller gets the open dialog itself instead of supplying a ready answer.
    dialogs.whileShown(std::move(during));
    controlDrag(canvas, {-0.05, 0.5}, {0.4, 0.5});
}

namespace
{

// Null stands both for a missing key and for a control of another kind. The pointer still belongs
// to the panel.
ParameterMapDescriptorGUI* mapControl(const TorviKastelworksWidgets::TorviParamsPanel& panel, const std::string& bind)
{
    const auto& controls = panel.getControls();
    const auto it = controls.find(bind);
    return it != controls.end() ? dynamic_cast<ParameterMapDescriptorGUI*>(it->second.get()) : nullptr;
}

} // namespace

// Goes down two levels, from the results panel to the run's page and from there to its
// "advanced_results" control. A missing step records a failure and returns null, so callers have
// to check the result before using it.
ParameterMapDescriptorGUI* openTheAdvancedResults(Veltrin::MainFrame& frame)
{
    TorviKastelworksWidgets::TorviParamsPanel* results = frame.getSimulationPanel()->getResultsParamsPanel();
    ParameterMapDescriptorGUI* run = results ? mapControl(*results, "simulation_1") : nullptr;
    if (run == nullptr || run->m_pSubPanel == nullptr)
    {
        ADD_FAILURE() << "no results page after the run";
        return nullptr;
    }
    ParameterMapDescriptorGUI* advanced = mapControl(*run->m_pSubPanel, "advanced_results");
    if (advanced == nullptr || advanced->m_pEditButton == nullptr)
    {
        ADD_FAILURE() << "the run's page has no \"Advanced ...\" button";
        return nullptr;
    }
    click(*advanced->m_pEditButton);
    // The popup is looked for only after the events queued by the click have been handled.
    ci::test::processPendingEvents();
    if (!advanced->hasSubDlgOpen())
    {
        ADD_FAILURE() << "the run's Advanced popup did not open";
        return nullptr;
    }
    return advanced;
}

// Buttons are recognised by their exact label, and disabled ones are included.
std::vector<wxButton*> showResultsButtons(wxWindow& window)
{
    std::vector<wxButton*> buttons;
    for (wxButton* button : windowsBelow<wxButton>(window))
        if (button->GetLabel() == "Show results")
            buttons.push_back(button);
    return buttons;
}

// ---- A section element along the wall ----

void drawSectionElementAlongTheExampleWall(Veltrin::MainFrame& frame, ci::test::ModalDialogAnswers& dialogs,
                                           ci::test::ModalDialogAnswers::Answer settings)
{
    selectPage(frame, Veltrin::ID_ELEMENTS_PANEL);
    Veltrin::GLCanvas& canvas = *frame.getGLCanvas();
    settleView(canvas, {-0.2, -0.1}, {0.6, 1.1}, {0.37, 1.0});
    dialogs.answer(std::move(settings));
    // The line stays inside the wall: at x = 0.1 it runs 0.6 m upwards, from 0.2 to 0.8, and
    // reaches neither face nor either end.
    controlDrag(canvas, {0.1, 0.2}, {0.1, 0.8});
}

// An empty result can mean that the popup is not open or that none of its buttons is enabled. The
// buttons belong to the popup, so the pointers are good only while it exists.
std::vector<wxButton*> enabledShowResultsButtons(TorviKastelworksWidgets::ParameterMapDescriptorGUI& advanced)
{
    std::vector<wxButton*> enabled;
    if (advanced.m_pSubDlg)
        for (wxButton* button : showResultsButtons(*advanced.m_pSubDlg.get()))
            if (button->IsEnabled())
                enabled.push_back(button);
    return enabled;
}

} // namespace veltrin_app_test
