#pragma once

// The views window, as far as the main window drives it yet: the label editor
// of the current simulation, the selected view of its list, playback start
// and pause and its control refresh. Closing it only hides it; the main window owns it
// for its whole life.

#include "ViewsFrameBase.h"

#include <boost/shared_ptr.hpp>

namespace Veltrin
{

class GLCanvas;
class LabelGUIManager;
class LabelToolFrame;
class ViewsGUIManager;

class ViewsFrame : public ViewsFrameBase
{
public:
    explicit ViewsFrame(wxWindow* parent);

    // The canvas the views are shown on and the label tool window; not owned.
    void setGLCanvas(GLCanvas* canvas) { m_glCanvas = canvas; }
    GLCanvas* getGLCanvas() const { return m_glCanvas; }
    void setLabelToolFrame(LabelToolFrame* frame) { m_labelToolFrame = frame; }
    LabelToolFrame* getLabelToolFrame() const { return m_labelToolFrame; }
    // The colour scheme on the window and its controls.
    void initAui();

    void setLabelManager(const boost::shared_ptr<LabelGUIManager>& manager) { m_labelManager = manager; }
    const boost::shared_ptr<LabelGUIManager>& getLabelManager() const { return m_labelManager; }
    // The Simulation tab's saved-views manager, shared.
    void setViewsManager(const boost::shared_ptr<ViewsGUIManager>& manager) { m_viewsManager = manager; }
    const boost::shared_ptr<ViewsGUIManager>& getViewsManager() const { return m_viewsManager; }
    // The index of the first view selected in the list; -1 when none is.
    int getSelectionViewIdx() const;
    void deselectAll();
    void play() {}
    void pause() {}
    void updateControls(bool) {}
    void selectDefaultView(bool) {}

protected:
    void OnClose(wxCloseEvent& event) override;

private:
    GLCanvas* m_glCanvas = nullptr;
    LabelToolFrame* m_labelToolFrame = nullptr;
    boost::shared_ptr<LabelGUIManager> m_labelManager;
    boost::shared_ptr<ViewsGUIManager> m_viewsManager;
};

} // namespace Veltrin
