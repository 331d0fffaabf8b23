// The main window's glyphs and the canvas's axis letters readable in each colour scheme, in the real
// application, read from the screen as a user sees them (the run has an X display of its own): the user's
// settings choose the scheme ("gui"/"color_scheme", as the Settings dialog stores it for the next start)
// and the canvas background ("color"/"background"), and the program starts on the example wall. On every
// tab each picture of a bitmap button (the tab's own buttons, the title strip's feature toggles, the
// drawing palette with its keyboard-entry button, the boundary and material panels, the 3D Structure
// tab, the progress and status rows), enabled or not and scrolled into view where its panel scrolls, the
// pictures of the notebook's tabs and the tools of the tool bar stand out from what lies behind them by
// the 3:1 that WCAG 2.1 (success criterion 1.4.11, non-text contrast) asks of the parts of a control; so
// do the letters X, Y and Z of the axis triad on the canvas. The light scheme drew white glyphs on its
// light grey buttons (the disabled keyboard button 1:1) and dark grey letters on the dark canvas, the dark
// scheme dark grey glyphs on its dark buttons (1.5:1).

#include "ApplicationTestSupport.h"
#include "WindowDriving.h"

#include "Camera2DGUIManager.h"
#include "CameraDrawingAids.h"
#include "GLCanvas.h"
#include "LinesPanel.h"
#include "MainFrame.h"
#include "MainFrameIds.h"
#include "MainFrameTestSupport.h"
#include "ModalDialogAnswers.h"
#include "PictureContrast.h"
#include "Settings.h"
#include "VeltrinApp.h"
#include "WindowCapture.h"

#include "GuiTestEnvironment.h"
#include "math/vec4.h"
#include "parameter/Parameters.h"
#include "wxTorviGraph2DPrimitivesPanel/TorviGraph2DPrimitivesPanel.h"

#include <gtest/gtest.h>

#include <wx/aui/auibar.h>
#include <wx/aui/auibook.h>
#include <wx/bmpbuttn.h>
#include <wx/scrolwin.h>
#include <wx/utils.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace veltrin_app_icon_contrast_test
{
using namespace veltrin_app_test;
namespace
{

using Color = ci::math::vec4<float>;

// The settings a run starts with: the colour scheme and, where given, the canvas background.
void chooseLook(const ScratchUser& user, const std::string& scheme, const std::optional<Color>& background)
{
    const std::filesystem::path file = user.configFolder("veltrin_application_tests") / "settings.bin";
    std::filesystem::create_directories(file.parent_path());
    Veltrin::Settings settings;
    ci::pparam("gui", settings.m_parameters)->operator[]("color_scheme") = scheme;
    if (background)
        ci::pparam("color", settings.m_parameters)->operator[]("background") = *background;
    ASSERT_EQ(settings.save(file.wstring()), 1);
}

// The window drawn anew on the screen.
void paintOnScreen(wxWindow& frame)
{
    frame.Raise();
    for (int round = 0; round < 4; ++round)
    {
        frame.Refresh();
        frame.Update();
        ci::test::processPendingEvents();
        wxMilliSleep(20);
    }
}

// Every scrolled window around `window` scrolled so that it shows the window, as a user scrolls to it.
void scrollIntoView(wxWindow& window)
{
    for (wxWindow* up = window.GetParent(); up != nullptr && !up->IsTopLevel(); up = up->GetParent())
    {
        auto* scrolled = dynamic_cast<wxScrollHelperBase*>(up);
        if (scrolled == nullptr)
            continue;
        const wxRect shown(up->ScreenToClient(window.GetScreenPosition()), window.GetSize());
        if (wxRect(up->GetClientSize()).Contains(shown))
            continue;
        int unitX = 0;
        int unitY = 0;
        scrolled->GetScrollPixelsPerUnit(&unitX, &unitY);
        const wxPoint start = scrolled->CalcUnscrolledPosition(shown.GetTopLeft());
        scrolled->Scroll(unitX > 0 ? std::max(0, start.x - 4) / unitX : -1,
                         unitY > 0 ? std::max(0, start.y - 4) / unitY : -1);
    }
}

// Whether the whole window lies on the display and inside every window around it.
bool wholeOnScreen(const wxWindow& window)
{
    const wxRect area = window.GetScreenRect();
    bool inside = wxRect(wxGetDisplaySize()).Contains(area);
    for (const wxWindow* up = window.GetParent(); up != nullptr && inside; up = up->GetParent())
        inside = wxRect(up->ClientToScreen(wxPoint(0, 0)), up->GetClientSize()).Contains(area);
    return inside;
}

std::string described(const wxBitmapButton& button)
{
    std::ostringstream text;
    const wxString tip = button.GetToolTipText();
    if (!tip.empty())
        text << "the button \"" << tip.utf8_string() << "\"";
    else
        text << "the button at (" << button.GetScreenPosition().x << ", " << button.GetScreenPosition().y
             << ") of a " << wxString(button.GetParent()->GetClassInfo()->GetClassName()).utf8_string();
    if (!button.IsEnabled())
        text << ", disabled";
    return text.str();
}

// The contrast of what the screen shows of a button's picture with the button.
double shownContrast(wxWindow& frame, wxBitmapButton& button)
{
    if (!wholeOnScreen(button))
    {
        scrollIntoView(button);
        paintOnScreen(frame);
    }
    return ci::test::pictureContrast(ci::test::shownScreenArea(button.GetScreenRect()));
}

// Every bitmap button the window shows stands out from its own face; `page` names the tab.
void expectButtonsReadable(Veltrin::MainFrame& frame, const std::string& page)
{
    paintOnScreen(frame);
    std::size_t checked = 0;
    for (wxBitmapButton* button : windowsBelow<wxBitmapButton>(frame))
    {
        // The material's texture swatch shows a picture of the texture, no glyph.
        if (!button->IsShownOnScreen() || button->GetToolTipText() == "Change texture")
            continue;
        const double contrast = shownContrast(frame, *button);
        if (!wholeOnScreen(*button))
        {
            ADD_FAILURE() << page << ": " << described(*button) << " cannot be brought on screen";
            continue;
        }
        ++checked;
        EXPECT_GE(contrast, 3.0) << page << ": " << described(*button);
    }
    EXPECT_GE(checked, 8u) << page;
}

// The pictures of the main notebook's tabs and the tools of the tool bars.
void expectTabsAndToolsReadable(Veltrin::MainFrame& frame)
{
    paintOnScreen(frame);
    std::size_t tabs = 0;
    for (wxAuiTabCtrl* strip : windowsBelow<wxAuiTabCtrl>(*frame.getMainNotebook()))
        for (std::size_t index = 0; index < strip->GetPageCount(); ++index)
        {
            const wxAuiNotebookPage& page = strip->GetPage(index);
            if (!page.bitmap.IsOk())
                continue;
            ++tabs;
            const wxRect tab(strip->ClientToScreen(page.rect.GetTopLeft()), page.rect.GetSize());
            EXPECT_GE(ci::test::pictureContrast(ci::test::shownScreenArea(tab)), 3.0)
                << "the tab " << tabs << (page.active ? ", chosen" : "");
        }
    EXPECT_EQ(tabs, 6u);
    std::size_t tools = 0;
    for (wxAuiToolBar* bar : windowsBelow<wxAuiToolBar>(frame))
    {
        if (!bar->IsShownOnScreen())
            continue;
        for (int index = 0; index < static_cast<int>(bar->GetToolCount()); ++index)
        {
            wxAuiToolBarItem* tool = bar->FindToolByIndex(index);
            if (tool == nullptr || tool->GetKind() == wxITEM_SEPARATOR || tool->GetWindow() != nullptr ||
                !tool->GetBitmapBundle().IsOk())
                continue;
            const wxRect rect = bar->GetToolRect(tool->GetId());
            if (rect.IsEmpty())
                continue;
            ++tools;
            const wxRect shown(bar->ClientToScreen(rect.GetTopLeft()), rect.GetSize());
            EXPECT_GE(ci::test::pictureContrast(ci::test::shownScreenArea(shown)), 3.0)
                << "the tool \"" << tool->GetShortHelp().utf8_string() << "\""
                << (tool->GetState() & wxAUI_BUTTON_STATE_DISABLED ? ", disabled" : "");
        }
    }
    EXPECT_GE(tools, 20u);
}

wxBitmapButton* toolTipped(wxWindow& root, const wxString& tip)
{
    return Veltrin::test::findIn<wxBitmapButton>(&root, [&](wxBitmapButton& b)
                                                 { return b.GetToolTipText() == tip; });
}

// The keyboard-entry button under the Lines palette, disabled until a tool that takes typed values
// is chosen, then enabled: readable both ways.
void expectTheKeyboardButtonReadable(Veltrin::MainFrame& frame)
{
    TorviKastelworksWidgets::TorviGraph2DPrimitivesPanel& palette =
        *frame.getLinesPanel()->getGraph2DPrimitivesPanel();
    wxBitmapButton* keyboard = toolTipped(palette, "Use keyboard");
    wxBitmapButton* line = toolTipped(palette, "Create new line");
    ASSERT_NE(keyboard, nullptr);
    ASSERT_NE(line, nullptr);
    paintOnScreen(frame);
    EXPECT_FALSE(keyboard->IsEnabled());
    EXPECT_GE(shownContrast(frame, *keyboard), 3.0) << "the keyboard button before a tool is chosen";
    click(*line);
    paintOnScreen(frame);
    ASSERT_TRUE(keyboard->IsEnabled());
    EXPECT_GE(shownContrast(frame, *keyboard), 3.0) << "the keyboard button with the line tool";
}

// The screen's pixels of a letter of the axis triad: the box its text is written into, from 2 pixels
// right of and 5 above its anchor, with the triad's red, green and blue strokes, which may cross it,
// painted over in the box's commonest colour (the canvas background). An invalid image where the box
// leaves the canvas.
wxImage shownLetter(Veltrin::GLCanvas& canvas, const ci::math::vec3<double>& anchor)
{
    const wxPoint corner(static_cast<int>(anchor.x) + 1, static_cast<int>(anchor.y) - 6);
    const wxRect box(corner, wxSize(13, 18));
    if (!wxRect(canvas.GetClientSize()).Contains(box))
        return wxImage();
    wxImage letter = ci::test::shownScreenArea(wxRect(canvas.ClientToScreen(corner), box.GetSize()));
    std::map<int, int> counts;
    int commonest = 0;
    for (int y = 0; y < letter.GetHeight(); ++y)
        for (int x = 0; x < letter.GetWidth(); ++x)
        {
            const int key = (letter.GetRed(x, y) << 16) | (letter.GetGreen(x, y) << 8) | letter.GetBlue(x, y);
            if (++counts[key] > counts[commonest])
                commonest = key;
        }
    for (int y = 0; y < letter.GetHeight(); ++y)
        for (int x = 0; x < letter.GetWidth(); ++x)
        {
            const int r = letter.GetRed(x, y);
            const int g = letter.GetGreen(x, y);
            const int b = letter.GetBlue(x, y);
            if (std::max({r, g, b}) - std::min({r, g, b}) > 60)
                letter.SetRGB(x, y, commonest >> 16, (commonest >> 8) & 0xff, commonest & 0xff);
        }
    return letter;
}

void expectAxisLettersReadable(Veltrin::MainFrame& frame)
{
    Veltrin::GLCanvas& canvas = *frame.getGLCanvas();
    paintOnScreen(frame);
    paint(canvas);
    const Veltrin::Camera2DGUIManager& camera = *canvas.getCamera();
    const auto anchors = Veltrin::camera_aids::axisTriadLabelPositions(
        camera.getRotationMatrix(), camera.getProjectionMatrix(), camera.getViewportSize());
    const char* names[] = {"X", "Y", "Z"};
    for (std::size_t i = 0; i < anchors.size(); ++i)
    {
        const wxImage letter = shownLetter(canvas, anchors[i]);
        ASSERT_TRUE(letter.IsOk()) << "the letter " << names[i] << " lies off the canvas";
        EXPECT_GE(ci::test::pictureContrast(letter), 3.0) << "the letter " << names[i];
    }
}

class VeltrinAppIconContrastTest : public ::testing::TestWithParam<std::string>
{
};

TEST_P(VeltrinAppIconContrastTest, EveryGlyphStandsOutFromWhatLiesBehindIt)
{
    if (!inOwnProcess())
        return;
    ScratchUser user;
    chooseLook(user, GetParam(), std::nullopt);
    ci::test::ModalDialogAnswers dialogs;
    const int result = driveTheExampleWall(
        user, dialogs,
        [&](Veltrin::VeltrinApp& running, Veltrin::MainFrame& frame)
        {
            ASSERT_EQ(running.colourScheme(), GetParam() == "light" ? 1 : 0);
            const struct
            {
                int id;
                const char* name;
            } pages[] = {{Veltrin::ID_LINES_PANEL, "Lines"},
                         {Veltrin::ID_ELEMENTS_PANEL, "Elements"},
                         {Veltrin::ID_AREAS_PANEL, "Areas"},
                         {Veltrin::ID_BOUNDARY_PANEL, "Boundary"},
                         {Veltrin::ID_SIMULATION_PANEL, "Simulation"},
                         {Veltrin::ID_3D_STRUCTURE_PANEL, "3D Structure"}};
            for (const auto& page : pages)
            {
                selectPage(frame, page.id);
                expectButtonsReadable(frame, page.name);
                expectTabsAndToolsReadable(frame);
            }
            selectPage(frame, Veltrin::ID_LINES_PANEL);
            expectTheKeyboardButtonReadable(frame);
        });
    EXPECT_EQ(result, 0);
}

INSTANTIATE_TEST_SUITE_P(Schemes, VeltrinAppIconContrastTest, ::testing::Values("dark", "light"),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

// A colour scheme and a canvas background the user set; none: the setting's default, dark grey.
struct CanvasLook
{
    const char* name;
    const char* scheme;
    std::optional<Color> background;
};

class VeltrinAppAxisLettersTest : public ::testing::TestWithParam<CanvasLook>
{
};

TEST_P(VeltrinAppAxisLettersTest, TheAxisLettersStandOutFromTheCanvas)
{
    if (!inOwnProcess())
        return;
    ScratchUser user;
    chooseLook(user, GetParam().scheme, GetParam().background);
    ci::test::ModalDialogAnswers dialogs;
    const int result = driveTheExampleWall(user, dialogs,
                                           [&](Veltrin::VeltrinApp&, Veltrin::MainFrame& frame)
                                           {
                                               selectPage(frame, Veltrin::ID_LINES_PANEL);
                                               expectAxisLettersReadable(frame);
                                           });
    EXPECT_EQ(result, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Backgrounds, VeltrinAppAxisLettersTest,
    ::testing::Values(CanvasLook{"DarkOnItsDefault", "dark", std::nullopt},
                      CanvasLook{"LightOnTheDefault", "light", std::nullopt},
                      CanvasLook{"LightOnWhite", "light", Color(1.0f, 1.0f, 1.0f, 1.0f)},
                      CanvasLook{"DarkOnMidGrey", "dark", Color(0.45f, 0.45f, 0.45f, 1.0f)},
                      CanvasLook{"LightOnYellow", "light", Color(0.95f, 0.85f, 0.2f, 1.0f)}),
    [](const ::testing::TestParamInfo<CanvasLook>& info) { return std::string(info.param.name); });

} // namespace
} // namespace veltrin_app_icon_contrast_test
