#pragma once

// Lets the user pick one or more material names from a list, shown in the
// given order with duplicates. The names picked are read from
// `m_selectedNames` after ShowModal returned wxID_OK; they stay empty
// otherwise.

#include "MaterialSelectionBaseDlg.h"

#include <string>
#include <vector>

namespace Veltrin
{

class MaterialSelectionDlg : public MaterialSelectionBaseDlg
{
public:
    MaterialSelectionDlg(wxWindow* parent, const std::vector<std::wstring>& names);

    // In list order, whatever the order of the clicks.
    std::vector<std::wstring> m_selectedNames;

protected:
    void OnOK(wxCommandEvent& event) override;
};

} // namespace Veltrin
