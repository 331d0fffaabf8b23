/*
 * Wraps one wxStyledTextCtrl in a panel and sets it up for editing Python. The constructor does
 * the whole set-up in a fixed order: margins, fold markers, lexer and colours, then the fold
 * properties, the layout and the event bindings. After that, text passes through setSource and
 * getSource as wide strings, while clicks in the fold margin open and close blocks. The control
 * itself holds the text and the fold state; the page keeps no copy.
 */
#include "SourcePage.h"

#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stc/stc.h>

namespace ScriptEditor
{

// The extern declaration in the header gives this constant external linkage; without it a const
// object would be local to this source.
const std::wstring keywords =
    L"False None True and as assert break class continue \tdef del elif else except finally for from global "
    L"if\timport in is lambda nonlocal not or pass raise return try while with yield";

namespace
{

// The control draws margins from left to right by index, so line numbers stand left of the fold
// arrows.
constexpr int lineNumberMargin = 0;
constexpr int foldMargin = 1;

// A row of the colouring table in stylePython, tying a style number of the Python lexer to its
// look.
struct PythonStyle
{
    int style;
    wxColour foreground;
    bool bold;
};

void defineFoldMarkers(wxStyledTextCtrl& ctrl)
{
    const wxColour grey(100, 100, 100);
    const wxColour white("WHITE");
    struct Marker
    {
        int number;
        int symbol;
        wxColour background;
    };
    // Heads of outer blocks get filled grey arrows and heads of nested blocks white ones with a
    // grey outline. Lines inside or ending a block get an empty mark, so no connecting lines are
    // drawn.
    const Marker markers[] = {
        {wxSTC_MARKNUM_FOLDER, wxSTC_MARK_ARROW, grey},
        {wxSTC_MARKNUM_FOLDEROPEN, wxSTC_MARK_ARROWDOWN, grey},
        {wxSTC_MARKNUM_FOLDERSUB, wxSTC_MARK_EMPTY, grey},
        {wxSTC_MARKNUM_FOLDEREND, wxSTC_MARK_ARROW, white},
        {wxSTC_MARKNUM_FOLDEROPENMID, wxSTC_MARK_ARROWDOWN, white},
        {wxSTC_MARKNUM_FOLDERMIDTAIL, wxSTC_MARK_EMPTY, grey},
        {wxSTC_MARKNUM_FOLDERTAIL, wxSTC_MARK_EMPTY, grey},
    };
    for (const Marker& marker : markers)
        ctrl.MarkerDefine(marker.number, marker.symbol, grey, marker.background);
}

void stylePython(wxStyledTextCtrl& ctrl)
{
    ctrl.SetWrapMode(wxSTC_WRAP_NONE);
    // Copies the default style over the others, so it must come before the colours below or it
    // would wipe them out.
    ctrl.StyleClearAll();
    ctrl.SetLexer(wxSTC_LEX_PYTHON);
    const PythonStyle styles[] = {
        {wxSTC_P_COMMENTLINE, wxColour(150, 150, 150), false},
        {wxSTC_P_NUMBER, wxColour(0, 150, 0), false},
        {wxSTC_P_STRING, wxColour(150, 0, 0), false},
        {wxSTC_P_CHARACTER, wxColour(150, 0, 0), false},
        {wxSTC_P_WORD, wxColour(0, 0, 200), true},
        {wxSTC_P_CLASSNAME, wxColour(150, 0, 150), false},
        {wxSTC_P_DEFNAME, wxColour(150, 0, 150), false},
        {wxSTC_P_WORD2, wxColour(0, 200, 0), true},
    };
    for (const PythonStyle& s : styles)
    {
        ctrl.StyleSetForeground(s.style, s.foreground);
        ctrl.StyleSetBold(s.style, s.bold);
    }
    ctrl.StyleSetForeground(wxSTC_STYLE_LINENUMBER, wxColour(75, 75, 75));
    ctrl.StyleSetBackground(wxSTC_STYLE_LINENUMBER, wxColour(220, 220, 220));
    // List 0 holds the words that the Python lexer gives the style wxSTC_P_WORD, bold blue here.
    // The list goes to the current lexer, so the lexer is chosen first.
    ctrl.SetKeyWords(0, keywords);
}

} // namespace

SourcePage::SourcePage(wxWindow* parent)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER)
{
    m_textCtrl = new wxStyledTextCtrl(this, wxID_ANY);

    m_textCtrl->SetMarginType(lineNumberMargin, wxSTC_MARGIN_NUMBER);
    m_textCtrl->SetMarginWidth(lineNumberMargin, 50);

    m_textCtrl->SetMarginType(foldMargin, wxSTC_MARGIN_SYMBOL);
    m_textCtrl->SetMarginWidth(foldMargin, 15);
    // Limits this margin to the fold markers. The mask uses the top bit of 32, hence the cast to
    // the signed type the control takes.
    m_textCtrl->SetMarginMask(foldMargin, static_cast<int>(wxSTC_MASK_FOLDERS));
    // Without this the margin sends no click events and OnMarginClick would not run.
    m_textCtrl->SetMarginSensitive(foldMargin, true);

    defineFoldMarkers(*m_textCtrl);
    stylePython(*m_textCtrl);
    // After the lexer is chosen: a lexer made later would not see them.
    m_textCtrl->SetProperty("fold", "1");
    m_textCtrl->SetProperty("fold.comment", "1");
    // Compact folding counts blank lines after a block as part of it, so they are hidden with it.
    m_textCtrl->SetProperty("fold.compact", "1");

    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(m_textCtrl, 1, wxEXPAND, 0);
    SetSizer(sizer);

    Bind(wxEVT_CLOSE_WINDOW, &SourcePage::OnCloseTab, this);
    m_textCtrl->Bind(wxEVT_STC_MARGINCLICK, &SourcePage::OnMarginClick, this);
}

void SourcePage::setSource(const std::wstring& text)
{
    // Painting is held back while the text is swapped. Each Freeze needs its Thaw, or the page
    // stays unpainted.
    Freeze();
    m_textCtrl->SetText(text);
    Thaw();
    Refresh();
}

void SourcePage::getSource(std::wstring& text) const
{
    text = m_textCtrl->GetText().ToStdWstring();
}

void SourcePage::OnCloseTab(wxCloseEvent&)
{
    // Pages are removed by the editor window only; a close request is consumed.
}

void SourcePage::OnMarginClick(wxStyledTextEvent& event)
{
    if (event.GetMargin() != foldMargin)
        return;
    const int line = m_textCtrl->LineFromPosition(event.GetPosition());
    // Only a line that starts a block carries the header flag; a click beside another line does
    // nothing.
    if ((m_textCtrl->GetFoldLevel(line) & wxSTC_FOLDLEVELHEADERFLAG) != 0)
        m_textCtrl->ToggleFold(line);
}

} // namespace ScriptEditor
