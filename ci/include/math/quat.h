#pragma once

#include <cmath>

namespace ci::math
{

// A quaternion w + x i + y j + z k; rotations use unit quaternions. A new
// quaternion is the identity rotation.
template <class T> struct quat
{
    T w = T(1);
    T x{};
    T y{};
    T z{};

    constexpr quat() = default;
    constexpr quat(T w_, T x_, T y_, T z_) : w(w_), x(x_), y(y_), z(z_) {}

    constexpr quat operator+(const quat& o) const { return {w + o.w, x + o.x, y + o.y, z + o.z}; }
    constexpr quat operator-(const quat& o) const { return {w - o.w, x - o.x, y - o.y, z - o.z}; }
    constexpr quat operator-() const { return {-w, -x, -y, -z}; }
    constexpr quat operator*(T s) const { return {w * s, x * s, y * s, z * s}; }
    constexpr quat operator/(T s) const { return {w / s, x / s, y / s, z / s}; }

    // The four-component dot product.
    constexpr T dot(const quat& o) const { return w * o.w + x * o.x + y * o.y + z * o.z; }
    T length() const { return std::sqrt(dot(*this)); }

    constexpr bool operator==(const quat& o) const { return w == o.w && x == o.x && y == o.y && z == o.z; }
    constexpr bool operator!=(const quat& o) const { return !(*this == o); }
};

} // namespace ci::math
