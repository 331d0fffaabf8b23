#pragma once

// The dark theme the widget tests draw with: every colour set and each one distinct, so a control
// shows which one it got.

#include <boost/shared_ptr.hpp>

namespace TorviKastelworksWidgets
{
class TorviGraphicLayout;
}

namespace widgets_test
{

// The theme at the content scale numerator / denominator; the background is (30, 32, 34) and the
// text frame (110, 20, 110).
boost::shared_ptr<TorviKastelworksWidgets::TorviGraphicLayout> makeLayout(int numerator = 1,
                                                                          int denominator = 1);

} // namespace widgets_test
