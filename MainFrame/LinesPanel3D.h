#pragma once

// The Lines tab of a 3D project: the 2D tab plus the sections of the model.
// It adds, removes and clones sections (the main window keeps the section
// lists in step through the callbacks below), offers the lines of another
// section to the current one as snap targets, and marks the one section
// whose direction settings the 3D simulation uses ("Use for 3D simulation").
// GUI thread only.

#include "Graph2DCyclicInst.h"
#include "Graph2DInst.h"
#include "LinesPanel.h"

#include <boost/function.hpp>

namespace ci::geometry
{
template <class G2D, class GCyc> class Graph2DCyclicGUIManager;
}

namespace Veltrin
{

class ProjectData3D;

class LinesPanel3D : public LinesPanel
{
public:
    using AreasEditor =
        ci::geometry::Graph2DCyclicGUIManager<ci::geometry::LinesGraph2D, ci::geometry::AreasGraph2D>;
    using SectionAddedCallback = boost::function<void()>;
    using SectionRemovedCallback = boost::function<void(int)>;
    using AreasEditorCallback = boost::function<boost::shared_ptr<AreasEditor>()>;

    explicit LinesPanel3D(wxWindow* parent);

    // The main window's section-added and section-removed handling and the
    // Areas tab's current areas editor; all three are set before the tab is used.
    void setSectionOperationsCallbacks(SectionAddedCallback sectionAdded,
                                       SectionRemovedCallback sectionRemoved,
                                       AreasEditorCallback currentAreasEditor);

    // The section names, and "None" followed by them; the main window fills both.
    TorviKastelworksWidgets::TorviComboBox* getSectionsComboBox() const { return m_sectionsComboBox; }
    TorviKastelworksWidgets::TorviComboBox* getSnapSectionChoice() const { return m_snapSectionComboBox; }
    wxCheckBox* getUseDefaultDirectionsFor3DCheckBox() const { return m_useDefaultDirectionsFor3DCheckBox; }

    void initAui() override;
    // Also shows whether the current section is the one used for 3D.
    void updateControls() override;
    // Also the snap section's lines as snap targets of the current editor.
    void updateGUIManager() override;

    void OnAddSection(wxCommandEvent& event) override;
    // Asks first; a refusal of the document changes nothing.
    void OnRemoveSection(wxCommandEvent& event) override;
    void OnCloneSection(wxCommandEvent& event) override;
    void OnUseDefaultDirectionsFor3D(wxCommandEvent& event) override;
    void OnSnapSectionChoice(wxCommandEvent& event);
    void OnSectionComboBoxTextEnter(wxCommandEvent& event) { event.Skip(); }

private:
    ProjectData3D* project3D() const;
    void refreshCanvas();

    SectionAddedCallback m_sectionAdded;
    SectionRemovedCallback m_sectionRemoved;
    AreasEditorCallback m_currentAreasEditor;
};

} // namespace Veltrin
