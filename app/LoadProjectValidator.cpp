/*
 * Runs the load of a project file as a validation step. The type found by getProjectType is handed
 * to the document's load, and whatever either of them throws is turned into a false result with a
 * text in m_failure.
 */
#include "LoadProjectValidator.h"

#include "ProjectData.h"

#include <exception>
#include <stdexcept>

namespace Veltrin
{

LoadProjectValidator::LoadProjectValidator() : AlgorithmValidator("LoadProject") {}

LoadProjectValidator::LoadProjectValidator(const std::wstring& projectFile,
                                           const boost::shared_ptr<ProjectData>& project)
    : AlgorithmValidator("LoadProject"), m_strProjectFile(projectFile), m_project(project)
{
}

LoadProjectValidator::~LoadProjectValidator() = default;

bool LoadProjectValidator::validate()
{
    if (!validateInputs(false))
        return false;
    m_failure.clear();
    try
    {
        // Thrown inside the try block, so a missing document is reported through m_failure like a
        // failed read.
        if (!m_project)
            throw std::runtime_error("Can't open file");
        int projectType = -1;
        m_project->getProjectType(m_strProjectFile, projectType);
        m_project->load(m_strProjectFile, projectType, 0);
    }
    catch (const std::exception& error)
    {
        m_failure = error.what();
        return false;
    }
    catch (...)
    {
        m_failure = "Unsupported file format";
        return false;
    }
    // Reached only after a successful load; the base class then gives the final result.
    return AlgorithmValidator::validate();
}

} // namespace Veltrin
