#include "BoundaryBridgeFixture.h"

#include "ButtonInput.h"
#include "GuiTestEnvironment.h"
#include "LayoutColours.h"
#include "heat_conduction_2d/ClimaticTestData.h"

#include "algorithm_validator/ParameterMapAlgorithmValidator.h"
#include "heat_conduction_2d/Boundary.h"

#include <boost/make_shared.hpp>

#include <algorithm>

#include <wx/filefn.h>
#include <wx/frame.h>
#include <wx/listbox.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace boundary_bridge_test
{

namespace hc = ci::heat_conduction_2d;

std::vector<ci::ParameterMap> presetConditions()
{
    return {hc::Boundary::createDefaultISO13788Internal(0, L"Internal", 20.0)->getParameterMap(),
            hc::Boundary::createDefaultISO13788External(1, L"External", 0.0, 2, L"AA", -1, 0.0f, true, true)
                ->getParameterMap(),
            hc::Boundary::createDefaultISO13788Unheated(2, L"Unheated", 15.0)->getParameterMap()};
}

void BoundaryBridgeTest::SetUpTestSuite()
{
    hc::Boundary::applyStartUpLayouts();
}

void BoundaryBridgeTest::SetUp()
{
    // The panel's forms read their icons from the working folder.
    savedFolder = wxGetCwd().ToStdWstring();
    ASSERT_TRUE(wxSetWorkingDirectory(VELTRIN_RESOURCE_DIR));
    section.polygon({Pt(0, 0), Pt(1, 0), Pt(2, 0), Pt(3, 0), Pt(3, 1), Pt(2, 1), Pt(1, 1), Pt(0, 1)});
    section.line(Pt(1, 0), Pt(1, 1));
    section.line(Pt(2, 0), Pt(2, 1));
    section.fill(Pt(0.5, 0.5), L"brick");
    section.fill(Pt(1.5, 0.5), L"insulation");
    section.fill(Pt(2.5, 0.5), L"plaster");
    graph = section.build();
    ASSERT_TRUE(graph);
    editor = makeEditor();

    frame = new wxFrame(nullptr, wxID_ANY, "boundary bridge", wxPoint(0, 0), wxSize(560, 900));
    frame->SetSizer(new wxBoxSizer(wxVERTICAL));
    tab = new wxPanel(frame, wxID_ANY);
    tab->SetSizer(new wxBoxSizer(wxVERTICAL));
    frame->GetSizer()->Add(tab, 1, wxEXPAND);
    // The panel's controls draw with the theme's colours.
    panel = new PanelProbe(tab, ci::test::themedLayout(wxColour(80, 82, 84)));
    tab->GetSizer()->Add(panel, 1, wxEXPAND);
    tab->Bind(wxEVT_BUTTON,
              [this](wxCommandEvent& event)
              {
                  passedIds.push_back(event.GetId());
                  event.Skip();
              });
    frame->Show();
    frame->Layout();
    ci::test::processPendingEvents();

    answers = std::make_unique<ci::test::ModalDialogAnswers>();
    bridge = boost::make_shared<Veltrin::BoundaryBridge>(panel, ci::test::climatic::countriesWithTestland());
}

void BoundaryBridgeTest::TearDown()
{
    EXPECT_EQ(answers->pending(), 0u) << "a queued answer found no dialog";
    // The panel goes with its tab, before the bridge that handles its events.
    frame->Destroy();
    ci::test::processPendingEvents();
    bridge.reset();
    answers.reset();
    wxSetWorkingDirectory(savedFolder);
}

boost::shared_ptr<EditorProbe> BoundaryBridgeTest::makeEditor() const
{
    ci::ParameterMap defaults;
    hc::Boundary::makeDefault(defaults);
    auto made = boost::make_shared<EditorProbe>(
        boost::shared_ptr<ci::UnitsManager>(),
        boost::dynamic_pointer_cast<ci::geometry::Graph2DAlgorithmValidator>(section.boundaryNode()),
        section.project.dictionary(), defaults, hc::Boundary::getParamDescriptors(),
        hc::Boundary::getCouplingParamDescriptors(), hc::Boundary::getGroupingParamDescriptors(), 40);
    if (made->getNumBoundaries() == 0)
    {
        const std::vector<ci::ParameterMap> conditions = presetConditions();
        for (std::size_t i = 0; i < conditions.size(); ++i)
        {
            const int id = made->addBoundary(L"");
            made->setBoundary(id, conditions[i]);
        }
    }
    return made;
}

void BoundaryBridgeTest::assign(EditorProbe& on, const BoundaryArch& arch, int id)
{
    on.setCurrentBoundaryID(id);
    on.startOperation(EditorProbe::OperationAssign);
    const Pt at = gui_manager_test::middle(arch);
    on.OnMouseLeftDown(ci::math::vec3<double>(at.x, at.y, 0.0), 1e-3);
    on.stopOperations();
}

BoundaryArch& BoundaryBridgeTest::bottom(int block) const
{
    const auto found = gui_manager_test::archesOn(*graph, Pt(block, 0), Pt(block + 1, 0));
    EXPECT_EQ(found.size(), 1u) << block;
    return *found.front();
}

void BoundaryBridgeTest::click(wxWindow* control)
{
    ci::test::pressButton(*control);
}

void BoundaryBridgeTest::selectRow(int row)
{
    wxListBox* list = controls().boundaries;
    list->SetSelection(row);
    wxCommandEvent event(wxEVT_LISTBOX, list->GetId());
    event.SetEventObject(list);
    event.SetInt(row);
    list->GetEventHandler()->ProcessEvent(event);
    ci::test::processPendingEvents();
}

int BoundaryBridgeTest::passedOn(const wxWindow* control) const
{
    return static_cast<int>(std::count(passedIds.begin(), passedIds.end(), control->GetId()));
}

std::vector<std::wstring> BoundaryBridgeTest::listRows() const
{
    std::vector<std::wstring> rows;
    for (unsigned i = 0; i < controls().boundaries->GetCount(); ++i)
        rows.push_back(controls().boundaries->GetString(i).ToStdWstring());
    return rows;
}

int BoundaryBridgeTest::listSelection() const
{
    return controls().boundaries->GetSelection();
}

std::wstring BoundaryBridgeTest::output() const
{
    return panel->m_outputText->GetLabel().ToStdWstring();
}

} // namespace boundary_bridge_test
