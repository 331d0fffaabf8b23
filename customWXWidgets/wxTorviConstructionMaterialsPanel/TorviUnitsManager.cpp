#include "wxTorviConstructionMaterialsPanel/TorviUnitsManager.h"

#include "wxTorviConstructionMaterials2/FieldNumberText.h"

#include "units_manager/UnitsManager.h"

#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/translation.h>

namespace TorviKastelworksWidgets
{

namespace
{

const wxString unboundFormat = "%.3f";

} // namespace

void TorviUnitsManager::setUnitsManager(const boost::shared_ptr<ci::UnitsManager>& manager)
{
    m_manager = manager;
    update();
}

void TorviUnitsManager::addUnit(wxTextCtrl* text, wxStaticText* unitLabel, const wxString& format,
                                const wxString& unit)
{
    m_unitIndex[text] = static_cast<int>(m_units.size());
    m_units.push_back(UnitHolder{text, unitLabel, format, unit});
    if (m_manager)
        relabel(m_units.back());
}

const TorviUnitsManager::UnitHolder* TorviUnitsManager::binding(const wxTextCtrl* text) const
{
    const auto it = m_unitIndex.find(text);
    return it == m_unitIndex.end() ? nullptr : &m_units[static_cast<size_t>(it->second)];
}

bool TorviUnitsManager::isRegistered(const wxTextCtrl* text) const
{
    return binding(text) != nullptr;
}

std::optional<wxString> TorviUnitsManager::shownText(const wxTextCtrl* text, double value) const
{
    if (!m_manager)
        return std::nullopt;
    const UnitHolder* holder = binding(text);
    if (holder == nullptr)
        return formatFieldNumber(unboundFormat, value);
    return formatFieldNumber(holder->format, m_manager->get(value, holder->unit.ToStdWstring()));
}

void TorviUnitsManager::updateValue(wxTextCtrl* text, double value) const
{
    if (text == nullptr)
        return;
    if (const std::optional<wxString> shown = shownText(text, value))
        text->ChangeValue(*shown);
}

std::optional<double> TorviUnitsManager::getValue(const wxTextCtrl* text) const
{
    if (!m_manager || text == nullptr)
        return std::nullopt;
    const std::optional<double> typed = parseFieldNumber(text->GetValue());
    if (!typed)
        return std::nullopt;
    const UnitHolder* holder = binding(text);
    if (holder == nullptr)
        return typed;
    return m_manager->getInverse(*typed, holder->unit.ToStdWstring());
}

void TorviUnitsManager::relabel(const UnitHolder& holder) const
{
    if (holder.unitLabel == nullptr)
        return;
    // The display unit as the catalogue shows it: the same text the panel
    // gave the label before any unit set was chosen.
    const wxString shown = wxGetTranslation(wxString(m_manager->getCurrentUnit(holder.unit.ToStdWstring())));
    if (holder.unitLabel->GetLabel() != shown)
        holder.unitLabel->SetLabel(shown);
}

void TorviUnitsManager::update()
{
    if (!m_manager)
        return;
    for (const UnitHolder& holder : m_units)
        relabel(holder);
}

} // namespace TorviKastelworksWidgets
