#pragma once

// Loading first-generation streams from memory, and a project with every
// stored member set, for the stream tests.

#include "FirstGenerationInst.h"
#include "MemoryStream.h"

#include <string>

namespace stream_fixtures
{

using namespace ci::heat_conduction_2d::first_generation;

struct LoadResult
{
    int status = 0;
    bool closed = false;
    // Where the stream stood after a successful load.
    long position = -1;
};

inline LoadResult load(const std::string& bytes, ProjectDataD& project)
{
    test_stream::MemoryStream stream;
    stream.bytes = bytes;
    std::FILE* file = test_stream::openForReading(stream);
    LoadResult result;
    result.status = project.loadFromFile(file);
    result.closed = stream.closed;
    if (!result.closed)
    {
        result.position = std::ftell(file);
        std::fclose(file);
    }
    return result;
}

inline std::string save(ProjectDataD& project)
{
    return test_stream::writtenBytes([&project](std::FILE* file) { project.saveToFile(file); });
}

// Every member that the stream stores set to a value of its own.
void populate(ProjectDataD& project);

} // namespace stream_fixtures
