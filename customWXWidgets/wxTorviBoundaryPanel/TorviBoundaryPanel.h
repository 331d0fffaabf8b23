#pragma once

#include "wxTorviBoundaryPanel/BoundaryPropertiesPanel.h"
#include "wxTorviBoundaryPanel/TorviBoundaryPanelGUI.h"

#include "parameter/ParameterMap.h"

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>

#include <map>
#include <string>
#include <utility>
#include <vector>

class wxFocusEvent;
class wxMouseEvent;
class wxFrame;
class wxWindow;

namespace ci
{
class ParameterMapAlgorithmValidator;
class UnitsManager;
} // namespace ci

namespace TorviKastelworksWidgets
{

class LibraryBoundary;
template <class Base, class T> class TorviTreeLibraryWidget;
class TorviColorCtrl;
class TorviGraphicLayout;
class TorviTextCtrl;
class TorviUnitsManager;

// The boundary panel of the Boundary tab. It lists the section's boundary
// conditions, edits a working copy of the selected one (its header here, its
// three simulation variants in one property panel each), shows the settings
// that hold for the whole section, and keeps the boundary library window.
//
// The panel owns no boundaries: the boundary bridge fills it through the
// update operations, hears its edits through the public callbacks and binds
// its own handlers on the panel, where the command events of the buttons,
// lists and choices arrive because the panel's handlers let them go on.
class TorviBoundaryPanel : public TorviBoundaryPanelBase
{
public:
    using Notification = boost::function<void()>;
    using GetBoundariesCallback = BoundaryPropertiesPanel::GetBoundariesCallback;
    using ParametersCallback = boost::function<void(const ci::ParameterMap&)>;

    TorviBoundaryPanel(wxWindow* parent, const boost::shared_ptr<TorviGraphicLayout>& graphicLayout,
                       wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                       const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL,
                       const wxString& name = "TorviBoundaryPanel");
    ~TorviBoundaryPanel() override;

    // --- set-up by the Boundary tab ---
    void setGraphicLayout();
    void setFolders(const wxString& folder0, const wxString& folder1, const wxString& folder2,
                    const wxString& folder3);
    void setUnitsManager(const boost::shared_ptr<ci::UnitsManager>& unitsManager);
    void setGlobalParametersValidator(const boost::shared_ptr<ci::ParameterMapAlgorithmValidator>& validator);
    void setClimaticCountries(
        const boost::shared_ptr<const ci::heat_conduction_2d::ClimaticCountryList>& countries);
    void PHILayout();
    void enableFeatureDynamic(bool on);
    void enableFeatureAdvanced(bool on);
    void enableFeatureMold(bool on);
    void enableFeatureGlaser(bool on);
    void stopOperations();
    void wrapOutput(int width);

    // --- the boundary being edited ---
    const ci::ParameterMap& getBoundary() const { return m_boundary; }
    // Shows the map; a row other than -1 is selected in the list (no event).
    void setBoundary(const ci::ParameterMap& boundary, int row);
    // The names in id order; the selection is stored as "id" whatever it is.
    void updateBoundariesList(const std::vector<std::wstring>& names, int selection);
    void updateOutput(const wxString& text);
    // The message under the list, as shown (one paragraph, wrapped to the panel).
    wxString outputText() const;
    void updateControls(bool force);
    void generateControls();
    // Index of the working copy's "type" in the type choice; -1 when unknown.
    int getBoundaryTypeChoice() const;
    static void computeNotebookMinSize(wxAuiNotebook* notebook, wxSize& size);
    void updateBoundaryVariant(const std::string& variant, const ci::ParameterMap& map, bool refresh);
    void updateVariants();
    // The boundary the user picked in the drawing.
    void OnEyedropperNotifier(int id);

    // --- callbacks handed to the property panels ---
    void setGetBoundariesCallback(const GetBoundariesCallback& callback);
    void
    setGetBoundaryParametersCallback(const BoundaryPropertiesPanel::GetBoundaryParametersCallback& callback);
    void setConnectedBoundariesCallback(const BoundaryPropertiesPanel::ConnectedBoundariesCallback& callback);
    void setUsedBoundaryCallback(const BoundaryPropertiesPanel::UsedBoundaryCallback& callback);
    void setFindMaterialCallback(const BoundaryPropertiesPanel::FindMaterialCallback& callback);

    // --- settings of the whole section ---
    void updateBoundaryCouplesList(const std::vector<std::wstring>& couples, int selection);
    void updateBoundaryUsedCouples(const std::vector<std::pair<int, int>>& couples,
                                   const std::vector<std::wstring>& names);
    void updateBoundaryGrouping(const ci::ParameterMap& grouping);
    void updateBoundaryGroups(const std::vector<std::vector<int>>& groups,
                              const std::vector<std::wstring>& names,
                              const std::vector<std::wstring>& groupNames);
    void updateBoundaryTiming(const ci::ParameterMap& timing);
    void updateBIRAParameters(const std::vector<std::wstring>& names, const ci::ParameterMap& parameters);
    void showNon3DFeatures(bool show);

    // --- the boundary library ---
    void initBoundaryLibrary();
    wxWindow* getLibrayFrame();
    void closeLibraryDlg();
    void saveLibraries();
    static void getUserLibraryFileName(const wxString& folder, std::wstring& fileName);
    void setBoundaryCallback(const LibraryBoundary& item);
    bool getBoundaryCallback(LibraryBoundary& item);
    void getAllBoundariesCallback(std::vector<LibraryBoundary>& items);
    void boundaryLibraryCloseCallback();

    // The controls whose events the boundary bridge tells apart by window id,
    // and those whose state it reads or sets.
    struct BridgeControls
    {
        wxListBox* boundaries;
        wxBitmapButton* assign;
        wxBitmapButton* assignStrip;
        wxBitmapButton* clearAssigned;
        wxBitmapButton* eyedropper;
        wxBitmapButton* add;
        wxBitmapButton* remove;
        wxBitmapButton* clone;
        wxBitmapButton* up;
        wxBitmapButton* down;
        wxListBox* couples;
        wxBitmapButton* addCouple;
        wxBitmapButton* removeCouple;
        wxBitmapButton* editCouple;
        TorviComboBox* mainCouple;
        wxCheckBox* thirdEnvHeated;
        wxWindow* couplingPage;
        wxBitmapButton* editGroups;
    };
    BridgeControls getBridgeControls() const
    {
        return {m_boundariesListBox,
                m_assignBoundaryButton,
                m_assignBoundaryStripButton,
                m_clearAssignedBoundariesButton,
                m_eyedropperButton,
                m_addBoundaryButton,
                m_removeBoundaryButton,
                m_cloneBoundaryButton,
                m_boundaryUpButton,
                m_boundaryDownButton,
                m_couplesListBox,
                m_addCoupleButton,
                m_removeCoupleButton,
                m_editCoupleButton,
                m_mainCoupleChoice,
                m_thirdEnvHeatedCheckBox,
                m_couplingPage,
                m_editGroupsButton};
    }
    const boost::shared_ptr<TorviGraphicLayout>& getGraphicLayout() const { return m_pGraphicLayout; }

    // Feature flags, read by the bridge when it rebuilds the boundary solvers.
    bool isMoldEnabled() const { return m_bMold; }
    bool isGlaserEnabled() const { return m_bGlaser; }
    bool isPassiveHouseLayout() const { return m_bPassiveHouse; }
    const std::vector<std::pair<std::string, BoundaryPropertiesPanel*>>& getVariantPanels() const
    {
        return m_variantPanels;
    }

    // Assigned by the bridge.
    Notification m_boundaryModifiedNotification;
    ParametersCallback m_groupingCallback;
    ParametersCallback m_timingCallback;
    ParametersCallback m_biraCallback;

protected:
    // The handlers of the form that do more than let the event go on.
    void OnAssignBoundary(wxCommandEvent& event) override;
    void OnAssignBoundaryStrip(wxCommandEvent& event) override;
    void OnEyedropper(wxCommandEvent& event) override;
    void OnBoundariesListBoxLeftUp(wxMouseEvent& event) override;
    void OnBoundaryLibrary(wxCommandEvent& event) override;
    void OnBIRAParameters(wxCommandEvent& event) override;

    void OnTypeChoice(wxCommandEvent& event);
    void OnIntExtCoupleChoice(wxCommandEvent& event);
    void OnNameKillFocus(wxFocusEvent& event);
    void OnNameTextEnter(wxCommandEvent& event);
    void OnNotesKillFocus(wxFocusEvent& event);
    void OnNotesTextEnter(wxCommandEvent& event);
    void OnGroupKillFocus(wxFocusEvent& event);
    void OnGroupTextEnter(wxCommandEvent& event);
    void OnColourLeftDown(wxMouseEvent& event);
    void OnColourChanged(wxCommandEvent& event);
    // Enter in a header field does what leaving it does.
    void enterAsFocusLoss(wxCommandEvent& enter, TorviTextCtrl* field,
                          void (TorviBoundaryPanel::*leave)(wxFocusEvent&));
    void OnGroupingParamsChangedNotifier();
    void OnTimingParamsChangedNotifier();

    // The header fields made here, beside the form's controls.
    TorviTextCtrl* m_nameText = nullptr;
    TorviTextCtrl* m_groupText = nullptr;
    TorviTextCtrl* m_notesText = nullptr;
    wxWindow* m_groupHolder = nullptr;
    wxPanel* m_colorSwatch = nullptr;
    TorviColorCtrl* m_colorPicker = nullptr;

private:
    void createVariantPanels();
    void fillTypeChoice();
    void setUpParameterPanels();
    void createHeaderFields();
    void bindHandlers();

    void notifyModified() const;
    // Stores the field's text under the key when it differs; then tells.
    void commitHeaderField(const char* key, const TorviTextCtrl* field);
    void highlightTool(wxBitmapButton* button);
    void showIncreasedResistance(bool show);
    void paintSwatch();

    std::vector<std::pair<std::string, BoundaryPropertiesPanel*>> m_variantPanels;
    std::vector<std::string> m_typeKeys;
    std::map<std::string, int> m_typeIndex;
    ci::ParameterMap m_boundary;
    wxString m_folder0;
    wxString m_folder1;
    wxString m_folder2;
    wxString m_folder3;
    boost::shared_ptr<TorviGraphicLayout> m_pGraphicLayout;
    boost::shared_ptr<TorviUnitsManager> m_pUnitsManager;
    // Not owned: a top-level window the toolkit destroys when it is closed.
    TorviTreeLibraryWidget<wxFrame, LibraryBoundary>* m_pLibraryWindow = nullptr;
    boost::shared_ptr<const ci::heat_conduction_2d::ClimaticCountryList> m_climaticCountries;
    GetBoundariesCallback m_getBoundariesCallback;
    bool m_bPassiveHouse = false;
    bool m_bDynamic = true;
    bool m_bAdvanced = true;
    bool m_bMold = true;
    bool m_bGlaser = true;
    // Undone before the controls go.
    boundary_forms::HandlerBindings m_bindings;
};

} // namespace TorviKastelworksWidgets
