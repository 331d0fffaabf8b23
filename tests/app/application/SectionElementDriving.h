#pragma once

// The road tests' steps around a section element: one drawn across the example wall on the Elements
// tab with the settings of its dialog, and a run's section results reached as a user reaches them,
// through the "Advanced ..." popup of the Simulation tab's results panel and its "Show results"
// buttons.

#include "ModalDialogAnswers.h"

#include <functional>
#include <string>
#include <vector>

class wxButton;
class wxDialog;
class wxWindow;

namespace TorviKastelworksWidgets
{
class ParameterMapDescriptorGUI;
}

namespace Veltrin
{
class MainFrame;
}

namespace veltrin_app_test
{

// The answer to the "Section Element" dialog that follows the stroke of a new section element: its
// name set to `name` where one is given, the analyses `analyses` ("temperature_analysis",
// "flow_analysis") switched on, then OK; another dialog is cancelled.
ci::test::ModalDialogAnswers::Answer sectionElementSettings(const std::wstring& name,
                                                            const std::vector<std::string>& analyses);

// On the Elements tab, chosen first, with the example wall in view: a section element drawn across
// the wall at half its height with Control held, from just outside its room face to just outside its
// outer face, on the 5 cm grid; `settings` answers the dialog that follows.
void drawSectionElementAcrossTheExampleWall(Veltrin::MainFrame& frame, ci::test::ModalDialogAnswers& dialogs,
                                            ci::test::ModalDialogAnswers::Answer settings);

// As drawSectionElementAcrossTheExampleWall, with the dialog that follows shown for real: `during`
// runs while it is up and must end it, as a user does with the keyboard or a button.
void drawSectionElementAcrossTheExampleWallWhileShown(Veltrin::MainFrame& frame,
                                                      ci::test::ModalDialogAnswers& dialogs,
                                                      std::function<void(wxDialog&)> during);

// The first run's "Advanced ..." popup opened from the Simulation tab's results panel, as a click on
// its button opens it: the control of the popup, or null with a test failure where the run's page or
// the popup is missing.
TorviKastelworksWidgets::ParameterMapDescriptorGUI* openTheAdvancedResults(Veltrin::MainFrame& frame);

// The "Show results" buttons below `window`, enabled or not, depth first in creation order.
std::vector<wxButton*> showResultsButtons(wxWindow& window);
// The enabled "Show results" buttons of the run's Advanced popup (openTheAdvancedResults), in the
// elements' order: one for each analysis of a drawn element that has a chart.
std::vector<wxButton*> enabledShowResultsButtons(TorviKastelworksWidgets::ParameterMapDescriptorGUI& advanced);

// ---- A section element along the wall ----

// As drawSectionElementAcrossTheExampleWall, but along the wall: a vertical stroke inside its masonry
// from a fifth to four fifths of its height, which crosses the section from no boundary to another.
void drawSectionElementAlongTheExampleWall(Veltrin::MainFrame& frame, ci::test::ModalDialogAnswers& dialogs,
                                           ci::test::ModalDialogAnswers::Answer settings);

} // namespace veltrin_app_test
