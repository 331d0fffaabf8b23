/*
 * Pins down how SimulatorEvent behaves as a wxWidgets command event. A fresh event starts with
 * empty payload fields, its clone must keep the derived type with texts of its own, and events
 * queued on a handler must arrive in the order they were posted. Queued events are handled only
 * once the application object processes its pending events.
 */
#include "SimulatorEvent.h"

#include <gtest/gtest.h>

#include <wx/app.h>

#include <memory>
#include <vector>

namespace
{

using Veltrin::SimulatorEvent;

TEST(SimulatorEventTest, ANewEventIsEmptyForEveryCommand)
{
    // Each code from 0 to 14 is cast to the enum, so the defaults are checked for the whole range;
    // the trace names the code that failed.
    for (int code = 0; code <= 14; ++code)
    {
        SCOPED_TRACE(code);
        const SimulatorEvent event(static_cast<SimulatorEvent::Command>(code), Veltrin::SIMULATOR_EVT, 0);
        EXPECT_EQ(event.m_command, code);
        EXPECT_TRUE(event.m_strText.empty());
        EXPECT_TRUE(event.m_strKeyText.empty());
        EXPECT_EQ(event.m_iValue, 0);
        EXPECT_FALSE(event.m_bResult);
        EXPECT_EQ(event.GetEventType(), Veltrin::SIMULATOR_EVT);
        EXPECT_EQ(event.GetId(), 0);
        // A command event: it travels up to the top-level window.
        EXPECT_TRUE(event.ShouldPropagate());
        EXPECT_EQ(event.GetEventCategory(), wxEVT_CATEGORY_USER_INPUT);
    }
}

TEST(SimulatorEventTest, AClonedEventCarriesEveryFieldInItsOwnStorage)
{
    SimulatorEvent event(SimulatorEvent::SHOW_WARNING, Veltrin::SIMULATOR_EVT, 0);
    event.m_strText = L"Wärmebrücke ψ = 0,05 W/(m·K)";
    event.m_strKeyText = "warning_psi";
    event.m_iValue = 42;
    event.m_bResult = true;

    // Clone() hands over a new object, so the unique_ptr frees it. The dynamic_cast gives null if
    // only a base part was copied, and the ASSERT then stops before the pointer is used.
    const std::unique_ptr<wxEvent> clone(event.Clone());
    const auto* copy = dynamic_cast<const SimulatorEvent*>(clone.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->m_command, SimulatorEvent::SHOW_WARNING);
    EXPECT_EQ(copy->m_strText, event.m_strText);
    EXPECT_EQ(copy->m_strKeyText, event.m_strKeyText);
    EXPECT_EQ(copy->m_iValue, 42);
    EXPECT_TRUE(copy->m_bResult);
    EXPECT_EQ(copy->GetEventType(), Veltrin::SIMULATOR_EVT);
    EXPECT_NE(copy->m_strText.wx_str(), event.m_strText.wx_str()) << "the texts are deep copies";
    EXPECT_NE(copy->m_strKeyText.wx_str(), event.m_strKeyText.wx_str());
}

TEST(SimulatorEventTest, QueuedEventsReachTheirHandlerInOrder)
{
    wxEvtHandler handler;
    std::vector<int> values;
    handler.Bind(Veltrin::SIMULATOR_EVT,
                 [&values](SimulatorEvent& event) { values.push_back(event.m_iValue); });
    for (int value : {3, 1, 2})
        Veltrin::queueSimulatorEvent(&handler, SimulatorEvent::TASK_PROGRESS, value, false, L"x");
    // A null handler is accepted and its event vanishes: 9 must not show up among the values.
    Veltrin::queueSimulatorEvent(nullptr, SimulatorEvent::TASK_PROGRESS, 9, false, L"dropped");
    wxAppConsole::GetInstance()->ProcessPendingEvents();
    EXPECT_EQ(values, (std::vector<int>{3, 1, 2}));
}

} // namespace
