#pragma once

// The dark theme the widget tests draw with: every colour set and each one distinct, so a control
// shows which one it got. In the header: the test executables that take the window helpers of
// this folder by their sources get it with them.

#include "LayoutColours.h"
#include "wxTorviGraphicLayout/TorviGraphicLayout.h"

#include <boost/make_shared.hpp>
#include <boost/shared_ptr.hpp>

namespace widgets_test
{

// The theme at the content scale numerator / denominator; the background is (30, 32, 34) and the
// text frame (110, 20, 110).
inline boost::shared_ptr<TorviKastelworksWidgets::TorviGraphicLayout> makeLayout(int numerator = 1,
                                                                                 int denominator = 1)
{
    auto layout =
        boost::make_shared<TorviKastelworksWidgets::TorviGraphicLayout>(false, numerator, denominator);
    layout->m_backgroundColor = wxColour(30, 32, 34);
    layout->m_foregroundColor = wxColour(230, 231, 232);
    layout->m_labelForegroundColor = wxColour(200, 180, 40);
    layout->m_selectionColor = wxColour(40, 90, 200);
    layout->m_gridColor = wxColour(70, 72, 74);
    layout->m_buttonIconColor = wxColour(250, 250, 250);
    layout->m_buttonIconKeyColor = wxColour(0, 0, 0);
    layout->m_buttonBackgroundColor = wxColour(60, 62, 64);
    layout->m_buttonHoverColor = wxColour(150, 40, 40);
    layout->m_buttonDisabledColor = wxColour(90, 90, 90);
    layout->m_buttonDisabledIconColor = wxColour(245, 246, 247);
    layout->m_buttonHoverIconColor = wxColour(255, 255, 0);
    layout->m_buttonStrokeColor = wxColour(10, 200, 10);
    layout->m_textFrameColor = wxColour(110, 20, 110);
    layout->m_sliderTrackColor = wxColour(120, 120, 20);
    layout->m_sliderThumbColor = wxColour(20, 120, 120);
    layout->m_notebookBorderColor = wxColour(5, 150, 250);
    layout->m_toolColor = wxColour(220, 220, 220);
    layout->m_toolDisabledColor = wxColour(100, 100, 100);
    layout->m_toolStrokeColor = wxColour(1, 2, 3);
    layout->m_scrollBarThumbColor = wxColour(160, 160, 160);
    layout->m_scrollBarTrackColor = wxColour(50, 50, 50);
    layout->m_warningColor = wxColour(250, 140, 20);
    return layout;
}

// The grey theme: every colour (150, 150, 150) but the background (30, 30, 30) and the selection
// (0, 120, 200).
inline boost::shared_ptr<TorviKastelworksWidgets::TorviGraphicLayout> makeGreyLayout()
{
    auto layout = ci::test::themedLayout(wxColour(150, 150, 150));
    layout->m_backgroundColor = wxColour(30, 30, 30);
    layout->m_selectionColor = wxColour(0, 120, 200);
    return layout;
}

} // namespace widgets_test
