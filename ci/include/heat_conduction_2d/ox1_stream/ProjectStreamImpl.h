/*
 * Saving builds the whole record in memory through RecordWriter and hands it to the file in one
 * write. Loading matches the header byte by byte, pulls the rest of the stream into memory and
 * parses it with RecordReader. Once a document is parsed, documentValid must pass before its
 * stored indices are followed to build vertex trees, end points, line kinds or strips. A
 * StreamFailure from any of these steps ends in one catch block, which closes the file and returns
 * the status.
 */
#pragma once

// The first-generation project stream: writing a project record and reading
// one back, with every count, index and position checked before it is used.

#include "heat_conduction_2d/project_data_def/ProjectData.h"

#include "ErrorReport.h"
#include "heat_conduction_2d/ox1_stream/DocumentChecks.h"
#include "heat_conduction_2d/ox1_stream/RecordReader.h"
#include "heat_conduction_2d/ox1_stream/RecordWriter.h"

#include <cstdio>
#include <string>

namespace ci::heat_conduction_2d::first_generation
{

namespace ox1_stream
{
// A stream longer than this after its header is refused as damaged rather
// than read into memory (the largest real projects are a few megabytes).
constexpr std::size_t maxStreamBytes = std::size_t(256) << 20;

// Takes the file over when a load fails: the caller must not close it again, whereas after a
// successful load it stays open. A failing close replaces the original status.
inline int closeAfterFailure(std::FILE* file, int status)
{
    if (std::fclose(file) != 0)
        return ci::errorReport(statusCloseFailed);
    return ci::errorReport(status);
}

// The rest of the stream, or false when it cannot be read or is too long.
inline bool readRest(std::FILE* file, std::string& bytes)
{
    constexpr std::size_t chunk = 1 << 16;
    bytes.clear();
    // The limit is tested by reading past it: 256 MiB is 4096 full chunks, so a stream of exactly
    // that size takes one more pass, gets 0 bytes and is accepted, while a single byte more is
    // refused.
    while (bytes.size() <= maxStreamBytes)
    {
        const std::size_t old = bytes.size();
        bytes.resize(old + chunk);
        const std::size_t got = std::fread(&bytes[old], 1, chunk, file);
        bytes.resize(old + got);
        if (got < chunk)
            return !std::ferror(file) && bytes.size() <= maxStreamBytes;
    }
    return false;
}

} // namespace ox1_stream

template <class T, class V, class F, class C> int ProjectData<T, V, F, C>::saveToFile(std::FILE* file)
{
    using namespace ox1_stream;
    ByteWriter out;
    RecordWriter<T, V, F, C> writer(out);
    // The explicit size keeps the terminating null out of the stream; the loader expects the
    // version right after fileHeaderSize bytes.
    out.raw(std::string(ox1_stream::fileHeader, fileHeaderSize));
    out.int32(projectVersion);
    writer.summary(simulationData.summary(boundingAreas.settingValues[4], boundingAreas.settingValues[6]));
    writer.constructionLines(constructionLines);
    writer.constructionLines(optimizedLines);
    for (const AreasDocument* areas : {&fillAreas, &boundingAreas, &simulationAreas})
        writer.areas(*areas);
    writer.simulation(simulationData);
    out.int32(static_cast<std::int32_t>(flowDirection));
    out.byte(optionFlag);

    for (Lines* lines : {&constructionLines, &optimizedLines})
        lines->modified = false;
    for (AreasDocument* areas : {&fillAreas, &boundingAreas, &simulationAreas})
        areas->modified = false;
    simulationData.modified = false;

    const std::string& bytes = out.bytes();
    return std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size() ? statusOk : ci::errorReport(0);
}

template <class T, class V, class F, class C> int ProjectData<T, V, F, C>::loadFromFile(std::FILE* file)
{
    using namespace ox1_stream;
    for (int i = 0; i < fileHeaderSize; ++i)
    {
        const int c = std::fgetc(file);
        if (c == EOF || c != static_cast<unsigned char>(ox1_stream::fileHeader[i]))
            return closeAfterFailure(file, statusNotAProject);
    }
    std::string bytes;
    if (!readRest(file, bytes))
        return closeAfterFailure(file, statusDamaged);

    const auto* begin = reinterpret_cast<const unsigned char*>(bytes.data());
    ByteReader in(begin, begin + bytes.size());
    RecordReader<T, V, F, C> reader(in);
    try
    {
        const int version = in.version(projectVersion);
        // Saving derives the summary from the simulation data, so the value is discarded here; the
        // call is still needed to move past its bytes.
        if (version >= 2)
            reader.summary();
        for (Lines* lines : {&constructionLines, &optimizedLines})
        {
            reader.constructionLines(*lines);
            if (!documentValid(*lines))
                throw StreamFailure{statusDamaged};
            const int status = lines->initVertexTree();
            if (status != statusOk)
                throw StreamFailure{status};
            // The stored end points give way to the positions of the vertices.
            for (auto& line : lines->lines)
                line.init(lines->vertices[static_cast<std::size_t>(line.vertex1)].position,
                          lines->vertices[static_cast<std::size_t>(line.vertex2)].position);
            lines->modified = false;
        }
        for (AreasDocument* areas : {&fillAreas, &boundingAreas, &simulationAreas})
        {
            const int areasRecord = reader.areas(*areas);
            if (!documentValid(*areas))
                throw StreamFailure{statusDamaged};
            if (areasRecord <= 9)
                propagateLineKinds(*areas);
            // Versions 4 to 12 do store a cachedIndex1, but it is given up in favour of -1.
            if (areasRecord <= 12)
                areas->cachedIndex1 = -1;
            const int status = areas->initVertexTree();
            if (status != statusOk)
                throw StreamFailure{status};
            areas->modified = false;
        }
        std::vector<int> segmentNodes;
        const int simulationRecord = reader.simulation(simulationData, segmentNodes);
        if (!documentValid(simulationData, segmentNodes))
            throw StreamFailure{statusDamaged};
        // Versions 4 and 5 store loose node pairs, joined here now that the check has passed; from
        // version 6 on the strips were read directly.
        if (simulationRecord == 4 || simulationRecord == 5)
            Lines::generateLineStrips(segmentNodes, simulationData.nodes, simulationData.lineStrips);
        simulationData.generateRenderingData();
        simulationData.modified = false;

        const std::int32_t direction = in.int32();
        // Stored directly as well, because setFlowDirection returns before storing anything when
        // currentStep is above 2.
        flowDirection = static_cast<FlowDirection>(direction);
        // When the vector read with boundingAreas disagrees with this direction, the call replaces
        // it and marks boundingAreas modified again, after the loop above cleared that flag.
        setFlowDirection(static_cast<FlowDirection>(direction));
        if (version >= 3)
            optionFlag = in.byte();
    }
    catch (const StreamFailure& failure)
    {
        return closeAfterFailure(file, failure.status);
    }
    // Leave the stream just past the record, as a record reader would.
    const long unread = static_cast<long>(in.remaining());
    if (unread > 0)
        std::fseek(file, -unread, SEEK_CUR);
    return statusOk;
}

template <class T, class V, class F, class C>
void ProjectData<T, V, F, C>::propagateLineKinds(AreasDocument& areas)
{
    for (auto& border : areas.borders)
    {
        if (border.material.type != 3 && border.material.type != 4)
            continue;
        for (const auto& line : border.lines)
        {
            // A line with the same two ends also touches vertex1, so the list of this one vertex
            // is enough to search.
            const auto& vertex = areas.borderVertices[static_cast<std::size_t>(line.vertex1)];
            for (const int id : vertex.lineIds)
            {
                const auto& ref = areas.borderLineIds[static_cast<std::size_t>(id)];
                auto& other = areas.borders[static_cast<std::size_t>(ref.borderIndex)]
                                  .lines[static_cast<std::size_t>(ref.lineIndex)];
                const bool sameEnds = (other.vertex1 == line.vertex1 && other.vertex2 == line.vertex2) ||
                                      (other.vertex1 == line.vertex2 && other.vertex2 == line.vertex1);
                if (sameEnds)
                    other.lineKind = line.lineKind;
            }
        }
    }
}

// Returns 0 when currentStep is above 2 and the direction is refused, otherwise 1, even if nothing
// changed. An unlisted direction is stored but leaves the vector alone.
template <class T, class V, class F, class C>
int ProjectData<T, V, F, C>::setFlowDirection(FlowDirection direction)
{
    if (currentStep > 2)
        return 0;
    flowDirection = direction;
    V vector{};
    switch (direction)
    {
    case FlowDown:
        vector = V{T(0), T(-1)};
        break;
    case FlowUp:
        vector = V{T(0), T(1)};
        break;
    case FlowRight:
        vector = V{T(1), T(0)};
        break;
    case FlowLeft:
        vector = V{T(-1), T(0)};
        break;
    default:
        return 1;
    }
    // An unchanged vector keeps cachedIndex2 and does not mark the document modified.
    if (boundingAreas.flowDirection.x == vector.x && boundingAreas.flowDirection.y == vector.y)
        return 1;
    boundingAreas.flowDirection = vector;
    boundingAreas.cachedIndex2 = -1;
    boundingAreas.modified = true;
    return 1;
}

} // namespace ci::heat_conduction_2d::first_generation
