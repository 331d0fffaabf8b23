/*
 * Exercises the combo box's items, owned data, sizes, events, popup and colours through synthetic
 * events. The popup list runs in a modal loop, which would block a test that simply opened it. The
 * runOpening helper therefore queues a callback that acts inside that loop and then ends it, and a
 * test passes in how to open the list and what to do while it is open. Selection events arrive
 * after the popup has closed, so they are checked once the helper has returned.
 */
#include "wxTorviComboBox/TorviComboBox.h"
#include "wxTorviComboBox/TorviComboPopup.h"
#include "wxTorviGraphicLayout/TorviGraphicLayout.h"
#include "wxTorviTextCtrl/TorviTextCtrl.h"

#include "GuiTestEnvironment.h"
#include "WindowTestSupport.h"

#include "wx_utility/ClientData.h"

#include <gtest/gtest.h>

#include <boost/date_time/posix_time/posix_time.hpp>
#include <boost/make_shared.hpp>

#include <wx/app.h>
#include <wx/bmpbuttn.h>
#include <wx/filefn.h>
#include <wx/listctrl.h>
#include <wx/settings.h>

#include <functional>
#include <memory>
#include <vector>

using namespace TorviKastelworksWidgets;
using widgets_test::TestFrame;

// The combo box reads its arrow relative to the working folder, which the
// program makes its resource folder.
class ComboBoxTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Read before the assertion, as TearDown restores this folder even if the change below
        // fails.
        m_savedFolder = wxGetCwd();
        ASSERT_TRUE(wxSetWorkingDirectory(VELTRIN_TEST_DATA_DIR "/../../resources"));
    }
    void TearDown() override { wxSetWorkingDirectory(m_savedFolder); }

private:
    wxString m_savedFolder;
};

namespace
{

// Counts its own destruction.
struct CountedData : wxClientData
{
    // The counter belongs to the test and must outlive the object, because the destructor writes
    // to it.
    explicit CountedData(int* destroyed) : m_destroyed(destroyed) {}
    ~CountedData() override { ++*m_destroyed; }
    int* m_destroyed;
};

// The combo-box events a handler receives, with the popup's state at that time.
struct ComboEvents
{
    // The handler keeps a pointer to this object and is never unbound. The object must stay where
    // it is and exist as long as the combo box can still send events.
    explicit ComboEvents(TorviComboBox* combo)
    {
        combo->Bind(wxEVT_COMBOBOX,
                    [this, combo](wxCommandEvent& event)
                    {
                        // The event's integer is the chosen row. Entries gather over the whole
                        // test, so a second choice is appended to the first.
                        rows.push_back(event.GetInt());
                        // Once false it stays false, so one event with a wrong sender or id is
                        // enough to fail. It is also true when no event came, so tests check the
                        // rows as well.
                        fromCombo = fromCombo && event.GetEventObject() == combo && event.GetId() == combo->GetId();
                        // Stays true once a single event has arrived while the popup was showing.
                        popupOpenAtEvent = popupOpenAtEvent || combo->getPopup()->IsShown();
                    });
    }
    std::vector<int> rows;
    bool fromCombo = true;
    bool popupOpenAtEvent = false;
};

// The event goes straight to the button's handler, so neither the mouse position nor the button's
// place on the screen matters. The list is not open yet when this returns; that happens when the
// pending events run.
void clickArrow(TorviComboBox* combo)
{
    wxCommandEvent click(wxEVT_BUTTON, combo->getArrowButton()->GetId());
    click.SetEventObject(combo->getArrowButton());
    combo->getArrowButton()->GetEventHandler()->ProcessEvent(click);
}

void pressField(TorviComboBox* combo)
{
    wxMouseEvent press(wxEVT_LEFT_DOWN);
    press.SetEventObject(combo->getTextCtrl());
    combo->getTextCtrl()->GetEventHandler()->ProcessEvent(press);
}

// Runs `whileOpen` from inside the popup's modal loop if the list opens; the
// popup is then ended in any case, so no test leaves a modal loop running.
// Returns whether the list opened.
bool runOpening(TorviComboBox* combo, const std::function<void()>& opening,
                const std::function<void(TorviComboPopup&)>& whileOpen)
{
    bool opened = false;
    TorviComboPopup* popup = combo->getPopup();
    // Has to return before the callback is queued. The combo box puts off its opening, so its
    // request comes first in the queue and the callback is then run by the popup's modal loop.
    opening();
    wxTheApp->CallAfter(
        [&opened, popup, whileOpen]
        {
            // Reached with no modal loop when the list did not open. The callback then leaves the
            // result false.
            if (!popup->IsModal())
                return;
            opened = true;
            whileOpen(*popup);
            // The test's own action may have ended the loop already, and EndModal must not be
            // called on a dialog that is not modal.
            if (popup->IsModal())
                popup->EndModal(wxID_CANCEL); // a code no ending of the popup gives
        });
    // If the list opens, this call stays in the modal loop until the popup ends. The callback has
    // run by the time it returns, so capturing the local result by reference is sound.
    ci::test::processPendingEvents();
    return opened;
}

// Gives a point in the list's own coordinates, 4 pixels in from the row's left edge and halfway
// down. The rectangle is meaningful once the popup is laid out, so this is called while it is
// open.
wxPoint rowPoint(TorviComboPopup& popup, int row)
{
    wxRect rect;
    popup.getList()->GetItemRect(row, rect);
    return rect.GetPosition() + wxPoint(4, rect.height / 2);
}

// Sends a press at a point in list coordinates. Whether it hits a row is left to the list, which
// lets the tests press outside the rows as well.
void pressList(TorviComboPopup& popup, const wxPoint& point)
{
    wxMouseEvent press(wxEVT_LEFT_DOWN);
    press.SetPosition(point);
    press.SetEventObject(popup.getList());
    popup.getList()->GetEventHandler()->ProcessEvent(press);
}

} // namespace

TEST_F(ComboBoxTest, ItemOperations)
{
    TestFrame frame;
    auto* combo = new TorviComboBox(frame.get(), true);
    int a = 1;
    int b = 2;
    // The second argument is a bare pointer that the combo box stores with the item and does not
    // own; here it points to local variables.
    combo->Append("alpha", &a);
    combo->Append("beta");
    combo->Append("gamma", &b);
    EXPECT_EQ(combo->GetCount(), 3u);
    EXPECT_FALSE(combo->IsEmpty());
    EXPECT_EQ(combo->GetClientData(0u), &a);
    EXPECT_EQ(combo->GetClientData(1u), nullptr);

    // One operation with the state expected right after it. The steps run in order on one combo
    // box, so each expectation builds on those before it.
    struct Step
    {
        const char* what;
        std::function<void()> action;
        int selection;
        const char* field;
        const char* stringSelection;
    };
    // The selection is a plain index that no operation on the items adjusts. After Delete(0) the
    // list is BETA, gamma and index 1 now means gamma, while the field still shows beta. An index
    // past the end, such as 5, is stored too and empties the field.
    const std::vector<Step> steps = {
        {"select 1", [&] { combo->SetSelection(1); }, 1, "beta", "beta"},
        {"set the selected item's text: the field is not refreshed",
         [&] { combo->SetString(1, "BETA"); }, 1, "beta", "beta"},
        {"out-of-range Delete", [&] { combo->Delete(3); }, 1, "beta", "beta"},
        {"negative index is out of range", [&] { combo->Delete(static_cast<unsigned int>(-1)); }, 1, "beta", "beta"},
        {"Delete keeps the index and the field", [&] { combo->Delete(0); }, 1, "beta", "beta"},
        {"SetSelection(5) on two items", [&] { combo->SetSelection(5); }, 5, "", ""},
        {"SetSelection(-1)", [&] { combo->SetSelection(-1); }, -1, "", ""},
        {"select 0", [&] { combo->SetSelection(0); }, 0, "BETA", "BETA"},
        {"Clear keeps the index, empties the field", [&] { combo->Clear(); }, 0, "", ""},
    };
    for (const Step& step : steps)
    {
        step.action();
        EXPECT_EQ(combo->GetSelection(), step.selection) << step.what;
        EXPECT_EQ(combo->getTextCtrl()->GetValue(), step.field) << step.what;
        EXPECT_EQ(combo->GetStringSelection(), step.stringSelection) << step.what;
        // The step is recognised by its text, so rewording it in the table without changing it
        // here would silently skip these checks.
        if (std::string(step.what) == "Delete keeps the index and the field")
        {
            // BETA moved from index 1 to 0, and gamma took its data pointer along to index 1.
            EXPECT_EQ(combo->GetString(0), "BETA");
            EXPECT_EQ(combo->GetClientData(1u), &b) << "pointers move with their items";
            EXPECT_EQ(combo->GetString(2), wxString()) << "out of range";
        }
    }
    EXPECT_TRUE(combo->IsEmpty());
    int controlWide = 0;
    // The pointer for the whole control is separate from those of the items and works with an
    // empty list.
    combo->SetClientData(&controlWide);
    EXPECT_EQ(combo->GetClientData(), &controlWide);
}

// The combo box owns each client object passed to it, even one whose index is out of range. Six
// objects are created here, and the counter shows the point at which each one goes.
TEST_F(ComboBoxTest, ClientObjectsAreReleasedExactlyOnce)
{
    TestFrame frame;
    int destroyed = 0;
    {
        auto* combo = new TorviComboBox(frame.get(), true);
        for (const char* text : {"a", "b", "c", "d"})
            combo->Append(text);
        auto* first = new CountedData(&destroyed);
        combo->SetClientObject(0, first);
        EXPECT_EQ(combo->GetClientObject(0), first);
        EXPECT_EQ(combo->GetClientObject(9), nullptr);

        // Replacing the object must delete the old one at once. The pointer named first is invalid
        // from here on.
        combo->SetClientObject(0, new CountedData(&destroyed)); // replaced
        EXPECT_EQ(destroyed, 1);
        combo->SetClientObject(1, new CountedData(&destroyed));
        combo->Delete(1); // deleted
        EXPECT_EQ(destroyed, 2);
        // Three items are left, so index 7 does not exist. The object is deleted right away, since
        // the caller has already given it up.
        combo->SetClientObject(7, new CountedData(&destroyed)); // out of range: not kept
        EXPECT_EQ(destroyed, 3);
        EXPECT_EQ(combo->GetClientObject(2), nullptr);
        combo->SetClientObject(1, new CountedData(&destroyed));
        // The object set at the start on item 0 was replaced but not removed, so two objects go
        // here and the count rises from 3 to 5.
        combo->Clear(); // cleared: items 0 and 1
        EXPECT_EQ(destroyed, 5);
        combo->Append("e");
        combo->SetClientObject(0, new CountedData(&destroyed));
        combo->Destroy(); // destroyed
    }
    // Lets a deletion that Destroy may have put off take place before the final count.
    ci::test::processPendingEvents();
    EXPECT_EQ(destroyed, 6);
}

TEST_F(ComboBoxTest, MinimumWidthIsTheWidestItemPlusTheHeightOfX)
{
    TestFrame frame;
    auto* combo = new TorviComboBox(frame.get(), true);
    // -1 means that no minimum is set, which is the state without items.
    EXPECT_EQ(combo->getTextCtrl()->GetMinSize().x, -1);
    // The padding is the height of the letter and not its width.
    const int pad = combo->GetTextExtent("X").GetHeight();
    const wxString wide = "a rather long item of the list";
    combo->Append("short");
    combo->Append(wide);
    combo->Append("mid item");
    EXPECT_EQ(combo->getTextCtrl()->GetMinSize().x, combo->GetTextExtent(wide).GetWidth() + pad);
    // Removing the widest item must shrink the minimum, so the width is worked out anew from the
    // remaining items rather than only ever raised.
    combo->Delete(1);
    EXPECT_EQ(combo->getTextCtrl()->GetMinSize().x, combo->GetTextExtent("mid item").GetWidth() + pad);
    // A changed text counts like a new item, and this one is now the widest.
    combo->SetString(0, "shorter than everything? no, longer");
    EXPECT_EQ(combo->getTextCtrl()->GetMinSize().x,
              combo->GetTextExtent("shorter than everything? no, longer").GetWidth() + pad);
    // The maximum width caps the computed minimum. The test reads it after the next Append, which
    // makes the combo box compute the width again.
    combo->SetMaxSize(wxSize(50, -1));
    combo->Append("x");
    EXPECT_EQ(combo->getTextCtrl()->GetMinSize().x, 50);
    combo->Clear();
    EXPECT_EQ(combo->getTextCtrl()->GetMinSize().x, -1);

    wxArrayString choices;
    choices.Add("one");
    choices.Add("three");
    // The constructor that takes the choices must measure them as well. With no style given the
    // field is read-only.
    auto* filled = new TorviComboBox(frame.get(), wxID_ANY, wxDefaultPosition, wxDefaultSize, choices);
    EXPECT_EQ(filled->GetCount(), 2u);
    EXPECT_EQ(filled->getTextCtrl()->GetMinSize().x, filled->GetTextExtent("three").GetWidth() + pad);
    EXPECT_FALSE(filled->getTextCtrl()->IsEditable());
}

TEST_F(ComboBoxTest, NoPopupWithoutItems)
{
    TestFrame frame;
    auto* combo = new TorviComboBox(frame.get(), true);
    EXPECT_FALSE(runOpening(combo, [combo] { clickArrow(combo); }, [](TorviComboPopup&) {}));
    EXPECT_FALSE(runOpening(combo, [combo] { pressField(combo); }, [](TorviComboPopup&) {}));
    // The time is unset until the popup has been shown, so this proves that neither attempt got as
    // far as showing it.
    EXPECT_TRUE(combo->getPopup()->getLastShowTime().is_not_a_date_time());
}

TEST_F(ComboBoxTest, ChoosingARowSetsTheFieldAndDeliversOneEventAfterClosing)
{
    TestFrame frame;
    auto* combo = new TorviComboBox(frame.get(), true, wxID_ANY, wxPoint(20, 20), wxSize(160, -1));
    // Gives the field and the arrow their final sizes before the popup is opened against them.
    frame->Layout();
    for (const char* text : {"first", "second", "third"})
        combo->Append(text);
    ComboEvents events(combo);

    int result = 0;
    wxPoint belowLastRow;
    const bool opened = runOpening(combo, [combo] { clickArrow(combo); },
                                   [&](TorviComboPopup& popup)
                                   {
                                       wxRect last;
                                       popup.getList()->GetItemRect(2, last);
                                       // Three pixels under the third and last row, where the list
                                       // has no item to choose.
                                       belowLastRow = wxPoint(4, last.GetBottom() + 3);
                                       pressList(popup, belowLastRow);
                                       EXPECT_TRUE(popup.IsModal()) << "a press below the last row keeps it open";
                                       pressList(popup, rowPoint(popup, 1));
                                       // -1 stands for a popup that is still open. wxID_OK shows
                                       // that the press on the row ended it, since the helper's
                                       // own ending would give wxID_CANCEL.
                                       result = popup.IsModal() ? -1 : popup.GetReturnCode();
                                   });
    ASSERT_TRUE(opened);
    EXPECT_EQ(result, wxID_OK);
    EXPECT_EQ(combo->GetSelection(), 1);
    EXPECT_EQ(combo->getTextCtrl()->GetValue(), "second");
    EXPECT_EQ(events.rows, std::vector<int>{1});
    EXPECT_TRUE(events.fromCombo);
    // The popup was hidden before the event went out, so a handler may open another dialog without
    // the list in its way.
    EXPECT_FALSE(events.popupOpenAtEvent);

    // The same on a press on the read-only field.
    EXPECT_TRUE(runOpening(
        combo,
        [combo]
        {
            // A press on the field is ignored for 100 ms after the list was last open, and it has
            // only just closed. The replaced clock moves far away from that time so that this
            // press counts.
            combo->getPopup()->setClock([] { return boost::posix_time::ptime(boost::gregorian::date(2030, 1, 1)); });
            pressField(combo);
        },
        [&](TorviComboPopup& popup) { pressList(popup, rowPoint(popup, 2)); }));
    // Still holds the row of the first choice, followed by the new one.
    EXPECT_EQ(events.rows, (std::vector<int>{1, 2}));
    EXPECT_EQ(combo->GetStringSelection(), "third");
}

TEST_F(ComboBoxTest, EscapeAndDeactivationCloseWithoutEvent)
{
    TestFrame frame;
    auto* combo = new TorviComboBox(frame.get(), true);
    combo->Append("a");
    combo->Append("b");
    // Gives the test a selection that must survive each way of closing.
    combo->SetSelection(0);
    ComboEvents events(combo);

    // Ways to close the list without choosing a row. Each is run inside the popup's modal loop and
    // has to end that loop itself.
    const std::vector<std::pair<const char*, std::function<void(TorviComboPopup&)>>> endings = {
        {"Escape",
         [](TorviComboPopup& popup)
         {
             wxKeyEvent key(wxEVT_KEY_DOWN);
             key.m_keyCode = WXK_ESCAPE;
             key.SetEventObject(popup.getList());
             popup.getList()->GetEventHandler()->ProcessEvent(key);
         }},
        {"deactivation",
         [](TorviComboPopup& popup)
         {
             wxActivateEvent deactivate(wxEVT_ACTIVATE, false);
             deactivate.SetEventObject(&popup);
             popup.GetEventHandler()->ProcessEvent(deactivate);
         }},
        {"closePopup", [combo](TorviComboPopup&) { combo->closePopup(); }},
    };
    for (const auto& [what, ending] : endings)
    {
        int result = 0;
        // Opens with the arrow, which is not subject to the delay after closing, so the endings
        // can follow each other directly.
        EXPECT_TRUE(runOpening(combo, [combo] { clickArrow(combo); },
                               [&](TorviComboPopup& popup)
                               {
                                   ending(popup);
                                   result = popup.IsModal() ? -1 : popup.GetReturnCode();
                               }))
            << what;
        // These endings return wxID_OK just as a chosen row does, so the return code does not tell
        // whether a row was picked. The unchanged selection and the absence of events do.
        EXPECT_EQ(result, wxID_OK) << what;
        EXPECT_EQ(combo->GetSelection(), 0) << what;
        EXPECT_TRUE(events.rows.empty()) << what;
    }
}

// Pressing the field while the list is open first closes the list and then reaches the field.
// Without the delay that same press would open it again.
TEST_F(ComboBoxTest, APressOnTheFieldRightAfterClosingDoesNotReopen)
{
    TestFrame frame;
    auto* combo = new TorviComboBox(frame.get(), true);
    combo->Append("a");
    using namespace boost::posix_time;
    ptime now(boost::gregorian::date(2030, 1, 1), seconds(1));
    // The clock refers to the local variable, so adding to it moves the popup's time without any
    // real waiting.
    combo->getPopup()->setClock([&now] { return now; });

    const auto closeWithEscape = [](TorviComboPopup& popup)
    {
        wxKeyEvent key(wxEVT_KEY_DOWN);
        key.m_keyCode = WXK_ESCAPE;
        popup.getList()->GetEventHandler()->ProcessEvent(key);
    };
    ASSERT_TRUE(runOpening(combo, [combo] { pressField(combo); }, closeWithEscape));
    // The clock stood still while the list was open, so the recorded time equals it and the two
    // additions below are measured from there.
    EXPECT_EQ(combo->getPopup()->getLastShowTime(), now);

    // A refused press does not renew the recorded time. 99 ms is too early, and one more
    // millisecond makes exactly 100, which is enough.
    now += milliseconds(99);
    EXPECT_FALSE(runOpening(combo, [combo] { pressField(combo); }, closeWithEscape)) << "within 100 ms";
    now += milliseconds(1);
    EXPECT_TRUE(runOpening(combo, [combo] { pressField(combo); }, closeWithEscape)) << "100 ms after";
    // The arrow has no guard.
    EXPECT_TRUE(runOpening(combo, [combo] { clickArrow(combo); }, closeWithEscape));
}

// Checks two cases: a short list that fits below its control, and a long one that is limited in
// height and has to move up from the lower edge.
TEST_F(ComboBoxTest, PopupGeometry)
{
    TestFrame frame(wxSize(400, 780));
    auto* few = new TorviComboBox(frame.get(), true, wxID_ANY, wxPoint(10, 10), wxSize(200, -1));
    // Placed low in a tall frame with 300 items, so the list is far higher than the space beneath
    // the control.
    auto* many = new TorviComboBox(frame.get(), true, wxID_ANY, wxPoint(10, 700), wxSize(200, -1));
    frame->Layout();
    for (int i = 0; i < 3; ++i)
        few->Append(wxString::Format("item %d", i));
    for (int i = 0; i < 300; ++i)
        many->Append(wxString::Format("item %d", i));
    ci::test::processPendingEvents();
    const int screenHeight = wxSystemSettings::GetMetric(wxSYS_SCREEN_Y);

    for (TorviComboBox* combo : {few, many})
    {
        // The list spans the field, the arrow and 4 more pixels.
        const int fieldAndArrow = combo->getTextCtrl()->GetSize().x + combo->getArrowButton()->GetSize().x + 4;
        wxSize popupSize;
        wxRect listRect;
        int rowsHeight = 0;
        int popupBottom = 0;
        wxPoint popupTopLeft;
        ASSERT_TRUE(runOpening(combo, [combo] { clickArrow(combo); },
                               [&](TorviComboPopup& popup)
                               {
                                   popupSize = popup.GetSize();
                                   listRect = popup.getList()->GetRect();
                                   wxRect row;
                                   popup.getList()->GetItemRect(0, row);
                                   // Rows share one height, so the first row times the item count
                                   // gives the full height of the list, even when most rows are
                                   // scrolled out of view.
                                   rowsHeight = row.height * static_cast<int>(combo->GetCount());
                                   popupTopLeft = popup.GetScreenPosition();
                                   popupBottom = popupTopLeft.y + popupSize.y;
                               }));
        if (combo == few)
        {
            // The popup is 2 pixels larger than the list each way, one for the frame on each side.
            // Three rows of height h need 3 * h + 2.
            EXPECT_EQ(popupSize, wxSize(fieldAndArrow + 2, rowsHeight + 2));
            EXPECT_EQ(popupTopLeft, combo->GetScreenPosition() + wxPoint(0, combo->GetSize().y))
                << "directly under the control";
        }
        else
        {
            // A list that is too long is cut to half the screen height and made 20 pixels wider.
            EXPECT_EQ(popupSize, wxSize(fieldAndArrow + 20 + 2, screenHeight / 2 + 2));
            // Taking off the 2 frame pixels leaves the end of the list. It is an upper bound only,
            // so a list that ends higher passes too.
            EXPECT_LE(popupBottom - 2, screenHeight - 50) << "the list ends 50 pixels above the screen's bottom";
        }
        EXPECT_EQ(listRect, wxRect(1, 1, popupSize.x - 2, popupSize.y - 2)) << "a 1-pixel frame around the list";
    }
}

TEST_F(ComboBoxTest, EditableComboBoxPassesEnterAndFocusLossOnAsItsOwn)
{
    TestFrame frame;
    // The fixed id lets the handlers below tell the combo box's own events from those of its text
    // field.
    auto* combo = new TorviComboBox(frame.get(), false, 4711);
    combo->Append("a");
    combo->SetSelection(0);
    EXPECT_TRUE(combo->getTextCtrl()->IsEditable());

    int enters = 0;
    int focusLosses = 0;
    combo->Bind(wxEVT_TEXT_ENTER,
                [&](wxCommandEvent& event)
                {
                    // Enter is a command event and travels up from the text field to the combo box
                    // by itself. Checking object and id counts only the event that names the combo
                    // box as its sender.
                    if (event.GetEventObject() == combo && event.GetId() == 4711)
                        ++enters;
                });
    // A focus event does not travel to the parent, so it reaches this handler only if the combo
    // box sends one of its own.
    combo->Bind(wxEVT_KILL_FOCUS,
                [&](wxFocusEvent& event)
                {
                    if (event.GetEventObject() == combo && event.GetId() == 4711)
                        ++focusLosses;
                });
    wxCommandEvent enter(wxEVT_TEXT_ENTER, combo->getTextCtrl()->GetId());
    enter.SetEventObject(combo->getTextCtrl());
    combo->getTextCtrl()->GetEventHandler()->ProcessEvent(enter);
    wxFocusEvent lost(wxEVT_KILL_FOCUS, combo->getTextCtrl()->GetId());
    lost.SetEventObject(combo->getTextCtrl());
    combo->getTextCtrl()->GetEventHandler()->ProcessEvent(lost);
    EXPECT_EQ(enters + focusLosses, 0) << "queued, not sent at once";
    ci::test::processPendingEvents();
    EXPECT_EQ(enters, 1);
    EXPECT_EQ(focusLosses, 1);

    // Typing changes the text, not the selection.
    combo->getTextCtrl()->ChangeValue("typed");
    EXPECT_EQ(combo->GetSelection(), 0);
    // The text comes from the field and not from the item at the selected index, which is still a.
    EXPECT_EQ(combo->GetStringSelection(), "typed");
    // No press on an editable field opens the list.
    EXPECT_FALSE(runOpening(combo, [combo] { pressField(combo); }, [](TorviComboPopup&) {}));
}

TEST_F(ComboBoxTest, ColoursOfFieldArrowAndList)
{
    TestFrame frame;
    auto* combo = new TorviComboBox(frame.get(), true);
    for (const char* text : {"a", "b", "c"})
        combo->Append(text);
    combo->SetSelection(1);
    const wxColour background(30, 60, 90);
    const wxColour foreground(240, 200, 10);
    const wxColour border(120, 0, 0);
    const wxColour highlight(200, 0, 102);
    // Set before setGraphicLayout, so that the list colours and the arrow's bitmaps are checked
    // with these two colours as well as with the border and the highlight.
    combo->SetBackgroundColour(background);
    combo->SetForegroundColour(foreground);
    combo->setGraphicLayout(border, highlight);

    // The field's parent and the popup show their background as a thin border, which is why the
    // border colour is expected on both.
    EXPECT_EQ(combo->getTextCtrl()->GetParent()->GetBackgroundColour(), border);
    EXPECT_EQ(combo->getPopup()->GetBackgroundColour(), border);
    // The list is a little lighter than the control: 110 means 10 percent of the way towards
    // white.
    EXPECT_EQ(combo->getPopup()->getList()->GetBackgroundColour(), background.ChangeLightness(110));
    EXPECT_EQ(combo->getPopup()->getList()->GetForegroundColour(), foreground);

    // The glyph (the arrow's centre) in the foreground colour; the hovered
    // arrow on the highlight colour around it.
    const wxImage normal = combo->getArrowButton()->GetBitmap().ConvertToImage();
    const wxImage hover = combo->getArrowButton()->GetBitmapCurrent().ConvertToImage();
    ASSERT_EQ(normal.GetSize(), wxSize(16, 16));
    // Pixel (8, 7) lies on the glyph of the 16 by 16 bitmap and must be opaque, while (8, 1) in
    // the hover bitmap lies above the glyph and shows the background behind it.
    EXPECT_EQ(wxColour(normal.GetRed(8, 7), normal.GetGreen(8, 7), normal.GetBlue(8, 7)), foreground);
    EXPECT_EQ(normal.GetAlpha(8, 7), 255);
    EXPECT_EQ(wxColour(hover.GetRed(8, 1), hover.GetGreen(8, 1), hover.GetBlue(8, 1)), highlight);

    // The current item is marked with (2 * background + highlight) / 3:
    // (60 + 200) / 3 = 86, (120 + 0) / 3 = 40, (180 + 102) / 3 = 94.
    wxColour mark;
    // The mark is read while the list is open. The division drops the remainder, so 260 / 3 gives
    // 86 and not 87.
    ASSERT_TRUE(runOpening(combo, [combo] { clickArrow(combo); },
                           [&](TorviComboPopup& popup) { mark = popup.getList()->GetItemBackgroundColour(1); }));
    EXPECT_EQ(mark, wxColour(86, 40, 94));
}

TEST_F(ComboBoxTest, ThemedByTheGraphicLayout)
{
    TestFrame frame;
    auto* combo = new TorviComboBox(frame.get(), true);
    combo->Append("a");
    auto layout = boost::make_shared<TorviGraphicLayout>(false, 1, 1);
    // The alpha of 40 must not reach the control, whose background is expected with the same
    // colour but opaque.
    layout->m_backgroundColor = wxColour(10, 20, 30, 40);
    layout->m_foregroundColor = wxColour(250, 240, 230);
    layout->m_buttonBackgroundColor = wxColour(70, 70, 70);
    layout->m_selectionColor = wxColour(1, 2, 3);
    layout->m_textFrameColor = wxColour(99, 0, 99);
    layout->initControl(combo);
    EXPECT_EQ(combo->GetBackgroundColour(), wxColour(10, 20, 30, 255));
    EXPECT_EQ(combo->getTextCtrl()->GetForegroundColour(), layout->m_foregroundColor);
    // The theme uses the button background as the border colour here. The field's holder receives
    // it too, but the later theming of the field replaces it with the text frame colour.
    EXPECT_EQ(combo->getPopup()->GetBackgroundColour(), layout->m_buttonBackgroundColor);
    // The field is themed last: its holder shows the text frame colour.
    EXPECT_EQ(combo->getTextCtrl()->GetParent()->GetBackgroundColour(), layout->m_textFrameColor);
    EXPECT_FALSE(combo->getTextCtrl()->customPaint());
}
