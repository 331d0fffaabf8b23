/*
 * Loads the archive into a temporary project, then passes it to node in four steps, starting with
 * the lines, whose failure stops the rest.
 */
#include "px1_import.h"

#include "project_data_archive.h"

#include "geometry/graph2D/algorithm_validator/px1_import_def/PX1ImportAlgorithmValidatorImpl.h"

#include <memory>
#include <stdexcept>

bool importPX1(std::istream& in, ci::geometry::PX1ImportAlgorithmValidator2D& node, std::string& failure)
{
    // Several quadtrees: too large for a task thread's stack.
    const auto project = std::make_unique<project_data_d>();
    // Only std::runtime_error and its subclasses become a failure text; others, such as
    // std::bad_alloc, reach the caller.
    try
    {
        loadProjectArchive(in, *project);
    }
    catch (const std::runtime_error& e)
    {
        failure = e.what();
        return false;
    }
    if (!node.generateLines(*project))
    {
        failure = "The construction lines of the project could not be cleaned.";
        return false;
    }
    node.generateElements(*project);
    node.generateAreas(*project);
    node.generateBoundary(*project);
    failure.clear();
    return true;
}
