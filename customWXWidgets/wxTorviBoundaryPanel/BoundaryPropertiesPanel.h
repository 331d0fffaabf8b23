#pragma once

#include "wxTorviBoundaryPanel/BoundaryFormBuilding.h"
#include "wxTorviBoundaryPanel/BoundaryPropertyChoices.h"
#include "wxTorviBoundaryPanel/TorviBoundaryPanelGUI.h"
#include "wxTorviISOSurfaceResistance/SurfaceSide.h"

#include "parameter/ParameterMap.h"

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>

#include <functional>
#include <initializer_list>
#include <map>
#include <set>
#include <string>
#include <vector>

class wxButton;
class wxStaticText;

namespace ci
{
class ParameterMapAlgorithmValidator;
class UnitsManager;
} // namespace ci

namespace ci::heat_conduction_2d
{
class ClimaticCountry;
class Material;
using ClimaticCountryList = std::vector<ClimaticCountry>;
} // namespace ci::heat_conduction_2d

namespace TorviKastelworksWidgets
{

class TorviComboBox;
class TorviGraphicLayout;
class TorviTextCtrl;
class TorviUnitsManager;

// The property editor of one simulation variant ("flows", "dew" or "mold") of
// the boundary condition being edited. It keeps a copy of the variant's
// sub-map, shows it in a fixed set of controls laid out as rows of a four
// column grid, shows only the rows that the boundary's type, the variant, its
// base and the feature toggles call for, and hands every edit to its owner
// through the parameters-changed callback. Numbers are kept in SI; the shared
// units binder shows them in the user's unit set.
//
// Each window in a grid cell carries a hide mark in its generic client data
// (1 hides it; for a text field the mark sits on its holder panel); the row
// layout leaves marked windows out.
class BoundaryPropertiesPanel : public BoundaryPropertiesPanelBase
{
public:
    // The edited variant map, and whether the rows may have to change.
    using ParametersChangedCallback = boost::function<void(const ci::ParameterMap&, bool)>;
    using GetBoundariesCallback = boost::function<void(std::vector<ci::ParameterMap>&)>;
    // Fills the boundary coupling and the boundary grouping.
    using GetBoundaryParametersCallback = boost::function<void(ci::ParameterMap&, ci::ParameterMap&)>;
    using ConnectedBoundariesCallback = boost::function<bool(int, int)>;
    using UsedBoundaryCallback = boost::function<bool(int)>;
    // Family, kind, the material found.
    using FindMaterialCallback =
        boost::function<bool(const std::wstring&, const std::wstring&, ci::heat_conduction_2d::Material&)>;

    // `variantFlags`: boundary_rows::flowsPanel or boundary_rows::surfacePanel.
    BoundaryPropertiesPanel(wxWindow* parent, const boost::shared_ptr<TorviGraphicLayout>& graphicLayout,
                            int variantFlags, const std::string& variant,
                            const boost::shared_ptr<TorviUnitsManager>& unitsManager,
                            const ParametersChangedCallback& parametersChanged);
    ~BoundaryPropertiesPanel() override;

    // Themes the panel's direct children (holder panels and separators keep
    // their own look).
    void setGraphicLayout();
    void setFolders(const wxString& folder0, const wxString& folder1, const wxString& folder2,
                    const wxString& folder3);
    void setGlobalParametersValidator(const boost::shared_ptr<ci::ParameterMapAlgorithmValidator>& validator);
    void setClimaticCountries(
        const boost::shared_ptr<const ci::heat_conduction_2d::ClimaticCountryList>& countries);
    void setGetBoundariesCallback(const GetBoundariesCallback& callback) { m_getBoundaries = callback; }
    void setGetBoundaryParametersCallback(const GetBoundaryParametersCallback& callback)
    {
        m_getBoundaryParameters = callback;
    }
    void setConnectedBoundariesCallback(const ConnectedBoundariesCallback& callback)
    {
        m_connectedBoundaries = callback;
    }
    void setUsedBoundaryCallback(const UsedBoundaryCallback& callback) { m_usedBoundary = callback; }
    void setFindMaterialCallback(const FindMaterialCallback& callback) { m_findMaterial = callback; }
    // The owner clears it before it goes, so that no edit reaches it then.
    void setParametersChangedCallback(const ParametersChangedCallback& callback)
    {
        m_parametersChanged = callback;
    }

    // The names of every boundary of the project, position = boundary id.
    void setBoundaryNames(const std::vector<std::wstring>& names) { m_boundaryNames = names; }
    // The edited boundary's "type"; read by generateControls.
    void setBoundaryType(const std::string& type) { m_boundaryType = type; }
    // A copy of the boundary's sub-map of this variant and the boundary's id;
    // the controls keep showing the previous values until updateControls.
    void setVariant(const ci::ParameterMap& variant, int boundaryId);

    // Refreshes every control from the variant map and sets the hide marks.
    // True when `force` is set or the selection of the base choice or of one
    // of the six type choices that decide the rows has changed: the owner then
    // calls generateControls.
    bool updateControls(bool force);
    void updateBases();
    void updateControl(const std::string& key, const std::string& defaultValue, TorviComboBox* choice);
    void updateControl(const std::string& key, TorviTextCtrl* field);
    void updateClimaticInfoControl(const std::string& prefix, TorviTextCtrl* field);
    void updateUFactorsChoice(int surfaceId);
    // Places the rows to show in the grid, from scratch; neither lays the
    // panel out nor resizes it.
    void generateControls();

    void PHILayout() { m_bPassiveHouse = true; }
    void enableFeatureAdvanced(bool enable) { m_bAdvanced = enable; }
    void enableFeatureGlaser(bool enable);
    void enableFeatureDynamic(bool enable) { m_bDynamic = enable; }
    void enableFeatureMold(bool enable) { m_bMold = enable; }

    const ci::ParameterMap& getVariant() const { return m_variant; }
    const std::string& getVariantKey() const { return m_variantKey; }
    int getVariantFlags() const { return m_iVariantFlags; }
    int getBoundaryId() const { return m_iBoundaryId; }
    const std::vector<boundary_choices::BaseEntry>& getBaseEntries() const { return m_baseEntries; }
    bool isPassiveHouseLayout() const { return m_bPassiveHouse; }
    const boost::shared_ptr<TorviUnitsManager>& getUnitsManager() const { return m_pUnitsManager; }

    // The window in a cell of a row (null when the cell is empty or the row
    // key unknown), and the controls of a row by kind.
    wxWindow* cell(const std::string& rowKey, int column) const;
    TorviComboBox* choice(const std::string& rowKey) const;
    TorviTextCtrl* textField(const std::string& rowKey) const;
    wxButton* button(const std::string& rowKey) const;

    static void setHideMark(wxWindow* window, bool hidden);
    static bool hasHideMark(const wxWindow* window);

protected:
    // Direct edits: each writes the variant map and tells the owner.
    void OnBaseChoice(wxCommandEvent& event);
    void OnAirTemperatureTypeChoice(wxCommandEvent& event);
    void OnTemperatureTypeChoice(wxCommandEvent& event);
    void OnResistanceTypeChoice(wxCommandEvent& event);
    void OnGlaserResistanceTypeChoice(wxCommandEvent& event);
    void OnHumidityTypeChoice(wxCommandEvent& event);
    void OnFlowRateTypeChoice(wxCommandEvent& event);
    void OnGasTypeChoice(wxCommandEvent& event);
    void OnAirTemperatureKillFocus(wxFocusEvent& event);
    void OnAirTemperatureTextEnter(wxCommandEvent& event);
    void OnAirTemperatureFactorKillFocus(wxFocusEvent& event);
    void OnAirTemperatureFactorTextEnter(wxCommandEvent& event);
    void OnTemperatureKillFocus(wxFocusEvent& event);
    void OnTemperatureTextEnter(wxCommandEvent& event);
    void OnTemperatureFactorKillFocus(wxFocusEvent& event);
    void OnTemperatureFactorTextEnter(wxCommandEvent& event);
    void OnResistanceKillFocus(wxFocusEvent& event);
    void OnResistanceTextEnter(wxCommandEvent& event);
    void OnGlaserResistanceKillFocus(wxFocusEvent& event);
    void OnGlaserResistanceTextEnter(wxCommandEvent& event);
    void OnHumidityKillFocus(wxFocusEvent& event);
    void OnHumidityTextEnter(wxCommandEvent& event);
    void OnPhiSatKillFocus(wxFocusEvent& event);
    void OnPhiSatTextEnter(wxCommandEvent& event);
    void OnFlowRateKillFocus(wxFocusEvent& event);
    void OnFlowRateTextEnter(wxCommandEvent& event);
    void OnAnalysisGroupKillFocus(wxFocusEvent& event);
    void OnAnalysisGroupTextEnter(wxCommandEvent& event);
    void OnEditResistance(wxCommandEvent& event);

    // Edits through dialogs: the ">>" and "Edit" buttons and the U-factor
    // surface choice. They let their events go on, except the two temperature
    // ">>" buttons, which end their events. The U-factor handlers do nothing
    // without a global-parameters validator.
    void OnEditAirTemperature(wxCommandEvent& event);
    void OnEditTemperature(wxCommandEvent& event);
    void OnEditTemperatureXFactor(wxCommandEvent& event);
    void OnEditTemperatureYFactor(wxCommandEvent& event);
    void OnEditTemperatureZFactor(wxCommandEvent& event);
    void OnEditHumidity(wxCommandEvent& event);
    void OnEditHumidityXFactor(wxCommandEvent& event);
    void OnEditHumidityYFactor(wxCommandEvent& event);
    void OnEditHumidityZFactor(wxCommandEvent& event);
    void OnComputeResistance(wxCommandEvent& event);
    void OnEditFlowRate(wxCommandEvent& event);
    void OnUFactorSurfaceChoice(wxCommandEvent& event);
    void OnEditUFactorSurface(wxCommandEvent& event);

    // Tells the owner; nobody when the callback is empty.
    void notifyChanged(bool refresh);

    // The dialog of the temperature type stored under prefix + "_type",
    // opened beside `button`; true when the user confirmed it (the variant
    // map may have changed). Types without a dialog open nothing.
    bool editTemperature(const std::string& prefix, wxButton* button);
    // The curve under `key` edited with the curve editor of that kind, stored
    // back and the owner told once (refresh false) when the user confirmed.
    void editCurve(const std::string& key, int kind);

private:
    // The curve editor with the import context; on OK the curve (and, when
    // given, the ISO 13788 flag) is written; true then.
    bool runCurveEditor(int kind, const std::string& key, bool* useAverage);
    // The blackbody flow rate of a temperature typed in a parameter dialog,
    // which opens beside the panel, level with `button`.
    void computeFlowRate(const wxWindow& button);
    // A U-factor surface named after the boundary, selected for it.
    void createUFactorSurface();
    // What the dialogs convert their values with; null without a units binder.
    boost::shared_ptr<ci::UnitsManager> sharedUnitsManager() const;
    // The owner's conditions and the section's coupling and grouping; empty
    // while the owner has not set its callbacks.
    struct OwnerConditions
    {
        std::vector<ci::ParameterMap> boundaries;
        ci::ParameterMap coupling;
        ci::ParameterMap grouping;
    };
    OwnerConditions ownerConditions() const;
    // The side of the section the edited condition faces, from the owner's
    // conditions and coupling: the surface resistance dialogs open on it.
    SurfaceSide surfaceSide() const;

private:
    struct GridCell
    {
        wxWindow* window;
        int column;
        int span;
    };

    void createControls();
    void addRow(const char* rowKey, std::initializer_list<GridCell> cells);
    void buildCellTable();
    void bindHandlers();
    void registerUnitFields();
    void fillTypeChoices();
    void addParameterTypes(const std::string& key, const std::set<std::string>& excluded,
                           TorviComboBox* choice);
    void setHideMarks(const boundary_choices::VariantTypes& types);

    wxStaticText* makeLabel(const char* english);
    wxStaticText* makeUnit(const wxString& unit);
    TorviComboBox* makeChoice();
    wxPanel* makeField(TorviTextCtrl** field, long style);
    wxButton* makeButton(const wxString& label, long style);
    wxPanel* makeSeparator();

    template <class Event, class Control>
    void bindControl(Control* control, const wxEventTypeTag<Event>& type,
                     void (BoundaryPropertiesPanel::*handler)(Event&));

    void commitTypeChoice(const char* key, TorviComboBox* choice);
    // Stores the number a field shows when its text differs from the text of
    // the stored value and reads as another number; text without a leading
    // number puts the stored value back into the field.
    // `label`: the field's row label, which names it in a notice.
    void commitValue(const char* key, TorviTextCtrl* field, const wxStaticText* label);
    void commitAnalysisGroup();

    int m_iVariantFlags;
    std::string m_variantKey;
    boost::shared_ptr<TorviGraphicLayout> m_pGraphicLayout;
    boost::shared_ptr<TorviUnitsManager> m_pUnitsManager;
    ParametersChangedCallback m_parametersChanged;
    GetBoundariesCallback m_getBoundaries;
    GetBoundaryParametersCallback m_getBoundaryParameters;
    ConnectedBoundariesCallback m_connectedBoundaries;
    UsedBoundaryCallback m_usedBoundary;
    FindMaterialCallback m_findMaterial;
    std::vector<boundary_choices::BaseEntry> m_baseEntries;
    std::map<std::string, int> m_rowMap;
    bool m_bPassiveHouse = false;
    ci::ParameterMap m_variant;
    std::vector<std::vector<wxWindow*>> m_cells;
    boost::shared_ptr<const ci::heat_conduction_2d::ClimaticCountryList> m_climaticCountries;
    std::vector<wxString> m_folders;
    int m_iBoundaryId = -1;
    std::vector<std::wstring> m_boundaryNames;
    boost::shared_ptr<ci::ParameterMapAlgorithmValidator> m_pGlobalParameters;
    std::string m_boundaryType;
    bool m_bDynamic = true;
    bool m_bAdvanced = true;
    bool m_bMold = true;
    bool m_bGlaser = true;
    // Undone before the controls go.
    boundary_forms::HandlerBindings m_bindings;

    // Controls, named by row.
    TorviComboBox* m_baseChoice = nullptr;
    TorviComboBox* m_airTemperatureTypeChoice = nullptr;
    wxButton* m_airTemperatureEditButton = nullptr;
    TorviTextCtrl* m_airTemperatureInfo = nullptr;
    wxStaticText* m_airTemperatureLabel = nullptr;
    TorviTextCtrl* m_airTemperatureText = nullptr;
    wxStaticText* m_airTemperatureUnit = nullptr;
    wxStaticText* m_airTemperatureFactorLabel = nullptr;
    TorviTextCtrl* m_airTemperatureFactorText = nullptr;
    TorviComboBox* m_temperatureTypeChoice = nullptr;
    wxButton* m_temperatureEditButton = nullptr;
    TorviTextCtrl* m_temperatureInfo = nullptr;
    wxStaticText* m_temperatureLabel = nullptr;
    TorviTextCtrl* m_temperatureText = nullptr;
    wxStaticText* m_temperatureUnit = nullptr;
    wxStaticText* m_temperatureFactorLabel = nullptr;
    TorviTextCtrl* m_temperatureFactorText = nullptr;
    wxButton* m_temperatureXFactorButton = nullptr;
    wxButton* m_temperatureYFactorButton = nullptr;
    wxButton* m_temperatureZFactorButton = nullptr;
    TorviComboBox* m_resistanceTypeChoice = nullptr;
    wxButton* m_resistanceTypeEditButton = nullptr;
    wxStaticText* m_resistanceLabel = nullptr;
    TorviTextCtrl* m_resistanceText = nullptr;
    wxStaticText* m_resistanceUnit = nullptr;
    wxButton* m_computeResistanceButton = nullptr;
    wxStaticText* m_glaserTypeLabel = nullptr;
    TorviComboBox* m_glaserTypeChoice = nullptr;
    wxStaticText* m_glaserLabel = nullptr;
    TorviTextCtrl* m_glaserText = nullptr;
    wxStaticText* m_glaserUnit = nullptr;
    TorviComboBox* m_humidityTypeChoice = nullptr;
    wxButton* m_humidityEditButton = nullptr;
    TorviTextCtrl* m_humidityInfo = nullptr;
    wxStaticText* m_humidityLabel = nullptr;
    TorviTextCtrl* m_humidityText = nullptr;
    wxStaticText* m_humidityUnit = nullptr;
    wxButton* m_humidityXFactorButton = nullptr;
    wxButton* m_humidityYFactorButton = nullptr;
    wxButton* m_humidityZFactorButton = nullptr;
    wxStaticText* m_phiSatLabel = nullptr;
    TorviTextCtrl* m_phiSatText = nullptr;
    wxStaticText* m_phiSatUnit = nullptr;
    TorviComboBox* m_flowRateTypeChoice = nullptr;
    wxButton* m_flowRateEditButton = nullptr;
    wxStaticText* m_flowRateLabel = nullptr;
    TorviTextCtrl* m_flowRateText = nullptr;
    wxStaticText* m_flowRateUnit = nullptr;
    TorviComboBox* m_gasTypeChoice = nullptr;
    TorviTextCtrl* m_analysisGroupText = nullptr;
    TorviComboBox* m_uFactorChoice = nullptr;
    wxButton* m_uFactorEditButton = nullptr;
};

} // namespace TorviKastelworksWidgets
