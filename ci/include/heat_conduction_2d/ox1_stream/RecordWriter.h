/*
 * Turns documents into the byte layout that RecordReader takes back, appending to a ByteWriter
 * that the caller later writes to the file. A record starts with its version constant, followed by
 * the fields in the order in which the reader's branches for that version consume them; lists
 * start with a count. Nothing in the stream names a field, so a change in order, width or number
 * here needs a raised version and a matching branch in the reader. The methods change no document
 * and report no status.
 */
#pragma once

// Writes the records of the first-generation stream in their newest versions.

#include "heat_conduction_2d/areas_def/Areas.h"
#include "heat_conduction_2d/construction_lines_def/ConstructionLines.h"
#include "heat_conduction_2d/ox1_stream/RecordVersions.h"
#include "heat_conduction_2d/ox1_stream/StreamBytes.h"
#include "heat_conduction_2d/simulation_data_def/SimulationData.h"
#include "heat_conduction_2d/summary_data/SummaryData.h"

namespace ci::heat_conduction_2d::first_generation::ox1_stream
{

template <class T, class V, class F, class C> class RecordWriter
{
public:
    using Lines = ConstructionLines<T, V, F, C>;
    using AreasDocument = Areas<T, V, F, C>;
    using Simulation = SimulationData<T, V, F, C>;
    using Vertex = typename Lines::Vertex;
    using Line = typename Lines::Line;
    using Material = typename AreasDocument::Material;
    using AreaBorder = typename AreasDocument::AreaBorder;
    using Label = TextLabel<V, C>;

    explicit RecordWriter(ByteWriter& out) : m_out(out) {}

    void summary(const SummaryData<T>& summary)
    {
        m_out.int32(summaryVersion);
        for (const T value : summary.summaryValues)
            m_out.float64(value);
        // The order of this list is the stream order, and panelWidth is followed directly by
        // frameWidth, as the reader expects of version 3.
        for (const T value : {summary.l2d, summary.panelWidth, summary.frameWidth, summary.uf})
            m_out.float64(value);
    }

    // The vertex tree, the selection and the modified flag are not stored; the tree is rebuilt on
    // loading.
    void constructionLines(const Lines& lines)
    {
        m_out.int32(constructionLinesVersion);
        list(lines.lines, [this](const Line& line) { this->line(line); });
        list(lines.vertices, [this](const Vertex& vertex) { this->vertex(vertex); });
        m_out.int32(lines.optimizationID);
    }

    void areas(const AreasDocument& areas)
    {
        m_out.int32(areasVersion);
        list(areas.vertices, [this](const Vertex& vertex) { this->vertex(vertex); });
        // The two area lists share one layout and follow each other, areas first.
        for (const auto* areaList : {&areas.areas, &areas.areas2})
            list(*areaList,
                 [this](const typename AreasDocument::Area& area)
                 {
                     m_out.int32(areaVersion);
                     list(area.triangles,
                          [this](const typename AreasDocument::Triangle& triangle)
                          {
                              m_out.int32(areaTriangleVersion);
                              // Exactly three ids are written, because the reader takes three
                              // without a count. A triangle with ids 4 and 9 is stored as 4, 9,
                              // -1; ids beyond the third are left out.
                              for (std::size_t i = 0; i < 3; ++i)
                                  m_out.int32(i < triangle.vertexIds.size() ? triangle.vertexIds[i] : -1);
                              m_out.int32(triangle.tag);
                          });
                     material(area.material);
                 });
        list(areas.borders, [this](const AreaBorder& border) { this->border(border); });
        list(areas.borderVertices, [this](const Vertex& vertex) { this->vertex(vertex); });
        list(areas.borderLineIds,
             [this](const typename AreasDocument::AreaBorderLineID& id)
             {
                 m_out.int32(borderLineIdVersion);
                 m_out.int32(id.borderIndex);
                 m_out.int32(id.lineIndex);
             });
        // Groups are nested lists, so an empty group still writes its count and keeps the
        // positions of the groups after it.
        list(areas.ambientLines,
             [this](const std::vector<typename AreasDocument::AmbientLine>& group)
             {
                 list(group,
                      [this](const typename AreasDocument::AmbientLine& line)
                      {
                          // Two versions in a row: one for the ambient line, one for the line
                          // reference inside it.
                          m_out.int32(ambientLineVersion);
                          m_out.int32(ambientLineIdVersion);
                          m_out.int32(line.lineRef.borderIndex);
                          m_out.int32(line.lineRef.lineIndex);
                          m_out.int32(line.kind);
                          point(line.start);
                          point(line.end);
                          m_out.byte(line.flag1);
                          m_out.byte(line.flag2);
                      });
             });
        point(areas.flowDirection);
        m_out.int32(areas.option);
        m_out.int32(areas.cachedIndex1);
        m_out.int32(areas.cachedIndex2);
        labels(areas.textLabels);
        // Index 3 is left out. The reader takes the six values in three steps, 0 and 1, then 2,
        // then 4 to 6, so they have to stay in this order.
        for (const int i : {0, 1, 2, 4, 5, 6})
            m_out.float64(areas.settingValues[i]);
        m_out.int32(areas.cavityModel);
        // Of extraValues and of optionFlags below, the element at index 1 alone is stored.
        m_out.float64(areas.extraValues[1]);
        m_out.int32(areas.extraOption);
        m_out.byte(areas.optionFlags[1]);
    }

    // Writes the layout of version 11, so the old element triples kept in legacyElements are not
    // saved again.
    void simulation(const Simulation& simulation)
    {
        m_out.int32(simulationVersion);
        list(simulation.nodes, [this](const V& node) { point(node); });
        list(simulation.triangles,
             [this](const typename Simulation::Triangle& triangle)
             {
                 for (const std::uint32_t node : triangle.nodes)
                     m_out.uint32(node);
                 // Filler between nodes and value that the reader skips: 12 + 4 + 8 gives the 24
                 // bytes it counts per triangle. The boundaries below need the same gap to reach
                 // 16.
                 m_out.zeros(4);
                 m_out.float64(triangle.value);
             });
        list(simulation.phiBoundaries,
             [this](const typename Simulation::PhiBoundary& boundary)
             {
                 m_out.uint32(boundary.node);
                 m_out.zeros(4);
                 m_out.float64(boundary.value);
             });
        list(simulation.qBoundaries,
             [this](const typename Simulation::QBoundary& boundary)
             {
                 for (const std::uint32_t node : boundary.nodes)
                     m_out.uint32(node);
                 m_out.float64(boundary.value);
             });
        list(simulation.hBoundaries,
             [this](const typename Simulation::HBoundary& boundary)
             {
                 for (const std::uint32_t node : boundary.nodes)
                     m_out.uint32(node);
                 m_out.float64(boundary.value1);
                 m_out.float64(boundary.value2);
             });
        list(simulation.indexListB, [this](int value) { m_out.int32(value); });
        list(simulation.nodeValues, [this](T value) { m_out.float64(value); });
        // Strips are lists within a list: {1, 2, 3} and {4, 5} become 2, 3, 1, 2, 3, 2, 4, 5, the
        // leading 2 being the number of strips.
        list(simulation.lineStrips,
             [this](const std::vector<int>& strip) { list(strip, [this](int node) { m_out.int32(node); }); });
        list(simulation.triangleFlows, [this](const V& flow) { point(flow); });
        isotherms(simulation.isotherms);
        isotherms(simulation.secondaryIsotherms);
        labels(simulation.secondaryTextLabels);
        m_out.int32(simulation.mode);
        for (const T value : simulation.summaryValues)
            m_out.float64(value);
        m_out.float64(simulation.l2d);
        // Frame boxes must come before panel boxes; the records look alike, so a swap would be
        // read back without an error.
        for (const auto* boxes : {&simulation.frameBoxes, &simulation.panelBoxes})
            list(*boxes,
                 [this](const typename Simulation::BoxDimensions& box)
                 {
                     m_out.int32(boxVersion);
                     for (const V& corner : box.corners)
                         point(corner);
                     m_out.int32(box.kind);
                 });
        m_out.byte(simulation.secondaryFlag);
        m_out.float64(simulation.secondaryValue);
        m_out.byte(simulation.resultsOutdated);
        labels(simulation.textLabels);
    }

private:
    // An empty list still writes its count of 0, because the reader looks for one in any case.
    template <class List, class Write> void list(const List& elements, Write write)
    {
        m_out.count(elements.size());
        for (const auto& element : elements)
            write(element);
    }
    void point(const V& p)
    {
        m_out.float64(p.x);
        m_out.float64(p.y);
    }
    // The count includes the terminating null and characters take 32 bits whatever the width of
    // wchar_t. "ab" becomes 3, 4, 97, 98, 0, or 20 bytes; an empty text becomes 1, 4, 0.
    void text(const std::wstring& value)
    {
        m_out.uint32(static_cast<std::uint32_t>(value.size() + 1));
        m_out.uint32(4);
        for (const wchar_t c : value)
            m_out.uint32(static_cast<std::uint32_t>(c));
        m_out.uint32(0);
    }
    // Serves construction lines, border lines and loops alike. The ends are stored next to the
    // vertex indices, though the loader resets those of construction lines from their vertices.
    void line(const Line& line)
    {
        m_out.int32(lineVersion);
        m_out.int32(line.vertex1);
        m_out.int32(line.vertex2);
        point(line.v1);
        point(line.v2);
    }
    void vertex(const Vertex& vertex)
    {
        m_out.int32(vertexVersion);
        point(vertex.position);
        // The reference position and the selection are left out, as the reader sets them itself.
        list(vertex.lineIds, [this](int id) { m_out.int32(id); });
    }
    void material(const Material& material)
    {
        m_out.int32(materialVersion);
        m_out.int32(material.type);
        m_out.float64(material.conductivity);
        m_out.float64(material.emissivity);
        text(material.name);
        // Gas data is written whatever the material type, since the reader expects it from
        // material version 2 on without looking at the type.
        m_out.int32(gasVersion);
        const auto& gas = material.gas;
        for (const T value :
             {gas.volumetricMass, gas.dynamicViscosity, gas.gasConductivity, gas.specificThermalCapacity})
            m_out.float64(value);
        m_out.byte(material.flag);
        colour(material.color);
    }
    void colour(const C& c)
    {
        for (const F component : {c.x, c.y, c.z, c.w})
            m_out.float32(component);
    }
    void border(const AreaBorder& border)
    {
        m_out.int32(borderVersion);
        list(border.lines,
             [this](const typename AreaBorder::BorderLine& line)
             {
                 m_out.int32(borderLineVersion);
                 // Puts a full line record, with its own version, inside the border line record.
                 this->line(line);
                 m_out.int32(line.lineKind);
                 for (const T value : line.values)
                     m_out.float64(value);
                 m_out.int32(line.boundaryIndex);
             });
        list(border.loops, [this](const std::vector<Line>& loop)
             { list(loop, [this](const Line& line) { this->line(line); }); });
        material(border.material);
        // Stored bounds spare the reader the computation it does for version 1 borders.
        point(border.boundsMin);
        point(border.boundsMax);
    }
    void labels(const std::vector<Label>& labels)
    {
        list(labels,
             [this](const Label& label)
             {
                 m_out.int32(textLabelVersion);
                 // Going through c_str cuts the text at its first null, so the stored count
                 // matches the characters up to the terminator.
                 text(std::wstring(label.text.c_str()));
                 // Takes up the 16 bytes that the reader skips for a version 4 label.
                 colour(label.color);
                 point(label.position);
                 m_out.int32(label.kind);
             });
    }
    void isotherms(const std::vector<typename Simulation::Isotherm>& isotherms)
    {
        list(isotherms,
             [this](const typename Simulation::Isotherm& isotherm)
             {
                 m_out.int32(isothermVersion);
                 m_out.float64(isotherm.value);
                 list(isotherm.points, [this](const V& p) { point(p); });
             });
    }

    // Borrowed from the caller, who collects the bytes from it after the last record.
    ByteWriter& m_out;
};

} // namespace ci::heat_conduction_2d::first_generation::ox1_stream
