#pragma once

// The part of a saved view's settings that belongs to the main window: whether
// the viewport was maximised and where the Simulation tab was scrolled.

namespace Veltrin
{

struct ViewSettings
{
    bool viewport_expanded = false;
    float left_panel_scroll = 0.0f;
};

} // namespace Veltrin
