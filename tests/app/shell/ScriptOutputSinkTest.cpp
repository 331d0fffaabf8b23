// The GUI's script sink: each piece of text becomes one queued script-text
// event for the output control, in order, also from a task thread.

#include "python/ScriptOutputSink.h"
#include "SimulatorEvent.h"

#include "GuiTestEnvironment.h"

#include <gtest/gtest.h>

#include <wx/frame.h>
#include <wx/textctrl.h>

#include <thread>
#include <vector>

namespace
{

using Veltrin::SimulatorEvent;

TEST(ScriptOutputSinkTest, PiecesBecomeQueuedTextEventsForTheControl)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "sink");
    auto* control =
        new wxTextCtrl(frame, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxTE_MULTILINE);
    // The values are copied out because the event is gone once its handler returns.
    struct Received
    {
        int command;
        wxString text;
        wxObject* object;
    };
    std::vector<Received> received;
    // The handler sits on the frame, and the control is told apart only by the event's object.
    frame->Bind(Veltrin::SIMULATOR_EVT,
                [&received](SimulatorEvent& event) {
                    received.push_back({event.m_command, event.m_strText, event.GetEventObject()});
                });

    const Veltrin::ScriptOutputSink sink = Veltrin::textControlSink(frame, control);
    // Joining the thread before the checks makes sure that both pieces are already queued when the
    // events are processed.
    std::thread task(
        [&sink]
        {
            // These are UTF-8 bytes: C3 A4 is U+00E4 and CE BB is U+03BB, so the sink has to
            // decode them to give the wide text expected below.
            sink("W\xC3\xA4rme \xCE\xBB");
            sink("\n");
        });
    task.join();
    EXPECT_TRUE(received.empty()) << "the sink queues, it never handles on the calling thread";
    // The handler runs here, on the GUI thread, so the vector needs no lock.
    ci::test::processPendingEvents();

    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[0].command, SimulatorEvent::SCRIPT_OUTPUT);
    EXPECT_EQ(received[0].text, wxString(L"W\u00e4rme \u03bb"));
    EXPECT_EQ(received[0].object, control);
    EXPECT_EQ(received[1].text, wxString("\n"));
    frame->Destroy();
    ci::test::processPendingEvents();
}

TEST(ScriptOutputSinkTest, WithoutWindowOrControlTextGoesToStandardError)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "sink");
    // No window at all, and a window without a control, must both fall back in the same way.
    for (const Veltrin::ScriptOutputSink& sink :
         {Veltrin::textControlSink(nullptr, nullptr), Veltrin::textControlSink(frame, nullptr)})
    {
        ::testing::internal::CaptureStderr();
        // The text is written during the call, so the capture can end without any events being
        // processed.
        sink("headless text\n");
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "headless text\n");
    }
    frame->Destroy();
    ci::test::processPendingEvents();
}

} // namespace
