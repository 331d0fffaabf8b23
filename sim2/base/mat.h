#pragma once

#include <array>
#include <type_traits>
#include <cstddef>

namespace sim
{

// A fixed-size dense R x C matrix stored row after row. The finite-element
// library uses it for points and conductivities (2 x 1), area coordinates
// (3 x 1) and single matrix or load entries (1 x 1).
template <class T, std::size_t R, std::size_t C>
class mat
{
public:
    using value_type = T;
    static constexpr std::size_t rows = R;
    static constexpr std::size_t cols = C;

    mat() : m_a{} {}

    // Column vectors and scalars are filled from their values in order.
    template <class... U, class = std::enable_if_t<sizeof...(U) == R * C && (R * C > 0)>>
    explicit mat(U... values) : m_a{static_cast<T>(values)...}
    {
    }

    T& operator()(std::size_t r, std::size_t c = 0) { return m_a[r * C + c]; }
    const T& operator()(std::size_t r, std::size_t c = 0) const { return m_a[r * C + c]; }
    T& operator[](std::size_t i) { return m_a[i]; }
    const T& operator[](std::size_t i) const { return m_a[i]; }

    mat& operator+=(const mat& o)
    {
        for (std::size_t i = 0; i < R * C; ++i)
            m_a[i] += o.m_a[i];
        return *this;
    }

    mat& operator-=(const mat& o)
    {
        for (std::size_t i = 0; i < R * C; ++i)
            m_a[i] -= o.m_a[i];
        return *this;
    }

    bool operator==(const mat& o) const { return m_a == o.m_a; }
    bool operator!=(const mat& o) const { return !(*this == o); }

private:
    std::array<T, R * C> m_a;
};

} // namespace sim
