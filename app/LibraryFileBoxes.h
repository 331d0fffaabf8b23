#pragma once

// What the label and view libraries say about their files: a save that
// failed, when the library holds anything that would be lost, and the files
// that could not be read, each once. With the file and the reason, in the one
// form of such messages (FailureMessage.h).

#include "FailureMessage.h"
#include "Translation.h"

#include <wx/msgdlg.h>
#include <wx/string.h>

#include <set>

namespace Veltrin
{

// After `tree` failed to save sub-library `subLibrary`.
template <class Tree>
void tellLibrarySaveFailure(const Tree& tree, int subLibrary, const char* headline, wxWindow* parent)
{
    if (!tree.subLibraryHoldsItems(subLibrary))
        return;
    wxMessageBox(failureMessage(wxString(ci::Translation::getTranslation(headline)),
                                tree.getSaveFailurePath(), tree.getSaveFailure()),
                 wxString(ci::Translation::getTranslation("Error")), wxOK | wxICON_ERROR, parent);
}

// The files `tree` could not read that `told` does not hold yet; they join it.
template <class Tree>
void tellLibraryReadFailures(const Tree& tree, std::set<wxString>& told, const char* headline,
                             wxWindow* parent)
{
    for (const auto& [path, reason] : tree.getReadFailures())
        if (told.insert(path).second)
            wxMessageBox(failureMessage(wxString(ci::Translation::getTranslation(headline)), path, reason),
                         wxString(ci::Translation::getTranslation("Error")), wxOK | wxICON_ERROR, parent);
}

} // namespace Veltrin
