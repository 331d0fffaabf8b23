#pragma once

// What the materials browser tests on real windows share: scratch data
// folders, the resource folder as the working folder, and the events a user
// sends to the browser's lists, buttons and pages.

#include "../../ci/support/ScratchFolder.h"

#include "GuiTestEnvironment.h"
#include "wxTorviConstructionMaterials2/TorviConstructionMaterialsWidget.h"
#include "wxTorviTextCtrl/TorviTextCtrl.h"

#include <wx/aui/auibook.h>
#include <wx/event.h>
#include <wx/filefn.h>
#include <wx/listbox.h>
#include <wx/string.h>

#include <string>
#include <vector>

namespace materials_test
{

using ci::test::ScratchFolder;

// The folder's path as the browser's init takes it.
inline wxString wxPathOf(const ScratchFolder& folder)
{
    return wxString(folder.path().string());
}

inline std::string fileIn(const ScratchFolder& folder, const std::string& name)
{
    return (folder.path() / name).string();
}

// The trees read their icons from the resource folder, the program's
// working folder.
class InResourceFolder
{
public:
    InResourceFolder() : m_saved(wxGetCwd()) { wxSetWorkingDirectory(VELTRIN_RESOURCE_DIR); }
    ~InResourceFolder() { wxSetWorkingDirectory(m_saved); }
    InResourceFolder(const InResourceFolder&) = delete;
    InResourceFolder& operator=(const InResourceFolder&) = delete;

private:
    wxString m_saved;
};

// Selects the row as a click does, with the list's event.
inline void selectRow(wxListBox* list, int index)
{
    list->SetSelection(index);
    wxCommandEvent event(wxEVT_LISTBOX, list->GetId());
    event.SetEventObject(list);
    event.SetInt(index);
    list->ProcessWindowEvent(event);
    ci::test::processPendingEvents();
}

inline void sendCommand(wxWindow* window, wxEventType type)
{
    wxCommandEvent event(type, window->GetId());
    event.SetEventObject(window);
    window->ProcessWindowEvent(event);
    ci::test::processPendingEvents();
}

inline void pressOn(wxWindow* window)
{
    wxMouseEvent event(wxEVT_LEFT_DOWN);
    event.SetEventObject(window);
    window->ProcessWindowEvent(event);
    ci::test::processPendingEvents();
}

inline void showPage(TorviKastelworksWidgets::TorviConstructionMaterialsWidget& browser, wxWindow* page)
{
    browser.m_pNotebook->SetSelection(browser.m_pNotebook->GetPageIndex(page));
    ci::test::processPendingEvents();
}

// The name, λ, correction, ε and μ fields, as a page fills them.
inline std::vector<wxString>
pageResults(const TorviKastelworksWidgets::TorviConstructionMaterialsWidget& browser)
{
    return {browser.m_pNameCtrl->GetValue(), browser.m_pBaseConductivityCtrl->GetValue(),
            browser.m_pCorrectionCtrl->GetValue(), browser.m_pEmissivityCtrl->GetValue(),
            browser.m_pVapourDiffusionCtrl->GetValue()};
}

} // namespace materials_test
