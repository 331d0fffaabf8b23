#pragma once

// Helpers of the project-document tests: a resource folder of the tests' own
// holding the two default scripts, a document built on it, and reaching into
// the boundary dictionaries of its graph.

#include "ProjectData.h"

#include "algorithm_validator/DictionaryAlgorithmValidator.h"
#include "algorithm_validator/ParameterMapAlgorithmValidator.h"
#include "heat_conduction_2d/Climatic.h"

#include "ValidatorGraphInst.h"

#include <boost/make_shared.hpp>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace Veltrin::test
{

// The value of exactly type T under `key`; throws when missing or of another type.
template <class T> T valueOf(const ci::ParameterMap& map, const char* key)
{
    const auto it = map.find(key);
    if (it == map.end())
        throw std::logic_error(std::string("missing ") + key);
    return boost::any_cast<T>(it->second);
}

// The default scripts' texts in the tests' resource folder.
inline const std::string simulationScriptText = "# simulation\nprint('steady')\n";
inline const std::string resultsScriptText = "# results\r\nOutput = {}\n\x01\xff";

// A resource folder with ScriptEditor/dynamicSimulation.py and results.py,
// made the documents' resource folder while it lives.
class ScopedResourceFolder
{
public:
    explicit ScopedResourceFolder(bool withScripts = true);
    ~ScopedResourceFolder();
    ScopedResourceFolder(const ScopedResourceFolder&) = delete;
    ScopedResourceFolder& operator=(const ScopedResourceFolder&) = delete;

    const std::filesystem::path& folder() const { return m_folder; }

private:
    std::filesystem::path m_folder;
    std::filesystem::path m_previous;
};

boost::shared_ptr<ProjectData> makeDocument(const Settings& settings = Settings());

// The boundary dictionary of (section, areas, boundary).
boost::shared_ptr<ci::DictionaryAlgorithmValidator> dictionaryAt(const ProjectData& document, int section = 0,
                                                                 int areas = 0, int boundary = 0);
// The boundary node filed under "boundary<id>".
boost::shared_ptr<ci::ParameterMapAlgorithmValidator>
boundaryAt(const ci::DictionaryAlgorithmValidator& dictionary, const std::string& key);
// Files a condition of the given name and type under "boundary<key id>" with that id.
void fileBoundary(ci::DictionaryAlgorithmValidator& dictionary, int id, const std::wstring& name,
                  const std::string& type = "environment_air");

// The "simulation_settings" map of (section, 0, 0)'s simulation node.
ci::ParameterMap& simulationSettingsAt(const ProjectData& document, int section);

} // namespace Veltrin::test
