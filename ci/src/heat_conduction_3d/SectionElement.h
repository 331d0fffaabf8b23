#pragma once

// A 3D section element: a reference object placed on the 3D model that
// attaches a heat-transfer coefficient typed by the user to a length (the
// linear element, psi in W/mK) or an area (the area element, U in W/m2K).
// The 3D simulator reports getValue() * getDimension() for each element.
//
// The five display strings come from the kind (also for loaded elements);
// the descriptor list is built once per object with the texts of that moment
// and travels with copies.

#include "math/vec3.h"
#include "parameter/ParameterMap.h"

#include <boost/serialization/access.hpp>
#include <boost/serialization/assume_abstract.hpp>
#include <boost/serialization/export.hpp>
#include <boost/serialization/version.hpp>
#include <boost/shared_ptr.hpp>

#include <string>
#include <vector>

namespace ci::geometry
{
struct ElementsRenderingData;
} // namespace ci::geometry

namespace ci::heat_conduction_3d
{

class SectionElement
{
public:
    using Point = ci::math::vec3<double>;

    SectionElement() = default;
    SectionElement(const SectionElement&) = default;
    SectionElement& operator=(const SectionElement&) = default;
    virtual ~SectionElement();

    virtual int getNumControlPoints() const = 0;
    // Fills `points` with the element's points; `resultIndex` = `index`. Both
    // kinds are edited through their own points.
    virtual void getControlPoints(int index, int& resultIndex, std::vector<Point>& points) const;
    const Point& center() const { return m_center; }
    virtual void generatePoints(const std::vector<Point>& controlPoints, std::vector<Point>& points,
                                Point& centre) const = 0;
    virtual void generateRenderingData(ci::geometry::ElementsRenderingData& data) const = 0;
    virtual boost::shared_ptr<SectionElement> clone() const = 0;
    virtual double getDimension() const = 0;
    virtual void setDimension(double dimension) = 0;
    virtual double getValue() const = 0;
    virtual void initParamDescriptors() const = 0;
    // The mean of the points, (0, 0, 0) for none.
    virtual void initCenter(const std::vector<Point>& points, Point& centre) const;

    // Built on first request, then cached.
    const std::vector<ParameterMap>& paramDescriptors() const;
    ParameterMap getLockedParamDescriptor() const;

    const std::vector<Point>& getPoints() const { return m_points; }
    // Stores the points and recomputes the centre.
    void setPoints(const std::vector<Point>& points);
    ParameterMap& getParameterMap() { return m_parameterMap; }
    const ParameterMap& getParameterMap() const { return m_parameterMap; }
    void setParameterMap(const ParameterMap& map) { m_parameterMap = map; }

    // Read by the canvas and the 3D simulator.
    std::wstring m_symbol;
    std::wstring m_dimensionUnit;
    std::wstring m_valueName;
    std::wstring m_valueUnit;
    std::wstring m_typeName;

protected:
    // The four rows (name, dimension, value under `valueBind`, locked).
    void buildParamDescriptors(const char* valueBind) const;

    ParameterMap m_parameterMap;
    std::vector<Point> m_points;
    Point m_center;
    mutable std::vector<ParameterMap> m_descriptors;

private:
    friend class boost::serialization::access;
    // Members "parameter_map" and "points"; the centre is recomputed.
    template <class Archive> void serialize(Archive& ar, unsigned int version);
};

class SectionElementLinear : public SectionElement
{
public:
    SectionElementLinear();

    int getNumControlPoints() const override { return 2; }
    void generatePoints(const std::vector<Point>& controlPoints, std::vector<Point>& points,
                        Point& centre) const override;
    void generateRenderingData(ci::geometry::ElementsRenderingData& data) const override;
    boost::shared_ptr<SectionElement> clone() const override;
    // The length between the two points; 0 unless there are exactly two.
    double getDimension() const override;
    // Grows or shrinks the line symmetrically about its centre.
    void setDimension(double dimension) override;
    double getValue() const override;
    void initParamDescriptors() const override;

private:
    friend class boost::serialization::access;
    // The base as "section_element".
    template <class Archive> void serialize(Archive& ar, unsigned int version);
};

class SectionElementArea : public SectionElement
{
public:
    SectionElementArea();

    int getNumControlPoints() const override { return 4; }
    void generatePoints(const std::vector<Point>& controlPoints, std::vector<Point>& points,
                        Point& centre) const override;
    void generateRenderingData(ci::geometry::ElementsRenderingData& data) const override;
    boost::shared_ptr<SectionElement> clone() const override;
    // The quadrilateral's area split along p0-p2; 0 unless there are exactly four points.
    double getDimension() const override;
    // Scales p1, p2, p3 about p0.
    void setDimension(double dimension) override;
    double getValue() const override;
    void initParamDescriptors() const override;

private:
    friend class boost::serialization::access;
    // The base as "section_element".
    template <class Archive> void serialize(Archive& ar, unsigned int version);
};

// The project's 3D section elements, kept in the graph extrusion step's
// parameter map under "section_elements".
using SectionElementList = std::vector<boost::shared_ptr<SectionElement>>;

} // namespace ci::heat_conduction_3d

BOOST_SERIALIZATION_ASSUME_ABSTRACT(ci::heat_conduction_3d::SectionElement)
BOOST_CLASS_VERSION(ci::heat_conduction_3d::SectionElement, 1)
BOOST_CLASS_VERSION(ci::heat_conduction_3d::SectionElementLinear, 1)
BOOST_CLASS_VERSION(ci::heat_conduction_3d::SectionElementArea, 1)
BOOST_CLASS_EXPORT_KEY2(ci::heat_conduction_3d::SectionElement, "ci_heat_conduction_3d_section_element")
BOOST_CLASS_EXPORT_KEY2(ci::heat_conduction_3d::SectionElementLinear, "ci_heat_conduction_3d_section_element_linear")
BOOST_CLASS_EXPORT_KEY2(ci::heat_conduction_3d::SectionElementArea, "ci_heat_conduction_3d_section_element_area")
