#pragma once

// The Simulation tab of a 3D project: the 2D tab on one section's results,
// or, with "3D" (the last entry of the section choice) chosen, on the
// results of the whole model. Then every question about the current
// simulation (its editor, its simulator step and the equivalent-conductivity
// values) is answered by the 3D results editor. GUI thread only.

#include "SimulationPanel.h"

#include <boost/function.hpp>

class wxCommandEvent;

namespace ci::geometry
{
template <class T> class Graph2DGUIManagerBase;
}

namespace Veltrin
{

class SimulationPanel3D : public SimulationPanel
{
public:
    using GraphManagerPtr = boost::shared_ptr<ci::geometry::Graph2DGUIManagerBase<double>>;
    using SectionCallback = boost::function<void(wxCommandEvent&)>;

    explicit SimulationPanel3D(wxWindow* parent);

    void initAui() override;
    void updateGUIManager() override;
    void stopOperations() override;
    // Also lets saved views switch the tab's section.
    void init(const TabPanelInitStruct& initStruct, SimulationTimePanel* timePanel,
              TorviKastelworksWidgets::TorviParamsPanel* elementsGroupsParamsPanel,
              LabelToolFrame* labelToolFrame, ViewsFrame* viewsFrame, Callback toolsAndMenus,
              Callback cleanSimulationData, Callback resultsModified) override;
    // In 3D the 3D results editor, else the section's.
    SimulationManagerPtr getCurrentSimulationManager() const override;
    // In 3D with L3D from the results (when "auto_update"), else the 2D dialog.
    void showLambdaEqDlg() override;
    // Selects entry `index` and tells the main window as a section choice
    // with id 0; nothing for -1, an entry past the last or the selected one.
    void setCurrentSimulationSection(int index);
    void computeSimulatorLambdaEqParameters() override;
    const ci::DescriptorList& getLamdaEqDescriptors() const override;

    // A choice that is not empty with its last entry (or beyond) selected.
    bool isCurrentSimulation3D() const;
    // In 3D the project's context (the 3D driver's), else the section's own.
    boost::shared_ptr<SimulationContext> currentSimulationContext() const override;
    // The global parameters of the 3D simulation; null without a 3D results editor.
    boost::shared_ptr<ci::ParameterMapAlgorithmValidator> getCurrentGlobalParametersValidator() const;
    // The generator writes the 3D results editor here.
    GraphManagerPtr& get3DSimulationManager() { return m_simulationManager3D; }
    TorviKastelworksWidgets::TorviComboBox* getSectionChoice() const { return m_sectionsComboBox; }
    // The main window's handling of the section choice (MainFrame3D::OnComboBox).
    void setSectionCallback(SectionCallback callback) { m_sectionCallback = std::move(callback); }
    // The canvas and the saved views show the whole model's results.
    void updateGUIManager3D();

private:
    GraphManagerPtr m_simulationManager3D;
    SectionCallback m_sectionCallback;
};

} // namespace Veltrin
