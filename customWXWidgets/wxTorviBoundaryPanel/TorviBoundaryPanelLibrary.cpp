// The boundary panel's library window and the boundaries it exchanges with it.

#include "wxTorviBoundaryPanel/TorviBoundaryPanel.h"

#include "wxTorviBoundaryPanel/BoundaryFormResources.h"
#include "wxTorviBoundaryPanel/BoundaryPanelRules.h"
#include "wxTorviBoundaryPanel/BoundaryTreeLibrary.h"
#include "wxTorviGraphicLayout/TorviGraphicLayout.h"

#include <wx/listbox.h>
#include <wx/msgdlg.h>

namespace TorviKastelworksWidgets
{

using boundary_forms::translated;

// The single place that fixes the user library's file name. It does not check for an empty folder,
// so the caller has to.
void TorviBoundaryPanel::getUserLibraryFileName(const wxString& folder, std::wstring& fileName)
{
    fileName = (folder + "/boundaries.bin").ToStdWstring();
}

void TorviBoundaryPanel::initBoundaryLibrary()
{
    // A rebuild first saves the user's entries from the old window, because the new one reads its
    // sub-libraries from the files.
    if (m_pLibraryWindow)
    {
        saveLibraries();
        BoundaryLibraryFrame* previous = m_pLibraryWindow;
        if (previous->IsShown())
        {
            // Its close callback saves once more and forgets it.
            previous->Close(false);
        }
        else
        {
            // A hidden window would otherwise stay alive, unreachable, until
            // the panel goes.
            previous->m_closeCallback.clear();
            // wxWidgets deletes a top-level window later, when pending events are done. With the
            // callback cleared, the old window can no longer reset m_pLibraryWindow after it
            // points to the new one.
            previous->Destroy();
        }
        m_pLibraryWindow = nullptr;
    }

    // Before the tab has given its folders a sub-library has no file: a path
    // below the file system's root would be read and written instead.
    const auto inFolder = [](const wxString& folder, const char* name)
    { return folder.empty() ? std::wstring() : (folder + "/" + name).ToStdWstring(); };
    std::wstring userFile;
    if (!m_folder2.empty())
        getUserLibraryFileName(m_folder2, userFile);
    // The order counts: saveLibraries addresses the user library by its position, 2. A sub-library
    // added before it would change which one gets saved.
    const std::vector<BoundaryLibraryFrame::SubLibrary> subLibraries{
        {translated("Default boundaries").ToStdWstring(), inFolder(m_folder1, "boundaries.bin"), true},
        {translated("PHI boundaries").ToStdWstring(), inFolder(m_folder1, "phiBoundaries.bin"), true},
        {translated("User boundaries").ToStdWstring(), userFile, false},
    };
    // The callbacks capture this panel, so the window must not outlive it. Making the panel its
    // parent ensures that, as wxWidgets destroys children along with their parent.
    auto* window = new BoundaryLibraryFrame(
        this, [this](const LibraryBoundary& item) { setBoundaryCallback(item); },
        [this](LibraryBoundary& item) { return getBoundaryCallback(item); },
        [this](std::vector<LibraryBoundary>& items) { getAllBoundariesCallback(items); },
        BoundaryTreeLibraryPanel::GetItemsCallback(), translated("Boundaries").ToStdWstring(), subLibraries,
        m_pGraphicLayout, [this] { boundaryLibraryCloseCallback(); }, BoundaryTreeLibrary::LoadHook(),
        BoundaryTreeLibrary::SaveHook(), wxID_ANY, translated("Boundary library"),
        wxPoint(GetPosition().x + GetSize().x, wxDefaultCoord), wxSize(300, 300),
        wxDEFAULT_FRAME_STYLE | wxFRAME_TOOL_WINDOW | wxFRAME_FLOAT_ON_PARENT);
    m_pLibraryWindow = window;
    // Replaces the fixed size given above with one that follows the font: a font size of 10 gives
    // a window of 300 by 300.
    const int side = 30 * TorviGraphicLayout::getFontSize(this);
    window->SetSize(wxSize(side, side));
}

// Creates the window on first use and returns the same one afterwards, until it is closed or
// rebuilt. It does not show it.
wxWindow* TorviBoundaryPanel::getLibrayFrame()
{
    if (!m_pLibraryWindow)
        initBoundaryLibrary();
    return m_pLibraryWindow;
}

// Hides the window without closing it, so the close callback is not involved and the pointer stays
// valid for showing it again.
void TorviBoundaryPanel::closeLibraryDlg()
{
    if (m_pLibraryWindow)
        m_pLibraryWindow->Show(false);
}

void TorviBoundaryPanel::saveLibraries()
{
    if (m_pLibraryWindow)
        m_pLibraryWindow->m_pPanel->m_pTree->saveLibrary(2, wxString());
}

void TorviBoundaryPanel::boundaryLibraryCloseCallback()
{
    // Saving has to come first, since saveLibraries reaches the tree through the pointer that is
    // cleared next.
    saveLibraries();
    m_pLibraryWindow = nullptr;
}

void TorviBoundaryPanel::setBoundaryCallback(const LibraryBoundary& item)
{
    // A list without a selected row has no current boundary, whatever "id"
    // the working copy holds.
    if (m_boundariesListBox->GetSelection() == wxNOT_FOUND)
        return;
    // If the item cannot be sent onto the boundary, the method ends here and neither refreshes the
    // panel nor reports a modification.
    if (!boundary_panel::sendOntoBoundary(item.getParameterMap(), m_boundary))
        return;
    updateVariants();
    notifyModified();
    updateControls(false);
}

// Fills the item from the current boundary. If that depends on another one, the user is told, the
// item keeps its contents and false goes back to the library.
bool TorviBoundaryPanel::getBoundaryCallback(LibraryBoundary& item)
{
    ci::ParameterMap entry;
    if (!boundary_panel::takeFromBoundary(m_boundary, entry))
    {
        wxMessageDialog(
            this,
            translated("Selected boundary depends on another boundary. Please remove this dependency "
                       "before performing this operation."),
            translated("Error"), wxOK)
            .ShowModal();
        return false;
    }
    item.setParameterMap(entry);
    return true;
}

// Replaces whatever the vector held with the owner's boundaries, in their order. Without a
// callback the result is an empty list.
void TorviBoundaryPanel::getAllBoundariesCallback(std::vector<LibraryBoundary>& items)
{
    std::vector<ci::ParameterMap> boundaries;
    if (m_getBoundariesCallback)
        m_getBoundariesCallback(boundaries);
    items.resize(boundaries.size());
    for (std::size_t i = 0; i < boundaries.size(); ++i)
        items[i].setParameterMap(boundaries[i]);
}

} // namespace TorviKastelworksWidgets
