/*
 * Runs a window whose notebook holds an editable template on page 0 and the report made from it on
 * page 1. parse copies the template's buffer into the report control, findReportTags locates the
 * bracketed tags, and the tag factory writes a value over each. m_bReportOutOfDate tells the next
 * switch to page 1 to build again. One style sheet, owned by the frame, is shared by both
 * controls, the style box and the style list. showAndGenerateReport borrows the template page for
 * another file, and Show(false) gives the user's own template back. Favourites live in the
 * settings, margins in the report parameters.
 */
#include "RichTextReportFrame.h"

#include "AuiArt.h"
#include "FormResources.h"
#include "ProcessLog.h"
#include "ReplacingFile.h"
#include "ReportHtmlWriter.h"
#include "ReportTagFactory.h"
#include "ReportTextWriter.h"
#include "Settings.h"
#include "StringUtils.h"
#include "parameter/Parameters.h"
#include "wxTorviGraphicLayout/DialogEscape.h"
#include "wxTorviGraphicLayout/TorviGraphicLayout.h"
#include "wx_utility/OutputStream.h"
#include "wx_utility/gui/FileDialogFolders.h"
#include "wx_utility/gui/HideToolWindow.h"
#include "wx_utility/gui/ToolImageFilters.h"

#include <wx/aui/auibar.h>
#include <wx/aui/auibook.h>
#include <wx/button.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/listbox.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/richtext/richtextctrl.h>
#include <wx/richtext/richtexthtml.h>
#include <wx/richtext/richtextprint.h>
#include <wx/richtext/richtextstyles.h>
#include <wx/richtext/richtextxml.h>
#include <wx/sizer.h>
#include <wx/utils.h>

#include <algorithm>
#include <ostream>
#include <utility>

namespace Veltrin
{

namespace report_frame_detail
{

// Dots, a leading tilde and relative paths are resolved on the name alone, so the file need not
// exist. isInsideFolder compares two such results as plain text, which works only because both
// sides went through the same steps.
wxString normalisedPath(const wxString& path)
{
    wxFileName name(path);
    name.Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_ABSOLUTE | wxPATH_NORM_TILDE);
    return name.GetFullPath();
}

// Only the text is put in lower case, so the suffix has to be given in lower case: ".shtml"
// matches "Help.SHTML", while ".SHTML" would match nothing.
bool endsWith(const wxString& text, const char* suffix)
{
    return text.Lower().EndsWith(suffix);
}

// Counts the parents up to the root. The buffer itself has depth 0; a table standing in one of its
// paragraphs has 2 (paragraph, buffer) and a cell of that table 3. parse sorts by this number.
int depth(const wxRichTextObject* object)
{
    int levels = 0;
    for (const wxRichTextObject* parent = object->GetParent(); parent; parent = parent->GetParent())
        ++levels;
    return levels;
}

// Null for an object that is no container, and for a null pointer.
wxRichTextParagraphLayoutBox* asContainer(wxRichTextObject* object)
{
    return dynamic_cast<wxRichTextParagraphLayoutBox*>(object);
}

} // namespace report_frame_detail

// Adds the boxes, tables and cells below the object at every depth, but not the object itself:
// callers that want the buffer too put it into the set first. The pointers belong to the buffer
// and die with its content, so the set must be gathered again after a load or a copy.
void getParagraphLayoutBoxes(wxRichTextCompositeObject* object,
                             std::set<wxRichTextParagraphLayoutBox*>& boxes)
{
    if (!object)
        return;
    for (wxRichTextObjectList::compatibility_iterator node = object->GetChildren().GetFirst(); node;
         node = node->GetNext())
    {
        wxRichTextObject* child = node->GetData();
        if (dynamic_cast<wxRichTextBox*>(child) || dynamic_cast<wxRichTextCell*>(child) ||
            dynamic_cast<wxRichTextTable*>(child))
            boxes.insert(static_cast<wxRichTextParagraphLayoutBox*>(child));
        // Paragraphs are composites as well. They are not collected, but the walk must go through
        // them, as tables and text boxes stand inside paragraphs.
        if (auto* composite = dynamic_cast<wxRichTextCompositeObject*>(child))
            getParagraphLayoutBoxes(composite, boxes);
    }
}

namespace report_frame_detail
{

// Follows a container's text position by position and collects its tags.
class TagScanner
{
public:
    // Positions must come in rising order, since the state carries over from one call to the next.
    // An opening bracket starts a tag, a closing one ends it, and what lies between is the tag's
    // text. A closing bracket with no tag open is ignored, and a tag still open at the end yields
    // no place.
    void take(long position, wxUniChar character)
    {
        if (character == wxT('<'))
        {
            // A second opening bracket drops what was gathered and starts afresh. With brackets
            // opening at 1 and at 3 and one closing at 5, the place found is 3 to 5, with only the
            // text after position 3.
            m_text.clear();
            m_open = position;
        }
        else if (character == wxT('>') && m_open >= 0)
        {
            // Both positions are those of the brackets themselves, so the tag covers close - open
            // + 1 positions. parse therefore adds 1 to close where it needs an exclusive end.
            m_places.push_back(ReportTagPlace{m_open, position, m_text});
            m_text.clear();
            m_open = -1;
        }
        else if (m_open >= 0)
            m_text += wchar_t(character.GetValue());
    }

    // What an object other than plain text shows at a position (an image
    // nothing, a paragraph's end a line break).
    void take(long position, const wxString& text)
    {
        // A text of one character is treated like typed text and may open or close a tag. Longer
        // text only adds to an open tag, and empty text adds nothing though its position still
        // counts.
        if (text.length() == 1)
            take(position, text[0]);
        else if (m_open >= 0)
            m_text += text.ToStdWstring();
    }

    std::vector<ReportTagPlace>& places() { return m_places; }

private:
    // Finished tags, in the order of their closing brackets and so from the front of the container
    // to its back.
    std::vector<ReportTagPlace> m_places;
    std::wstring m_text;
    // Position of the opening bracket, or -1 while no tag is open; 0 is a valid position and
    // cannot serve as the mark.
    long m_open = -1;
};

} // namespace report_frame_detail

// Places are in the container's own positions, in rising order, and never overlap. One scanner
// runs over all the paragraphs, so a tag may begin in one and end in a later one; its text then
// holds a line break. Text inside a nested table or box is left to the call made for that inner
// container, with its own positions.
std::vector<ReportTagPlace> findReportTags(const wxRichTextParagraphLayoutBox& container)
{
    // The text is read run by run: asking the container for each position
    // would search its paragraphs again for every character.
    report_frame_detail::TagScanner scanner;
    const long end = container.GetOwnRange().GetEnd();
    for (wxRichTextObjectList::compatibility_iterator node = container.GetChildren().GetFirst(); node;
         node = node->GetNext())
    {
        const wxRichTextObject* child = node->GetData();
        const wxRichTextRange range = child->GetRange();
        // Children come in the order of their positions, so none after this one can hold text
        // before the end.
        if (range.GetStart() >= end)
            break;
        const auto* paragraph = dynamic_cast<const wxRichTextParagraph*>(child);
        if (!paragraph)
        {
            // A child that is not a paragraph has no runs to read, so it is asked for the text of
            // one position at a time. The upper bound leaves out the container's closing position.
            for (long i = range.GetStart(); i <= range.GetEnd() && i < end; ++i)
            {
                wxString text = child->GetTextForRange(wxRichTextRange(i, i));
                if (i == range.GetEnd() && node->GetNext())
                    text += wxT("\n");
                scanner.take(i, text);
            }
            continue;
        }
        for (wxRichTextObjectList::compatibility_iterator part = paragraph->GetChildren().GetFirst(); part;
             part = part->GetNext())
        {
            const wxRichTextObject* object = part->GetData();
            const wxRichTextRange own = object->GetRange();
            if (const auto* run = dynamic_cast<const wxRichTextPlainText*>(object))
            {
                // The characters of a plain run match its positions one to one, which lets the
                // text be walked directly. Both limits are checked, so neither the text nor the
                // run's range is overrun if their lengths differ.
                const wxString& text = run->GetText();
                long i = own.GetStart();
                for (wxString::const_iterator c = text.begin(); c != text.end() && i <= own.GetEnd(); ++c, ++i)
                    scanner.take(i, *c);
            }
            else
                for (long i = own.GetStart(); i <= own.GetEnd(); ++i)
                    scanner.take(i, object->GetTextForRange(wxRichTextRange(i, i)));
        }
        // The paragraph's end reads as a line break, but for the last one.
        if (range.GetEnd() < end && node->GetNext())
            scanner.take(range.GetEnd(), wxString(wxT("\n")));
    }
    // places() returns a reference, so without the move the whole vector would be copied. The
    // scanner is not used after this.
    return std::move(scanner.places());
}

// Compares names only, after normalising both. The folder itself does not count as a path inside
// it.
bool isInsideFolder(const wxString& path, const wxString& folder)
{
    // Without this an empty folder would become a lone separator, the root, and on Unix every
    // absolute path would count as inside.
    if (folder.empty())
        return false;
    wxString root = report_frame_detail::normalisedPath(folder + wxFILE_SEP_PATH);
    // The closing separator keeps siblings apart: with "/res/" as the root, "/res/a.xml" is inside
    // while "/resources/a.xml" is not.
    if (!root.EndsWith(wxFILE_SEP_PATH))
        root += wxFILE_SEP_PATH;
    return report_frame_detail::normalisedPath(path).StartsWith(root);
}

// Decides whether a link is opened and as what. On true, target is set and why is left alone; on
// false, why holds the reason for the log and target is left alone. Web and mail links pass
// unchanged, help pages become file links below the resource folder, and everything else is
// refused.
bool reportLinkTarget(const wxString& url, const wxString& resourceFolder, wxString& target, wxString& why)
{
    // Schemes are compared in lower case, so one written in capitals passes too, but target keeps
    // the link's own spelling because the rest of it may depend on case.
    const wxString lower = url.Lower();
    if (lower.StartsWith("http://") || lower.StartsWith("https://") || lower.StartsWith("mailto:"))
    {
        target = url;
        return true;
    }
    if (report_frame_detail::endsWith(url, ".shtml") || report_frame_detail::endsWith(url, ".flv"))
    {
        // A colon would mean a scheme or a drive letter. Such a link cannot be relative to the
        // resource folder, so it is refused before a path is built from it.
        if (url.Find(':') != wxNOT_FOUND)
        {
            why = "the link names a scheme, not a file of the resource folder";
            return false;
        }
        const wxString path = resourceFolder + wxFILE_SEP_PATH + url;
        // The check is made on the normalised path: "a/../b.shtml" stays in the folder and passes,
        // "../b.shtml" leaves it and is refused.
        if (!isInsideFolder(path, resourceFolder))
        {
            why = "the link leads out of the resource folder";
            return false;
        }
        target = wxT("file://") + report_frame_detail::normalisedPath(path);
        return true;
    }
    why = "only web, mail and help-page links are opened";
    return false;
}

// The order matters: the sheet must exist before it is handed to the controls, and the style box
// and list before applyTheme colours them. The two parameter functions may be empty, since each
// use checks them first.
RichTextReportFrame::RichTextReportFrame(const boost::shared_ptr<ReportTagFactory>& reportTagFactory,
                                         const boost::shared_ptr<Settings>& settings,
                                         GetParamsFunction getParams, SetParamsFunction setParams,
                                         const wxString& defaultTemplate, const wxString& resourceFolder,
                                         wxWindow* parent, const wxString& title, wxWindowID id,
                                         const wxPoint& pos, const wxSize& size, long style)
    : RichTextReportFrameBase(parent, id, title, pos, size, style), m_pReportTagFactory(reportTagFactory),
      m_pSettings(settings), m_getReportParams(std::move(getParams)), m_setReportParams(std::move(setParams)),
      m_defaultTemplateName(defaultTemplate), m_resourceFolder(resourceFolder),
      m_openBrowser([](const wxString& url) { return wxLaunchDefaultBrowser(url); })
{
    {
        // Keeps the toolkit from reporting a missing icon; the frame then goes without one. The
        // block ends the silence as soon as the icon has been tried.
        const wxLogNull quiet;
        wxIcon icon;
        if (icon.LoadFile(wxT("Icons/ReportIcon.png"), wxBITMAP_TYPE_PNG))
            SetIcon(icon);
    }
    // The bare title is kept because opening a template appends its path. Building on GetTitle()
    // each time would string the paths together.
    m_title = GetTitle();
    ci::wx::filterToolsConstantColor(m_toolBar, wxColour(100, 100, 100, 255), wxColour(), wxColour(), 0, {});

    Bind(wxEVT_RICHTEXT_STYLESHEET_REPLACING, &RichTextReportFrame::OnStyleSheetReplacing, this);
    Bind(wxEVT_TEXT_URL, &RichTextReportFrame::OnURL, this);
    // Escape hides the window as its close box does, wherever the keyboard is in it (the
    // template's text included); the template stays as it was edited.
    TorviKastelworksWidgets::closeOnEscape(*this);

    m_templateRichTextCtrl->SetHandlerFlags(m_templateRichTextCtrl->GetHandlerFlags() |
                                            wxRICHTEXT_HANDLER_INCLUDE_STYLESHEET);
    createStyles();

    m_pStyleCombo = new wxRichTextStyleComboCtrl(m_toolBar, wxID_ANY,
                                                 wxDefaultPosition, wxSize(150, -1), wxCB_READONLY);
    m_toolBar->AddControl(m_pStyleCombo, wxEmptyString);
    // The toolbar measures its items here, so it has to follow AddControl, or the style box would
    // have no place in the bar.
    m_toolBar->Realize();

    m_templateRichTextCtrl->SetStyleSheet(m_pStyleSheet);
    m_reportRichTextCtrl->SetStyleSheet(m_pStyleSheet);
    m_reportRichTextCtrl->SetContextMenu(nullptr);
    m_pStyleCombo->SetStyleSheet(m_pStyleSheet);
    // Both the style box and the style list act on the template control only, as the report is
    // output and is rebuilt from the template.
    m_pStyleCombo->SetRichTextCtrl(m_templateRichTextCtrl);
    m_pStyleCombo->UpdateStyles();

    m_pStyleList = new wxRichTextStyleListCtrl(m_stylesPanel, wxID_ANY,
                                               wxDefaultPosition, wxSize(150, 400), 0);
    if (!m_stylesPanel->GetSizer())
        m_stylesPanel->SetSizer(new wxBoxSizer(wxVERTICAL));
    m_stylesPanel->GetSizer()->Add(m_pStyleList, 0, wxEXPAND, 0);
    m_pStyleList->SetStyleSheet(m_pStyleSheet);
    m_pStyleList->SetRichTextCtrl(m_templateRichTextCtrl);
    m_pStyleList->UpdateStyles();

    m_pPrinting = std::make_unique<wxRichTextPrinting>(wxT("file"), this);
    m_pPrinting->SetFooterText(translated("Page @PAGENUM@"), wxRICHTEXT_PAGE_ALL, wxRICHTEXT_PAGE_RIGHT);

    // These calls come after all child windows exist: enableControls touches the menus, the
    // toolbar and the style box, and the list of favourites is read from the settings.
    enableControls();
    initFavouriteTemplatesList();
    m_templatePanel->Layout();
    m_mainNotebook->Layout();
    Layout();
    SetSize(wxSize(900, 600));
    applyTheme();
}

void RichTextReportFrame::applyTheme()
{
    // The program's look on the frame, its bars and notebooks and the side
    // pages; the two documents keep their own white paper and black text.
    const auto layout = AuiArt::getGraphicLayout();
    layout->initControl(static_cast<wxWindow*>(this));
    layout->initControl(m_toolBar);
    layout->initControl(m_mainNotebook);
    layout->initControl(m_sideNotebook);
    layout->initWindowChildren(m_favouritesPanel);
    // Has to come before the style list is set to black: the list is a child of this panel, and
    // theming the children afterwards could change its colour again.
    layout->initWindowChildren(m_stylesPanel);
    // The style box and the style list show the styles as the documents
    // draw them, in black text.
    m_pStyleCombo->SetForegroundColour(*wxBLACK);
    m_pStyleList->SetForegroundColour(*wxBLACK);
}

// With no getter given, params is left as the caller passed it.
void RichTextReportFrame::getReportParams(ci::ParameterMap& params) const
{
    if (m_getReportParams)
        m_getReportParams(params);
}

void RichTextReportFrame::setReportParams(const ci::ParameterMap& params) const
{
    if (m_setReportParams)
        m_setReportParams(params);
}

// The children outlive this body, as the base classes destroy them later. Every user of the sheet
// must let go of it before the delete, or it would hold a pointer to freed memory while it is torn
// down.
RichTextReportFrame::~RichTextReportFrame()
{
    Unbind(wxEVT_RICHTEXT_STYLESHEET_REPLACING, &RichTextReportFrame::OnStyleSheetReplacing, this);
    Unbind(wxEVT_TEXT_URL, &RichTextReportFrame::OnURL, this);
    m_templateRichTextCtrl->SetStyleSheet(nullptr);
    m_reportRichTextCtrl->SetStyleSheet(nullptr);
    m_pStyleCombo->SetStyleSheet(nullptr);
    m_pStyleList->SetStyleSheet(nullptr);
    // The copy is a member and is destroyed after this body, so it must not point at the sheet by
    // then either.
    if (m_templateBackup)
        m_templateBackup->SetStyleSheet(nullptr);
    delete m_pStyleSheet;
}

// Builds the sheet of paragraph, character and list styles. The sheet takes ownership of each
// definition added to it, and the frame owns the sheet.
void RichTextReportFrame::createStyles()
{
    auto* sheet = new wxRichTextStyleSheet;
    const wxString face = wxT("Arial");
    const int size = 12;
    auto paragraph = [&](const char* name, long flags, const boost::function<void(wxRichTextAttr&)>& adjust)
    {
        wxRichTextAttr attr;
        attr.SetFontFaceName(face);
        attr.SetFontSize(size);
        adjust(attr);
        // The flags are set last because the setters above switch on flags of their own. Only
        // flagged attributes are applied: "Bold" carries a face and a size as well, but its flags
        // name the weight alone, so the text keeps its font.
        attr.SetFlags(flags);
        auto* def = new wxRichTextParagraphStyleDefinition(name);
        def->SetStyle(attr);
        sheet->AddParagraphStyle(def);
    };
    auto character = [&](const char* name, long flags, const boost::function<void(wxRichTextAttr&)>& adjust)
    {
        wxRichTextAttr attr;
        attr.SetFontFaceName(face);
        attr.SetFontSize(size);
        adjust(attr);
        attr.SetFlags(flags);
        auto* def = new wxRichTextCharacterStyleDefinition(name);
        def->SetStyle(attr);
        sheet->AddCharacterStyle(def);
    };
    const long indents = wxTEXT_ATTR_LEFT_INDENT | wxTEXT_ATTR_RIGHT_INDENT;
    paragraph("Normal", 0x1E063FFF, [](wxRichTextAttr&) {});
    // Indents are in tenths of a millimetre, and the second number is the offset of the later
    // lines from the first. 100 and 0 put every line at 10 mm.
    paragraph("Indented", indents, [](wxRichTextAttr& a) { a.SetLeftIndent(100, 0); });
    paragraph("Red Bold Indented", wxTEXT_ATTR_FONT | wxTEXT_ATTR_TEXT_COLOUR | indents,
              [](wxRichTextAttr& a)
              {
                  a.SetFontWeight(wxFONTWEIGHT_BOLD);
                  a.SetTextColour(*wxRED);
                  a.SetLeftIndent(100, 0);
              });
    // The first line starts at 100 and the others at 100 - 100 = 0, so only the first is indented.
    paragraph("First Line Indented", indents, [](wxRichTextAttr& a) { a.SetLeftIndent(100, -100); });
    character("Bold", wxTEXT_ATTR_FONT_WEIGHT, [](wxRichTextAttr& a) { a.SetFontWeight(wxFONTWEIGHT_BOLD); });
    character("Italic", wxTEXT_ATTR_FONT_ITALIC,
              [](wxRichTextAttr& a) { a.SetFontStyle(wxFONTSTYLE_ITALIC); });
    character("Red Bold", wxTEXT_ATTR_FONT_FACE | wxTEXT_ATTR_FONT_WEIGHT | wxTEXT_ATTR_TEXT_COLOUR,
              [](wxRichTextAttr& a)
              {
                  a.SetFontWeight(wxFONTWEIGHT_BOLD);
                  a.SetTextColour(*wxRED);
              });

    auto* bullets = new wxRichTextListStyleDefinition(wxT("Bullet List 1"));
    auto* numbers = new wxRichTextListStyleDefinition(wxT("Numbered List 1"));
    auto* outline = new wxRichTextListStyleDefinition(wxT("Outline List 1"));
    // Ten levels, each indented one step further. In the bullet list level 0 puts the bullet at 60
    // and its text at 60 + 60 = 120, level 1 at 120 and 180; the outline uses steps of 120. Levels
    // 1 and 3 have square bullets, the others round ones.
    for (int i = 0; i < 10; ++i)
    {
        bullets->SetAttributes(i, (i + 1) * 60, 60, wxTEXT_ATTR_BULLET_STYLE_STANDARD,
                               (i == 1 || i == 3) ? wxT("standard/square") : wxT("standard/circle"));
        int numberStyle = 0x1101;
        if (i == 1)
            numberStyle = 0x1084;
        else if (i == 2)
            numberStyle = 0x1090;
        else if (i == 3)
            numberStyle = 0x1088;
        numbers->SetAttributes(i, (i + 1) * 60, 60, numberStyle);
        outline->SetAttributes(i, (i + 1) * 120, 120, i < 4 ? 0x900 : 0x101);
    }
    sheet->AddListStyle(bullets);
    sheet->AddListStyle(numbers);
    sheet->AddListStyle(outline);

    // The old sheet is freed without telling anyone, so this may run only while no control or
    // buffer points at it. The constructor calls it before handing the sheet out.
    delete m_pStyleSheet;
    m_pStyleSheet = sheet;
}

// Splits the commands by page: editing, opening and saving the template work on page 0, while
// saving the report, page setup, printing and the preview work on page 1. It reads the current
// selection, so it must be called after each page change.
void RichTextReportFrame::enableControls()
{
    const bool onTemplate = m_mainNotebook->GetSelection() == 0;
    for (int id : {int(ID_REPORT_CLEAR), int(wxID_OPEN), int(wxID_SAVE), int(wxID_SAVEAS)})
        m_menubar->Enable(id, onTemplate);
    for (int id : {int(ID_REPORT_SAVE_REPORT_AS), int(ID_REPORT_PAGE_SETUP), int(ID_REPORT_PRINT),
                   int(ID_REPORT_PREVIEW)})
        m_menubar->Enable(id, !onTemplate);
    for (wxMenu* menu : {m_editMenu, m_formatMenu, m_insertMenu, m_listsMenu})
        for (wxMenuItem* item : menu->GetMenuItems())
            if (!item->IsSeparator())
                item->Enable(onTemplate);
    for (size_t i = 0; i < m_toolBar->GetToolCount(); ++i)
    {
        wxAuiToolBarItem* tool = m_toolBar->FindToolByIndex(int(i));
        if (!tool || tool->GetKind() == wxITEM_SEPARATOR)
            continue;
        // The preview is the one tool that belongs to the report; all the others act on the
        // template.
        const bool enable = tool->GetId() == ID_REPORT_PREVIEW ? !onTemplate : onTemplate;
        m_toolBar->EnableTool(tool->GetId(), enable);
    }
    // The style box is made partway through the constructor, so a call before that has to pass
    // over it.
    if (m_pStyleCombo)
        m_pStyleCombo->Enable(onTemplate);
    m_toolBar->Refresh();
}

// The name ends in a slash, as loadDefaultTemplate appends the file name directly. "en_US" is used
// when there are no settings.
wxString RichTextReportFrame::getTemplatesFolder() const
{
    std::string language = "en_US";
    if (m_pSettings)
        m_pSettings->getCurrentLanguage(language);
    return m_resourceFolder + wxT("/Reports/Pallidor Suite/") + wxString::FromUTF8(language) + wxT("/");
}

void RichTextReportFrame::loadDefaultTemplate()
{
    m_templateRichTextCtrl->DoLoadFile(getTemplatesFolder() + m_defaultTemplateName, wxRICHTEXT_TYPE_XML);
    // Without a file name the default template counts as unnamed: OnSave asks for a file, and the
    // button that adds a favourite is disabled.
    m_templateRichTextCtrl->SetFilename(wxEmptyString);
    makeTemplateMacCompatible();
    m_templateRichTextCtrl->DiscardEdits();
}

// Goes back to the default template, where OnClear leaves an empty one. The control is emptied
// first, so a default that cannot be loaded does not leave the old text standing.
void RichTextReportFrame::clear()
{
    m_templateRichTextCtrl->Clear();
    loadDefaultTemplate();
}

bool RichTextReportFrame::isTemplateModified() const
{
    return m_templateRichTextCtrl->IsModified();
}

// Returns nothing, so a failed write reaches the caller only through the log and the state of the
// stream.
void RichTextReportFrame::saveTemplateWX(wxOutputStream& stream)
{
    wxRichTextBuffer& buffer = m_templateRichTextCtrl->GetBuffer();
    buffer.SetHandlerFlags(m_templateRichTextCtrl->GetHandlerFlags());
    // Writing the template into a project (or its digest) is no save of the template's edits.
    const bool modified = buffer.IsModified();
    if (!buffer.SaveFile(stream, wxRICHTEXT_TYPE_XML))
        errorLog() << "The report template could not be written with the project\n";
    buffer.Modify(modified);
}

// Reads a project's template, and falls back to the default one if the stream is bad or already at
// its end, if the handler refuses the content, if reading throws, or if the result is an empty
// document.
void RichTextReportFrame::loadTemplateWX(wxInputStream& stream)
{
    const wxLogNull quiet;
    bool loaded = false;
    if (stream.IsOk() && !stream.Eof())
    {
        try
        {
            loaded = m_templateRichTextCtrl->GetBuffer().LoadFile(stream, wxRICHTEXT_TYPE_XML);
        }
        catch (const std::exception& error)
        {
            errorLog() << "The report template of the project cannot be read: " << error.what() << "\n";
        }
    }
    // A damaged section never leaves a part of a template behind.
    if (!loaded || m_templateRichTextCtrl->GetLastPosition() < 1)
    {
        m_templateRichTextCtrl->Clear();
        loadDefaultTemplate();
    }
    m_templateRichTextCtrl->SetFilename(wxEmptyString);
    // The stream was read straight into the buffer, not through the control's own loading, so the
    // whole layout has to be marked for recomputing.
    m_templateRichTextCtrl->GetBuffer().Invalidate(wxRICHTEXT_ALL);
    makeTemplateMacCompatible();
    // What a project brought is no edit.
    m_templateRichTextCtrl->DiscardEdits();
    m_bReportOutOfDate = true;
}

// Gives the buffer and every box, table and cell black as their text colour. Containers supply the
// colour only for text that has none, so coloured runs and styles keep theirs. It needs repeating
// after each load, because loading replaces the containers.
void RichTextReportFrame::makeTemplateMacCompatible()
{
    wxRichTextBuffer& buffer = m_templateRichTextCtrl->GetBuffer();
    std::set<wxRichTextParagraphLayoutBox*> boxes{&buffer};
    getParagraphLayoutBoxes(&buffer, boxes);
    for (wxRichTextParagraphLayoutBox* box : boxes)
    {
        wxRichTextAttr& attr = box->GetAttributes();
        attr.SetTextColour(*wxBLACK);
        attr.SetFlags(attr.GetFlags() | wxTEXT_ATTR_TEXT_COLOUR);
    }
}

// Builds the report from scratch and never changes the template's text. It does no layout; callers
// must invalidate the buffer and lay it out afterwards.
void RichTextReportFrame::parse()
{
    wxRichTextCtrl& report = *m_reportRichTextCtrl;
    // The focus object may be a cell or a text box. It goes back to the whole buffer first, since
    // Clear destroys the report's inner objects and the control must not keep pointing at one.
    m_templateRichTextCtrl->SetFocusObject(nullptr);
    report.SetFocusObject(nullptr);
    report.SetBasicStyle(m_templateRichTextCtrl->GetBasicStyle());
    report.Clear();
    report.BeginSuppressUndo();
    report.GetBuffer().Copy(m_templateRichTextCtrl->GetBuffer());
    // The content came from the other control's buffer, so this buffer is tied again to the report
    // control and to the frame's sheet.
    report.GetBuffer().SetRichTextCtrl(&report);
    report.GetBuffer().SetStyleSheet(m_pStyleSheet);

    // Collected after the copy, so these are the report's containers and not the template's.
    std::set<wxRichTextParagraphLayoutBox*> found{&report.GetBuffer()};
    getParagraphLayoutBoxes(&report.GetBuffer(), found);
    // Inner containers first: a tag of an outer one that runs across a
    // table or a text box removes it, and it must not be visited after that.
    std::vector<std::pair<int, wxRichTextParagraphLayoutBox*>> containers;
    for (wxRichTextParagraphLayoutBox* container : found)
        containers.emplace_back(report_frame_detail::depth(container), container);
    // Deepest first: a cell at depth 3 comes before its table at 2, and the buffer at 0 is last.
    std::stable_sort(containers.begin(), containers.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    for (const auto& [level, container] : containers)
    {
        const std::vector<ReportTagPlace> places = findReportTags(*container);
        if (places.empty())
            continue;
        // The places are counted within this container. With it as the focus object, SetSelection
        // and Replace count the same way; otherwise they would hit text of the main buffer.
        report.SetFocusObject(container, false);
        // From the last tag to the first: what a tag writes moves only the
        // text after it, so the places found in the template stay right, and
        // values are report text, never tags of their own.
        for (auto place = places.rbegin(); place != places.rend(); ++place)
        {
            // The end is exclusive: a tag with brackets at 4 and 6 is selected as 4 to 7. With
            // another tag at 0 to 2, this one is replaced first, and 0 to 2 stays right however
            // long the new text is.
            report.SetSelection(place->open, place->close + 1);
            // A tag that the factory does not turn into text, or any tag when there is no factory,
            // becomes a dash, so no raw tag is left in its place.
            if (!m_pReportTagFactory || !m_pReportTagFactory->toRichText(place->text, &report))
                report.Replace(place->open, place->close + 1, wxT("-"));
        }
        report.SetFocusObject(nullptr, false);
        report.SelectNone();
    }
    report.SetFocusObject(nullptr, false);
    report.SelectNone();
    m_templateRichTextCtrl->SetFocusObject(nullptr);
    report.EndSuppressUndo();
}

// Freezing hides the half-built text while the tags are replaced. Layout follows parse, as parse
// alone leaves the new content without positions, and the flag is cleared only when everything is
// done.
void RichTextReportFrame::generationStep()
{
    m_reportRichTextCtrl->Freeze();
    parse();
    m_reportRichTextCtrl->GetBuffer().Invalidate(wxRICHTEXT_ALL);
    m_reportRichTextCtrl->LayoutContent();
    m_reportPanel->Layout();
    m_reportRichTextCtrl->Thaw();
    m_reportRichTextCtrl->Refresh(true);
    m_bReportOutOfDate = false;
}

// Does nothing while the report is current, so it can be called freely before the report is used.
void RichTextReportFrame::regenerate()
{
    if (m_bReportOutOfDate)
        generationStep();
}

// The margins are read anew at every call. The report is built at the first showing, and later
// only if its page is the selected one; with the template page in front, it waits for the page
// change.
bool RichTextReportFrame::Show(bool show)
{
    getPageSetupData();
    if (show)
    {
        if (m_bFirstShow || m_mainNotebook->GetSelection() == 1)
        {
            m_bReportOutOfDate = true;
            // Done before page 1 is selected: it clears m_bReportOutOfDate, so
            // OnMainNotebookPageChanged does not build the same report a second time.
            generationStep();
            m_mainNotebook->SetSelection(1);
            m_bFirstShow = false;
        }
        enableControls();
        initFavouriteTemplatesList();
        return RichTextReportFrameBase::Show(true);
    }
    RichTextReportFrameBase::Show(false);
    // Ends a showAndGenerateReport: the page is unlocked and the user's own template put back once
    // the window is hidden, so the exchange is not seen.
    if (isLocked())
    {
        lockTemplatePage(false);
        restoreTemplateBackup();
        m_templateRichTextCtrl->Refresh();
    }
    enableControls();
    return false;
}

// Needs m_templateBackup, which it dereferences and then frees, so it can run once for each copy
// taken. The copy has no style sheet, hence the frame's is set again.
void RichTextReportFrame::restoreTemplateBackup()
{
    wxRichTextBuffer& buffer = m_templateRichTextCtrl->GetBuffer();
    buffer.Copy(*m_templateBackup);
    buffer.SetRichTextCtrl(m_templateRichTextCtrl);
    buffer.SetStyleSheet(m_pStyleSheet);
    buffer.Invalidate(wxRICHTEXT_ALL);
    m_templateRichTextCtrl->LayoutContent();
    m_templateBackup.reset();
}

// The disabled panel is the lock itself: OnMainNotebookPageChanging looks at it and vetoes. The
// tab's text is blanked for as long as the lock lasts.
void RichTextReportFrame::lockTemplatePage(bool locked)
{
    m_templatePanel->Enable(!locked);
    m_mainNotebook->SetPageText(0, locked ? wxString() : translated("Template"));
}

// Shows a report from another template file while the user's template is set aside until the
// window is hidden. Returns false, without showing the window, if the file cannot be loaded.
bool RichTextReportFrame::showAndGenerateReport(const wxString& templateFile)
{
    // A second report while the page is still locked takes no new copy. The control then holds the
    // previous report's template, and copying that would lose the user's own.
    const bool tookCopy = !isLocked();
    if (tookCopy)
    {
        m_templateBackup = std::make_unique<wxRichTextBuffer>();
        m_templateBackup->Copy(m_templateRichTextCtrl->GetBuffer());
        // The window owns the style sheet; the copy only points at it.
        m_templateBackup->SetStyleSheet(nullptr);
    }
    // Loading makes the control remember the new file. The old name is put back on both paths, so
    // a later save does not go to the report's template.
    const wxString fileName = m_templateRichTextCtrl->GetFilename();
    if (!m_templateRichTextCtrl->DoLoadFile(templateFile, wxRICHTEXT_TYPE_XML))
    {
        if (tookCopy)
            restoreTemplateBackup();
        m_templateRichTextCtrl->SetFilename(fileName);
        return false;
    }
    m_templateRichTextCtrl->SetFilename(fileName);
    makeTemplateMacCompatible();
    parse();
    // Cleared before the page is selected, so a switch from the template page to the report does
    // not run the tags again.
    m_bReportOutOfDate = false;
    m_mainNotebook->SetSelection(0);
    m_mainNotebook->SetSelection(1);
    m_reportRichTextCtrl->GetBuffer().Invalidate(wxRICHTEXT_ALL);
    m_reportRichTextCtrl->LayoutContent();
    // Only after the selection above: once the panel is disabled, every page change of the main
    // notebook is vetoed, including the frame's own.
    lockTemplatePage(true);
    enableControls();
    return RichTextReportFrameBase::Show(true);
}

// Events of other notebooks pass through untouched. For the main one, a disabled template panel
// blocks the change.
void RichTextReportFrame::OnMainNotebookPageChanging(wxAuiNotebookEvent& event)
{
    if (event.GetEventObject() != m_mainNotebook)
    {
        event.Skip();
        return;
    }
    if (!m_templatePanel->IsEnabled())
        event.Veto();
    else
        event.Skip();
}

void RichTextReportFrame::OnMainNotebookPageChanged(wxAuiNotebookEvent& event)
{
    event.Skip();
    if (event.GetEventObject() != m_mainNotebook)
        return;
    // Leaving the report marks it as outdated without asking whether the template is then edited,
    // so each return to page 1 builds it anew from the template as it stands.
    if (m_mainNotebook->GetSelection() != 1)
        m_bReportOutOfDate = true;
    else if (m_bReportOutOfDate)
        generationStep();
    enableControls();
}

void RichTextReportFrame::insertPageBreak(wxRichTextCtrl* control)
{
    control->Newline();
    control->WriteTextBox(wxRichTextAttr());
    // Read before the second Newline moves the insertion point on, so the range p to p + 1 covers
    // the one position in front of the new paragraph.
    const long p = control->GetInsertionPoint();
    const wxRichTextRange range(p, p + 1);
    control->Newline();
    wxRichTextAttr pageBreak;
    pageBreak.SetPageBreak();
    control->SetStyle(range, pageBreak);
}

// The file's extension picks the handler, and with it the format. With no handler, or one that
// cannot save, it returns false before any file is touched. Errors are logged here, and callers
// only get false.
bool RichTextReportFrame::saveControl(const wxRichTextCtrl& control, const wxString& path)
{
    wxRichTextFileHandler* handler = wxRichTextBuffer::FindHandlerFilenameOrType(path, wxRICHTEXT_TYPE_ANY);
    if (!handler || !handler->CanSave())
        return false;
    try
    {
        // The bytes go to a file beside the target, which takes its place at commit, so an
        // existing file survives a write that fails halfway.
        ReplacingFile file(std::string(path.fn_str()), ReplacingFile::Permissions::KeepTarget);
        if (!file.open())
        {
            errorLog() << "Cannot create a file beside " << path.ToUTF8().data() << "\n";
            return false;
        }
        ReplacingFileBuffer bytes(file);
        std::ostream out(&bytes);
        ci::wx::OutputStream stream(&out);
        // The control's flags decide the handler's output (CSS, style sheet).
        auto& buffer = const_cast<wxRichTextCtrl&>(control).GetBuffer();
        buffer.SetHandlerFlags(control.GetHandlerFlags());
        bool written = true;
        // HTML and text come from the program's own writers, which keep the
        // tables, the pictures' sizes and every character; XML from the
        // toolkit's handler, which keeps the whole document.
        if (handler->GetType() == wxRICHTEXT_TYPE_HTML)
            writeReportHtml(buffer, wxFileName(path).GetName(), out);
        else if (handler->GetType() == wxRICHTEXT_TYPE_TEXT)
            writeReportText(buffer, out);
        else
            written = buffer.SaveFile(stream, wxRichTextFileType(handler->GetType()));
        out.flush();
        // The tests run from left to right and commit is the last, so the target is replaced only
        // when the writer, the stream and the buffer have all succeeded.
        if (!written || !out || !bytes.flushed() || !file.commit())
        {
            errorLog() << "Writing " << path.ToUTF8().data() << " failed; the file is unchanged\n";
            return false;
        }
        return true;
    }
    catch (const std::exception& error)
    {
        errorLog() << "Writing " << path.ToUTF8().data() << " failed: " << error.what() << "\n";
        return false;
    }
}

// Const for the frame only: the report control's handler flags are changed, and saveControl passes
// them on to the writer.
bool RichTextReportFrame::saveReport(const wxString& path) const
{
    m_reportRichTextCtrl->SetHandlerFlags(wxRICHTEXT_HANDLER_USE_CSS);
    return saveControl(*m_reportRichTextCtrl, path);
}

// Only a successful save ties the template to the path and clears its modified state. After a
// failure both stay, so the edits still count as unsaved.
bool RichTextReportFrame::saveTemplateTo(const wxString& path)
{
    if (saveControl(*m_templateRichTextCtrl, path))
    {
        m_templateRichTextCtrl->SetFilename(path);
        m_templateRichTextCtrl->DiscardEdits();
        return true;
    }
    wxMessageBox(wxT("Unable to save template. Operation aborted."), wxT("Error"), wxOK | wxCENTRE);
    return false;
}

void RichTextReportFrame::saveAs(wxRichTextCtrl* control, bool isTemplate)
{
    const wxString filter = wxRichTextBuffer::GetExtWildcard(false, true);
    wxFileDialog dialog(this, wxGetTranslation("Choose a filename"), wxEmptyString, wxEmptyString, filter,
                        wxFD_SAVE);
    // Filter indexes start at 0 and follow the order in which the rich text handlers were
    // registered, so a change in that order changes which format is offered first.
    dialog.SetFilterIndex(isTemplate ? 2 : 1);
    if (ci::wx::showFileDialog(dialog, isTemplate ? ci::wx::file_kind::reportTemplate
                                                  : ci::wx::file_kind::report) != wxID_OK ||
        dialog.GetPath().empty())
        return;
    const wxString path = dialog.GetPath();
    control->SetHandlerFlags(wxRICHTEXT_HANDLER_USE_CSS);
    if (isTemplate)
        saveTemplateTo(path);
    else if (!saveControl(*control, path))
        wxMessageBox(wxT("Unable to save template. Operation aborted."), wxT("Error"), wxOK | wxCENTRE);
}

void RichTextReportFrame::OnClear(wxCommandEvent&)
{
    // An empty template, which the save commands no longer tie to a file;
    // the title and the report stay as they are.
    m_templateRichTextCtrl->Clear();
    m_templateRichTextCtrl->SetFilename(wxEmptyString);
    m_bReportOutOfDate = true;
}

void RichTextReportFrame::OnOpen(wxCommandEvent&)
{
    // Filled in step with the filter's entries, one type for each, so the dialog's filter index
    // can be looked up in it directly.
    wxArrayInt types;
    wxString filter = wxRichTextBuffer::GetExtWildcard(false, false, &types);
    if (!filter.empty())
        filter += wxT("|");
    filter += wxT("All files (*.*)|*.*");
    wxFileDialog dialog(this, wxGetTranslation("Choose a filename"), wxEmptyString, wxEmptyString, filter,
                        wxFD_OPEN);
    dialog.SetFilterIndex(1);
    if (ci::wx::showFileDialog(dialog, ci::wx::file_kind::reportTemplate) != wxID_OK ||
        dialog.GetPath().empty())
        return;
    const wxString path = dialog.GetPath();
    const int index = dialog.GetFilterIndex();
    // "All files" is added to the filter but has no entry in types. With three handlers its index
    // is 3 and types has 0 to 2, so the file is read as plain text.
    const int type = index >= 0 && index < int(types.GetCount()) ? types[index] : int(wxRICHTEXT_TYPE_TEXT);
    m_templateRichTextCtrl->DoLoadFile(path, type);
    SetTitle(m_title + wxT(" - ") + path);
    makeTemplateMacCompatible();
    m_bReportOutOfDate = true;
}

void RichTextReportFrame::OnSave(wxCommandEvent& event)
{
    const wxString path = m_templateRichTextCtrl->GetFilename();
    // The built-in templates are shipped files: saving one asks for a file.
    if (path.empty() || isInsideFolder(path, m_resourceFolder))
    {
        OnSaveAs(event);
        return;
    }
    saveTemplateTo(path);
}

void RichTextReportFrame::OnSaveAs(wxCommandEvent&)
{
    saveAs(m_templateRichTextCtrl, true);
}

void RichTextReportFrame::OnSaveReportAs(wxCommandEvent&)
{
    saveAs(m_reportRichTextCtrl, false);
}

// The parameters go into the dialog first and come back from it afterwards, so the dialog opens
// with the current margins.
void RichTextReportFrame::OnPageSetup(wxCommandEvent&)
{
    getPageSetupData();
    m_pPrinting->PageSetup();
    setPageSetupData();
}

void RichTextReportFrame::OnPrint(wxCommandEvent&)
{
    m_pPrinting->PrintBuffer(m_reportRichTextCtrl->GetBuffer());
}

void RichTextReportFrame::OnPreview(wxCommandEvent&)
{
    m_pPrinting->PreviewBuffer(m_reportRichTextCtrl->GetBuffer());
}

// A refused link is only logged with its reason. The browser call goes through m_openBrowser,
// which may be empty, in which case nothing opens.
void RichTextReportFrame::OnURL(wxTextUrlEvent& event)
{
    wxString target;
    wxString why;
    if (!reportLinkTarget(event.GetString(), m_resourceFolder, target, why))
    {
        errorLog() << "The report link \"" << event.GetString().ToUTF8().data() << "\" is not opened: " << why
                   << "\n";
        return;
    }
    if (m_openBrowser)
        m_openBrowser(target);
}

// Loading a document can bring a style sheet of its own. The veto keeps the frame's sheet in
// place, on which the style box, the style list and the destructor rely.
void RichTextReportFrame::OnStyleSheetReplacing(wxRichTextEvent& event)
{
    event.Veto();
}

void RichTextReportFrame::OnTemplateLeftDown(wxMouseEvent& event)
{
    // The whole document is laid out before the click is passed on, so the control finds the
    // clicked place from current positions; false extends the layout beyond the visible part.
    m_templateRichTextCtrl->GetBuffer().Invalidate(wxRICHTEXT_ALL);
    m_templateRichTextCtrl->LayoutContent(false);
    event.Skip();
}

// Offers each command to the focused control first and handles it in the frame only if that
// control does not. A menu command reaches the text control, climbs back through its parents if
// unhandled, is stopped here by m_pForwarded, and then the outer call gives it to the base class.
bool RichTextReportFrame::ProcessEvent(wxEvent& event)
{
    // The class is asked, not cast to: wxDynamicCast converts the pointer to
    // the class before checking it, which is undefined for a command event of
    // another class.
    if (!event.IsCommandEvent() || event.IsKindOf(wxCLASSINFO(wxChildFocusEvent)))
        return RichTextReportFrameBase::ProcessEvent(event);
    // A command on its way back up from the focused control, to which it is
    // being forwarded, goes no further. Only while one is forwarded: a
    // command of id 0 is a command like any other.
    if (m_pForwarded != nullptr &&
        (event.GetId() == m_pForwarded->GetId() || event.GetEventType() == m_pForwarded->GetEventType()))
        return false;
    // Null when the keyboard focus is not in this window; the command then goes straight to the
    // frame's own handlers.
    wxWindow* focus = wxFindFocusDescendant(this);
    m_pForwarded = &event;
    const bool handled = focus && focus->GetEventHandler()->ProcessEvent(event);
    // Reset before the base class is called, so commands raised by the frame's own handlers are
    // forwarded as usual.
    m_pForwarded = nullptr;
    if (handled)
        return true;
    return RichTextReportFrameBase::ProcessEvent(event);
}

void RichTextReportFrame::OnClose(wxCommandEvent&)
{
    // Not skipped: the command carries the program's exit id.
    wxCloseEvent close(wxEVT_CLOSE_WINDOW, GetId());
    close.SetCanVeto(true);
    close.SetEventObject(this);
    OnClose(close);
}

// A close that can be refused only hides the window, so the template and its edits last until the
// next showing. One that cannot be refused is passed on, and the default handling destroys the
// frame.
void RichTextReportFrame::OnClose(wxCloseEvent& event)
{
    if (!event.CanVeto())
    {
        event.Skip();
        return;
    }
    event.Veto();
    // The parent is enabled before this window hides, as a disabled window could not take the
    // focus back.
    if (wxWindow* parent = GetParent())
        parent->Enable(true);
    ci::wx::hideToolWindow(*this);
}

// --- favourite templates ---

ci::ParameterMap* RichTextReportFrame::getPrintParams() const
{
    // Finds the settings' "print" group, or makes one if it is missing or holds another type. Null
    // only without settings. The pointer leads into m_parameters and is good only until that map
    // or its entry is replaced.
    if (!m_pSettings)
        return nullptr;
    ci::ParameterMap& settings = m_pSettings->m_parameters;
    auto found = settings.find("print");
    if (found != settings.end())
        if (auto* group = boost::any_cast<ci::ParameterMap>(&found->second))
            return group;
    // The new group is added to a copy that is then moved in, so an exception on the way leaves
    // the settings as they were.
    ci::ParameterMap copy = settings;
    copy["print"] = ci::ParameterMap{{"favourite_templates", std::vector<std::wstring>()}};
    settings = std::move(copy);
    // Looked up again, since the map just assigned has replaced the one searched above.
    return boost::any_cast<ci::ParameterMap>(&settings["print"]);
}

// Returns the stored list itself, as UTF-8 paths, or null without settings. A missing entry or one
// of another type becomes an empty list, so the settings may change although the method is const.
std::vector<std::string>* RichTextReportFrame::getFavouriteTemplates() const
{
    ci::ParameterMap* group = getPrintParams();
    if (!group)
        return nullptr;
    boost::any& entry = (*group)["favourite_templates"];
    if (const auto* wide = boost::any_cast<std::vector<std::wstring>>(&entry))
    {
        std::vector<std::string> narrow;
        for (const std::wstring& path : *wide)
        {
            std::string utf8;
            ci::stdStringToUTF8(path, utf8);
            narrow.push_back(utf8);
        }
        // Replaces the wide strings with the narrow list in the settings, so the conversion is
        // needed once. wide pointed into the old value and must not be used from here on.
        entry = narrow;
    }
    if (auto* list = boost::any_cast<std::vector<std::string>>(&entry))
        return list;
    entry = std::vector<std::string>();
    return boost::any_cast<std::vector<std::string>>(&entry);
}

// Replacing the whole map invalidates every pointer that getFavouriteTemplates has returned;
// callers edit a copy and ask again. Without a "print" group nothing is stored, but callers have
// already created it by fetching the list.
void RichTextReportFrame::updateFavouriteTemplates(const std::vector<std::string>& favourites)
{
    if (!m_pSettings)
        return;
    ci::ParameterMap copy = m_pSettings->m_parameters;
    auto found = copy.find("print");
    if (found != copy.end())
        if (auto* group = boost::any_cast<ci::ParameterMap>(&found->second))
            (*group)["favourite_templates"] = favourites;
    m_pSettings->m_parameters = std::move(copy);
}

void RichTextReportFrame::initFavouriteTemplatesList()
{
    m_favouriteTemplatesListBox->Clear();
    const std::vector<std::string>* list = getFavouriteTemplates();
    if (!list)
        return;
    // Shows only the name, so "Reports/a.xml" reads "a". Row k must stay entry k of the list,
    // because removing and loading use the row as the index.
    for (const std::string& path : *list)
        m_favouriteTemplatesListBox->Append(wxFileName(wxString::FromUTF8(path)).GetName());
}

void RichTextReportFrame::OnAddToFavouriteTemplates(wxCommandEvent&)
{
    const std::vector<std::string>* list = getFavouriteTemplates();
    if (!list)
        return;
    wxFileName name(m_templateRichTextCtrl->GetFilename());
    // With the resource folder "/res", "/res/Reports/a.xml" is stored as "Reports/a.xml", so the
    // favourite still works if that folder moves.
    name.MakeRelativeTo(m_resourceFolder);
    std::vector<std::string> copy = *list;
    copy.emplace_back(name.GetFullPath().ToUTF8().data());
    updateFavouriteTemplates(copy);
    initFavouriteTemplatesList();
}

void RichTextReportFrame::OnRemoveFromFavouriteTemplates(wxCommandEvent&)
{
    const std::vector<std::string>* list = getFavouriteTemplates();
    const int k = m_favouriteTemplatesListBox->GetSelection();
    // The row is checked against the stored list and not the list box, as the settings may have
    // changed since the rows were filled.
    if (!list || k < 0 || k >= int(list->size()))
        return;
    std::vector<std::string> copy = *list;
    copy.erase(copy.begin() + k);
    updateFavouriteTemplates(copy);
    initFavouriteTemplatesList();
}

void RichTextReportFrame::OnLoadFromFavouriteTemplates(wxCommandEvent&)
{
    const std::vector<std::string>* list = getFavouriteTemplates();
    const int k = m_favouriteTemplatesListBox->GetSelection();
    if (!list || k < 0 || k >= int(list->size()))
        return;
    const wxString stored = wxString::FromUTF8((*list)[std::size_t(k)]);
    wxString path = stored;
    // A stored path is tried as it is and then below the resource folder, where the shortened
    // paths of OnAddToFavouriteTemplates belong.
    if (!wxFileName::Exists(path))
        path = m_resourceFolder + wxFILE_SEP_PATH + stored;
    bool loaded = false;
    try
    {
        // FileExists comes first, so a missing file or a folder is never given to the loader and
        // ends in the message below, as a failed or throwing load does.
        loaded =
            wxFileName::FileExists(path) && m_templateRichTextCtrl->DoLoadFile(path, wxRICHTEXT_TYPE_XML);
    }
    catch (const std::exception&)
    {
        loaded = false;
    }
    if (loaded)
    {
        SetTitle(m_title + wxT(" - ") + path);
        makeTemplateMacCompatible();
        m_bReportOutOfDate = true;
        return;
    }
    wxMessageBox(translated("Unable to load template. Operation aborted."), translated("Error"), wxOK, this);
}

void RichTextReportFrame::OnAddToFavouriteTemplatesUpdateUI(wxUpdateUIEvent& event)
{
    if (event.GetEventObject() != static_cast<wxObject*>(m_addToFavouritesButton))
    {
        event.Skip();
        return;
    }
    // Only a template with a file name can be a favourite, since the list stores paths.
    event.Enable(!m_templateRichTextCtrl->GetFilename().empty());
}

void RichTextReportFrame::OnRemoveFromFavouriteTemplatesUpdateUI(wxUpdateUIEvent& event)
{
    event.Enable(m_favouriteTemplatesListBox->GetSelection() != wxNOT_FOUND);
}

void RichTextReportFrame::OnLoadFromFavouriteTemplatesUpdateUI(wxUpdateUIEvent& event)
{
    event.Enable(m_favouriteTemplatesListBox->GetSelection() != wxNOT_FOUND);
}

void RichTextReportFrame::OnFavouriteTemplatesListDClick(wxMouseEvent& event)
{
    // The handler takes everything from the list box and ignores its event, so an empty one will
    // do. With no row selected it returns at once.
    wxCommandEvent none;
    OnLoadFromFavouriteTemplates(none);
    event.Skip();
}

void RichTextReportFrame::OnFavouriteTemplatesList(wxCommandEvent& event)
{
    event.Skip();
}

// --- page setup ---

void RichTextReportFrame::getPageSetupData()
{
    // Stays empty when there is no getter; the lookups then start from 10 mm on each side.
    ci::ParameterMap params;
    if (m_getReportParams)
        m_getReportParams(params);
    int left = 10;
    int top = 10;
    int right = 10;
    int bottom = 10;
    ci::get_param("page_margin_right", params, right);
    ci::get_param("page_margin_bottom", params, bottom);
    ci::get_param("page_margin_left", params, left);
    ci::get_param("page_margin_top", params, top);
    wxPageSetupDialogData* data = m_pPrinting->GetPageSetupData();
    // The toolkit pairs the margins as points: x is left and y top here, while in the bottom-right
    // point x is right and y bottom. setPageSetupData takes them apart in the same way.
    data->SetMarginTopLeft(wxPoint(left, top));
    data->SetMarginBottomRight(wxPoint(right, bottom));
}

void RichTextReportFrame::setPageSetupData()
{
    // The current parameters are fetched first and only the four margins overwritten, so the other
    // entries are still there when the whole map is handed back.
    ci::ParameterMap params;
    if (m_getReportParams)
        m_getReportParams(params);
    const wxPageSetupDialogData* data = m_pPrinting->GetPageSetupData();
    params["page_margin_right"] = int(data->GetMarginBottomRight().x);
    params["page_margin_bottom"] = int(data->GetMarginBottomRight().y);
    params["page_margin_left"] = int(data->GetMarginTopLeft().x);
    params["page_margin_top"] = int(data->GetMarginTopLeft().y);
    if (m_setReportParams)
        m_setReportParams(params);
}

} // namespace Veltrin
