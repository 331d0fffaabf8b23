#pragma once

// The part of the main window that a saved view brings back: whether the viewport is expanded and
// where the Simulation tab is scrolled. The main window implements it; the saved-views manager
// captures and applies the layout through it.

namespace Veltrin
{

class ViewSettings;

class ViewLayout
{
public:
    // Fills the window-layout members of `settings`; the others stay.
    virtual void initViewSettings(ViewSettings& settings) const = 0;
    virtual void applyViewSettings(const ViewSettings& settings) = 0;

protected:
    ViewLayout() = default;
    ViewLayout(const ViewLayout&) = default;
    ViewLayout& operator=(const ViewLayout&) = default;
    ~ViewLayout() = default;
};

} // namespace Veltrin
