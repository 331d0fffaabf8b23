/*
 * Builds and refreshes the property form for one variant of a boundary. Construction creates the
 * controls in rows named by key and records the grid as a table of cells. After that, setVariant
 * stores a copy of the variant map, updateControls writes it into the controls and sets hide
 * marks, and generateControls refills the grid with the rows that apply, skipping marked windows.
 * The table keeps the windows reachable while they are out of the grid. Changes go to the owner as
 * a copy of the map through notifyChanged.
 */
#include "wxTorviBoundaryPanel/BoundaryPropertiesPanel.h"

#include "wxTorviBoundaryPanel/BoundaryFormResources.h"
#include "wxTorviBoundaryPanel/BoundaryPropertyRows.h"

#include "wxTorviComboBox/TorviComboBox.h"
#include "wxTorviConstructionMaterialsPanel/TorviUnitsManager.h"
#include "wxTorviGraphicLayout/TorviGraphicLayout.h"
#include "wxTorviTextCtrl/TorviTextCtrl.h"

#include "algorithm_validator/ParameterMapAlgorithmValidator.h"
#include "heat_conduction_2d/Boundary.h"
#include "heat_conduction_2d/Climatic.h"
#include "parameter/Parameters.h"

#include <wx/button.h>
#include <wx/clntdata.h>
#include <wx/gbsizer.h>
#include <wx/stattext.h>

#include <array>
#include <cstdint>

namespace TorviKastelworksWidgets
{

using boundary_forms::translated;

namespace
{

// The width of the cell table and of the separators. generateControls names the cells 0 to 3 one
// by one, so a change here has to be made there too.
constexpr int gridColumns = 4;
// Room around the text of a read-only field: the entry's own padding and the
// holder's border.
constexpr int infoFieldPadding = 20;
// Without wxTE_PROCESS_ENTER a field sends no wxEVT_TEXT_ENTER, and the Enter handlers bound below
// would not run.
constexpr long valueStyle = wxTE_PROCESS_ENTER | wxTE_RIGHT;
constexpr long choiceStyle = wxTAB_TRAVERSAL | wxBORDER_NONE;
const wxString fieldFormat = "%.3f";

// A marker that is compared and not dereferenced; being non-null, it differs from client data that
// was not set.
void* const hideMarkValue = reinterpret_cast<void*>(static_cast<std::uintptr_t>(1));

wxString utf8(const char* text)
{
    return wxString::FromUTF8(text);
}

// A text field's mark sits on its holder panel, the window in the grid.
wxWindow* holderOf(TorviTextCtrl* field)
{
    return field != nullptr ? field->GetParent() : nullptr;
}

} // namespace

BoundaryPropertiesPanel::BoundaryPropertiesPanel(wxWindow* parent,
                                                 const boost::shared_ptr<TorviGraphicLayout>& graphicLayout,
                                                 int variantFlags, const std::string& variant,
                                                 const boost::shared_ptr<TorviUnitsManager>& unitsManager,
                                                 const ParametersChangedCallback& parametersChanged)
    : BoundaryPropertiesPanelBase(parent, wxID_ANY, wxDefaultPosition, wxSize(-1, -1), wxTAB_TRAVERSAL),
      m_iVariantFlags(variantFlags), m_variantKey(variant), m_pGraphicLayout(graphicLayout),
      m_pUnitsManager(unitsManager), m_parametersChanged(parametersChanged), m_folders(4)
{
    // The order counts: the later steps use the control pointers and the row map made here, and
    // the cell table has to be read from the grid before generateControls first empties it.
    createControls();
    bindHandlers();
    fillTypeChoices();
    buildCellTable();
    registerUnitFields();
}

BoundaryPropertiesPanel::~BoundaryPropertiesPanel()
{
    // The controls outlive this part of the object (the base destroys them):
    // a focus change on the way must not reach the handlers.
    m_bindings.unbindAll();
}

// Sets or clears the mark and leaves the window's visibility alone; the effect shows when
// generateControls next runs. A null window is ignored.
void BoundaryPropertiesPanel::setHideMark(wxWindow* window, bool hidden)
{
    // The window's own client data: a combo box keeps a combo-wide value of
    // its own, apart from it.
    if (window != nullptr)
        static_cast<wxEvtHandler*>(window)->SetClientData(hidden ? hideMarkValue : nullptr);
}

// A null window counts as unmarked.
bool BoundaryPropertiesPanel::hasHideMark(const wxWindow* window)
{
    return window != nullptr && static_cast<const wxEvtHandler*>(window)->GetClientData() == hideMarkValue;
}

wxStaticText* BoundaryPropertiesPanel::makeLabel(const char* english)
{
    auto* label = new wxStaticText(this, wxID_ANY, translated(english));
    label->Wrap(-1);
    return label;
}

// Takes the finished text, unlike makeLabel, which translates its argument; a caller wanting a
// translated unit passes it in that way, as is done for the percent sign.
wxStaticText* BoundaryPropertiesPanel::makeUnit(const wxString& unit)
{
    auto* label = new wxStaticText(this, wxID_ANY, unit);
    label->Wrap(-1);
    return label;
}

TorviComboBox* BoundaryPropertiesPanel::makeChoice()
{
    return new TorviComboBox(this, true, wxID_ANY, wxDefaultPosition, wxDefaultSize, choiceStyle);
}

// Two results come back: the holder panel, which goes into the grid, and the text field inside it
// through `field`. Hide marks belong on the holder, because that is the window the cell table
// knows.
wxPanel* BoundaryPropertiesPanel::makeField(TorviTextCtrl** field, long style)
{
    if (m_pGraphicLayout)
        return m_pGraphicLayout->createTorviTextCtrl(this, field, style, wxDefaultSize);
    return TorviGraphicLayout::createTorviTextCtrlStatic(this, field, style, wxDefaultSize);
}

wxButton* BoundaryPropertiesPanel::makeButton(const wxString& label, long style)
{
    // Derived from the font size and truncated: a size of 15 gives 18.75 and thus 18 pixels.
    const int height = static_cast<int>(1.25 * TorviGraphicLayout::getFontSize(this));
    return new wxButton(this, wxID_ANY, label, wxDefaultPosition, wxSize(-1, height), style);
}

wxPanel* BoundaryPropertiesPanel::makeSeparator()
{
    return new wxPanel(this, wxID_ANY, wxDefaultPosition, wxSize(-1, 2), wxTAB_TRAVERSAL | wxBORDER_NONE);
}

void BoundaryPropertiesPanel::addRow(const char* rowKey, std::initializer_list<GridCell> cells)
{
    // The next free row equals the number of keys so far, so each key must be new. A repeated key
    // would leave the size unchanged, and the row after it would land on a position already taken.
    const int row = static_cast<int>(m_rowMap.size());
    m_rowMap[rowKey] = row;
    for (const GridCell& cell : cells)
    {
        const boundary_rows::RowItem item{cell.column, cell.span, cell.window};
        // The flags are worked out from column, span and window by the same function
        // generateControls uses, so both passes place a window alike.
        m_propertyGrid->Add(cell.window, wxGBPosition(row, cell.column), wxGBSpan(1, cell.span),
                            boundary_rows::rowItemFlags(item), 5);
    }
}

// Row numbers given here are the index into the cell table; the order on screen comes from
// boundary_rows::propertyRows, whose keys have to match the ones used here. wxWidgets moves the
// Tab focus through siblings in creation order, so moving a block also changes the keyboard order.
void BoundaryPropertiesPanel::createControls()
{
    const wxString celsius = utf8("°C");
    const wxString resistance = utf8("m²K/W");
    const wxString flux = utf8("W/m²");
    const wxString percent = translated("%");
    const wxString edit = translated("Edit");
    const wxString more = ">>";

    m_baseChoice = makeChoice();
    addRow("base", {{makeLabel("Use settings:"), 0, 1}, {m_baseChoice, 1, 3}});

    // The caption has a row to itself, since the choice below spans columns 0 to 2 and leaves
    // column 3 to the edit button.
    addRow("air_temperature_type_text", {{makeLabel("Air temp. type:"), 0, 1}});
    m_airTemperatureTypeChoice = makeChoice();
    m_airTemperatureEditButton = makeButton(more, wxBU_EXACTFIT);
    addRow("air_temperature_type", {{m_airTemperatureTypeChoice, 0, 3}, {m_airTemperatureEditButton, 3, 1}});
    addRow("air_temperature_info", {{makeField(&m_airTemperatureInfo, wxTE_READONLY), 1, 3}});
    m_airTemperatureLabel = makeLabel("Air temperature:");
    // Created ahead of its addRow call like the label and the unit, so that the grid cells are
    // listed from left to right below.
    wxPanel* airTemperatureHolder = makeField(&m_airTemperatureText, valueStyle);
    m_airTemperatureUnit = makeUnit(celsius);
    addRow("air_temperature",
           {{m_airTemperatureLabel, 0, 1}, {airTemperatureHolder, 1, 1}, {m_airTemperatureUnit, 2, 1}});
    m_airTemperatureFactorLabel = makeLabel("Factor:");
    addRow("air_temperature_factor",
           {{m_airTemperatureFactorLabel, 0, 1}, {makeField(&m_airTemperatureFactorText, valueStyle), 1, 1}});

    addRow("temperature_type_text", {{makeLabel("Temp. type:"), 0, 1}});
    m_temperatureTypeChoice = makeChoice();
    m_temperatureEditButton = makeButton(more, wxBU_EXACTFIT);
    addRow("temperature_type", {{m_temperatureTypeChoice, 0, 3}, {m_temperatureEditButton, 3, 1}});
    addRow("temperature_info", {{makeField(&m_temperatureInfo, wxTE_READONLY), 1, 3}});
    m_temperatureLabel = makeLabel("Temperature:");
    wxPanel* temperatureHolder = makeField(&m_temperatureText, valueStyle);
    m_temperatureUnit = makeUnit(celsius);
    addRow("temperature", {{m_temperatureLabel, 0, 1}, {temperatureHolder, 1, 1}, {m_temperatureUnit, 2, 1}});
    m_temperatureFactorLabel = makeLabel("Factor:");
    addRow("temperature_factor",
           {{m_temperatureFactorLabel, 0, 1}, {makeField(&m_temperatureFactorText, valueStyle), 1, 1}});
    // The three factor rows hold an unnamed label and a button; they appear or disappear as a
    // whole by their key.
    m_temperatureXFactorButton = makeButton(edit, 0);
    addRow("temperature_x_factor", {{makeLabel("X factor:"), 0, 1}, {m_temperatureXFactorButton, 1, 1}});
    m_temperatureYFactorButton = makeButton(edit, 0);
    addRow("temperature_y_factor", {{makeLabel("Y factor:"), 0, 1}, {m_temperatureYFactorButton, 1, 1}});
    m_temperatureZFactorButton = makeButton(edit, 0);
    addRow("temperature_z_factor", {{makeLabel("Z factor:"), 0, 1}, {m_temperatureZFactorButton, 1, 1}});
    addRow("separator_1", {{makeSeparator(), 0, gridColumns}});

    addRow("surface_resistance_type_text", {{makeLabel("Resistance type:"), 0, 1}});
    m_resistanceTypeChoice = makeChoice();
    m_resistanceTypeEditButton = makeButton(more, wxBU_EXACTFIT);
    addRow("surface_resistance_type", {{m_resistanceTypeChoice, 0, 3}, {m_resistanceTypeEditButton, 3, 1}});
    m_resistanceLabel = makeLabel("Resistance:");
    wxPanel* resistanceHolder = makeField(&m_resistanceText, valueStyle);
    m_resistanceUnit = makeUnit(resistance);
    // Opens a calculation for the value, while the edit button one row above belongs to the
    // resistance type.
    m_computeResistanceButton = makeButton(more, wxBU_EXACTFIT);
    addRow("surface_resistance", {{m_resistanceLabel, 0, 1},
                                  {resistanceHolder, 1, 1},
                                  {m_resistanceUnit, 2, 1},
                                  {m_computeResistanceButton, 3, 1}});
    // Kept in a member although it is a mere caption, because its hide mark follows the Glaser
    // feature.
    m_glaserTypeLabel = makeLabel("Glaser resistance type:");
    addRow("glaser_surface_resistance_type_text", {{m_glaserTypeLabel, 0, 1}});
    m_glaserTypeChoice = makeChoice();
    addRow("glaser_surface_resistance_type", {{m_glaserTypeChoice, 0, 3}});
    m_glaserLabel = makeLabel("Glaser resistance:");
    wxPanel* glaserHolder = makeField(&m_glaserText, valueStyle);
    m_glaserUnit = makeUnit(resistance);
    addRow("glaser_surface_resistance", {{m_glaserLabel, 0, 1}, {glaserHolder, 1, 1}, {m_glaserUnit, 2, 1}});
    addRow("separator_2", {{makeSeparator(), 0, gridColumns}});

    addRow("humidity_type_text", {{makeLabel("Humidity type:"), 0, 1}});
    m_humidityTypeChoice = makeChoice();
    m_humidityEditButton = makeButton(more, wxBU_EXACTFIT);
    addRow("humidity_type", {{m_humidityTypeChoice, 0, 3}, {m_humidityEditButton, 3, 1}});
    addRow("humidity_info", {{makeField(&m_humidityInfo, wxTE_READONLY), 1, 3}});
    m_humidityLabel = makeLabel("Humidity:");
    wxPanel* humidityHolder = makeField(&m_humidityText, valueStyle);
    m_humidityUnit = makeUnit(percent);
    addRow("humidity", {{m_humidityLabel, 0, 1}, {humidityHolder, 1, 1}, {m_humidityUnit, 2, 1}});
    m_humidityXFactorButton = makeButton(edit, 0);
    addRow("humidity_x_factor", {{makeLabel("X factor:"), 0, 1}, {m_humidityXFactorButton, 1, 1}});
    m_humidityYFactorButton = makeButton(edit, 0);
    addRow("humidity_y_factor", {{makeLabel("Y factor:"), 0, 1}, {m_humidityYFactorButton, 1, 1}});
    m_humidityZFactorButton = makeButton(edit, 0);
    addRow("humidity_z_factor", {{makeLabel("Z factor:"), 0, 1}, {m_humidityZFactorButton, 1, 1}});
    // The literal is UTF-8, which translated() decodes before the lookup.
    m_phiSatLabel = makeLabel("φ sat.:");
    wxPanel* phiSatHolder = makeField(&m_phiSatText, valueStyle);
    m_phiSatUnit = makeUnit(percent);
    addRow("phi_sat", {{m_phiSatLabel, 0, 1}, {phiSatHolder, 1, 1}, {m_phiSatUnit, 2, 1}});
    addRow("separator_3", {{makeSeparator(), 0, gridColumns}});

    addRow("flow_rate_type_text", {{makeLabel("Flow rate type:"), 0, 1}});
    m_flowRateTypeChoice = makeChoice();
    m_flowRateEditButton = makeButton(more, wxBU_EXACTFIT);
    addRow("flow_rate_type", {{m_flowRateTypeChoice, 0, 3}, {m_flowRateEditButton, 3, 1}});
    m_flowRateLabel = makeLabel("Flow rate:");
    wxPanel* flowRateHolder = makeField(&m_flowRateText, valueStyle);
    m_flowRateUnit = makeUnit(flux);
    addRow("flow_rate", {{m_flowRateLabel, 0, 1}, {flowRateHolder, 1, 1}, {m_flowRateUnit, 2, 1}});
    m_gasTypeChoice = makeChoice();
    addRow("gas_type", {{makeLabel("Gas type:"), 0, 1}, {m_gasTypeChoice, 1, 1}});
    addRow("separator_4", {{makeSeparator(), 0, gridColumns}});

    addRow("analysis_group",
           {{makeLabel("Analysis group:"), 0, 1}, {makeField(&m_analysisGroupText, valueStyle), 1, 2}});
    m_uFactorChoice = makeChoice();
    m_uFactorEditButton = makeButton(more, wxBU_EXACTFIT);
    addRow("u_factor_surface",
           {{makeLabel("U-factor surface:"), 0, 1}, {m_uFactorChoice, 1, 2}, {m_uFactorEditButton, 3, 1}});
}

// Takes a snapshot of the grid as createControls filled it. A window that spans several columns is
// found at each of them, so a type row reads choice, choice, choice, button, and the air
// temperature row ends with a null in column 3. The row numbers match those in m_rowMap.
void BoundaryPropertiesPanel::buildCellTable()
{
    m_cells.assign(m_rowMap.size(), std::vector<wxWindow*>(gridColumns, nullptr));
    for (size_t row = 0; row < m_cells.size(); ++row)
        for (int column = 0; column < gridColumns; ++column)
            if (wxGBSizerItem* item =
                    m_propertyGrid->FindItemAtPosition(wxGBPosition(static_cast<int>(row), column)))
                m_cells[row][static_cast<size_t>(column)] = item->GetWindow();
}

// Ties each listed field to its unit label, so that the units manager can convert the value and
// rename the unit together. Without a manager nothing is registered.
void BoundaryPropertiesPanel::registerUnitFields()
{
    if (!m_pUnitsManager)
        return;
    // Keyed by the untranslated SI unit, whatever the label shows.
    m_pUnitsManager->addUnit(m_airTemperatureText, m_airTemperatureUnit, fieldFormat, utf8("°C"));
    m_pUnitsManager->addUnit(m_temperatureText, m_temperatureUnit, fieldFormat, utf8("°C"));
    m_pUnitsManager->addUnit(m_resistanceText, m_resistanceUnit, fieldFormat, utf8("m²K/W"));
    m_pUnitsManager->addUnit(m_humidityText, m_humidityUnit, fieldFormat, "%");
    m_pUnitsManager->addUnit(m_phiSatText, m_phiSatUnit, fieldFormat, "%");
    m_pUnitsManager->addUnit(m_flowRateText, m_flowRateUnit, fieldFormat, utf8("W/m²"));
}

// Fills one choice with translated labels and attaches the stored value to each entry as a client
// object. updateControl later searches these values, so the selection does not depend on the
// language.
void BoundaryPropertiesPanel::addParameterTypes(const std::string& key, const std::set<std::string>& excluded,
                                                TorviComboBox* choice)
{
    choice->Clear();
    for (const auto& [label, value] : boundary_choices::typeChoices(key, excluded))
    {
        choice->Append(wxString(label));
        // The index is that of the entry just appended. The combo box owns the client object and
        // deletes it when the list is cleared.
        choice->SetClientObject(choice->GetCount() - 1, new wxStringClientData(wxString::FromUTF8(value)));
    }
    // With fewer than two entries there is nothing to choose. This sets the combo-wide value,
    // which is separate from the window mark read by hasHideMark.
    if (choice->GetCount() < 2)
        choice->SetClientData(hideMarkValue);
}

void BoundaryPropertiesPanel::fillTypeChoices()
{
    // The variant flags rule out certain temperature and resistance types; the two temperature
    // lists share one set of exclusions, as do the two resistance lists. Humidity, flow rate and
    // gas types are offered without exclusions.
    const std::set<std::string> temperature = boundary_choices::temperatureExclusions(m_iVariantFlags);
    const std::set<std::string> resistance = boundary_choices::resistanceExclusions(m_iVariantFlags);
    addParameterTypes("air_temperature_type", temperature, m_airTemperatureTypeChoice);
    addParameterTypes("temperature_type", temperature, m_temperatureTypeChoice);
    addParameterTypes("surface_resistance_type", resistance, m_resistanceTypeChoice);
    addParameterTypes("glaser_surface_resistance_type", resistance, m_glaserTypeChoice);
    addParameterTypes("humidity_type", {}, m_humidityTypeChoice);
    addParameterTypes("flow_rate_type", {}, m_flowRateTypeChoice);
    addParameterTypes("gas_type", {}, m_gasTypeChoice);
}

template <class Event, class Control>
void BoundaryPropertiesPanel::bindControl(Control* control, const wxEventTypeTag<Event>& type,
                                          void (BoundaryPropertiesPanel::*handler)(Event&))
{
    // Goes through m_bindings, so that the destructor can undo it; a direct Bind on the control
    // would escape that clean-up.
    m_bindings.bind(control, type, handler, this);
}

void BoundaryPropertiesPanel::bindHandlers()
{
    using Self = BoundaryPropertiesPanel;
    bindControl(m_baseChoice, wxEVT_COMBOBOX, &Self::OnBaseChoice);
    bindControl(m_airTemperatureTypeChoice, wxEVT_COMBOBOX, &Self::OnAirTemperatureTypeChoice);
    bindControl(m_temperatureTypeChoice, wxEVT_COMBOBOX, &Self::OnTemperatureTypeChoice);
    bindControl(m_resistanceTypeChoice, wxEVT_COMBOBOX, &Self::OnResistanceTypeChoice);
    bindControl(m_glaserTypeChoice, wxEVT_COMBOBOX, &Self::OnGlaserResistanceTypeChoice);
    bindControl(m_humidityTypeChoice, wxEVT_COMBOBOX, &Self::OnHumidityTypeChoice);
    bindControl(m_flowRateTypeChoice, wxEVT_COMBOBOX, &Self::OnFlowRateTypeChoice);
    bindControl(m_gasTypeChoice, wxEVT_COMBOBOX, &Self::OnGasTypeChoice);
    bindControl(m_uFactorChoice, wxEVT_COMBOBOX, &Self::OnUFactorSurfaceChoice);

    // Each editable field has two ways to finish an entry, leaving it and pressing Enter. The
    // table copies the field pointers, so it can be built only after createControls; the read-only
    // info fields are not in it.
    const struct
    {
        TorviTextCtrl* field;
        void (Self::*killFocus)(wxFocusEvent&);
        void (Self::*textEnter)(wxCommandEvent&);
    } fields[] = {
        {m_airTemperatureText, &Self::OnAirTemperatureKillFocus, &Self::OnAirTemperatureTextEnter},
        {m_airTemperatureFactorText, &Self::OnAirTemperatureFactorKillFocus,
         &Self::OnAirTemperatureFactorTextEnter},
        {m_temperatureText, &Self::OnTemperatureKillFocus, &Self::OnTemperatureTextEnter},
        {m_temperatureFactorText, &Self::OnTemperatureFactorKillFocus, &Self::OnTemperatureFactorTextEnter},
        {m_resistanceText, &Self::OnResistanceKillFocus, &Self::OnResistanceTextEnter},
        {m_glaserText, &Self::OnGlaserResistanceKillFocus, &Self::OnGlaserResistanceTextEnter},
        {m_humidityText, &Self::OnHumidityKillFocus, &Self::OnHumidityTextEnter},
        {m_phiSatText, &Self::OnPhiSatKillFocus, &Self::OnPhiSatTextEnter},
        {m_flowRateText, &Self::OnFlowRateKillFocus, &Self::OnFlowRateTextEnter},
        {m_analysisGroupText, &Self::OnAnalysisGroupKillFocus, &Self::OnAnalysisGroupTextEnter},
    };
    for (const auto& field : fields)
    {
        bindControl(field.field, wxEVT_KILL_FOCUS, field.killFocus);
        bindControl(field.field, wxEVT_TEXT_ENTER, field.textEnter);
    }

    // The edit buttons of the type rows, the three-axis factor buttons and the resistance
    // calculation each get a handler of their own.
    bindControl(m_airTemperatureEditButton, wxEVT_BUTTON, &Self::OnEditAirTemperature);
    bindControl(m_temperatureEditButton, wxEVT_BUTTON, &Self::OnEditTemperature);
    bindControl(m_temperatureXFactorButton, wxEVT_BUTTON, &Self::OnEditTemperatureXFactor);
    bindControl(m_temperatureYFactorButton, wxEVT_BUTTON, &Self::OnEditTemperatureYFactor);
    bindControl(m_temperatureZFactorButton, wxEVT_BUTTON, &Self::OnEditTemperatureZFactor);
    bindControl(m_resistanceTypeEditButton, wxEVT_BUTTON, &Self::OnEditResistance);
    bindControl(m_computeResistanceButton, wxEVT_BUTTON, &Self::OnComputeResistance);
    bindControl(m_humidityEditButton, wxEVT_BUTTON, &Self::OnEditHumidity);
    bindControl(m_humidityXFactorButton, wxEVT_BUTTON, &Self::OnEditHumidityXFactor);
    bindControl(m_humidityYFactorButton, wxEVT_BUTTON, &Self::OnEditHumidityYFactor);
    bindControl(m_humidityZFactorButton, wxEVT_BUTTON, &Self::OnEditHumidityZFactor);
    bindControl(m_flowRateEditButton, wxEVT_BUTTON, &Self::OnEditFlowRate);
    bindControl(m_uFactorEditButton, wxEVT_BUTTON, &Self::OnEditUFactorSurface);
}

// Applies the common look by the kind of child: labels take the text colour alone, while combo
// boxes, buttons and other controls are handed to the layout object. Plain panels, such as the
// separators and the holders of text fields, are passed over.
void BoundaryPropertiesPanel::setGraphicLayout()
{
    if (!m_pGraphicLayout)
        return;
    for (wxWindow* child : GetChildren())
    {
        if (auto* combo = dynamic_cast<TorviComboBox*>(child))
            m_pGraphicLayout->initControl(combo);
        else if (auto* text = dynamic_cast<wxStaticText*>(child))
            text->SetForegroundColour(m_pGraphicLayout->m_labelForegroundColor);
        else if (auto* button = dynamic_cast<wxButton*>(child))
            m_pGraphicLayout->initControl(button);
        else if (dynamic_cast<wxPanel*>(child) == nullptr)
            m_pGraphicLayout->initControl(child);
    }
}

// Replaces all four folders at once; until then they are empty strings.
void BoundaryPropertiesPanel::setFolders(const wxString& folder0, const wxString& folder1,
                                         const wxString& folder2, const wxString& folder3)
{
    m_folders = {folder0, folder1, folder2, folder3};
}

// Stores the shared object without refreshing anything. The U-factor choice is read from it on the
// next updateControls.
void BoundaryPropertiesPanel::setGlobalParametersValidator(
    const boost::shared_ptr<ci::ParameterMapAlgorithmValidator>& validator)
{
    m_pGlobalParameters = validator;
}

// Kept for the climatic info lines, which show the new list after the next updateControls.
void BoundaryPropertiesPanel::setClimaticCountries(
    const boost::shared_ptr<const ci::heat_conduction_2d::ClimaticCountryList>& countries)
{
    m_climaticCountries = countries;
}

// Copies the map and leaves the controls as they are; updateControls has to follow for the new
// values to show, then generateControls if the set of rows may differ.
void BoundaryPropertiesPanel::setVariant(const ci::ParameterMap& variant, int boundaryId)
{
    m_variant = variant;
    m_iBoundaryId = boundaryId;
}

// Null stands for an unknown row, a column outside 0 to 3 and an empty cell alike, so the lookups
// below can scan a row without checking the key first.
wxWindow* BoundaryPropertiesPanel::cell(const std::string& rowKey, int column) const
{
    const auto it = m_rowMap.find(rowKey);
    if (it == m_rowMap.end() || column < 0 || column >= gridColumns)
        return nullptr;
    return m_cells[static_cast<size_t>(it->second)][static_cast<size_t>(column)];
}

// Returns the leftmost combo box of the row, or null.
TorviComboBox* BoundaryPropertiesPanel::choice(const std::string& rowKey) const
{
    for (int column = 0; column < gridColumns; ++column)
        if (auto* combo = dynamic_cast<TorviComboBox*>(cell(rowKey, column)))
            return combo;
    return nullptr;
}

// Finds the field one level down, among the children of its holder panel.
TorviTextCtrl* BoundaryPropertiesPanel::textField(const std::string& rowKey) const
{
    for (int column = 0; column < gridColumns; ++column)
    {
        wxWindow* window = cell(rowKey, column);
        // A combo box is passed over before its children are looked at, so that a text control
        // inside it cannot be taken for the row's field.
        if (window == nullptr || dynamic_cast<TorviComboBox*>(window) != nullptr)
            continue;
        for (wxWindow* child : window->GetChildren())
            if (auto* field = dynamic_cast<TorviTextCtrl*>(child))
                return field;
    }
    return nullptr;
}

// Searches from the right, because the edit button of a row stands in its last columns.
wxButton* BoundaryPropertiesPanel::button(const std::string& rowKey) const
{
    for (int column = gridColumns - 1; column >= 0; --column)
        if (auto* found = dynamic_cast<wxButton*>(cell(rowKey, column)))
            return found;
    return nullptr;
}

void BoundaryPropertiesPanel::enableFeatureGlaser(bool enable)
{
    // Passed on to the row selection by generateControls, while the marks below act on single
    // windows. setHideMarks decides those marks anew on the next updateControls.
    m_bGlaser = enable;
    for (wxWindow* window : {static_cast<wxWindow*>(m_glaserTypeLabel), static_cast<wxWindow*>(m_glaserLabel),
                             holderOf(m_glaserText), static_cast<wxWindow*>(m_glaserUnit)})
        setHideMark(window, !enable);
    // The combo-wide value, which setHideMarks reads to decide about the caption. It overwrites
    // what addParameterTypes may have stored there.
    m_glaserTypeChoice->SetClientData(enable ? nullptr : hideMarkValue);
}

void BoundaryPropertiesPanel::updateBases()
{
    // Kept in a member in the same order as the list, so that an index into the entries is also a
    // row of the choice. The entries depend on the current boundary's id and are therefore rebuilt
    // on each updateControls.
    m_baseEntries = boundary_choices::baseEntries(m_boundaryNames, m_iBoundaryId, m_variantKey);
    m_baseChoice->Clear();
    for (const boundary_choices::BaseEntry& entry : m_baseEntries)
        m_baseChoice->Append(wxString(entry.label));
}

// Turns the variant's types into marks, group by group: label, holder and unit of a value share
// one decision, so that no label is left without its field. Every group is set both ways, which
// clears marks left from the previous variant.
void BoundaryPropertiesPanel::setHideMarks(const boundary_choices::VariantTypes& types)
{
    const auto show = [](std::initializer_list<wxWindow*> windows, bool shown)
    {
        for (wxWindow* window : windows)
            setHideMark(window, !shown);
    };
    // The air temperature and the boundary temperature follow the same rules, each from its own
    // type.
    const boundary_choices::ShownControls air = boundary_choices::temperatureControls(types.airTemperature);
    show({holderOf(m_airTemperatureInfo)}, air.climaticInfo);
    show({m_airTemperatureLabel, holderOf(m_airTemperatureText), m_airTemperatureUnit}, air.value);
    show({m_airTemperatureEditButton}, air.editButton);
    show({m_airTemperatureFactorLabel, holderOf(m_airTemperatureFactorText)}, air.factor);

    const boundary_choices::ShownControls boundary = boundary_choices::temperatureControls(types.temperature);
    show({holderOf(m_temperatureInfo)}, boundary.climaticInfo);
    show({m_temperatureLabel, holderOf(m_temperatureText), m_temperatureUnit}, boundary.value);
    show({m_temperatureEditButton}, boundary.editButton);
    show({m_temperatureFactorLabel, holderOf(m_temperatureFactorText)}, boundary.factor);

    const boundary_choices::ShownControls humidity = boundary_choices::humidityControls(types.humidity);
    show({holderOf(m_humidityInfo)}, humidity.climaticInfo);
    show({m_humidityLabel, holderOf(m_humidityText), m_humidityUnit}, humidity.value);
    show({m_humidityEditButton}, humidity.editButton);

    show({m_resistanceLabel, holderOf(m_resistanceText), m_resistanceUnit, m_computeResistanceButton},
         boundary_choices::resistanceValueShown(types.surfaceResistance));
    // Marked hidden whatever the type, so generateControls leaves column 3 of this row empty.
    show({m_resistanceTypeEditButton}, false);
    // Reads the combo-wide value set by enableFeatureGlaser or addParameterTypes, not the window
    // mark.
    show({m_glaserTypeLabel}, m_glaserTypeChoice->GetClientData() == nullptr);
    show({m_glaserLabel, holderOf(m_glaserText), m_glaserUnit},
         boundary_choices::glaserValueShown(types.glaserSurfaceResistance));
    show({m_flowRateLabel, holderOf(m_flowRateText), m_flowRateUnit},
         boundary_choices::flowRateValueShown(types.flowRate));
    show({m_flowRateEditButton}, boundary_choices::flowRateEditShown(types.flowRate));
}

// Writes the stored variant into the controls. The result tells whether a choice that decides
// about the shown rows changed its selection, or whether the caller forced it; the caller can then
// rebuild the grid.
bool BoundaryPropertiesPanel::updateControls(bool force)
{
    const std::array<TorviComboBox*, 7> deciding = {
        m_baseChoice,       m_airTemperatureTypeChoice, m_temperatureTypeChoice, m_resistanceTypeChoice,
        m_glaserTypeChoice, m_humidityTypeChoice,       m_flowRateTypeChoice};
    // Recorded first, because updateBases empties the base list and the calls below move the other
    // selections.
    std::array<int, 7> before{};
    for (size_t i = 0; i < deciding.size(); ++i)
        before[i] = deciding[i]->GetSelection();

    std::string base = "none";
    ci::get_param("base", m_variant, base);
    // Without a "base_boundary_id" the base is taken to lie in the boundary itself.
    int baseBoundaryId = m_iBoundaryId;
    ci::get_param("base_boundary_id", m_variant, baseBoundaryId);
    // The list has to be rebuilt before its selection is set further down, since the new index
    // refers to the new entries.
    updateBases();

    const boundary_choices::VariantTypes types = boundary_choices::readVariantTypes(m_variant);
    setHideMarks(types);
    m_baseChoice->SetSelection(boundary_choices::baseSelection(m_baseEntries, baseBoundaryId, base));

    // A type missing from the map falls back to the one readVariantTypes returned, so the choices
    // agree with the marks set above.
    updateControl("air_temperature_type", types.airTemperature, m_airTemperatureTypeChoice);
    updateClimaticInfoControl("air_temperature", m_airTemperatureInfo);
    updateControl("air_temperature", m_airTemperatureText);
    updateControl("air_temperature_factor", m_airTemperatureFactorText);
    updateControl("temperature_type", types.temperature, m_temperatureTypeChoice);
    updateClimaticInfoControl("temperature", m_temperatureInfo);
    updateControl("temperature", m_temperatureText);
    updateControl("temperature_factor", m_temperatureFactorText);
    updateControl("surface_resistance_type", types.surfaceResistance, m_resistanceTypeChoice);
    updateControl("surface_resistance", m_resistanceText);
    updateControl("glaser_surface_resistance_type", types.glaserSurfaceResistance, m_glaserTypeChoice);
    updateControl("glaser_surface_resistance", m_glaserText);
    updateControl("humidity_type", types.humidity, m_humidityTypeChoice);
    updateClimaticInfoControl("humidity", m_humidityInfo);
    updateControl("humidity", m_humidityText);
    updateControl("phi_sat", m_phiSatText);
    updateControl("flow_rate_type", types.flowRate, m_flowRateTypeChoice);
    updateControl("flow_rate", m_flowRateText);
    updateControl("gas_type", types.gas, m_gasTypeChoice);

    std::wstring analysisGroup;
    ci::get_param("analysis_group", m_variant, analysisGroup);
    // ChangeValue sends no text event, so filling the field does not look like an edit by the
    // user.
    m_analysisGroupText->ChangeValue(wxString(analysisGroup));

    int surfaceId = -1;
    ci::get_param("u_factor_surface", m_variant, surfaceId);
    updateUFactorsChoice(surfaceId);

    // A type choice that goes from entry 0 to entry 1 yields true; new numbers with the same types
    // yield false unless forced. The gas type is not among the seven compared choices.
    bool changed = force;
    for (size_t i = 0; i < deciding.size(); ++i)
        changed = changed || before[i] != deciding[i]->GetSelection();
    return changed;
}

void BoundaryPropertiesPanel::updateControl(const std::string& key, const std::string& defaultValue,
                                            TorviComboBox* choice)
{
    // The default stays when the variant lacks the key.
    std::string value = defaultValue;
    ci::get_param(key.c_str(), m_variant, value);
    const wxString wanted = wxString::FromUTF8(value);
    for (unsigned int i = 0; i < choice->GetCount(); ++i)
    {
        const auto* data = dynamic_cast<const wxStringClientData*>(choice->GetClientObject(i));
        // Compares the stored value, not the label. The null test covers entries that carry no
        // string.
        if (data != nullptr && data->GetData() == wanted)
        {
            choice->SetSelection(static_cast<int>(i));
            return;
        }
    }
    // A value the list does not offer, such as an excluded type, leaves the choice without a
    // selection instead of showing a wrong one.
    choice->SetSelection(-1);
}

void BoundaryPropertiesPanel::updateControl(const std::string& key, TorviTextCtrl* field)
{
    // The descriptors decide how a field is filled. A key without a descriptor, or whose
    // descriptor has no default, leaves the field as it is.
    const ci::DescriptorList& descriptors = ci::heat_conduction_2d::Boundary::getParamDescriptors();
    for (const ci::ParameterMap& descriptor : descriptors)
    {
        std::string bind;
        if (!ci::get_param("bind", descriptor, bind) || bind != key || !ci::has_param("default", descriptor))
            continue;
        std::string type;
        ci::get_param("type", descriptor, type);
        if (type == "double")
        {
            // A missing number shows as 0. The units manager writes the text, in the unit
            // currently shown; without a manager the field keeps its old text.
            double value = 0.0;
            ci::get_param(key.c_str(), m_variant, value);
            if (m_pUnitsManager)
                m_pUnitsManager->updateValue(field, value);
        }
        else
            field->ChangeValue(wxEmptyString);
        return;
    }
}

void BoundaryPropertiesPanel::updateClimaticInfoControl(const std::string& prefix, TorviTextCtrl* field)
{
    // Stays null without a units manager and is passed on that way.
    boost::shared_ptr<ci::UnitsManager> units;
    if (m_pUnitsManager)
        units = m_pUnitsManager->getUnitsManager();
    field->ChangeValue(wxString(
        ci::heat_conduction_2d::generateClimaticString(m_climaticCountries, prefix, m_variant, units)));
    // The whole location reads in the row, the country at its end too: the
    // field is at least as wide as its text, and the panels around it are
    // laid out again for the new width.
    wxWindow* holder = field->GetParent();
    const int textWidth = field->GetTextExtent(field->GetValue()).x;
    // A text 180 pixels wide asks for 200; an empty text gives -1, which returns the holder to its
    // natural width.
    const int wanted = field->GetValue().empty() ? -1 : textWidth + infoFieldPadding;
    // The same width as before needs no new layout, which spares the walk up the parents on most
    // refreshes of an unchanged location.
    if (holder->GetMinSize().x == wanted)
        return;
    holder->SetMinSize(wxSize(wanted, -1));
    // Drops the cached best size, so that the layout below measures the holder afresh.
    holder->InvalidateBestSize();
    // Works outwards from this panel and stops before the top-level window, which keeps its size
    // and layout.
    for (wxWindow* window = this; window && !window->IsTopLevel(); window = window->GetParent())
        window->Layout();
}

// The two fixed entries take items 0 and 1, so the first surface is item 2. uFactorSurfaceKey in
// the dialog rules relies on this offset and on the order of the surfaces.
void BoundaryPropertiesPanel::updateUFactorsChoice(int surfaceId)
{
    m_uFactorChoice->Clear();
    m_uFactorChoice->Append(translated("Create new"));
    m_uFactorChoice->Append(translated("Use segment settings"));
    const std::vector<std::pair<std::wstring, int>> surfaces =
        ci::heat_conduction_2d::Boundary::getUFactorChoices(m_pGlobalParameters);
    // The id itself travels in the pointer value, with no object behind it; reading it back takes
    // the reverse cast through std::intptr_t.
    for (const auto& [name, id] : surfaces)
        m_uFactorChoice->Append(wxString(name), reinterpret_cast<void*>(static_cast<std::intptr_t>(id)));
    m_uFactorChoice->SetSelection(boundary_choices::uFactorSelection(surfaces, surfaceId));
}

// Refills the grid from the cell table with the rows that suit the current state. It ends without
// a layout pass, so the caller has to lay the panel out afterwards.
void BoundaryPropertiesPanel::generateControls()
{
    // False detaches the windows without destroying them; the cell table still points to them.
    m_propertyGrid->Clear(false);
    // Hides everything first, since a window that is left out of the grid would otherwise remain
    // visible at its old place. A spanning window is met several times, which does no harm.
    for (const std::vector<wxWindow*>& row : m_cells)
        for (wxWindow* window : row)
            if (window != nullptr)
                window->Hide();

    boundary_rows::RowInputs inputs;
    inputs.boundaryType = m_boundaryType;
    inputs.variantFlags = m_iVariantFlags;
    inputs.variant = m_variantKey;
    // Keeps the default of RowInputs when the variant names no base.
    ci::get_param("base", m_variant, inputs.base);
    inputs.advanced = m_bAdvanced;
    inputs.glaser = m_bGlaser;

    int gridRow = 0;
    for (const std::string& key : boundary_rows::propertyRows(inputs))
    {
        const auto found = m_rowMap.find(key);
        // A key for which no row was created is skipped.
        if (found == m_rowMap.end())
            continue;
        const std::vector<wxWindow*>& cells = m_cells[static_cast<size_t>(found->second)];
        bool added = false;
        for (const boundary_rows::RowItem& item :
             boundary_rows::rowItems({cells[0], cells[1], cells[2], cells[3]}))
        {
            // rowItems hands back the pointers it was given from m_cells, which are not const, so
            // casting the const away is allowed.
            auto* window = const_cast<wxWindow*>(static_cast<const wxWindow*>(item.window));
            if (hasHideMark(window))
                continue;
            window->Show();
            m_propertyGrid->Add(window, wxGBPosition(gridRow, item.column), wxGBSpan(1, item.span),
                                boundary_rows::rowItemFlags(item), 5);
            added = true;
        }
        // A row whose windows are all marked takes no grid row. If the second of three keys is
        // hidden entirely, the third moves up to grid row 1 and no gap appears.
        if (added)
            ++gridRow;
    }
}

// Hands the edited variant to the owner and passes `refresh` through unchanged; without a callback
// nothing happens.
void BoundaryPropertiesPanel::notifyChanged(bool refresh)
{
    if (!m_parametersChanged)
        return;
    // The owner may hand the panel a new map from inside the call.
    const ci::ParameterMap edited = m_variant;
    m_parametersChanged(edited, refresh);
}

} // namespace TorviKastelworksWidgets
