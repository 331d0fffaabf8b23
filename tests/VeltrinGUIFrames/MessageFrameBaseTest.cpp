/*
 * Checks a small message window as its base form builds it: styles and label, the sizer layout at
 * two heights, and what a close request does. Each test works on a shown frame made by the fixture
 * under a catalogue that marks texts, so a label expected in marked form fails if it was never
 * looked up.
 */
#include "MessageFrameBase.h"

#include "GuiTestEnvironment.h"
#include "MarkingCatalogue.h"

#include <gtest/gtest.h>

#include <wx/panel.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/weakref.h>

#include <memory>
#include <string>
#include <vector>

namespace
{

using ci::test::MarkingCatalogue;

// Opens the form's members to the tests through using declarations, and logs the close handler
// before passing the event to the base, so closing still has its normal effect.
class RecordingMessageFrame : public Veltrin::MessageFrameBase
{
public:
    RecordingMessageFrame()
        : MessageFrameBase(nullptr, wxID_ANY, "Message", wxDefaultPosition, wxSize(-1, -1), defaultStyle)
    {
    }

    std::vector<std::string> calls;
    using MessageFrameBase::m_buttonSizer;
    using MessageFrameBase::m_mainSizer;
    using MessageFrameBase::m_messagePanel;
    using MessageFrameBase::m_messageSizer;
    using MessageFrameBase::m_messageText;

    void OnClose(wxCloseEvent& event) override
    {
        calls.push_back("OnClose");
        MessageFrameBase::OnClose(event);
    }
};

class MessageFrameBaseTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Must come before the frame is built, because its label is expected in marked form
        // straight after construction.
        m_catalogue = std::make_unique<MarkingCatalogue>(std::vector<wxString>{"-"});
        frame = new RecordingMessageFrame;
        frame->Show();
        ci::test::processPendingEvents();
    }

    void TearDown() override
    {
        // A test that closes the frame leaves this weak reference null, so nothing is destroyed
        // twice.
        if (frame)
            frame->Destroy();
        // Destroy on a top-level window only queues the deletion; this lets it happen while the
        // catalogue still exists.
        ci::test::processPendingEvents();
        m_catalogue.reset();
    }

    wxWeakRef<RecordingMessageFrame> frame;

private:
    std::unique_ptr<MarkingCatalogue> m_catalogue;
};

TEST_F(MessageFrameBaseTest, PageTextAndEmptyButtonRow)
{
    EXPECT_EQ(frame->GetName(), "frame");
    EXPECT_TRUE(frame->HasFlag(wxFRAME_TOOL_WINDOW));
    EXPECT_TRUE(frame->HasFlag(wxFRAME_NO_TASKBAR));
    EXPECT_EQ(frame->GetSizer(), frame->m_mainSizer);
    EXPECT_EQ(frame->m_messagePanel->GetSizer(), frame->m_messageSizer);
    EXPECT_EQ(frame->m_messagePanel->GetBackgroundColour(), wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW));
    EXPECT_EQ(frame->m_messageText->GetLabel(), MarkingCatalogue::marked("-"));
    EXPECT_TRUE(frame->m_messageText->HasFlag(wxALIGN_CENTRE_HORIZONTAL));
    EXPECT_EQ(frame->m_messageText->GetName(), "staticText");
    // No buttons: what the toolkit's layout leaves in the row is spacing.
    for (const wxSizerItem* item : frame->m_buttonSizer->GetChildren())
        EXPECT_EQ(item->GetWindow(), nullptr);
    // Spacer, text, spacer, the button row.
    ASSERT_EQ(frame->m_messageSizer->GetItemCount(), 4u);
    EXPECT_EQ(frame->m_messageSizer->GetItem(size_t{3})->GetSizer(), frame->m_buttonSizer);
}

TEST_F(MessageFrameBaseTest, MessageStaysCentredTwentyPixelsFromTheSides)
{
    auto expectCentred = [this]
    {
        const wxRect text = frame->m_messageText->GetRect();
        const wxSize page = frame->m_messagePanel->GetClientSize();
        EXPECT_EQ(text.x, 20);
        // GetRight is the last column inside the text: with a page 300 wide and text from 20 to
        // 279, 300 - 279 - 1 gives 20.
        EXPECT_EQ(page.x - text.GetRight() - 1, 20);
        // Equal room above and below the text, the button row aside.
        wxSizerItem* above = frame->m_messageSizer->GetItem(size_t{0});
        wxSizerItem* below = frame->m_messageSizer->GetItem(size_t{2});
        EXPECT_EQ(above->GetRect().height, below->GetRect().height);
        EXPECT_GE(above->GetRect().height, 20);
    };
    expectCentred();
    frame->SetSize(frame->GetSize() + wxSize(0, 200));
    frame->Layout();
    ci::test::processPendingEvents();
    ASSERT_GT(frame->m_messagePanel->GetClientSize().y, 200);
    expectCentred();
    // The two spacers share the 200 extra pixels, about 100 each, so 90 leaves some slack.
    EXPECT_GT(frame->m_messageSizer->GetItem(size_t{0})->GetRect().height, 90);
}

TEST_F(MessageFrameBaseTest, AnUnhandledCloseDestroysTheFrame)
{
    frame->Close();
    ci::test::processPendingEvents();
    EXPECT_FALSE(frame); // the weak reference is cleared once the frame is gone
}

TEST_F(MessageFrameBaseTest, CloseReachesTheHandler)
{
    // The log lives in the frame, so it is read before pending events are processed and the frame
    // is deleted.
    RecordingMessageFrame* raw = frame;
    raw->Close();
    EXPECT_EQ(raw->calls, (std::vector<std::string>{"OnClose"}));
    ci::test::processPendingEvents();
}

} // namespace
