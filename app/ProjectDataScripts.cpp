// The project's Python scripts: their default texts and the way tasks fetch
// them without touching the script editor off the GUI thread.

#include "ProjectData.h"

#include "SimulationTask.h"

#include "ProcessLog.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>

namespace Veltrin
{

namespace
{

// Set once on the GUI thread at start-up; the lock only keeps a test that
// sets it again from racing with a document built on another thread.
std::mutex& resourceFolderMutex()
{
    static std::mutex mutex;
    return mutex;
}

std::filesystem::path& resourceFolderPath()
{
    static std::filesystem::path folder;
    return folder;
}

struct DefaultScript
{
    const char* name;
    const char* resource; // below the resource folder
};

const DefaultScript defaultScripts[] = {
    {ProjectData::simulationScriptName, "ScriptEditor/dynamicSimulation.py"},
    {ProjectData::resultsScriptName, "ScriptEditor/results.py"}};

} // namespace

void ProjectData::setResourceFolder(const std::filesystem::path& folder)
{
    std::lock_guard<std::mutex> lock(resourceFolderMutex());
    resourceFolderPath() = folder;
}

std::filesystem::path ProjectData::getResourceFolder()
{
    std::lock_guard<std::mutex> lock(resourceFolderMutex());
    return resourceFolderPath();
}

void ProjectData::loadScript(const std::string& path, std::string& text) const
{
    text.clear();
    std::ifstream file(std::filesystem::u8path(path), std::ios::binary);
    if (file)
    {
        std::ostringstream content;
        content << file.rdbuf();
        if (!file.bad())
        {
            text = content.str();
            return;
        }
    }
    // An empty simulation script would otherwise fail silently when it runs.
    errorLog() << "Cannot read the default script \"" << path
               << "\"; the project starts with an empty script." << std::endl;
}

void ProjectData::resetScripts()
{
    const std::filesystem::path folder = getResourceFolder();
    Scripts scripts;
    for (const DefaultScript& script : defaultScripts)
    {
        std::string text;
        loadScript((folder / script.resource).u8string(), text);
        scripts.emplace_back(script.name, std::move(text));
    }
    std::lock_guard<std::mutex> lock(m_scriptsMutex);
    m_scripts = std::move(scripts);
}

void ProjectData::setScriptOutputTarget(const ScriptOutputTarget& target)
{
    for (const auto& task : m_tasks)
        task->setOutputTarget(target);
}

void ProjectData::setScriptSourceFunction(ScriptSourceFunction function)
{
    m_scriptSourceFunction = std::move(function);
}

void ProjectData::getScript(const std::string& name, std::string& text)
{
    std::string stored;
    {
        std::lock_guard<std::mutex> lock(m_scriptsMutex);
        const auto it = std::find_if(m_scripts.begin(), m_scripts.end(),
                                     [&name](const Script& script) { return script.first == name; });
        if (it == m_scripts.end())
            return;
        stored = it->second;
    }
    // The script editor is a toolkit window: it is read only on the GUI
    // thread. A task thread gets the text of the last refresh; waiting for the
    // GUI thread here could deadlock while the GUI thread waits for the task.
    if (m_scriptSourceFunction && onGuiThread())
    {
        m_scriptSourceFunction(name, stored);
        std::lock_guard<std::mutex> lock(m_scriptsMutex);
        for (Script& script : m_scripts)
            if (script.first == name)
            {
                script.second = stored;
                break;
            }
    }
    text = std::move(stored);
}

void ProjectData::refreshScripts()
{
    if (!m_scriptSourceFunction || !onGuiThread())
        return;
    for (const Script& script : getScripts())
    {
        std::string ignored;
        getScript(script.first, ignored);
    }
}

} // namespace Veltrin
