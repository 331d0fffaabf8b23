/*
 * Turns the bytes of a stream back into documents, one nested record at a time. A record opens
 * with its own version, which decides the fields that follow, their width and what has to be
 * passed over. All methods advance the one shared ByteReader, so the order of the calls is the
 * format itself: a field read too early, too late or not at all shifts everything after it. List
 * elements are read by callbacks handed to list, which lets records nest. areas and simulation
 * return their version so that the caller can finish the derived members after checking indices.
 */
#pragma once

// Reads the records of the first-generation stream from bytes in memory, in
// every version up to the newest. Every count is bounded by the bytes left
// before anything is allocated; a short read, a negative count or version,
// and a newer record end the read with a StreamFailure.

#include "heat_conduction_2d/areas_def/Areas.h"
#include "heat_conduction_2d/construction_lines_def/ConstructionLines.h"
#include "heat_conduction_2d/ox1_stream/RecordVersions.h"
#include "heat_conduction_2d/ox1_stream/StreamBytes.h"
#include "heat_conduction_2d/simulation_data_def/SimulationData.h"
#include "heat_conduction_2d/summary_data/SummaryData.h"

#include "StringFile.h"

#include <algorithm>
#include <array>
#include <limits>

namespace ci::heat_conduction_2d::first_generation::ox1_stream
{

template <class T, class V, class F, class C> class RecordReader
{
public:
    using Lines = ConstructionLines<T, V, F, C>;
    using AreasDocument = Areas<T, V, F, C>;
    using Simulation = SimulationData<T, V, F, C>;
    using Vertex = typename Lines::Vertex;
    using Line = typename Lines::Line;
    using Material = typename AreasDocument::Material;
    using Area = typename AreasDocument::Area;
    using AreaBorder = typename AreasDocument::AreaBorder;
    using BorderLine = typename AreaBorder::BorderLine;
    using AmbientLine = typename AreasDocument::AmbientLine;
    using Label = TextLabel<V, C>;

    explicit RecordReader(ByteReader& in) : m_in(in) {}

    // Versions 0 to 2 hold a seventh value, dropped.
    SummaryData<T> summary()
    {
        const int version = m_in.version(summaryVersion);
        SummaryData<T> result;
        for (T& value : result.summaryValues)
            value = T(m_in.float64());
        result.l2d = T(m_in.float64());
        result.panelWidth = T(m_in.float64());
        // The dropped value lies between panelWidth and frameWidth, so the skip has to stay here;
        // otherwise frameWidth would take its 8 bytes.
        if (version <= 2)
            m_in.skip(8);
        result.frameWidth = T(m_in.float64());
        result.uf = T(m_in.float64());
        return result;
    }

    // The vertex tree and the segments are the caller's: they need the
    // indices checked first.
    void constructionLines(Lines& lines)
    {
        const int version = m_in.version(constructionLinesVersion);
        lines.lines.clear();
        lines.vertices.clear();
        lines.selectedLines.clear();
        lines.vertexTree.clear();
        lines.modified = false;
        // Stands for versions 0 and 1, which store a single byte where later ones store the ID.
        lines.optimizationID = -1;
        list(lines.lines, minLineBytes, [this](Line& line) { this->line(line); });
        // Up to version 2 a second line list follows the first, and below a second vertex list
        // follows the vertices. Both are parsed in full, as their elements vary in length with
        // their own versions and cannot be skipped by a fixed size.
        if (version <= 2)
            dropList<Line>(minLineBytes, [this](Line& line) { this->line(line); });
        list(lines.vertices, minVertexBytes, [this](Vertex& vertex) { this->vertex(vertex); });
        if (version <= 2)
            dropList<Vertex>(minVertexBytes, [this](Vertex& vertex) { this->vertex(vertex); });
        if (version >= 2)
            lines.optimizationID = m_in.int32();
        else
            m_in.skip(1);
    }

    // Reads everything up to the derived members (line kinds, cached index,
    // vertex tree), which the caller sets once the indices are checked.
    int areas(AreasDocument& areas)
    {
        // The conditions below add and drop fields by version, in stream order. A version 8
        // record, for example, gives option, both cached indices, labels, settingValues 0 to 2 and
        // cavityModel, then ends. Fields that a version lacks keep what clear leaves in them.
        const int version = m_in.version(areasVersion);
        areas.clear(true, false);
        list(areas.vertices, minVertexBytes, [this](Vertex& vertex) { this->vertex(vertex); });
        list(areas.areas, minAreaBytes, [this](Area& area) { this->area(area); });
        list(areas.areas2, minAreaBytes, [this](Area& area) { this->area(area); });
        borderLists(areas);
        // Up to version 3 a second set of borders comes here, and a second set of ambient groups
        // after the first. They go into throwaway objects just to reach the next field.
        if (version <= 3)
        {
            AreasDocument dropped;
            borderLists(dropped);
        }
        ambientGroups(areas.ambientLines);
        if (version <= 3)
        {
            std::vector<std::vector<AmbientLine>> dropped;
            ambientGroups(dropped);
        }
        areas.flowDirection = version <= 4 ? pointF() : point();
        if (version >= 7)
            areas.option = m_in.int32();
        // Two bytes stand here in old records, where version 4 and later hold the two cached
        // indices.
        if (version <= 3)
            m_in.skip(2);
        if (version >= 4)
        {
            areas.cachedIndex1 = m_in.int32();
            areas.cachedIndex2 = m_in.int32();
        }
        if (version >= 2)
            labels(areas.textLabels);
        if (version >= 3)
        {
            areas.settingValues[0] = T(m_in.float64());
            areas.settingValues[1] = T(m_in.float64());
        }
        if (version >= 6)
            areas.settingValues[2] = T(m_in.float64());
        // settingValues[3] is in no version of the record, hence the jump from index 2 to 4.
        if (version >= 11)
            for (int i = 4; i < 7; ++i)
                areas.settingValues[i] = T(m_in.float64());
        if (version >= 8)
            areas.cavityModel = m_in.int32();
        if (version >= 9)
        {
            areas.extraValues[1] = T(m_in.float64());
            areas.extraOption = m_in.int32();
        }
        if (version >= 12)
            areas.optionFlags[1] = m_in.byte();
        return version;
    }

    // Reads everything; old strip lists come back as node pairs in
    // segmentNodes for the caller to join once the indices are checked.
    int simulation(Simulation& simulation, std::vector<int>& segmentNodes)
    {
        // Versions decide both which lists exist and how wide their elements are. The byte sizes
        // passed to list are those of one stored element, so they must change together with the
        // fields read in the callback.
        const int version = m_in.version(simulationVersion);
        simulation.clear(true, false);
        segmentNodes.clear();
        list(simulation.nodes, 16, [this](V& node) { node = this->point(); });
        // Old records carry another list of node triples, 3 times 4 bytes each, between the nodes
        // and the triangles.
        if (version <= 3)
        {
            const std::size_t n = m_in.count(12);
            for (std::size_t i = 0; i < n; ++i)
            {
                std::array<std::int32_t, 3> element{};
                for (std::int32_t& node : element)
                    node = m_in.int32();
                simulation.legacyElements.push_back(element);
            }
        }
        const bool newForms = version >= 3;
        // Newer triangles take 12 bytes of nodes, 4 skipped and 8 of value, 24 in all; before
        // version 3 the skipped part is 16 bytes, which makes 36.
        list(simulation.triangles, newForms ? 24 : 36,
             [this, newForms](typename Simulation::Triangle& triangle)
             {
                 for (std::uint32_t& node : triangle.nodes)
                     node = m_in.uint32();
                 m_in.skip(newForms ? 4 : 16);
                 triangle.value = T(m_in.float64());
             });
        // Here the newer form is the longer one: 4 bytes of node, 4 skipped and 8 of value,
        // against 12 bytes without the gap.
        list(simulation.phiBoundaries, newForms ? 16 : 12,
             [this, newForms](typename Simulation::PhiBoundary& boundary)
             {
                 boundary.node = m_in.uint32();
                 if (newForms)
                     m_in.skip(4);
                 boundary.value = T(m_in.float64());
             });
        list(simulation.qBoundaries, 16,
             [this](typename Simulation::QBoundary& boundary)
             {
                 for (std::uint32_t& node : boundary.nodes)
                     node = m_in.uint32();
                 boundary.value = T(m_in.float64());
             });
        list(simulation.hBoundaries, 24,
             [this](typename Simulation::HBoundary& boundary)
             {
                 for (std::uint32_t& node : boundary.nodes)
                     node = m_in.uint32();
                 boundary.value1 = T(m_in.float64());
                 boundary.value2 = T(m_in.float64());
             });
        list(simulation.indexListB, 4, [this](int& value) { value = m_in.int32(); });
        list(simulation.nodeValues, 8, [this](T& value) { value = T(m_in.float64()); });
        // From version 6 on this is a list of strips, each with its own count, so an empty strip
        // takes just 4 bytes. Versions 4 and 5 hold one flat list of nodes, and earlier ones hold
        // nothing here.
        if (version >= 6)
            list(simulation.lineStrips, listCountBytes,
                 [this](std::vector<int>& strip)
                 { list(strip, 4, [this](int& node) { node = m_in.int32(); }); });
        else if (version >= 4)
            list(segmentNodes, 4, [this](int& node) { node = m_in.int32(); });
        list(simulation.triangleFlows, 16, [this](V& flow) { flow = this->point(); });
        isotherms(simulation.isotherms);
        if (version >= 10)
        {
            isotherms(simulation.secondaryIsotherms);
            labels(simulation.secondaryTextLabels);
        }
        if (version >= 5)
            simulation.mode = m_in.int32();
        // Both bounds matter: these 24 bytes are absent before version 9 and again from version
        // 11.
        if (version == 9 || version == 10)
            m_in.skip(24);
        for (T& value : simulation.summaryValues)
            value = T(m_in.float64());
        simulation.l2d = T(m_in.float64());
        // Versions up to 7 have 24 bytes in the place of the two box lists.
        if (version <= 7)
            m_in.skip(24);
        else
        {
            boxes(simulation.frameBoxes);
            boxes(simulation.panelBoxes);
        }
        // The byte has to be the left operand. Version 7 stores it but the flag still comes out
        // false; with the operands swapped, the byte would stay unread and secondaryValue would
        // start one byte early.
        if (version >= 7)
            simulation.secondaryFlag = m_in.byte() && version > 7;
        if (version >= 4)
            simulation.secondaryValue = T(m_in.float64());
        else
            m_in.skip(4);
        // Results from version 9 or older count as outdated whatever the byte says. As above, the
        // read comes first so that short-circuiting cannot leave the byte in the stream.
        simulation.resultsOutdated = m_in.byte() || version <= 9;
        if (version <= 2)
            m_in.skip(1);
        if (version >= 2)
            labels(simulation.textLabels);
        return version;
    }

private:
    // The count is checked against the bytes left before assign allocates: 1000 elements of at
    // least 16 bytes need 16000 bytes. A minimum above the true smallest size would refuse good
    // streams whose list lies near the end. Elements keep their stored order, which the indices in
    // other lists rely on.
    template <class E, class Read> void list(std::vector<E>& out, std::size_t minimumBytes, Read read)
    {
        const std::size_t n = m_in.count(minimumBytes);
        out.assign(n, E{});
        for (E& element : out)
            read(element);
    }
    // Reads a list for its effect on the position alone and throws the elements away.
    template <class E, class Read> void dropList(std::size_t minimumBytes, Read read)
    {
        std::vector<E> dropped;
        list(dropped, minimumBytes, read);
    }

    V point()
    {
        const T x = T(m_in.float64());
        return V{x, T(m_in.float64())};
    }
    V pointF()
    {
        const T x = T(m_in.float32());
        return V{x, T(m_in.float32())};
    }
    C colour()
    {
        C c;
        c.x = F(m_in.float32());
        c.y = F(m_in.float32());
        c.z = F(m_in.float32());
        c.w = F(m_in.float32());
        return c;
    }
    // The string loader works on plain pointers, so the position is taken out of m_in and put back
    // afterwards. Without setCursor the next field would be read from the start of the string
    // again.
    std::wstring text()
    {
        std::wstring value;
        const char* cursor = reinterpret_cast<const char*>(m_in.cursor());
        if (!ci::loadStringFromBuffer(value, cursor, cursor + m_in.remaining()))
            throw StreamFailure{statusDamaged};
        m_in.setCursor(reinterpret_cast<const unsigned char*>(cursor));
        return value;
    }

    void line(Line& line)
    {
        const int version = m_in.version(lineVersion);
        line.vertex1 = m_in.int32();
        line.vertex2 = m_in.int32();
        // Two named values fix the order of the reads. As arguments of init the calls could run in
        // either order and swap the ends. Version 1 ends are 32-bit floats, so a line takes 28
        // bytes there and 44 in newer versions.
        const V p1 = version <= 1 ? pointF() : point();
        const V p2 = version <= 1 ? pointF() : point();
        line.init(p1, p2);
    }
    void vertex(Vertex& vertex)
    {
        const int version = m_in.version(vertexVersion);
        vertex.position = version <= 1 ? pointF() : point();
        list(vertex.lineIds, 4, [this](int& id) { id = m_in.int32(); });
        // Neither the reference position nor the selection is stored; a vertex starts out
        // unselected, with its position as reference.
        vertex.referencePosition = vertex.position;
        vertex.selected = false;
    }
    // The oldest form holds 32-bit values and the name; gas data came with version 2, 64-bit
    // values with 3, the flag with 4 and the colour with 5. The gas part has its own version, so
    // its value width does not follow that of the material.
    void material(Material& material)
    {
        const int version = m_in.version(materialVersion);
        material.type = m_in.int32();
        material.conductivity = version <= 2 ? T(m_in.float32()) : T(m_in.float64());
        material.emissivity = version <= 2 ? T(m_in.float32()) : T(m_in.float64());
        material.name = text();
        if (version >= 2)
        {
            const int gasRecord = m_in.version(gasVersion);
            auto& gas = material.gas;
            for (T* value : {&gas.volumetricMass, &gas.dynamicViscosity, &gas.gasConductivity,
                             &gas.specificThermalCapacity})
                *value = gasRecord <= 1 ? T(m_in.float32()) : T(m_in.float64());
        }
        if (version >= 4)
            material.flag = m_in.byte();
        if (version >= 5)
            material.color = colour();
        else
            material.computeColor();
    }
    void area(Area& area)
    {
        // The version is not needed for a choice, but the call moves past its 4 bytes and refuses
        // a newer record.
        m_in.version(areaVersion);
        list(area.triangles, minAreaTriangleBytes,
             [this](typename AreasDocument::Triangle& triangle)
             {
                 m_in.version(areaTriangleVersion);
                 triangle.vertexIds.resize(3);
                 for (int& id : triangle.vertexIds)
                     id = m_in.int32();
                 triangle.tag = m_in.int32();
             });
        material(area.material);
    }
    void borderLine(BorderLine& line)
    {
        const int version = m_in.version(borderLineVersion);
        // The parameter hides the method of the same name, hence this->. A border line embeds a
        // complete line record with a version of its own.
        this->line(line);
        line.lineKind = m_in.int32();
        for (T& value : line.values)
            value = version <= 1 ? T(m_in.float32()) : T(m_in.float64());
        if (version >= 3)
            line.boundaryIndex = m_in.int32();
        else if (version == 2)
            line.boundaryIndex = BorderLine::boundaryIndexOfKind(line.lineKind);
    }
    void border(AreaBorder& border)
    {
        const int version = m_in.version(borderVersion);
        list(border.lines, minBorderLineBytes, [this](BorderLine& line) { borderLine(line); });
        list(border.loops, listCountBytes,
             [this](std::vector<Line>& loop)
             { list(loop, minLineBytes, [this](Line& line) { this->line(line); }); });
        material(border.material);
        if (version >= 2)
        {
            border.boundsMin = point();
            border.boundsMax = point();
            return;
        }
        // Version 1 has no stored bounds; they are computed once the lines and loops are in place.
        border.computeBounds();
    }
    // The three lists belong together: lineIds of a border vertex are positions in borderLineIds,
    // whose entries name a border and a line within it. Reading one without the others would leave
    // these references pointing nowhere.
    void borderLists(AreasDocument& areas)
    {
        list(areas.borders, minBorderBytes, [this](AreaBorder& border) { this->border(border); });
        list(areas.borderVertices, minVertexBytes, [this](Vertex& vertex) { this->vertex(vertex); });
        list(areas.borderLineIds, minBorderLineIdBytes,
             [this](typename AreasDocument::AreaBorderLineID& id)
             {
                 m_in.version(borderLineIdVersion);
                 id.borderIndex = m_in.int32();
                 id.lineIndex = m_in.int32();
             });
    }
    void ambientGroups(std::vector<std::vector<AmbientLine>>& groups)
    {
        list(groups, listCountBytes,
             [this](std::vector<AmbientLine>& group)
             { list(group, minAmbientLineBytes, [this](AmbientLine& line) { ambientLine(line); }); });
    }
    void ambientLine(AmbientLine& line)
    {
        const int version = m_in.version(ambientLineVersion);
        // A second version follows directly, that of the embedded line reference.
        m_in.version(ambientLineIdVersion);
        line.lineRef.borderIndex = m_in.int32();
        line.lineRef.lineIndex = m_in.int32();
        line.kind = m_in.int32();
        line.start = version <= 3 ? pointF() : point();
        line.end = version <= 3 ? pointF() : point();
        if (version >= 2)
            line.flag1 = m_in.byte();
        if (version >= 3)
            line.flag2 = m_in.byte();
    }
    void labels(std::vector<Label>& labels)
    {
        list(labels, minTextLabelBytes, [this](Label& label) { this->label(label); });
    }
    // Label colours are not kept: every label reads back transparent black.
    void label(Label& label)
    {
        const int version = m_in.version(textLabelVersion);
        label.text = text();
        // The colour takes 16 bytes from version 4 on and 12 before; a wrong size here would shift
        // the position.
        m_in.skip(version >= 4 ? 16 : 12);
        label.color = C{};
        label.position = version <= 2 ? pointF() : point();
        if (version <= 1)
            m_in.skip(8);
        label.kind = m_in.int32();
    }
    void isotherms(std::vector<typename Simulation::Isotherm>& isotherms)
    {
        list(isotherms, minIsothermBytes,
             [this](typename Simulation::Isotherm& isotherm)
             {
                 const int version = m_in.version(isothermVersion);
                 isotherm.value = T(m_in.float64());
                 // The point size follows the version: 10 old points take 80 bytes, and asking for
                 // 16 bytes each would demand 160 and could refuse a good stream.
                 list(isotherm.points, version <= 1 ? 8 : 16,
                      [this, version](V& p) { p = version <= 1 ? pointF() : point(); });
             });
    }
    void boxes(std::vector<typename Simulation::BoxDimensions>& boxes)
    {
        // A box has one fixed size of 72 bytes: 4 for the version, 64 for the corners and 4 for
        // the kind.
        list(boxes, minBoxBytes,
             [this](typename Simulation::BoxDimensions& box)
             {
                 m_in.version(boxVersion);
                 for (V& corner : box.corners)
                     corner = point();
                 box.kind = m_in.int32();
             });
    }

    // Borrowed from the caller and holding the read position, so it must outlive this object.
    ByteReader& m_in;
};

} // namespace ci::heat_conduction_2d::first_generation::ox1_stream
