// The drawing palettes of the Lines and Elements tabs, and the browse and clear
// buttons of a path field (the Settings window's folders), themed by each colour
// scheme as their windows theme them, each picture captured off screen: its
// glyph must stand out from its button by the 3:1 that WCAG 2.1 (success
// criterion 1.4.11, non-text contrast) asks of the parts of a control.
#include "AuiArt.h"

#include "GuiTestEnvironment.h"
#include "PictureContrast.h"
#include "WindowCapture.h"
#include "WindowSearch.h"

#include "wxTorviGraph2DPrimitivesPanel/TorviGraph2DPrimitivesPanel.h"
#include "wxTorviGraphicLayout/TorviGraphicLayout.h"
#include "wxTorviParamsPanel/ControlsCreator.h"
#include "wxTorviParamsPanel/ParamDescriptorGUI/FileDescriptorGUI.h"

#include "parameter/ParameterMap.h"

#include <gtest/gtest.h>

#include <wx/bmpbuttn.h>
#include <wx/filefn.h>
#include <wx/frame.h>
#include <wx/gbsizer.h>
#include <wx/panel.h>
#include <wx/sizer.h>

#include <sstream>
#include <vector>

namespace
{

using Veltrin::AuiArt;

// The tool masks of the Lines and the Elements tab.
constexpr long linesTools = 0x73FF;
constexpr long elementsTools = 0x0C80;

// The parameter is the scheme index, 0 for dark and 1 for light. The scheme is chosen before any
// window exists, because the tests take their colours from the layout, which is built from the
// scheme current at that moment.
class PaletteContrastTest : public ::testing::TestWithParam<int>
{
protected:
    void SetUp() override
    {
        m_savedFolder = wxGetCwd();
        ASSERT_TRUE(wxSetWorkingDirectory(VELTRIN_RESOURCE_DIR));
        AuiArt::cleanup();
        AuiArt::init(GetParam());
    }
    void TearDown() override
    {
        if (frame)
            frame->Destroy();
        // Destroy only schedules a top-level window for deletion. The events are processed here so
        // that the frame is really gone before cleanup drops the art it was themed with.
        ci::test::processPendingEvents();
        AuiArt::cleanup();
        wxSetWorkingDirectory(m_savedFolder);
    }

    // The palette of `tools` themed as its tab themes it, shown in a frame of its own.
    TorviKastelworksWidgets::TorviGraph2DPrimitivesPanel& palette(long tools)
    {
        // The Lines and Elements palettes are built one after the other within a test. The earlier
        // frame goes first, so a reference returned by an earlier call must not be used after this
        // one.
        if (frame)
            frame->Destroy();
        frame = new wxFrame(nullptr, wxID_ANY, "palette", wxDefaultPosition, wxSize(400, 400));
        AuiArt::initControl(frame);
        auto* panel = new TorviKastelworksWidgets::TorviGraph2DPrimitivesPanel(
            frame, wxID_ANY, wxDefaultPosition, wxDefaultSize, tools, wxTAB_TRAVERSAL, "palette");
        panel->setGraphicLayout(AuiArt::getGraphicLayout());
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(panel, 1, wxEXPAND);
        frame->SetSizer(sizer);
        frame->Show();
        frame->Layout();
        // Lets the pending size and paint events run, so that the buttons have their final place
        // before they are captured.
        ci::test::processPendingEvents();
        return *panel;
    }

    // Deleted through Destroy, never with delete. Null until a test makes its window, hence the
    // checks before each use.
    wxFrame* frame = nullptr;

private:
    wxString m_savedFolder;
};

TEST_P(PaletteContrastTest, EveryToolsPictureStandsOutFromItsButton)
{
    for (const long tools : {linesTools, elementsTools})
    {
        SCOPED_TRACE(tools == linesTools ? "the Lines tab's palette" : "the Elements tab's palette");
        TorviKastelworksWidgets::TorviGraph2DPrimitivesPanel& panel = palette(tools);
        const std::vector<wxBitmapButton*> buttons = ci::test::windowsBelow<wxBitmapButton>(panel);
        // Guards against an empty pass: with no buttons found, the loop below would check nothing
        // and succeed.
        ASSERT_GE(buttons.size(), 3u);
        for (wxBitmapButton* button : buttons)
        {
            // Hidden buttons have no picture on screen to measure, and the contrast criterion
            // exempts inactive controls.
            if (!button->IsShownOnScreen() || !button->IsEnabled())
                continue;
            const double contrast = ci::test::pictureContrast(ci::test::drawnImage(*button));
            EXPECT_GE(contrast, 3.0) << "the tool \"" << button->GetToolTipText().utf8_string() << "\"";
        }
    }
}

TEST_P(PaletteContrastTest, APathFieldsBrowseAndClearGlyphsStandOutFromTheirButtons)
{
    frame = new wxFrame(nullptr, wxID_ANY, "path field", wxDefaultPosition, wxSize(400, 100));
    AuiArt::initControl(frame);
    auto* panel = new wxPanel(frame);
    // The cast makes overload resolution see a plain wxWindow pointer instead of a wxPanel one.
    AuiArt::getGraphicLayout()->initControl(static_cast<wxWindow*>(panel));
    auto* grid = new wxGridBagSizer();
    panel->SetSizer(grid);
    const TorviKastelworksWidgets::ParamDescriptorGUIStyle style;
    TorviKastelworksWidgets::ControlsCreator creator(panel, grid, style, {}, {}, nullptr, wxString());
    creator.setGraphicLayout(AuiArt::getGraphicLayout());
    ci::ParameterMap descriptor;
    // The explicit string types matter: a bare literal would pass a character pointer to the map.
    descriptor["bind"] = std::string("folder");
    descriptor["type"] = std::string("file");
    descriptor["name"] = std::wstring(L"Settings custom folder");
    TorviKastelworksWidgets::FileDescriptorGUI field(descriptor, {}, {}, nullptr, -1,
                                                     wxString(VELTRIN_RESOURCE_DIR));
    // The field gets its creator before createGUI builds the controls; the two buttons are fetched
    // only after that.
    field.init(&creator);
    field.createGUI(panel, grid, style, 0, 0);
    frame->Show();
    frame->Layout();
    ci::test::processPendingEvents();
    for (wxBitmapButton* button : {field.getBrowseButton(), field.getClearButton()})
    {
        // Asserted because the button is dereferenced in the next statement.
        ASSERT_NE(button, nullptr);
        EXPECT_GE(ci::test::pictureContrast(ci::test::drawnImage(*button)), 3.0)
            << (button == field.getBrowseButton() ? "browse" : "clear");
    }
}

// The generator names the instances, so a failure reads .../Dark or .../Light instead of .../0 or
// .../1.
INSTANTIATE_TEST_SUITE_P(BothSchemes, PaletteContrastTest, ::testing::Values(0, 1),
                         [](const ::testing::TestParamInfo<int>& info)
                         { return info.param == 0 ? std::string("Dark") : std::string("Light"); });

} // namespace
