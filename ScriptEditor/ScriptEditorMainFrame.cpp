#include "ScriptEditorMainFrame.h"

#include "ScriptText.h"
#include "SourcePage.h"
#include "Translated.h"
#include "wx_utility/gui/FileDialogFolders.h"
#include "wx_utility/gui/ToolImageFilters.h"

#include <wx/aui/auibook.h>
#include <wx/filedlg.h>
#include <wx/filefn.h>
#include <wx/iconbndl.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/srchctrl.h>
#include <wx/stc/stc.h>
#include <wx/textctrl.h>

#include <utility>

namespace ScriptEditor
{

namespace
{

const wxString scriptWildcard = "Python scripts (*.py)|*.py";

// Search flags of the find dialog that the text control takes as they are:
// whole word (2) and match case (4) have the same values in both.
constexpr int dialogSearchFlags = wxFR_WHOLEWORD | wxFR_MATCHCASE;
static_assert(wxFR_WHOLEWORD == wxSTC_FIND_WHOLEWORD && wxFR_MATCHCASE == wxSTC_FIND_MATCHCASE);

} // namespace

ScriptEditorMainFrame::ScriptEditorMainFrame(wxWindow* parent, RunCallback runCallback,
                                             const wxString& appFolder)
    : MainFrame(parent), m_runCallback(std::move(runCallback)), m_appFolder(appFolder)
{
    // The editor's command ids overlap those of the main window, its parent: its commands end here.
    SetExtraStyle(GetExtraStyle() | wxWS_EX_BLOCK_EVENTS);
    const wxString iconPath = "Icons/scriptEditor.ico";
    if (wxFileExists(iconPath))
    {
        // Every size in the file, so the window manager picks the one it shows.
        wxLogNull quiet;
        const wxIconBundle icons(iconPath, wxBITMAP_TYPE_ICO);
        if (!icons.IsEmpty())
            SetIcons(icons);
    }
    deleteAllTabs();
    ci::wx::filterToolsConstantColor(m_toolBar, wxColour(100, 100, 100, wxALPHA_OPAQUE), wxColour(),
                                     wxColour(), 0, {});
    Bind(wxEVT_FIND, &ScriptEditorMainFrame::OnFindDialog, this);
    Bind(wxEVT_FIND_NEXT, &ScriptEditorMainFrame::OnFindDialog, this);
    Bind(wxEVT_FIND_REPLACE, &ScriptEditorMainFrame::OnFindDialog, this);
    Bind(wxEVT_FIND_REPLACE_ALL, &ScriptEditorMainFrame::OnFindDialog, this);
    Bind(wxEVT_FIND_CLOSE, &ScriptEditorMainFrame::OnFindDialog, this);
}

ScriptEditorMainFrame::~ScriptEditorMainFrame()
{
    delete m_findDialog;
    delete m_replaceDialog;
}

void ScriptEditorMainFrame::addTab(const std::string& key, const std::wstring&, const std::wstring& source)
{
    auto* page = new SourcePage(m_scriptsNotebook);
    page->m_sourceName = key;
    page->setSource(source);
    m_scriptsNotebook->AddPage(page, wxString::FromUTF8(key.c_str()), true);
    Refresh();
}

void ScriptEditorMainFrame::deleteAllTabs()
{
    while (m_scriptsNotebook->GetPageCount() > 0)
        m_scriptsNotebook->DeletePage(0);
    m_scriptsNotebook->Layout();
}

void ScriptEditorMainFrame::setSource(const std::string& key, const std::wstring& text)
{
    Freeze();
    if (SourcePage* target = page(findPageWithSourceName(key)))
        target->setSource(text);
    Thaw();
    Refresh();
}

void ScriptEditorMainFrame::getSource(const std::string& key, std::wstring& text) const
{
    if (const SourcePage* source = page(findPageWithSourceName(key)))
        source->getSource(text);
}

int ScriptEditorMainFrame::findPageWithSourceName(const std::string& key) const
{
    for (size_t i = 0; i < m_scriptsNotebook->GetPageCount(); ++i)
    {
        const SourcePage* candidate = page(static_cast<int>(i));
        if (candidate && candidate->m_sourceName == key)
            return static_cast<int>(i);
    }
    return -1;
}

SourcePage* ScriptEditorMainFrame::page(int index) const
{
    if (index < 0 || index >= static_cast<int>(m_scriptsNotebook->GetPageCount()))
        return nullptr;
    return dynamic_cast<SourcePage*>(m_scriptsNotebook->GetPage(static_cast<size_t>(index)));
}

SourcePage* ScriptEditorMainFrame::currentPage() const
{
    return page(m_scriptsNotebook->GetSelection());
}

wxStyledTextCtrl* ScriptEditorMainFrame::getCurrentTextCtrl() const
{
    const SourcePage* selected = currentPage();
    return selected ? selected->m_textCtrl : nullptr;
}

bool ScriptEditorMainFrame::importScript(const std::wstring& path, SourcePage& target)
{
    const std::optional<wxString> text = readScriptFile(path);
    if (!text)
        return false;
    Freeze();
    target.setSource(text->ToStdWstring());
    Thaw();
    Refresh();
    return true;
}

bool ScriptEditorMainFrame::exportScript(const std::wstring& path, const SourcePage& source)
{
    std::wstring text;
    source.getSource(text);
    return writeScriptFile(path, text);
}

bool ScriptEditorMainFrame::jumpToTracebackRow(const wxString& row)
{
    const std::optional<TracebackLocation> location = parseTracebackRow(row.utf8_string());
    if (!location)
        return false;
    const int index = findPageWithSourceName(location->scriptName);
    SourcePage* target = page(index);
    if (!target)
        return false;
    m_scriptsNotebook->SetSelection(static_cast<size_t>(index));
    target->m_textCtrl->SetSTCFocus(true);
    target->m_textCtrl->GotoLine(location->line - 1);
    return true;
}

void ScriptEditorMainFrame::showPlaced()
{
    if (IsShown())
        return;
    m_placement.placeForShow(ci::wx::centredOnMainWindow(*this, GetSize()));
    Show();
    // Opened by the user, who works in it next.
    Raise();
}

void ScriptEditorMainFrame::OnClose(wxCloseEvent&)
{
    // The window lives as long as the main window; closing only hides it.
    Show(false);
}

void ScriptEditorMainFrame::OnImportMenuItem(wxCommandEvent&)
{
    SourcePage* target = currentPage();
    if (!target)
        return;
    wxFileDialog dialog(this, translated("Select a file"), wxEmptyString, wxEmptyString, scriptWildcard,
                        wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    if (ci::wx::showFileDialog(dialog, ci::wx::file_kind::script) == wxID_OK)
        importScript(dialog.GetPath().ToStdWstring(), *target);
}

void ScriptEditorMainFrame::OnExportMenuItem(wxCommandEvent&)
{
    const SourcePage* source = currentPage();
    if (!source)
        return;
    wxFileDialog dialog(this, translated("Select a file"), wxEmptyString, wxEmptyString, scriptWildcard,
                        wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    if (ci::wx::showFileDialog(dialog, ci::wx::file_kind::script) == wxID_OK)
        exportScript(dialog.GetPath().ToStdWstring(), *source);
}

void ScriptEditorMainFrame::OnLoadDefaultScripts(wxCommandEvent&)
{
    const int answer = wxMessageBox(
        translated("Do you want to replace current scripts with default ones? This operation is undoable."),
        translated("Attention"), wxYES_NO, this);
    if (answer != wxYES)
        return;
    const wxString defaults[] = {"/ScriptEditor/dynamicSimulation.py", "/ScriptEditor/results.py"};
    for (int i = 0; i < 2; ++i)
        if (SourcePage* target = page(i))
            importScript((m_appFolder + defaults[i]).ToStdWstring(), *target);
}

void ScriptEditorMainFrame::OnExitMenuItem(wxCommandEvent&)
{
    Show(false);
}

void ScriptEditorMainFrame::OnUndoMenuItem(wxCommandEvent&)
{
    if (wxStyledTextCtrl* ctrl = getCurrentTextCtrl())
        ctrl->Undo();
}

void ScriptEditorMainFrame::OnRedoMenuItem(wxCommandEvent&)
{
    if (wxStyledTextCtrl* ctrl = getCurrentTextCtrl())
        ctrl->Redo();
}

void ScriptEditorMainFrame::OnCopyMenuItem(wxCommandEvent&)
{
    if (wxStyledTextCtrl* ctrl = getCurrentTextCtrl())
        ctrl->Copy();
}

void ScriptEditorMainFrame::OnCutMenuItem(wxCommandEvent&)
{
    if (wxStyledTextCtrl* ctrl = getCurrentTextCtrl())
        ctrl->Cut();
}

void ScriptEditorMainFrame::OnPasteMenuItem(wxCommandEvent&)
{
    if (wxStyledTextCtrl* ctrl = getCurrentTextCtrl())
        ctrl->Paste();
}

void ScriptEditorMainFrame::toggleDialog(wxFindReplaceDialog*& dialog, const wxString& title, int style)
{
    if (dialog)
    {
        dialog->Destroy();
        dialog = nullptr;
        return;
    }
    dialog = new wxFindReplaceDialog(this, &m_findData, title, style);
    dialog->Show(true);
}

void ScriptEditorMainFrame::OnShowFindDialog(wxCommandEvent&)
{
    toggleDialog(m_findDialog, translated("Find dialog"), 0);
}

void ScriptEditorMainFrame::OnShowReplaceDialog(wxCommandEvent&)
{
    toggleDialog(m_replaceDialog, translated("Find and replace dialog"), wxFR_REPLACEDIALOG);
}

void ScriptEditorMainFrame::OnScriptRun(wxCommandEvent& event)
{
    if (!m_runCallback.empty())
        m_runCallback(event);
}

void ScriptEditorMainFrame::OnTextEnter(wxCommandEvent&)
{
    wxStyledTextCtrl* ctrl = getCurrentTextCtrl();
    if (!ctrl)
        return;
    long start = 0;
    long end = 0;
    ctrl->GetSelection(&start, &end);
    ctrl->SetEmptySelection(static_cast<int>(end));
    ctrl->SearchAnchor();
    ctrl->SearchNext(0, m_searchCtrl->GetValue());
    ctrl->EnsureCaretVisible();
}

void ScriptEditorMainFrame::OnOutputLeftDClick(wxMouseEvent& event)
{
    // The control still selects the word under the pointer.
    event.Skip();
    long column = 0;
    long row = 0;
    const wxTextCtrlHitTestResult hit = m_outputTextCtrl->HitTest(event.GetPosition(), &column, &row);
    if (hit == wxTE_HT_UNKNOWN || row < 0 || row >= m_outputTextCtrl->GetNumberOfLines())
        return;
    jumpToTracebackRow(m_outputTextCtrl->GetLineText(row));
}

void ScriptEditorMainFrame::OnFindDialog(wxFindDialogEvent& event)
{
    const wxEventType type = event.GetEventType();
    if (type == wxEVT_FIND_CLOSE)
    {
        wxFindReplaceDialog* closing = event.GetDialog();
        if (closing == m_findDialog)
            m_findDialog = nullptr;
        else if (closing == m_replaceDialog)
            m_replaceDialog = nullptr;
        if (closing)
            closing->Destroy();
        return;
    }
    wxStyledTextCtrl* ctrl = getCurrentTextCtrl();
    if (!ctrl)
        return;
    if (type == wxEVT_FIND || type == wxEVT_FIND_NEXT)
    {
        find(*ctrl, event);
    }
    else if (type == wxEVT_FIND_REPLACE)
    {
        ctrl->TargetFromSelection();
        ctrl->ReplaceTarget(event.GetReplaceString());
    }
    else if (type == wxEVT_FIND_REPLACE_ALL)
    {
        replaceAll(*ctrl, event);
    }
}

void ScriptEditorMainFrame::find(wxStyledTextCtrl& ctrl, const wxFindDialogEvent& event)
{
    const int flags = event.GetFlags() & dialogSearchFlags;
    if ((event.GetFlags() & wxFR_DOWN) != 0)
    {
        long start = 0;
        long end = 0;
        ctrl.GetSelection(&start, &end);
        ctrl.SetEmptySelection(static_cast<int>(end));
        ctrl.SearchAnchor();
        ctrl.SearchNext(flags, event.GetFindString());
    }
    else
    {
        ctrl.SearchAnchor();
        ctrl.SearchPrev(flags, event.GetFindString());
        ctrl.SearchAnchor();
    }
    ctrl.EnsureCaretVisible();
}

void ScriptEditorMainFrame::replaceAll(wxStyledTextCtrl& ctrl, const wxFindDialogEvent& event)
{
    // A plain, case-sensitive replacement whatever the dialog's flags.
    const wxString& search = event.GetFindString();
    if (search.empty())
        return;
    long start = 0;
    long end = 0;
    ctrl.GetSelection(&start, &end);
    if (start == end)
    {
        const wxString text = ctrl.GetText();
        const wxString replaced = replaceAllOccurrences(text, search, event.GetReplaceString());
        if (replaced != text)
            ctrl.SetText(replaced);
    }
    else
    {
        ctrl.ReplaceSelection(
            replaceAllOccurrences(ctrl.GetSelectedText(), search, event.GetReplaceString()));
    }
}

} // namespace ScriptEditor
