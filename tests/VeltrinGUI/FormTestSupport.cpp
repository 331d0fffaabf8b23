/*
 * Sends events to form controls and compares what the forms recorded, showed and contained with
 * tables of expected values. For each connection row the log is cleared, one synthetic event goes
 * through the source's handler chain, and the log must then hold a single matching call. The other
 * helpers compare bitmaps pixel by pixel, button properties, and child windows by position.
 */
#include "FormTestSupport.h"

#include "MarkingCatalogue.h"

#include <gtest/gtest.h>

#include <wx/bmpbuttn.h>
#include <wx/frame.h>
#include <wx/image.h>

#include <algorithm>

namespace veltrin_gui_test
{

namespace
{

// Returns whether the event ended up skipped. A new event starts unskipped, so an event that no
// handler touched gives false, and the caller's check fails.
bool sendOne(const ConnectionRow& row)
{
    wxWindow& source = *row.source;
    switch (row.kind)
    {
    case EventKind::button:
    case EventKind::checkBox:
    case EventKind::choice:
    {
        const wxEventType type = row.kind == EventKind::button     ? wxEVT_BUTTON
                                 : row.kind == EventKind::checkBox ? wxEVT_CHECKBOX
                                                                   : wxEVT_CHOICE;
        wxCommandEvent event(type, source.GetId());
        event.SetEventObject(&source);
        source.GetEventHandler()->ProcessEvent(event);
        return event.GetSkipped();
    }
    case EventKind::updateUI:
    {
        wxUpdateUIEvent event(source.GetId());
        event.SetEventObject(&source);
        source.GetEventHandler()->ProcessEvent(event);
        return event.GetSkipped();
    }
    case EventKind::keyDown:
    {
        wxKeyEvent event(wxEVT_KEY_DOWN);
        event.m_keyCode = 'A';
        event.SetEventObject(&source);
        source.GetEventHandler()->ProcessEvent(event);
        return event.GetSkipped();
    }
    }
    // Each enumerator returns inside the switch, so this is reached only by a value outside the
    // enum.
    return false;
}

} // namespace

int expectConnections(CallLog& log, const std::vector<ConnectionRow>& rows)
{
    int sent = 0;
    for (const ConnectionRow& row : rows)
    {
        SCOPED_TRACE(std::string(row.handler) + " from " + std::string(row.source->GetName().utf8_str()));
        log.calls.clear();
        const bool skipped = sendOne(row);
        EXPECT_EQ(log.calls, (std::vector<Call>{{row.handler, row.source}}));
        EXPECT_TRUE(skipped);
        ++sent;
    }
    return sent;
}

bool showsPicture(const wxBitmap& bitmap, const wxString& file)
{
    // LoadFile needs wxImage's PNG handler registered beforehand; a file that can't be loaded
    // counts as a mismatch.
    wxImage expected;
    if (!bitmap.IsOk() || !expected.LoadFile(file, wxBITMAP_TYPE_PNG))
        return false;
    const wxImage shown = bitmap.ConvertToImage();
    if (shown.GetSize() != expected.GetSize())
        return false;
    // Colour data is three bytes per pixel and alpha a separate plane of one byte, so 24 by 24
    // gives 576 pixels, 1728 colour bytes and 576 alpha bytes. The size check above keeps both
    // comparisons within the expected buffers.
    const int pixels = shown.GetWidth() * shown.GetHeight();
    if (!std::equal(shown.GetData(), shown.GetData() + pixels * 3, expected.GetData()))
        return false;
    return !expected.HasAlpha() ||
           (shown.HasAlpha() && std::equal(shown.GetAlpha(), shown.GetAlpha() + pixels, expected.GetAlpha()));
}

void expectBitmapButtons(const std::vector<BitmapButtonRow>& rows)
{
    for (const BitmapButtonRow& row : rows)
    {
        SCOPED_TRACE(row.file);
        // A null button ends this function, so the rows after it go unchecked while the calling
        // test goes on.
        ASSERT_NE(row.button, nullptr);
        EXPECT_TRUE(showsPicture(row.button->GetBitmapLabel(), wxString("Icons/") + row.file));
        EXPECT_EQ(row.button->GetToolTipText(), row.tooltip ? marked(row.tooltip) : wxString());
        EXPECT_EQ(row.button->HasFlag(wxBU_AUTODRAW), row.autoDraw);
        EXPECT_TRUE(row.button->HasFlag(wxBORDER_NONE));
        EXPECT_EQ(row.button->GetName(), "button");
        EXPECT_EQ(row.button->GetId() < 0, true); // an automatic id
        EXPECT_EQ(row.button->IsShown(), row.shown);
    }
}

void expectChildren(const wxWindow* parent, const std::vector<const wxWindow*>& children)
{
    const wxWindowList& list = parent->GetChildren();
    // Equal lengths must be settled first, because the loop indexes children by the position in
    // the window's list.
    ASSERT_EQ(list.size(), children.size());
    size_t position = 0;
    for (const wxWindow* child : list)
    {
        EXPECT_EQ(child, children[position]) << "child " << position;
        ++position;
    }
}

wxFrame* newHostFrame()
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "forms", wxDefaultPosition, wxSize(480, 900));
    frame->Show();
    return frame;
}

wxString marked(const char* english)
{
    return ci::test::MarkingCatalogue::marked(wxString::FromUTF8(english));
}

} // namespace veltrin_gui_test
