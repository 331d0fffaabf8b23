#include "wxTorviBoundaryPanel/TownDlg.h"

#include "wxTorviBoundaryPanel/BoundaryFormResources.h"
#include "wxTorviBoundaryPanel/ClimaticZoneRules.h"

#include "wxTorviGraphicLayout/TorviGraphicLayout.h"
#include "wxTorviTextCtrl/TorviTextCtrl.h"

#include <wx/arrstr.h>
#include <wx/listbox.h>

namespace TorviKastelworksWidgets
{

TownDlg::TownDlg(wxWindow* parent, const std::vector<ci::heat_conduction_2d::ClimaticTown>& towns,
                 const boost::shared_ptr<TorviGraphicLayout>& graphicLayout)
    : TownDlgBase(parent, wxID_ANY, boundary_forms::translated("Towns"), wxDefaultPosition, wxSize(400, 300),
                  wxDEFAULT_DIALOG_STYLE),
      m_vTowns(towns)
{
    if (graphicLayout)
    {
        graphicLayout->initControl(static_cast<wxWindow*>(this));
        graphicLayout->initWindowChildren(this);
    }
    m_searchText->Bind(wxEVT_TEXT, &TownDlg::OnFilterText, this);
}

TownDlg::~TownDlg()
{
    m_searchText->Unbind(wxEVT_TEXT, &TownDlg::OnFilterText, this);
}

void TownDlg::OnInitDialog(wxInitDialogEvent& /*event*/)
{
    Freeze();
    m_vNames.clear();
    m_vLowerNames.clear();
    m_vNames.reserve(m_vTowns.size());
    m_vLowerNames.reserve(m_vTowns.size());
    wxArrayString lines;
    lines.reserve(m_vTowns.size());
    for (const auto& town : m_vTowns)
    {
        m_vNames.push_back(climatic_zone::townLine(town));
        m_vLowerNames.push_back(climatic_zone::foldedTownLine(m_vNames.back()));
        lines.push_back(m_vNames.back());
    }
    fillList(lines);
    Thaw();
}

void TownDlg::OnFilterText(wxCommandEvent& event)
{
    m_townsListBox->Freeze();
    m_vFilterIndex.clear();
    const std::wstring filter = event.GetString().ToStdWstring();
    wxArrayString lines;
    if (filter.empty())
    {
        lines.reserve(m_vNames.size());
        for (const auto& name : m_vNames)
            lines.push_back(name);
    }
    else
    {
        m_vFilterIndex = climatic_zone::matchingTowns(m_vLowerNames, filter);
        lines.reserve(m_vFilterIndex.size());
        for (const std::size_t k : m_vFilterIndex)
            lines.push_back(m_vNames[k]);
    }
    fillList(lines);
    m_townsListBox->Thaw();
}

void TownDlg::fillList(const wxArrayString& lines)
{
    m_townsListBox->Set(lines);
    if (!lines.empty())
        m_townsListBox->SetSelection(0);
}

int TownDlg::town() const
{
    const int selection = m_townsListBox->GetSelection();
    if (selection < 0)
        return -1;
    const auto entry = static_cast<std::size_t>(selection);
    if (m_vFilterIndex.empty())
        return entry < m_vTowns.size() ? selection : -1;
    return entry < m_vFilterIndex.size() ? static_cast<int>(m_vFilterIndex[entry]) : -1;
}

float TownDlg::altitude() const
{
    const int index = town();
    return index < 0 ? 0.0f : m_vTowns[static_cast<std::size_t>(index)].m_fAltitude;
}

} // namespace TorviKastelworksWidgets
