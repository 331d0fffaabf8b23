/*
 * Rebuilds a project from a binary archive by reading its members strictly in their stored order.
 * loadProjectArchive opens the archive and streams one project, whose serialize overload reads the
 * summary, the base document and then the family's own members, each through its own overload.
 * Class versions decide which members are present, and what an older version lacks keeps a default
 * or is filled in afterwards. Failures in the leading members end the load, while the parameter
 * maps and bridge lists at the end may fail without stopping it.
 */
#include "project_data_archive.h"

#include "FirstGenerationArchive.h"
#include "FirstGenerationArchiveRecords.h"

#include "any_serialization/AnySerialization.h"

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{
using ProjectBase = ci::heat_conduction_2d::first_generation::ProjectDataD;
using Summary = project_summary_t<double>;
using SummaryDataD = ci::heat_conduction_2d::first_generation::SummaryData<double>;
using PrintHeader = ProjectBase::PrintHeader;
using BridgeCoreArea = project_data_d::BridgeCoreArea;
using BridgeSectionElement = project_data_d::BridgeSectionElement;
} // namespace

VELTRIN_FIRST_GENERATION_RECORD(project_data_d)
VELTRIN_FIRST_GENERATION_RECORD(ProjectBase)
VELTRIN_FIRST_GENERATION_RECORD(Summary)
VELTRIN_FIRST_GENERATION_RECORD(SummaryDataD)
VELTRIN_FIRST_GENERATION_RECORD(PrintHeader)
VELTRIN_FIRST_GENERATION_RECORD(BridgeCoreArea)
VELTRIN_FIRST_GENERATION_RECORD(BridgeSectionElement)

namespace ci::heat_conduction_2d::first_generation
{

using px1_archive::Archive;
using px1_archive::bare;
using px1_archive::loadObject;
using px1_archive::objects;
using px1_archive::refuseNewer;

namespace
{

// The bridge lists: emptied, then each element read and appended, so that a
// list whose reading fails keeps the elements read completely before.
template <class Element> struct AppendedElementsBody
{
    static void load(Archive& ar, std::vector<Element>& out)
    {
        using namespace boost::serialization;
        out.clear();
        collection_size_type count(0);
        ar >> count;
        // Archives of library version 3 or lower store no item version here; reading one from them
        // would consume the start of the first element.
        if (library_version_type(3) < ar.get_library_version())
        {
            item_version_type itemVersion(0);
            ar >> itemVersion;
        }
        for (std::size_t i = 0; i < count; ++i)
        {
            // A new element each round, so members that its version does not store keep their
            // defaults instead of the previous element's values.
            Element element;
            ar >> element;
            out.push_back(std::move(element));
        }
    }
};

template <class Element> void loadAppended(Archive& ar, std::vector<Element>& list)
{
    ci::serialization::detail::loadCheckedCollectionObject<Archive, std::vector<Element>,
                                                           AppendedElementsBody<Element>>(ar, list);
}

// A member whose failure the project ignores: it keeps what was read, and
// reading goes on with the next member.
template <class Read> bool readIgnoringFailure(Read read)
{
    // Only exceptions derived from std::exception are absorbed. The result tells the caller
    // whether the member was read completely, for cases where a partial read is handled
    // differently.
    try
    {
        read();
        return true;
    }
    catch (const std::exception&)
    {
        return false;
    }
}

// Turns an empty series into twelve equal values; a series that already has entries is left as it
// is.
void fillEmpty(std::vector<double>& series, double value)
{
    if (series.empty())
        series.assign(12, value);
}

} // namespace

void serialize(Archive& ar, SummaryDataD& data, const unsigned int version)
{
    refuseNewer(version, 1);
    for (double& value : data.summaryValues)
        ar >> value;
    ar >> data.l2d >> data.panelWidth >> data.frameWidth >> data.uf;
}

void serialize(Archive& ar, PrintHeader& header, const unsigned int version)
{
    refuseNewer(version, 1);
    for (std::wstring& line : header.lines)
        ar >> line;
}

void serialize(Archive& ar, ProjectBase& project, const unsigned int version)
{
    refuseNewer(version, 5);
    project.clear(true);
    // The header string and this summary are read only to move the stream on to the construction
    // lines; their values are discarded.
    std::string droppedHeader;
    SummaryDataD droppedSummary;
    ar >> droppedHeader >> droppedSummary;
    loadObject(ar, project.constructionLines);
    loadObject(ar, project.optimizedLines);
    loadObject(ar, project.fillAreas);
    loadObject(ar, project.boundingAreas);
    loadObject(ar, project.simulationAreas);
    loadObject(ar, project.simulationData);
    std::int32_t direction = 0;
    ar >> direction >> project.optionFlag >> project.printHeader;
    project.flowDirection = static_cast<ProjectBase::FlowDirection>(direction);
    auto& options = project.optionValues;
    // The version tests follow the stored order, so they cannot be merged by version: a version 3
    // archive holds options 0 to 3, then the flags and series A, and nothing for options 4 and 5
    // or series B to D.
    if (version >= 2)
        ar >> options[0] >> options[1] >> options[2];
    if (version >= 3)
        ar >> options[3];
    if (version >= 4)
        ar >> options[4] >> options[5];
    if (version >= 3)
    {
        bare(ar, project.monthlyFlags);
        bare(ar, project.monthlySeriesA);
    }
    if (version >= 4)
    {
        bare(ar, project.monthlySeriesB);
        bare(ar, project.monthlySeriesC);
        bare(ar, project.monthlySeriesD);
    }
    if (version >= 3)
    {
        if (project.monthlyFlags.empty())
            project.monthlyFlags.assign(12, false);
        fillEmpty(project.monthlySeriesA, 20.0);
    }
    // Outside the version test, so that these three series are also filled when the archive is too
    // old to hold them.
    fillEmpty(project.monthlySeriesB, 0.0);
    fillEmpty(project.monthlySeriesC, 0.5);
    fillEmpty(project.monthlySeriesD, 0.7);
    // Set last, because clearing a project_data sets this flag to 1.
    project.loadedFlag = 0;
}

} // namespace ci::heat_conduction_2d::first_generation

// The records of the product family's own document, found by
// argument-dependent lookup in the global namespace.
void serialize(ci::serialization::CheckedBinaryIArchive& ar, Summary& summary, const unsigned int version)
{
    ci::heat_conduction_2d::first_generation::px1_archive::refuseNewer(version, 1);
    summary = Summary();
    for (std::size_t i = 0; i < 9; ++i)
        ar >> summary.values[i];
    // The last three values are stored as one vector object, so they are read as one and then
    // spread over slots 9 to 11.
    ci::math::vec3<double> last;
    ar >> last;
    summary.values[9] = last.x;
    summary.values[10] = last.y;
    summary.values[11] = last.z;
}

void serialize(ci::serialization::CheckedBinaryIArchive& ar, BridgeCoreArea& core,
               const unsigned int /*version*/)
{
    core.lines.clear();
    ci::heat_conduction_2d::first_generation::px1_archive::loadObject(ar, core.lines);
}

void serialize(ci::serialization::CheckedBinaryIArchive& ar, BridgeSectionElement& element,
               const unsigned int version)
{
    using namespace ci::heat_conduction_2d::first_generation::px1_archive;
    refuseNewer(version, 4);
    loadObject(ar, static_cast<ci::heat_conduction_2d::first_generation::AreasD::SectionLine&>(element));
    ar >> element.leftExtent >> element.rightExtent;
    if (version >= 2)
        ar >> element.u;
    // Psi sits between older members, so the order of these tests matters. A version 3 element
    // reads the extents, u, the two stored values and autoU, and its psi stays 0.
    if (version >= 4)
        ar >> element.psi;
    if (version >= 2)
        ar >> element.storedValueA >> element.storedValueB;
    if (version >= 3)
        ar >> element.autoU;
    // The extents place the converted section element.
    if (!std::isfinite(element.leftExtent) || !std::isfinite(element.rightExtent))
        ci::serialization::throwUnsupportedFileFormat();
}

void serialize(ci::serialization::CheckedBinaryIArchive& ar, project_data_d& project,
               const unsigned int version)
{
    using namespace ci::heat_conduction_2d::first_generation;
    // Cleared before the version check, so a refused archive does not leave the former project's
    // contents behind.
    project.clear(true);
    px1_archive::refuseNewer(version, 2);
    ar >> project.summary >> static_cast<ProjectDataD&>(project);
    ar >> project.projectValue >> project.projectFlags[0] >> project.projectFlags[1] >>
        project.projectFlags[2];
    // These replace the months that clearing computed from the default parameters; they are not
    // recomputed from the parameters read below.
    ar >> project.months;
    // The stored parameters over the defaults, key by key; an entry that
    // fails ends the list, and the entries before it still count.
    ci::ParameterMap stored;
    // The result is not needed, since complete or partial entries are merged in the same way.
    readIgnoringFailure([&] { ar >> stored; });
    for (const auto& [key, value] : stored)
        project.parameters[key] = value;
    // Clearing leaves these as they were: a list that fails adds the entries
    // read before the failure to them.
    ci::ParameterMap extra;
    // A complete read replaces the whole map, so keys absent from the archive disappear; merging
    // is only for the partial case.
    if (readIgnoringFailure([&] { ar >> extra; }))
        project.extraParameters.swap(extra);
    else
        for (const auto& [key, value] : extra)
            project.extraParameters[key] = value;
    readIgnoringFailure([&] { loadAppended(ar, project.bridgeCoreAreas); });
    // Version 1 has no section elements to read. Its results are marked outdated here rather than
    // relying on the flag set by clearing, because the simulation data has been loaded since then.
    if (version >= 2)
        readIgnoringFailure([&] { loadAppended(ar, project.bridgeSectionElements); });
    else
        project.simulationData.resultsOutdated = true;
}

void loadProjectArchive(std::istream& in, project_data_d& project)
{
    ci::serialization::CheckedBinaryIArchive ar(in, 0, ci::serialization::ArchiveFraming::FirstGeneration);
    ar >> project;
}
