// Road test of the warning about a section line that crosses nothing: on the example wall a section
// element drawn along the wall, inside its masonry, instead of across it; Simulate brings the modal
// warning that the section line does not cross the section, once. Going to other tabs and back to
// the Simulation tab shows the same results again and brings no second box; a new run tells it again.

#include "ApplicationTestSupport.h"
#include "SectionElementDriving.h"
#include "WindowDriving.h"

#include "MainFrame.h"
#include "MainFrameIds.h"
#include "MainFrameTestSupport.h"
#include "ModalDialogAnswers.h"
#include "VeltrinApp.h"
#include "heat_conduction_2d/algorithm_validator/SimulatorValidator.h"

#include <gtest/gtest.h>

#include <string>

namespace veltrin_app_section_line_warning_test
{
namespace
{

using namespace veltrin_app_test;

bool warnsOfTheSectionLine(const wxString& message)
{
    return message.Find(
               "The section line \"Along\" does not cross the section from one boundary to another") !=
           wxNOT_FOUND;
}

TEST(VeltrinAppSectionLineWarningTest, ALineAlongTheWallIsWarnedOncePerRunAndNotOnChangesOfTab)
{
    roadTestOnTheExampleWall(
        [&](Veltrin::VeltrinApp&, Veltrin::MainFrame& frame, ci::test::ModalDialogAnswers& dialogs)
        {
            drawSectionElementAlongTheExampleWall(frame, dialogs, sectionElementSettings(L"Along", {}));
            ASSERT_EQ(dialogs.pending(), 0u) << "the element's dialog came";

            const std::size_t before = dialogs.messages().size();
            dialogs.answer(wxID_OK);
            pressSimulate(frame);
            ASSERT_EQ(dialogs.messages().size(), before + 1) << "one box for the run";
            EXPECT_EQ(dialogs.titles().back(), "Warning");
            EXPECT_TRUE(warnsOfTheSectionLine(dialogs.messages().back())) << dialogs.messages().back();

            // Three times to another tab and back: the results stand, no box comes (an unanswered one
            // would fail the test).
            for (int round = 0; round < 3; ++round)
            {
                SCOPED_TRACE(round);
                selectPage(frame, Veltrin::ID_LINES_PANEL);
                selectPage(frame, Veltrin::ID_SIMULATION_PANEL);
                Veltrin::test::settleTasks(frame);
                EXPECT_EQ(dialogs.messages().size(), before + 1);
                EXPECT_TRUE(frame.getCurrentSimulatorValidator()->isHierarichyValid());
            }

            // A new run is told again.
            dialogs.answer(wxID_OK);
            pressSimulate(frame);
            ASSERT_EQ(dialogs.messages().size(), before + 2);
            EXPECT_TRUE(warnsOfTheSectionLine(dialogs.messages().back())) << dialogs.messages().back();
        });
}

} // namespace
} // namespace veltrin_app_section_line_warning_test
