/*
 * Builds the boundary panel on a real frame for each test and records what comes out of it. SetUp
 * makes the frame and layout and then the panel, whose callbacks append to the fixture's vectors,
 * while a spy notes the events that reach the panel. Tests act through click() and
 * showThreeBoundaries() and then read the records. These are not cleared when the panel is
 * rebuilt, so a test resets what it wants to count. TearDown removes the panel before its frame
 * and restores the working folder last.
 */
#include "BoundaryPanelFixture.h"

#include "BoundaryPanelTestSupport.h"
#include "GuiTestEnvironment.h"

#include "heat_conduction_2d/Boundary.h"
#include "parameter/Parameters.h"

#include <wx/filefn.h>
#include <wx/frame.h>
#include <wx/sizer.h>

namespace boundary_panel_test
{

void BoundaryPanelTest::SetUpTestSuite()
{
    ci::heat_conduction_2d::Boundary::applyStartUpLayouts();
}

void BoundaryPanelTest::SetUp()
{
    // The forms read their icons from the working folder.
    savedFolder = wxGetCwd();
    ASSERT_TRUE(wxSetWorkingDirectory(VELTRIN_RESOURCE_DIR));
    frame = shownFrame("boundary panel", wxSize(520, 900));
    frame->SetSizer(new wxBoxSizer(wxVERTICAL));
    layout = testLayout();
    makePanel();
}

void BoundaryPanelTest::makePanel()
{
    // Makes a second call possible: the old panel is gone before the new one takes its place in
    // the sizer.
    destroyPanel();
    panel = new PanelProbe(frame, layout);
    frame->GetSizer()->Add(panel, 1, wxEXPAND);
    panel->m_boundaryModifiedNotification = [this] { ++modified; };
    panel->m_groupingCallback = [this](const ci::ParameterMap& map) { groupingSent.push_back(map); };
    panel->m_timingCallback = [this](const ci::ParameterMap& map) { timingSent.push_back(map); };
    panel->m_biraCallback = [this](const ci::ParameterMap& map) { biraSent.push_back(map); };
    panel->setGetBoundariesCallback([this](std::vector<ci::ParameterMap>& out) { out = projectBoundaries; });
    const auto spy = [this](wxEvent& event)
    {
        // Mouse events are no command events and carry no integer, so they are recorded with 0.
        const auto* command = dynamic_cast<wxCommandEvent*>(&event);
        events.push_back(SpiedEvent{event.GetEventType(), event.GetId(), command ? command->GetInt() : 0});
        // Without Skip the spy would end the handling here, and handlers bound earlier would not
        // run.
        event.Skip();
    };
    for (const wxEventType type : {wxEVT_BUTTON, wxEVT_LISTBOX, wxEVT_COMBOBOX, wxEVT_CHECKBOX})
        panel->Bind(wxEventTypeTag<wxCommandEvent>(type), spy);
    // Mouse events do not travel up to the parent by themselves, so this sees only those sent to
    // or passed on to the panel.
    panel->Bind(wxEVT_LEFT_UP, spy);
    frame->Layout();
    processEvents();
}

void BoundaryPanelTest::destroyPanel()
{
    if (panel == nullptr)
        return;
    frame->GetSizer()->Detach(panel);
    // Deletes at once instead of scheduling it, so what the destructor does is finished when this
    // returns.
    delete panel;
    panel = nullptr;
}

void BoundaryPanelTest::TearDown()
{
    destroyPanel();
    frame->Destroy();
    // Destroy only schedules the frame's deletion, and this carries it out.
    ci::test::processPendingEvents();
    wxSetWorkingDirectory(savedFolder);
}

void BoundaryPanelTest::showThreeBoundaries()
{
    projectBoundaries.clear();
    // Ids equal the positions in the list, so row 1 is "Outside" with id 1.
    for (int i = 0; i < 3; ++i)
        projectBoundaries.push_back(boundaryNamed(names[static_cast<std::size_t>(i)], i));
    panel->updateBoundariesList(names, 1);
    panel->setBoundary(projectBoundaries[1], 1);
    processEvents();
}

int BoundaryPanelTest::spied(wxEventType type, const wxWindow* source) const
{
    int count = 0;
    // Compares window ids, not pointers, so an event stays countable after its window is gone.
    for (const SpiedEvent& event : events)
        if (event.type == type && event.id == source->GetId())
            ++count;
    return count;
}

ci::ParameterMap boundaryNamed(const std::wstring& name, int id)
{
    ci::ParameterMap boundary;
    ci::heat_conduction_2d::Boundary::makeDefault(boundary);
    ci::set_param("name", boundary, name);
    ci::set_param("id", boundary, id);
    return boundary;
}

void click(wxWindow* button)
{
    wxCommandEvent event(wxEVT_BUTTON, button->GetId());
    event.SetEventObject(button);
    // Handled synchronously, so the handlers have run before the pending events are processed.
    button->GetEventHandler()->ProcessEvent(event);
    processEvents();
}

void processEvents()
{
    ci::test::processPendingEvents();
}

} // namespace boundary_panel_test
