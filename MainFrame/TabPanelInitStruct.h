#pragma once

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>

namespace ci
{
class ParameterMapAlgorithmValidator;
class UnitsManager;
namespace heat_conduction_2d
{
template <class T> class ValidatorGraph;
}
} // namespace ci

namespace Veltrin
{

class GLCanvas;
class MainFrame;
class ProjectData;
class ReportTagFactory;
class Settings;
class TaskManager;

// What every tab panel receives at start-up; a plain copyable record whose
// shared references keep the project, settings, units, task manager and
// report tags alive as long as a panel holds a copy.
struct TabPanelInitStruct
{
    MainFrame* mainFrame = nullptr; // not owned
    GLCanvas* glCanvas = nullptr;   // not owned
    boost::shared_ptr<ProjectData> project;
    boost::shared_ptr<ci::heat_conduction_2d::ValidatorGraph<double>> validatorGraph;
    boost::shared_ptr<Settings> settings;
    boost::shared_ptr<ci::UnitsManager> unitsManager;
    boost::shared_ptr<TaskManager> taskManager;
    boost::shared_ptr<ReportTagFactory> reportTagFactory;
    // Rebuilds every editor of the current project and hands them to the panels.
    boost::function<void()> regenerateManagers;
    // The global-parameters node of the section shown; never cached by a panel.
    boost::function<boost::shared_ptr<ci::ParameterMapAlgorithmValidator>()> currentGlobalParametersValidator;
};

} // namespace Veltrin
