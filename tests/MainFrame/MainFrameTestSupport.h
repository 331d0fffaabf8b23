#pragma once

// The shared objects a main window is built with, as the application would
// hand them over, with the application's services as plain values.

#include "ApplicationServices.h"
#include "GuiTestEnvironment.h"
#include "MainFrame.h"
#include "ProjectData.h"
#include "Settings.h"
#include "TaskManager.h"

#include "algorithm_validator/AlgorithmValidator.h"
#include "heat_conduction_2d/Climatic.h"
#include "units_manager/UnitsManager.h"

#include <boost/make_shared.hpp>

#include <gtest/gtest.h>

#include "parameter/Parameters.h"

#include <wx/aui/auibook.h>

#include <functional>
#include <set>

namespace Veltrin::test
{

struct SharedObjects
{
    SharedObjects()
    {
        ProjectData::setResourceFolder(VELTRIN_RESOURCE_DIR);
        // Windows of the tests start without the template chooser of a start without a file (the
        // chooser's own tests and the application's template test show it).
        (*ci::pparam("gui", settings->m_parameters))["startup_template_selection"] = false;
        project = boost::make_shared<ProjectData>(countries, *settings, ProjectDataSettings());
    }

    boost::shared_ptr<Settings> settings = boost::make_shared<Settings>();
    boost::shared_ptr<ci::UnitsManager> units = boost::make_shared<ci::UnitsManager>();
    MainFrame::ClimaticCountries countries =
        boost::make_shared<const std::vector<ci::heat_conduction_2d::ClimaticCountry>>();
    boost::shared_ptr<ProjectData> project;
    PlainApplicationServices application{VELTRIN_RESOURCE_DIR};

    // A main window over these objects, as the application builds it (not yet
    // initialised).
    MainFrame* newWindow()
    {
        return new MainFrame(nullptr, project, settings, units, countries, VELTRIN_RESOURCE_DIR,
                             wxEmptyString, application);
    }
};

// `frame` initialised as for a start without a file, shown, and its first events handled; `frame` back.
template <class Frame> Frame* showNewWindow(Frame* frame)
{
    frame->init(wxEmptyString, wxEmptyString);
    frame->Show();
    ci::test::processPendingEvents();
    return frame;
}

// The end of a test's window: destroyed where there is one, the pointer left null, and the events of
// its end handled.
template <class Window> void destroyWindow(Window*& window)
{
    if (window)
        window->Destroy();
    window = nullptr;
    ci::test::processPendingEvents();
}

// Marks `node` and every node upstream valid, as after a simulation, without computing anything:
// upstream nodes first.
inline void markValidUpstream(const boost::shared_ptr<ci::AlgorithmValidator>& node,
                              std::set<ci::AlgorithmValidator*>& done)
{
    if (!node || !done.insert(node.get()).second)
        return;
    for (const auto& input : node->getInValidators())
        markValidUpstream(input.lock(), done);
    node->ci::AlgorithmValidator::validate();
}

// Until every task of the window ended and its end was handled.
inline void settleTasks(MainFrame& frame)
{
    for (int i = 0; i < 2000; ++i)
    {
        frame.waitForTasksEnd();
        ci::test::processPendingEvents();
        if (!frame.getTaskManager()->hasRunningTasks() && frame.getMainNotebook()->IsEnabled())
            return;
    }
    ADD_FAILURE() << "the tasks did not end";
}

// The first window of type T under `window`, depth first, that `accept` takes.
template <class T> T* findIn(wxWindow* window, const std::function<bool(T&)>& accept)
{
    for (wxWindow* child : window->GetChildren())
    {
        if (auto* found = dynamic_cast<T*>(child); found && accept(*found))
            return found;
        if (T* deeper = findIn<T>(child, accept))
            return deeper;
    }
    return nullptr;
}

} // namespace Veltrin::test
