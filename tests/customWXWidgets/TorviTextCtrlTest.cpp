/*
 * Drives a text field that stands in a coloured holder panel and checks how it is disabled, which
 * colours it shows and how focus is displayed. The fixture creates holder and field in distinct
 * colours, so that a pixel read back tells which of them is visible. The tests then switch between
 * the field's own painting and the toolkit's style, and compare pixels and the native caret colour
 * after settling.
 */
#include "wxTorviGraphicLayout/NativeStyling.h"
#include "wxTorviTextCtrl/TorviTextCtrl.h"

#include "GuiTestEnvironment.h"
#include "WindowTestSupport.h"

#include <gtest/gtest.h>

#include <wx/panel.h>

#include <gtk/gtk.h>

#include <vector>

namespace
{

using TorviKastelworksWidgets::TorviTextCtrl;
using widgets_test::describe;

// The two colours must stay clearly apart: a field that let its holder shine through would
// otherwise pass the background checks.
const wxColour kFieldHolder(200, 200, 0);
const wxColour kOwnBackground(40, 40, 40);

// A field in its holder panel, as the graphic layout creates it.
class TorviTextCtrlTest : public ::testing::Test
{
protected:
    // The holder belongs to the frame and the field to the holder, so destroying the holder
    // removes both. A second call overwrites the holder pointer without destroying the earlier
    // panel, which a loop therefore has to do itself.
    TorviTextCtrl* makeField(long style)
    {
        holder = new wxPanel(frame.get(), wxID_ANY, wxPoint(0, 0), wxSize(300, 60));
        holder->SetBackgroundColour(kFieldHolder);
        auto* field = new TorviTextCtrl(holder, wxID_ANY, "abc", wxPoint(10, 10), wxSize(200, 34), style);
        field->SetBackgroundColour(kOwnBackground);
        widgets_test::settle(*holder);
        return field;
    }

    // The point lies near the right end of the 200 x 34 field at half its height, clear of the
    // short text at the left, so it hits background and not a glyph.
    wxColour background(TorviTextCtrl& field)
    {
        widgets_test::settle(field);
        return widgets_test::pixelAt(field, wxPoint(190, 17));
    }

    widgets_test::TestFrame frame;
    wxPanel* holder = nullptr;
};

TEST_F(TorviTextCtrlTest, EnableSwitchesEditabilityAndReportsChanges)
{
    // One call of Enable() with its expected return value and the editability expected afterwards.
    struct Step
    {
        bool enable;
        bool changed;
        bool editable;
    };
    struct Case
    {
        const char* what;
        long style;
        std::vector<Step> steps;
    };
    // The editable field gets true, false, false, true; the second and fourth calls change its
    // state and return true, the repeated ones return false. The field created read-only never
    // becomes editable, so Enable(true) reports no change for it.
    const std::vector<Case> cases = {
        {"editable field", 0, {{true, false, true}, {false, true, false}, {false, false, false}, {true, true, true}}},
        {"created read-only", wxTE_READONLY, {{false, false, false}, {true, false, false}, {true, false, false}}},
    };
    for (const Case& c : cases)
    {
        TorviTextCtrl* field = makeField(c.style);
        for (std::size_t i = 0; i < c.steps.size(); ++i)
        {
            const Step& step = c.steps[i];
            EXPECT_EQ(field->Enable(step.enable), step.changed) << c.what << ", step " << i;
            EXPECT_EQ(field->IsEditable(), step.editable) << c.what << ", step " << i;
            EXPECT_TRUE(field->IsEnabled()) << c.what << ": never greyed";
        }
        // Takes the field along before the next case creates a new holder at the same place.
        holder->Destroy();
    }
}

TEST_F(TorviTextCtrlTest, DisabledFieldRefusesTypingAndKeepsItsColours)
{
    TorviTextCtrl* field = makeField(0);
    // Taken while the field is enabled, as the reference for the exact comparison after disabling.
    const wxColour enabledLook = background(*field);
    EXPECT_TRUE(widgets_test::near(enabledLook, kOwnBackground)) << describe(enabledLook);

    // The insertion point goes behind "abc" first, so that typing "xy" gives "abcxy" and not a
    // text with the letters in front.
    field->SetInsertionPointEnd();
    widgets_test::typeInto(*field, "xy");
    EXPECT_EQ(field->GetValue(), "abcxy") << "typing reaches an enabled field";

    field->Enable(false);
    widgets_test::typeInto(*field, "z");
    EXPECT_EQ(field->GetValue(), "abcxy");
    EXPECT_EQ(background(*field), enabledLook);
}

TEST_F(TorviTextCtrlTest, OwnLookUntilTheThemeTakesOver)
{
    TorviTextCtrl* field = makeField(0);
    EXPECT_EQ(field->GetBackgroundColour().Alpha(), wxALPHA_TRANSPARENT) << "transparent on the toolkit side";
    EXPECT_TRUE(field->customPaint());
    EXPECT_EQ(background(*field), kOwnBackground) << "shown opaque, not the holder's colour";
    EXPECT_EQ(widgets_test::caretColour(*field), *wxWHITE);

    // What the theme does to a field it colours.
    TorviKastelworksWidgets::TIWGLInitTextCtrl(field, wxColour(0, 0, 90), wxColour(250, 200, 0));
    // With custom painting off, the colours handed to TIWGLInitTextCtrl above become the visible
    // ones.
    field->setCustomPaint(false);
    EXPECT_EQ(background(*field), wxColour(0, 0, 90));
    EXPECT_EQ(widgets_test::caretColour(*field), wxColour(250, 200, 0));

    // Switching back restores the field's own background and white caret without either being set
    // again, so the theme's colours must not overwrite them.
    field->setCustomPaint(true);
    EXPECT_EQ(background(*field), kOwnBackground);
    EXPECT_EQ(widgets_test::caretColour(*field), *wxWHITE);
}

TEST_F(TorviTextCtrlTest, MultiLineFieldKeepsItsOwnLookToo)
{
    TorviTextCtrl* field = makeField(wxTE_MULTILINE);
    EXPECT_EQ(background(*field), kOwnBackground);
    EXPECT_EQ(widgets_test::caretColour(*field), *wxWHITE);
}

// A field framed by its holder (as the graphic layout makes every themed
// field): focused, the holder shows the frame colour all round, and the
// toolkit draws no ring of its own inside the field, where the selected text
// would cover it; a field without a holder frame keeps the toolkit's ring.
TEST_F(TorviTextCtrlTest, AFocusedFieldIsFramedByItsHolderOutsideTheSelectedText)
{
    const wxColour frameColour(30, 30, 30);
    const wxColour focusedColour(230, 230, 230);
    TorviTextCtrl* field = makeField(wxBORDER_NONE);
    field->SetValue("Section element");
    // The last argument says that the holder frames the field. The same call with false further
    // down brings the toolkit's ring back.
    TorviKastelworksWidgets::TIWGLInitTextCtrl(field, kOwnBackground, *wxWHITE, true);
    field->setCustomPaint(false);
    field->setFrameColours(frameColour, focusedColour);
    EXPECT_EQ(holder->GetBackgroundColour(), frameColour);

    // The focus event is built by hand and sent straight to the field, so the holder's change of
    // colour does not depend on the window manager granting the focus.
    wxFocusEvent focused(wxEVT_SET_FOCUS, field->GetId());
    focused.SetEventObject(field);
    field->ProcessWindowEvent(focused);
    EXPECT_EQ(holder->GetBackgroundColour(), focusedColour);
    widgets_test::settle(*holder);
    // The field covers x 10 to 209 and y 10 to 43 of the holder. The four points lie beyond its
    // top left corner, above it, to its right and below it.
    for (const wxPoint& around : {wxPoint(5, 5), wxPoint(150, 5), wxPoint(250, 27), wxPoint(150, 50)})
        EXPECT_TRUE(widgets_test::near(widgets_test::pixelAt(*holder, around), focusedColour))
            << around.x << ", " << around.y << ": " << describe(widgets_test::pixelAt(*holder, around));

    // The toolkit's focused look, drawn without a window manager's focus.
    field->SelectAll();
    auto* entry = static_cast<GtkWidget*>(field->GetHandle());
    // FALSE keeps the state flags already set and adds the focused one to them.
    gtk_widget_set_state_flags(entry, GTK_STATE_FLAG_FOCUSED, FALSE);
    widgets_test::settle(*field);
    // Collects the top pixel row of the window, where a ring drawn by the toolkit would cross the
    // field's whole width.
    const auto edgeOf = [](wxWindow& window)
    {
        const wxImage image = widgets_test::drawnImage(window);
        std::vector<wxColour> edge;
        for (int x = 0; x < image.GetWidth(); ++x)
            edge.emplace_back(image.GetRed(x, 0), image.GetGreen(x, 0), image.GetBlue(x, 0));
        return edge;
    };
    for (const wxColour& pixel : edgeOf(*field))
        EXPECT_TRUE(widgets_test::near(pixel, kOwnBackground, 8))
            << "a ring on the field's edge: " << describe(pixel);

    // Without the holder's frame the toolkit's ring shows the focus.
    TorviKastelworksWidgets::TIWGLInitTextCtrl(field, kOwnBackground, *wxWHITE, false);
    widgets_test::settle(*field);
    // Counts the top row's pixels that are off the background by more than 8 in some channel. Over
    // 100 of them in a field 200 wide make a line, not a stray pixel.
    int ring = 0;
    for (const wxColour& pixel : edgeOf(*field))
        ring += widgets_test::near(pixel, kOwnBackground, 8) ? 0 : 1;
    EXPECT_GT(ring, 100) << "the toolkit's ring along the top edge";

    wxFocusEvent lost(wxEVT_KILL_FOCUS, field->GetId());
    lost.SetEventObject(field);
    field->ProcessWindowEvent(lost);
    EXPECT_EQ(holder->GetBackgroundColour(), frameColour);
}

} // namespace
