#pragma once

// Builds a freshly constructed main window: the report-tag factory, the task
// manager, the backup timer, the canvas, the child windows, the tab pages and
// the time strip, the script editor, the layout, an empty project and the
// event bindings, in this order. The steps that place the pages are virtual
// so that the 3D window's initializer can add its structure tab.

#include <boost/shared_ptr.hpp>

#include <wx/string.h>

namespace Veltrin
{

class MainFrame;
class ReportTagFactory;

class MainFrameInitializer
{
public:
    explicit MainFrameInitializer(MainFrame& frame) : m_frame(frame) {}
    virtual ~MainFrameInitializer() = default;
    MainFrameInitializer(const MainFrameInitializer&) = delete;
    MainFrameInitializer& operator=(const MainFrameInitializer&) = delete;

    void init(const wxString& inputFile, const wxString& customOption1);

protected:
    virtual void initGLCanvas(const boost::shared_ptr<ReportTagFactory>& reportTagFactory);
    virtual void initChildFrames(const boost::shared_ptr<ReportTagFactory>& reportTagFactory);
    virtual void createPanels();
    virtual void initPanels(const boost::shared_ptr<ReportTagFactory>& reportTagFactory);
    virtual void initScriptEditor();
    void initTaskManager();
    void initBackupTimer();
    void bindHandlers();
    void initStartupLoad(const wxString& inputFile, const wxString& customOption1);

    MainFrame& m_frame;
};

} // namespace Veltrin
