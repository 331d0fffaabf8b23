#pragma once

// A stream buffer that digests every byte written into it (64-bit FNV-1a)
// and, when given one, passes the bytes on to another buffer. The project
// document tells its saved state from an edited one by the digest of what it
// writes; a save digests the file's bytes on their way out.

#include <cstdint>
#include <streambuf>

namespace Veltrin
{

class StateFingerprint : public std::streambuf
{
public:
    // `next`, when not null, receives the bytes as well and must outlive this buffer.
    explicit StateFingerprint(std::streambuf* next = nullptr) : m_next(next) {}

    std::uint64_t digest() const { return m_digest; }

protected:
    int_type overflow(int_type c) override
    {
        if (traits_type::eq_int_type(c, traits_type::eof()))
            return traits_type::not_eof(c);
        const char byte = traits_type::to_char_type(c);
        return xsputn(&byte, 1) == 1 ? c : traits_type::eof();
    }

    std::streamsize xsputn(const char* bytes, std::streamsize count) override
    {
        const std::streamsize passed = m_next ? m_next->sputn(bytes, count) : count;
        for (std::streamsize i = 0; i < passed; ++i)
        {
            m_digest ^= static_cast<unsigned char>(bytes[i]);
            m_digest *= 1099511628211ULL;
        }
        return passed;
    }

    int sync() override { return m_next ? m_next->pubsync() : 0; }

private:
    std::streambuf* m_next;
    std::uint64_t m_digest = 14695981039346656037ULL;
};

} // namespace Veltrin
