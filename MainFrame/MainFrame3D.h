#pragma once

// The application's window for projects of stacked sections. It is the 2D
// window with a sixth tab, the 3D structure tab, between the Areas and
// Boundary tabs. Every tab shows one section at a time; the Elements,
// Boundary and Simulation tabs can instead show the whole model (the last
// item, "3D", of their section choices). The window keeps the section
// controls of all tabs in step with the project and with each other, lets the
// user rename a section in the Lines tab's combo box, offers six standard
// camera views and the hiding of levels in the View menu, runs the extrusion
// and boundary-copy steps when the 3D tabs are entered and rebuilds the 3D
// editors together with the per-section ones.
//
// GUI thread only; tasks reach the window through their queued end events.

#include "MainFrame.h"

class wxFocusEvent;
class wxMouseEvent;
class wxUpdateUIEvent;

namespace Veltrin
{

class AreasPanel3D;
class BoundaryPanel3D;
class ElementsPanel3D;
class LinesPanel3D;
class NB3DPanel;
class SimulationPanel3D;

class MainFrame3D : public MainFrame
{
    friend class MainFrameInitializer3D;

public:
    MainFrame3D(wxWindow* parent, const boost::shared_ptr<ProjectData>& project,
                const boost::shared_ptr<Settings>& settings,
                const boost::shared_ptr<ci::UnitsManager>& unitsManager,
                const ClimaticCountries& climaticCountries, const wxString& appFolder,
                const wxString& userFolder, ApplicationServices& application);
    ~MainFrame3D() override;

    // Builds the window with the 3D initializer, then adds the View menu's
    // standard views and level items and binds the section controls.
    void init(const wxString& inputFile, const wxString& customOption1) override;
    void setVerbose(bool verbose) override;
    // The 2D window's settings, then the 3D Structure tab's units.
    void applySettings(const ci::ParameterMap& previous) override;
    void clearProject(bool defaultBoundaries) override;
    // A ".plq" path writes the Lines tab's section only, after a warning, and
    // keeps the project's path and title; other paths write the 3D project.
    bool saveProject(const wxString& path, int mode) override;
    // A project opened from a ".plq" goes back into it, without the warning
    // and as a save of the whole project, while that file holds all of it
    // (ProjectData3D::fitsOneSectionFile); else as the 2D window saves, with
    // ".plz" as the project's own kind of file.
    bool saveToProjectFile() override;
    // ".plz", and the save filter with 3D projects first and 2D projects second.
    wxString getSaveFileExtension() const override;
    wxString getSaveLongFileExtension() const override;
    // The 3D editors, then the per-section ones, then the 3D editors handed
    // to the tabs (the section-element editor before the structure editor).
    void generateProjectManagers(bool resetIndices, bool keepIndices) override;
    void updateControls(int page) override;
    void stopOperations(bool panelsOnly) override;
    // The 2D handling; a project holding 3D results then shows the Simulation
    // tab on "3D", without starting a simulation.
    void loadProjectSuccess() override;
    void handleTaskEndEvent(SimulatorEvent& event) override;
    bool enable3DTool(int page) const override;
    void startTaskForPageChange(int page) override;
    boost::shared_ptr<LabelGUIManager> getCurrentLabelManager() const override;
    BridgePtr getCurrentBridge() const override;
    boost::shared_ptr<ci::ParameterMapAlgorithmValidator>
    getCurrentGlobalParametersValidator() const override;
    boost::shared_ptr<ci::AlgorithmValidator> getCurrentUsedMaterialsValidator() const override;
    void handleButtonClickedEvent(wxCommandEvent& event) override;

    // Sets the section controls of every tab together, without events.
    void select3DSection(int section, int linesSnap, int areasSnap, int choice3D);
    // Rebuilds every section control from the project.
    void update3DSectionsList();
    // The Simulation tab is shown and stands on "3D".
    bool is3DSimulation() const;
    // The Lines tab's callbacks after it added or removed a section.
    void sectionAdded();
    void sectionRemoved(int section);
    // Stores the name typed into the Lines tab's combo box, when it is new.
    void sectionNameChanged();

    LinesPanel3D* getLinesPanel3D() const;
    ElementsPanel3D* getElementsPanel3D() const;
    AreasPanel3D* getAreasPanel3D() const;
    BoundaryPanel3D* getBoundaryPanel3D() const;
    SimulationPanel3D* getSimulationPanel3D() const;
    NB3DPanel* get3DPanel() const { return m_3DPanel; }
    // The View menu's items: the six standard views, then hide and show.
    const std::vector<int>& getStandardViewIds() const { return m_standardViewIds; }
    int getHideSectionsId() const { return m_iHideSectionsId; }
    int getShowSectionsId() const { return m_iShowSectionsId; }

    // The handler of every section control.
    void OnComboBox(wxCommandEvent& event);
    void OnMainNotebookPageChanging(wxAuiNotebookEvent& event);
    void OnMainNotebookPageChanged(wxAuiNotebookEvent& event);

protected:
    bool holds3DDocument() const override { return true; }

    void OnStandardViewLeft(wxCommandEvent& event);
    void OnStandardViewRight(wxCommandEvent& event);
    void OnStandardViewFront(wxCommandEvent& event);
    void OnStandardViewBack(wxCommandEvent& event);
    void OnStandardViewTop(wxCommandEvent& event);
    void OnStandardViewBottom(wxCommandEvent& event);
    void OnStandardViewUpdateUI(wxUpdateUIEvent& event);
    void OnHideSelectedSections(wxCommandEvent& event);
    void OnHideSelectedSectionsUpdateUI(wxUpdateUIEvent& event);
    void OnShowAllSections(wxCommandEvent& event);
    void OnShowAllSectionsUpdateUI(wxUpdateUIEvent& event);
    void OnKillFocus(wxFocusEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnTextEnter(wxCommandEvent& event);

private:
    void appendViewMenuItems();
    void bindSectionControls();
    void showStandardView(int view, wxCommandEvent& event);
    void applyStandardView(int view);
    void OnStandardViewKey(wxKeyEvent& event);
    // The canvas in its 3D view, when it is not there yet.
    void switchTo3DView();
    bool structureTabShown() const;
    // Whether the Boundary choice stands on a section (not on "3D").
    bool boundaryOnSection() const;

    NB3DPanel* m_3DPanel = nullptr;
    boost::shared_ptr<LabelGUIManager> m_3DLabelManager;
    // The text the Lines combo box showed when its section was last selected.
    wxString m_strSectionName;
    std::vector<int> m_standardViewIds;
    int m_iHideSectionsId = wxID_NONE;
    int m_iShowSectionsId = wxID_NONE;
    // Set while a load selects the 3D results: the simulation is not started.
    bool m_bSelectingLoadedResults = false;
};

} // namespace Veltrin
