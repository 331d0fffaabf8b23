/*
 * Loads construction lines, areas and simulation results from a binary archive, member by member
 * in stored order. The loadObject functions start a read with the archive's >> operator, which
 * calls the serialize overload of the class; that one reads nested records and lists the same way,
 * each with its own stored version. Members added by later versions sit in the middle of the
 * stream, so the order of the reads and their version tests form the file format. The three
 * documents are cleared first, then read, then checked, and their search trees or drawing data are
 * built last, because those steps rely on checked indices and coordinates.
 */
#include "FirstGenerationArchive.h"

#include "FirstGenerationArchiveRecords.h"

#include "heat_conduction_2d/ox1_stream/DocumentChecks.h"
#include "heat_conduction_2d/project_data_def/ProjectDataImpl.h"

#include <boost/serialization/map.hpp>

#include <cmath>
#include <cstdint>
#include <map>
#include <stdexcept>

namespace ci::heat_conduction_2d::first_generation::px1_archive
{

namespace
{

using Line = ConstructionLinesD::Line;
using Vertex = ConstructionLinesD::Vertex;
using Area = AreasD::Area;
using AreaTriangle = AreasD::Triangle;
using LegacyMaterial = AreasD::Material;
using GasProperties = AreasD::Material::GasProperties;
using AreaBorder = AreasD::AreaBorder;
using BorderLine = AreasD::AreaBorder::BorderLine;
using AreaBorderLineID = AreasD::AreaBorderLineID;
using AmbientLine = AreasD::AmbientLine;
using BoundaryConditions = AreasD::BoundaryConditions;
using SectionLine = AreasD::SectionLine;
using IntersectionInterval = AreasD::SectionLine::IntersectionInterval;
using Label = TextLabelD;
using SimulationTriangle = SimulationDataD::Triangle;
using PhiBoundary = SimulationDataD::PhiBoundary;
using QBoundary = SimulationDataD::QBoundary;
using HBoundary = SimulationDataD::HBoundary;
using Isotherm = SimulationDataD::Isotherm;
using SampledLabel = SimulationDataD::SampledLabel;
using BoxDimensions = SimulationDataD::BoxDimensions;
using BoundaryStats = SimulationDataD::BoundaryStats;

using ox1_stream::finiteLine;
using ox1_stream::finitePoint;

// Takes the failed condition, not the passed one: callers negate their validity tests, and true
// ends the load with the exception for an unsupported file format.
void refuseDamaged(bool damaged)
{
    if (damaged)
        ci::serialization::throwUnsupportedFileFormat();
}

// The node indices of a finite-element record: a stored count, then that
// many indices; more than the record holds is refused.
template <std::size_t N> void loadIndexArray(Archive& ar, std::array<std::uint32_t, N>& nodes)
{
    // The count is compared with N before an index is stored, so the loop stays inside the array.
    // With N = 3, a count of 4 throws, while a count of 2 fills nodes[0] and nodes[1] and leaves
    // nodes[2] as it was.
    boost::serialization::collection_size_type count(0);
    ar >> count;
    if (static_cast<std::size_t>(count) > N)
        throw boost::archive::archive_exception(boost::archive::archive_exception::array_size_too_short);
    for (std::size_t i = 0; i < count; ++i)
        ar >> nodes[i];
}

// The result lines: a list (with class information) of bare index lists.
struct IndexStripsBody
{
    static void load(Archive& ar, std::vector<std::vector<int>>& out)
    {
        using namespace boost::serialization;
        try
        {
            collection_size_type count(0);
            ar >> count;
            // Archives of library version 4 and later hold an item version after the count. Its
            // value is not used, but it has to be read, or the first list would start at the wrong
            // bytes.
            if (library_version_type(3) < ar.get_library_version())
            {
                item_version_type itemVersion(0);
                ar >> itemVersion;
            }
            // Filled apart and swapped in at the end, so an exception halfway leaves the caller's
            // list unchanged. It grows list by list, with no memory reserved from the stored
            // count.
            std::vector<std::vector<int>> loaded;
            for (std::size_t i = 0; i < count; ++i)
            {
                loaded.emplace_back();
                bare(ar, loaded.back());
            }
            out.swap(loaded);
        }
        catch (const boost::archive::archive_exception& e)
        {
            // A stream that ends too early is reported as an unsupported file format, like other
            // damage; archive exceptions with another code pass through unchanged.
            if (e.code == boost::archive::archive_exception::input_stream_error)
                ci::serialization::throwUnsupportedFileFormat();
            throw;
        }
    }
};

// The statistics by boundary: the map emptied, then one pair object per entry.
struct BoundaryStatsMapBody
{
    static void load(Archive& ar, std::map<int, BoundaryStats>& out)
    {
        using namespace boost::serialization;
        collection_size_type count(0);
        ar >> count;
        if (library_version_type(3) < ar.get_library_version())
        {
            item_version_type itemVersion(0);
            ar >> itemVersion;
        }
        std::map<int, BoundaryStats> loaded;
        for (std::size_t i = 0; i < count; ++i)
        {
            // A fresh entry for each pass, so statistics members that an older class version does
            // not store cannot carry over from the entry before.
            BoundaryStatsEntry entry;
            ar >> entry;
            // emplace keeps the first entry of a key: if key 7 is stored twice, the second one is
            // read to keep the stream in step and then dropped.
            loaded.emplace(entry.key, entry.stats);
        }
        out.swap(loaded);
    }
};

// Covers the segments with their directions, the points and the points inside each interval. A
// section with empty lists passes.
bool sectionLineFinite(const SectionLine& section)
{
    for (const auto& segment : section.segments)
        if (!finitePoint(segment.v1) || !finitePoint(segment.v2) || !finitePoint(segment.dir))
            return false;
    for (const auto& p : section.points)
        if (!finitePoint(p))
            return false;
    for (const auto& interval : section.intervals)
        for (const auto& p : interval.points)
            if (!finitePoint(p))
                return false;
    return true;
}

} // namespace

void serialize(Archive& ar, FemElementRecord& element, const unsigned int /*version*/)
{
    // The record holds only a pointer, so the values go straight into the triangle it names; the
    // pointer must be set before the record is read.
    loadIndexArray(ar, element.triangle->nodes);
    ar >> element.triangle->value;
}

void serialize(Archive& ar, BoundaryStatsEntry& entry, const unsigned int /*version*/)
{
    ar >> entry.key >> entry.stats;
}

void refuseNewer(unsigned int version, unsigned int highest)
{
    // The record classes declare a version of INT_MAX - 1 to the archive, so a too new record is
    // stopped here and not by the library. With highest 4, version 4 passes and 5 throws; older
    // versions pass and are told apart by the loaders' own tests.
    if (version > highest)
        throw std::runtime_error("Obsolete software");
}

} // namespace ci::heat_conduction_2d::first_generation::px1_archive

// The loads of the record classes, found by argument-dependent lookup from
// the archive's loaders of each class.
namespace ci::heat_conduction_2d::first_generation
{

using namespace px1_archive;

// ---------------------------------------------------------------------------
// Construction lines

void serialize(Archive& ar, Line& line, const unsigned int version)
{
    refuseNewer(version, 1);
    Point p1;
    Point p2;
    ar >> line.vertex1 >> line.vertex2 >> p1 >> p2;
    // In a list of lines read on its own, these stored end points stand. Inside ConstructionLinesD
    // they are replaced later by the positions of the vertices the line refers to.
    line.init(p1, p2);
}

void serialize(Archive& ar, Vertex& vertex, const unsigned int version)
{
    refuseNewer(version, 1);
    ar >> vertex.position >> vertex.selected;
    bare(ar, vertex.lineIds);
    // The stored selection is read to keep the stream in step and then cleared, so a loaded vertex
    // starts unselected. The reference position is not stored and starts at the vertex's own
    // position.
    vertex.selected = false;
    vertex.referencePosition = vertex.position;
}

void serialize(Archive& ar, ConstructionLinesD& lines, const unsigned int version)
{
    // Clearing comes before the version check, so an archive that is too new does not leave the
    // earlier content in place either.
    project_data_detail::resetLines(lines);
    refuseNewer(version, 1);
    objects(ar, lines.lines);
    objects(ar, lines.vertices);
    ar >> lines.optimizationID;
    // The lines are welded to their vertices below: every index must name one.
    refuseDamaged(!ox1_stream::documentValid(lines));
    // A result other than 1 from building the tree counts as damage. The lines are set up only
    // after this and the index check, since the loop below uses vertex1 and vertex2 as subscripts
    // without a test of its own.
    refuseDamaged(lines.initVertexTree() != 1);
    for (auto& line : lines.lines)
        line.init(lines.vertices[static_cast<std::size_t>(line.vertex1)].position,
                  lines.vertices[static_cast<std::size_t>(line.vertex2)].position);
    // Reset once the lines have been set up, so a document fresh from the file counts as
    // unchanged.
    lines.modified = false;
}

// ---------------------------------------------------------------------------
// Areas

void serialize(Archive& ar, AreaTriangle& triangle, const unsigned int version)
{
    refuseNewer(version, 1);
    bare(ar, triangle.vertexIds);
    ar >> triangle.tag;
}

void serialize(Archive& ar, GasProperties& gas, const unsigned int version)
{
    refuseNewer(version, 1);
    ar >> gas.volumetricMass >> gas.dynamicViscosity >> gas.gasConductivity >> gas.specificThermalCapacity;
}

void serialize(Archive& ar, LegacyMaterial& material, const unsigned int version)
{
    refuseNewer(version, 3);
    ar >> material.type >> material.conductivity >> material.emissivity;
    // This member stands between the emissivity and the name, not at the end. A version 2 record
    // goes from emissivity straight to the name and still has a stored colour; a version 1 record
    // has neither, and its colour is computed once the other members are there.
    if (version >= 3)
        ar >> material.vapourDiffusion;
    ar >> material.name >> material.gas >> material.flag;
    if (version >= 2)
        ar >> material.color;
    else
        material.computeColor();
}

void serialize(Archive& ar, Area& area, const unsigned int version)
{
    refuseNewer(version, 2);
    objects(ar, area.triangles);
    // Version 1 keeps a colour between the triangles and the material. It is read and dropped,
    // because without that the material would be read from the colour's bytes.
    if (version <= 1)
    {
        Colour dropped;
        ar >> dropped;
    }
    ar >> area.material;
}

void serialize(Archive& ar, BorderLine& line, const unsigned int version)
{
    refuseNewer(version, 4);
    // The base part is read as a Line object, so the Line loader runs and tests Line's own stored
    // version, not the version of this border line.
    ar >> static_cast<Line&>(line);
    ar >> line.lineKind;
    if (version >= 2)
        ar >> line.boundaryIndex;
    for (double& value : line.values)
        ar >> value;
    if (version >= 4)
        ar >> line.color;
    // Version 2 is covered by both tests: its stored index is read to move past it, then replaced
    // by the one derived from the kind. Version 1 has no stored index and gets the derived one;
    // from version 3 on the stored index stands.
    if (version <= 2)
        line.boundaryIndex = BorderLine::boundaryIndexOfKind(line.lineKind);
}

void serialize(Archive& ar, AreaBorder& border, const unsigned int version)
{
    refuseNewer(version, 2);
    objects(ar, border.lines);
    objects(ar, border.loops);
    ar >> border.material;
    // Version 1 stores no bounds; they are computed here, after the lines and loops have been
    // read.
    if (version >= 2)
        ar >> border.boundsMin >> border.boundsMax;
    else
        border.computeBounds();
}

void serialize(Archive& ar, AreaBorderLineID& id, const unsigned int version)
{
    refuseNewer(version, 1);
    ar >> id.borderIndex >> id.lineIndex;
}

void serialize(Archive& ar, AmbientLine& line, const unsigned int version)
{
    refuseNewer(version, 1);
    ar >> line.lineRef >> line.kind >> line.start >> line.end >> line.flag1 >> line.flag2;
}

void serialize(Archive& ar, BoundaryConditions& conditions, const unsigned int version)
{
    refuseNewer(version, 5);
    ar >> conditions.value1 >> conditions.value2;
    // Versions 1 and 2 end after the two values. A version 4 record adds kind, value3, mode and
    // color, while color2 keeps the value it had before the read.
    if (version >= 3)
        ar >> conditions.kind >> conditions.value3 >> conditions.mode;
    if (version >= 4)
        ar >> conditions.color;
    if (version >= 5)
        ar >> conditions.color2;
}

void serialize(Archive& ar, IntersectionInterval& interval, const unsigned int version)
{
    refuseNewer(version, 1);
    objects(ar, interval.materials);
    objects(ar, interval.points);
    ar >> interval.index1 >> interval.index2 >> interval.flag1 >> interval.flag2;
}

void serialize(Archive& ar, SectionLine& section, const unsigned int version)
{
    refuseNewer(version, 3);
    objects(ar, section.segments);
    objects(ar, section.analysisTypes);
    objects(ar, section.points);
    objects(ar, section.materials);
    objects(ar, section.intervals);
    // Version 1 has none of the three options and version 2 has the first two; those not stored
    // keep the values of the object passed in.
    if (version >= 2)
        ar >> section.option1 >> section.option2;
    if (version >= 3)
        ar >> section.option3;
}

void serialize(Archive& ar, Label& label, const unsigned int version)
{
    refuseNewer(version, 1);
    ar >> label.text >> label.color >> label.position >> label.kind;
}

void serialize(Archive& ar, AreasD& areas, const unsigned int version)
{
    areas.clear(true, false);
    refuseNewer(version, 9);
    objects(ar, areas.vertices);
    objects(ar, areas.areas);
    objects(ar, areas.areas2);
    objects(ar, areas.borders);
    objects(ar, areas.borderVertices);
    objects(ar, areas.borderLineIds);
    objects(ar, areas.ambientLines);
    objects(ar, areas.textLabels);
    ar >> areas.flowDirection;
    ar >> areas.settingValues[0] >> areas.settingValues[1] >> areas.settingValues[2];
    // The index order is not the order of the versions. A version 6 archive fills entries 0, 1, 2,
    // 4, 5 and 6 and skips 3, which keeps its value from the clearing above.
    if (version >= 8)
        ar >> areas.settingValues[3];
    if (version >= 5)
        ar >> areas.settingValues[4] >> areas.settingValues[5] >> areas.settingValues[6];
    ar >> areas.cavityModel >> areas.extraValues[0];
    if (version >= 2)
        ar >> areas.extraValues[1];
    if (version >= 3)
        ar >> areas.extraOption;
    if (version >= 4)
        objects(ar, areas.boundaryConditions);
    if (version >= 6)
        bare(ar, areas.indexList);
    if (version >= 7)
        objects(ar, areas.sectionLines);
    // The newer flag comes first in the stream: version 8 stores optionFlags[1] alone, version 9
    // stores both. Swapping these two reads would exchange the flags of version 9 archives.
    if (version >= 9)
        ar >> areas.optionFlags[0];
    if (version >= 8)
        ar >> areas.optionFlags[1];
    ar >> areas.cachedIndex1 >> areas.cachedIndex2;
    areas.modified = false;
    refuseDamaged(!ox1_stream::documentValid(areas));
    // Section lines get their own pass for non-finite points, the same test as for a section line
    // read on its own.
    for (const auto& section : areas.sectionLines)
        refuseDamaged(!sectionLineFinite(section));
    // Built last, from vertices that have passed the checks; a result other than 1 is treated as
    // damage.
    refuseDamaged(areas.initVertexTree() != 1);
}

// ---------------------------------------------------------------------------
// Simulation data

void serialize(Archive& ar, SimulationTriangle& triangle, const unsigned int /*version*/)
{
    // The element part is a nested object with class information of its own. The temporary record
    // points back at this triangle, so nothing has to be copied after the read.
    FemElementRecord element{&triangle};
    ar >> element;
}

void serialize(Archive& ar, PhiBoundary& boundary, const unsigned int /*version*/)
{
    ar >> boundary.node >> boundary.value;
}

void serialize(Archive& ar, QBoundary& boundary, const unsigned int /*version*/)
{
    loadIndexArray(ar, boundary.nodes);
    ar >> boundary.value;
}

void serialize(Archive& ar, HBoundary& boundary, const unsigned int /*version*/)
{
    loadIndexArray(ar, boundary.nodes);
    ar >> boundary.value1 >> boundary.value2;
}

void serialize(Archive& ar, Isotherm& isotherm, const unsigned int version)
{
    refuseNewer(version, 1);
    ar >> isotherm.value;
    objects(ar, isotherm.points);
}

void serialize(Archive& ar, SampledLabel& label, const unsigned int version)
{
    refuseNewer(version, 1);
    ar >> label.label >> label.sampleKind;
}

void serialize(Archive& ar, BoxDimensions& box, const unsigned int version)
{
    refuseNewer(version, 1);
    // The corners have no stored count; as many points are read as the model's array holds.
    for (Point& corner : box.corners)
        ar >> corner;
    ar >> box.kind;
}

void serialize(Archive& ar, BoundaryStats& stats, const unsigned int version)
{
    refuseNewer(version, 6);
    ar >> stats.m1 >> stats.m2;
    // Later members are spread through the record, so each test has to stay at its place. Version
    // 1 reads m1, m2, m6, m7 and m9; version 4 adds m10, m11 and m12; version 5 also has m4 and
    // m5; version 6 reads all twelve.
    if (version >= 6)
        ar >> stats.m3;
    if (version >= 5)
        ar >> stats.m4 >> stats.m5;
    ar >> stats.m6 >> stats.m7;
    if (version >= 6)
        ar >> stats.m8;
    ar >> stats.m9;
    if (version >= 4)
        ar >> stats.m10;
    if (version >= 2)
        ar >> stats.m11;
    if (version >= 3)
        ar >> stats.m12;
}

void serialize(Archive& ar, SimulationDataD& simulation, const unsigned int version)
{
    simulation.clear(true, false);
    refuseNewer(version, 9);
    objects(ar, simulation.nodes);
    bare(ar, simulation.nodeValues);
    // The outer list is an object of its class but the inner ones are bare, a mix that neither
    // bare nor objects reads, hence the separate body.
    ci::serialization::detail::loadCheckedCollectionObject<Archive, std::vector<std::vector<int>>,
                                                           IndexStripsBody>(ar, simulation.lineStrips);
    if (version >= 8)
        objects(ar, simulation.lineStripColors);
    objects(ar, simulation.triangleFlows);
    objects(ar, simulation.isotherms);
    ar >> simulation.mode;
    objects(ar, simulation.textLabels);
    if (version >= 2)
    {
        objects(ar, simulation.secondaryIsotherms);
        objects(ar, simulation.secondaryTextLabels);
    }
    if (version >= 9)
        objects(ar, simulation.sampledLabels);
    objects(ar, simulation.triangles);
    objects(ar, simulation.phiBoundaries);
    if (version >= 6)
        bare(ar, simulation.indexListA);
    objects(ar, simulation.qBoundaries);
    objects(ar, simulation.hBoundaries);
    if (version >= 3)
        bare(ar, simulation.indexListB);
    else
    {
        // Before version 3 a list of bools stood in this place. It needs the bool reader to step
        // over it, and indexListB stays as the clearing left it.
        std::vector<bool> dropped;
        bare(ar, dropped);
    }
    objects(ar, simulation.frameBoxes);
    objects(ar, simulation.panelBoxes);
    // Up to version 4 three more doubles precede the summary values. They are read and dropped;
    // otherwise the first three summary values would be taken from them.
    if (version <= 4)
    {
        double dropped[3];
        ar >> dropped[0] >> dropped[1] >> dropped[2];
    }
    for (double& value : simulation.summaryValues)
        ar >> value;
    ar >> simulation.l2d >> simulation.secondaryFlag >> simulation.secondaryValue;
    if (version >= 4)
    {
        bare(ar, simulation.indexListC);
        // Read through its own body, which fills a separate map first, so a failure among the
        // entries leaves boundaryStatsById as it was before this read.
        ci::serialization::detail::loadCheckedCollectionObject<Archive, std::map<int, BoundaryStats>,
                                                               BoundaryStatsMapBody>(
            ar, simulation.boundaryStatsById);
    }
    if (version >= 7)
        ar >> simulation.boundaryStats >> simulation.extraValue >> simulation.extraPoint;
    // Unlike the modified flag, which is reset below, this state is taken from the file, so
    // results saved as outdated are still outdated after loading.
    ar >> simulation.resultsOutdated;
    simulation.modified = false;
    refuseDamaged(!ox1_stream::documentValid(simulation, std::vector<int>()));
    // Must follow the validity check: the drawing data are derived from the nodes and index lists
    // just read.
    simulation.generateRenderingData();
}

} // namespace ci::heat_conduction_2d::first_generation

namespace ci::heat_conduction_2d::first_generation::px1_archive
{

void loadObject(Archive& ar, ConstructionLinesD& lines)
{
    ar >> lines;
}

void loadObject(Archive& ar, AreasD& areas)
{
    ar >> areas;
}

void loadObject(Archive& ar, SimulationDataD& simulation)
{
    ar >> simulation;
}

void loadObject(Archive& ar, std::vector<Line>& lines)
{
    objects(ar, lines);
    // No vertices come with this list, so there are no indices to check against them. Only the
    // lines built from the stored end points are tested, after the whole list has been read; an
    // empty list passes.
    for (const Line& line : lines)
        refuseDamaged(!finiteLine(line));
}

void loadObject(Archive& ar, SectionLine& section)
{
    // Nothing is cleared here, unlike for the three documents: options that an older version lacks
    // keep what the caller's object held, so it should be a fresh one.
    ar >> section;
    refuseDamaged(!sectionLineFinite(section));
}

} // namespace ci::heat_conduction_2d::first_generation::px1_archive
