#pragma once

#include "MainFrame.h"

#include "wx_utility/gui/WindowPlacement.h"

#include <boost/function.hpp>

#include <wx/fdrepdlg.h>

#include <string>

class wxStyledTextCtrl;

namespace ScriptEditor
{

class SourcePage;

// The script editor: one tab per project script, import and export, find and
// replace, a Run command and the output pane with jumps to traceback lines.
// While a project is open the tabs are the live copy of its scripts.
class ScriptEditorMainFrame : public MainFrame
{
public:
    using RunCallback = boost::function<void(wxCommandEvent&)>;

    // `appFolder`, without trailing separator, holds the "ScriptEditor" folder
    // of the default scripts.
    ScriptEditorMainFrame(wxWindow* parent, RunCallback runCallback, const wxString& appFolder);
    ~ScriptEditorMainFrame() override;

    // Appends a page for the script `key` and selects it; the tab's label is
    // the key.
    void addTab(const std::string& key, const std::wstring& caption, const std::wstring& source);
    void deleteAllTabs();
    // Replace or read the text of the page of `key`; nothing happens (the
    // output is left as it was) when no page has that key.
    void setSource(const std::string& key, const std::wstring& text);
    void getSource(const std::string& key, std::wstring& text) const;
    // Index of the first page of `key`, or -1.
    int findPageWithSourceName(const std::string& key) const;
    // The text control of the selected page, or null.
    wxStyledTextCtrl* getCurrentTextCtrl() const;

    // Replaces the page's text with the UTF-8 file at `path`; a file that
    // cannot be read or is not UTF-8 leaves the text as it was. False then.
    bool importScript(const std::wstring& path, SourcePage& page);
    // Writes the page's text to `path` as UTF-8; on failure any existing file
    // stays as it was. False then.
    bool exportScript(const std::wstring& path, const SourcePage& page);

    // Selects the tab that a traceback row names and puts the caret on the
    // named line. False when the row names no line of an open script.
    bool jumpToTracebackRow(const wxString& row);

    // Shows the editor: the first time centred over its parent's client
    // area (below the parent's menu bar), later where it was last.
    void showPlaced();

protected:
    void OnClose(wxCloseEvent& event) override;
    void OnImportMenuItem(wxCommandEvent& event) override;
    void OnExportMenuItem(wxCommandEvent& event) override;
    void OnLoadDefaultScripts(wxCommandEvent& event) override;
    void OnExitMenuItem(wxCommandEvent& event) override;
    void OnUndoMenuItem(wxCommandEvent& event) override;
    void OnRedoMenuItem(wxCommandEvent& event) override;
    void OnCopyMenuItem(wxCommandEvent& event) override;
    void OnCutMenuItem(wxCommandEvent& event) override;
    void OnPasteMenuItem(wxCommandEvent& event) override;
    void OnShowFindDialog(wxCommandEvent& event) override;
    void OnShowReplaceDialog(wxCommandEvent& event) override;
    void OnScriptRun(wxCommandEvent& event) override;
    void OnTextEnter(wxCommandEvent& event) override;
    void OnOutputLeftDClick(wxMouseEvent& event) override;
    void OnFindDialog(wxFindDialogEvent& event);

    RunCallback m_runCallback;
    wxString m_appFolder;
    // Shared by both dialogs; flags start at 0 (upwards, any case, parts of words).
    wxFindReplaceData m_findData;
    // The open dialogs, owned by this window while open; null when closed.
    wxFindReplaceDialog* m_findDialog = nullptr;
    wxFindReplaceDialog* m_replaceDialog = nullptr;

private:
    SourcePage* currentPage() const;
    SourcePage* page(int index) const;
    void toggleDialog(wxFindReplaceDialog*& dialog, const wxString& title, int style);
    void find(wxStyledTextCtrl& ctrl, const wxFindDialogEvent& event);
    void replaceAll(wxStyledTextCtrl& ctrl, const wxFindDialogEvent& event);

    ci::wx::PlacementHold m_placement{*this};
};

} // namespace ScriptEditor
