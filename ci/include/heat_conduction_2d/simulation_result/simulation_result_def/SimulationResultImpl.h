#pragma once

// Member definitions of SimulationResult. Included by the instantiation unit in lib_core.

#include "heat_conduction_2d/simulation_result/SimulationResult.h"
#include "heat_conduction_2d/simulation_result/simulation_result_util/MiddleNodes.h"
#include "heat_conduction_2d/simulation_result/simulation_result_util/PolynomialCoefficients.h"

#include <cfloat>
#include <cmath>

namespace ci::heat_conduction_2d
{

template <class T> int SimulationResult<T>::getNumCoefficientsPerTriangle() const
{
    return this->degree == 1 ? 3 : (this->degree == 2 ? 6 : 0);
}

template <class T> int SimulationResult<T>::getNumDCoefficientsPerTriangle() const
{
    return this->degree == 1 ? 1 : (this->degree == 2 ? 3 : 0);
}

template <class T>
void SimulationResult<T>::initCoefficients(const std::vector<vec2_t>& nodes, const std::vector<triangle_t>& triangles,
                                           const std::vector<SimulationDataCycle>& cycles,
                                           const temperature_function& /*temperatureAt*/)
{
    if (this->coefficients_initialized || nodes.empty() || triangles.empty())
        return;
    const int degree = this->degree;
    std::vector<vec2_t> points = nodes;
    std::vector<int> nodeMap;
    MiddleNodeEdgeMap edges;
    if (degree == 2)
    {
        edges.reserve(triangles.size() * 3 / 2 + 16);
        points.reserve(nodes.size() + triangles.size() * 2);
    }
    triangles_extra_nodes.clear();
    generateMiddleNodes(degree, nodes, triangles, cycles, nodeMap, edges, points, triangles_extra_nodes,
                        this->radiative_cavities);
    triangles_extra_nodes.resize(triangles.size());

    vec2_t sum(0, 0);
    for (const auto& t : triangles)
        sum += nodes[t.index_0] + nodes[t.index_1] + nodes[t.index_2];
    coefficients_offset = sum / static_cast<T>(3 * triangles.size());

    const int m = getNumCoefficientsPerTriangle();
    auto& coefficients = this->coefficients;
    auto& temperatures = this->temperatures;
    coefficients.assign(static_cast<std::size_t>(m) * triangles.size(), T(0));
    std::vector<unsigned> groups;
    if (degree == 2)
        groups.reserve(6 * triangles.size());
    unsigned list[6];
    for (std::size_t t = 0; t < triangles.size(); ++t)
    {
        const triangle_t& triangle = triangles[t];
        list[0] = triangle.index_0;
        list[1] = triangle.index_1;
        list[2] = triangle.index_2;
        std::size_t count = 3;
        if (degree == 2)
        {
            if (triangles_extra_nodes.size() <= triangle.id || triangles_extra_nodes[triangle.id].empty())
                generateMiddleNodes(2, nodes, triangle, nodeMap, edges, points, triangles_extra_nodes);
            for (const unsigned n : triangles_extra_nodes[triangle.id])
                if (count < 6)
                    list[count++] = n;
        }
        for (std::size_t k = 0; k < count; ++k)
        {
            if (list[k] >= temperatures.size())
                temperatures.resize(static_cast<std::size_t>(list[k]) + 1, SimulationResultBase<T>::kUnknownTemperature);
            if (temperatures[list[k]] == SimulationResultBase<T>::kUnknownTemperature)
                temperatures[list[k]] = 0;
        }
        if (degree == 1)
        {
            const vec2_t p0 = nodes[list[0]] - coefficients_offset;
            const vec2_t p1 = nodes[list[1]] - coefficients_offset;
            const vec2_t p2 = nodes[list[2]] - coefficients_offset;
            const T t0 = temperatures[list[0]], t1 = temperatures[list[1]], t2 = temperatures[list[2]];
            const T d = p0.y * (p1.x - p2.x) + p0.x * (p2.y - p1.y) + p2.x * p1.y - p1.x * p2.y;
            T* c = &coefficients[3 * t];
            c[0] = (t0 * (p2.x * p1.y - p1.x * p2.y) + p0.y * (t2 * p1.x - t1 * p2.x) + p0.x * (t1 * p2.y - t2 * p1.y)) / d;
            c[1] = -(p0.y * (t2 - t1) - t2 * p1.y + t1 * p2.y + t0 * (p1.y - p2.y)) / d;
            c[2] = (t0 * (p1.x - p2.x) + p0.x * (t2 - t1) - t2 * p1.x + t1 * p2.x) / d;
        }
        else if (degree == 2)
        {
            if (count == 6)
                groups.insert(groups.end(), list, list + 6);
            else
                groups.insert(groups.end(), 6, list[0]); // a malformed list: a singular group, zeros
        }
    }
    if (degree == 2)
        sim::fem::computeQuadraticCoefficientsBatched(points, temperatures, groups, coefficients.data(),
                                                      vec2_t(-coefficients_offset.x, -coefficients_offset.y));
    this->coefficients_initialized = true;
}

template <class T>
void SimulationResult<T>::init(const std::vector<vec2_t>& nodes, const std::vector<triangle_t>& triangles,
                               const std::vector<SimulationDataCycle>& cycles, const temperature_function& temperatureAt)
{
    if (this->initialized || nodes.empty())
        return;
    initCoefficients(nodes, triangles, cycles, temperatureAt);
    const std::size_t n = triangles.size();
    auto& c = this->coefficients;
    auto& dx = this->dx_coefficients;
    auto& dy = this->dy_coefficients;
    if (this->degree == 1 || this->degree == 2)
    {
        const std::size_t m = static_cast<std::size_t>(getNumCoefficientsPerTriangle());
        const std::size_t md = static_cast<std::size_t>(getNumDCoefficientsPerTriangle());
        c.resize(m * n, T(0));
        dx.assign(md * n, T(0));
        dy.assign(md * n, T(0));
        for (std::size_t t = 0; t < n; ++t)
        {
            computeDxCoefficients(&c[m * t], &dx[md * t]);
            computeDyCoefficients(&c[m * t], &dy[md * t]);
        }
        flows.assign(3 * n, vec2_t(0, 0));
        for (const auto& cycle : cycles)
        {
            ci::math::vec2<double> lambda;
            cycle.getConductivity(lambda, 10.0);
            const vec2_t l(static_cast<T>(lambda.x), static_cast<T>(lambda.y));
            for (const unsigned t : cycle.triangle_indices)
            {
                if (t >= n)
                    continue;
                for (int k = 0; k < 3; ++k)
                {
                    if (this->degree == 1)
                        computeFlow1(&dx[t], &dy[t], l, flows[3 * t + k]);
                    else
                        computeFlow2(&dx[3 * t], &dy[3 * t], l, nodes[triangles[t].corner(k)], flows[3 * t + k]);
                }
            }
        }
    }
    this->initialized = true;
}

template <class T> T SimulationResult<T>::sampleTemperature(unsigned triangle, const vec2_t& p) const
{
    if (!this->initialized || this->degree <= 0)
        return 0;
    const std::size_t m = static_cast<std::size_t>(getNumCoefficientsPerTriangle());
    if (m == 0 || m * (static_cast<std::size_t>(triangle) + 1) > this->coefficients.size())
        return 0;
    const T* c = &this->coefficients[m * triangle];
    const T x = p.x - coefficients_offset.x;
    const T y = p.y - coefficients_offset.y;
    T value = c[0] + c[1] * x + c[2] * y;
    if (this->degree == 2)
        value += c[3] * x * x + c[4] * x * y + c[5] * y * y;
    return value;
}

template <class T> void SimulationResult<T>::computeFlow(const T* c, const vec2_t& l, const vec2_t& p, vec2_t& out) const
{
    if (this->degree == 1)
    {
        out = vec2_t(l.x * c[1], l.y * c[2]);
    }
    else if (this->degree == 2)
    {
        const T x = p.x - coefficients_offset.x;
        const T y = p.y - coefficients_offset.y;
        out = vec2_t(l.x * (c[1] + 2 * c[3] * x + c[4] * y), l.y * (c[2] + c[4] * x + 2 * c[5] * y));
    }
}

template <class T> void SimulationResult<T>::computeFlow1(const T* dx, const T* dy, const vec2_t& l, vec2_t& out) const
{
    out = vec2_t(l.x * dx[0], l.y * dy[0]);
}

template <class T>
void SimulationResult<T>::computeFlow2(const T* dx, const T* dy, const vec2_t& l, const vec2_t& p, vec2_t& out) const
{
    const T x = p.x - coefficients_offset.x;
    const T y = p.y - coefficients_offset.y;
    out = vec2_t(l.x * (dx[0] + dx[1] * x + dx[2] * y), l.y * (dy[0] + dy[1] * x + dy[2] * y));
}

template <class T> void SimulationResult<T>::computeDxCoefficients(const T* c, T* out) const
{
    if (this->degree == 1)
    {
        out[0] = c[1];
    }
    else if (this->degree == 2)
    {
        out[0] = c[1];
        out[1] = 2 * c[3];
        out[2] = c[4];
    }
}

template <class T> void SimulationResult<T>::computeDyCoefficients(const T* c, T* out) const
{
    if (this->degree == 1)
    {
        out[0] = c[2];
    }
    else if (this->degree == 2)
    {
        out[0] = c[2];
        out[1] = c[4];
        out[2] = 2 * c[5];
    }
}

template <class T>
bool SimulationResult<T>::getSegmentPointWithTemperature(const std::vector<vec2_t>& nodes, const triangle_t& triangle,
                                                         T temperature, int edge, vec2_t& out) const
{
    const vec2_t p0 = nodes[triangle.corner(edge)];
    const vec2_t p1 = nodes[triangle.corner((edge + 1) % 3)];
    vec2_t d = p1 - p0;
    T length = std::sqrt(d.dot(d));
    if (length != 0)
        d = d / length;
    else
        length = 0;
    if (this->degree != 2 || 6 * (static_cast<std::size_t>(triangle.id) + 1) > this->coefficients.size())
        return false;
    const T* c = &this->coefficients[6 * static_cast<std::size_t>(triangle.id)];
    const T qx = p0.x - coefficients_offset.x;
    const T qy = p0.y - coefficients_offset.y;
    const T a = c[3] * d.x * d.x + c[4] * d.x * d.y + c[5] * d.y * d.y;
    const T b = c[1] * d.x + c[2] * d.y + 2 * c[3] * qx * d.x + c[4] * (qx * d.y + qy * d.x) + 2 * c[5] * qy * d.y;
    const T atP0 = c[0] + c[1] * qx + c[2] * qy + c[3] * qx * qx + c[4] * qx * qy + c[5] * qy * qy;
    const T cc = atP0 - temperature;
    const T delta = b * b - 4 * a * cc;
    if (delta <= DBL_EPSILON || std::abs(2 * a) < DBL_EPSILON)
        return false;
    const T root = std::sqrt(delta);
    const T s1 = (-b + root) / (2 * a);
    if (s1 >= 0 && s1 <= length)
    {
        out = p0 + d * s1;
        return true;
    }
    const T s2 = (-b - root) / (2 * a);
    if (s2 >= 0 && s2 <= length)
    {
        out = p0 + d * s2;
        return true;
    }
    return false;
}

template <class T> void SimulationResult<T>::makeMinimal()
{
    std::vector<T>().swap(this->errors);
    std::vector<vec2_t>().swap(flows);
    std::vector<T>().swap(this->dx_coefficients);
    std::vector<T>().swap(this->dy_coefficients);
    this->initialized = false;
}

template <class T> std::size_t SimulationResult<T>::computeUsedMemory() const
{
    return sizeof(*this) + sizeof(T) * (this->temperatures.size() + this->coefficients.size() +
                                        this->dx_coefficients.size() + this->dy_coefficients.size() +
                                        this->errors.size()) +
           sizeof(vec2_t) * flows.size();
}

} // namespace ci::heat_conduction_2d
