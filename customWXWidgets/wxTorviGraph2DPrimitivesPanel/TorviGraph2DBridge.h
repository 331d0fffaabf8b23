#pragma once

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>

#include <wx/event.h>

#include <utility>

namespace ci::geometry
{
template <class T> class Graph2DGUIManagerBase;
} // namespace ci::geometry

namespace TorviKastelworksWidgets
{

// The link between an editing tab's widget panel and the 2D editor of the
// current section: concrete bridges turn the panel's events into editor
// operations (they are the handler object of the panel's bindings) and
// reflect the editor's state back onto the panel. Through this interface the
// main window's Undo and Redo, and their enable state, reach the editor of
// the shown tab. The tab owns its bridge; the bridge shares the editor, so an
// editor replaced in the project lives until the bridge lets it go. GUI
// thread only.
template <class T> class TorviGraph2DBridge : public wxEvtHandler
{
public:
    using GraphManager = ci::geometry::Graph2DGUIManagerBase<T>;

    TorviGraph2DBridge() = default;
    ~TorviGraph2DBridge() override = default;
    TorviGraph2DBridge(const TorviGraph2DBridge&) = delete;
    TorviGraph2DBridge& operator=(const TorviGraph2DBridge&) = delete;

    // Drives `manager` from now on and lets the previous editor go. Derived
    // bridges also connect the editor's and the panel's callbacks.
    virtual void setGraphManager(boost::shared_ptr<GraphManager> manager)
    {
        m_graphManager = std::move(manager);
    }

    // Forwarded to the editor; with no editor connected the bridge can
    // neither undo nor redo, and undo and redo do nothing.
    virtual void undo() = 0;
    virtual void redo() = 0;
    virtual bool canUndo() const = 0;
    virtual bool canRedo() const = 0;

protected:
    // Tells the owning tab that the bridge changed the editor's data by
    // itself; nothing happens when the tab set no callback.
    void notifyDataModified() const
    {
        if (m_dataModifiedCallback)
            m_dataModifiedCallback();
    }

    // The editor connected, used by each bridge as the editor kind its tab
    // passes; empty until the first setGraphManager.
    boost::shared_ptr<GraphManager> m_graphManager;

public:
    // Set by the owning tab right after creating the bridge (the Areas and
    // Boundary tabs refresh their rendering data and controls from it).
    boost::function<void()> m_dataModifiedCallback;
};

extern template class TorviGraph2DBridge<double>;

} // namespace TorviKastelworksWidgets
