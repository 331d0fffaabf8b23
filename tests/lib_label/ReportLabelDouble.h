#pragma once

// A report-page label whose text is `height` pixels tall over the pixel
// columns [x, x + width), as a label whose report tags grow with the results
// would be: anchored at its top to "position" (report units), a world label
// in everything else.

#include "LabelKinds.h"
#include "LabelValidator.h"
#include "WorldLabelValidator.h"

#include "parameter/Parameters.h"

#include <boost/make_shared.hpp>

#include <string>

namespace gui_manager_test
{

class ReportLabelDouble : public Veltrin::WorldLabelValidator
{
public:
    using Vec2f = ci::math::vec2<float>;
    using Vec3f = ci::math::vec3<float>;

    ReportLabelDouble(float top, float height, float x, float width, int layer = 0)
        : WorldLabelValidator(std::wstring(L"report")), m_height(height), m_x(x), m_width(width)
    {
        Veltrin::LabelValidator::initDescriptors();
        ci::ParameterMap labelMap;
        Veltrin::makeKindDefaults(labelMap, "__world__", Veltrin::LabelValidator::m_descriptors);
        labelMap["__descriptor_name__"] = std::string("__world__");
        ci::ParameterMap map = ParameterMapAlgorithmValidator::getParameterMap();
        map["label"] = labelMap;
        setParameterMap(map, true);
        setLabelParam("anchor_to_report", true);
        setLabelParam("anchor_top", true);
        setLabelParam("position", Vec3f(0.0f, top, 0.0f));
        setLayer(layer);
    }
    boost::shared_ptr<Veltrin::LabelValidator> clone() const override
    {
        return boost::make_shared<ReportLabelDouble>(*this);
    }
    bool getExtents(const Fonts&, const Veltrin::LabelScreenSettings&, Vec2f& textPosition, Vec2f& textSize,
                    Vec2f& boxPosition, Vec2f& boxSize, bool, int index) const override
    {
        if (index != -1)
            return false;
        textPosition = boxPosition = Vec2f(m_x, 0.0f);
        textSize = boxSize = Vec2f(m_width, m_height);
        return true;
    }
    // What a new result makes the label show.
    void grow(float height) { m_height = height; }
    float top() const
    {
        Vec3f p(-99.0f, -99.0f, -99.0f);
        ci::get_param("position", getLabelParams(), p);
        return p.y;
    }

private:
    float m_height;
    float m_x;
    float m_width;
};

} // namespace gui_manager_test
