// The glazing system window's window database: the file picked by "Load
// database", and the lists of glazing systems and glasses whose records
// replace the system or one of its panes.

#include "wxTorviISO15099GlazingSystem/TorviISO15099GlazingSystemFrame.h"

#include "wxTorviISO15099GlazingSystem/GlazingSystemRules.h"
#include "wxTorviISO15099GlazingSystem/TorviISO15099GridDlg.h"

#include "wxTorviFieldNotice/FieldNumberText.h"

#include "heat_conduction_2d/ISO15099GlazingSystem.h"
#include "units_manager/UnitsManager.h"
#include "wx_utility/gui/FileDialogFolders.h"

#include <wx/filedlg.h>
#include <wx/intl.h>

#include <algorithm>

namespace TorviKastelworksWidgets
{

namespace glazing_database_detail
{

// The headings contain Greek letters, so the bytes are decoded explicitly as UTF-8 rather than by
// the current locale.
wxString translated(const char* english)
{
    return wxGetTranslation(wxString::FromUTF8(english));
}

// Record names are wide text while the system stores narrow strings. The result is copied into a
// std::string, so it does not depend on the temporary conversion buffer.
std::string utf8Of(const std::wstring& text)
{
    return std::string(wxString(text).utf8_str());
}

} // namespace glazing_database_detail

using glazing_database_detail::translated;
using glazing_database_detail::utf8Of;

void TorviISO15099GlazingSystemFrame::OnLoadDatabase(wxCommandEvent& event)
{
    wxFileDialog dialog(this, "Select a file", wxEmptyString, wxEmptyString, "MDB files (*.mdb)|*.mdb",
                        wxFD_OPEN);
    if (ci::wx::showFileDialog(dialog, ci::wx::file_kind::glazingDatabase) == wxID_OK)
    {
        // The path is stored before the controls and the grid are refreshed; a cancelled dialog
        // leaves all three alone.
        m_strDatabasePath = dialog.GetPath().ToStdWstring();
        updateGlobalControls();
        generateInputGrid();
    }
    event.Skip();
}

void TorviISO15099GlazingSystemFrame::loadWindowDatabase(bool /*reload*/)
{
    // No window database format is read in this build.
}

void TorviISO15099GlazingSystemFrame::OnBrowse(wxCommandEvent& event)
{
    pickGlazingSystem();
    event.Skip();
}

void TorviISO15099GlazingSystemFrame::pickGlazingSystem()
{
    TorviISO15099GridDlg dialog(this, m_graphicLayout);
    std::vector<wxString> labels;
    std::vector<std::vector<wxString>> cells;
    // Rows are added in record order, because the selected row is later used directly as an index
    // into m_glazingSystemRecords.
    for (const GlazingSystemRecord& record : m_glazingSystemRecords)
    {
        labels.emplace_back(record.name);
        cells.push_back({wxString::Format("%i", static_cast<int>(record.panes.size()))});
    }
    dialog.fill({translated("Number of layers")}, labels, cells, translated("Glazing System List"));
    if (dialog.ShowModal() != wxID_OK)
        return;
    const int row = dialog.getSelectedRow();
    // The row is checked before it is used as an index; a negative one, as when nothing is
    // selected, changes nothing.
    if (row < 0 || row >= static_cast<int>(m_glazingSystemRecords.size()))
        return;
    updateGlazingSystem(m_glazingSystemRecords[static_cast<std::size_t>(row)]);
    // Reached only after the system has been replaced, so cancelling reports no change.
    parameterChanged();
}

// Replaces the edited system in order: first the pane count, then the global values, then gaps and
// panes. The count must come first, because the later steps write by index into lists of that
// size.
void TorviISO15099GlazingSystemFrame::updateGlazingSystem(const GlazingSystemRecord& record)
{
    ci::heat_conduction_2d::ISO15099GlazingSystem& system = *m_glazingSystem;
    // A record of fewer than two panes gives the smallest system the window edits.
    changeGlazingNumLayers(std::max(2, static_cast<int>(record.panes.size())));
    system.name = utf8Of(record.name);
    // A record height of 1500 is stored as 1.5.
    system.h = record.height / 1000.0;
    system.gamma = glazing_rules::degreesToTilt(record.tilt);
    updateGlobalControls();
    const std::size_t gaps = system.gas_type.size();
    // Bounded by both the record's gaps and the system's, so a longer record cannot write past the
    // lists. Gap i lies between panes i and i + 1, at thickness index 2i + 1: gap 1 is entry 3.
    for (std::size_t i = 0; i < record.gaps.size() && i < gaps; ++i)
    {
        if (i < record.gapWidths.size())
            system.thickness[2 * i + 1] = record.gapWidths[i];
        system.gas_type[i] = ci::heat_conduction_2d::GasMixture;
    }
    for (std::size_t k = 0; k < record.panes.size(); ++k)
    {
        // A pane of the record is only an index into m_glassRecords. If it is out of range, the
        // pane keeps the values it had after the resize.
        const int glass = record.panes[k];
        if (glass >= 0 && glass < static_cast<int>(m_glassRecords.size()))
            updateGlassLayer(static_cast<int>(k), m_glassRecords[static_cast<std::size_t>(glass)]);
    }
}

// Copies one glass into a pane's slots in the parallel lists. Pane 1 takes thickness entry 2 and
// emissivity entries 2 and 3. It does not call parameterChanged, so a caller can update several
// panes and report once.
void TorviISO15099GlazingSystemFrame::updateGlassLayer(int pane, const GlassRecord& record)
{
    ci::heat_conduction_2d::ISO15099GlazingSystem& system = *m_glazingSystem;
    // The ta list has one entry per pane, so its size serves as the pane count.
    if (pane < 0 || pane >= static_cast<int>(system.ta.size()))
        return;
    const std::size_t k = static_cast<std::size_t>(pane);
    system.glass_name[k] = utf8Of(record.name);
    system.thickness[2 * k] = record.thickness;
    system.ta[k] = record.ta;
    system.e[2 * k] = record.e1;
    system.e[2 * k + 1] = record.e2;
    system.glass_conductivity[k] = record.conductivity;
    // e1 and e2 were just written in the record's own order, so a flip left over from the previous
    // glass must not carry over.
    system.glass_flip[k] = false;
}

void TorviISO15099GlazingSystemFrame::updateGapLayer(int gap, const GapRecord& /*record*/, float width)
{
    ci::heat_conduction_2d::ISO15099GlazingSystem& system = *m_glazingSystem;
    // The gas type list has one entry per gap, so its size is the limit here.
    if (gap < 0 || gap >= static_cast<int>(system.gas_type.size()))
        return;
    system.thickness[2 * static_cast<std::size_t>(gap) + 1] = width;
    system.gas_type[static_cast<std::size_t>(gap)] = ci::heat_conduction_2d::GasMixture;
}

// The row is a layer index, not a pane number: even rows are panes and odd rows are gaps, which
// are ignored. Row 4, for example, is pane 2.
void TorviISO15099GlazingSystemFrame::pickGlassForPane(int row)
{
    if (row < 0 || row % 2 != 0 || row >= static_cast<int>(m_glazingSystem->thickness.size()))
        return;
    // This helper and the next test m_unitsManager at each call, since the frame may have none.
    const auto unitOf = [this](const wchar_t* key)
    { return m_unitsManager ? wxString(m_unitsManager->getCurrentUnit(key)) : wxString(key); };
    const auto shown = [this](float value, const wchar_t* key)
    { return formatFieldNumber("%.4f", m_unitsManager ? m_unitsManager->get(value, key) : value); };
    TorviISO15099GridDlg dialog(this, m_graphicLayout);
    std::vector<wxString> labels;
    std::vector<std::vector<wxString>> cells;
    for (const GlassRecord& glass : m_glassRecords)
    {
        labels.emplace_back(glass.name);
        // The cell order must match the five headings passed to fill below; thickness and
        // conductivity go through the units manager, while the other three are shown as stored.
        cells.push_back({shown(glass.thickness, L"mm"), formatFieldNumber("%.4f", glass.ta),
                         formatFieldNumber("%.4f", glass.e1), formatFieldNumber("%.4f", glass.e2),
                         shown(glass.conductivity, L"W/mK")});
    }
    dialog.fill({translated("Thickness") + " [" + unitOf(L"mm") + "]", translated("τir"), translated("ε1"),
                 translated("ε2"), translated("λ") + " [" + unitOf(L"W/mK") + "]"},
                labels, cells, translated("Glass List"));
    if (dialog.ShowModal() != wxID_OK)
        return;
    const int chosen = dialog.getSelectedRow();
    // As with the system list, the row doubles as the record index, so it is checked against the
    // record count first.
    if (chosen < 0 || chosen >= static_cast<int>(m_glassRecords.size()))
        return;
    // Halving turns the layer row into a pane number, exact because odd rows were turned away at
    // the start.
    updateGlassLayer(row / 2, m_glassRecords[static_cast<std::size_t>(chosen)]);
    parameterChanged();
}

} // namespace TorviKastelworksWidgets
