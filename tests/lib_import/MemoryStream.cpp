/*
 * Connects a MemoryStream to stdio through the fopencookie callbacks of glibc. Each callback gets
 * the stream back as its cookie and works on it directly, without a copy, so the stream must
 * outlive the file.
 */
#include "MemoryStream.h"

#include <algorithm>

namespace test_stream
{

namespace
{

ssize_t readMemory(void* cookie, char* buffer, size_t size)
{
    auto* stream = static_cast<MemoryStream*>(cookie);
    // A position past the end counts as the end, which keeps the unsigned subtraction from
    // wrapping; the result 0 tells stdio the data is over.
    const std::size_t n =
        std::min(size, stream->bytes.size() - std::min(stream->position, stream->bytes.size()));
    std::memcpy(buffer, stream->bytes.data() + stream->position, n);
    stream->position += n;
    return static_cast<ssize_t>(n);
}

int seekMemory(void* cookie, off64_t* offset, int whence)
{
    auto* stream = static_cast<MemoryStream*>(cookie);
    const off64_t base = whence == SEEK_SET   ? 0
                         : whence == SEEK_CUR ? static_cast<off64_t>(stream->position)
                                              : static_cast<off64_t>(stream->bytes.size());
    const off64_t target = base + *offset;
    // A refused seek leaves the position as it was.
    if (target < 0)
        return -1;
    stream->position = static_cast<std::size_t>(target);
    *offset = target;
    return 0;
}

int closeMemory(void* cookie)
{
    static_cast<MemoryStream*>(cookie)->closed = true;
    return 0;
}

} // namespace

std::FILE* openForReading(MemoryStream& stream)
{
    cookie_io_functions_t functions{};
    functions.read = readMemory;
    functions.seek = seekMemory;
    functions.close = closeMemory;
    return fopencookie(&stream, "rb", functions);
}

} // namespace test_stream
