#include "wxTorviGraphicLayout/NativeStyling.h"

#include "WindowTestSupport.h"

#include <gtest/gtest.h>

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/image.h>
#include <wx/checkbox.h>
#include <wx/listbox.h>
#include <wx/panel.h>
#include <wx/statbox.h>
#include <wx/textctrl.h>

#include <string>
#include <vector>

namespace
{

using namespace TorviKastelworksWidgets;
using widgets_test::describe;

const wxColour kHolder(20, 20, 20);
const wxColour kButton(200, 30, 30);
const wxColour kTitle(30, 200, 30);
const wxColour kHover(30, 30, 200);
const wxColour kRows(50, 50, 50);
const wxColour kRowText(220, 220, 0);
const wxColour kSelection(0, 100, 200);
const wxColour kBorder(255, 0, 255);
const wxColour kBoxColour(0, 255, 255);
const wxColour kCheckTitle(255, 128, 0);
const wxColour kFieldBackground(0, 60, 0);
const wxColour kFieldText(250, 250, 100);
const wxColour kMultiBackground(60, 0, 0);
const wxColour kMultiText(100, 250, 250);

wxListBox* makeListBox(wxWindow* parent, const wxPoint& at)
{
    auto* list = new wxListBox(parent, wxID_ANY, at, wxSize(160, 100));
    list->Append("alpha");
    list->Append("beta");
    list->Append("gamma");
    list->SetSelection(1);
    // What the theme sets through the toolkit before the native styling.
    list->SetBackgroundColour(kRows);
    return list;
}

// One frame of styled controls, as the theme leaves them.
class NativeStylingTest : public ::testing::Test
{
protected:
    NativeStylingTest() : frame(wxSize(620, 520))
    {
        auto* panel = new wxPanel(frame.get(), wxID_ANY, wxPoint(0, 0), wxSize(620, 520));
        panel->SetBackgroundColour(kHolder);

        button = new wxButton(panel, wxID_ANY, "Ok", wxPoint(10, 10), wxSize(120, 40));
        TIWGLInitButton(button, kButton, kTitle);
        hovered = new wxButton(panel, wxID_ANY, "Ok", wxPoint(140, 10), wxSize(120, 40));
        TIWGLInitButton(hovered, kButton, kTitle);
        TIWGLSetButtonBackgroundColor(hovered, kHover);
        translucent = new wxButton(panel, wxID_ANY, "", wxPoint(270, 10), wxSize(60, 40));
        TIWGLInitButton(translucent, wxColour(10, 120, 220, 100), kTitle);

        wxImage icon(16, 16);
        icon.SetRGB(wxRect(0, 0, 16, 16), 255, 255, 255);
        bitmapButton = new wxBitmapButton(panel, wxID_ANY, wxBitmap(icon), wxPoint(500, 10), wxSize(40, 40));
        bitmapButton->SetBackgroundColour(kRows); // what the theme sets through the toolkit
        TIWGLInitBitmapButton(bitmapButton);

        checkBox = new wxCheckBox(panel, wxID_ANY, "Check me", wxPoint(340, 10), wxSize(150, 30));
        TIWGLInitCheckBox(checkBox, kCheckTitle);

        list = makeListBox(panel, wxPoint(10, 60));
        TIWGLInitListBox(list, kRowText, kSelection, kBorder);
        restyled = makeListBox(panel, wxPoint(180, 60));
        TIWGLInitListBox(restyled, wxColour(255, 255, 255), wxColour(200, 0, 0), wxColour(0, 255, 0));
        TIWGLInitListBox(restyled, kRowText, kSelection, kBorder);

        box = new wxStaticBox(panel, wxID_ANY, "Group", wxPoint(350, 60), wxSize(200, 100));
        TIWGLInitStaticBox(box, kBoxColour);

        field = new wxTextCtrl(panel, wxID_ANY, "Text", wxPoint(10, 200), wxSize(200, 34));
        field->SetForegroundColour(kFieldText); // a single line takes its text colour from the toolkit
        TIWGLInitTextCtrl(field, kFieldBackground, kFieldText);
        multiLine = new wxTextCtrl(panel, wxID_ANY, "Line one\nLine two", wxPoint(220, 200), wxSize(200, 100),
                                   wxTE_MULTILINE);
        TIWGLInitTextCtrl(multiLine, kMultiBackground, kMultiText);
        widgets_test::settle(*panel);
    }

    widgets_test::TestFrame frame;
    wxButton* button = nullptr;
    wxButton* hovered = nullptr;
    wxButton* translucent = nullptr;
    wxBitmapButton* bitmapButton = nullptr;
    wxCheckBox* checkBox = nullptr;
    wxListBox* list = nullptr;
    wxListBox* restyled = nullptr;
    wxStaticBox* box = nullptr;
    wxTextCtrl* field = nullptr;
    wxTextCtrl* multiLine = nullptr;
};

struct PixelCase
{
    std::string what;
    wxWindow* window;
    wxPoint point;
    wxColour colour;
};

struct CountCase
{
    std::string what;
    wxWindow* window;
    wxRect rect;
    wxColour colour;
};

TEST_F(NativeStylingTest, StyledControlsShowTheirColours)
{
    const int listRow = 23; // a row of the list box's default font
    const std::vector<PixelCase> pixels = {
        {"button background above its title", button, wxPoint(60, 4), kButton},
        {"button background at its edge", button, wxPoint(2, 38), kButton},
        {"hovered button background", hovered, wxPoint(60, 4), kHover},
        {"colour of alpha 100 shown opaque", translucent, wxPoint(30, 20), wxColour(10, 120, 220)},
        {"bitmap button without frame", bitmapButton, wxPoint(0, 0), kRows},
        {"bitmap button's picture", bitmapButton, wxPoint(20, 20), wxColour(255, 255, 255)},
        {"unselected list row", list, wxPoint(150, listRow / 2), kRows},
        {"selected list row", list, wxPoint(150, listRow + listRow / 2), kSelection},
        {"list box top left border pixel", list, wxPoint(0, 0), kBorder},
        {"list box bottom right border pixel", list, wxPoint(159, 99), kBorder},
        {"second list box styling: selection", restyled, wxPoint(150, listRow + listRow / 2), kSelection},
        {"second list box styling: border", restyled, wxPoint(0, 50), kBorder},
        {"static box border", box, wxPoint(0, 60), kBoxColour},
        {"single-line field background", field, wxPoint(190, 17), kFieldBackground},
        {"multi-line field background", multiLine, wxPoint(180, 90), kMultiBackground},
    };
    for (const PixelCase& c : pixels)
    {
        const wxColour shown = widgets_test::pixelAt(*c.window, c.point);
        EXPECT_TRUE(widgets_test::near(shown, c.colour)) << c.what << ": " << describe(shown) << " instead of "
                                                         << describe(c.colour);
    }

    const std::vector<CountCase> counts = {
        {"button title", button, wxRect(30, 10, 60, 20), kTitle},
        {"check box title", checkBox, wxRect(25, 0, 120, 30), kCheckTitle},
        {"list row text", list, wxRect(2, 2, 100, listRow - 4), kRowText},
        {"selected list row text", list, wxRect(2, listRow + 2, 100, listRow - 4), kRowText},
        {"static box title", box, wxRect(0, 0, 60, 16), kBoxColour},
        {"single-line field text", field, wxRect(4, 4, 60, 26), kFieldText},
        {"multi-line field text", multiLine, wxRect(2, 2, 80, 40), kMultiText},
    };
    for (const CountCase& c : counts)
        EXPECT_GE(widgets_test::countPixels(*c.window, c.rect, c.colour, 16), 5)
            << c.what << " shows no pixels in " << describe(c.colour);
    // The first styling of the restyled list box left nothing behind.
    EXPECT_EQ(widgets_test::countPixels(*restyled, wxRect(0, 0, 160, 100), wxColour(200, 0, 0), 16), 0);
    EXPECT_EQ(widgets_test::countPixels(*restyled, wxRect(0, 0, 160, 100), wxColour(0, 255, 0), 16), 0);
}

TEST_F(NativeStylingTest, CaretTakesTheForegroundColour)
{
    EXPECT_EQ(widgets_test::caretColour(*field), kFieldText);
    EXPECT_EQ(widgets_test::caretColour(*multiLine), kMultiText);
}

TEST_F(NativeStylingTest, ButtonLeavesTheHoverColourWhenStyledAgain)
{
    TIWGLSetButtonBackgroundColor(hovered, kButton);
    widgets_test::settle(*hovered);
    EXPECT_TRUE(widgets_test::near(widgets_test::pixelAt(*hovered, wxPoint(60, 4)), kButton));
    TIWGLSetButtonBackgroundColor(hovered, kHover);
    TIWGLInitButton(hovered, wxColour(90, 90, 0), kTitle);
    widgets_test::settle(*hovered);
    EXPECT_TRUE(widgets_test::near(widgets_test::pixelAt(*hovered, wxPoint(60, 4)), wxColour(90, 90, 0)));
}

} // namespace
