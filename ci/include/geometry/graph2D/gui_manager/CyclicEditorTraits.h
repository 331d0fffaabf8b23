#pragma once

// What the cyclic editor does differently over the areas graph and over the
// elements graph. Area edges carry a segment material of their own (a thin
// layer with a thickness) and materials take parameter maps; element edges
// carry no data and elements have no parameter form, so the element
// behaviour is the areas behaviour with those steps left out.

#include "heat_conduction_2d/Element.h"
#include "heat_conduction_2d/Material.h"

#include <boost/any.hpp>
#include <boost/make_shared.hpp>

#include <map>
#include <string>

namespace ci::geometry
{

using CyclicParameterMap = std::map<std::string, boost::any>;

template <class C> struct CyclicEditorTraits;

template <> struct CyclicEditorTraits<ci::heat_conduction_2d::Material>
{
    using data_t = ci::heat_conduction_2d::Material;

    static data_t withParameters(const data_t& data, const CyclicParameterMap& parameters)
    {
        data_t result(data);
        result.fromParameterMap(parameters);
        return result;
    }

    // Every arch gets its own copy, so that changing one edge never changes another.
    template <class A> static void setArchData(A& arch, const data_t& data)
    {
        arch.material = boost::make_shared<data_t>(data);
    }

    // False, and the arch left alone, when it carries no material to update.
    template <class A> static bool setArchParameters(A& arch, const CyclicParameterMap& parameters)
    {
        if (!arch.material)
            return false;
        arch.material = boost::make_shared<data_t>(withParameters(*arch.material, parameters));
        return true;
    }

    // Thin layers (a layer of given resistance, a roller-shutter box segment)
    // go onto edges; every other material fills areas.
    static bool isSegmentData(const data_t& data)
    {
        return data.m_type == data_t::StandardSegment || data.m_type == data_t::RsbSegment10077;
    }
    // Edge picking looks through transparent areas.
    static bool isTransparent(const data_t& data) { return data.m_type == data_t::Transparent; }

    template <class A> static bool hasArchData(const A& arch) { return arch.hasProperties(); }
    // Both without a material, or both with equal materials.
    template <class A> static bool sameArchData(const A& a, const A& b)
    {
        if (!a.material || !b.material)
            return !a.material && !b.material;
        return *a.material == *b.material;
    }
    template <class A> static bool archDataEquals(const A& arch, const data_t& data)
    {
        return arch.material && *arch.material == data;
    }
    // A material of its own for `arch`, copied from the one `from` carries.
    template <class A, class S> static void copyArchData(A& arch, const S& from)
    {
        if (from.material)
            arch.material = boost::make_shared<data_t>(*from.material);
    }
    template <class A> static void clearArchData(A& arch) { arch.material.reset(); }
    // The material of an arch that has one (hasArchData).
    template <class A> static data_t archData(const A& arch) { return *arch.material; }
    // Picking compares it with the height of the picked point.
    static double thickness(const data_t& data) { return data.m_dThickness; }
};

template <> struct CyclicEditorTraits<ci::heat_conduction_2d::Element>
{
    using data_t = ci::heat_conduction_2d::Element;

    static data_t withParameters(const data_t& data, const CyclicParameterMap& /*parameters*/) { return data; }
    template <class A> static void setArchData(A& /*arch*/, const data_t& /*data*/) {}
    template <class A> static bool setArchParameters(A& /*arch*/, const CyclicParameterMap& /*parameters*/)
    {
        return true;
    }

    static bool isSegmentData(const data_t& /*data*/) { return false; }
    static bool isTransparent(const data_t& /*data*/) { return false; }
    template <class A> static bool hasArchData(const A& /*arch*/) { return false; }
    template <class A> static bool sameArchData(const A& /*a*/, const A& /*b*/) { return true; }
    template <class A> static bool archDataEquals(const A& /*arch*/, const data_t& /*data*/) { return false; }
    template <class A, class S> static void copyArchData(A& /*arch*/, const S& /*from*/) {}
    template <class A> static void clearArchData(A& /*arch*/) {}
    template <class A> static data_t archData(const A& /*arch*/) { return data_t(); }
    // Elements are flat.
    static double thickness(const data_t& /*data*/) { return 0.0; }
};

} // namespace ci::geometry
