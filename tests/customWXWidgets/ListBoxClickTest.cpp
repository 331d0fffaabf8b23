#include "wxTorviGraphicLayout/TorviGraphicLayout.h"

#include "GuiTestEnvironment.h"
#include "WindowTestSupport.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <wx/listbox.h>

#include <vector>

using namespace TorviKastelworksWidgets;

namespace
{

// A point of the list box over `row`, found through the list box's own hit test.
wxPoint pointOverRow(wxListBox* listBox, int row)
{
    for (int y = 0; y < listBox->GetSize().y; ++y)
        if (listBox->HitTest(wxPoint(10, y)) == row)
            return wxPoint(10, y + 2);
    return wxPoint(-1, -1);
}

void send(wxListBox* listBox, wxEventType type, const wxPoint& point)
{
    wxMouseEvent event(type);
    event.SetPosition(point);
    event.SetEventObject(listBox);
    listBox->GetEventHandler()->ProcessEvent(event);
}

} // namespace

// GTK reports a changed selection itself during the press; a click on the
// selected row or on empty space it does not report. A themed list box gives
// exactly one wxEVT_LISTBOX per click on a row.
TEST(ListBoxClickTest, OneEventPerClickOnARowNoneOnEmptySpace)
{
    widgets_test::TestFrame frame(wxSize(300, 300));
    auto* listBox = new wxListBox(frame.get(), wxID_ANY, wxPoint(0, 0), wxSize(200, 250));
    listBox->Append("zero");
    listBox->Append("one");
    listBox->Append("two");
    auto layout = boost::make_shared<TorviGraphicLayout>(false, 1, 1);
    layout->m_backgroundColor = wxColour(20, 20, 20);
    layout->m_foregroundColor = wxColour(220, 220, 220);
    layout->m_selectionColor = wxColour(40, 90, 200);
    layout->m_labelForegroundColor = wxColour(200, 180, 40);
    layout->initControl(listBox);
    layout->initControl(listBox); // themed again: still one event per click
    widgets_test::settle(*listBox);

    std::vector<int> rows;
    listBox->Bind(wxEVT_LISTBOX,
                  [&rows](wxCommandEvent& event)
                  {
                      rows.push_back(event.GetInt());
                      event.Skip();
                  });
    const wxPoint row1 = pointOverRow(listBox, 1);
    ASSERT_NE(row1.y, -1);
    const wxPoint empty(10, listBox->GetSize().y - 5);
    ASSERT_EQ(listBox->HitTest(empty), wxNOT_FOUND);

    struct Case
    {
        const char* what;
        wxPoint point;
        bool toolkitReports;
        std::vector<int> expected;
    };
    const std::vector<Case> cases = {
        {"row whose selection the toolkit changed", row1, true, {1}},
        {"row the toolkit did not report (already selected)", row1, false, {1}},
        {"empty space", empty, false, {}},
    };
    for (const Case& c : cases)
    {
        rows.clear();
        send(listBox, wxEVT_LEFT_DOWN, c.point);
        if (c.toolkitReports)
        {
            wxCommandEvent changed(wxEVT_LISTBOX, listBox->GetId());
            changed.SetEventObject(listBox);
            changed.SetInt(listBox->HitTest(c.point));
            listBox->GetEventHandler()->ProcessEvent(changed);
        }
        send(listBox, wxEVT_LEFT_UP, c.point);
        ci::test::processPendingEvents();
        EXPECT_EQ(rows, c.expected) << c.what;
    }
}
