#pragma once

// Where a drying Glaser analysis places the built-in moisture: the layer of
// the section element's cut that holds the element's centre.

#include "heat_conduction_2d/SectionElement.h"
#include "parameter/Parameters.h"

#include <boost/shared_ptr.hpp>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace ci::heat_conduction_2d
{

// The index of the first interval (distances along the element's cut line
// from V3) that holds the element's centre when its Glaser analysis is a
// drying one; -1 otherwise or when none holds it.
inline int getGlaserDryingLayer(const boost::shared_ptr<SectionElement>& element,
                                const std::vector<std::pair<double, double>>& intervals)
{
    if (!element)
        return -1;
    const ParameterMap* analysis = ci::pparam("glaser_analysis", element->m_parameterMap);
    std::string type;
    if (!analysis || !ci::get_param("type", *analysis, type) || type != "drying_13788")
        return -1;
    SectionElement::Point v3;
    SectionElement::Point v4;
    SectionElement::Point centre;
    element->getV3(v3);
    element->getV4(v4);
    element->getCenter(centre);
    SectionElement::Point u(v4.x - v3.x, v4.y - v3.y);
    const double length = std::sqrt(u.x * u.x + u.y * u.y);
    if (length > 0.0)
        u = SectionElement::Point(u.x / length, u.y / length);
    const double e = (centre.x - v3.x) * u.x + (centre.y - v3.y) * u.y;
    for (std::size_t i = 0; i < intervals.size(); ++i)
        if (intervals[i].first <= e && e <= intervals[i].second)
            return static_cast<int>(i);
    return -1;
}

} // namespace ci::heat_conduction_2d
