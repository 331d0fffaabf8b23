// The notice a number field gives for a typed text it did not take as it
// stands: its sentence for each kind, what counts as a whole number text,
// the road of the notice up to a window that shows it (past a dialog, which
// holds its controls' events back), and the mark of a field and of a grid
// cell, which gives the field its own look and tooltip back when cleared.

#include "WindowTestSupport.h"

#include "GuiTestEnvironment.h"

#include "wxTorviFieldNotice/FieldMark.h"
#include "wxTorviFieldNotice/FieldNotice.h"
#include "wxTorviGraphicLayout/NativeRules.h"

#include <gtest/gtest.h>

#include <wx/dialog.h>
#include <wx/grid.h>
#include <wx/panel.h>
#include <wx/textctrl.h>

#include <string>
#include <vector>

namespace field_notice_test
{

using namespace TorviKastelworksWidgets;

TEST(FieldNoticeTextTest, OneSentenceForEveryKindOfReplacedText)
{
    struct Case
    {
        FieldNoticeKind kind;
        const char* name;
        bool kept;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {FieldNoticeKind::belowMinimum, "Duration", false, "-5 is below the minimum 0 s of \"Duration\": 0.00 s used."},
        {FieldNoticeKind::aboveMaximum, "Duration", false,
         "-5 is above the maximum 0 s of \"Duration\": 0.00 s used."},
        {FieldNoticeKind::noNumber, "Duration", false, "\"-5\" is no number for \"Duration\": the default 0.00 s used."},
        {FieldNoticeKind::noNumber, "Duration", true,
         "\"-5\" is no number for \"Duration\": the previous value 0.00 s kept."},
        {FieldNoticeKind::partlyRead, "Duration", false,
         "Only the number at the start of \"-5\" is read for \"Duration\": 0.00 s used."},
        {FieldNoticeKind::notAboveLimit, "Duration", true,
         "-5 is not above 0 s for \"Duration\": the previous value 0.00 s kept."},
        // Without a name the field is not named.
        {FieldNoticeKind::belowMinimum, "", false, "-5 is below the minimum 0 s: 0.00 s used."},
        {FieldNoticeKind::noNumber, "", true, "\"-5\" is no number: the previous value 0.00 s kept."},
        {FieldNoticeKind::notAboveLimit, "", true, "-5 is not above 0 s: the previous value 0.00 s kept."},
    };
    for (const Case& c : cases)
    {
        FieldNotice notice;
        notice.kind = c.kind;
        notice.typed = "-5";
        notice.name = c.name;
        notice.limit = noticeQuantity(noticeNumber(0.0), "s");
        notice.value = noticeQuantity("0.00", "s");
        notice.previousKept = c.kept;
        EXPECT_EQ(fieldNoticeText(notice), c.expected);
    }
}

TEST(FieldNoticeTextTest, AnEmptiedNameKeepsThePreviousName)
{
    FieldNotice notice;
    notice.kind = FieldNoticeKind::emptyName;
    notice.name = "Name";
    notice.value = "External Environment";
    notice.previousKept = true;
    EXPECT_EQ(fieldNoticeText(notice), "\"Name\" cannot be empty: the previous name \"External Environment\" kept.");
    notice.name.clear();
    EXPECT_EQ(fieldNoticeText(notice), "A name cannot be empty: the previous name \"External Environment\" kept.");
}

// What a field that holds numbers within limits takes for a typed text: a
// number beyond a limit becomes the limit, a text without a number the
// fallback, a comma between digits is the decimal point.
TEST(FieldNoticeTextTest, ATypedNumberIsHeldWithinItsLimits)
{
    const NumberLimits temperature{-273.15, 1000.0};
    const NumberLimits humidity{0.0, 100.0};
    const NumberLimits open{};
    const struct
    {
        const char* typed;
        NumberLimits limits;
        const char* unit;
        double value;
        bool asTyped;
        FieldNoticeKind kind;
    } cases[] = {
        {"-300", temperature, "°C", -273.15, false, FieldNoticeKind::belowMinimum},
        {"1e6", temperature, "°C", 1000.0, false, FieldNoticeKind::aboveMaximum},
        {"-273.15", temperature, "°C", -273.15, true, FieldNoticeKind::noNumber},
        {"20 °C", temperature, "°C", 20.0, true, FieldNoticeKind::noNumber},
        {"20 K", temperature, "°C", 20.0, false, FieldNoticeKind::partlyRead},
        {"150", humidity, "%", 100.0, false, FieldNoticeKind::aboveMaximum},
        {"-1", humidity, "%", 0.0, false, FieldNoticeKind::belowMinimum},
        {"65,5", humidity, "%", 65.5, true, FieldNoticeKind::noNumber},
        {"abc", humidity, "%", 7.0, false, FieldNoticeKind::noNumber},
        {"-1e300", open, "", -1e300, true, FieldNoticeKind::noNumber},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.typed);
        const HeldNumber held =
            holdTyped(wxString::FromUTF8(c.typed), c.limits, wxString::FromUTF8(c.unit), 7.0);
        EXPECT_DOUBLE_EQ(held.value, c.value);
        EXPECT_EQ(held.asTyped, c.asTyped);
        if (!c.asTyped)
        {
            EXPECT_EQ(held.kind, c.kind);
        }
    }
}

TEST(FieldNoticeTextTest, NumbersAndWholeNumberTexts)
{
    EXPECT_EQ(noticeNumber(0.0), "0");
    EXPECT_EQ(noticeNumber(0.01), "0.01");
    EXPECT_EQ(noticeNumber(-273.15), "-273.15");
    EXPECT_EQ(noticeNumber(1e6), "1e+06");
    EXPECT_EQ(noticeQuantity("12", ""), "12");
    EXPECT_EQ(noticeQuantity("12", "%"), "12 %");

    const struct
    {
        const char* rest;
        const char* unit;
        bool whole;
    } cases[] = {
        {"", "", true},        {"  ", "", true},       {" °C", "°C", true}, {"°C ", "°C", true},
        {" K", "°C", false},   {",5", "", false},      {"abc", "", false},  {".9", "", false},
        {" °C", "", false},    {" °C x", "°C", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(isWholeNumberText(wxString::FromUTF8(c.rest), wxString::FromUTF8(c.unit)), c.whole)
            << "\"" << c.rest << "\" in a field of \"" << c.unit << "\"";
}

// The notices a window hears, as the main window's status bar would.
struct Heard
{
    std::vector<std::pair<std::string, int>> notices;
    void listen(wxWindow& window)
    {
        window.Bind(wxEVT_COMMAND_FIELD_NOTICE,
                    [this](wxCommandEvent& event)
                    { notices.emplace_back(event.GetString().utf8_string(), event.GetInt()); });
    }
};

TEST(FieldNoticeRoadTest, ANoticeReachesTheFrameFromItsPanelsAndPastADialog)
{
    widgets_test::TestFrame frame;
    Heard heard;
    heard.listen(*frame.get());
    auto* panel = new wxPanel(frame.get());
    auto* field = new wxTextCtrl(panel, wxID_ANY);
    sendFieldNotice(*field, "in the frame", true);

    // A dialog holds its controls' events back; the notice goes on from its parent.
    auto* dialog = new wxDialog(frame.get(), wxID_ANY, "dialog");
    auto* inDialog = new wxTextCtrl(dialog, wxID_ANY);
    sendFieldNotice(*inDialog, "in the dialog", true);
    sendFieldNotice(*inDialog, "in the dialog", false);
    dialog->Destroy();

    const std::vector<std::pair<std::string, int>> expected = {
        {"in the frame", 1}, {"in the dialog", 1}, {"in the dialog", 0}};
    EXPECT_EQ(heard.notices, expected);

    // Nobody listening: nothing happens.
    auto* alone = new wxFrame(nullptr, wxID_ANY, "alone");
    auto* lonely = new wxTextCtrl(alone, wxID_ANY);
    sendFieldNotice(*lonely, "unheard", true);
    alone->Destroy();
    EXPECT_EQ(heard.notices.size(), 3u);
}

TEST(FieldMarkTest, AMarkFramesTheFieldWithItsNoticeAndClearingGivesItsLookBack)
{
    widgets_test::TestFrame frame;
    Heard heard;
    heard.listen(*frame.get());
    auto* field = new wxTextCtrl(frame.get(), wxID_ANY, "5");
    field->SetToolTip("own tip");
    widgets_test::settle(*frame.get());
    ASSERT_FALSE(isFieldMarked(*field));

    FieldMark mark;
    mark.show(*field, "first notice", wxColour(200, 110, 0));
    EXPECT_TRUE(mark.isShown());
    EXPECT_TRUE(isFieldMarked(*field));
    EXPECT_EQ(field->GetToolTipText(), "first notice");
    EXPECT_NE(native::appliedRules(native::RuleLayer::mark).text.find("rgb(200,110,0)"), std::string::npos);
    // A second notice replaces the first on the same field.
    mark.show(*field, "second notice", wxColour());
    EXPECT_EQ(field->GetToolTipText(), "second notice");
    EXPECT_NE(native::appliedRules(native::RuleLayer::mark).text.find("rgb(240,165,40)"), std::string::npos)
        << "an unset theme colour draws amber";

    mark.clear();
    EXPECT_FALSE(mark.isShown());
    EXPECT_FALSE(isFieldMarked(*field));
    EXPECT_EQ(field->GetToolTipText(), "own tip");
    mark.clear();
    const std::vector<std::pair<std::string, int>> expected = {
        {"first notice", 1}, {"second notice", 1}, {"second notice", 0}};
    EXPECT_EQ(heard.notices, expected) << "cleared once, withdrawn once";

    // A field destroyed before its mark leaves the mark nothing to undo.
    auto* gone = new wxTextCtrl(frame.get(), wxID_ANY);
    {
        FieldMark outlived;
        outlived.show(*gone, "gone", wxColour());
        gone->Destroy();
        outlived.clear();
        EXPECT_FALSE(outlived.isShown());
    }
}

TEST(FieldMarkTest, AGridCellMarkColoursItsCellUntilClearedAndReturnsAfterARebuild)
{
    widgets_test::TestFrame frame;
    auto* grid = new wxGrid(frame.get(), wxID_ANY);
    grid->CreateGrid(3, 2);
    grid->SetCellBackgroundColour(1, 1, wxColour(10, 20, 30));
    const wxColour text = grid->GetCellTextColour(1, 1);

    GridCellMark mark;
    mark.show(*grid, 1, 1, "cell notice", wxColour(200, 110, 0));
    EXPECT_EQ(grid->GetCellBackgroundColour(1, 1), wxColour(200, 110, 0));
    EXPECT_EQ(grid->GetGridWindow()->GetToolTipText(), "cell notice");

    // The grid rewrites its cells; the mark comes back on its cell.
    grid->SetCellBackgroundColour(1, 1, wxColour(10, 20, 30));
    mark.reapply();
    EXPECT_EQ(grid->GetCellBackgroundColour(1, 1), wxColour(200, 110, 0));

    mark.clear();
    EXPECT_EQ(grid->GetCellBackgroundColour(1, 1), wxColour(10, 20, 30));
    EXPECT_EQ(grid->GetCellTextColour(1, 1), text);
    EXPECT_TRUE(grid->GetGridWindow()->GetToolTipText().empty());

    // Rows gone: a mark on a cell that no longer exists touches nothing.
    mark.show(*grid, 2, 0, "last row", wxColour());
    grid->DeleteRows(1, 2);
    mark.reapply();
    mark.clear();
    EXPECT_FALSE(mark.isShown());
}

} // namespace field_notice_test
