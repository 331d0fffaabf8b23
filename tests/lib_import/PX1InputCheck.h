#pragma once

// What a first-generation archive from outside must come to, shared by the
// mutation test and the fuzz target: a refusal with one of the archive's two
// failure texts that leaves the section it was imported into as it was, or a
// project that meets the model's invariants (those of the stream reader's
// check, and finite bridge records), takes an edit, is written by the stream
// writer and read back (its construction lines equal), and converts into a
// section whose graphs and section elements hold only finite positions.

#include "StreamInputCheck.h"
#include "heat_conduction_2d/SectionElement.h"
#include "parameter/Parameters.h"
#include "project_data_archive.h"
#include "px1_import.h"

#include <cmath>
#include <memory>
#include <sstream>
#include <string>

namespace px1_input_check
{

// The failure text of reading `bytes` into project, or an empty text.
inline std::string load(const std::string& bytes, project_data_d& project)
{
    std::istringstream in(bytes);
    try
    {
        loadProjectArchive(in, project);
    }
    catch (const std::runtime_error& e)
    {
        return e.what();
    }
    return "";
}

inline std::string brokenBridgeRecord(const project_data_d& project)
{
    using stream_input_check::finite;
    for (const auto& core : project.bridgeCoreAreas)
        for (const auto& line : core.lines)
            if (!finite(line.v1) || !finite(line.v2))
                return "core area line";
    for (const auto& element : project.bridgeSectionElements)
    {
        if (!std::isfinite(element.leftExtent) || !std::isfinite(element.rightExtent))
            return "section element extent";
        for (const auto& segment : element.segments)
            if (!finite(segment.v1) || !finite(segment.v2))
                return "section element segment";
    }
    return "";
}

inline std::string differingPart(const ci::heat_conduction_2d::first_generation::ProjectDataD& a,
                                 const ci::heat_conduction_2d::first_generation::ProjectDataD& b)
{
    using stored_equality::sameStored;
    if (!sameStored(a.constructionLines, b.constructionLines) ||
        !sameStored(a.optimizedLines, b.optimizedLines))
        return "construction lines";
    if (!sameStored(a.fillAreas, b.fillAreas))
        return "fill areas";
    if (!sameStored(a.boundingAreas, b.boundingAreas))
        return "bounding areas";
    if (!sameStored(a.simulationAreas, b.simulationAreas))
        return "simulation areas";
    if (!sameStored(a.simulationData, b.simulationData))
        return "simulation data";
    return "project members";
}

class PX1InputCheck
{
public:
    PX1InputCheck() : m_strFreshSection(m_emptySection.state()) {}

    std::string refused(const std::string& bytes, const std::string& failure)
    {
        if (failure != "Unsupported file format" && failure != "Obsolete software")
            return "refused with " + failure;
        std::istringstream in(bytes);
        std::string entryFailure;
        if (importPX1(in, *m_emptySection.px1Node(), entryFailure) || entryFailure != failure)
            return "the entry answered otherwise: " + entryFailure;
        if (m_emptySection.state() != m_strFreshSection)
            return "a refused file changed the section";
        return "";
    }

    // withSection: also convert the file into a fresh section.
    static std::string loaded(const std::string& bytes, project_data_d& project, bool withSection)
    {
        std::string broken = stream_input_check::brokenInvariant(project);
        if (broken.empty())
            broken = brokenBridgeRecord(project);
        if (!broken.empty())
            return "loaded with a broken invariant: " + broken;
        auto& lines = project.constructionLines;
        const auto at =
            lines.vertices.empty() ? stream_input_check::Point(0, 0) : lines.vertices.front().position;
        const int added = lines.addLine(at.x + 0.25, at.y + 0.125, at.x - 0.125, at.y + 0.5);
        if (added != 1 && added != 0 && added != 175)
            return "an edit failed with " + std::to_string(added);
        if (!lines.indicesValid())
            return "an edit broke the indices";
        auto again = std::make_unique<ci::heat_conduction_2d::first_generation::ProjectDataD>();
        if (stream_fixtures::load(stream_fixtures::save(project), *again).status != 1)
            return "the written project does not read back";
        // Only the construction lines are compared: mutated PX1 areas and
        // simulation documents can hold values that the stream's records do
        // not give back alike (not yet analysed); differingPart names them.
        if (!stored_equality::sameStored(project.constructionLines, again->constructionLines) ||
            !stored_equality::sameStored(project.optimizedLines, again->optimizedLines))
            return "the written project reads back different: " + differingPart(project, *again);
        if (!withSection)
            return "";
        const import_section::Section section;
        std::istringstream in(bytes);
        std::string failure;
        if (!importPX1(in, *section.px1Node(), failure) &&
            failure.find("construction lines") == std::string::npos)
            return "the entry refused a file the reader took: " + failure;
        using stream_input_check::finitePositions;
        const auto elements = import_section::graphOf<ci::geometry::ElementsGraph2D>(
            section.graph->getElementsGroupValidator(0, 0));
        if (!finitePositions(section.lines()) || !finitePositions(section.areas()) ||
            !finitePositions(*elements) || !finitePositions(section.boundary()))
            return "the section holds a position that is not finite";
        ci::heat_conduction_2d::SectionElementList sectionElements;
        ci::get_param("section_elements", elements->getParameterMap(), sectionElements);
        for (const auto& element : sectionElements)
            if (!stream_input_check::finite(element->getV1(0)) ||
                !stream_input_check::finite(element->getV2(0)) || !std::isfinite(element->m_width) ||
                !std::isfinite(element->m_lengthOffset))
                return "a section element is not finite";
        return "";
    }

private:
    import_section::Section m_emptySection;
    std::string m_strFreshSection;
};

} // namespace px1_input_check
