// A section element picked as a user picks it in the real main window on a 1600 x 1000 screen: a
// double click and "Modify section element" with a click on the element's line, 60 px from its
// middle cross, open its "Section Element" dialog.

#include "ApplicationTestSupport.h"
#include "WindowDriving.h"
#include "SectionElementDriving.h"

#include "ElementsPanel.h"
#include "GLCanvas.h"
#include "Graph2DElementsGUIManagerInst.h"
#include "MainFrame.h"
#include "VeltrinApp.h"

#include "GuiTestEnvironment.h"
#include "NativeWindowInput.h"

#include <gtest/gtest.h>

#include <wx/bmpbuttn.h>
#include <wx/dialog.h>

#include <vector>

namespace veltrin_app_section_element_pick_test
{
using namespace veltrin_app_test;
namespace
{

// The shown button of the Elements tab with that tooltip (the 2D and the 3D rows have alike ones).
wxBitmapButton* elementsTool(Veltrin::MainFrame& frame, const wxString& tooltip)
{
    for (wxBitmapButton* button : windowsBelow<wxBitmapButton>(*frame.getElementsPanel()))
        if (button->GetToolTipText() == tooltip && button->IsShownOnScreen())
            return button;
    return nullptr;
}

TEST(VeltrinAppSectionElementPickTest, ModifyAndADoubleClickOpenASectionElementFromItsLineAwayFromItsMiddle)
{
    roadTestOnTheMaximisedExampleWall(
        1600, 1000,
        [&](Veltrin::VeltrinApp&, Veltrin::MainFrame& frame, ci::test::ModalDialogAnswers& dialogs)
        {
            // The element's section line runs across the wall at half its height, from -0.05 m to
            // 0.4 m; its middle cross stands at 0.175 m.
            drawSectionElementAcrossTheExampleWall(frame, dialogs, sectionElementSettings(L"Across", {}));
            const auto editor = boost::dynamic_pointer_cast<ci::geometry::ElementsGUIManager>(
                frame.getElementsPanel()->getCurrentElementsManager());
            ASSERT_TRUE(editor);
            ASSERT_EQ(editor->getSectionElements().size(), 1u);
            Veltrin::GLCanvas& canvas = *frame.getGLCanvas();
            const Vec2 middle(0.175, 0.5);
            const double pixelsPerMetre = (pixelOf(canvas, {0.275, 0.5}).x - pixelOf(canvas, middle).x) / 0.1;
            ASSERT_GT(pixelsPerMetre, 300.0) << "the wall is not in view";
            const Vec2 onTheLine(middle.x + 60.0 / pixelsPerMetre, middle.y);
            ASSERT_LT(onTheLine.x, 0.4) << "60 px from the middle is past the line's end";

            // The new-element tool stays picked after the drawing; Escape leaves it, as a user does.
            ci::test::pressEscape(frame);
            ci::test::processPendingEvents();
            ASSERT_EQ(editor->getElementsOperationMode(), ci::geometry::ElementsGUIManager::OperationCyclic);
            std::vector<wxString> opened;
            const auto seeAndCancel = [&opened](wxDialog& dialog)
            {
                opened.push_back(dialog.GetTitle());
                return int(wxID_CANCEL);
            };
            dialogs.answer(seeAndCancel);
            doubleClickAt(canvas, onTheLine);
            ci::test::processPendingEvents();
            EXPECT_EQ(opened, std::vector<wxString>{"Section Element"}) << "the double click opened nothing";

            wxBitmapButton* modify = elementsTool(frame, "Modify section element");
            ASSERT_NE(modify, nullptr);
            click(*modify);
            opened.clear();
            dialogs.answer(seeAndCancel);
            clickAt(canvas, onTheLine);
            ci::test::processPendingEvents();
            EXPECT_EQ(opened, std::vector<wxString>{"Section Element"})
                << "\"Modify section element\" and a click on the line opened nothing";
            EXPECT_EQ(dialogs.pending(), 0u);
            EXPECT_EQ(editor->getSectionElements().size(), 1u);
        });
}

} // namespace
} // namespace veltrin_app_section_element_pick_test
