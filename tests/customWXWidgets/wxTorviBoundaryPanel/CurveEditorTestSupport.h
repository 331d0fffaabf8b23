#pragma once

// The curve editor's controls found as a user sees them, its import driven
// through the modal-dialog hook, and small curve files written by the tests.

#include "../CurveKeys.h"

#include "numeric/InterpolationCurveBuilder.h"

#include <wx/string.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

class wxButton;
class wxCheckBox;
class wxDialog;
class wxRadioButton;
class wxWindow;

namespace ci::test
{
class ModalDialogAnswers;
}

namespace TorviKastelworksWidgets
{
class TorviComboBox;
class TorviTextCtrl;
}

namespace curve_editor_test
{

using Builder = ci::numeric::InterpolationCurveBuilder<double>;

using curve_keys::curveOf;
using curve_keys::key;

// Every window of that type below `root`, in creation order.
template <class T> std::vector<T*> descendants(wxWindow& root);
extern template std::vector<wxButton*> descendants(wxWindow&);
extern template std::vector<wxRadioButton*> descendants(wxWindow&);
extern template std::vector<wxCheckBox*> descendants(wxWindow&);
extern template std::vector<TorviKastelworksWidgets::TorviTextCtrl*> descendants(wxWindow&);
extern template std::vector<TorviKastelworksWidgets::TorviComboBox*> descendants(wxWindow&);

// The button with that label; null when there is none.
wxButton* buttonLabelled(wxWindow& root, const wxString& label);

// A folder of its own under the temporary folder, removed with the object.
class TemporaryFolder
{
public:
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    // Writes the bytes into a file of that name and returns its path.
    std::filesystem::path write(const std::string& name, const std::string& bytes) const;
    const std::filesystem::path& path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

// What the user does in the import dialog and its grid.
struct ImportSteps
{
    // 0 one day, 1 one hour, 2 one month, 3 time and value (creation order).
    int option = 1;
    std::string startRow = "1";
    std::string endRow = "0";
    std::string scale = "1";
    std::string timeFactor = "1";
    // The file chosen; empty cancels the file dialog.
    wxString file;
    // The columns selected at each grid prompt before OK; {-1} cancels the
    // grid dialog at that prompt.
    std::vector<std::vector<int>> columns = {{0}};
    // Message boxes expected (each answered with OK).
    int messages = 0;
    // The chosen file is deleted once the file dialog took it.
    bool removeChosenFile = false;
};

// Queues the import dialog and the dialogs it opens: the options are set, OK
// pressed, the file chosen, the grid answered and each message confirmed.
void queueImport(ci::test::ModalDialogAnswers& dialogs, const ImportSteps& steps);

// A click on the button, delivered as the toolkit delivers it.
void pressButton(wxButton& button);

} // namespace curve_editor_test
