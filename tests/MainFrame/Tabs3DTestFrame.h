/*
 * Puts three tabs and a canvas into one window over a new document and keeps their editors in step
 * with it. The constructor wires the tabs' callbacks to counters, lists and regenerate(), then
 * builds the first editors and paints once. regenerate() is the centre: it makes new editors from
 * the project, hands them to the tabs, refills the section boxes and passes on the current
 * section. That section index is shared by the callbacks and must be valid before regenerate()
 * runs. Tests drive the tabs, then read the project, the recorded calls or the pixels of a new
 * frame.
 */
#pragma once

// A test frame for the 3D structure, Lines and Simulation tabs of a 3D
// project: the three tabs and a GL canvas on a real 3D document, with the
// editors made by the real generators and the main window's callbacks
// recorded (and carried out as the 3D main window does: a new section
// becomes current, every editor is rebuilt and the section lists follow).

#include "CanvasFrames.h"
#include "GLCanvas.h"
#include "GUIManagersGenerator.h"
#include "GUIManagersGenerator3D.h"
#include "ButtonInput.h"
#include "GuiTestEnvironment.h"
#include "LabelGUIManager.h"
#include "LinesPanel3D.h"
#include "NB3DPanel.h"
#include "Settings.h"
#include "SimulationPanel3D.h"
#include "ViewMode.h"

#include "../app/ProjectData3DTestSupport.h"

#include "Camera2DGUIManager.h"
#include "Graph2DCyclicGUIManagerInst.h"
#include "algorithm_validator/ParameterMapAlgorithmValidator.h"
#include "geometry/graph_extrusion/GraphExtrusionGUIManager.h"
#include "units_manager/UnitsManager.h"
#include "wxTorviComboBox/TorviComboBox.h"
#include "wxTorviGLCtrl/GLPixelFormat.h"

#include <boost/make_shared.hpp>

#include <wx/bmpbuttn.h>
#include <wx/filefn.h>
#include <wx/frame.h>
#include <wx/sizer.h>

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

namespace tabs_3d_test
{

using namespace Veltrin;
using namespace Veltrin::project_3d_test;
using Veltrin::test::Rgba;

// Opens the tab's button members to tests and changes no behaviour, so a press goes through the
// tab's own handlers.
class ProbeStructureTab : public NB3DPanel
{
public:
    using NB3DPanel::NB3DPanel;
    wxBitmapButton* addButton() const { return m_addSectionButton; }
    wxBitmapButton* removeButton() const { return m_removeSectionButton; }
    wxBitmapButton* upButton() const { return m_moveUpSectionButton; }
    wxBitmapButton* downButton() const { return m_moveDownSectionButton; }
    wxBitmapButton* fillButton() const { return m_renderStyleFillButton; }
    wxBitmapButton* wireButton() const { return m_renderStyleWireButton; }
    wxBitmapButton* xrayButton() const { return m_renderStyleXRayButton; }
    wxBitmapButton* moveButton() const { return m_moveButton; }
    wxBitmapButton* moveXButton() const { return m_moveXButton; }
    wxBitmapButton* moveYButton() const { return m_moveYButton; }
};

class ProbeLinesTab : public LinesPanel3D
{
public:
    using LinesPanel3D::LinesPanel3D;
    wxBitmapButton* addButton() const { return m_addSectionButton; }
    wxBitmapButton* removeButton() const { return m_removeSectionButton; }
    wxBitmapButton* cloneButton() const { return m_cloneSectionButton; }
};

// Sends a button's click as the toolkit does.
inline void click(wxWindow* button) { ci::test::pressButton(*button); }

// Cannot be copied, because the callbacks given to the tabs and the canvas hold this object's
// address.
class Tabs3DFrame
{
public:
    // The canvas, shot() and pixelIn() must agree on this size, or pixels would be read from the
    // wrong place.
    static constexpr int kWidth = 400;
    static constexpr int kHeight = 300;

    explicit Tabs3DFrame(int sections = 1)
    {
        // Relative resource paths resolve from here, so it comes before the tabs and the canvas
        // are made. It changes the directory for the whole test process.
        wxSetWorkingDirectory(wxString(VELTRIN_RESOURCE_DIR));
        project = newDocument3D(sections);
        drawRectangle(*project, 0, 0, 0, 1, 1);
        // The map holds values of type boost::any, which gives back only the exact type put in,
        // hence the explicit std::wstring.
        sectionLines(*project, 0)->getParameterMap()["section_name"] = std::wstring(L"Wall");
        // Tests that expect texts in millimetres, such as "Wall (100mm)", depend on this unit set.
        units->setCurrentUnitsSet(L"SI");

        frame = new wxFrame(nullptr, wxID_ANY, "3D tabs", wxPoint(0, 0), wxSize(1400, 700));
        auto* sizer = new wxBoxSizer(wxHORIZONTAL);
        // Created with plain new because the parent frame owns and deletes its child windows.
        structure = new ProbeStructureTab(frame);
        lines = new ProbeLinesTab(frame);
        simulation = new SimulationPanel3D(frame);
        canvas = GLCanvas::create(frame, wxID_ANY, TorviKastelworksWidgets::kGLDoubleBuffer, 24, 0,
                                  wxDefaultPosition, wxSize(kWidth, kHeight), 0, "Torvi GL Canvas");
        for (wxWindow* tab : std::initializer_list<wxWindow*>{structure, lines, simulation})
            sizer->Add(tab, 0, wxEXPAND);
        sizer->Add(canvas, 0);
        frame->SetSizer(sizer);
        canvas->setSettings(settings);
        canvas->setUnitsManager(units);
        // Counts drawn frames, which lets paint() tell a new frame from an old one.
        canvas->setRenderCallback([this] { ++frames; });

        TabPanelInitStruct init;
        init.glCanvas = canvas;
        init.project = project;
        init.validatorGraph = project->getValidatorGraph();
        init.settings = settings;
        init.unitsManager = units;
        init.regenerateManagers = [this]
        {
            ++regenerations;
            regenerate();
        };
        // Looks up the section at the time of the call, so the answer follows later changes of the
        // current section.
        init.currentGlobalParametersValidator = [this] { return globals(current); };
        structure->init(init);
        structure->initAui();
        lines->init(init);
        lines->initAui();
        // Sections are appended, so the new one is the last: with three sections after the
        // addition, the current index becomes 2.
        lines->setSectionOperationsCallbacks(
            [this]
            {
                ++added;
                current = project->getNumSections() - 1;
                regenerate();
            },
            [this](int section)
            {
                removed.push_back(section);
                // Keeps the index inside the list. With section 2 of three current, removal leaves
                // two sections and the index becomes 1; a lower index is left as it is.
                current = std::min(current, project->getNumSections() - 1);
                regenerate();
            },
            [this] {
                // Reads the member table that regenerate() refills, so the answer is the present
                // editor of the current section.
                return boost::dynamic_pointer_cast<LinesPanel3D::AreasEditor>(areasEditors.at(current).at(0));
            });
        simulation->init(init, nullptr, nullptr, nullptr, nullptr, {}, {}, [this] { ++resultsModified; });
        simulation->initAui();
        simulation->setSectionCallback([this](wxCommandEvent& event)
                                       { sectionEvents.emplace_back(event.Clone()); });
        // Comes after the tabs are initialised, since it fills their boxes and hands them their
        // first editors.
        regenerate();

        frame->Show();
        paint();
    }
    ~Tabs3DFrame()
    {
        // Runs the delayed deletion now, while the members that the callbacks use are still alive.
        frame->Destroy();
        ci::test::processPendingEvents();
    }
    Tabs3DFrame(const Tabs3DFrame&) = delete;
    Tabs3DFrame& operator=(const Tabs3DFrame&) = delete;

    // Gives null if the section's validator is of another type.
    boost::shared_ptr<ci::ParameterMapAlgorithmValidator> globals(int section) const
    {
        return boost::dynamic_pointer_cast<ci::ParameterMapAlgorithmValidator>(
            project->getValidatorGraph()->getGlobalParametersValidator(section));
    }
    bool markedFor3D(int section) const
    {
        bool marked = false;
        ci::get_param("use_default_directions_for_3d", globals(section)->getParameterMap(), marked);
        return marked;
    }

    // What the 3D main window does after a section change.
    void regenerate()
    {
        // Tables that are local here are copied to a tab or dropped at the end. The areas table is
        // a member because the callback of the Lines tab reads it later.
        GUIManagersRow linesRow;
        GUIManagersTable elements;
        GUIManagersTable3 boundaries;
        GUIManagersTable3 results;
        LabelGUIManagersTable3 labels;
        generateGUIManagers(project, units, nullptr, linesRow, elements, areasEditors, boundaries, results,
                            labels, true);
        lines->getConstructionLinesManagers() = linesRow;
        simulation->getSimulationManagers() = results;
        generateGUIManagers3D(project, units, nullptr, simulation->get3DSimulationManager(), labels3D);
        generateElementsGraphExtrusionManager(project, units, elements3D);
        // A new editor is made on each run, so one fetched through structureEditor() before a
        // section change is no longer the tab's.
        GUIManager3DPtr structureEditor;
        generateGraphExtrusionManager(project, units, structureEditor);
        structure->setGraphExtrusionManager(structureEditor);

        // Both choices are read before the boxes are cleared, as clearing loses them.
        const int snap = lines->getSnapSectionChoice()->GetSelection();
        const int shown = simulation->getSectionChoice()->GetSelection();
        const int count = project->getNumSections();
        for (auto* box :
             {lines->getSectionsComboBox(), lines->getSnapSectionChoice(), simulation->getSectionChoice()})
            box->Clear();
        // This extra entry shifts the snap box by one: section 0 is entry 1 there, but entry 0 in
        // the other two boxes.
        lines->getSnapSectionChoice()->Append("None");
        for (int s = 0; s < count; ++s)
        {
            std::wstring name;
            project->getSectionName(s, name);
            for (auto* box : {lines->getSectionsComboBox(), lines->getSnapSectionChoice(),
                              simulation->getSectionChoice()})
                box->Append(name);
        }
        simulation->getSectionChoice()->Append("3D");
        lines->getSectionsComboBox()->SetSelection(current);
        // An empty box reports -1 on the first run, which becomes 0, the "None" entry.
        lines->getSnapSectionChoice()->SetSelection(std::max(snap, 0));
        // Index count is the "3D" entry. With two sections it is 2; after one is removed, min(2,
        // 1) gives 1, which is "3D" again. On the first run nothing was chosen and the current
        // section is taken.
        simulation->getSectionChoice()->SetSelection(shown >= 0 ? std::min(shown, count) : current);
        for (TabPanel* tab : std::initializer_list<TabPanel*>{structure, lines, simulation})
            tab->m_iCurrentConstructionLines = current;
        // Follows the new managers and the new index, so the tab does not update itself from the
        // old ones.
        lines->updateGUIManager();
        structure->updateControls();
    }
    boost::shared_ptr<ci::geometry::GraphExtrusionGUIManager> structureEditor() const
    {
        return structure->getGraphExtrusionManager();
    }

    void paint() { Veltrin::test::paintNextFrame(*canvas, frames); }
    // The canvas's present frame, RGBA rows from the bottom.
    std::vector<unsigned char> shot()
    {
        // Draws first, so the picture includes changes made since the last frame.
        paint();
        return Veltrin::test::presentFrame(*canvas, kWidth, kHeight);
    }
    static Rgba pixelIn(const std::vector<unsigned char>& image, const wxPoint& p)
    {
        return Veltrin::test::pixelIn(image, kWidth, kHeight, p);
    }
    // Projects a point of the model with the canvas camera, for use with pixelIn(). The fraction
    // is cut off, so 10.7 becomes 10.
    wxPoint pixelOf(const ci::math::vec3<double>& world) const
    {
        ci::math::vec3<double> pixel;
        canvas->getCamera()->worldToScreen(world, pixel);
        return wxPoint(static_cast<int>(pixel.x), static_cast<int>(pixel.y));
    }

    boost::shared_ptr<ProjectData3D> project;
    boost::shared_ptr<ci::UnitsManager> units = boost::make_shared<ci::UnitsManager>();
    boost::shared_ptr<Settings> settings = boost::make_shared<Settings>();
    // The frame owns the windows below; these pointers are valid until the destructor.
    wxFrame* frame = nullptr;
    ProbeStructureTab* structure = nullptr;
    ProbeLinesTab* lines = nullptr;
    SimulationPanel3D* simulation = nullptr;
    GLCanvas* canvas = nullptr;
    GUIManagersTable areasEditors;
    boost::shared_ptr<LabelGUIManager> labels3D;
    GUIManager3DPtr elements3D;
    // Index of the section the callbacks and regenerate() work on.
    int current = 0;
    int frames = 0;
    int added = 0;
    int regenerations = 0;
    int resultsModified = 0;
    // Section numbers as the Lines tab reported them, in order.
    std::vector<int> removed;
    std::vector<std::unique_ptr<wxEvent>> sectionEvents;
};

} // namespace tabs_3d_test
