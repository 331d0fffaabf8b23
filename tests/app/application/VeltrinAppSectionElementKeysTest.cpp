// The "Section Element" dialog taken with the keyboard in the real main window, as a user takes it:
// a section element drawn across the example wall on the Elements tab, its name typed over the
// selected default, a distance typed into its number field, and Return pressed there instead of a
// click on OK. The dialog ends as OK ends it and the element holds what was typed.

#include "ApplicationTestSupport.h"
#include "SectionElementDriving.h"
#include "WindowDriving.h"

#include "ElementsPanel.h"
#include "Graph2DElementsGUIManagerInst.h"
#include "MainFrame.h"
#include "VeltrinApp.h"

#include "GuiTestEnvironment.h"
#include "KeyboardInput.h"
#include "NativeWindowInput.h"
#include "parameter/Parameters.h"
#include "wxTorviParamsPanel/TorviParamsDlg.h"

#include <gtest/gtest.h>

#include <wx/textctrl.h>

namespace veltrin_app_section_element_keys_test
{
using namespace veltrin_app_test;
namespace
{

TEST(VeltrinAppSectionElementKeysTest, ReturnPressesOkAndTheElementTakesTheTypedValues)
{
    roadTestOnTheExampleWall(
        [&](Veltrin::VeltrinApp&, Veltrin::MainFrame& frame, ci::test::ModalDialogAnswers& dialogs)
        {
            bool shown = false;
            bool endedByReturn = false;
            drawSectionElementAcrossTheExampleWallWhileShown(
                frame, dialogs,
                [&](wxDialog& dialog)
                {
                    shown = true;
                    EXPECT_EQ(dialog.GetTitle(), "Section Element");
                    auto* params = dynamic_cast<TorviKastelworksWidgets::TorviParamsDlg*>(&dialog);
                    ASSERT_NE(params, nullptr);
                    auto* name = dynamic_cast<wxTextCtrl*>(params->getParameterMainWidget({"name"}));
                    auto* distance =
                        dynamic_cast<wxTextCtrl*>(params->getParameterMainWidget({"double_length_d"}));
                    ASSERT_TRUE(name != nullptr && distance != nullptr);
                    // The name is selected for typing over it.
                    name->SetFocus();
                    ci::test::processPendingEvents();
                    ci::test::typeInto(*name, "Across");
                    distance->SetFocus();
                    ci::test::processPendingEvents();
                    distance->SelectAll();
                    ci::test::typeInto(*distance, "0.25");
                    ci::test::pressReturn(dialog);
                    ci::test::processPendingEvents();
                    endedByReturn = !dialog.IsModal();
                    if (dialog.IsModal())
                        dialog.EndModal(wxID_CANCEL);
                });
            ASSERT_TRUE(shown);
            EXPECT_TRUE(endedByReturn) << "Return ends the dialog";
            const auto editor = boost::dynamic_pointer_cast<ci::geometry::ElementsGUIManager>(
                frame.getElementsPanel()->getCurrentElementsManager());
            ASSERT_TRUE(editor);
            ASSERT_EQ(editor->getSectionElements().size(), 1u) << "OK made the element";
            const ci::ParameterMap& options = editor->getSectionElements()[0]->m_parameterMap;
            std::wstring elementName;
            EXPECT_TRUE(ci::get_param("name", options, elementName));
            EXPECT_EQ(elementName, L"Across");
            double d = 0.0;
            EXPECT_TRUE(ci::get_param("double_length_d", options, d));
            EXPECT_DOUBLE_EQ(d, 0.25);
        });
}

} // namespace
} // namespace veltrin_app_section_element_keys_test
