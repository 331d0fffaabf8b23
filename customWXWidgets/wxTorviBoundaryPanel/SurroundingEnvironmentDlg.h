#pragma once

#include "wxTorviBoundaryPanel/TorviBoundaryPanelGUI.h"

#include <boost/shared_ptr.hpp>

namespace TorviKastelworksWidgets
{

class TorviGraphicLayout;

// The modal "TS 11300 Table" of unheated spaces and their reduction factors
// Ft,k: selecting a cell picks its row's factor and ends the dialog with
// wxID_OK. The caller reads m_fFactor after wxID_OK.
class SurroundingEnvironmentDlg : public SurroundingEnvironmentDlgBase
{
public:
    SurroundingEnvironmentDlg(wxWindow* parent, const boost::shared_ptr<TorviGraphicLayout>& layout);

    wxGrid* grid() const { return m_grid; }

    float m_fFactor = 1.0f;
    // Set once the table is built: selections while rows are appended are
    // not picks.
    bool m_bReady = false;

protected:
    void OnGridSelectCell(wxGridEvent& event) override;
};

} // namespace TorviKastelworksWidgets
