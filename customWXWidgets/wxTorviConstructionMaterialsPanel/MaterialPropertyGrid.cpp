// The property grid of the material panel: one row per property of the edited
// material, shown by kind and switches, filled from the material and
// committed back into it.

#include "wxTorviConstructionMaterialsPanel/TorviConstructionMaterialsPanel.h"

#include "wxTorviConstructionMaterialsPanel/MaterialCalculatorRules.h"
#include "wxTorviConstructionMaterialsPanel/TorviUnitsManager.h"

#include "wxTorviFieldNotice/FieldNumberText.h"

#include "Translation.h"
#include "algorithm_validator/ParameterMapAlgorithmValidator.h"
#include "heat_conduction_2d/Boundary.h"
#include "parameter/Parameters.h"
#include "wxTorviComboBox/TorviComboBox.h"
#include "wxTorviGraphicLayout/TorviGraphicLayout.h"
#include "wxTorviParamsPanel/ParamDescriptorGUIStyle.h"
#include "wxTorviParamsPanel/TorviParamsDlg.h"
#include "wxTorviTextCtrl/TorviTextCtrl.h"
#include "wx_utility/gui/WindowPlacement.h"

#include <boost/make_shared.hpp>

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/gbsizer.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <optional>

namespace TorviKastelworksWidgets
{

using ci::heat_conduction_2d::Material;

namespace
{
// Slots of a row: 0 holds the label, 1 the control, 2 its unit or the rest of a wide control, 3
// and 4 the buttons.
constexpr int kColumns = 5;

wxString tr(const char* text)
{
    return ci::Translation::getTranslation(text);
}

// The field's material member, for the units-bound rows.
double* unitField(Material& m, const std::string& key)
{
    // The screw's equivalent conductivity is kept in the x conductivity, so both rows edit one
    // member. The pointer leads into the material itself: commitField reads the old value and
    // writes the new one through it.
    if (key == "conductivity_x" || key == "screw_eq_conductivity")
        return &m.m_conductivity.x;
    if (key == "conductivity_y")
        return &m.m_conductivity.y;
    if (key == "conductivity_z")
        return &m.m_conductivity.z;
    if (key == "volumetric_mass")
        return &m.m_dVolumetricMass;
    if (key == "dynamic_viscosity")
        return &m.m_dDynamicViscosity;
    if (key == "gas_conductivity")
        return &m.m_dGasConductivity;
    if (key == "specific_thermal_capacity")
        return &m.m_dSpecificThermalCapacity;
    if (key == "opacity")
        return &m.m_dOpacity;
    if (key == "thickness")
        return &m.m_dThickness;
    if (key == "layer_thickness")
        return &m.m_dLayerThickness;
    if (key == "jamb_height")
        return &m.m_dJambHeight;
    // Null sends commitField on to the name, the notes and the plain numbers.
    return nullptr;
}

// The members of the rows whose text is parsed without units.
double* plainNumberField(Material& m, const std::string& key)
{
    if (key == "emissivity")
        return &m.m_dEmissivity;
    if (key == "vapour_diffusion")
        return &m.m_dVapourDiffusion;
    if (key == "texture_size")
        return &m.m_dTextureSize;
    return nullptr;
}

} // namespace

// Registers a row under its key and fills its five slots. A window repeated in neighbouring slots
// stands for one that spans them, which generateControls turns into a grid span. The order of the
// calls fixes the row's index, not its place on screen; that comes from materialPropertyRows.
void TorviConstructionMaterialsPanel::addWindowRow(const std::string& key, const char* label,
                                                   wxWindow* control, int firstColumn, int span,
                                                   std::vector<const char*> buttons)
{
    // Taken before the push at the end, so it is the index this row is about to get.
    const int row = int(m_rowWindows.size());
    m_parameterRows[key] = row;
    std::vector<wxWindow*> windows(kColumns, nullptr);
    if (label)
    {
        auto* text = new wxStaticText(this, wxID_ANY, tr(label));
        windows[0] = text;
        m_rowLabels[key] = text;
    }
    for (int c = firstColumn; c < firstColumn + span && c < kColumns; ++c)
        windows[std::size_t(c)] = control;
    // Buttons start at slot 3, so a row has room for two at most. A single button is entered in
    // both slots and spans them.
    int column = 3;
    for (std::size_t b = 0; b < buttons.size(); ++b)
    {
        // Words are translated; symbols such as "R" or "δ" are shown as they are, read as UTF-8.
        const bool translate = std::string(buttons[b]) == "Edit" || std::string(buttons[b]) == "Mixture";
        // As wide as its short label: the toolkit's default button width
        // would push the row past the editor's column.
        wxButton* button =
            new wxButton(this, wxID_ANY, translate ? tr(buttons[b]) : wxString::FromUTF8(buttons[b]),
                         wxDefaultPosition, wxDefaultSize, wxBORDER_NONE | wxBU_EXACTFIT);
        windows[std::size_t(column)] = button;
        if (buttons.size() == 1)
            windows[std::size_t(column + 1)] = button;
        ++column;
    }
    m_rowWindows.push_back(windows);
}

void TorviConstructionMaterialsPanel::addTextRow(const std::string& key, const char* label, const char* unit,
                                                 const char* format, std::vector<const char*> buttons,
                                                 bool leftAligned)
{
    TorviTextCtrl* field = nullptr;
    // Without wxTE_PROCESS_ENTER the field would send no wxEVT_TEXT_ENTER, and Enter would not
    // commit. Fields with a unit are right-aligned so that the number stands next to it.
    const long style = wxTE_PROCESS_ENTER | (unit && !leftAligned ? wxTE_RIGHT : 0);
    wxPanel* holder = m_graphicLayout
                          ? m_graphicLayout->createTorviTextCtrl(this, &field, style, wxDefaultSize)
                          : TorviGraphicLayout::createTorviTextCtrlStatic(this, &field, style, wxDefaultSize);
    // The row places the holder panel around the field, while m_fields keeps the field itself,
    // which is what events and commits deal with.
    m_fields[key] = field;
    addWindowRow(key, label, holder, 1, unit ? 1 : 2, buttons);
    if (unit)
    {
        auto* unitText = new wxStaticText(this, wxID_ANY, tr(unit));
        // Goes into the row just added, so it must follow addWindowRow directly. The control was
        // given one slot there to leave this one free.
        m_rowWindows.back()[2] = unitText;
        m_unitsManager->addUnit(field, unitText, format, wxString::FromUTF8(unit));
    }
}

// Creates the window of every row once, whatever the material's kind; generateControls later
// shows, hides and places them without creating any. A key that materialPropertyRows can return
// needs its row here.
void TorviConstructionMaterialsPanel::createParametersSizer()
{
    // Must exist before the first text row, since addTextRow registers fields with a unit in it.
    m_unitsManager = boost::make_shared<TorviUnitsManager>();
    m_pGridSizer = new wxGridBagSizer(0, 0);
    const auto choice = [this] { return new TorviComboBox(this, true); };
    m_pCavityChoice = choice();
    addWindowRow("cavity_type", "Cavity type:", m_pCavityChoice, 1, 2);
    m_pFlowDirectionChoice = choice();
    addWindowRow("flow_direction", "Flow direction:", m_pFlowDirectionChoice, 1, 2);
    addTextRow("name", "Name", nullptr, nullptr, {}, true);
    for (const auto& [key, label] : {std::pair<const char*, const char*>{"isotropic", "Isotropic"},
                                     {"constant_conductivity", "Const. conductivity"}})
    {
        auto* box = new wxCheckBox(this, wxID_ANY, wxString());
        m_checkBoxes[key] = box;
        addWindowRow(key, label, box, 1, 1);
    }
    addTextRow("conductivity_x", "Conductivity", "W/mK", "%.5f", {"R"});
    addTextRow("conductivity_y", "Conductivity Y", "W/mK", "%.5f", {"R"});
    addTextRow("conductivity_z", "Conductivity Z", "W/mK", "%.5f", {"R"});
    for (const auto& [key, label] : {std::pair<const char*, const char*>{"dy_conductivity_x", "Conductivity"},
                                     {"dy_conductivity_y", "Conductivity Y"},
                                     {"dy_conductivity_z", "Conductivity Z"}})
        addWindowRow(
            key, label,
            new wxButton(this, wxID_ANY, tr("Edit"), wxDefaultPosition, wxDefaultSize, wxBORDER_NONE), 1, 1);
    addTextRow("screw_eq_conductivity", "Eq. conductivity", "W/mK", "%.5f", {"λeq,s"});
    addTextRow("emissivity", "Emissivity", nullptr, "%.3f", {"εn -> ε"}, true);
    const auto checkRow = [this](const char* key, const char* label)
    {
        auto* box = new wxCheckBox(this, wxID_ANY, wxString());
        m_checkBoxes[key] = box;
        addWindowRow(key, label, box, 1, 1);
    };
    const auto curveRow = [this](const char* key, const char* label)
    {
        addWindowRow(
            key, label,
            new wxButton(this, wxID_ANY, tr("Edit"), wxDefaultPosition, wxDefaultSize, wxBORDER_NONE), 1, 1);
    };
    checkRow("constant_volumetric_mass", "Const. vol. mass");
    addTextRow("volumetric_mass", "Volumetric mass", "kg/m³", "%.4G", {});
    curveRow("dy_volumetric_mass", "Volumetric mass");
    addTextRow("dynamic_viscosity", "Dynamic viscosity", "kg/ms", "%.4G", {});
    addTextRow("gas_conductivity", "Conductivity", "W/mK", "%.4G", {});
    checkRow("constant_specific_thermal_capacity", "Const. specific heat");
    addTextRow("specific_thermal_capacity", "Specific heat", "J/kgK", "%.4G", {});
    curveRow("dy_specific_thermal_capacity", "Specific heat");
    addWindowRow("gas_mixture", nullptr,
                 new wxButton(this, wxID_ANY, tr("Mixture"), wxDefaultPosition, wxDefaultSize, wxBORDER_NONE),
                 1, 2);
    addTextRow("vapour_diffusion", "Vapour diffusion (μ)", nullptr, "%.3f", {"Sd", "δ"}, true);
    m_pColourSwatch =
        new wxPanel(this, wxID_ANY, wxDefaultPosition, wxSize(-1, 20), wxTAB_TRAVERSAL | wxBORDER_NONE);
    addWindowRow("color", "Color", m_pColourSwatch, 1, 2);
    // The strip's controls are its children, so the row handles the strip as one window, and
    // hiding it hides them all.
    m_pTextureStrip = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
    {
        auto* strip = new wxBoxSizer(wxHORIZONTAL);
        m_pTextureButton = new wxBitmapButton(m_pTextureStrip, wxID_ANY, wxBitmap(64, 20));
        m_pTextureButton->SetToolTip(tr("Change texture"));
        m_pClearTextureButton =
            new wxButton(m_pTextureStrip, wxID_ANY, "X", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
        m_pClearTextureButton->SetToolTip(tr("Clear texture"));
        // This field is not entered in m_fields, which is why binding, focus handling and naming
        // treat it separately under the key "texture_size".
        m_pTextureSize = new TorviTextCtrl(m_pTextureStrip, wxID_ANY, wxString(), wxDefaultPosition,
                                           wxDefaultSize, wxTE_RIGHT | wxTE_PROCESS_ENTER | wxBORDER_NONE);
        // A plain number, shown as the strip shows it when a typo is undone.
        m_unitsManager->addUnit(m_pTextureSize, nullptr, "%.2f", wxString());
        m_pTextureSmallerButton =
            new wxButton(m_pTextureStrip, wxID_ANY, "<", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
        m_pTextureLargerButton =
            new wxButton(m_pTextureStrip, wxID_ANY, ">", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
        // The strip's sizes: the picture at least 64 pixels wide, the size
        // field as wide as five X, both as high as the X button, and the
        // three small buttons no wider than their labels.
        const int height = m_pClearTextureButton->GetBestSize().y;
        m_pTextureButton->SetMinSize(wxSize(64, height));
        m_pTextureSize->SetMinSize(wxSize(m_pTextureStrip->GetTextExtent("XXXXX").x, height));
        m_pTextureSize->SetMaxSize(wxSize(-1, height));
        // The cap is the larger of the button's best width and its label plus 4 pixels, so that no
        // label is cut off.
        for (wxButton* small : {m_pClearTextureButton, m_pTextureSmallerButton, m_pTextureLargerButton})
            small->SetMaxSize(wxSize(std::max(small->GetBestSize().x,
                                              m_pTextureStrip->GetTextExtent(small->GetLabel()).x + 4),
                                     -1));
        // The picture and the X button both have proportion 1, but the X button is capped by its
        // maximum width.
        strip->Add(m_pTextureButton, 1, wxALIGN_CENTER_VERTICAL);
        strip->Add(m_pClearTextureButton, 1, wxALIGN_CENTER_VERTICAL);
        strip->Add(m_pTextureSize, 0, wxALIGN_CENTER_VERTICAL);
        strip->Add(m_pTextureSmallerButton, 0, wxALIGN_CENTER_VERTICAL);
        strip->Add(m_pTextureLargerButton, 0, wxALIGN_CENTER_VERTICAL);
        m_pTextureStrip->SetSizer(strip);
    }
    addWindowRow("texture", "Texture", m_pTextureStrip, 1, 2);
    addTextRow("opacity", "Opacity", "%", "%.2f", {});
    addTextRow("thickness", "3D height", "m", "%.3f", {});
    addTextRow("layer_thickness", "Layer thickness", "mm", "%.3f", {});
    addTextRow("jamb_height", "Jamb height", "mm", "%.3f", {});
    m_pUFactorChoice = choice();
    addWindowRow("u_factor_surface", "U-factor surface:", m_pUFactorChoice, 1, 2, {">>"});
    // Picks the ">>" button out of slot 3 of the row just added; another row added in between
    // would make this the wrong window.
    m_pUFactorEditButton = dynamic_cast<wxButton*>(m_rowWindows.back()[3]);
    addTextRow("notes", "Notes", nullptr, nullptr, {}, true);
    // The notes have neither unit nor buttons, so their field is entered in slots 1 to 4 and spans
    // the full width beside the label. The row is recognised by the holder panel, the parent of
    // the field.
    for (auto& windows : m_rowWindows)
        if (windows[1] && m_fields.count("notes") && windows[1] == m_fields["notes"]->GetParent())
            std::fill(windows.begin() + 1, windows.end(), windows[1]);
    // Every window starts hidden; generateControls places the shown rows.
    for (const auto& windows : m_rowWindows)
        for (wxWindow* window : windows)
            if (window)
                window->Hide();
    // The grid becomes the sixth item, so the main sizer must already hold at least five.
    m_pMainSizer->Insert(5, m_pGridSizer, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);

    // Entry and value are added in pairs, so m_cavityValues at the entry's index is the enum value
    // behind it. The flow directions below work the same way.
    for (const MaterialChoiceEntry& entry : materialCavityEntries())
    {
        m_pCavityChoice->Append(entry.label);
        m_cavityValues.push_back(entry.value);
    }
    for (const MaterialChoiceEntry& entry : materialFlowDirectionEntries())
    {
        m_pFlowDirectionChoice->Append(entry.label);
        m_flowValues.push_back(entry.value);
    }
    // Comes last because it connects controls created throughout this method.
    bindRows(true);
}

// Connects or disconnects the row controls, depending on the flag. Unbind finds a connection only
// by the same event type, handler and object as Bind was given, so one list serves both
// directions.
void TorviConstructionMaterialsPanel::bindRows(bool bind)
{
    const auto link = [bind, this](wxEvtHandler* source, auto type, auto handler)
    {
        if (bind)
            source->Bind(type, handler, this);
        else
            source->Unbind(type, handler, this);
    };
    using Self = TorviConstructionMaterialsPanel;
    for (const auto& [key, field] : m_fields)
    {
        link(field, wxEVT_KILL_FOCUS, &Self::OnFieldKillFocus);
        link(field, wxEVT_TEXT_ENTER, &Self::OnTextEnter);
    }
    link(m_pTextureSize, wxEVT_KILL_FOCUS, &Self::OnFieldKillFocus);
    link(m_pTextureSize, wxEVT_TEXT_ENTER, &Self::OnTextEnter);
    for (const auto& [key, box] : m_checkBoxes)
        link(box, wxEVT_CHECKBOX, &Self::OnRowCheckBox);
    link(m_pCavityChoice, wxEVT_COMBOBOX, &Self::OnCavityTypeChoice);
    link(m_pFlowDirectionChoice, wxEVT_COMBOBOX, &Self::OnFlowDirectionChoice);
    link(m_pUFactorChoice, wxEVT_COMBOBOX, &Self::OnUFactorSurfaceChoice);
    link(m_pUFactorEditButton, wxEVT_BUTTON, &Self::OnEditUFactorSurface);
    bindCalculators(bind);
}

// Rebuilds the visible rows from the kind and switches of the material. It runs when a row check
// box changes and, from updateControls, when the shown kind or a switch differs or a rebuild is
// forced.
void TorviConstructionMaterialsPanel::generateControls()
{
    Freeze();
    const int selected = m_pTypeChoice->GetSelection();
    // The kind is taken from the type choice and written into the material. A caller that has
    // changed the material's kind must therefore select the matching entry first, or the old kind
    // comes back.
    if (selected >= 0 && std::size_t(selected) < m_choiceToKind.size())
        m_material->m_type = static_cast<Material::Type>(m_choiceToKind[std::size_t(selected)]);
    const Material& m = *m_material;
    const wxString conductivityLabel = tr(conductivityXLabel(m.m_bIsotropic, m.m_type));
    // The constant and the curve row share one label text, "Conductivity X" as long as y has a row
    // of its own.
    m_rowLabels["conductivity_x"]->SetLabel(conductivityLabel);
    m_rowLabels["dy_conductivity_x"]->SetLabel(conductivityLabel);
    MaterialRowSwitches switches;
    switches.kind = m.m_type;
    switches.isotropic = m.m_bIsotropic;
    switches.constantConductivity = m.m_bConstantConductivity;
    switches.constantVolumetricMass = m.m_bConstantVolumetricMass;
    switches.constantSpecificHeat = m.m_bConstantSpecificThermalCapacity;
    switches.dynamicLayout = m_bDynamicLayout;
    switches.layout3D = m_b3DLayout;
    switches.glaser = m_bFeatureGlaser;
    switches.advanced = m_bFeatureAdvanced;
    // Takes the windows out of the sizer without destroying them; they are added again below or
    // stay hidden until their row is wanted.
    m_pGridSizer->Clear(false);
    for (const auto& windows : m_rowWindows)
        for (wxWindow* window : windows)
            if (window)
                window->Hide();
    int gridRow = 0;
    for (const std::string& key : materialPropertyRows(switches))
    {
        // at() throws for a key without a row, so a new key in materialPropertyRows needs a window
        // row as well.
        const std::vector<wxWindow*>& windows = m_rowWindows[std::size_t(m_parameterRows.at(key))];
        for (int column = 0; column < kColumns;)
        {
            wxWindow* window = windows[std::size_t(column)];
            int span = 1;
            // Equal neighbours form one span. The name row holds label, field, field, null, null:
            // the label gets one column, the field two, and the empty pair is stepped over. Adding
            // a window once per slot would put it into the sizer twice.
            while (column + span < kColumns && windows[std::size_t(column + span)] == window)
                ++span;
            if (window)
            {
                window->Show();
                // A window in a single column keeps its height and is centred; a wider one is
                // stretched to fill its span.
                m_pGridSizer->Add(window, wxGBPosition(gridRow, column), wxGBSpan(1, span),
                                  (span == 1 ? int(wxALIGN_CENTER_VERTICAL) : int(wxEXPAND)) | wxTOP |
                                      wxBOTTOM | wxRIGHT,
                                  2);
            }
            column += span;
        }
        // Counts shown rows only, so hidden ones leave no gap.
        ++gridRow;
    }
    Layout();
    m_pMainSizer->Fit(this);
    // Called after the panel has its new size, so that the owner can lay itself out around it.
    if (m_layoutModifiedCallback)
        m_layoutModifiedCallback();
    Thaw();
}

// Formats the value through the units manager, so it appears in the unit shown beside the field.
// The key must be in m_fields, or at() throws.
void TorviConstructionMaterialsPanel::showNumber(const std::string& key, double value) const
{
    m_unitsManager->updateValue(m_fields.at(key), value);
}

// Switches the units in which the fields are shown; the material's stored values stay as they are.
// The numbers are written again after the switch, and the parent is laid out anew because the unit
// texts may differ in width.
void TorviConstructionMaterialsPanel::setUnitsManager(const boost::shared_ptr<ci::UnitsManager>& manager)
{
    m_unitsManager->setUnitsManager(manager);
    m_unitsManager->update();
    updateControls(false);
    if (GetParent())
        GetParent()->Layout();
}

void TorviConstructionMaterialsPanel::setGlobalParametersValidator(
    const boost::shared_ptr<ci::ParameterMapAlgorithmValidator>& node)
{
    // The U-factor choice is not refilled here; updateControls reads the surfaces from this node
    // when it next runs.
    m_globalParametersValidator = node;
}

// --- commits ---

wxString TorviConstructionMaterialsPanel::fieldName(const std::string& key) const
{
    // The size field shares the row of the texture and has no label entry of its own.
    if (key == "texture_size")
        return tr("Texture");
    // The visible label is used, so a message says "Conductivity X" or "Conductivity" just as the
    // row does. A row without a label gives an empty name.
    const auto label = m_rowLabels.find(key);
    return label != m_rowLabels.end() ? label->second->GetLabel() : wxString();
}

// Takes the field's text into the material. False means that nothing was stored, because the text
// is unchanged or was refused; a name that is not empty and the notes give true even when
// unchanged.
bool TorviConstructionMaterialsPanel::commitField(const std::string& key, TorviTextCtrl* field)
{
    Material& m = *m_material;
    const wxString text = field->GetValue();
    const wxColour warning = m_graphicLayout ? m_graphicLayout->m_warningColor : wxColour();
    // The shown text is rounded: a conductivity of 0.0351234 W/mK reads 0.03512 at five decimals.
    // Comparing the texts first keeps the full value when the field is merely left.
    if (double* value = unitField(m, key))
    {
        // Looking at a field commits nothing.
        if (m_unitsManager->shownText(field, *value) == text)
            return false;
        // A typo keeps the stored value, and the field says so; an opacity
        // is held within 0-100 %.
        const NumberLimits range =
            key == "opacity" ? NumberLimits{0.0, 1.0} : NumberLimits{};
        // The limits are in stored terms, where an opacity of 1.0 is shown as 100 %.
        const std::optional<double> typed =
            m_unitsManager->commitTypedWithin(field, *value, range, fieldName(key), warning);
        if (!typed)
            return false;
        // A conductivity, volumetric mass or specific heat at or below zero
        // would only be refused by the simulation: it is refused here.
        if (isPositiveProperty(key) && !(*typed > 0))
        {
            // The check comes before the assignment, so the material still holds its old value,
            // which is passed on with the limit of 0.
            m_unitsManager->markRefused(field, *value, 0.0, fieldName(key), warning);
            return false;
        }
        *value = *typed;
        // Shown again because the stored number may differ from the typed one: 150 % is held at
        // 1.0.
        if (key == "opacity")
            m_unitsManager->updateValue(field, *value);
        // rfind with position 0 tests for the prefix, so the x, y and z rows match while
        // "gas_conductivity" does not.
        if (key.rfind("conductivity_", 0) == 0 || key == "screw_eq_conductivity")
            fixColor();
        return true;
    }
    if (key == "name")
    {
        // A material is known by its name: an emptied one keeps the name it
        // had, and the field says so.
        if (wxString(text).Trim(true).Trim(false).empty())
        {
            // The blanks were trimmed from a copy for the test; a name that passes is stored as
            // typed, with any blanks around it.
            m_unitsManager->markEmptyName(field, m.m_strName, fieldName(key), warning);
            return false;
        }
        m_unitsManager->clearMark(field);
        m.m_strName = text.ToStdWstring();
    }
    else if (key == "notes")
        m.m_strNotes = text.ToStdWstring();
    else if (double* plain = plainNumberField(m, key))
    {
        // Unedited: its rounded text must not replace the value.
        if (text == wxString::Format(key == "texture_size" ? "%.2f" : "%.3f", *plain))
            return false;
        // An emissivity is held within 0-1. Without units the binder reads
        // nothing: the plain number stands.
        const NumberLimits range =
            key == "emissivity" ? NumberLimits{0.0, 1.0} : NumberLimits{};
        // Stays empty when the text is not a number, and the stored value is then kept.
        std::optional<double> number;
        if (m_unitsManager->getUnitsManager())
            number = m_unitsManager->commitTypedWithin(field, *plain, range, fieldName(key), warning);
        else if ((number = parseFieldNumber(text)))
            number = std::clamp(*number, range.min.value_or(*number), range.max.value_or(*number));
        if (!number)
            return false;
        *plain = *number;
    }
    return true;
}

// Commits a field when it loses the focus. It also receives the event that OnTextEnter queues, so
// Enter and leaving the field take the same path.
void TorviConstructionMaterialsPanel::OnFieldKillFocus(wxFocusEvent& event)
{
    // Lets the control's own focus handling run as well, which wxWidgets asks for in focus
    // handlers.
    event.Skip();
    auto* field = dynamic_cast<TorviTextCtrl*>(event.GetEventObject());
    if (!field)
        return;
    std::string key = field == m_pTextureSize ? "texture_size" : std::string();
    // The fields share one handler, so the key is found by looking for the field that sent the
    // event.
    for (const auto& [k, f] : m_fields)
        if (f == field)
            key = k;
    if (key.empty())
        return;
    commitField(key, field);
    // A row's field climbs its holder panel and this panel, where the owner
    // listens. The texture size field sits directly in the texture strip: its
    // focus loss stops there, and the next commit of a row applies the size.
    event.ResumePropagation(field == m_pTextureSize ? 1 : 2);
}

void TorviConstructionMaterialsPanel::OnTextEnter(wxCommandEvent& event)
{
    auto* source = dynamic_cast<wxWindow*>(event.GetEventObject());
    if (!source)
        return;
    // Enter is turned into a focus loss while the caret stays in the field. QueueEvent takes
    // ownership of the event and delivers it after the current handler has returned.
    auto* focus = new wxFocusEvent(wxEVT_KILL_FOCUS, event.GetId());
    // OnFieldKillFocus recognises the field by this object; without it the commit would be
    // dropped.
    focus->SetEventObject(source);
    source->GetEventHandler()->QueueEvent(focus);
}

void TorviConstructionMaterialsPanel::OnRowCheckBox(wxCommandEvent& event)
{
    Material& m = *m_material;
    const auto* box = event.GetEventObject();
    if (box == m_checkBoxes["isotropic"])
        m.m_bIsotropic = event.IsChecked();
    else if (box == m_checkBoxes["constant_conductivity"])
        m.m_bConstantConductivity = event.IsChecked();
    else if (box == m_checkBoxes["constant_volumetric_mass"])
        m.m_bConstantVolumetricMass = event.IsChecked();
    else if (box == m_checkBoxes["constant_specific_thermal_capacity"])
        m.m_bConstantSpecificThermalCapacity = event.IsChecked();
    // The switches decide which rows exist, so the grid is rebuilt before the owner hears of the
    // change.
    generateControls();
    // The boxes are children of this panel, so two levels take the event to the panel and its
    // parent, and no further.
    event.ResumePropagation(2);
    event.Skip();
}

void TorviConstructionMaterialsPanel::OnCavityTypeChoice(wxCommandEvent& event)
{
    const int entry = m_pCavityChoice->GetSelection();
    // GetSelection gives -1 when nothing is selected; the material then keeps its cavity type. The
    // rows do not depend on the type, so no rebuild is needed.
    if (entry >= 0 && std::size_t(entry) < m_cavityValues.size())
        m_material->m_cavityType = static_cast<Material::CavityType>(m_cavityValues[std::size_t(entry)]);
    event.ResumePropagation(2);
    event.Skip();
}

void TorviConstructionMaterialsPanel::OnFlowDirectionChoice(wxCommandEvent& event)
{
    const int entry = m_pFlowDirectionChoice->GetSelection();
    if (entry >= 0 && std::size_t(entry) < m_flowValues.size())
        m_material->m_flowDirection = static_cast<Material::FlowDirection>(m_flowValues[std::size_t(entry)]);
    event.ResumePropagation(2);
    event.Skip();
}

void TorviConstructionMaterialsPanel::OnUFactorSurfaceChoice(wxCommandEvent& event)
{
    const int entry = m_pUFactorChoice->GetSelection();
    // Entry 0 is "None" and has no id, so the ids lie one behind the entries: entry 2 takes
    // m_uFactorIds[1]. "None" and no selection both store -1.
    m_material->m_iUFactorSurface =
        entry > 0 && std::size_t(entry) <= m_uFactorIds.size() ? m_uFactorIds[std::size_t(entry - 1)] : -1;
    event.Skip();
}

// --- showing the material ---

void TorviConstructionMaterialsPanel::updateControls(bool force)
{
    // Writes the whole material into the controls. Freeze calls nest, so the rebuild further down
    // may freeze and thaw on its own without showing a half-filled panel.
    Freeze();
    const Material& m = *m_material;
    const auto index = [](const std::vector<int>& values, int value)
    {
        const auto found = std::find(values.begin(), values.end(), value);
        // A value missing from the list gives -1, which leaves the choice without a selection.
        return found == values.end() ? -1 : int(found - values.begin());
    };
    m_pCavityChoice->SetSelection(index(m_cavityValues, m.m_cavityType));
    m_pFlowDirectionChoice->SetSelection(index(m_flowValues, m.m_flowDirection));
    // Another name shown takes the mark of an emptied one away.
    if (m_fields["name"]->GetValue() != wxString(m.m_strName))
        m_unitsManager->clearMark(m_fields["name"]);
    // ChangeValue, unlike SetValue, sends no text event, so filling the fields does not look like
    // typing.
    m_fields["name"]->ChangeValue(m.m_strName);
    // Read before the boxes are set below: these are the switches the visible rows were built for.
    // The order must match the array compared with them later.
    const bool before[] = {m_checkBoxes["isotropic"]->GetValue(),
                           m_checkBoxes["constant_conductivity"]->GetValue(),
                           m_checkBoxes["constant_volumetric_mass"]->GetValue(),
                           m_checkBoxes["constant_specific_thermal_capacity"]->GetValue()};
    m_checkBoxes["isotropic"]->SetValue(m.m_bIsotropic);
    m_checkBoxes["constant_conductivity"]->SetValue(m.m_bConstantConductivity);
    showNumber("conductivity_x", m.m_conductivity.x);
    showNumber("conductivity_y", m.m_conductivity.y);
    showNumber("conductivity_z", m.m_conductivity.z);
    // The same member as the x conductivity, shown in the row of the screw kind.
    showNumber("screw_eq_conductivity", m.m_conductivity.x);
    // The formats here and for the vapour diffusion and texture size must match those in
    // commitField, which takes a differing text for an edit.
    m_fields["emissivity"]->ChangeValue(wxString::Format("%.3f", m.m_dEmissivity));
    m_checkBoxes["constant_volumetric_mass"]->SetValue(m.m_bConstantVolumetricMass);
    showNumber("volumetric_mass", m.m_dVolumetricMass);
    showNumber("dynamic_viscosity", m.m_dDynamicViscosity);
    showNumber("gas_conductivity", m.m_dGasConductivity);
    m_checkBoxes["constant_specific_thermal_capacity"]->SetValue(m.m_bConstantSpecificThermalCapacity);
    showNumber("specific_thermal_capacity", m.m_dSpecificThermalCapacity);
    m_fields["vapour_diffusion"]->ChangeValue(wxString::Format("%.3f", m.m_dVapourDiffusion));
    // Scales each component from 0-1 to 0-255, cutting the fraction off: 0.5 becomes 127.
    m_pColourSwatch->SetBackgroundColour(wxColour((unsigned char)(int(m.m_color.x * 255) & 255),
                                                  (unsigned char)(int(m.m_color.y * 255) & 255),
                                                  (unsigned char)(int(m.m_color.z * 255) & 255), 255));
    showNumber("opacity", m.m_dOpacity);
    showNumber("thickness", m.m_dThickness);
    showNumber("layer_thickness", m.m_dLayerThickness);
    showNumber("jamb_height", m.m_dJambHeight);
    m_pTextureSize->ChangeValue(wxString::Format("%.2f", m.m_dTextureSize));
    showTexturePicture();
    m_fields["notes"]->ChangeValue(m.m_strNotes);
    // Rebuilt on each call, as the surfaces may have changed since; entries and ids are filled
    // side by side, with "None" ahead of the first id.
    m_pUFactorChoice->Clear();
    m_pUFactorChoice->Append(tr("None"));
    m_uFactorIds.clear();
    // Stays at "None" when the material's surface is not among the choices; the material itself
    // keeps its id.
    int uFactorEntry = 0;
    if (m_globalParametersValidator)
        for (const auto& [surface, id] :
             ci::heat_conduction_2d::Boundary::getUFactorChoices(m_globalParametersValidator))
        {
            m_pUFactorChoice->Append(surface);
            m_uFactorIds.push_back(id);
            if (id == m.m_iUFactorSurface)
                uFactorEntry = int(m_uFactorIds.size());
        }
    m_pUFactorChoice->SetSelection(uFactorEntry);

    const int kind = m.m_type;
    // A kind that the choice does not offer leaves the selection and the rows as they are, even
    // with force set.
    if (kind >= 0 && std::size_t(kind) < m_kindToChoice.size() && m_kindToChoice[std::size_t(kind)] >= 0)
    {
        const int old = m_pTypeChoice->GetSelection();
        // Must precede generateControls, which reads the kind back from this selection.
        m_pTypeChoice->SetSelection(m_kindToChoice[std::size_t(kind)]);
        const bool after[] = {m.m_bIsotropic, m.m_bConstantConductivity, m.m_bConstantVolumetricMass,
                              m.m_bConstantSpecificThermalCapacity};
        // Rows are rebuilt only when forced or when the kind or one of the four switches differs
        // from what was shown; plain value changes skip the costly layout.
        if (force || old != m_pTypeChoice->GetSelection() ||
            !std::equal(std::begin(before), std::end(before), after))
            generateControls();
    }
    for (const auto& [buttonKind, button] : m_kindButtons)
        highlight(button, buttonKind == kind);
    Thaw();
}

// Edits the surfaces on a copy and stores them when the dialog is closed with OK, so that
// cancelling changes nothing.
void TorviConstructionMaterialsPanel::OnEditUFactorSurface(wxCommandEvent& event)
{
    event.Skip();
    if (!m_globalParametersValidator)
        return;
    ci::ParameterMap surfaces;
    ci::get_param("u_factors", m_globalParametersValidator->getParameterMap(), surfaces);
    // Gives the dialog the key of the selected surface; it is empty for "None".
    const std::string selected = uFactorSurfaceKey(surfaces, m_pUFactorChoice->GetSelection());
    TorviParamsDlg dialog(
        this, ci::heat_conduction_2d::Boundary::getUFactorSurfaceEditDescriptors(surfaces, selected),
        surfaces, wxDEFAULT_DIALOG_STYLE | wxCLIP_CHILDREN, materialDialogStyle(), m_applicationFolder,
        m_unitsManager->getUnitsManager(), m_graphicLayout, ParamDescriptorGUI::ButtonCallback());
    dialog.place(ci::wx::besideControl(*m_pUFactorEditButton, ci::wx::paneRect(*this), dialog.GetSize()));
    dialog.SetTitle(tr("U-Factors"));
    if (dialog.ShowModal() != wxID_OK)
        return;
    ci::ParameterMap edited = dialog.getParameters();
    // The ids are brought up to date before the list is stored, since materials refer to their
    // surface by id.
    ci::heat_conduction_2d::Boundary::updateUFactorIDs(edited);
    m_globalParametersValidator->setParam("u_factors", edited);
    // Refills the U-factor choice from the stored list, so that new or renamed surfaces appear at
    // once.
    updateControls(false);
}

} // namespace TorviKastelworksWidgets
