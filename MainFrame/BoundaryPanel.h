#pragma once

// The Boundary tab: the boundary-condition panel beside the canvas, wired by
// the boundary bridge to the boundary editor of the current section, areas
// set and boundary set. The tab turns the assignment tools into canvas
// cursors, shows the colours the boundary detection gives detected cavities,
// keeps the climatic data of an edited condition aligned with the climatic
// data base, carries the user boundary library over from the previous major
// version, and tells the main window whether a boundary path is still
// without a condition.

#include "BoundaryPanelBase.h"
#include "EditorTables.h"
#include "TabPanel.h"

#include <boost/shared_ptr.hpp>

#include <vector>

class wxChildFocusEvent;

namespace ci::heat_conduction_2d
{
class ClimaticCountry;
}

namespace TorviKastelworksWidgets
{
class TorviBoundaryPanel;
class TorviParamsPanel;
} // namespace TorviKastelworksWidgets

namespace Veltrin
{

class BoundaryPanel : public BoundaryPanelBase, public TabPanel
{
public:
    using ClimaticCountries = boost::shared_ptr<const std::vector<ci::heat_conduction_2d::ClimaticCountry>>;

    explicit BoundaryPanel(wxWindow* parent);
    ~BoundaryPanel() override;

    // The initializer's call: the climatic data base is the main window's.
    void init(const TabPanelInitStruct& initStruct) override;
    // Creates the bridge over the boundary panel, once.
    virtual void init(const TabPanelInitStruct& initStruct, const ClimaticCountries& countries);
    void initAui() override;
    void versionLayout() override;
    // Shows the detected-cavity colours of the current boundary set and
    // refreshes the bridge's controls. A boundary set without its detection
    // step is an internal error: it is logged and the controls stay as they were.
    void updateControls() override;
    // Hands the current boundary editor (or none, which detaches the bridge)
    // and the current global parameters to the bridge, and the editor to the
    // canvas. Needs init.
    void updateGUIManager() override;
    void stopOperations() override;
    void enableFeature(int feature, bool enabled) override;
    bool Layout() override;

    // Whether a boundary path of the current boundary set has no condition.
    virtual bool hasUnassignedBoundaryPaths() const;

    EditorTable3& getBoundaryManagers() { return m_boundaryManagers; }
    // Null when the current areas or boundary set is -1 or past its editors.
    EditorPtr getCurrentBoundaryManager() const;
    BridgePtr getBoundaryBridge() const { return m_boundaryBridge; }
    TorviKastelworksWidgets::TorviBoundaryPanel* getBoundaryParamsPanel() const { return m_boundaryPanel; }
    TorviKastelworksWidgets::TorviParamsPanel* getCavitiesColorsPanel() const
    {
        return m_cavitiesColorsParamsPanel;
    }

    // At start-up and whenever preferences are applied: the units, the
    // carry-over of the user boundary library, the library folders and the
    // library itself.
    void applySettings(const wxString& dataFolder, const wxString& userFolder, const wxString& fontsFolder);
    // The executable name and folder suffix that name the per-user folders;
    // the running executable's name and no suffix unless set.
    void setApplicationFolderNames(const wxString& executableName, const wxString& folderSuffix);
    void closeLibraryDlg();
    // The "Used Boundaries" table, of every solver variant when mould or
    // Glaser is on.
    void showUsedBoundaries();
    void projectMerged();
    // The bridge stored a condition the user edited: the canvas redraws, and
    // a copy with its climatic data aligned goes to the editor and the panel
    // when the alignment changed anything.
    void boundaryModified();

protected:
    void OnFeatureAdvancedButton(wxCommandEvent& event) override;
    void OnFeatureDynamicButton(wxCommandEvent& event) override;
    void OnFeatureMoldButton(wxCommandEvent& event) override;
    void OnFeatureGlaserButton(wxCommandEvent& event) override;

private:
    void OnButtonClicked(wxCommandEvent& event);
    void OnChildFocusLock(wxChildFocusEvent& event);
    void showCavityColors(bool advanced);
    void updateCavityColors();

    EditorTable3 m_boundaryManagers;
    BridgePtr m_boundaryBridge;
    ClimaticCountries m_climaticCountries;
    wxString m_strExecutableName;
    wxString m_strFolderSuffix;
};

} // namespace Veltrin
