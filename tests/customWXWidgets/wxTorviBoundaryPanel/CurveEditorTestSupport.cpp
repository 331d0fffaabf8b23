/*
 * Drives the curve editor and its import dialog from tests by finding controls through the window
 * tree and sending them real events. Controls are searched by type in creation order, and
 * queueImport() relies on that order to tell the options and fields apart. It queues a handler for
 * the import dialog, which in turn queues the answers for the file, grid and message dialogs
 * before pressing OK. Queue first and press afterwards, because a press blocks while a modal
 * dialog is open. TemporaryFolder supplies files for such imports and removes them again.
 */
#include "CurveEditorTestSupport.h"

#include "GuiTestEnvironment.h"
#include "ModalDialogAnswers.h"

#include "wxTorviComboBox/TorviComboBox.h"
#include "wxTorviTextCtrl/TorviTextCtrl.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dialog.h>
#include <wx/filedlg.h>
#include <wx/filefn.h>
#include <wx/grid.h>
#include <wx/radiobut.h>
#include <wx/stockitem.h>

#include <gtest/gtest.h>

#include <fstream>
#include <stdlib.h>

namespace curve_editor_test
{

namespace support_detail
{
// Adds a match before searching its children, so a parent comes before what it contains. `root`
// itself is never tested.
template <class T> void collect(wxWindow& root, std::vector<T*>& out)
{
    for (wxWindow* child : root.GetChildren())
    {
        if (auto* found = dynamic_cast<T*>(child))
            out.push_back(found);
        collect(*child, out);
    }
}
} // namespace support_detail

template <class T> std::vector<T*> descendants(wxWindow& root)
{
    std::vector<T*> out;
    support_detail::collect(root, out);
    return out;
}
// The template body exists only in this source file, so other files can use just the types
// instantiated here. A further type needs a line here and an extern declaration in the header;
// wxGrid is used only by queueImport() below and has none.
template std::vector<wxButton*> descendants(wxWindow&);
template std::vector<wxRadioButton*> descendants(wxWindow&);
template std::vector<wxCheckBox*> descendants(wxWindow&);
template std::vector<wxGrid*> descendants(wxWindow&);
template std::vector<TorviKastelworksWidgets::TorviTextCtrl*> descendants(wxWindow&);
template std::vector<TorviKastelworksWidgets::TorviComboBox*> descendants(wxWindow&);

// The first match in creation order wins. The text must match exactly, including any & mnemonic,
// which GetLabel() keeps.
wxButton* buttonLabelled(wxWindow& root, const wxString& label)
{
    for (wxButton* button : descendants<wxButton>(root))
        if (button->GetLabel() == label)
            return button;
    return nullptr;
}

TemporaryFolder::TemporaryFolder()
{
    // mkdtemp() replaces the six X in place, so it needs a writable string. If it fails, the path
    // stays empty.
    std::string pattern = (std::filesystem::temp_directory_path() / "curve-editor-XXXXXX").string();
    if (mkdtemp(pattern.data()))
        m_path = pattern;
}

TemporaryFolder::~TemporaryFolder()
{
    // The overload with an error code does not throw for file system errors, which matters in a
    // destructor.
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

std::filesystem::path TemporaryFolder::write(const std::string& name, const std::string& bytes) const
{
    const std::filesystem::path file = m_path / name;
    // Binary mode keeps line ends and byte-order marks as given. The stream closes on return, so
    // the bytes are on file before the caller opens it.
    std::ofstream out(file, std::ios::binary);
    out << bytes;
    return file;
}

void pressButton(wxButton& button)
{
    // The handler runs inside ProcessWindowEvent(), including any modal dialog it opens; only then
    // are the remaining events processed.
    wxCommandEvent event(wxEVT_BUTTON, button.GetId());
    event.SetEventObject(&button);
    button.ProcessWindowEvent(event);
    ci::test::processPendingEvents();
}

void queueImport(ci::test::ModalDialogAnswers& dialogs, const ImportSteps& steps)
{
    // The steps are copied because the handler runs later; `dialogs` is held by reference and must
    // still exist then.
    dialogs.whileShown(
        [&dialogs, steps](wxDialog& dialog)
        {
            const auto radios = descendants<wxRadioButton>(dialog);
            const auto fields = descendants<TorviKastelworksWidgets::TorviTextCtrl>(dialog);
            // Options and fields are addressed by position below, so their number is checked
            // first. On a mismatch the dialog is cancelled, since it would otherwise stay open and
            // block the test.
            if (radios.size() != 4 || fields.size() != 4)
            {
                ADD_FAILURE() << "not the import dialog: " << radios.size() << " options, " << fields.size()
                              << " fields";
                dialog.EndModal(wxID_CANCEL);
                return;
            }
            radios[static_cast<std::size_t>(steps.option)]->SetValue(true);
            fields[0]->ChangeValue(steps.timeFactor);
            fields[1]->ChangeValue(steps.startRow);
            fields[2]->ChangeValue(steps.endRow);
            fields[3]->ChangeValue(steps.scale);
            // The answers are queued in the order the dialogs will appear: file, grid prompts,
            // messages. An empty file name ends the sequence at the file dialog, so nothing more
            // is queued.
            if (steps.file.empty())
                dialogs.answer(wxID_CANCEL);
            else
            {
                if (steps.removeChosenFile)
                    dialogs.answer(
                        [file = steps.file](wxDialog& chooser)
                        {
                            auto& fileDialog = dynamic_cast<wxFileDialog&>(chooser);
                            fileDialog.SetPath(file);
                            // The path is set before the file is removed, so the import receives a
                            // name that can no longer be opened.
                            wxRemoveFile(file);
                            return int(wxID_OK);
                        });
                else
                    dialogs.chooseFile(steps.file);
                for (const std::vector<int>& columns : steps.columns)
                {
                    dialogs.answer(
                        [columns](wxDialog& gridDialog)
                        {
                            if (columns == std::vector<int>{-1})
                                return int(wxID_CANCEL);
                            const auto grids = descendants<wxGrid>(gridDialog);
                            if (grids.empty())
                                return int(wxID_CANCEL);
                            // Columns selected beforehand would otherwise be added to the ones
                            // asked for.
                            grids[0]->ClearSelection();
                            for (const int column : columns)
                                grids[0]->SelectCol(column, true);
                            return int(wxID_OK);
                        });
                    // A cancelled grid ends the prompts, so later column sets would stay unused in
                    // the queue. Expected messages are still queued.
                    if (columns == std::vector<int>{-1})
                        break;
                }
                for (int m = 0; m < steps.messages; ++m)
                    dialogs.answer(wxID_OK);
            }
            wxButton* ok = buttonLabelled(dialog, wxGetStockLabel(wxID_OK));
            if (!ok)
                ok = dynamic_cast<wxButton*>(dialog.FindWindow(wxID_OK));
            ASSERT_NE(ok, nullptr);
            pressButton(*ok);
        });
}

} // namespace curve_editor_test
