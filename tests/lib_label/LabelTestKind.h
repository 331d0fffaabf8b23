#pragma once

// A small label kind for the tests of the label base: a label anchored at the
// world point "position" (in report coordinates while it is anchored to a
// shown report page), whose text sits where that point is projected. The
// kind name it starts from is given; its label map gets that kind's defaults.
// It also opens the base's state to the tests.

#include "LabelValidator.h"

#include "parameter/Descriptors.h"
#include "parameter/Parameters.h"

#include <boost/make_shared.hpp>

#include <map>
#include <string>
#include <vector>

namespace label_test
{

using Vec2f = ci::math::vec2<float>;
using Vec3f = ci::math::vec3<float>;

class TestLabel : public Veltrin::LabelValidator
{
public:
    explicit TestLabel(const std::string& kind = "__world__") { makeKind(kind); }
    TestLabel(const std::wstring& name, const std::string& kind) : LabelValidator(name) { makeKind(kind); }

    boost::shared_ptr<Veltrin::LabelValidator> clone() const override
    {
        auto copy = boost::make_shared<TestLabel>();
        *copy = *this;
        return copy;
    }
    int getNumWorldPositions() const override { return 1; }
    void getWorldPosition(int index, Vec3f& position,
                          const Veltrin::LabelScreenSettings& screen) const override
    {
        if (index != 0 || !ci::get_param("position", getLabelParams(), position))
            return;
        if (report())
            screen.reportToWorld(position, position);
    }
    void setWorldPosition(int index, const Vec3f& position,
                          const Veltrin::LabelScreenSettings& screen) override
    {
        if (index != 0)
            return;
        Vec3f stored = position;
        if (report())
            screen.worldToReport(stored, stored);
        setLabelParam("position", stored);
    }
    bool getWorldSnapPositions(std::vector<Vec3f>& positions,
                               const Veltrin::LabelScreenSettings& screen) const override
    {
        Vec3f p;
        getWorldPosition(0, p, screen);
        positions.push_back(p);
        return true;
    }
    void getTextScreenPosition(const ci::ParameterMap& params, const Veltrin::LabelScreenSettings& screen,
                               Vec2f& out) const override
    {
        Vec3f p;
        if (!ci::get_param("position", params, p))
            return;
        const ci::math::vec2<double> s =
            screen.project(getViewProj(screen), ci::math::vec3<double>(p.x, p.y, p.z));
        out = Vec2f(static_cast<float>(s.x), static_cast<float>(s.y));
    }

    // The base's state, for the tests.
    int animationKey() const { return m_animationKey; }
    const std::map<int, ci::ParameterMap>& perView() const { return m_animatedParameters; }
    Veltrin::LabelLayoutCache& layout() const { return m_layoutCache; }
    void setBackgroundTexture(unsigned int texture) { m_backgroundTexture = texture; }
    unsigned int backgroundTexture() const { return m_backgroundTexture; }
    // The node's own map, without the baked values.
    const ci::ParameterMap& nodeMap() const { return parameter_map; }
    const ci::ParameterMap& labelMap() const { return *ci::pparam("label", parameter_map); }

private:
    void makeKind(const std::string& kind)
    {
        parameter_map["label"] = ci::ParameterMap{{"__descriptor_name__", kind}};
        ci::makeDefault(parameter_map, ci::ParameterMapVector(m_descriptors), true, true);
    }
};

} // namespace label_test
