#pragma once

// The material editor of the Areas tab: one edited material, its kind with
// shortcut buttons, the tools that fill, modify, pick and erase areas, the
// modify cycle with its apply rows, and the materials library window. The
// panel never touches the area editor: its owner's bridge listens to its
// events (every handler lets its event go on) and installs its callbacks.

#include "wxTorviConstructionMaterialsPanel/MaterialPanelRules.h"
#include "wxTorviConstructionMaterialsPanel/TorviConstructionMaterialsPanelBase.h"

#include "heat_conduction_2d/Material.h"

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>

#include <map>
#include <optional>
#include <string>
#include <vector>

class wxButton;
class wxGridBagSizer;
class wxFocusEvent;

namespace ci
{
class ParameterMapAlgorithmValidator;
class UnitsManager;
} // namespace ci

namespace TorviKastelworksWidgets
{

class TorviColorCtrl;
class TorviConstructionMaterials;
class TorviGraphicLayout;
class TorviTextCtrl;
class TorviUnitsManager;

class TorviConstructionMaterialsPanel : public TorviConstructionMaterialsPanelBase
{
public:
    using Material = ci::heat_conduction_2d::Material;

    TorviConstructionMaterialsPanel(wxWindow* parent, const boost::shared_ptr<TorviGraphicLayout>& layout,
                                    wxWindowID id, const wxPoint& pos, const wxSize& size, long kindMask,
                                    long style, const wxString& name = "TorviConstructionMaterialsPanel");
    ~TorviConstructionMaterialsPanel() override;

    // The edited material, copied into one object that every call reuses;
    // with `copyTexture` its texture is re-homed first.
    const Material& getMaterial(bool copyTexture) const;
    void setMaterial(const Material& material);
    void startModifyingCycle();
    void stopOperations();
    void hideOKButton();
    void setFolders(const wxString& applicationFolder, const wxString& dataFolder,
                    const wxString& userDataFolder, const wxString& fontsFolder);
    const wxString& getDataFolder() const { return m_dataFolder; }
    const wxString& getUserDataFolder() const { return m_userDataFolder; }
    const wxString& getFontsFolder() const { return m_fontsFolder; }
    void initMaterialLibrary(const PanelImageLibraries& libraries, int targetIndex);
    void closeLibraryDlg();
    // Writes the user's materials to their file, when the library window exists.
    void saveLibraries();
    bool findMaterial(const std::wstring& name, int library, Material& material, bool checkTexture);
    void libraryMaterialChanged(const Material& material);
    bool getLibraryMaterial(Material& material) const;
    void getAllMaterials(std::vector<Material>& materials);
    void checkGotMaterial(Material& material) const;
    void setCustomOneClickSendToScene(bool enable);
    void enableCustomGetControls(bool enable);
    void enableFeatureGlaser(bool enable);
    void enableFeatureAdvanced(bool enable);
    void dynamicLayout(bool enable);
    void version3DLayout();
    void PXLayout(bool a, bool b);
    void materialTypeShortcut(Material::Type kind);
    // Themes the panel: each picture button learns the source the theme
    // rebuilds it from, then the panel and its children take the look.
    void setGraphicLayout();
    void setGraphicLayout(wxWindow* window);
    bool validColor() const;
    // Shows the edited material in the rows; regenerates them when the kind,
    // one of the four check boxes or `force` asks for it.
    void updateControls(bool force);
    // Places the rows that the edited material's kind and the switches show.
    void generateControls();
    void setUnitsManager(const boost::shared_ptr<ci::UnitsManager>& manager);
    // The project's global parameters, whose U-factor surfaces the U-factor
    // choice offers.
    void setGlobalParametersValidator(const boost::shared_ptr<ci::ParameterMapAlgorithmValidator>& node);
    // The automatic colour of the edited material, apart from the section's.
    void fixColor() const;

    // The colour and texture of the edited material: the colour picker
    // beside the swatch, the texture picker, the clear and size buttons.
    bool SetBackgroundColour(const wxColour& colour) override;
    void OnColourLeftDown(wxMouseEvent& event);
    void OnColourChanged(wxCommandEvent& event);
    void OnTextureButton(wxCommandEvent& event);
    void OnClearTextureButton(wxCommandEvent& event);
    void OnTextureDecreaseSize(wxCommandEvent& event);
    void OnTextureIncreaseSize(wxCommandEvent& event);
    // An image was removed from one of the image libraries: no material of
    // the panel or of the user library may keep pointing at it.
    void imageLibraryDeleted(int library, int image);
    // Edits the project's U-factor surfaces in a parameter dialog.
    void OnEditUFactorSurface(wxCommandEvent& event);

    // The calculators of the rows: each asks for its inputs in a parameter
    // dialog beside its button and commits the result through the row's
    // field, as if typed; a refused input changes nothing and says why.
    void OnConductivityXR(wxCommandEvent& event);
    void OnConductivityYR(wxCommandEvent& event);
    void OnConductivityZR(wxCommandEvent& event);
    // `conductivity` is what the row holds: the calculator opens on it.
    void conductivityR(TorviTextCtrl* field, wxWindow* button, double conductivity);
    void OnScrewEqConductivity(wxCommandEvent& event);
    void OnCorrectEmissivity(wxCommandEvent& event);
    void OnVapourDiffusionSd(wxCommandEvent& event);
    void OnVapourDiffusionDelta(wxCommandEvent& event);
    // A gas material's fill from its gases, in the gas mixture dialog; OK
    // gives the material the mixture, its name and its properties.
    void OnComputeGasMixture(wxCommandEvent& event);
    // The temperature curves of the dynamic rows, in the property curve
    // editor; OK stores the edited curve in the material.
    void OnEditDyConductivityX(wxCommandEvent& event);
    void OnEditDyConductivityY(wxCommandEvent& event);
    void OnEditDyConductivityZ(wxCommandEvent& event);
    void OnEditDyVolumetricMass(wxCommandEvent& event);
    void OnEditDySpecificThermalCapacity(wxCommandEvent& event);
    // The button in `column` of a row; null when the row has none there.
    wxButton* rowButton(const std::string& key, int column) const;

    void OnTypeChoice(wxCommandEvent& event);
    // Commits of the property rows: each stores its field and lets the event
    // climb to the panel's owner.
    void OnFieldKillFocus(wxFocusEvent& event);
    void OnTextEnter(wxCommandEvent& event);
    void OnRowCheckBox(wxCommandEvent& event);
    void OnCavityTypeChoice(wxCommandEvent& event);
    void OnFlowDirectionChoice(wxCommandEvent& event);
    void OnUFactorSurfaceChoice(wxCommandEvent& event);
    void OnFillButton(wxCommandEvent& event) override;
    void OnModifyButton(wxCommandEvent& event) override;
    void OnEyedropperButton(wxCommandEvent& event) override;
    void OnEraseButton(wxCommandEvent& event) override;
    void OnEraseSegmentButton(wxCommandEvent& event) override;
    void OnEraseAllButton(wxCommandEvent& event) override;
    void OnStandardMaterialButton(wxCommandEvent& event) override;
    void OnAdiabaticMaterialButton(wxCommandEvent& event) override;
    void On10077InsulationMaterialButton(wxCommandEvent& event) override;
    void OnStandardSegmentMaterialButton(wxCommandEvent& event) override;
    void OnTransparentMaterialButton(wxCommandEvent& event) override;
    void OnCavityMaterialButton(wxCommandEvent& event) override;
    void OnGasMaterialButton(wxCommandEvent& event) override;
    void OnMaterialLibrary(wxCommandEvent& event) override;
    void OnApplyToSameNameMaterials(wxMouseEvent& event) override;
    void OnApplyToSameColorTexMaterials(wxMouseEvent& event) override;
    void OnApplyThicknessToAll(wxMouseEvent& event) override;
    void OnApplyToEveryComponent(wxMouseEvent& event) override;
    void OnOKButton(wxCommandEvent& event) override;

    boost::shared_ptr<Material> m_material;
    boost::shared_ptr<TorviGraphicLayout> m_graphicLayout;
    PanelImageLibraries m_imageLibraries;
    int m_imageLibraryIndex = -1;
    TorviConstructionMaterials* m_libraryWindow = nullptr;
    wxString m_applicationFolder, m_dataFolder, m_userDataFolder, m_fontsFolder;
    boost::function<void()> m_layoutModifiedCallback;
    boost::function<void(int, int)> m_imageDeletedCallback;
    boost::function<void()> m_materialModifiedCallback;
    boost::function<void(const Material&, bool)> m_applyToSameNameCallback;
    boost::function<void(const Material&, bool)> m_applyToSameColorTexCallback;
    boost::function<void()> m_applyThicknessToAllCallback;
    boost::function<void(std::vector<Material>&, bool)> m_projectMaterialsCallback;
    std::vector<int> m_choiceToKind;
    std::vector<int> m_kindToChoice;
    std::map<int, wxBitmapButton*> m_kindButtons;
    bool m_bModifyingCycle = false;
    bool m_bDynamicLayout = false;
    bool m_b3DLayout = false;
    bool m_bFeatureGlaser = true;
    bool m_bFeatureAdvanced = true;
    bool m_bPXLayoutApplied = false;

    // The property grid: row key to creation index, and per row the window
    // in each of its five columns (null for an empty cell).
    wxGridBagSizer* m_pGridSizer = nullptr;
    std::map<std::string, int> m_parameterRows;
    std::vector<std::vector<wxWindow*>> m_rowWindows;
    boost::shared_ptr<TorviUnitsManager> m_unitsManager;
    std::map<std::string, TorviTextCtrl*> m_fields;
    std::map<std::string, wxCheckBox*> m_checkBoxes;
    std::map<std::string, wxStaticText*> m_rowLabels;
    TorviComboBox* m_pCavityChoice = nullptr;
    TorviComboBox* m_pFlowDirectionChoice = nullptr;
    TorviComboBox* m_pUFactorChoice = nullptr;
    wxButton* m_pUFactorEditButton = nullptr;
    wxPanel* m_pColourSwatch = nullptr;
    wxPanel* m_pTextureStrip = nullptr;
    TorviTextCtrl* m_pTextureSize = nullptr;
    wxBitmapButton* m_pTextureButton = nullptr;
    wxButton* m_pClearTextureButton = nullptr;
    wxButton* m_pTextureSmallerButton = nullptr;
    wxButton* m_pTextureLargerButton = nullptr;
    // What the texture button shows for a material without texture.
    wxBitmap m_blankTexture;
    TorviColorCtrl* m_pColorPicker = nullptr;
    std::vector<int> m_cavityValues;
    std::vector<int> m_flowValues;
    boost::shared_ptr<ci::ParameterMapAlgorithmValidator> m_globalParametersValidator;
    // The surface id of each U-factor entry after "None".
    std::vector<int> m_uFactorIds;
    // The calculators' descriptor lists by calculator, built once.
    std::map<int, std::vector<ci::ParameterMap>> m_calculatorDescriptors;

private:
    void createParametersSizer();
    void addTextRow(const std::string& key, const char* label, const char* unit, const char* format,
                    std::vector<const char*> buttons, bool leftAligned = false);
    void addWindowRow(const std::string& key, const char* label, wxWindow* control, int firstColumn, int span,
                      std::vector<const char*> buttons = {});
    void bindRows(bool bind);
    void bindAppearance(bool bind);
    void bindCalculators(bool bind);
    // Shows a calculator's dialog, opened on `start`, and computes its
    // result; nothing after Cancel, a missing input, OK on the values it
    // opened with, or a refusal (whose message it shows).
    std::optional<double> runCalculator(int calculator, wxWindow* button,
                                        const ci::ParameterMap& start = ci::ParameterMap());
    void writePlainResult(int calculator, const std::string& key, int column);
    void commitCalculated(TorviTextCtrl* field);
    void editCurve(int type, const Material::CurveBuilder& curve,
                   void (Material::*store)(const Material::CurveBuilder&));
    void showTexturePicture();
    void stepTextureSize(bool increase);
    // Stores one committed field; false when nothing changed.
    bool commitField(const std::string& key, TorviTextCtrl* field);
    // The row's label as notices name the field.
    wxString fieldName(const std::string& key) const;
    void showNumber(const std::string& key, double value) const;
    std::vector<wxBitmapButton*> modeButtons() const;
    void highlight(wxBitmapButton* button, bool on) const;
    void selectMode(wxBitmapButton* pressed);
    void layoutChanged();
    void toggle(int row, wxMouseEvent& event);

    mutable Material m_gotMaterial;
};

} // namespace TorviKastelworksWidgets
