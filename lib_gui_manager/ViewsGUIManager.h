#pragma once

// The saved-views manager of a project: the named camera views (with their report pages) the user
// stores and applies. So far only what the canvas asks of it: the selected view, of which there is
// none yet.

#include <boost/shared_ptr.hpp>

namespace Veltrin
{

class View;

class ViewsGUIManager
{
public:
    ViewsGUIManager() = default;
    ViewsGUIManager(const ViewsGUIManager&) = delete;
    ViewsGUIManager& operator=(const ViewsGUIManager&) = delete;
    virtual ~ViewsGUIManager() = default;

    // The view selected in the views panel; null when none is.
    virtual boost::shared_ptr<View> getSelectedView() const { return {}; }

    // While a saved view is printed, or pictured for a report tag (`picture`), the canvas draws
    // neither overlays nor grid and axes.
    void beginPrintView(bool picture)
    {
        m_bPrinting = true;
        m_bPicture = picture;
    }
    void endPrintView()
    {
        m_bPrinting = false;
        m_bPicture = false;
    }
    bool isPrinting() const { return m_bPrinting; }
    bool isPrintingPicture() const { return m_bPicture; }

private:
    bool m_bPrinting = false;
    bool m_bPicture = false;
};

} // namespace Veltrin
