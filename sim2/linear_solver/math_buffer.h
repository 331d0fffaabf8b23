#pragma once

#include "torviMKL.h"

#include <cstddef>
#include <new>

namespace sim::linear_solver
{

// The text every solver throws (as a C string) when the math library cannot
// give it memory.
inline const char* const out_of_memory_text = "out of memory";

// An array from the math library's 16-byte-aligned allocator, returned to it on
// destruction. A refused allocation (the allocator throws std::bad_alloc)
// becomes the solvers' "out of memory"; nothing else is caught.
template <class T> class math_buffer
{
public:
    math_buffer() = default;

    explicit math_buffer(std::size_t count) { allocate(count); }

    math_buffer(const math_buffer&) = delete;
    math_buffer& operator=(const math_buffer&) = delete;

    math_buffer(math_buffer&& o) noexcept : m_data(o.m_data), m_size(o.m_size)
    {
        o.m_data = nullptr;
        o.m_size = 0;
    }

    math_buffer& operator=(math_buffer&& o) noexcept
    {
        if (this != &o)
        {
            reset();
            m_data = o.m_data;
            m_size = o.m_size;
            o.m_data = nullptr;
            o.m_size = 0;
        }
        return *this;
    }

    ~math_buffer() { reset(); }

    void allocate(std::size_t count)
    {
        reset();
        void* block = nullptr;
        try
        {
            // The allocator hands out a valid block for 0 bytes too; one element
            // keeps data() usable as an address for empty systems.
            block = mkl_malloc((count == 0 ? 1 : count) * sizeof(T), 16);
        }
        catch (const std::bad_alloc&)
        {
            throw out_of_memory_text;
        }
        m_data = static_cast<T*>(block);
        m_size = count;
    }

    void reset() noexcept
    {
        if (m_data)
            mkl_free(m_data);
        m_data = nullptr;
        m_size = 0;
    }

    T* data() { return m_data; }
    const T* data() const { return m_data; }
    std::size_t size() const { return m_size; }
    T& operator[](std::size_t i) { return m_data[i]; }
    const T& operator[](std::size_t i) const { return m_data[i]; }

private:
    T* m_data = nullptr;
    std::size_t m_size = 0;
};

// Asks the math library to release its internal buffers when a solve ends,
// whichever way it ends.
class math_buffers_release
{
public:
    math_buffers_release() = default;
    math_buffers_release(const math_buffers_release&) = delete;
    math_buffers_release& operator=(const math_buffers_release&) = delete;
    ~math_buffers_release() { mkl_free_buffers(); }
};

} // namespace sim::linear_solver
