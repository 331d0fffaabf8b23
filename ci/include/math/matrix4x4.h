#pragma once

#include "math/quat.h"
#include "math/vec3.h"

#include <algorithm>
#include <cmath>

namespace ci::math
{

// A 4 x 4 matrix stored as 16 values in the order OpenGL's load-matrix
// functions take them (element 4 i + j is row i, column j of a matrix that
// multiplies row vectors from the right; read as a matrix acting on column
// vectors, the same element is column i, row j). A new matrix is the identity.
//
// That is the column-major layout of the column-vector convention: the element
// of row r and column c sits at index 4 c + r, the translation at 12, 13, 14,
// and a point p maps to M p (see transform). The 3D model composes placements
// in that reading, each new step applied after the current one (M := X M).
//
// The rotations act on each group of four elements m[4i] .. m[4i+3]; read with
// column vectors they make M := R(angle) * M, the right-handed rotation about
// the axis applied after what M already holds.
template <class T> struct matrix4x4
{
    T m[16] = {T(1), T(0), T(0), T(0), T(0), T(1), T(0), T(0),
               T(0), T(0), T(1), T(0), T(0), T(0), T(0), T(1)};

    T* data() { return m; }
    const T* data() const { return m; }
    T& operator[](int i) { return m[i]; }
    const T& operator[](int i) const { return m[i]; }

    bool operator==(const matrix4x4& o) const { return std::equal(m, m + 16, o.m); }
    bool operator!=(const matrix4x4& o) const { return !(*this == o); }

    void rotate_x(const T& angle) { rotatePair(angle, 1, 2); }
    void rotate_y(const T& angle) { rotatePair(angle, 2, 0); }
    void rotate_z(const T& angle) { rotatePair(angle, 0, 1); }

    // M := M diag(sx, sy, sz, 1): the first three elements of every group of
    // four are multiplied by sx, sy and sz (the scale applied after M).
    void scale(const T& sx, const T& sy, const T& sz)
    {
        for (int i = 0; i < 16; i += 4)
        {
            m[i] *= sx;
            m[i + 1] *= sy;
            m[i + 2] *= sz;
        }
    }

    // The row-vector product: p (A * B) = (p A) B, so A acts first. Read with
    // column vectors (as OpenGL does) this is B A.
    matrix4x4 operator*(const matrix4x4& b) const
    {
        matrix4x4 r;
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j)
                r.m[4 * i + j] = m[4 * i] * b.m[j] + m[4 * i + 1] * b.m[4 + j] + m[4 * i + 2] * b.m[8 + j] +
                                 m[4 * i + 3] * b.m[12 + j];
        return r;
    }

    // The point (x, y, z, 1) mapped by the matrix read with column vectors,
    // w dropped (no division: the matrices of the model are affine).
    vec3<T> transform(const vec3<T>& p) const
    {
        return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
                m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
    }

    // The inverse of an affine matrix (last column (0, 0, 0, 1) within a small
    // tolerance, 3 x 3 block with a determinant of magnitude at least 1e-7):
    // the inverse block with the translation -t R^-1. Every other matrix gives
    // the identity, so that what is mapped through the result stays finite.
    matrix4x4 inverse() const
    {
        matrix4x4 r;
        const bool affine = std::abs(m[15] - T(1)) <= T(1e-5) && std::abs(m[3]) <= T(1e-6) &&
                            std::abs(m[7]) <= T(1e-5) && std::abs(m[11]) <= T(1e-5);
        if (!affine)
            return r;
        // Cofactors of the 3 x 3 block, transposed: the adjugate.
        const T c0 = m[5] * m[10] - m[6] * m[9];
        const T c1 = m[2] * m[9] - m[1] * m[10];
        const T c2 = m[1] * m[6] - m[2] * m[5];
        const T c4 = m[6] * m[8] - m[4] * m[10];
        const T c5 = m[0] * m[10] - m[2] * m[8];
        const T c6 = m[2] * m[4] - m[0] * m[6];
        const T c8 = m[4] * m[9] - m[5] * m[8];
        const T c9 = m[1] * m[8] - m[0] * m[9];
        const T c10 = m[0] * m[5] - m[1] * m[4];
        const T det = m[0] * c0 + m[1] * c4 + m[2] * c8;
        if (!(std::abs(det) >= T(1e-7)))
            return r;
        const T f = T(1) / det;
        r.m[0] = c0 * f;
        r.m[1] = c1 * f;
        r.m[2] = c2 * f;
        r.m[4] = c4 * f;
        r.m[5] = c5 * f;
        r.m[6] = c6 * f;
        r.m[8] = c8 * f;
        r.m[9] = c9 * f;
        r.m[10] = c10 * f;
        for (int j = 0; j < 3; ++j)
            r.m[12 + j] = -(m[12] * r.m[j] + m[13] * r.m[4 + j] + m[14] * r.m[8 + j]);
        return r;
    }

    // The unit quaternion (w, x, y, z) of the rotation held in the upper-left
    // 3 x 3 block. Through the trace while it is positive; otherwise through
    // the largest diagonal element, which keeps the divisor away from zero.
    void get_rotation(quat<T>& q) const
    {
        const T trace = m[0] + m[5] + m[10];
        if (trace > T(0))
        {
            const T w = std::sqrt(trace + T(1)) / T(2);
            q = {w, (m[6] - m[9]) / (T(4) * w), (m[8] - m[2]) / (T(4) * w), (m[1] - m[4]) / (T(4) * w)};
        }
        else if (m[0] >= m[5] && m[0] >= m[10])
        {
            const T x = std::sqrt(T(1) + m[0] - m[5] - m[10]) / T(2);
            q = {(m[6] - m[9]) / (T(4) * x), x, (m[1] + m[4]) / (T(4) * x), (m[2] + m[8]) / (T(4) * x)};
        }
        else if (m[5] >= m[10])
        {
            const T y = std::sqrt(T(1) + m[5] - m[0] - m[10]) / T(2);
            q = {(m[8] - m[2]) / (T(4) * y), (m[1] + m[4]) / (T(4) * y), y, (m[6] + m[9]) / (T(4) * y)};
        }
        else
        {
            const T z = std::sqrt(T(1) + m[10] - m[0] - m[5]) / T(2);
            q = {(m[1] - m[4]) / (T(4) * z), (m[2] + m[8]) / (T(4) * z), (m[6] + m[9]) / (T(4) * z), z};
        }
    }

private:
    // In every group of four: (a, b) := (c a - s b, s a + c b) for the
    // elements at offsets `first` and `second`.
    void rotatePair(const T& angle, int first, int second)
    {
        const T c = std::cos(angle);
        const T s = std::sin(angle);
        for (int i = 0; i < 16; i += 4)
        {
            const T a = m[i + first];
            const T b = m[i + second];
            m[i + first] = c * a - s * b;
            m[i + second] = s * a + c * b;
        }
    }
};

} // namespace ci::math
