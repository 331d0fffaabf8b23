#pragma once

// Builds a freshly constructed main window in one fixed order: the report-tag
// factory, the task manager, the backup timer, the canvas, the child windows,
// the tab pages with the time strip, the script editor and console, the tool
// bar and menus, the theme, the layout, the settings, an empty project and
// the event bindings; then it starts the start-up load (a batch script, a
// project file or a template).
//
// The order is what makes the window work: the views window keeps the
// canvas, the Simulation page takes the child windows, the script editor's
// Run targets the Simulation page, theming and layout call into every page,
// the empty project needs the settings and the start-up load needs the
// bindings. Until the updates-suspended flag is cleared the pages are filled
// without control updates or re-layouts.
//
// Five steps are virtual so that the 3D window's initializer can add its
// structure page (at notebook index 3, after the base initPanels) and its
// own theming, layout and bindings, each after the base step.

#include <boost/shared_ptr.hpp>

#include <wx/string.h>

namespace Veltrin
{

class MainFrame;
class ReportTagFactory;
struct TabPanelInitStruct;

class MainFrameInitializer
{
public:
    // Binds the initializer to the window it builds (not owned).
    explicit MainFrameInitializer(MainFrame* frame) : m_pMainFrame(frame) {}
    explicit MainFrameInitializer(MainFrame& frame) : m_pMainFrame(&frame) {}
    virtual ~MainFrameInitializer() = default;
    MainFrameInitializer(const MainFrameInitializer&) = delete;
    MainFrameInitializer& operator=(const MainFrameInitializer&) = delete;

    // Builds the window; `customOption1` is kept by the window for its
    // project loading.
    void init(const wxString& inputFile, const wxString& customOption1);

    // The record every tab page receives.
    void getInitStruct(TabPanelInitStruct& out, const boost::shared_ptr<ReportTagFactory>& factory) const;

protected:
    virtual void initAui();
    virtual void initLayout();
    virtual void initPanels(const boost::shared_ptr<ReportTagFactory>& factory);
    virtual void initConnect();
    virtual void createPanels();

    void initGLCanvas(const boost::shared_ptr<ReportTagFactory>& factory);
    void initChildFrames(const boost::shared_ptr<ReportTagFactory>& factory);
    void initScriptEditor();
    void initToolBarAndMenu();
    void initStartupLoad(const wxString& inputFile, const wxString& customOption1);
    // Removes the bindings of the window's notebook page-changing and
    // page-changed handlers, for an initializer that binds its own.
    void unbindNotebookPageHandlers();

    MainFrame* m_pMainFrame;
};

} // namespace Veltrin
