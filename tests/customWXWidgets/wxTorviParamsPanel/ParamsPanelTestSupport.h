#pragma once

#include "../DarkTestLayout.h"
#include "wxTorviParamsPanel/ParamDescriptorGUIStyle.h"

#include <boost/shared_ptr.hpp>

#include <gtest/gtest.h>

class wxFrame;
class wxGridBagSizer;
class wxPanel;

namespace TorviKastelworksWidgets
{
class TorviGraphicLayout;
}

namespace params_panel_test
{

// A shown frame whose panel holds a grid-bag sizer, as a parameter panel
// does; destroyed after the test, which also switches custom controls off.
class PanelTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    wxFrame* frame = nullptr;
    wxPanel* panel = nullptr;
    wxGridBagSizer* sizer = nullptr;
    TorviKastelworksWidgets::ParamDescriptorGUIStyle style;
};

// The widget tests' dark theme, at the content scale numerator / denominator.
using widgets_test::makeLayout;

} // namespace params_panel_test
