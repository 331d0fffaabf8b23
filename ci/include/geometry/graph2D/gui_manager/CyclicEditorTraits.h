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
};

} // namespace ci::geometry
