#pragma once

#include "wxTorviBoundaryPanel/TorviBoundaryPanelGUI.h"

#include "heat_conduction_2d/Climatic.h"

#include <boost/shared_ptr.hpp>

#include <cstddef>
#include <string>
#include <vector>

namespace TorviKastelworksWidgets
{

class TorviGraphicLayout;

// The modal "Towns" dialog: the towns of one country, filtered as the user
// types (a case-folded search anywhere in a town's line).
class TownDlg : public TownDlgBase
{
public:
    TownDlg(wxWindow* parent, const std::vector<ci::heat_conduction_2d::ClimaticTown>& towns,
            const boost::shared_ptr<TorviGraphicLayout>& graphicLayout);
    ~TownDlg() override;

    // The selected town's index in the towns given, -1 without a selection;
    // its altitude in metres, 0 without a selection.
    int town() const;
    float altitude() const;

protected:
    void OnInitDialog(wxInitDialogEvent& event) override;
    void OnFilterText(wxCommandEvent& event);

private:
    void fillList(const wxArrayString& lines);

    std::vector<ci::heat_conduction_2d::ClimaticTown> m_vTowns;
    std::vector<std::wstring> m_vNames;
    std::vector<std::wstring> m_vLowerNames;
    // While a filter is active, the town of each list entry; empty while every
    // town is listed.
    std::vector<std::size_t> m_vFilterIndex;
};

} // namespace TorviKastelworksWidgets
