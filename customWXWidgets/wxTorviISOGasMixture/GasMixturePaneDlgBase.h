#pragma once

#include "wxTorviGraphicLayout/OkCancelDialog.h"

#include <wx/aui/framemanager.h>

class wxBoxSizer;
class wxPanel;

namespace TorviKastelworksWidgets
{

// What the layouts of both gas mixture dialogs share: one panel as the
// docking manager's centre pane, whose column opens with a spacer of 10
// pixels and ends with the centred OK / Cancel row. A layout base makes its
// controls on m_pCentrePanel, adds them to m_pColumn and then calls
// addButtonRow, so that they come before the buttons in the tab order.
class GasMixturePaneDlgBase : public OkCancelDialogBase
{
public:
    ~GasMixturePaneDlgBase() override;

    wxPanel* getCentrePanel() const { return m_pCentrePanel; }

protected:
    GasMixturePaneDlgBase(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                          const wxSize& size, long style);

    // Ends the layout: the button row, the centre pane and the centred dialog.
    void addButtonRow();

    wxAuiManager m_auiManager;
    wxPanel* m_pCentrePanel = nullptr;
    wxBoxSizer* m_pColumn = nullptr;
};

} // namespace TorviKastelworksWidgets
