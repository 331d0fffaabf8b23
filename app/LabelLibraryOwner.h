#pragma once

// The label tool's side of the label library: it builds, opens, saves and
// forgets the library window, and moves labels between the project's label
// editor and the library. Every label crosses as a clone, so the library never
// holds a label that also lives in a drawing.

#include "LibraryLabel.h"

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>

#include <wx/string.h>
#include <wx/weakref.h>

#include <set>
#include <vector>

class wxWindow;

namespace Veltrin
{

class LabelGUIManager;
class LabelValidator;

class LabelLibraryOwner
{
public:
    using EditorSource = boost::function<boost::shared_ptr<LabelGUIManager>()>;
    using LabelSent = boost::function<void(const boost::shared_ptr<LabelValidator>&)>;

    // The window is built as a child of `parent`; `editor` gives the label
    // editor of the current project (empty without one); `sent` hears of a
    // label that a library item put into the drawing.
    LabelLibraryOwner(wxWindow* parent, EditorSource editor, LabelSent sent);
    ~LabelLibraryOwner();
    LabelLibraryOwner(const LabelLibraryOwner&) = delete;
    LabelLibraryOwner& operator=(const LabelLibraryOwner&) = delete;

    // The folder of "labels.bin" for the next window.
    void setUserFolder(const wxString& folder) { m_userFolder = folder; }
    const wxString& getUserFolder() const { return m_userFolder; }

    // Saves the window there is, closes it when shown, destroys it when
    // hidden, and builds a new hidden one reading "labels.bin" of the user
    // folder.
    void initLibrary();
    // Builds the window when there is none, centres it on the screen and shows
    // it; a library file it could not read (shown empty) is then said once
    // per file, with the reason.
    void openLibrary();
    // Writes the user's labels to their file when a window exists; false when
    // there is a window and the write failed, which `tellUser` also says in a
    // box with the file and the reason (the error log has it in any case).
    bool saveLibraries(bool tellUser = true);
    // Hides the window (the tool window is closing).
    void hideLibrary();

    // The window, null when there is none.
    wxWindow* getWindow() const;

    // The library's callbacks.
    void setLabelCallback(const LibraryLabel& item);
    bool getLabelCallback(LibraryLabel& item);
    void getAllLabelsCallback(std::vector<LibraryLabel>& items);
    void getMultipleLabelsCallback(std::vector<LibraryLabel>& items);
    void libraryCloseCallback();

private:
    wxWindow* m_parent;
    EditorSource m_editor;
    LabelSent m_sent;
    wxString m_userFolder;
    // The unreadable library files already said.
    std::set<wxString> m_toldReadFailures;
    // The window goes with its parent or when it closes; the reference then clears.
    wxWeakRef<wxWindow> m_window;
};

} // namespace Veltrin
