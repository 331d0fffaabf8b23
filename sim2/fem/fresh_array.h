#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <type_traits>

namespace sim::fem
{

// An array whose elements start unset: the passes that fill it write each
// element first, on the runner's threads, so that its pages are first touched
// there rather than by a fill on the calling thread. It is raw storage, so not
// even a type whose default constructor clears it (a matrix entry) is written
// here.
template <class X> class fresh_array
{
    static_assert(std::is_trivially_destructible<X>::value && std::is_trivially_copyable<X>::value,
                  "the elements are never destroyed one by one");

public:
    void allocate(std::size_t count) { m_data.reset(static_cast<X*>(::operator new(count * sizeof(X)))); }
    void release() { m_data.reset(); }
    bool empty() const { return !m_data; }
    X* data() { return m_data.get(); }
    const X* data() const { return m_data.get(); }

private:
    struct storage_delete
    {
        void operator()(X* p) const { ::operator delete(p); }
    };
    std::unique_ptr<X, storage_delete> m_data;
};

} // namespace sim::fem
