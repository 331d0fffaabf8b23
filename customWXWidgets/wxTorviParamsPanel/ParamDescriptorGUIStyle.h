#pragma once

namespace TorviKastelworksWidgets
{

// How a parameter panel lays out its controls; copied into the panel, its
// control factory and every control's createGUI.
struct ParamDescriptorGUIStyle
{
    // 0: each control goes below the previous one; 1: side by side; any
    // other value: controls are not advanced past each other.
    int orientation = 0;
    // Default sub-panel mode of parameter-map descriptors: 0 in place,
    // 1 tabbed (notebook page), 2 popup window.
    int subPanelsMode = 0;
    // 1 when nested maps are reached through a navigation tree.
    int navigationTree = 0;
    // Pixels on all four sides of every control, label and type choice.
    int border = 5;
    // Pixels on all four sides of the sub-panel notebook.
    int subPanelsBorder = 5;
    bool centerHorizontal = false;
    bool centerVertical = true;
    bool fixedWidthTabs = true;
    // Choosing another parameter-map alternative starts it from a fresh map.
    bool resetMapOnTypeChoice = true;
};

} // namespace TorviKastelworksWidgets
