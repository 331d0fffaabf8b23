#pragma once

// Archive forms of the vertex and segment types of the planar graphs.
// Segment: v1, v2, dir, then the line equation a, b, c, sqrtA2B2 (the length
// is not stored; reading derives it from the end points). Values that are not
// numbers are stored as 0, in the live segment too, so that every stored
// segment reads back the same.

#include "geometry/graph2D/Graph2DArchiveErrors.h"
#include "geometry/graph2D/Segment2D.h"
#include "heat_conduction_2d/AreaSegment.h"
#include "heat_conduction_2d/BaseVertex.h"
#include "heat_conduction_2d/BoundarySegment.h"
#include "heat_conduction_2d/Element.h"
#include "heat_conduction_2d/ElementSegment.h"
#include "heat_conduction_2d/MaterialSerialization.h"
#include "math/vec2_serialization.h"
#include "serialization/shared_ptr.h"

#include <boost/serialization/base_object.hpp>
#include <boost/serialization/nvp.hpp>
#include <boost/serialization/version.hpp>

#include <cmath>

BOOST_CLASS_VERSION(ci::heat_conduction_2d::Element, 1)

namespace boost::serialization
{

#define VELTRIN_TEMPLATE_CLASS_VERSION(TEMPLATE, N)                                                            \
    template <class T, class V> struct version<TEMPLATE<T, V>>                                                 \
    {                                                                                                          \
        typedef mpl::int_<N> type;                                                                             \
        typedef mpl::integral_c_tag tag;                                                                       \
        BOOST_STATIC_CONSTANT(int, value = version::type::value);                                              \
    };

VELTRIN_TEMPLATE_CLASS_VERSION(ci::heat_conduction_2d::AreaSegment, 1)
VELTRIN_TEMPLATE_CLASS_VERSION(ci::heat_conduction_2d::BoundarySegment, 1)
VELTRIN_TEMPLATE_CLASS_VERSION(ci::heat_conduction_2d::ElementSegment, 1)

#undef VELTRIN_TEMPLATE_CLASS_VERSION

template <class Archive, class T, class V>
void serialize(Archive& ar, ci::geometry::Segment2D<T, V>& s, const unsigned int /*version*/)
{
    if constexpr (Archive::is_saving::value)
    {
        T* fields[] = {&s.v1.x, &s.v1.y, &s.v2.x, &s.v2.y, &s.dir.x, &s.dir.y, &s.a, &s.b, &s.c, &s.sqrtA2B2};
        for (T* field : fields)
        {
            if (std::isnan(*field))
                *field = 0;
        }
    }
    ar& make_nvp("v1", s.v1);
    ar& make_nvp("v2", s.v2);
    ar& make_nvp("dir", s.dir);
    ar& make_nvp("a", s.a);
    ar& make_nvp("b", s.b);
    ar& make_nvp("c", s.c);
    ar& make_nvp("sqrtA2B2", s.sqrtA2B2);
    // The length is not stored: a segment read on its own (an arch copy kept
    // outside a graph) gets it from its end points, as a graph's arches do.
    if constexpr (Archive::is_loading::value)
        s.length = ci::geometry::Segment2D<T, V>(s.v1, s.v2).length;
}

template <class Archive, class V>
void serialize(Archive& ar, ci::heat_conduction_2d::BaseVertex<V>& v, const unsigned int version)
{
    if (Archive::is_loading::value && version > 1)
        ci::geometry::graph2d_archive::throwObsolete();
    ar& make_nvp("position", v.position);
}

template <class Archive, class T, class V>
void serialize(Archive& ar, ci::heat_conduction_2d::AreaSegment<T, V>& s, const unsigned int version)
{
    if (Archive::is_loading::value && version > 1)
        ci::geometry::graph2d_archive::throwObsolete();
    ar& make_nvp("segment2D", base_object<ci::geometry::Segment2D<T, V>>(s));
    ar& make_nvp("material", s.material);
}

template <class Archive, class T, class V>
void serialize(Archive& ar, ci::heat_conduction_2d::BoundarySegment<T, V>& s, const unsigned int version)
{
    if (Archive::is_loading::value && version > 1)
        ci::geometry::graph2d_archive::throwObsolete();
    ar& make_nvp("areaSegment", base_object<ci::heat_conduction_2d::AreaSegment<T, V>>(s));
    ar& make_nvp("boundaryID", s.boundaryID);
}

template <class Archive, class T, class V>
void serialize(Archive& ar, ci::heat_conduction_2d::ElementSegment<T, V>& s, const unsigned int version)
{
    if (Archive::is_loading::value && version > 1)
        ci::geometry::graph2d_archive::throwObsolete();
    ar& make_nvp("segment2D", base_object<ci::geometry::Segment2D<T, V>>(s));
}

template <class Archive>
void serialize(Archive& ar, ci::heat_conduction_2d::Element& e, const unsigned int version)
{
    if (Archive::is_loading::value && version > 1)
        ci::geometry::graph2d_archive::throwObsolete();
    std::int32_t type = e.type;
    ar& make_nvp("type", type);
    e.type = static_cast<ci::heat_conduction_2d::Element::Type>(type);
}

} // namespace boost::serialization
