#pragma once

#include <wx/colour.h>
#include <wx/modalhook.h>
#include <wx/string.h>

#include <deque>
#include <functional>
#include <vector>

class wxColourDialog;
class wxDialog;

namespace ci::test
{

// Answers the modal dialogs that code under test shows, through the toolkit's
// modal-dialog hook, so that tests need no display interaction and the code
// needs no test-only paths. Answers are used in the order they were queued; a
// modal dialog without a queued answer fails the test and is cancelled. While
// an object exists, every modal dialog of the process goes through it.
class ModalDialogAnswers : public wxModalDialogHook
{
public:
    // Returns the value that ShowModal returns for the dialog; it may set the
    // dialog up first (a path in a file dialog).
    using Answer = std::function<int(wxDialog&)>;

    ModalDialogAnswers();
    ~ModalDialogAnswers() override;
    ModalDialogAnswers(const ModalDialogAnswers&) = delete;
    ModalDialogAnswers& operator=(const ModalDialogAnswers&) = delete;

    // Ends the next dialog with `id` (wxID_YES, wxID_NO, wxID_CANCEL, ...).
    void answer(int id);
    void answer(Answer answer);
    // Lets the next dialog open for real and runs `during` from its modal
    // loop once it is up, where it acts as a user would and must end the
    // dialog: the dialog's own handlers then decide what ShowModal returns.
    void whileShown(std::function<void(wxDialog&)> during);
    // Confirms the next dialog, a file dialog, with `path` as the chosen file
    // (the only one, in a dialog that takes several).
    void chooseFile(const wxString& path);
    // Lets the next dialog, a file dialog, open for real and cancels it once
    // GTK's chooser in it shows a folder, which shownFolders() then holds:
    // what the user sees, beside the folder set on the dialog (startFolders).
    void cancelOnceShown();
    // Confirms the next dialog, a folder chooser, with `path` as the chosen folder.
    void chooseFolder(const wxString& path);
    // Confirms the next dialog, the platform colour dialog, with `colour`
    // chosen; `inspect` (optional) sees the dialog as it was opened.
    void chooseColour(const wxColour& colour, std::function<void(wxColourDialog&)> inspect = {});

    // The titles of the dialogs shown; beside each, its class (the dynamic C++
    // type, as "wxMessageDialog" or "TorviKastelworksWidgets::TorviAboutDlg");
    // and the messages of message dialogs and the prompts of file dialogs and
    // folder choosers.
    const std::vector<wxString>& titles() const { return m_titles; }
    const std::vector<wxString>& classes() const { return m_classes; }
    const std::vector<wxString>& messages() const { return m_messages; }
    // The folder each file dialog was shown in, in order (GTK's folder chooser
    // keeps its own to itself).
    const std::vector<wxString>& startFolders() const { return m_startFolders; }
    // The folders that the file dialogs answered by cancelOnceShown showed,
    // in order (empty for one that showed none within five seconds).
    const std::vector<wxString>& shownFolders() const { return m_shownFolders; }
    size_t pending() const { return m_answers.size(); }

protected:
    int Enter(wxDialog* dialog) override;
    void Exit(wxDialog* dialog) override;

private:
    std::deque<Answer> m_answers;
    std::vector<wxString> m_titles;
    std::vector<wxString> m_classes;
    std::vector<wxString> m_messages;
    std::vector<wxString> m_startFolders;
    std::vector<wxString> m_shownFolders;
    // The dialog that an answer let open, until its ShowModal ends.
    wxDialog* m_shownDialog = nullptr;
};

} // namespace ci::test
