/*
 * Adds the About item to the main window's last menu and shows the About dialog when it is chosen.
 * initMainFrame needs m_mainFrame set and its menu bar filled; it leaves behind the id and the
 * flag by which OnExit unbinds the handler.
 */
#include "TorviSoftware1App.h"

#include "SoftwareDescriptor.h"
#include "Translation.h"
#include "wxTorviAboutDlg/TorviAboutDlg.h"
#include "wxTorviGraphicLayout/TorviGraphicLayout.h"

#include <wx/frame.h>
#include <wx/menu.h>

namespace TorviKastelworksWidgets
{

void TorviSoftware1App::initMainFrame()
{
    // The flag keeps a second call from appending the item again.
    if (m_mainFrame == nullptr || m_bMenuItemsBound)
        return;
    wxMenuBar* menuBar = m_mainFrame->GetMenuBar();
    if (menuBar == nullptr || menuBar->GetMenuCount() == 0)
        return;
    // Menu positions count from zero: of four menus, the last is 3.
    wxMenu* menu = menuBar->GetMenu(menuBar->GetMenuCount() - 1);
    const wxString label =
        wxString(ci::Translation::getTranslation("About")) + wxT(" ") + productDisplayName + wxT("...");
    const wxMenuItem* item = menu->Append(wxID_ABOUT, label, wxEmptyString, wxITEM_NORMAL);
    m_aboutMenuItemId = item->GetId();
    // Bound on the application, which outlives the window and receives the
    // menu events that the window leaves unhandled.
    Bind(wxEVT_MENU, &TorviSoftware1App::OnAboutMenuItem, this, m_aboutMenuItemId);
    m_bMenuItemsBound = true;
}

void TorviSoftware1App::OnAboutMenuItem(wxCommandEvent&)
{
    wxString text;
    getVersion(text);
    TorviAboutDlg dialog(m_mainFrame, ci::SoftwareDescriptor(productDisplayName),
                         ci::SoftwareDistributor::none, text, wxEmptyString, wxString::FromUTF8(buildDate),
                         wxString(m_aboutIconFileName), m_graphicLayout);
    // Returns only once the dialog is closed, so it can live on the stack.
    dialog.ShowModal();
}

} // namespace TorviKastelworksWidgets
