// The section-lines results dialog built for real under a display: which
// controls each record kind shows, the selections it opens with, and what the
// choices and the time slider change in the chart, read back from the
// controls and from the chart's pixels.

#include "ChartPixels.h"
#include "ChartRecords.h"
#include "WindowTestSupport.h"

#include "GuiTestEnvironment.h"
#include "wxTorviComboBox/TorviComboBox.h"
#include "wxTorviComboBox/TorviComboPopup.h"
#include "wxTorviSectionLinesDlg2/TorviSectionLinesResultsControl.h"
#include "wxTorviSectionLinesDlg2/TorviSectionLinesResultsDlg.h"
#include "wxTorviSlider/TorviSlider.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/listctrl.h>
#include <wx/stattext.h>

#include <memory>

namespace section_lines_test
{

using TorviKastelworksWidgets::TorviComboBox;
using TorviKastelworksWidgets::TorviComboPopup;
using TorviKastelworksWidgets::TorviSectionLinesResultsDlg;

namespace dialog_test_detail
{

// A simulation record over two days with `steps` steps, each step's
// saturation pressures lower than the one before.
hc::SectionElementResultsInputGlaserSimulation steppedRecord(std::size_t steps)
{
    hc::SectionElementResultsInput::Table saturation, partial;
    for (std::size_t t = 0; t < steps; ++t)
    {
        const double d = 40.0 * double(t);
        saturation.push_back({2300 - d, 1600 - d, 930 - d, 610 - d});
        partial.push_back({1200, 1000, 700, 500});
    }
    return simulationRecord({1, 2, 1}, saturation, partial);
}

hc::SectionElementResultsInputGlaser13788 monthly()
{
    return monthlyRecord({1, 2, 1}, {20, 14, 6, 0}, {2300, 1600, 930, 610}, {1200, 1000, 700, 500});
}

class SectionLinesResultsDlgTest : public ::testing::Test
{
protected:
    TorviSectionLinesResultsDlg& open(hc::SectionElementResultsInput* record)
    {
        dialog = std::make_unique<TorviSectionLinesResultsDlg>(frame.get(), record, nullptr,
                                                               widgets_test::makeLayout());
        dialog->Show();
        widgets_test::settle(*dialog);
        return *dialog;
    }
    void TearDown() override { dialog.reset(); }

    // A row chosen in a choice as its list reports it.
    static void choose(TorviComboBox& choice, int row)
    {
        choice.SetSelection(row);
        wxCommandEvent event(wxEVT_COMBOBOX, choice.GetId());
        event.SetEventObject(&choice);
        event.SetInt(row);
        choice.GetEventHandler()->ProcessEvent(event);
    }

    void slide(int position)
    {
        dialog->m_timeSlider->setValue(position);
        dialog->m_timeSlider->postEvent(wxEVT_SCROLL_THUMBTRACK);
    }

    wxImage chart()
    {
        widgets_test::settle(*dialog->m_resultsControl);
        return widgets_test::drawnImage(*dialog->m_resultsControl);
    }

    widgets_test::TestFrame frame{wxSize(400, 300)};
    std::unique_ptr<TorviSectionLinesResultsDlg> dialog;
};

int differingPixels(const wxImage& a, const wxImage& b)
{
    if (a.GetSize() != b.GetSize())
        return -1;
    int count = 0;
    for (int y = 0; y < a.GetHeight(); ++y)
        for (int x = 0; x < a.GetWidth(); ++x)
            count += a.GetRed(x, y) != b.GetRed(x, y) || a.GetGreen(x, y) != b.GetGreen(x, y) ||
                     a.GetBlue(x, y) != b.GetBlue(x, y);
    return count;
}

} // namespace dialog_test_detail
using namespace dialog_test_detail;

TEST_F(SectionLinesResultsDlgTest, EachRecordKindShowsItsControls)
{
    auto sample = sampleRecord({0.1, 0.2}, {{20, 15}, {15, 5}});
    auto iso = monthly();
    auto several = steppedRecord(3);
    auto single = steppedRecord(1);
    auto none = steppedRecord(0);
    hc::SectionElementResultsInput base;
    struct Case
    {
        const char* name;
        hc::SectionElementResultsInput* record;
        bool month, widthType, labelType, slider;
        bool drawn; // a record without data leaves the chart white
    };
    const Case cases[] = {
        {"sample profile", &sample, false, false, false, false, true},
        {"ISO 13788", &iso, true, true, true, false, true},
        {"simulation, several steps", &several, false, true, false, true, true},
        {"simulation, one step", &single, false, true, false, false, true},
        {"simulation without steps", &none, false, true, false, false, false},
        {"base record", &base, false, false, false, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        TorviSectionLinesResultsDlg& d = open(c.record);
        EXPECT_EQ(d.GetTitle(), "Results");
        EXPECT_EQ(d.GetSize(), wxSize(800, 566));
        EXPECT_TRUE(d.HasFlag(wxRESIZE_BORDER));
        EXPECT_TRUE(d.m_resultsControl->IsShown());
        EXPECT_EQ(d.m_resultsControl->m_input, c.record);
        EXPECT_EQ(d.m_monthLabel->IsShown(), c.month);
        EXPECT_EQ(d.m_monthChoice->IsShown(), c.month);
        EXPECT_EQ(d.m_widthTypeLabel->IsShown(), c.widthType);
        EXPECT_EQ(d.m_widthTypeChoice->IsShown(), c.widthType);
        EXPECT_EQ(d.m_labelTypeLabel->IsShown(), c.labelType);
        EXPECT_EQ(d.m_labelTypeChoice->IsShown(), c.labelType);
        for (wxWindow* window :
             {static_cast<wxWindow*>(d.m_timeSlider), static_cast<wxWindow*>(d.m_startTimeLabel),
              static_cast<wxWindow*>(d.m_endTimeLabel), static_cast<wxWindow*>(d.m_timeLabel)})
            EXPECT_EQ(window->IsShown(), c.slider);
        EXPECT_EQ(d.m_timeLabel->GetLabel(), "-") << "until the slider moves";
        EXPECT_EQ(d.m_resultsControl->m_month, 0);
        // Inside the chart's one-pixel border.
        const wxImage image = chart();
        const int drawn =
            nonWhitePixels(image.GetSubImage(wxRect(2, 2, image.GetWidth() - 4, image.GetHeight() - 4)));
        if (!c.drawn)
        {
            EXPECT_EQ(drawn, 0) << "the white chart";
        }
        else
        {
            EXPECT_GT(drawn, 1000) << "a drawn chart";
        }
    }
}

TEST_F(SectionLinesResultsDlgTest, TheMonthChoiceListsTheMonthsFromJanuaryAndTheSliderItsTimes)
{
    auto iso = monthly();
    TorviSectionLinesResultsDlg& d = open(&iso);
    ASSERT_EQ(d.m_monthChoice->GetCount(), 12u);
    EXPECT_EQ(d.m_monthChoice->GetString(0), "January");
    EXPECT_EQ(d.m_monthChoice->GetString(11), "December");
    EXPECT_EQ(d.m_monthChoice->GetSelection(), 0);
    ASSERT_EQ(d.m_widthTypeChoice->GetCount(), 3u);
    EXPECT_EQ(d.m_widthTypeChoice->GetString(0), "Eq. air thickness (Sd)");
    ASSERT_EQ(d.m_labelTypeChoice->GetCount(), 6u);
    EXPECT_EQ(d.m_labelTypeChoice->GetString(5), "Vapour saturation pressure");

    auto several = steppedRecord(3);
    TorviSectionLinesResultsDlg& s = open(&several);
    EXPECT_EQ(s.m_startTimeLabel->GetLabel(), "0.00 s");
    EXPECT_EQ(s.m_endTimeLabel->GetLabel(), "48.00 h");
    EXPECT_EQ(s.m_timeSlider->getMin(), 0);
    EXPECT_EQ(s.m_timeSlider->getMax(), 1000);
}

TEST_F(SectionLinesResultsDlgTest, TheChoicesOpenWithTheRecordsWidthAndLabelTypes)
{
    auto iso = monthly();
    iso.width_type = hc::GlaserWidthEven;
    iso.label_type = hc::GlaserLabelTemperature;
    TorviSectionLinesResultsDlg& d = open(&iso);
    EXPECT_EQ(d.m_widthTypeChoice->GetStringSelection(), "Even");
    EXPECT_EQ(d.m_labelTypeChoice->GetStringSelection(), "Temperature");
    EXPECT_EQ(d.m_resultsControl->m_widthType, hc::GlaserWidthEven);
    EXPECT_EQ(d.m_resultsControl->m_labelType, hc::GlaserLabelTemperature);

    auto sample = sampleRecord({0.1, 0.2}, {{20, 15}, {15, 5}});
    TorviSectionLinesResultsDlg& p = open(&sample);
    EXPECT_EQ(p.m_widthTypeChoice->GetSelection(), 0);
    EXPECT_EQ(p.m_labelTypeChoice->GetSelection(), 0);
}

TEST_F(SectionLinesResultsDlgTest, EachChoiceChangesItsChartFieldAndRepaints)
{
    auto iso = monthly();
    TorviSectionLinesResultsDlg& d = open(&iso);
    const wxImage january = chart();

    // The month through its real list: the popup opens under the choice and
    // the row is pressed.
    TorviComboPopup* popup = d.m_monthChoice->getPopup();
    bool opened = false;
    wxTheApp->CallAfter(
        [&opened, popup]
        {
            if (!popup->IsModal())
                return;
            opened = true;
            wxRect row;
            popup->getList()->GetItemRect(5, row);
            popup->leftDownFunc(row.GetPosition() + wxPoint(4, row.height / 2));
            if (popup->IsModal())
                popup->EndModal(wxID_CANCEL);
        });
    d.m_monthChoice->showList();
    ci::test::processPendingEvents();
    ASSERT_TRUE(opened);
    EXPECT_EQ(d.m_monthChoice->GetSelection(), 5);
    EXPECT_EQ(d.m_resultsControl->m_month, 5);
    const wxImage june = chart();
    EXPECT_GT(differingPixels(january, june), 0) << "June's saturation curve lies elsewhere";

    // From the layers' Sd values (1 : 2 : 1) to their real thicknesses (equal).
    choose(*d.m_widthTypeChoice, 2);
    EXPECT_EQ(d.m_resultsControl->m_widthType, hc::GlaserWidthReal);
    EXPECT_TRUE(widgets_test::takeRefreshPending(*d.m_resultsControl));
    const wxImage real = chart();
    EXPECT_GT(differingPixels(june, real), 0) << "the bands change width";

    choose(*d.m_labelTypeChoice, 4);
    EXPECT_EQ(d.m_resultsControl->m_labelType, hc::GlaserLabelPressure);
    EXPECT_TRUE(widgets_test::takeRefreshPending(*d.m_resultsControl));
    EXPECT_GT(differingPixels(real, chart()), 0) << "pressures are labelled instead";
}

TEST_F(SectionLinesResultsDlgTest, TheSliderShowsTheStepAndTimeOfItsPosition)
{
    auto ten = steppedRecord(10);
    TorviSectionLinesResultsDlg& d = open(&ten);
    EXPECT_EQ(d.m_timeLabel->GetLabel(), "-");
    struct Case
    {
        int position;
        int step;
        const char* time;
    };
    const Case cases[] = {{1000, 9, "48.00 h"}, {0, 0, "0.00 h"},   {100, 1, "4.80 h"},
                          {150, 1, "7.20 h"},   {160, 2, "7.68 h"}, {40, 0, "1.92 h"}};
    wxImage previous = chart();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.position);
        slide(c.position);
        EXPECT_EQ(d.m_resultsControl->m_month, c.step);
        EXPECT_EQ(d.m_timeLabel->GetLabel(), c.time);
        EXPECT_TRUE(widgets_test::takeRefreshPending(*d.m_resultsControl));
        const wxImage now = chart();
        EXPECT_GT(nonWhitePixels(now), 1000) << "every position shows a step the record has";
        if (c.position == 1000)
        {
            EXPECT_GT(differingPixels(previous, now), 0) << "the last step differs from the first";
        }
        previous = now;
    }

    // A release reaches the same handler.
    d.m_timeSlider->setValue(500);
    d.m_timeSlider->postEvent(wxEVT_SCROLL_THUMBRELEASE);
    EXPECT_EQ(d.m_resultsControl->m_month, 5);
    EXPECT_EQ(d.m_timeLabel->GetLabel(), "24.00 h");
}

} // namespace section_lines_test
