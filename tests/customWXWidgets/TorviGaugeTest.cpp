/*
 * Draws a gauge in a real window and checks it by counting pixels of the bar and text colours in
 * chosen rectangles. Each test changes the value or range, and the counting helper settles the
 * window before it reads, so the latest state is on screen. The black, green and white colours
 * keep background, bar and text apart.
 */
#include "wxTorviGauge/TorviGauge.h"

#include "WindowTestSupport.h"

#include <gtest/gtest.h>

namespace
{

using TorviKastelworksWidgets::TorviGauge;

const wxColour kGaugeBackground(0, 0, 0);
const wxColour kBar(0, 200, 0);
const wxColour kText(255, 255, 255);

// A 200 x 24 gauge: its bar runs in (1, 1) to (198, 22).
class TorviGaugeTest : public ::testing::Test
{
protected:
    TorviGaugeTest()
    {
        gauge = new TorviGauge(frame.get(), wxID_ANY, 100, wxPoint(0, 0), wxSize(200, 24));
        gauge->SetBackgroundColour(kGaugeBackground);
        gauge->SetForegroundColour(kText);
        gauge->setGaugeColor(kBar);
        gauge->showPercentage(true);
    }

    int count(const wxRect& rect, const wxColour& colour)
    {
        widgets_test::settle(*gauge);
        return widgets_test::countPixels(*gauge, rect, colour, 40);
    }

    widgets_test::TestFrame frame;
    TorviGauge* gauge = nullptr;
};

TEST_F(TorviGaugeTest, PercentageCentredOnTheBarBelowFull)
{
    gauge->setValue(42); // bar of 83 pixels
    const wxRect whole(0, 0, 200, 24);
    EXPECT_GT(count(wxRect(2, 3, 80, 18), kBar), 800);
    // At 42 of 100 the bar takes 198 * 0.42, about 83 columns from x = 1, so nothing of it may
    // appear from x = 86 on.
    EXPECT_EQ(count(wxRect(86, 0, 114, 24), kBar), 0);
    const int text = count(whole, kText);
    EXPECT_GT(text, 10) << "42% drawn";
    EXPECT_EQ(count(wxRect(1, 0, 20, 24), kText) + count(wxRect(64, 0, 136, 24), kText), 0)
        << "centred on the bar";

    gauge->setValue(100);
    EXPECT_EQ(count(whole, kText), 0) << "no text at 100 %";
}

TEST_F(TorviGaugeTest, ValueAboveTheRangeIsStoredAsTheRange)
{
    gauge->setValue(150);
    EXPECT_EQ(gauge->getValue(), 100);
    gauge->setRange(-5);
    EXPECT_EQ(gauge->getRange(), 0);
    EXPECT_EQ(gauge->getValue(), 100) << "the range leaves the value alone";
}

TEST_F(TorviGaugeTest, EmptyBarForRangeZeroOrANegativeValue)
{
    const wxRect whole(0, 0, 200, 24);
    gauge->setValue(-20);
    EXPECT_EQ(count(whole, kBar), 0);
    EXPECT_EQ(count(whole, kText), 0);
    // The order matters: setRange leaves a stored value alone, so the value set after it is the
    // one limited to 0.
    gauge->setRange(0);
    gauge->setValue(5);
    EXPECT_EQ(gauge->getValue(), 0);
    EXPECT_EQ(count(whole, kBar), 0);
    EXPECT_EQ(count(whole, kText), 0);
}

} // namespace
