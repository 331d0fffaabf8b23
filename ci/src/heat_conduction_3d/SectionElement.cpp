// The 3D section elements, their archive forms and their export keys.

#include "heat_conduction_3d/SectionElement.h"

#include "serialization/CheckedBinaryIArchive.h"

#include "Translation.h"
#include "any_serialization/AnySerialization.h"
#include "geometry/graph_extrusion/ElementsRenderingData.h"
#include "math/vec2.h"
#include "math/vec3_serialization.h"
#include "parameter/Parameters.h"
#include "serialization/checked_load.h"
#include "serialization/shared_ptr.h"

#include <boost/archive/binary_iarchive.hpp>
#include <boost/archive/binary_oarchive.hpp>
#include <boost/checked_delete.hpp>
#include <boost/make_shared.hpp>
#include <boost/serialization/base_object.hpp>
#include <boost/serialization/map.hpp>
#include <boost/serialization/nvp.hpp>
#include <boost/serialization/vector.hpp>

#include <cmath>
#include <stdexcept>

namespace ci::heat_conduction_3d
{

namespace
{

// Lengths and doubled triangle areas whose square is below this count as 0.
constexpr double zeroSquare = 2.220446049250313e-16;

using Point = SectionElement::Point;

// The cut-off applies to the square, so lengths below about 1.5e-8 come back as exactly 0.
// direction() relies on this when it compares with 0.0.
double length(const Point& v)
{
    const double square = v.dot(v);
    return square < zeroSquare ? 0.0 : std::sqrt(square);
}

// The unit vector along v, zero for a vector that counts as 0.
Point direction(const Point& v)
{
    const double l = length(v);
    return l == 0.0 ? Point() : v * (1.0 / l);
}

// Half the length of the cross product. The cut-off acts on the doubled area, so a sliver counts
// as having no area.
double triangleArea(const Point& p0, const Point& p1, const Point& p2)
{
    return 0.5 * length((p1 - p0).cross(p2 - p0));
}

Point mean(const std::vector<Point>& points)
{
    Point sum;
    for (const Point& p : points)
        sum += p;
    // An empty list gives the zero point instead of a division by zero.
    return points.empty() ? Point() : sum * (1.0 / static_cast<double>(points.size()));
}

// Each segment adds its own two end points, so a corner shared by two segments appears twice in
// the list.
void appendSegment(std::vector<Point>& lines, const Point& a, const Point& b)
{
    lines.push_back(a);
    lines.push_back(b);
}

} // namespace

SectionElement::~SectionElement() = default;

// Works only on its arguments, so generatePoints can use it for control points that are not stored
// in the element.
void SectionElement::initCenter(const std::vector<Point>& points, Point& centre) const
{
    centre = mean(points);
}

// Built on the first request and kept, so the translated texts stay as they were at that moment.
// The reference points into the element and is valid only while it lives.
const std::vector<ParameterMap>& SectionElement::paramDescriptors() const
{
    if (m_descriptors.empty())
        initParamDescriptors();
    return m_descriptors;
}

ParameterMap SectionElement::getLockedParamDescriptor() const
{
    ParameterMap row;
    row["bind"] = std::string("locked");
    row["name"] = Translation::getTranslation("Locked");
    row["type"] = std::string("bool");
    row["default"] = false;
    return row;
}

void SectionElement::setPoints(const std::vector<Point>& points)
{
    m_points = points;
    // m_center is derived from m_points; code that changes the points must renew it unless their
    // mean stays the same.
    initCenter(m_points, m_center);
}

void SectionElement::getControlPoints(int index, int& resultIndex, std::vector<Point>& points) const
{
    // Every stored point is a control point, so the index needs no mapping.
    points = m_points;
    resultIndex = index;
}

// Shared by both kinds: symbol, units and value name come from members set in their constructors.
// valueBind must be the key the kind's getValue reads, "psi" or "u", or an edited value would not
// reach it.
void SectionElement::buildParamDescriptors(const char* valueBind) const
{
    std::vector<ParameterMap> rows;

    ParameterMap name;
    name["bind"] = std::string("name");
    name["name"] = Translation::getTranslation("Name");
    name["type"] = std::string("string");
    name["default"] = Translation::getTranslation("Section element");
    name["size"] = ci::math::vec2<int>(150, -1);
    rows.push_back(name);

    ParameterMap dimension;
    dimension["bind"] = std::string("dimension");
    dimension["name"] = m_symbol;
    dimension["type"] = std::string("double");
    dimension["format"] = std::wstring(L"%.4f");
    dimension["unit"] = m_dimensionUnit;
    dimension["default"] = 0.0;
    dimension["min"] = 0.001;
    dimension["max"] = 1000.0;
    rows.push_back(dimension);

    ParameterMap value;
    value["bind"] = std::string(valueBind);
    value["name"] = m_valueName;
    value["type"] = std::string("double");
    value["format"] = std::wstring(L"%.3f");
    value["unit"] = m_valueUnit;
    value["default"] = 0.0;
    value["min"] = -1000.0;
    value["max"] = 1000.0;
    rows.push_back(value);

    rows.push_back(getLockedParamDescriptor());
    // Swapped in only when complete: if building a row throws, the cache stays empty and the next
    // request starts again.
    m_descriptors.swap(rows);
}

// Linear element.

SectionElementLinear::SectionElementLinear()
{
    // These texts feed the rows of buildParamDescriptors, so they have to be set before the first
    // request for descriptors.
    m_symbol = L"L";
    m_dimensionUnit = L"m";
    m_valueName = Translation::getTranslation("ψ");
    m_valueUnit = L"W/mK";
    m_typeName = L"linear_3d";
}

void SectionElementLinear::generatePoints(const std::vector<Point>& controlPoints, std::vector<Point>& points,
                                          Point& centre) const
{
    // With fewer than two points both outputs keep what the caller had in them.
    if (controlPoints.size() < 2)
        return;
    points = controlPoints;
    initCenter(points, centre);
}

void SectionElementLinear::generateRenderingData(ci::geometry::ElementsRenderingData& data) const
{
    data.lines.clear();
    data.quads.clear();
    data.handles = m_points;
    // Without exactly two points only the handles are filled, and data.center keeps its earlier
    // value.
    if (m_points.size() != 2)
        return;

    const Point& p0 = m_points[0];
    const Point& p1 = m_points[1];
    const Point d = direction(p1 - p0);
    const double e = 0.01 * getDimension();
    // The cross product with a parallel axis is zero and would leave no marks, so an element along
    // Y takes X as its reference.
    const bool alongY = d == Point(0.0, 1.0, 0.0) || d == Point(0.0, -1.0, 0.0);
    const Point reference = alongY ? Point(1.0, 0.0, 0.0) : Point(0.0, 1.0, 0.0);
    // Not normalised: the marks shorten as the element nears the Y axis.
    const Point a = d.cross(reference);
    // Perpendicular to both d and a, and as long as a because d is a unit vector. For d = (1,0,0),
    // a is (0,0,1) and b is (0,-1,0).
    const Point b = d.cross(a);
    appendSegment(data.lines, p0 - d * e, p1 + d * e);
    appendSegment(data.lines, p0 - a * e, p0 + a * e);
    appendSegment(data.lines, p0 - b * e, p0 + b * e);
    appendSegment(data.lines, p1 - a * e, p1 + a * e);
    appendSegment(data.lines, p1 - b * e, p1 + b * e);
    data.center = m_center;
    // The centre handle follows the end points, so it has index 2.
    data.handles.push_back(m_center);
}

boost::shared_ptr<SectionElement> SectionElementLinear::clone() const
{
    return boost::make_shared<SectionElementLinear>(*this);
}

double SectionElementLinear::getDimension() const
{
    return m_points.size() == 2 ? length(m_points[1] - m_points[0]) : 0.0;
}

// Moves both ends by half the change in opposite directions, so the midpoint, and with it
// m_center, stays valid. Going from length 4 to 6 moves each end outwards by 1. Coincident ends
// have no direction and stay where they are.
void SectionElementLinear::setDimension(double dimension)
{
    if (m_points.size() < 2)
        return;
    const Point d = direction(m_points[1] - m_points[0]);
    // Both the direction and the old length must be taken before the first point moves.
    const double half = 0.5 * (dimension - getDimension());
    m_points[0] -= d * half;
    m_points[1] += d * half;
}

double SectionElementLinear::getValue() const
{
    return dparam("psi", m_parameterMap);
}

void SectionElementLinear::initParamDescriptors() const
{
    buildParamDescriptors("psi");
}

// Area element.

SectionElementArea::SectionElementArea()
{
    m_symbol = L"A";
    m_dimensionUnit = Translation::getTranslation("m²");
    m_valueName = Translation::getTranslation("U");
    m_valueUnit = Translation::getTranslation("W/m²K");
    m_typeName = L"area_3d";
}

void SectionElementArea::generatePoints(const std::vector<Point>& controlPoints, std::vector<Point>& points,
                                        Point& centre) const
{
    // Unlike the linear element, this takes any number of points; an empty list gives the zero
    // centre.
    points = controlPoints;
    initCenter(points, centre);
}

void SectionElementArea::generateRenderingData(ci::geometry::ElementsRenderingData& data) const
{
    data.lines.clear();
    data.handles = m_points;
    data.quads = m_points;
    if (m_points.size() != 4)
        return;
    // The modulo closes the outline: for i = 3 it joins the last corner to the first.
    for (std::size_t i = 0; i < 4; ++i)
        appendSegment(data.lines, m_points[i], m_points[(i + 1) % 4]);
    data.center = m_center;
    data.handles.push_back(m_center);
}

boost::shared_ptr<SectionElement> SectionElementArea::clone() const
{
    return boost::make_shared<SectionElementArea>(*this);
}

double SectionElementArea::getDimension() const
{
    if (m_points.size() != 4)
        return 0.0;
    // Splits the quadrilateral along the diagonal from corner 0 to corner 2, which is exact for a
    // flat convex shape. A square of side 2 gives 2 + 2 = 4.
    return triangleArea(m_points[0], m_points[1], m_points[2]) + triangleArea(m_points[0], m_points[2], m_points[3]);
}

// Scales the shape about corner 0, which stays in place. Area grows with the square of the
// lengths, hence the root: from 4 to 9 the factor is 1.5, and a side of 2 becomes 3.
void SectionElementArea::setDimension(double dimension)
{
    const double current = getDimension();
    // Keeps the division and the root defined. A point count other than 4 also ends here, because
    // getDimension then returns 0.
    if (dimension < zeroSquare || current < zeroSquare)
        return;
    const double s = std::sqrt(dimension / current);
    for (std::size_t i = 1; i < m_points.size(); ++i)
        m_points[i] = m_points[0] + (m_points[i] - m_points[0]) * s;
    // Corner 0 is fixed, so the centre moves with the scaling and must be computed again.
    initCenter(m_points, m_center);
}

double SectionElementArea::getValue() const
{
    return dparam("u", m_parameterMap);
}

void SectionElementArea::initParamDescriptors() const
{
    buildParamDescriptors("u");
}

// Archive forms.

namespace
{

// A kind's record is the base's, as "section_element".
template <class Archive, class Element>
void serializeElementKind(Archive& ar, const unsigned int version, Element& element)
{
    // This is the version of the kind's own record; the base record inside it carries and checks
    // its own.
    if (version > 1)
        throw std::runtime_error("Obsolete software");
    ar& boost::serialization::make_nvp("section_element",
                                       boost::serialization::base_object<SectionElement>(element));
}

} // namespace

template <class Archive> void SectionElement::serialize(Archive& ar, const unsigned int version)
{
    using boost::serialization::make_nvp;
    if (version > 1)
        throw std::runtime_error("Obsolete software");
    if constexpr (Archive::is_loading::value)
    {
        // Both parts are read into locals and swapped in together, so a read that throws leaves
        // the element unchanged.
        ParameterMap map;
        std::vector<Point> points;
        ar >> make_nvp("parameter_map", map);
        serialization::loadCheckedVector(ar, "points", points);
        m_parameterMap.swap(map);
        m_points.swap(points);
    }
    else
    {
        // Order and types must match the loading branch above, since binary archives do not store
        // the names.
        ar << make_nvp("parameter_map", m_parameterMap);
        ar << make_nvp("points", m_points);
    }
    // The centre is not archived, so loading has to derive it from the points; on saving this only
    // repeats the same result.
    initCenter(m_points, m_center);
}

template <class Archive> void SectionElementLinear::serialize(Archive& ar, const unsigned int version)
{
    serializeElementKind(ar, version, *this);
}

template <class Archive> void SectionElementArea::serialize(Archive& ar, const unsigned int version)
{
    serializeElementKind(ar, version, *this);
}

// The serialize templates are defined only in this source file, so a further archive type needs a
// line in this macro.
#define VELTRIN_INSTANTIATE_ELEMENT(Element)                                                                        \
    template void Element::serialize(boost::archive::binary_oarchive&, unsigned int);                              \
    template void Element::serialize(boost::archive::binary_iarchive&, unsigned int);                              \
    template void Element::serialize(ci::serialization::CheckedBinaryIArchive&, unsigned int);

// A new element kind needs its line here as well as its export keys at the end of the file.
VELTRIN_INSTANTIATE_ELEMENT(SectionElement)
VELTRIN_INSTANTIATE_ELEMENT(SectionElementLinear)
VELTRIN_INSTANTIATE_ELEMENT(SectionElementArea)

#undef VELTRIN_INSTANTIATE_ELEMENT

} // namespace ci::heat_conduction_3d

namespace
{
// Archives in the shared-pointer layout of Boost 1.32 name the count record
// "__shared_ptr_" followed by the export key.
template <class T> using SharedCount132 = boost_132::detail::sp_counted_base_impl<T*, boost::checked_deleter<T>>;
using SectionElementCount = SharedCount132<ci::heat_conduction_3d::SectionElement>;
using SectionElementLinearCount = SharedCount132<ci::heat_conduction_3d::SectionElementLinear>;
using SectionElementAreaCount = SharedCount132<ci::heat_conduction_3d::SectionElementArea>;
} // namespace

// These macros open Boost's namespaces themselves and so must stand at global scope. The key texts
// identify the classes in archives; changing one would make existing archives with that class
// unreadable.
BOOST_CLASS_EXPORT_KEY2(SectionElementCount, "__shared_ptr_ci_heat_conduction_3d_section_element")
BOOST_CLASS_EXPORT_KEY2(SectionElementLinearCount, "__shared_ptr_ci_heat_conduction_3d_section_element_linear")
BOOST_CLASS_EXPORT_KEY2(SectionElementAreaCount, "__shared_ptr_ci_heat_conduction_3d_section_element_area")
BOOST_CLASS_EXPORT_IMPLEMENT(SectionElementCount)
BOOST_CLASS_EXPORT_IMPLEMENT(SectionElementLinearCount)
BOOST_CLASS_EXPORT_IMPLEMENT(SectionElementAreaCount)
BOOST_CLASS_EXPORT_IMPLEMENT(ci::heat_conduction_3d::SectionElement)
BOOST_CLASS_EXPORT_IMPLEMENT(ci::heat_conduction_3d::SectionElementLinear)
BOOST_CLASS_EXPORT_IMPLEMENT(ci::heat_conduction_3d::SectionElementArea)
