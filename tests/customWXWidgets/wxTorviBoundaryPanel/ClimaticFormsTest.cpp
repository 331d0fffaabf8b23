// The two climatic forms: each binds its events once, removes exactly those
// on disconnect (a derived class's own binding on the same control stays),
// and a form alone still closes with OK.

#include "BoundaryPanelTestSupport.h"
#include "GuiTestEnvironment.h"

#include "wxTorviBoundaryPanel/TorviBoundaryPanelGUI.h"

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/frame.h>

namespace climatic_forms_test
{

using namespace TorviKastelworksWidgets;

// Counts how often each overridden handler runs, so a binding made twice shows as a 2 and a
// missing one as a 0.
class RecordingZoneForm : public ClimaticZoneDlgBase
{
public:
    explicit RecordingZoneForm(wxWindow* parent)
        : ClimaticZoneDlgBase(parent, wxID_ANY, "Climatic Zone", wxDefaultPosition, wxDefaultSize,
                              wxDEFAULT_DIALOG_STYLE)
    {
        // A second handler on the button the form itself listens to; it must survive the removal
        // of the form's bindings.
        m_grabAltitudeButton->Bind(wxEVT_BUTTON, &RecordingZoneForm::OnOwnGrab, this);
    }
    // Passes on the number of bindings removed, which the test compares with bindingCount.
    int disconnect() { return connectHandlers(false); }
    wxButton* grab() const { return m_grabAltitudeButton; }
    wxCheckBox* affected() const { return m_affectedCheckBox; }
    wxCheckBox* winter() const { return m_winterCheckBox; }
    int own = 0;
    int grabs = 0;
    int affectedTicks = 0;
    int winterTicks = 0;
    int inits = 0;

protected:
    void OnInitDialog(wxInitDialogEvent& event) override
    {
        ++inits;
        event.Skip();
    }
    void OnGrabAltitude(wxCommandEvent& event) override
    {
        ++grabs;
        // Skip lets the event go on to the next handler. Two handlers listen to this button, and
        // without it the first to run would keep the click from the other.
        event.Skip();
    }
    void OnAffectedByAltitude(wxCommandEvent& event) override
    {
        ++affectedTicks;
        event.Skip();
    }
    void OnUseWinterProjectT(wxCommandEvent& event) override
    {
        ++winterTicks;
        event.Skip();
    }
    void OnOwnGrab(wxCommandEvent& event)
    {
        ++own;
        event.Skip();
    }
};

// Counts the init events alone. Its size of 400 by 300 is checked later to show that the layout
// did not shrink or grow the dialog.
class RecordingTownForm : public TownDlgBase
{
public:
    explicit RecordingTownForm(wxWindow* parent)
        : TownDlgBase(parent, wxID_ANY, "Towns", wxDefaultPosition, wxSize(400, 300), wxDEFAULT_DIALOG_STYLE)
    {
    }
    int disconnect() { return connectHandlers(false); }
    int inits = 0;

protected:
    void OnInitDialog(wxInitDialogEvent& event) override
    {
        ++inits;
        event.Skip();
    }
};

// Delivers a command event as if the control had sent it. ProcessEvent runs the handlers before it
// returns, so the counters can be read right after. The control's own value does not change.
void send(wxWindow* control, wxEventType type)
{
    wxCommandEvent event(type, control->GetId());
    event.SetEventObject(control);
    control->GetEventHandler()->ProcessEvent(event);
}

// Raises the init event without showing the dialog. It goes straight to the dialog, as this event
// does not travel up from child windows.
void sendInit(wxWindow& dialog)
{
    wxInitDialogEvent event(dialog.GetId());
    event.SetEventObject(&dialog);
    dialog.GetEventHandler()->ProcessEvent(event);
}

class ClimaticFormsTest : public ::testing::Test
{
protected:
    void SetUp() override { frame = boundary_panel_test::shownFrame("climatic forms", wxSize(400, 300)); }
    void TearDown() override
    {
        frame->Destroy();
        // Destroy on a top level window is deferred; handling the pending events here lets the
        // frame go before the next test opens its own.
        ci::test::processPendingEvents();
    }
    wxFrame* frame = nullptr;
};

TEST_F(ClimaticFormsTest, EachHandlerIsReachedOnceAndOnlyTheFormsBindingsAreRemoved)
{
    auto* zone = new RecordingZoneForm(frame);
    sendInit(*zone);
    send(zone->grab(), wxEVT_BUTTON);
    send(zone->affected(), wxEVT_CHECKBOX);
    send(zone->winter(), wxEVT_CHECKBOX);
    EXPECT_EQ(zone->inits, 1);
    EXPECT_EQ(zone->grabs, 1);
    EXPECT_EQ(zone->affectedTicks, 1);
    EXPECT_EQ(zone->winterTicks, 1);
    EXPECT_EQ(zone->own, 1);
    EXPECT_EQ(zone->disconnect(), ClimaticZoneDlgBase::bindingCount);
    // The same click after the removal: the form's count stays at 1 while the derived class's goes
    // from 1 to 2.
    send(zone->grab(), wxEVT_BUTTON);
    EXPECT_EQ(zone->grabs, 1);
    EXPECT_EQ(zone->own, 2);
    zone->Destroy();

    auto* towns = new RecordingTownForm(frame);
    sendInit(*towns);
    EXPECT_EQ(towns->inits, 1);
    EXPECT_EQ(towns->disconnect(), TownDlgBase::bindingCount);
    // With the form's bindings gone, a second init event must leave the count at 1.
    sendInit(*towns);
    EXPECT_EQ(towns->inits, 1);
    // Laid out, not fitted to its content.
    EXPECT_EQ(towns->GetSize(), wxSize(400, 300));
    towns->Destroy();
    ci::test::processPendingEvents();
}

TEST_F(ClimaticFormsTest, TheFormsAloneCloseWithOK)
{
    // Both dialogs live on the stack and end with the test body, before TearDown destroys their
    // parent frame, which would otherwise delete them as its children.
    ClimaticZoneDlgBase zone(frame, wxID_ANY, "Climatic Zone", wxDefaultPosition, wxDefaultSize,
                             wxDEFAULT_DIALOG_STYLE);
    TownDlgBase towns(frame, wxID_ANY, "Towns", wxDefaultPosition, wxSize(400, 300), wxDEFAULT_DIALOG_STYLE);
    for (wxDialog* dialog : {static_cast<wxDialog*>(&zone), static_cast<wxDialog*>(&towns)})
    {
        auto* ok = dynamic_cast<wxButton*>(dialog->FindWindow(wxID_OK));
        ASSERT_NE(ok, nullptr);
        ASSERT_NE(dialog->FindWindow(wxID_CANCEL), nullptr);
        // The click is sent from inside the modal loop, so the dialog has to end that loop itself
        // with no derived class to help.
        EXPECT_EQ(ci::test::runModal(*dialog, [ok] { send(ok, wxEVT_BUTTON); }), wxID_OK);
    }
}

} // namespace climatic_forms_test
