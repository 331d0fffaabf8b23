// Values written into a real rich-text control in a shown frame, in the
// place and the style of the tag text they replace: in a paragraph, in a
// table cell and in a text box.

#include "ReportTagFactory.h"
#include "ReportTagTestSupport.h"

#include "GuiTestEnvironment.h"
#include "MarkingCatalogue.h"
#include "TextReportTag.h"
#include "units_manager/UnitsManager.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <wx/frame.h>
#include <wx/richtext/richtextctrl.h>

#include <locale>

namespace
{

using report_tag_test::descriptor;

// Each test starts with an empty control and a factory whose u_value is 0.4567. It writes text,
// sets a focus object, selection or caret, and calls toRichText, which has the control as its only
// target. The results are then read back from the control: text, style at each position, and
// caret. Positions count from the start of the focus object, so the helpers work alike in the main
// text, a cell or a box.
class RichTextReportTagTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_frame = new wxFrame(nullptr, wxID_ANY, "Report", wxDefaultPosition, wxSize(500, 400));
        m_control = new wxRichTextCtrl(m_frame, wxID_ANY, wxString(), wxDefaultPosition, wxSize(480, 380));
        m_frame->Show();
        ci::test::processPendingEvents();

        ci::ParameterMap u = descriptor("double", L"u_value", L"W/m\u00b2K", L"%.3f");
        u["bind"] = std::string("u");
        m_units->setCurrentUnitsSet(L"SI");
        // The last argument is what the project_name tag yields in the caret test.
        m_factory.generateTags({{"u", 0.4567}}, {u}, nullptr, L"Wall");
    }
    void TearDown() override
    {
        // Destroy on a top-level window only queues the deletion, so events must run afterwards
        // for the frame, and the control it owns, to go before the next test.
        m_frame->Destroy();
        ci::test::processPendingEvents();
    }

    // Writes "Before <u_value> after" in bold red into the focus object and
    // selects the tag text; answers where the tag text starts.
    long writeBoldRedTag()
    {
        m_control->BeginBold();
        m_control->BeginTextColour(*wxRED);
        const long start = m_control->GetInsertionPoint();
        m_control->WriteText("Before <u_value> after");
        m_control->EndTextColour();
        m_control->EndBold();
        // "Before " takes 7 positions and "<u_value>" 9, so the selection is the half-open range
        // from tag to tag + 9.
        const long tag = start + 7;
        m_control->SetSelection(tag, tag + 9);
        return tag;
    }

    // The container must be the object that position counts in. A failed ASSERT leaves only this
    // helper; the calling test goes on.
    void expectBoldRed(long position, wxRichTextParagraphLayoutBox* container, const char* where)
    {
        wxRichTextAttr style;
        ASSERT_TRUE(m_control->GetStyle(position, style, container)) << where;
        EXPECT_EQ(style.GetFontWeight(), wxFONTWEIGHT_BOLD) << where << " at " << position;
        EXPECT_EQ(style.GetTextColour(), *wxRED) << where << " at " << position;
    }

    wxFrame* m_frame = nullptr;
    wxRichTextCtrl* m_control = nullptr;
    // Must stay declared before m_factory, whose initializer takes it.
    boost::shared_ptr<ci::UnitsManager> m_units = boost::make_shared<ci::UnitsManager>();
    Veltrin::ReportTagFactory m_factory{m_units};
};

// The two UTF-8 bytes of the superscript become one character, so length() is 11 and can be used
// as a count of control positions.
const wxString value = wxString::FromUTF8("0.457 W/m\xc2\xb2K");

TEST_F(RichTextReportTagTest, SelectedTagInAParagraphIsReplacedInItsStyle)
{
    m_control->WriteText("Plain ");
    const long at = writeBoldRedTag();
    ASSERT_TRUE(m_factory.toRichText(L"u_value", m_control));

    EXPECT_EQ(m_control->GetValue(), "Plain Before " + value + " after");
    // Here at is 6 + 7 = 13, so positions 13 to 23 are checked one by one and the caret belongs at
    // 24.
    for (long i = at; i < at + static_cast<long>(value.length()); ++i)
        expectBoldRed(i, m_control->GetFocusObject(), "paragraph");
    EXPECT_EQ(m_control->GetInsertionPoint(), at + static_cast<long>(value.length()));
}

TEST_F(RichTextReportTagTest, SelectedTagInATableCellIsReplacedInItsStyle)
{
    m_control->WriteText("Table:");
    wxRichTextTable* table = m_control->WriteTable(1, 2);
    ASSERT_NE(table, nullptr);
    wxRichTextCell* cell = table->GetCell(0, 1);
    // Moving the focus restarts positions at the cell's own beginning: the tag starts at 7,
    // whatever precedes the table.
    ASSERT_TRUE(m_control->SetFocusObject(cell, true));
    const long at = writeBoldRedTag();

    // The f=2 in the request overrides the descriptor's "%.3f", so 0.4567 gives 0.46.
    ASSERT_TRUE(m_factory.toRichText(L"u_value?f=2", m_control));
    const wxString twoFigures = wxString::FromUTF8("0.46 W/m\xc2\xb2K");
    EXPECT_EQ(cell->GetText(), "Before " + twoFigures + " after");
    for (long i = at; i < at + static_cast<long>(twoFigures.length()); ++i)
        expectBoldRed(i, cell, "cell");
    EXPECT_EQ(m_control->GetFocusObject(), cell);
    EXPECT_EQ(m_control->GetInsertionPoint(), at + static_cast<long>(twoFigures.length()));
    EXPECT_EQ(table->GetCell(0, 0)->GetText(), wxString()) << "the other cell stays empty";
}

TEST_F(RichTextReportTagTest, SelectedTagInATextBoxIsReplacedInItsStyle)
{
    m_control->WriteText("Box:");
    wxRichTextBox* box = m_control->WriteTextBox(wxRichTextAttr());
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(m_control->SetFocusObject(box, true));
    const long at = writeBoldRedTag();

    ASSERT_TRUE(m_factory.toRichText(L"u_value", m_control));
    // Read from the box itself, since the text was written there and not in the main paragraph.
    EXPECT_EQ(box->GetText(), "Before " + value + " after");
    for (long i = at; i < at + static_cast<long>(value.length()); ++i)
        expectBoldRed(i, box, "text box");
    EXPECT_EQ(m_control->GetInsertionPoint(), at + static_cast<long>(value.length()));
}

TEST_F(RichTextReportTagTest, WithoutSelectionTheValueGoesToTheCaret)
{
    m_control->WriteText("A  B");
    m_control->SelectNone();
    // Position 2 lies between the two spaces; the four letters of "Wall" then move the caret to 6.
    m_control->SetInsertionPoint(2);
    ASSERT_TRUE(m_factory.toRichText(L"project_name", m_control));
    EXPECT_EQ(m_control->GetValue(), "A Wall B");
    EXPECT_EQ(m_control->GetInsertionPoint(), 6);
}

TEST_F(RichTextReportTagTest, UnknownNameLeavesTheControlUnchanged)
{
    m_control->WriteText("Keep <nothing> as it is");
    // Covers "<nothing>", from 5 up to but not including 14; the same bounds must survive the
    // failed call.
    m_control->SetSelection(5, 14);
    EXPECT_FALSE(m_factory.toRichText(L"nothing", m_control));
    EXPECT_EQ(m_control->GetValue(), "Keep <nothing> as it is");
    long from = 0;
    long to = 0;
    m_control->GetSelection(&from, &to);
    EXPECT_EQ(from, 5);
    EXPECT_EQ(to, 14);
}

// A numeric punctuation with a decimal comma, as an Italian interface would
// bring; the C library's numbers stay in the "C" locale, as the application
// keeps them.
struct CommaDecimal : std::numpunct<char>
{
    char do_decimal_point() const override { return ','; }
};

TEST_F(RichTextReportTagTest, TranslatedInterfaceKeepsThePointInNumbers)
{
    const ci::test::MarkingCatalogue catalogue({"yes", "no"});
    // The locale owns the new facet and deletes it. Having no name, this locale leaves the C
    // library's locale alone when made global.
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));

    ci::ParameterMap flag = descriptor("bool", L"flag");
    flag["bind"] = std::string("flag");
    ci::ParameterMap number = descriptor("double", L"number", L"m");
    number["bind"] = std::string("number");
    m_factory.appendTags({{"flag", true}, {"number", 1.5}}, {flag, number});
    m_control->WriteText("x");
    m_control->SetInsertionPoint(1);
    // EXPECT rather than ASSERT, so that a failure here still reaches the line restoring the
    // process-wide locale.
    EXPECT_TRUE(m_factory.toRichText(L"flag", m_control));
    m_control->WriteText(" ");
    EXPECT_TRUE(m_factory.toRichText(L"number?f=3", m_control));
    std::locale::global(previous);

    EXPECT_EQ(m_control->GetValue(), "x" + ci::test::MarkingCatalogue::marked("yes") + " 1.500 m");
}

} // namespace
