#pragma once

// The settings part of a saved view: the user's settings of the view (name,
// playback timing, default flag, report page) as a parameter map described by
// getDescriptors(), and the display around the camera that applying the view
// brings back: the simulation and time step shown, the canvas's view mode and
// gradient transparency, the rendering settings, the visible label layers and
// two pieces of the main window's layout. A plain value: copies are
// member-wise.

#include "ViewMode.h"

#include "parameter/ParameterMap.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Veltrin
{

class ViewSettings
{
public:
    // The descriptor defaults in the parameter map (a new view is named by
    // the translated "View"); the display of section 0, simulation 0, its
    // steady result, in the temperature mode.
    ViewSettings();

    // The wide text "name"; false, with `name` untouched, when it is missing
    // or of another type.
    bool getName(std::wstring& name) const;
    void setName(const std::wstring& name);

    // Seconds the view stays on screen when the views are played (0 when not
    // stored), and whether playback passes over it (false when not stored).
    double getDuration() const;
    bool getSkipOnPlay() const;

    // The time step as a fraction of the steps the simulation had: the step
    // over the stored step count, or over 200 when no count is stored.
    // Callers test m_iDynamicStep for -1 (no step) first.
    float getRationalDynamicStep() const;

    // The descriptors of m_parameters. Built on the first call, in the
    // language active then, and never changed afterwards.
    static const ci::DescriptorList& getDescriptors();

    // "name", "duration", "interpolation_time", "skip_on_play", "default" and
    // the "report" sub-map; readers supply their own fallback for every key.
    ci::ParameterMap m_parameters;
    // Visibility of each label layer by index; layers beyond the end are hidden.
    std::vector<bool> m_labelLayersVisibility;
    // Index of the simulation shown, its time step (-1: the steady result) and
    // the number of steps it had when the view was captured.
    std::uint32_t m_uiSimulation = 0;
    std::int32_t m_iDynamicStep = -1;
    std::int32_t m_iNumDynamicSteps = 0;
    // Index of the project section shown.
    std::int32_t m_iSection = 0;
    ViewMode m_viewMode = ViewTemperature;
    float m_fAlphaValue = 1.0f;
    AlphaMode m_alphaMode = AlphaLess;
    // A copy of the parameters of the project's rendering-settings node.
    ci::ParameterMap m_renderingSettings;
    // The main window's side pane was taken out of the layout.
    bool m_bViewportExpanded = false;
    // Vertical scroll position of the Simulation tab, in pixels.
    float m_fLeftPanelScroll = 0.0f;

private:
    // Filled once (under a once-flag: projects also load on task threads) and
    // read-only afterwards.
    static ci::DescriptorList m_paramDescriptors;
};

} // namespace Veltrin
