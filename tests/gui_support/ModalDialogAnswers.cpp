/*
 * Keeps a queue of callables and runs the front one when wxWidgets is about to show a modal
 * dialog. Enter records what the dialog says, then returns the answer's value: anything but
 * wxID_NONE stands in for ShowModal's result and the dialog does not open, while wxID_NONE lets it
 * open. The queueing methods differ in the callable they push. One queued by whileShown leaves an
 * idle call behind, which acts from inside the dialog's own loop. Enter and Exit share
 * m_shownDialog, so that a dialog let open uses up a single answer.
 */
#include "ModalDialogAnswers.h"
#include "FileChoice.h"

#include <utility>

#include <gtest/gtest.h>

#include <gtk/gtk.h>

#include <string>
#include <wx/app.h>
#include <wx/colordlg.h>
#include <wx/dialog.h>
#include <wx/dirdlg.h>
#include <wx/filedlg.h>
#include <wx/msgdlg.h>
#include <wx/utils.h>

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace ci::test
{

namespace
{

// typeid on a reference to a polymorphic object names the object's own type, so a derived dialog
// is reported by its derived class. The demangled text is malloc'ed, hence std::free as the
// deleter; if demangling fails, the mangled name is returned.
wxString dynamicClassName(const wxDialog& dialog)
{
    const char* mangled = typeid(dialog).name();
    int status = 0;
    const std::unique_ptr<char, decltype(&std::free)> readable(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), &std::free);
    return wxString::FromUTF8(status == 0 && readable ? readable.get() : mangled);
}

// GTK's folder chooser gives GetPath the folder only when its own window
// accepts one; the answer sets the result the way that acceptance does.
struct FolderChooserResult : wxDirDialogBase
{
    // The two members are protected in wxDirDialogBase. Naming them through a derived struct is
    // allowed, and the resulting member pointers have the base's type, so they apply to a chooser
    // that is not a FolderChooserResult.
    static void set(wxDirDialogBase& chooser, const wxString& path)
    {
        chooser.*(&FolderChooserResult::m_path) = path;
        chooser.*(&FolderChooserResult::m_paths) = wxArrayString(1, &path);
    }
};

} // namespace

ModalDialogAnswers::ModalDialogAnswers()
{
    Register();
}

ModalDialogAnswers::~ModalDialogAnswers()
{
    Unregister();
    // An answer left over means that a dialog the test counted on never came. EXPECT is used
    // because a fatal assertion cannot stand in a destructor.
    EXPECT_TRUE(m_answers.empty()) << m_answers.size() << " queued dialog answers were not used";
}

void ModalDialogAnswers::answer(int id)
{
    m_answers.push_back([id](wxDialog&) { return id; });
}

void ModalDialogAnswers::answer(Answer answer)
{
    m_answers.push_back(std::move(answer));
}

void ModalDialogAnswers::whileShown(std::function<void(wxDialog&)> during)
{
    m_answers.push_back(
        [during](wxDialog& dialog)
        {
            // The native message box is created only after this hook and
            // runs a GTK loop of its own; an idle source runs from that loop
            // once the box is up.
            using Call = std::function<void()>;
            // The source owns the new Call: GLib runs the last argument, which deletes it, when
            // the source is removed after its single run. The low priority lets GTK's pending
            // events and drawing go first. The dialog is captured by reference and must still
            // exist when the source runs.
            g_idle_add_full(
                G_PRIORITY_LOW,
                [](gpointer call) -> gboolean
                {
                    (*static_cast<Call*>(call))();
                    return G_SOURCE_REMOVE;
                },
                new Call([during, &dialog] { during(dialog); }),
                [](gpointer call) { delete static_cast<Call*>(call); });
            // This value makes the toolkit go on to open the dialog, and makes Enter remember it.
            return static_cast<int>(wxID_NONE);
        });
}

ModalDialogAnswers::Answer fileChoice(const wxString& path, std::function<void()> beforeConfirming)
{
    return [path, beforeConfirming = std::move(beforeConfirming)](wxDialog& dialog)
    {
        auto* fileDialog = dynamic_cast<wxFileDialog*>(&dialog);
        if (!fileDialog)
        {
            ADD_FAILURE() << "expected a file dialog, got \"" << dialog.GetTitle().utf8_str().data() << "\"";
            return static_cast<int>(wxID_CANCEL);
        }
        // A dialog that takes several files reports them only together.
        const auto chosen = [fileDialog]
        {
            if (!fileDialog->HasFlag(wxFD_MULTIPLE))
                return fileDialog->GetPath();
            wxArrayString paths;
            fileDialog->GetPaths(paths);
            // Any count but one gives an empty string, which differs from a non-empty `path`, so
            // the loop below keeps waiting.
            return paths.size() == 1 ? paths[0] : wxString();
        };
        // GTK's file chooser takes the path in while its event loop runs.
        fileDialog->SetPath(path);
        // At most 200 rounds with a 10 ms sleep, so a path that is not taken costs about two
        // seconds or a little more.
        for (int i = 0; i < 200 && chosen() != path; ++i)
        {
            // With true, a Yield inside another one returns quietly instead of asserting.
            wxTheApp->Yield(true);
            wxMilliSleep(10);
        }
        // A mismatch fails the test but does not stop here: beforeConfirming still runs and the
        // dialog is still confirmed.
        EXPECT_EQ(chosen(), path) << "the file dialog did not take the path";
        if (beforeConfirming)
            beforeConfirming();
        return static_cast<int>(wxID_OK);
    };
}

void ModalDialogAnswers::chooseFile(const wxString& path)
{
    m_answers.push_back(fileChoice(path));
}

void ModalDialogAnswers::cancelOnceShown()
{
    // The queued callable uses this object through `this`, so the object must live until the
    // dialog has ended.
    whileShown(
        [this](wxDialog& dialog)
        {
            GtkWidget* chooser = dynamic_cast<wxFileDialogBase*>(&dialog) ? dialog.GetHandle() : nullptr;
            if (!chooser || !GTK_IS_FILE_CHOOSER(chooser))
            {
                ADD_FAILURE() << "expected a file dialog, got \"" << dialog.GetTitle().utf8_str().data()
                              << "\"";
                // The dialog is really open at this point, so a failure has to end it too;
                // otherwise its modal loop would go on and the test would hang.
                dialog.EndModal(wxID_CANCEL);
                return;
            }
            // The chooser takes the folder in once its window is up.
            wxString shown;
            // 250 rounds of 20 ms make up the five seconds. The loop ends early as soon as a
            // folder is found.
            for (int i = 0; i < 250 && shown.empty(); ++i)
            {
                // Null means that the chooser has no folder yet. A string that is returned belongs
                // to the caller, hence the g_free.
                if (gchar* folder = gtk_file_chooser_get_current_folder(GTK_FILE_CHOOSER(chooser)))
                {
                    shown = wxString::FromUTF8(folder);
                    g_free(folder);
                }
                else
                {
                    wxTheApp->Yield(true);
                    wxMilliSleep(20);
                }
            }
            // Stored even when empty, so that each file dialog handled here has its entry and the
            // order stays meaningful.
            m_shownFolders.push_back(shown);
            dialog.EndModal(wxID_CANCEL);
        });
}

void ModalDialogAnswers::chooseFolder(const wxString& path)
{
    m_answers.push_back(
        [path](wxDialog& dialog)
        {
            auto* chooser = dynamic_cast<wxDirDialogBase*>(&dialog);
            if (!chooser)
            {
                ADD_FAILURE() << "expected a folder chooser, got \"" << dialog.GetTitle().utf8_str().data()
                              << "\"";
                return static_cast<int>(wxID_CANCEL);
            }
            FolderChooserResult::set(*chooser, path);
            return static_cast<int>(wxID_OK);
        });
}

void ModalDialogAnswers::chooseColour(const wxColour& colour, std::function<void(wxColourDialog&)> inspect)
{
    m_answers.push_back(
        [colour, inspect](wxDialog& dialog)
        {
            auto* colourDialog = dynamic_cast<wxColourDialog*>(&dialog);
            if (!colourDialog)
            {
                ADD_FAILURE() << "expected a colour dialog, got \"" << dialog.GetTitle().utf8_str().data()
                              << "\"";
                return static_cast<int>(wxID_CANCEL);
            }
            // Called before the colour is set, so that `inspect` still finds the colour the code
            // under test put in.
            if (inspect)
                inspect(*colourDialog);
            // GTK's dialog hands its data the colour of its own chooser on
            // OK, so the chooser is set as the user would set it.
            colourDialog->GetColourData().SetColour(colour);
            // GdkRGBA channels run from 0 to 1: a red of 51 becomes 51 / 255.0 = 0.2.
            const GdkRGBA rgba{colour.Red() / 255.0, colour.Green() / 255.0, colour.Blue() / 255.0,
                               colour.Alpha() / 255.0};
            GtkWidget* widget = colourDialog->GetHandle();
            if (GTK_IS_COLOR_CHOOSER(widget))
                gtk_color_chooser_set_rgba(GTK_COLOR_CHOOSER(widget), &rgba);
            else if (GTK_IS_COLOR_SELECTION_DIALOG(widget))
            {
                // The toolkit still uses the older selection dialog.
                G_GNUC_BEGIN_IGNORE_DEPRECATIONS
                GtkWidget* selection =
                    gtk_color_selection_dialog_get_color_selection(GTK_COLOR_SELECTION_DIALOG(widget));
                gtk_color_selection_set_current_rgba(GTK_COLOR_SELECTION(selection), &rgba);
                G_GNUC_END_IGNORE_DEPRECATIONS
            }
            return static_cast<int>(wxID_OK);
        });
}

int ModalDialogAnswers::Enter(wxDialog* dialog)
{
    // GTK's file dialog and folder chooser pass the hook twice, in their own
    // ShowModal and in the dialog's they call: one let open goes on.
    if (dialog == m_shownDialog)
        return wxID_NONE;
    // Titles and classes get one entry for each dialog, but messages and start folders only for
    // the kinds that have them, so an index into one list need not fit another. A colour dialog
    // followed by a message box leaves two titles and one message.
    m_titles.push_back(dialog->GetTitle());
    m_classes.push_back(dynamicClassName(*dialog));
    wxString message;
    if (const auto* box = dynamic_cast<wxMessageDialogBase*>(dialog))
        message = box->GetMessage();
    else if (const auto* file = dynamic_cast<wxFileDialogBase*>(dialog))
    {
        message = file->GetMessage();
        m_startFolders.push_back(file->GetDirectory());
    }
    else if (const auto* chooser = dynamic_cast<wxDirDialogBase*>(dialog))
        message = chooser->GetMessage();
    // Decided by the kind of dialog and not by the text, so a message box with an empty message
    // still adds an entry.
    const bool hasMessage = dynamic_cast<wxMessageDialogBase*>(dialog) != nullptr ||
                            dynamic_cast<wxFileDialogBase*>(dialog) != nullptr ||
                            dynamic_cast<wxDirDialogBase*>(dialog) != nullptr;
    if (hasMessage)
        m_messages.push_back(message);
    if (m_answers.empty())
    {
        ADD_FAILURE() << "unexpected modal dialog \"" << dialog->GetTitle().utf8_str().data() << "\" ("
                      << m_classes.back().utf8_str().data()
                      << (hasMessage ? ": \"" + std::string(message.utf8_str().data()) + "\"" : std::string())
                      << ")";
        // Cancelling keeps the dialog from opening, so the test fails at once instead of waiting
        // for input.
        return wxID_CANCEL;
    }
    // Taken off the queue before it runs: an answer may run the event loop, and a further dialog
    // shown from there enters this method again and must find the next answer in front.
    Answer next = std::move(m_answers.front());
    m_answers.pop_front();
    const int answer = next(*dialog);
    if (answer == wxID_NONE)
        m_shownDialog = dialog;
    return answer;
}

void ModalDialogAnswers::Exit(wxDialog* dialog)
{
    // Only the end of the remembered dialog counts. Clearing the pointer makes the same dialog,
    // shown again, or a new one at the same address take an answer of its own.
    if (dialog == m_shownDialog)
        m_shownDialog = nullptr;
}

} // namespace ci::test
