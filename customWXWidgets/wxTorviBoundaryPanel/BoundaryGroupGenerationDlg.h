#pragma once

#include "wxTorviBoundaryPanel/TorviBoundaryPanelGUI.h"

#include <boost/shared_ptr.hpp>

#include <string>
#include <vector>

namespace TorviKastelworksWidgets
{

class TorviGraphicLayout;

// Puts several boundary conditions into one named group: the user picks
// boundaries from the list (entry i is boundary i) and types the group's name.
// The results are filled by OK only; the caller reads them once the modal loop
// returned wxID_OK. Any input is accepted, none of it trimmed.
class BoundaryGroupGenerationDlg : public BoundaryGroupGenerationDlgBase
{
public:
    BoundaryGroupGenerationDlg(wxWindow* parent, const std::vector<std::wstring>& boundaryNames,
                               const boost::shared_ptr<TorviGraphicLayout>& graphicLayout);

    // The selected entries, ascending.
    const std::vector<int>& getSelectedBoundaries() const { return m_selectedBoundaries; }
    const std::wstring& getGroupName() const { return m_groupName; }

protected:
    void OnOK(wxCommandEvent& event) override;

private:
    std::vector<std::wstring> m_boundaryNames;
    std::vector<int> m_selectedBoundaries;
    std::wstring m_groupName;
};

} // namespace TorviKastelworksWidgets
