/*
 * Drives a SourcePage inside a real frame and inspects the wxStyledTextCtrl it wraps. The fixture
 * builds and shows the frame and page before each test and destroys them afterwards; tests reach
 * the control through ctrl() and fake margin clicks with clickMargin(). Text goes in through
 * setSource() and comes back through getSource(). Styles and fold levels are read after
 * Colourise(), since the control otherwise works them out lazily.
 */
#include "SourcePage.h"

#include "GuiTestEnvironment.h"

#include <gtest/gtest.h>

#include <wx/frame.h>
#include <wx/stc/stc.h>
#include <wx/tokenzr.h>

#include <memory>
#include <set>
#include <vector>

namespace
{

using ScriptEditor::SourcePage;

class SourcePageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Both windows are created with plain new because wxWidgets owns them: the page is a child
        // of the frame and goes away with it.
        frame = new wxFrame(nullptr, wxID_ANY, "source page", wxDefaultPosition, wxSize(500, 400));
        page = new SourcePage(frame);
        frame->Show();
        ci::test::processPendingEvents();
    }
    void TearDown() override
    {
        // Destroying a top-level window merely queues it for deletion, so pending events are
        // processed here to let that happen before the next test.
        frame->Destroy();
        ci::test::processPendingEvents();
    }

    wxStyledTextCtrl& ctrl() { return *page->m_textCtrl; }

    // Sends the control a margin click without using the mouse. The position is the start of the
    // line, from which a handler can work out the line again. ProcessEvent runs the handlers
    // before it returns, so the fold state can be checked straight after.
    void clickMargin(int margin, int line)
    {
        wxStyledTextEvent event(wxEVT_STC_MARGINCLICK, ctrl().GetId());
        event.SetEventObject(&ctrl());
        event.SetMargin(margin);
        event.SetPosition(ctrl().PositionFromLine(line));
        ctrl().GetEventHandler()->ProcessEvent(event);
    }

    wxFrame* frame = nullptr;
    SourcePage* page = nullptr;
};

TEST_F(SourcePageTest, ControlIsSetUpForPython)
{
    EXPECT_EQ(ctrl().GetParent(), page);
    // 2 is wxSTC_LEX_PYTHON.
    EXPECT_EQ(ctrl().GetLexer(), 2);
    EXPECT_EQ(ctrl().GetMarginType(0), wxSTC_MARGIN_NUMBER);
    EXPECT_EQ(ctrl().GetMarginWidth(0), 50);
    EXPECT_EQ(ctrl().GetMarginType(1), wxSTC_MARGIN_SYMBOL);
    EXPECT_EQ(ctrl().GetMarginWidth(1), 15);
    // Bits 25 to 31 are set, the marker numbers of the table below, so this margin shows fold
    // markers and no others. The cast is needed because bit 31 makes the int mask negative.
    EXPECT_EQ(static_cast<unsigned>(ctrl().GetMarginMask(1)), 0xFE000000u);
    EXPECT_TRUE(ctrl().GetMarginSensitive(1));
    EXPECT_FALSE(ctrl().GetMarginSensitive(0));
    EXPECT_EQ(ctrl().GetWrapMode(), wxSTC_WRAP_NONE);
    for (const char* property : {"fold", "fold.comment", "fold.compact"})
        EXPECT_EQ(ctrl().GetProperty(property), "1") << property;

    struct Marker
    {
        int number, symbol;
    };
    // Scintilla reserves markers 25 to 31 for folding: 30 is a closed fold header and 31 an open
    // one, hence the arrows right and down. 25 and 26 are their nested counterparts, and 27 to 29
    // draw the connecting lines, left empty here.
    const std::vector<Marker> markers = {{30, wxSTC_MARK_ARROW},     {31, wxSTC_MARK_ARROWDOWN},
                                         {29, wxSTC_MARK_EMPTY},     {25, wxSTC_MARK_ARROW},
                                         {26, wxSTC_MARK_ARROWDOWN}, {27, wxSTC_MARK_EMPTY},
                                         {28, wxSTC_MARK_EMPTY}};
    for (const Marker& m : markers)
        EXPECT_EQ(ctrl().GetMarkerSymbolDefined(m.number), m.symbol) << "marker " << m.number;
}

TEST_F(SourcePageTest, StylesColourPythonAsTheTableSays)
{
    struct Style
    {
        int style;
        wxColour foreground;
        bool bold;
    };
    // Taken from the control, not written as a colour, because the default may depend on the
    // desktop theme.
    const wxColour defaultForeground = ctrl().StyleGetForeground(wxSTC_STYLE_DEFAULT);
    // The numbers are the lexical classes of Scintilla's Python lexer, for example 1 for a
    // comment, 2 for a number and 5 for a keyword. Rows with the default colour pin classes that
    // are not highlighted.
    const std::vector<Style> styles = {
        {1, wxColour(150, 150, 150), false}, {2, wxColour(0, 150, 0), false},
        {3, wxColour(150, 0, 0), false},     {4, wxColour(150, 0, 0), false},
        {5, wxColour(0, 0, 200), true},      {8, wxColour(150, 0, 150), false},
        {9, wxColour(150, 0, 150), false},   {14, wxColour(0, 200, 0), true},
        {0, defaultForeground, false},       {6, defaultForeground, false},
        {10, defaultForeground, false},      {11, defaultForeground, false},
        {12, defaultForeground, false},      {15, defaultForeground, false},
    };
    for (const Style& s : styles)
    {
        EXPECT_EQ(ctrl().StyleGetForeground(s.style), s.foreground) << "style " << s.style;
        EXPECT_EQ(ctrl().StyleGetBold(s.style), s.bold) << "style " << s.style;
    }
    EXPECT_EQ(ctrl().StyleGetForeground(wxSTC_STYLE_LINENUMBER), wxColour(75, 75, 75));
    EXPECT_EQ(ctrl().StyleGetBackground(wxSTC_STYLE_LINENUMBER), wxColour(220, 220, 220));
}

TEST_F(SourcePageTest, KeywordsAreThoseOfPython35)
{
    std::set<wxString> words;
    wxStringTokenizer tokens(wxString(ScriptEditor::keywords), " \t");
    while (tokens.HasMoreTokens())
        words.insert(tokens.GetNextToken());
    // A set counts a repeated word once, so this is the number of distinct keywords.
    EXPECT_EQ(words.size(), 33u);
    for (const char* word : {"False", "None", "True", "nonlocal", "yield", "def", "import", "if", "with"})
        EXPECT_EQ(words.count(word), 1u) << word;

    // Lexical classes as the lexer assigns them to the first letter of each word.
    page->setSource(
        L"nonlocal True yield print self # note\nx = 42\ns = 'a'\nclass K: pass\ndef f(): pass\n");
    ctrl().Colourise(0, -1);
    // Find gives a character index while GetStyleAt takes a byte position. The two agree because
    // the source above is pure ASCII; an accented letter before a word would shift them apart.
    const auto styleOf = [this](const wxString& word)
    { return ctrl().GetStyleAt(ctrl().GetText().Find(word)); };
    struct Case
    {
        const char* word;
        int style;
    };
    // "f(" is searched with its bracket because a bare "f" would first match inside "self". As
    // Python 3 has no print statement, "print" is an ordinary identifier, class 11.
    const std::vector<Case> cases = {{"nonlocal", 5}, {"True", 5}, {"yield", 5}, {"print", 11}, {"self", 11},
                                     {"# note", 1},   {"42", 2},   {"'a'", 4},   {"K:", 8},     {"f(", 9}};
    for (const Case& c : cases)
        EXPECT_EQ(styleOf(c.word), c.style) << c.word;
}

TEST_F(SourcePageTest, SetAndGetSourceKeepUndoHistory)
{
    const std::wstring text = L"# \u00e9t\u00e9\nprint('\u4e2d')\n";
    page->setSource(L"first");
    page->setSource(text);
    // A start value that matches neither text shows that getSource replaces the contents of its
    // argument.
    std::wstring back = L"unchanged";
    page->getSource(back);
    EXPECT_EQ(back, text);
    // One undo step must bring back "first", so the second setSource has to count as a single
    // action and must not clear the history.
    ctrl().Undo();
    page->getSource(back);
    EXPECT_EQ(back, L"first");
}

TEST_F(SourcePageTest, MarginClickBesideADefLineTogglesItsFold)
{
    page->setSource(L"x = 1\ndef f():\n    a = 1\n    return a\n\ny = 2\n");
    ctrl().Colourise(0, -1);
    ASSERT_NE(ctrl().GetFoldLevel(1) & wxSTC_FOLDLEVELHEADERFLAG, 0);

    clickMargin(1, 1);
    EXPECT_FALSE(ctrl().GetFoldExpanded(1));
    EXPECT_FALSE(ctrl().GetLineVisible(2));
    EXPECT_FALSE(ctrl().GetLineVisible(3));
    EXPECT_TRUE(ctrl().GetLineVisible(5));

    clickMargin(1, 1);
    EXPECT_TRUE(ctrl().GetFoldExpanded(1));
    EXPECT_TRUE(ctrl().GetLineVisible(2));

    // Beside a line that heads no fold, and in the line-number margin: nothing.
    for (const auto& [margin, line] : std::vector<std::pair<int, int>>{{1, 0}, {1, 2}, {1, 5}, {0, 1}})
    {
        // The pair 0/1 clicks beside the header itself but in the number margin, so there the
        // margin alone decides.
        clickMargin(margin, line);
        EXPECT_TRUE(ctrl().GetFoldExpanded(1)) << margin << "/" << line;
        for (int l = 0; l < ctrl().GetLineCount(); ++l)
            EXPECT_TRUE(ctrl().GetLineVisible(l)) << margin << "/" << line << ": line " << l;
    }
}

TEST_F(SourcePageTest, CloseRequestIsConsumed)
{
    page->setSource(L"kept");
    // Passing true forbids a veto, so the page has to survive by handling the close event, not by
    // refusing it.
    page->Close(true);
    ci::test::processPendingEvents();
    // Fatal because the next line dereferences the first child.
    ASSERT_EQ(frame->GetChildren().GetCount(), 1u);
    EXPECT_EQ(frame->GetChildren().GetFirst()->GetData(), page);
    EXPECT_FALSE(page->IsBeingDeleted());
    std::wstring text;
    page->getSource(text);
    EXPECT_EQ(text, L"kept");
}

} // namespace
