#pragma once

// The Elements tab of the 3D window. On a section it is the 2D tab for that
// section; on the last entry of its section choice, "3D", it places, moves,
// modifies and removes the linear and area section elements of the extruded
// model through the 3D section-element editor. Elements groups are neither
// chosen, added nor removed here. GUI thread only.

#include "ElementsPanel.h"

namespace ci
{
namespace geometry
{
class ElementsGraphExtrusionGUIManager;
}
namespace heat_conduction_3d
{
class SectionElement;
}
} // namespace ci

namespace TorviKastelworksWidgets
{
class TorviComboBox;
}

namespace Veltrin
{

class ElementsPanel3D : public ElementsPanel
{
public:
    using ElementsExtrusionEditorPtr = boost::shared_ptr<ci::geometry::ElementsGraphExtrusionGUIManager>;
    using SectionElement3D = ci::heat_conduction_3d::SectionElement;

    explicit ElementsPanel3D(wxWindow* parent);
    ~ElementsPanel3D() override;

    void initAui() override;
    void updateControls() override;
    // Nothing in 3D, where updateGUIManager3D connects the 3D editor.
    void updateGUIManager() override;
    // Connects the 3D editor to the bridge, the canvas and the parameter panel.
    void updateGUIManager3D();
    void stopOperations() override;
    void reset3DSectionElementsButtons();

    // The 3D editor's callbacks.
    using ElementsPanel::modifiedSectionElement;
    using ElementsPanel::modifySectionElement;
    using ElementsPanel::sectionElementOperationStarted;
    // The parameter dialog over the element; true, with the element's map
    // replaced, on OK.
    bool modifySectionElement(const boost::shared_ptr<SectionElement3D>& element);
    void modifiedSectionElement(const boost::shared_ptr<SectionElement3D>& element);
    void sectionElementOperationStarted();
    void elementsGroupsParamsChanged();

    bool isIn3D() const;
    TorviKastelworksWidgets::TorviComboBox* getSectionChoice() const { return m_sectionsComboBox; }
    ElementsExtrusionEditorPtr& getElementsGraphExtrusionManager() { return m_elementsExtrusionManager; }

    void OnNewLinearSectionElement(wxCommandEvent& event) override;
    void OnNewAreaSectionElement(wxCommandEvent& event) override;
    void OnRemove3DSectionElement(wxCommandEvent& event) override;
    void OnMove3DSectionElement(wxCommandEvent& event) override;
    void OnModify3DSectionElement(wxCommandEvent& event) override;
    void OnSet3DSectionElementUpdateUI(wxUpdateUIEvent& event) override;
    void OnElementsGroupChoice(wxCommandEvent& event) override;
    void OnAddElementsGroup(wxCommandEvent& event) override;
    void OnRemoveElementsGroup(wxCommandEvent& event) override;

protected:
    // The dialog's modal run, a seam for tests; its answer and parameters.
    virtual int showSectionElementDialog(const boost::shared_ptr<SectionElement3D>& element,
                                         ci::ParameterMap& parameters);

private:
    // Stops the canvas and the palette, lights `button` alone and starts the
    // editor's `mode`.
    void start3DOperation(int mode, int cursor, wxBitmapButton* button);

    ElementsExtrusionEditorPtr m_elementsExtrusionManager;
};

} // namespace Veltrin
