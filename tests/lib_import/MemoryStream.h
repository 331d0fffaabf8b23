#pragma once

// A stdio stream over bytes in memory that records whether it was closed, so
// tests can tell whether a reader closed the stream it was given.

#include <cstdio>
#include <cstring>
#include <string>

namespace test_stream
{

struct MemoryStream
{
    std::string bytes;
    std::size_t position = 0;
    bool closed = false;
};

// Reading and seeking; the caller closes the stream unless the reader did.
std::FILE* openForReading(MemoryStream& stream);

// The bytes a writer puts into a stream.
template <class Write> std::string writtenBytes(Write write)
{
    std::FILE* file = std::tmpfile();
    write(file);
    std::string bytes;
    std::fseek(file, 0, SEEK_END);
    bytes.resize(static_cast<std::size_t>(std::ftell(file)));
    std::rewind(file);
    const std::size_t got = std::fread(bytes.data(), 1, bytes.size(), file);
    bytes.resize(got);
    std::fclose(file);
    return bytes;
}

} // namespace test_stream
