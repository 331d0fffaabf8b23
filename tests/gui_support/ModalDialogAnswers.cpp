#include "ModalDialogAnswers.h"

#include <gtest/gtest.h>

#include <wx/app.h>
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

void ModalDialogAnswers::chooseFile(const wxString& path)
{
    m_answers.push_back(
        [path](wxDialog& dialog)
        {
            auto* fileDialog = dynamic_cast<wxFileDialog*>(&dialog);
            if (!fileDialog)
            {
                ADD_FAILURE() << "expected a file dialog, got \"" << dialog.GetTitle().utf8_str().data()
                              << "\"";
                return static_cast<int>(wxID_CANCEL);
            }
            // A dialog that takes several files reports them only together.
            const auto chosen = [fileDialog]
            {
                if (!fileDialog->HasFlag(wxFD_MULTIPLE))
                    return fileDialog->GetPath();
                wxArrayString paths;
                fileDialog->GetPaths(paths);
                return paths.size() == 1 ? paths[0] : wxString();
            };
            // GTK's file chooser takes the path in while its event loop runs.
            fileDialog->SetPath(path);
            for (int i = 0; i < 200 && chosen() != path; ++i)
            {
                wxTheApp->Yield(true);
                wxMilliSleep(10);
            }
            EXPECT_EQ(chosen(), path) << "the file dialog did not take the path";
            return static_cast<int>(wxID_OK);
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

int ModalDialogAnswers::Enter(wxDialog* dialog)
{
    m_titles.push_back(dialog->GetTitle());
    m_classes.push_back(dynamicClassName(*dialog));
    if (const auto* message = dynamic_cast<wxMessageDialogBase*>(dialog))
        m_messages.push_back(message->GetMessage());
    else if (const auto* file = dynamic_cast<wxFileDialogBase*>(dialog))
        m_messages.push_back(file->GetMessage());
    else if (const auto* chooser = dynamic_cast<wxDirDialogBase*>(dialog))
        m_messages.push_back(chooser->GetMessage());
    if (m_answers.empty())
    {
        ADD_FAILURE() << "unexpected modal dialog \"" << dialog->GetTitle().utf8_str().data() << "\"";
        return wxID_CANCEL;
    }
    Answer next = std::move(m_answers.front());
    m_answers.pop_front();
    return next(*dialog);
}

void ModalDialogAnswers::Exit(wxDialog*) {}

} // namespace ci::test
