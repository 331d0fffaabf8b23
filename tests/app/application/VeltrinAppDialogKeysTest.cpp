// Keys as a user meets them in the real main window on a 1600 x 1000 screen with a window manager:
// Escape hides "Print report" after a click into it and after an edit of its template, as its close
// box does, and Return presses OK of the "Section Element" dialog after its flow analysis'
// sub-dialog was confirmed.

#include "ApplicationTestSupport.h"
#include "WindowDriving.h"
#include "SectionElementDriving.h"

#include "ElementsPanel.h"
#include "Graph2DElementsGUIManagerInst.h"
#include "MainFrame.h"
#include "RichTextReportFrame.h"
#include "TabPanel.h"
#include "VeltrinApp.h"

#include "GuiTestEnvironment.h"
#include "KeyboardInput.h"
#include "NativeWindowInput.h"
#include "wxTorviParamsPanel/ParamDescriptorGUI/ParameterMapDescriptorGUI.h"
#include "wxTorviParamsPanel/TorviParamsDlg.h"
#include "wxTorviParamsPanel/TorviParamsPanel.h"

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/richtext/richtextctrl.h>


namespace veltrin_app_dialog_keys_test
{
using namespace veltrin_app_test;
namespace
{

using TorviKastelworksWidgets::ParameterMapDescriptorGUI;
using TorviKastelworksWidgets::TorviParamsDlg;

// File > Print > "Report...", and the report window waited for.
Veltrin::RichTextReportFrame& openTheReport(Veltrin::MainFrame& frame)
{
    Veltrin::RichTextReportFrame& report = *frame.getReportFrame();
    printCommand(frame, wxT("Report..."));
    EXPECT_TRUE(eventsUntil([&] { return report.IsShown(); })) << "File > Print showed no report";
    settle();
    return report;
}

// The Elements tab's gear toggle switched on, as its click switches it, so that the "Section
// Element" dialog shows every option.
void showTheAdvancedOptions(Veltrin::MainFrame& frame)
{
    Veltrin::ElementsPanel& elements = *frame.getElementsPanel();
    if (!elements.isFeatureEnabled(Veltrin::FEATURE_ADVANCED))
    {
        wxCommandEvent click(wxEVT_BUTTON);
        elements.OnFeatureAdvancedButton(click);
    }
    ASSERT_TRUE(elements.isFeatureEnabled(Veltrin::FEATURE_ADVANCED));
}

TEST(VeltrinAppDialogKeysTest, EscapeHidesThePrintReportWindowAfterAClickAndAfterAnEditAsItsCloseBoxDoes)
{
    roadTestOnTheMaximisedExampleWall(
        1600, 1000,
        [&](Veltrin::VeltrinApp&, Veltrin::MainFrame& frame, ci::test::ModalDialogAnswers& dialogs)
        {

            // A click into the template, then Escape.
            Veltrin::RichTextReportFrame& report = openTheReport(frame);
            wxRichTextCtrl& text = *report.getTemplateCtrl();
            clickInto(text);
            ASSERT_TRUE(eventsUntil([&] { return report.IsActive(); })) << "the report window took no click";
            typeKey(WXK_ESCAPE);
            EXPECT_TRUE(eventsUntil([&] { return !report.IsShown(); })) << "Escape left the report open";
            EXPECT_TRUE(frame.IsEnabled()) << "the main window was not given back";

            // An edit of the template, then Escape: the window hides as its close box hides it, with
            // no question, and the template keeps the edit, which travels with the project.
            openTheReport(frame);
            choosePage(*report.getMainNotebook(), "Template");
            settle();
            clickInto(text);
            ASSERT_TRUE(eventsUntil([&] { return report.IsActive(); }));
            const wxString before = text.GetValue();
            ci::test::typeInto(text, "q");
            ASSERT_NE(text.GetValue(), before) << "the typed letter did not reach the template";
            EXPECT_TRUE(report.isTemplateModified());
            typeKey(WXK_ESCAPE);
            EXPECT_TRUE(eventsUntil([&] { return !report.IsShown(); })) << "Escape after an edit left the report open";
            EXPECT_TRUE(frame.IsEnabled());
            EXPECT_TRUE(dialogs.titles().empty()) << "a question came at Escape: " << dialogs.titles().front();
            const wxString edited = text.GetValue();

            // Opened again, the edit is there; the close box ends it the same way.
            openTheReport(frame);
            EXPECT_EQ(text.GetValue(), edited);
            ci::test::requestClose(report);
            EXPECT_TRUE(eventsUntil([&] { return !report.IsShown(); }));
            EXPECT_EQ(text.GetValue(), edited);
            EXPECT_TRUE(dialogs.titles().empty());
        });
}

TEST(VeltrinAppDialogKeysTest, ReturnPressesOkOfTheSectionElementDialogAfterItsFlowAnalysisSubDialog)
{
    roadTestOnTheMaximisedExampleWall(
        1600, 1000,
        [&](Veltrin::VeltrinApp&, Veltrin::MainFrame& frame, ci::test::ModalDialogAnswers& dialogs)
        {
            showTheAdvancedOptions(frame);
            bool shown = false;
            bool subDialogShown = false;
            bool endedByReturn = false;
            drawSectionElementAcrossTheExampleWallWhileShown(
                frame, dialogs,
                [&](wxDialog& dialog)
                {
                    shown = true;
                    const auto end = [&dialog]
                    {
                        if (dialog.IsModal())
                            dialog.EndModal(wxID_CANCEL);
                    };
                    auto* params = dynamic_cast<TorviParamsDlg*>(&dialog);
                    ASSERT_NE(params, nullptr);
                    ASSERT_TRUE(eventsUntil([&] { return dialog.IsActive(); }));
                    settle();
                    const auto& controls = params->getParamsPanel()->getControls();
                    const auto found = controls.find("flow_analysis");
                    auto* flows = found != controls.end()
                                      ? dynamic_cast<ParameterMapDescriptorGUI*>(found->second.get())
                                      : nullptr;
                    if (flows == nullptr || flows->m_pEditButton == nullptr ||
                        !flows->m_pEditButton->IsShownOnScreen())
                    {
                        ADD_FAILURE() << "no Edit of the flow analysis on screen";
                        end();
                        return;
                    }
                    // Edit, then the sub-dialog's OK, each clicked with the pointer.
                    dialogs.whileShown(
                        [&](wxDialog& sub)
                        {
                            subDialogShown = true;
                            ASSERT_TRUE(eventsUntil([&] { return sub.IsShownOnScreen(); }));
                            settle();
                            wxButton* ok = buttonWithId(sub, wxID_OK);
                            if (ok != nullptr)
                                clickInto(*ok);
                            if (sub.IsModal())
                            {
                                ADD_FAILURE() << "the sub-dialog's OK did not end it";
                                sub.EndModal(wxID_CANCEL);
                            }
                        });
                    clickInto(*flows->m_pEditButton);
                    settle();
                    ASSERT_TRUE(subDialogShown) << "Edit opened no sub-dialog";
                    ASSERT_TRUE(dialog.IsModal());
                    EXPECT_TRUE(eventsUntil([&] { return dialog.IsActive(); }))
                        << "the dialog is not active again after its sub-dialog";
                    typeKey(WXK_RETURN);
                    eventsUntil([&] { return !dialog.IsModal(); }, 2);
                    endedByReturn = !dialog.IsModal();
                    end();
                });
            ASSERT_TRUE(shown);
            EXPECT_TRUE(endedByReturn) << "Return after the sub-dialog did not press OK";
            const auto editor = boost::dynamic_pointer_cast<ci::geometry::ElementsGUIManager>(
                frame.getElementsPanel()->getCurrentElementsManager());
            ASSERT_TRUE(editor);
            EXPECT_EQ(editor->getSectionElements().size(), 1u) << "OK made the element";
        });
}

} // namespace
} // namespace veltrin_app_dialog_keys_test
