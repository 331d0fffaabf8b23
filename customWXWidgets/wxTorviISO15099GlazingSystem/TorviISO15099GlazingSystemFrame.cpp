// The glazing system window: construction, the panel's global values, the
// grid of panes and gaps with its edits, and "Click to fill".

#include "wxTorviISO15099GlazingSystem/TorviISO15099GlazingSystemFrame.h"

#include "wxTorviISO15099GlazingSystem/GlazingGapMixture.h"
#include "wxTorviISO15099GlazingSystem/GlazingSystemRules.h"

#include "wxTorviFieldNotice/FieldNumberText.h"
#include "wxTorviGraphicLayout/DialogEscape.h"
#include "wxTorviGraphicLayout/TorviGraphicLayout.h"
#include "wxTorviParamsPanel/TorviParamsPanel.h"

#include "heat_conduction_2d/GasNames.h"
#include "heat_conduction_2d/GlazingGapsISO15099.h"
#include "heat_conduction_2d/ISO15099GlazingSystem.h"
#include "heat_conduction_2d/Material.h"
#include "parameter/Descriptors.h"
#include "parameter/Parameters.h"
#include "units_manager/UnitsManager.h"

#include <boost/make_shared.hpp>

#include <wx/button.h>
#include <wx/grid.h>
#include <wx/intl.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/wupdlock.h>

#include <algorithm>
#include <optional>

namespace TorviKastelworksWidgets
{

namespace glazing_frame_detail
{

using ci::heat_conduction_2d::GasType;
using ci::heat_conduction_2d::ISO15099GlazingSystem;

// The source text is read as UTF-8 because some labels, such as "τir" and "ε1", are not ASCII and
// would depend on the locale otherwise.
wxString tr(const char* english)
{
    return wxGetTranslation(wxString::FromUTF8(english));
}

// The system keeps its names as UTF-8 while the panel works with wide strings; this and utf8() are
// the two directions of that crossing. Bytes that are not valid UTF-8 come out as an empty string.
std::wstring wide(const std::string& utf8)
{
    return wxString::FromUTF8(utf8).ToStdWstring();
}

std::string utf8(const wxString& text)
{
    return std::string(text.utf8_str());
}

// Rounding to four decimals affects the display alone: the system keeps the full value until the
// user edits the cell.
wxString cellNumber(double value)
{
    return formatFieldNumber("%.4f", value);
}

// Sets the flag for the lifetime of the scope, whatever leaves it.
class FlagScope
{
public:
    explicit FlagScope(bool& flag) : m_flag(flag), m_previous(flag) { m_flag = true; }
    // Puts back the value found on entry rather than false, so an inner scope can end without
    // clearing the flag of an outer one.
    ~FlagScope() { m_flag = m_previous; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    bool& m_flag;
    bool m_previous;
};

// The order matters as well as the values: the rows code blanks the range Flip to ε2 for a gap,
// and the edit handler treats τir to λ as numbers for a pane. ValueColumns is the count of the
// columns before it and so also the index, 7, of the "Click to fill" column appended after them.
enum Column
{
    NameColumn = 0,
    ThicknessColumn = 1,
    FlipColumn = 2,
    TransmittanceColumn = 3,
    FrontEmissivityColumn = 4,
    BackEmissivityColumn = 5,
    ConductivityColumn = 6,
    ValueColumns = 7
};

// Dark backgrounds tell the cells apart: kInactiveCell for pane properties a gap does not have,
// kResultCell for a gap's computed conductivity.
const wxColour kInactiveCell(40, 40, 40);
const wxColour kResultCell(55, 40, 40);
const wxColour kFillCell(60, 60, 60);
const wxColour kBrowseCell(20, 20, 20);

// The entries come from gasTypeToName, and the edit handler turns the chosen text back with
// gasNameToType, so the list must keep using those names.
wxArrayString gasChoices()
{
    wxArrayString choices;
    for (GasType type : {ci::heat_conduction_2d::GasAir, ci::heat_conduction_2d::GasArgon,
                         ci::heat_conduction_2d::GasKrypton, ci::heat_conduction_2d::GasXenon,
                         ci::heat_conduction_2d::GasMixture})
    {
        std::wstring name;
        ci::heat_conduction_2d::gasTypeToName(type, name);
        choices.Add(name);
    }
    return choices;
}

// A mixture is named from its components, another gas from its type. The gap index must be below
// the size of gas_type, and of gas_mixture when the gap holds a mixture.
wxString gapGasText(const ISO15099GlazingSystem& system, std::size_t gap)
{
    std::wstring name;
    if (system.gas_type[gap] == ci::heat_conduction_2d::GasMixture)
        ci::heat_conduction_2d::gasMixtureToName(system.gas_mixture[gap], name);
    else
        ci::heat_conduction_2d::gasTypeToName(system.gas_type[gap], name);
    return name;
}

} // namespace glazing_frame_detail

using namespace glazing_frame_detail;
using ci::heat_conduction_2d::ISO15099GlazingSystem;

// The frame edits its own copy of the system, so the caller's object is not changed by edits made
// here. The system, the units manager, the layout and the callback may each be empty; the code
// tests for that before using them.
TorviISO15099GlazingSystemFrame::TorviISO15099GlazingSystemFrame(
    wxWindow* parent, const boost::shared_ptr<ISO15099GlazingSystem>& system,
    const boost::shared_ptr<ci::UnitsManager>& unitsManager,
    const boost::shared_ptr<TorviGraphicLayout>& layout, const std::wstring& databasePath,
    const MaterialCallback& materialCallback)
    : TorviISO15099GlazingSystemBaseFrame(parent, wxID_ANY, tr("ISO 15099 Glazing System"), wxDefaultPosition,
                                          wxSize(721, 500),
                                          wxDEFAULT_FRAME_STYLE | wxFRAME_FLOAT_ON_PARENT | wxTAB_TRAVERSAL),
      m_unitsManager(unitsManager), m_graphicLayout(layout),
      m_glazingSystem(boost::make_shared<ISO15099GlazingSystem>()), m_strDatabasePath(databasePath),
      m_materialCallback(materialCallback)
{
    if (system)
        *m_glazingSystem = *system;
    // A stored system may be malformed: every row indexes its lists.
    changeGlazingNumLayers(glazing_rules::paneCountOf(*m_glazingSystem));

    // Hiding through the sizer also takes the button out of the layout, so no gap is left where it
    // would stand.
    m_pBaseSizer->Hide(m_pBrowseButton);

    if (m_graphicLayout)
        m_pParamsPanel->setGraphicLayout(m_graphicLayout);
    // Fills the panel before the callback is set. It also records the units set on show, which
    // later calls compare with the current one.
    showGlobalValues(true);
    // The panel reports from inside its control's handler; the panel and the
    // grid are rebuilt after it.
    m_pParamsPanel->setParamsChangedCallback(
        [this]
        {
            // The flag is tested at the moment of the report, because by the time the queued call
            // runs the rebuild is over and the flag is down again.
            if (!m_bRebuilding)
                CallAfter([this] { parameterChanged(); });
        });

    // Three of these settings differ from the base layout: rows cannot be resized by dragging, row
    // labels are 150 wide instead of 80, and cells align right instead of left.
    m_pInputGrid->EnableGridLines(true);
    m_pInputGrid->EnableDragGridSize(false);
    m_pInputGrid->SetMargins(0, 0);
    m_pInputGrid->EnableDragColMove(false);
    m_pInputGrid->EnableDragColSize(true);
    m_pInputGrid->SetColLabelSize(30);
    m_pInputGrid->SetColLabelAlignment(wxALIGN_CENTER, wxALIGN_CENTER);
    m_pInputGrid->EnableDragRowSize(false);
    m_pInputGrid->SetRowLabelSize(150);
    m_pInputGrid->SetRowLabelAlignment(wxALIGN_CENTER, wxALIGN_CENTER);
    m_pInputGrid->SetDefaultCellAlignment(wxALIGN_RIGHT, wxALIGN_TOP);

    if (m_graphicLayout)
    {
        m_graphicLayout->initControl(static_cast<wxWindow*>(this));
        m_graphicLayout->initWindowChildren(this);
        m_graphicLayout->initWindowChildren(m_pBasePanel);
    }

    updateGlobalControls();
    generateInputGrid();

    // The base class binds the cell click; the cell change belongs to this class, so the
    // destructor here has to unbind it.
    m_pInputGrid->Bind(wxEVT_GRID_CELL_CHANGED, &TorviISO15099GlazingSystemFrame::OnInputGridCellChange,
                       this);
    closeOnEscape(*this);
}

// The position is settled before Show, so the window does not appear in one place and then move.
void TorviISO15099GlazingSystemFrame::showAt(const wxRect& first)
{
    m_placement.placeForShow(first);
    Show();
}

// The grid is a child window and outlives this part of the object, since the base classes destroy
// it later. Unbinding here keeps it from calling a handler whose class is already gone.
TorviISO15099GlazingSystemFrame::~TorviISO15099GlazingSystemFrame()
{
    m_pInputGrid->Unbind(wxEVT_GRID_CELL_CHANGED, &TorviISO15099GlazingSystemFrame::OnInputGridCellChange,
                         this);
}

// The "bind" keys are the contract with globalParameters and parameterChanged, which write and
// read the values under the same names. The texts are translated once, so a later change of
// language does not reach them. The height has no unit here because that depends on the current
// units set.
const std::vector<ci::ParameterMap>& TorviISO15099GlazingSystemFrame::getParamDescriptors()
{
    // Built on the first call, on the GUI thread, and kept until exit.
    static const std::vector<ci::ParameterMap> m_paramDescriptors = []
    {
        const auto text = [](const char* english) { return tr(english).ToStdWstring(); };
        return std::vector<ci::ParameterMap>{
            {{"bind", std::string("name")},
             {"type", std::string("string")},
             {"name", text("Name")},
             {"default", text("Glazing System")}},
            {{"bind", std::string("tilt")},
             {"type", std::string("double")},
             {"name", text("Tilt")},
             {"unit", text("°")},
             {"format", std::wstring(L"%.2f")},
             {"default", 90.0},
             {"min", 0.0},
             {"max", 90.0}},
            {{"bind", std::string("layers")},
             {"type", std::string("int")},
             {"name", text("Layers")},
             {"default", 2},
             {"min", 2},
             {"max", 10}},
            {{"bind", std::string("height")},
             {"type", std::string("double")},
             {"name", text("Height")},
             {"format", std::wstring(L"%.2f")},
             {"default", 1000.0},
             {"min", 0.0},
             {"max", 100000.0}},
            {{"bind", std::string("environment")},
             {"type", std::string("choice")},
             {"name", text("Environmental conditions")},
             {"choices", ci::ChoiceList{{text("NFRC 100-2010 Winter"), glazing_rules::kWinterKey},
                                        {text("NFRC 100-2010 Summer"), glazing_rules::kSummerKey}}},
             {"default", std::string(glazing_rules::kWinterKey)}}};
    }();
    return m_paramDescriptors;
}

// Works on a copy, so the shared static list stays free of units. It reads m_strHeightUnit, which
// showGlobalValues must have set beforehand.
std::vector<ci::ParameterMap> TorviISO15099GlazingSystemFrame::descriptorsForCurrentUnits() const
{
    std::vector<ci::ParameterMap> descriptors = getParamDescriptors();
    for (ci::ParameterMap& descriptor : descriptors)
    {
        std::string bind;
        ci::get_param("bind", descriptor, bind);
        if (bind == "height")
            descriptor["unit"] = m_strHeightUnit;
    }
    return descriptors;
}

// Without a units manager the result is an empty name each time, so comparisons with
// m_strShownUnitsSet find no change and the panel keeps its plain millimetres.
std::wstring TorviISO15099GlazingSystemFrame::currentUnitsSet() const
{
    return m_unitsManager ? m_unitsManager->getCurrentUnitsSet() : std::wstring();
}

// Translates the system into the panel's terms: height in the current unit, tilt in degrees,
// layers as a number of panes. parameterChanged does the reverse.
ci::ParameterMap TorviISO15099GlazingSystemFrame::globalParameters() const
{
    const ISO15099GlazingSystem& system = *m_glazingSystem;
    ci::ParameterMap parameters;
    parameters["name"] = wide(system.name);
    parameters["height"] = m_unitsManager ? m_unitsManager->get(system.h, L"mm") : system.h;
    parameters["tilt"] = glazing_rules::tiltToDegrees(system.gamma);
    // The thickness list alternates pane, gap, pane, so n panes take 2n - 1 entries: 5 entries
    // give (5 + 1) / 2 = 3 panes.
    parameters["layers"] = static_cast<int>((system.thickness.size() + 1) / 2);
    std::string environment;
    glazing_rules::glazingToEnvironment(system, environment);
    parameters["environment"] = environment;
    return parameters;
}

// Writes the system's values into the panel. The flag makes the panel's own change reports during
// this be ignored, as they would otherwise queue another rebuild. The unit label and the units set
// are recorded together with the values, so heightFromPanel can tell later what the shown number
// means.
void TorviISO15099GlazingSystemFrame::showGlobalValues(bool withDescriptors)
{
    const FlagScope rebuilding(m_bRebuilding);
    m_strHeightUnit = m_unitsManager ? m_unitsManager->getCurrentUnit(L"mm") : std::wstring(L"mm");
    m_strShownUnitsSet = currentUnitsSet();
    if (withDescriptors)
        m_pParamsPanel->setDescriptors(descriptorsForCurrentUnits(), globalParameters());
    else
        m_pParamsPanel->setParameters(globalParameters());
}

void TorviISO15099GlazingSystemFrame::followHeightUnit()
{
    // The panel's height is in the unit of the set it was shown in: after a
    // change of set it is shown again, with the new unit's label.
    if (currentUnitsSet() == m_strShownUnitsSet)
        return;
    showGlobalValues(true);
}

// Converts with a temporary manager set to the units set the panel was shown in, not the current
// one. If the panel shows 1000 in millimetres and the current set has since changed to one in
// inches, converting with the current set would store 25400 mm instead of 1000.
double TorviISO15099GlazingSystemFrame::heightFromPanel(double shown) const
{
    if (!m_unitsManager)
        return shown;
    ci::UnitsManager shownIn;
    shownIn.setCurrentUnitsSet(m_strShownUnitsSet);
    return shownIn.getInverse(shown, L"mm");
}

// The common path after any edit, in the panel, the grid or the mixture dialog: panel values go
// into the system, then the panel and the grid are shown again from it. It rebuilds the controls
// that raise the events, so the handlers queue it with CallAfter instead of calling it directly.
void TorviISO15099GlazingSystemFrame::parameterChanged()
{
    if (m_bRebuilding)
        return;
    const ci::ParameterMap parameters = m_pParamsPanel->getParameters(false);
    ISO15099GlazingSystem& system = *m_glazingSystem;
    std::wstring name;
    if (ci::get_param("name", parameters, name))
        system.name = utf8(name);
    // The height must be read before updateGlobalControls, which replaces the record of the units
    // set that the shown number belongs to.
    if (parameters.count("height"))
        system.h = heightFromPanel(ci::dparam("height", parameters));
    if (parameters.count("tilt"))
        system.gamma = glazing_rules::degreesToTilt(ci::dparam("tilt", parameters));
    // Changing the count resizes the lists behind the rows, so the grid stays out of step with the
    // system until generateInputGrid runs below.
    if (parameters.count("layers"))
        changeGlazingNumLayers(ci::iparam("layers", parameters));
    std::string environment;
    ci::get_param("environment", parameters, environment);
    glazing_rules::environmentToGlazing(environment, system);
    updateGlobalControls();
    generateInputGrid();
}

// Replaces the descriptors just when the units set has changed, since the unit label is part of
// them; otherwise new values are enough.
void TorviISO15099GlazingSystemFrame::updateGlobalControls()
{
    showGlobalValues(currentUnitsSet() != m_strShownUnitsSet);
    m_pBrowseButton->Enable(m_bDatabaseLoaded);
}

// Serves both the count found in a stored system and the one typed in the panel. The grid has to
// be regenerated afterwards, because its number of rows follows the lists.
void TorviISO15099GlazingSystemFrame::changeGlazingNumLayers(int panes)
{
    glazing_rules::resizeGlazingLayers(*m_glazingSystem, panes, utf8(tr("Glass")));
}

void TorviISO15099GlazingSystemFrame::solve()
{
    // Only a successful solve gives values that belong to this system: a
    // refused one leaves the list as it was or resets it to 1.
    std::vector<double> results;
    // One result per gap is required, so that m_gapResults[k] belongs to gap k.
    const std::size_t gaps = m_glazingSystem->gas_type.size();
    if (ci::heat_conduction_2d::gasISO15099(*m_glazingSystem, results, nullptr) && results.size() == gaps)
        m_gapResults = std::move(results);
    else
        m_gapResults.clear();
}

// Rebuilds the grid from the system in a fixed order: columns and labels, solve, rows, then sizes.
// The solve comes before the rows because they print its results, and the sizes come last because
// they are measured from the cell texts.
void TorviISO15099GlazingSystemFrame::generateInputGrid()
{
    // Right after updateGlobalControls this finds nothing to do. It matters when the grid is
    // rebuilt by itself after a change of units, as panel and grid would then show different sets.
    followHeightUnit();
    // Closing an open editor below can raise a cell change event; the flag makes
    // OnInputGridCellChange ignore it, so the rebuild does not queue another one.
    const FlagScope rebuilding(m_bRebuilding);
    {
        // Two locks with different spans: the batch ends before the columns are measured, while
        // the frame stays frozen until the final layout, so the steps between are not painted.
        const wxWindowUpdateLocker frozen(this);
        {
            const wxGridUpdateLocker batch(m_pInputGrid);
            // The editor has to close before the column it stands in is deleted.
            if (m_pInputGrid->IsCellEditControlEnabled())
                m_pInputGrid->DisableCellEditControl();
            // Old cell texts, editors and colours go with the columns, which lets the rows be kept
            // when their number has not changed.
            if (m_pInputGrid->GetNumberCols() > 0)
                m_pInputGrid->DeleteCols(0, m_pInputGrid->GetNumberCols());
            m_pInputGrid->AppendCols(ValueColumns);
            // Without a units manager the key itself serves as the label, matching the unconverted
            // values in the cells.
            const auto unitOf = [this](const wchar_t* key)
            { return m_unitsManager ? wxString(m_unitsManager->getCurrentUnit(key)) : wxString(key); };
            m_pInputGrid->SetColLabelValue(NameColumn, tr("Name"));
            m_pInputGrid->SetColLabelValue(ThicknessColumn, tr("Thickness") + " [" + unitOf(L"mm") + "]");
            m_pInputGrid->SetColLabelValue(FlipColumn, tr("Flip"));
            m_pInputGrid->SetColLabelValue(TransmittanceColumn, tr("τir"));
            m_pInputGrid->SetColLabelValue(FrontEmissivityColumn, tr("ε1"));
            m_pInputGrid->SetColLabelValue(BackEmissivityColumn, tr("ε2"));
            m_pInputGrid->SetColLabelValue(ConductivityColumn, tr("λ") + " [" + unitOf(L"W/mK") + "]");
            m_pInputGrid->AppendCols(1);
            m_iFillCol = ValueColumns;
            m_pInputGrid->SetColLabelValue(m_iFillCol, wxEmptyString);
            solve();
            generateInputGridRows();
        }

        m_pInputGrid->AutoSizeColumns(true);
        std::vector<int> widths;
        int sum = 0;
        for (int c = 0; c < m_pInputGrid->GetNumberCols(); ++c)
        {
            widths.push_back(m_pInputGrid->GetColSize(c));
            sum += widths.back();
        }
        // What remains of the client width after a margin of 10, the row labels and the columns: a
        // width of 700 with labels of 150 and columns summing to 480 leaves 60. The value is
        // negative when the columns are already too wide.
        const int spare = GetClientSize().x - 10 - m_pInputGrid->GetRowLabelSize() - sum;
        const std::vector<int> shared = glazing_rules::shareSpareWidth(widths, spare);
        for (std::size_t c = 0; c < shared.size(); ++c)
            m_pInputGrid->SetColSize(static_cast<int>(c), shared[c]);
        m_pInputGrid->AutoSizeRows(true);
        // Drops the cached best size so that the layouts below ask the grid for its new one.
        m_pInputGrid->InvalidateBestSize();
        m_pBasePanel->Layout();
        Layout();
    }
}

// Even rows are panes and odd rows are gaps, and both use k = row / 2 as their index: rows 0 to 4
// are pane 0, gap 0, pane 1, gap 1, pane 2. The lists for panes and gaps are indexed by k, the
// thickness list by the row itself.
void TorviISO15099GlazingSystemFrame::generateInputGridRows()
{
    const ISO15099GlazingSystem& system = *m_glazingSystem;
    const int layers = static_cast<int>(system.thickness.size());
    if (m_pInputGrid->GetNumberRows() != layers)
    {
        if (m_pInputGrid->GetNumberRows() > 0)
            m_pInputGrid->DeleteRows(0, m_pInputGrid->GetNumberRows());
        m_pInputGrid->AppendRows(layers);
    }
    // The flip cells must hold one of these two texts, as the check editor reads its state from
    // them, and the edit handler compares with the same "yes".
    const wxString yes = tr("yes");
    const wxString no = tr("no");
    // The toolkit keeps the texts of its check editors for every grid.
    wxGridCellBoolEditor::UseStringValues(yes, no);
    const wxArrayString gases = gasChoices();
    const auto conductivity = [this](double value)
    { return cellNumber(m_unitsManager ? m_unitsManager->get(value, L"W/mK") : value); };

    for (int row = 0; row < layers; ++row)
    {
        const std::size_t k = static_cast<std::size_t>(row / 2);
        if (row % 2 == 1)
        {
            m_pInputGrid->SetRowLabelValue(row, tr("Gap") + wxString::Format(" %i", static_cast<int>(k) + 1));
            // The false limits the input to the listed gases. The grid takes ownership of the
            // editor, so nothing here deletes it.
            m_pInputGrid->SetCellEditor(row, NameColumn, new wxGridCellChoiceEditor(gases, false));
            m_pInputGrid->SetCellValue(row, NameColumn, gapGasText(system, k));
            for (int c = FlipColumn; c <= BackEmissivityColumn; ++c)
            {
                m_pInputGrid->SetReadOnly(row, c);
                m_pInputGrid->SetCellBackgroundColour(row, c, kInactiveCell);
                m_pInputGrid->SetCellValue(row, c, wxEmptyString);
            }
            // A gap's conductivity is an output of the solve and therefore read-only, whereas a
            // pane's is an input.
            m_pInputGrid->SetReadOnly(row, ConductivityColumn);
            m_pInputGrid->SetCellBackgroundColour(row, ConductivityColumn, kResultCell);
            m_pInputGrid->SetCellValue(row, ConductivityColumn,
                                       k < m_gapResults.size() ? conductivity(m_gapResults[k]) : wxString());
        }
        else
        {
            m_pInputGrid->SetRowLabelValue(row,
                                           tr("Glass") + wxString::Format(" %i", static_cast<int>(k) + 1));
            m_pInputGrid->SetCellValue(row, NameColumn, wxString::FromUTF8(system.glass_name[k]));
            m_pInputGrid->SetCellEditor(row, FlipColumn, new wxGridCellBoolEditor());
            m_pInputGrid->SetCellValue(row, FlipColumn, system.glass_flip[k] ? yes : no);
            m_pInputGrid->SetCellValue(row, TransmittanceColumn, cellNumber(system.ta[k]));
            // The emissivities are stored in pairs, front then back: pane 1 uses e[2] and e[3].
            m_pInputGrid->SetCellValue(row, FrontEmissivityColumn, cellNumber(system.e[2 * k]));
            m_pInputGrid->SetCellValue(row, BackEmissivityColumn, cellNumber(system.e[2 * k + 1]));
            m_pInputGrid->SetCellValue(row, ConductivityColumn, conductivity(system.glass_conductivity[k]));
            // A negative m_iBrowseCol means that the grid has no browse column.
            if (m_iBrowseCol >= 0)
            {
                m_pInputGrid->SetCellValue(row, m_iBrowseCol, tr("Browse"));
                m_pInputGrid->SetCellBackgroundColour(row, m_iBrowseCol, kBrowseCell);
            }
        }
        if (m_iBrowseCol >= 0)
            m_pInputGrid->SetReadOnly(row, m_iBrowseCol);
        m_pInputGrid->SetReadOnly(row, m_iFillCol);
        m_pInputGrid->SetCellBackgroundColour(row, m_iFillCol, kFillCell);
        m_pInputGrid->SetCellValue(row, m_iFillCol, tr("Click to fill"));
        m_pInputGrid->SetCellValue(row, ThicknessColumn,
                                   cellNumber(m_unitsManager
                                                  ? m_unitsManager->get(system.thickness[row], L"mm")
                                                  : system.thickness[row]));
    }
    // Comes after the cells are filled, because the notice quotes the value the cell now shows.
    markPendingCell();
}

// Decides whether the typed text deserves a notice. With mm as the unit, "6 abc" gives a number
// with a rest that does not belong to it and is noted as partly read; "abc" gives no number and is
// noted as leaving the previous value in place.
void TorviISO15099GlazingSystemFrame::noteTypedCell(int row, int col, const wxString& typed, bool read)
{
    const bool withUnit = col == ThicknessColumn || col == ConductivityColumn;
    const wxString unit = !withUnit ? wxString()
                          : m_unitsManager
                              ? wxString(m_unitsManager->getCurrentUnit(col == ThicknessColumn ? L"mm" : L"W/mK"))
                              : wxString(col == ThicknessColumn ? L"mm" : L"W/mK");
    if (read && isWholeNumberText(afterFieldNumber(typed), unit))
    {
        // A good entry clears the mark on its own cell and leaves a mark on another cell alone.
        if (m_cellMark.row() == row && m_cellMark.col() == col)
            m_cellMark.clear();
        return;
    }
    // The notice is stored rather than shown, since the rebuild that follows would wipe the mark
    // and the value to report is not in the cell yet.
    PendingNotice pending;
    pending.row = row;
    pending.col = col;
    pending.unit = unit;
    pending.notice.kind = read ? FieldNoticeKind::partlyRead : FieldNoticeKind::noNumber;
    pending.notice.previousKept = !read;
    pending.notice.typed = wxString(typed).Trim(true).Trim(false);
    wxString column = m_pInputGrid->GetColLabelValue(col);
    // Cuts the unit from the column label, so "Thickness [mm]" in the first row gives the name
    // "Glass 1 Thickness".
    if (const int bracket = column.Find(" ["); bracket != wxNOT_FOUND)
        column.Truncate(static_cast<size_t>(bracket));
    pending.notice.name = m_pInputGrid->GetRowLabelValue(row) + " " + column;
    m_pendingNotice = pending;
}

void TorviISO15099GlazingSystemFrame::markPendingCell()
{
    if (!m_pendingNotice)
    {
        // The rebuild has replaced the cells, so an earlier mark has to be put on again.
        m_cellMark.reapply();
        return;
    }
    // Taken out before use, so that one entry is reported once and not again at the next rebuild.
    PendingNotice pending = *m_pendingNotice;
    m_pendingNotice.reset();
    // The cell may be gone if the number of layers has shrunk since the entry.
    if (pending.row >= m_pInputGrid->GetNumberRows() || pending.col >= m_pInputGrid->GetNumberCols())
        return;
    pending.notice.value = noticeQuantity(m_pInputGrid->GetCellValue(pending.row, pending.col), pending.unit);
    m_cellMark.show(*m_pInputGrid, pending.row, pending.col, fieldNoticeText(pending.notice),
                    m_graphicLayout ? m_graphicLayout->m_warningColor : wxColour());
}

// Writes one edited cell into the system and queues the rebuild that shows the result. Numbers are
// converted from the displayed unit to the stored one; the emissivities and τir have no unit and
// go in as typed.
void TorviISO15099GlazingSystemFrame::OnInputGridCellChange(wxGridEvent& event)
{
    event.Skip();
    if (m_bRebuilding)
        return;
    ISO15099GlazingSystem& system = *m_glazingSystem;
    const int row = event.GetRow();
    if (row < 0 || row >= static_cast<int>(system.thickness.size()))
        return;
    const wxString text = m_pInputGrid->GetTable()->GetValue(row, event.GetCol());
    const std::size_t k = static_cast<std::size_t>(row / 2);
    const bool gap = row % 2 == 1;
    // A text without a leading number, or one that is not finite, keeps the
    // stored value; the rebuild shows it again.
    const std::optional<double> number = parseFieldNumber(text);
    // Thickness counts as a number in both kinds of row, the later columns just for panes, as gaps
    // have nothing to enter there.
    const bool numberCell = event.GetCol() == ThicknessColumn ||
                            (!gap && event.GetCol() >= TransmittanceColumn && event.GetCol() <= ConductivityColumn);
    if (numberCell)
        noteTypedCell(row, event.GetCol(), text, number.has_value());
    const auto fromDisplay = [this](double value, const wchar_t* key)
    { return m_unitsManager ? m_unitsManager->getInverse(value, key) : value; };
    switch (event.GetCol())
    {
    case NameColumn:
        if (gap)
        {
            ci::heat_conduction_2d::GasType type = ci::heat_conduction_2d::GasAir;
            ci::heat_conduction_2d::gasNameToType(text.ToStdWstring(), type);
            system.gas_type[k] = type;
            // Returns without queuing parameterChanged, because editGapMixture calls it when the
            // dialog closes. The gap is already marked as a mixture by then and stays one if the
            // dialog is cancelled, with its former components.
            if (type == ci::heat_conduction_2d::GasMixture)
            {
                // A modal dialog waits until the grid has closed its editor.
                CallAfter([this, k] { editGapMixture(static_cast<int>(k)); });
                return;
            }
        }
        else
            system.glass_name[k] = utf8(text);
        break;
    case ThicknessColumn:
        if (number)
            system.thickness[static_cast<std::size_t>(row)] = fromDisplay(*number, L"mm");
        break;
    case FlipColumn:
        if (!gap)
            system.glass_flip[k] = text == tr("yes");
        break;
    case TransmittanceColumn:
        if (!gap && number)
            system.ta[k] = *number;
        break;
    case FrontEmissivityColumn:
        if (!gap && number)
            system.e[2 * k] = *number;
        break;
    case BackEmissivityColumn:
        if (!gap && number)
            system.e[2 * k + 1] = *number;
        break;
    case ConductivityColumn:
        if (!gap && number)
            system.glass_conductivity[k] = fromDisplay(*number, L"W/mK");
        break;
    default:
        break;
    }
    // Deferred because the rebuild deletes the grid's columns, which must not happen while the
    // grid is still handling this event.
    CallAfter([this] { parameterChanged(); });
}

// The index is tested again because the call was queued and the lists may have shrunk in the
// meantime. The dialog edits a copy that is stored on acceptance. The refresh runs in either case,
// since the gas type was changed before the dialog opened.
void TorviISO15099GlazingSystemFrame::editGapMixture(int gap)
{
    if (gap < 0 || gap >= static_cast<int>(m_glazingSystem->gas_mixture.size()))
        return;
    ci::heat_conduction_2d::GasMixtureComponents mixture = m_glazingSystem->gas_mixture[gap];
    if (chooseGapMixture(this, m_graphicLayout, mixture))
        m_glazingSystem->gas_mixture[gap] = mixture;
    parameterChanged();
}

void TorviISO15099GlazingSystemFrame::OnInputGridCellLeftClick(wxGridEvent& event)
{
    event.Skip();
    const int row = event.GetRow();
    const int col = event.GetCol();
    const ISO15099GlazingSystem& system = *m_glazingSystem;
    if (row < 0 || row >= static_cast<int>(system.thickness.size()))
        return;
    const bool gap = row % 2 == 1;
    const std::size_t k = static_cast<std::size_t>(row / 2);
    if (m_iBrowseCol >= 0 && col == m_iBrowseCol && !gap)
    {
        // The list is modal: it opens once the grid has handled the click.
        CallAfter([this, row] { pickGlassForPane(row); });
        return;
    }
    // An empty callback means nobody receives the material, so the click then does no more than
    // select the cell.
    if (col != m_iFillCol || !m_materialCallback)
        return;
    double lambda = 0.0;
    if (gap)
    {
        // No conductivity was computed for this gap by the last solve.
        if (k >= m_gapResults.size())
            return;
        lambda = m_gapResults[k];
    }
    else
        lambda = system.glass_conductivity[k];
    // Heat conducts equally in all directions here, so the three components are the same. The
    // value comes from the system or the solve, not from the cell, and so carries neither the
    // display unit nor the rounding to four decimals.
    ci::heat_conduction_2d::Material material;
    material.m_type = ci::heat_conduction_2d::Material::Standard;
    material.m_strName = m_pInputGrid->GetCellValue(row, NameColumn).ToStdWstring();
    material.m_conductivity = ci::math::vec3<double>(lambda, lambda, lambda);
    m_materialCallback(material);
}

// Leaves out Skip, so the default handling does not destroy the frame: it is just hidden, keeps
// its system, and showAt can bring it back.
void TorviISO15099GlazingSystemFrame::OnClose(wxCloseEvent& /*event*/)
{
    Show(false);
}

} // namespace TorviKastelworksWidgets
