// The formatting commands of the report window's template editor: character
// styles, alignment, the formatting dialogs, paragraph indents and spacing,
// the style organiser and lists. They act on the template, never on the
// generated report.

#include "RichTextReportFrame.h"

#include "Translation.h"

#include <wx/richtext/richtextctrl.h>
#include <wx/richtext/richtextformatdlg.h>
#include <wx/richtext/richtextstyledlg.h>
#include <wx/richtext/richtextstyles.h>

#include <algorithm>

namespace Veltrin
{

namespace
{

// The selection, or the whole document without one.
wxRichTextRange selectionOrDocument(const wxRichTextCtrl& control)
{
    if (control.HasSelection())
        return control.GetSelectionRange();
    return wxRichTextRange(0, control.GetLastPosition() + 1);
}

// The selection, or the empty range at the caret (its paragraph).
wxRichTextRange selectionOrCaret(const wxRichTextCtrl& control)
{
    if (control.HasSelection())
        return control.GetSelectionRange();
    const long caret = control.GetInsertionPoint();
    return wxRichTextRange(caret, caret);
}

} // namespace

void RichTextReportFrame::OnBold(wxCommandEvent&)
{
    m_templateRichTextCtrl->ApplyBoldToSelection();
}

void RichTextReportFrame::OnItalic(wxCommandEvent&)
{
    m_templateRichTextCtrl->ApplyItalicToSelection();
}

void RichTextReportFrame::OnUnderline(wxCommandEvent&)
{
    m_templateRichTextCtrl->ApplyUnderlineToSelection();
}

void RichTextReportFrame::OnUpdateBold(wxUpdateUIEvent& event)
{
    event.Check(m_templateRichTextCtrl->IsSelectionBold());
}

void RichTextReportFrame::OnUpdateItalic(wxUpdateUIEvent& event)
{
    event.Check(m_templateRichTextCtrl->IsSelectionItalics());
}

void RichTextReportFrame::OnUpdateUnderline(wxUpdateUIEvent& event)
{
    event.Check(m_templateRichTextCtrl->IsSelectionUnderlined());
}

void RichTextReportFrame::OnAlignLeft(wxCommandEvent&)
{
    m_templateRichTextCtrl->ApplyAlignmentToSelection(wxTEXT_ALIGNMENT_LEFT);
}

void RichTextReportFrame::OnAlignCentre(wxCommandEvent&)
{
    m_templateRichTextCtrl->ApplyAlignmentToSelection(wxTEXT_ALIGNMENT_CENTRE);
}

void RichTextReportFrame::OnAlignRight(wxCommandEvent&)
{
    m_templateRichTextCtrl->ApplyAlignmentToSelection(wxTEXT_ALIGNMENT_RIGHT);
}

void RichTextReportFrame::OnUpdateAlignLeft(wxUpdateUIEvent& event)
{
    event.Check(m_templateRichTextCtrl->IsSelectionAligned(wxTEXT_ALIGNMENT_LEFT));
}

void RichTextReportFrame::OnUpdateAlignCentre(wxUpdateUIEvent& event)
{
    event.Check(m_templateRichTextCtrl->IsSelectionAligned(wxTEXT_ALIGNMENT_CENTRE));
}

void RichTextReportFrame::OnUpdateAlignRight(wxUpdateUIEvent& event)
{
    event.Check(m_templateRichTextCtrl->IsSelectionAligned(wxTEXT_ALIGNMENT_RIGHT));
}

void RichTextReportFrame::OnUpdateFormat(wxUpdateUIEvent& event)
{
    event.Enable(m_templateRichTextCtrl->HasSelection());
}

void RichTextReportFrame::showFormattingDialog(long pages, int applyFlags)
{
    const wxRichTextRange range = selectionOrDocument(*m_templateRichTextCtrl);
    wxRichTextFormattingDialog dialog(pages, this, wxGetTranslation("Formatting"), wxID_ANY, wxDefaultPosition,
                                      wxDefaultSize, wxDEFAULT_DIALOG_STYLE);
    dialog.GetStyle(m_templateRichTextCtrl, range);
    if (dialog.ShowModal() == wxID_OK)
        dialog.ApplyStyle(m_templateRichTextCtrl, range, applyFlags);
}

void RichTextReportFrame::OnFont(wxCommandEvent&)
{
    showFormattingDialog(wxRICHTEXT_FORMAT_FONT,
                         wxRICHTEXT_SETSTYLE_WITH_UNDO | wxRICHTEXT_SETSTYLE_OPTIMIZE |
                             wxRICHTEXT_SETSTYLE_CHARACTERS_ONLY);
}

void RichTextReportFrame::OnParagraph(wxCommandEvent&)
{
    showFormattingDialog(wxRICHTEXT_FORMAT_TABS | wxRICHTEXT_FORMAT_BULLETS | wxRICHTEXT_FORMAT_INDENTS_SPACING,
                         wxRICHTEXT_SETSTYLE_WITH_UNDO | wxRICHTEXT_SETSTYLE_OPTIMIZE);
}

void RichTextReportFrame::OnFormat(wxCommandEvent&)
{
    showFormattingDialog(wxRICHTEXT_FORMAT_FONT | wxRICHTEXT_FORMAT_TABS | wxRICHTEXT_FORMAT_BULLETS |
                             wxRICHTEXT_FORMAT_INDENTS_SPACING,
                         wxRICHTEXT_SETSTYLE_WITH_UNDO | wxRICHTEXT_SETSTYLE_OPTIMIZE);
}

void RichTextReportFrame::applyParagraphStep(ParagraphStep step)
{
    wxRichTextCtrl& control = *m_templateRichTextCtrl;
    wxRichTextAttr attr;
    switch (step)
    {
    case ParagraphStep::indentMore:
    case ParagraphStep::indentLess:
        attr.SetFlags(wxTEXT_ATTR_LEFT_INDENT);
        break;
    case ParagraphStep::lineSpacingHalf:
    case ParagraphStep::lineSpacingSingle:
    case ParagraphStep::lineSpacingDouble:
        attr.SetFlags(wxTEXT_ATTR_LINE_SPACING);
        break;
    case ParagraphStep::spacingMore:
    case ParagraphStep::spacingLess:
        attr.SetFlags(wxTEXT_ATTR_PARA_SPACING_AFTER);
        break;
    }
    if (!control.GetStyle(control.GetInsertionPoint(), attr))
        return;
    const wxRichTextRange range = selectionOrCaret(control);

    // Indents step by 10 mm and paragraph spacing by 2 mm (tenths of a mm);
    // line spacing is in tenths of a line, 0 the library's normal spacing.
    switch (step)
    {
    case ParagraphStep::indentMore:
        attr.SetLeftIndent(attr.GetLeftIndent() + 100, 0);
        attr.SetFlags(wxTEXT_ATTR_LEFT_INDENT);
        break;
    case ParagraphStep::indentLess:
        if (attr.GetLeftIndent() <= 0)
            return;
        attr.SetLeftIndent(std::max(0, int(attr.GetLeftIndent()) - 100), 0);
        // The whole style read at the caret goes back, with the indent.
        attr.SetFlags(attr.GetFlags() | wxTEXT_ATTR_LEFT_INDENT);
        break;
    case ParagraphStep::lineSpacingHalf:
        attr.SetLineSpacing(5);
        attr.SetFlags(wxTEXT_ATTR_LINE_SPACING);
        break;
    case ParagraphStep::lineSpacingSingle:
        attr.SetLineSpacing(0);
        attr.SetFlags(wxTEXT_ATTR_LINE_SPACING);
        break;
    case ParagraphStep::lineSpacingDouble:
        attr.SetLineSpacing(20);
        attr.SetFlags(wxTEXT_ATTR_LINE_SPACING);
        break;
    case ParagraphStep::spacingMore:
        attr.SetParagraphSpacingAfter(attr.GetParagraphSpacingAfter() + 20);
        attr.SetFlags(wxTEXT_ATTR_PARA_SPACING_AFTER);
        break;
    case ParagraphStep::spacingLess:
        if (attr.GetParagraphSpacingAfter() < 20)
            return;
        attr.SetParagraphSpacingAfter(attr.GetParagraphSpacingAfter() - 20);
        attr.SetFlags(wxTEXT_ATTR_PARA_SPACING_AFTER);
        break;
    }
    control.SetStyle(range, attr);
}

void RichTextReportFrame::OnIndentMore(wxCommandEvent&)
{
    applyParagraphStep(ParagraphStep::indentMore);
}

void RichTextReportFrame::OnIndentLess(wxCommandEvent&)
{
    applyParagraphStep(ParagraphStep::indentLess);
}

void RichTextReportFrame::OnLineSpacingHalf(wxCommandEvent&)
{
    applyParagraphStep(ParagraphStep::lineSpacingHalf);
}

void RichTextReportFrame::OnLineSpacingSingle(wxCommandEvent&)
{
    applyParagraphStep(ParagraphStep::lineSpacingSingle);
}

void RichTextReportFrame::OnLineSpacingDouble(wxCommandEvent&)
{
    applyParagraphStep(ParagraphStep::lineSpacingDouble);
}

void RichTextReportFrame::OnParagraphSpacingMore(wxCommandEvent&)
{
    applyParagraphStep(ParagraphStep::spacingMore);
}

void RichTextReportFrame::OnParagraphSpacingLess(wxCommandEvent&)
{
    applyParagraphStep(ParagraphStep::spacingLess);
}

void RichTextReportFrame::showStyleOrganiser(long flags, const char* title, bool attachEditor)
{
    wxRichTextStyleOrganiserDialog dialog(flags, m_pStyleSheet, attachEditor ? m_templateRichTextCtrl : nullptr,
                                          this, wxID_ANY, wxString(ci::Translation::getTranslation(title)),
                                          wxDefaultPosition, wxSize(400, 300),
                                          wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER);
    dialog.ShowModal();
}

void RichTextReportFrame::OnManageStyles(wxCommandEvent&)
{
    // The user's new and edited styles stay in the style sheet.
    showStyleOrganiser(wxRICHTEXT_ORGANISER_CREATE_STYLES | wxRICHTEXT_ORGANISER_EDIT_STYLES, "Style Manager",
                       false);
}

void RichTextReportFrame::OnBulletsAndNumbering(wxCommandEvent&)
{
    // On OK the organiser applies its chosen list style to the selection.
    showStyleOrganiser(wxRICHTEXT_ORGANISER_SHOW_LIST | wxRICHTEXT_ORGANISER_RENUMBER | wxRICHTEXT_ORGANISER_OK_CANCEL,
                       "Bullets and Numbering", true);
}

void RichTextReportFrame::OnNumberList(wxCommandEvent&)
{
    if (m_templateRichTextCtrl->HasSelection())
        m_templateRichTextCtrl->SetListStyle(m_templateRichTextCtrl->GetSelectionRange(), wxT("Numbered List 1"),
                                             wxRICHTEXT_SETSTYLE_WITH_UNDO | wxRICHTEXT_SETSTYLE_RENUMBER, 1, -1);
}

void RichTextReportFrame::OnItemizeList(wxCommandEvent&)
{
    if (m_templateRichTextCtrl->HasSelection())
        m_templateRichTextCtrl->SetListStyle(m_templateRichTextCtrl->GetSelectionRange(), wxT("Bullet List 1"),
                                             wxRICHTEXT_SETSTYLE_WITH_UNDO, 1, -1);
}

void RichTextReportFrame::OnRenumberList(wxCommandEvent&)
{
    if (m_templateRichTextCtrl->HasSelection())
        m_templateRichTextCtrl->NumberList(m_templateRichTextCtrl->GetSelectionRange(), nullptr,
                                           wxRICHTEXT_SETSTYLE_WITH_UNDO | wxRICHTEXT_SETSTYLE_RENUMBER, 1, -1);
}

void RichTextReportFrame::OnPromoteList(wxCommandEvent&)
{
    if (m_templateRichTextCtrl->HasSelection())
        m_templateRichTextCtrl->PromoteList(1, m_templateRichTextCtrl->GetSelectionRange(), nullptr,
                                            wxRICHTEXT_SETSTYLE_WITH_UNDO, -1);
}

void RichTextReportFrame::OnDemoteList(wxCommandEvent&)
{
    if (m_templateRichTextCtrl->HasSelection())
        m_templateRichTextCtrl->PromoteList(-1, m_templateRichTextCtrl->GetSelectionRange(), nullptr,
                                            wxRICHTEXT_SETSTYLE_WITH_UNDO, -1);
}

void RichTextReportFrame::OnClearList(wxCommandEvent&)
{
    if (m_templateRichTextCtrl->HasSelection())
        m_templateRichTextCtrl->ClearListStyle(m_templateRichTextCtrl->GetSelectionRange(),
                                               wxRICHTEXT_SETSTYLE_WITH_UNDO);
}

} // namespace Veltrin
