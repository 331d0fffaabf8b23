/*
 * Drives a real MessageFrame through showing, changing its text and closing, and finds its label
 * by window name and its buttons by id. The frames are made with new and ended with Destroy(),
 * which for a top-level window only schedules the deletion, so a further round of pending events
 * follows to carry it out. The same pumping after Show() or a close request lets the toolkit
 * finish the step before the window is inspected.
 */
#include "MessageFrame.h"

#include "GuiTestEnvironment.h"
#include "NativeWindowInput.h"

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/stattext.h>
#include <wx/weakref.h>

namespace
{

using Veltrin::MessageFrame;

wxStaticText& messageText(MessageFrame& frame)
{
    auto* text = dynamic_cast<wxStaticText*>(frame.FindWindow("staticText"));
    EXPECT_NE(text, nullptr);
    return *text;
}

bool showsButton(MessageFrame& frame, int id)
{
    const wxWindow* button = frame.FindWindow(id);
    return button && button->IsShown() && dynamic_cast<const wxButton*>(button);
}

TEST(MessageFrameTest, TheFlagsChooseTheButtons)
{
    struct Row
    {
        int flags;
        bool ok;
        bool cancel;
    };
    for (const Row& row : {Row{0, false, false}, Row{wxOK, true, false}, Row{wxCANCEL, false, true},
                           Row{wxOK | wxCANCEL, true, true}})
    {
        SCOPED_TRACE(row.flags);
        auto* frame = new MessageFrame(nullptr, "Generating report", "Report", row.flags);
        frame->Show();
        ci::test::processPendingEvents();
        EXPECT_EQ(frame->GetTitle(), "Report");
        EXPECT_EQ(messageText(*frame).GetLabel(), "Generating report");
        EXPECT_EQ(showsButton(*frame, wxID_OK), row.ok);
        EXPECT_EQ(showsButton(*frame, wxID_CANCEL), row.cancel);
        frame->Destroy();
        ci::test::processPendingEvents();
    }
}

TEST(MessageFrameTest, TheCloseBoxOnlyHidesIt)
{
    auto* frame = new MessageFrame(nullptr, "first", "Report", wxOK);
    // A weak reference turns null when the frame is deleted, so the later check does not touch a
    // dead window if closing destroyed it.
    const wxWeakRef<MessageFrame> alive(frame);
    frame->Show();
    ci::test::processPendingEvents();
    // Set before the close request, to show further down that the text survives hiding and showing
    // again.
    frame->setMessage("Unpacking the math libraries");
    ci::test::requestClose(*frame);
    ci::test::processPendingEvents();
    ASSERT_TRUE(alive);
    EXPECT_FALSE(frame->IsShown());

    frame->Show();
    ci::test::processPendingEvents();
    EXPECT_TRUE(frame->IsShown());
    EXPECT_EQ(messageText(*frame).GetLabel(), "Unpacking the math libraries");
    frame->Destroy();
    ci::test::processPendingEvents();
}

TEST(MessageFrameTest, ALongerMessageIsLaidOutWhole)
{
    auto* frame = new MessageFrame(nullptr, "short", "Report", 0);
    frame->Show();
    ci::test::processPendingEvents();
    const wxString longer = "A much longer message that would not fit into the window made for the short one";
    frame->setMessage(longer);
    ci::test::processPendingEvents();
    wxStaticText& text = messageText(*frame);
    EXPECT_EQ(text.GetLabel(), longer);
    EXPECT_GE(text.GetSize().GetWidth(), text.GetBestSize().GetWidth());
    // The window must have grown with the text and left room around it: a text 500 pixels wide
    // needs a client area of at least 540.
    EXPECT_GE(frame->GetClientSize().GetWidth(), text.GetBestSize().GetWidth() + 40);
    frame->Destroy();
    ci::test::processPendingEvents();
}

} // namespace
