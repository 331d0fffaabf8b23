/*
 * Sets up a temporary resource folder, creates documents, and reaches into a document's validator
 * graph for its boundary and simulation nodes. The folder object swaps a process-wide setting of
 * ProjectData, so it must be alive while a test relies on that folder. Graph lookups go through
 * dictionaryAt and cast to the concrete validator type, so a node of another type comes back as
 * null; simulationSettingsAt throws instead when the simulation node or its settings are missing.
 */
#include "ProjectDataTestSupport.h"

#include "heat_conduction_2d/Boundary.h"
#include "parameter/Parameters.h"

#include <atomic>
#include <fstream>
#include <stdexcept>
#include <unistd.h>

namespace Veltrin::test
{

namespace
{
void writeBytes(const std::filesystem::path& path, const std::string& bytes)
{
    // Binary mode keeps the \r\n and the bytes 0x01 and 0xff of the results text exactly as given.
    std::ofstream file(path, std::ios::binary);
    file << bytes;
}
} // namespace

ScopedResourceFolder::ScopedResourceFolder(bool withScripts) : m_previous(ProjectData::getResourceFolder())
{
    // The process id separates test programs running in parallel, and the counter separates
    // folders within one process, so two live objects never share a path.
    static std::atomic<int> counter{0};
    m_folder = std::filesystem::temp_directory_path() /
               ("veltrin-project-resources-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::create_directories(m_folder / "ScriptEditor");
    if (withScripts)
    {
        writeBytes(m_folder / "ScriptEditor" / "dynamicSimulation.py", simulationScriptText);
        writeBytes(m_folder / "ScriptEditor" / "results.py", resultsScriptText);
    }
    ProjectData::setResourceFolder(m_folder);
}

ScopedResourceFolder::~ScopedResourceFolder()
{
    // The setting goes back first, so it never names a folder that is already deleted. The
    // error_code overload then reports a failed removal without throwing a filesystem error out of
    // the destructor.
    ProjectData::setResourceFolder(m_previous);
    std::error_code ignored;
    std::filesystem::remove_all(m_folder, ignored);
}

boost::shared_ptr<ProjectData> makeDocument(const Settings& settings)
{
    const auto countries = boost::make_shared<const std::vector<ci::heat_conduction_2d::ClimaticCountry>>();
    return boost::make_shared<ProjectData>(countries, settings, ProjectDataSettings());
}

boost::shared_ptr<ci::DictionaryAlgorithmValidator> dictionaryAt(const ProjectData& document, int section,
                                                                 int areas, int boundary)
{
    return boost::dynamic_pointer_cast<ci::DictionaryAlgorithmValidator>(
        document.getValidatorGraph()->getDictionaryValidator(section, areas, boundary));
}

boost::shared_ptr<ci::ParameterMapAlgorithmValidator>
boundaryAt(const ci::DictionaryAlgorithmValidator& dictionary, const std::string& key)
{
    return boost::dynamic_pointer_cast<ci::ParameterMapAlgorithmValidator>(
        dictionary.getValidator("boundaries", key).lock());
}

void fileBoundary(ci::DictionaryAlgorithmValidator& dictionary, int id, const std::wstring& name,
                  const std::string& type)
{
    const auto node = boost::make_shared<ci::ParameterMapAlgorithmValidator>(
        "boundary", ci::heat_conduction_2d::Boundary::getParamDescriptors());
    // This is a copy, so the edits reach the node only through setParameterMap below.
    ci::ParameterMap map = node->getParameterMap();
    ci::set_param("id", map, id);
    ci::set_param("name", map, name);
    ci::set_param("type", map, type);
    node->setParameterMap(map, false);
    dictionary.connect(node, "boundaries", "boundary" + std::to_string(id));
}

ci::ParameterMap& simulationSettingsAt(const ProjectData& document, int section)
{
    const auto simulation = boost::dynamic_pointer_cast<ci::ParameterMapAlgorithmValidator>(
        dictionaryAt(document, section)->getValidator("algorithm_parameters", "simulation").lock());
    // The checks run left to right: node found, entry found, pointer not null. The caller gets the
    // map itself, so writes through the reference change the settings in place.
    ci::ParameterMap* settings = nullptr;
    if (!simulation || !ci::get_param("simulation_settings", simulation->getParameterMap(), settings) ||
        !settings)
        throw std::logic_error("the section has no simulation settings");
    return *settings;
}

} // namespace Veltrin::test
