// What the report window's Insert menu puts into the template: a symbol, a
// link, a report tag from the tag browser, an image, a text box and a page
// break.

#include "RichTextReportFrame.h"

#include "RichTextReportTags.h"
#include "Translation.h"
#include "wx_utility/gui/FileDialogFolders.h"

#include <wx/filedlg.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/richtext/richtextctrl.h>
#include <wx/richtext/richtextsymboldlg.h>
#include <wx/textdlg.h>

namespace Veltrin
{

void RichTextReportFrame::OnInsertSymbol(wxCommandEvent&)
{
    wxRichTextCtrl& control = *m_templateRichTextCtrl;
    wxRichTextAttr attr;
    attr.SetFlags(wxTEXT_ATTR_FONT);
    control.GetStyle(control.GetInsertionPoint(), attr);
    wxString currentFontName;
    if (attr.HasFont() && attr.GetFont().IsOk())
        currentFontName = attr.GetFont().GetFaceName();

    // The picker starts on normal text, in the face at the caret.
    wxSymbolPickerDialog dialog(wxT("*"), wxEmptyString, currentFontName, this, wxID_ANY,
                                wxGetTranslation("Symbols"), wxDefaultPosition, wxSize(400, 300),
                                wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER);
    if (dialog.ShowModal() != wxID_OK || !dialog.HasSelection())
        return;
    const long insertionPoint = control.GetInsertionPoint();
    control.WriteText(dialog.GetSymbol());
    if (!dialog.UseNormalFont())
    {
        // Only the symbol takes the chosen face; size, weight and slant stay
        // those at the caret.
        wxFont font(attr.GetFont());
        font.SetFaceName(dialog.GetFontName());
        attr.SetFont(font);
        attr.SetFlags(wxTEXT_ATTR_FONT & ~wxTEXT_ATTR_FONT_PIXEL_SIZE);
        control.SetStyle(insertionPoint, insertionPoint + 1, attr);
    }
}

void RichTextReportFrame::OnInsertURL(wxCommandEvent&)
{
    const wxString url = wxGetTextFromUser(wxString(ci::Translation::getTranslation("URL:")),
                                           wxString(ci::Translation::getTranslation("Insert URL")), wxEmptyString,
                                           nullptr, wxDefaultCoord, wxDefaultCoord, true);
    if (url.empty())
        return;
    wxRichTextAttr urlStyle;
    urlStyle.SetTextColour(*wxBLUE);
    urlStyle.SetFontUnderlined(true);
    wxRichTextCtrl& control = *m_templateRichTextCtrl;
    control.BeginStyle(urlStyle);
    control.BeginURL(url);
    control.WriteText(url);
    control.EndURL();
    control.EndStyle();
}

void RichTextReportFrame::OnInsertTag(wxCommandEvent& event)
{
    RichTextReportTagsDlg dialog(this, m_pReportTagFactory, false);
    if (dialog.ShowModal() == wxID_OK && !dialog.m_tagText.empty())
        m_templateRichTextCtrl->WriteText(wxT("<") + dialog.m_tagText + wxT(">"));
    event.Skip();
}

void RichTextReportFrame::OnInsertImage(wxCommandEvent& event)
{
    wxString filter = wxImage::GetImageExtWildcard();
    if (!filter.empty())
        filter += wxT("|");
    filter += wxT("All files (*.*)|*.*");
    wxFileDialog dialog(this, wxFileSelectorPromptStr, wxEmptyString, wxEmptyString, filter,
                        wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    if (ci::wx::showFileDialog(dialog, ci::wx::file_kind::image) == wxID_OK)
    {
        wxImage image;
        bool loaded = false;
        {
            // An unreadable file inserts nothing, without the toolkit's message.
            const wxLogNull quiet;
            loaded = image.LoadFile(dialog.GetPath(), wxBITMAP_TYPE_ANY) && image.IsOk();
        }
        if (loaded)
            m_templateRichTextCtrl->WriteImage(image, wxBITMAP_TYPE_PNG, wxRichTextAttr());
    }
    event.Skip();
}

void RichTextReportFrame::OnInsertTextBox(wxCommandEvent& event)
{
    wxRichTextAttr attr;
    attr.SetTextColour(*wxBLACK);
    wxTextBoxAttr& box = attr.GetTextBoxAttr();
    for (wxTextAttrDimension* margin : {&box.GetMargins().GetLeft(), &box.GetMargins().GetRight(),
                                        &box.GetMargins().GetTop(), &box.GetMargins().GetBottom()})
        margin->SetValue(20, wxTEXT_ATTR_UNITS_PIXELS);
    box.GetBorder().SetColour(*wxBLACK);
    box.GetBorder().SetWidth(1, wxTEXT_ATTR_UNITS_PIXELS);
    box.GetBorder().SetStyle(wxTEXT_BOX_ATTR_BORDER_SOLID);

    wxRichTextCtrl& control = *m_templateRichTextCtrl;
    if (wxRichTextBox* textBox = control.WriteTextBox(attr))
    {
        control.SetFocusObject(textBox);
        control.WriteText(wxString(ci::Translation::getTranslation("Enter text here")));
        control.SetFocusObject(&control.GetBuffer());
        control.MoveEnd();
    }
    event.Skip();
}

void RichTextReportFrame::OnInsertPageBreak(wxCommandEvent& event)
{
    insertPageBreak(m_templateRichTextCtrl);
    event.Skip();
}

} // namespace Veltrin
