#pragma once

// The step through which the main window reads one of the program's own
// project files into an existing document: it identifies the file and hands
// it to the document's load, which replaces the document's content or leaves
// it as it was. Every validation loads again; the step is never stored.

#include "algorithm_validator/AlgorithmValidator.h"

#include <boost/shared_ptr.hpp>

#include <string>

namespace Veltrin
{

class ProjectData;

class LoadProjectValidator : public ci::AlgorithmValidator
{
public:
    LoadProjectValidator();
    LoadProjectValidator(const std::wstring& projectFile, const boost::shared_ptr<ProjectData>& project);
    ~LoadProjectValidator() override;

    // True when the file was read; false for every failure of the
    // identification or of the load.
    bool validate() override;
    int getRequiredSteps() const override { return 1; }

    // What the last failed validation threw ("Obsolete software", ...), for
    // the caller's explanation; empty after a success.
    const std::string& getFailure() const { return m_failure; }

private:
    std::wstring m_strProjectFile;
    boost::shared_ptr<ProjectData> m_project;
    std::string m_failure;
};

} // namespace Veltrin
