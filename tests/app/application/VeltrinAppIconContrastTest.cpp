// The drawing palettes' tools readable in each colour scheme, in the real application: the user's
// settings choose the scheme ("gui"/"color_scheme", as the Settings dialog stores it for the next
// start), the program starts on the example wall, and every tool of the Lines and the Elements tab's
// palettes, read from the screen (the run has an X display of its own), stands out from its button by the 3:1
// that WCAG 2.1 (success criterion 1.4.11, non-text contrast) asks of the parts of a control. The light
// scheme drew the palettes' white glyphs on light grey buttons (1.7:1).

#include "ApplicationTestSupport.h"
#include "WindowDriving.h"

#include "ElementsPanel.h"
#include "LinesPanel.h"
#include "MainFrame.h"
#include "MainFrameIds.h"
#include "MainFrameTestSupport.h"
#include "ModalDialogAnswers.h"
#include "PictureContrast.h"
#include "Settings.h"
#include "VeltrinApp.h"

#include "GuiTestEnvironment.h"
#include "parameter/Parameters.h"
#include "wxTorviGraph2DPrimitivesPanel/TorviGraph2DPrimitivesPanel.h"

#include <gtest/gtest.h>

#include <wx/bmpbuttn.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>

#include <filesystem>
#include <string>

namespace veltrin_app_icon_contrast_test
{
using namespace veltrin_app_test;
namespace
{

class VeltrinAppIconContrastTest : public ::testing::TestWithParam<std::string>
{
};

// The screen's pixels of `rect` (screen coordinates): the test's run of the program has an X
// display of its own, where nothing else covers its window.
wxImage screenPixels(const wxRect& rect)
{
    wxBitmap bitmap(rect.GetSize());
    wxMemoryDC memory(bitmap);
    wxScreenDC screen;
    memory.Blit(0, 0, rect.width, rect.height, &screen, rect.x, rect.y);
    memory.SelectObject(wxNullBitmap);
    return bitmap.ConvertToImage();
}

// Every shown, enabled tool of the palette at least 3:1 against its button, as the screen shows it.
void expectReadable(Veltrin::MainFrame& frame, TorviKastelworksWidgets::TorviGraph2DPrimitivesPanel& palette,
                    const std::string& what)
{
    frame.Raise();
    frame.Refresh();
    frame.Update();
    ci::test::processPendingEvents();
    std::size_t checked = 0;
    for (wxBitmapButton* button : windowsBelow<wxBitmapButton>(palette))
    {
        if (!button->IsShownOnScreen() || !button->IsEnabled())
            continue;
        ++checked;
        const double contrast = ci::test::pictureContrast(screenPixels(button->GetScreenRect()));
        EXPECT_GE(contrast, 3.0) << what << ": the tool \"" << button->GetToolTipText().utf8_string() << "\"";
    }
    EXPECT_GE(checked, 2u) << what;
}

TEST_P(VeltrinAppIconContrastTest, ThePalettesToolsStandOutFromTheirButtons)
{
    if (!inOwnProcess())
        return;
    ScratchUser user;
    {
        const std::filesystem::path file = user.configFolder("veltrin_application_tests") / "settings.bin";
        std::filesystem::create_directories(file.parent_path());
        Veltrin::Settings settings;
        ci::pparam("gui", settings.m_parameters)->operator[]("color_scheme") = GetParam();
        ASSERT_EQ(settings.save(file.wstring()), 1);
    }
    ci::test::ModalDialogAnswers dialogs;
    const int result = driveTheExampleWall(
        user, dialogs,
        [&](Veltrin::VeltrinApp& running, Veltrin::MainFrame& frame)
        {
            ASSERT_EQ(running.colourScheme(), GetParam() == "light" ? 1 : 0);
            selectPage(frame, Veltrin::ID_LINES_PANEL);
            expectReadable(frame, *frame.getLinesPanel()->getGraph2DPrimitivesPanel(), "the Lines tab");
            selectPage(frame, Veltrin::ID_ELEMENTS_PANEL);
            expectReadable(frame, *frame.getElementsPanel()->getElementsGroupsPanel(), "the Elements tab");
        });
    EXPECT_EQ(result, 0);
}

INSTANTIATE_TEST_SUITE_P(Schemes, VeltrinAppIconContrastTest, ::testing::Values("dark", "light"),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

} // namespace
} // namespace veltrin_app_icon_contrast_test
