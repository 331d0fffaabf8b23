#pragma once

// Periodic thermal characteristics of a plane component of homogeneous layers by the matrix method
// of EN ISO 13786 (clause 6 and annex C): each layer is a 2×2 complex transfer matrix built from its
// periodic penetration depth δ = sqrt(λ·T / (π·ρ·c)) and ξ = d/δ; a surface resistance is the matrix
// [[1, −Rs], [0, 1]]; the component's matrix from environment 1 to environment 2 is
// Z = Zs2 · Zn · … · Z1 · Zs1, so that (θ2, q2) = Z · (θ1, q1) with q counted from side 1 towards
// side 2. Side 1 is the internal side here and the layers are listed from it. The characteristics
// follow as Y11 = −Z11/Z12, Y22 = −Z22/Z12, Y12 = −1/Z12, f = |Y12|/U, Δt = T/(2π)·arg(Y12),
// κ1 = T/(2π)·|(Z11 − 1)/Z12| and κ2 = T/(2π)·|(Z22 − 1)/Z12|.

#include <array>
#include <cmath>
#include <complex>
#include <vector>

namespace Veltrin::test::iso13786
{

using Complex = std::complex<double>;
using Matrix = std::array<Complex, 4>; // row-major: Z11, Z12, Z21, Z22

struct Layer
{
    double thickness;    // m
    double conductivity; // W/(m·K)
    double density;      // kg/m³
    double specificHeat; // J/(kg·K)
};

inline Matrix multiply(const Matrix& a, const Matrix& b)
{
    return {a[0] * b[0] + a[1] * b[2], a[0] * b[1] + a[1] * b[3], a[2] * b[0] + a[3] * b[2],
            a[2] * b[1] + a[3] * b[3]};
}

inline double penetrationDepth(const Layer& layer, double period)
{
    const double pi = std::acos(-1.0);
    return std::sqrt(layer.conductivity * period / (pi * layer.density * layer.specificHeat));
}

inline Matrix layerMatrix(const Layer& layer, double period)
{
    const double delta = penetrationDepth(layer, period);
    const double xi = layer.thickness / delta;
    const double ch = std::cosh(xi), sh = std::sinh(xi), c = std::cos(xi), s = std::sin(xi);
    const Complex z11(ch * c, sh * s);
    const Complex z12 = -delta / (2.0 * layer.conductivity) * Complex(sh * c + ch * s, ch * s - sh * c);
    const Complex z21 = -layer.conductivity / delta * Complex(sh * c - ch * s, sh * c + ch * s);
    return {z11, z12, z21, z11};
}

inline Matrix surfaceMatrix(double resistance)
{
    return {1.0, -resistance, 0.0, 1.0};
}

struct Characteristics
{
    Matrix z;
    double u = 0.0;         // steady thermal transmittance, W/(m²·K)
    Complex y11, y22, y12;  // W/(m²·K)
    double decrement = 0.0; // f = |Y12| / U
    double timeShift = 0.0; // s, T/(2π)·arg(Y12)
    double kappa1 = 0.0;    // J/(m²·K)
    double kappa2 = 0.0;    // J/(m²·K)
};

// `layers` from side 1 (internal) to side 2 (external).
inline Characteristics characteristics(const std::vector<Layer>& layers, double rs1, double rs2,
                                       double period)
{
    Characteristics out;
    Matrix z = surfaceMatrix(rs1);
    double resistance = rs1 + rs2;
    for (const Layer& layer : layers)
    {
        z = multiply(layerMatrix(layer, period), z);
        resistance += layer.thickness / layer.conductivity;
    }
    z = multiply(surfaceMatrix(rs2), z);
    out.z = z;
    out.u = 1.0 / resistance;
    out.y11 = -z[0] / z[1];
    out.y22 = -z[3] / z[1];
    out.y12 = -1.0 / z[1];
    out.decrement = std::abs(out.y12) / out.u;
    const double pi = std::acos(-1.0);
    out.timeShift = period / (2.0 * pi) * std::arg(out.y12);
    out.kappa1 = period / (2.0 * pi) * std::abs((z[0] - 1.0) / z[1]);
    out.kappa2 = period / (2.0 * pi) * std::abs((z[3] - 1.0) / z[1]);
    return out;
}

} // namespace Veltrin::test::iso13786
