#pragma once

// A drawing label whose text stands at a fixed window point, with no world
// positions to move or snap to: the label the label benches lay out, test
// and draw without a model behind it.

#include "LabelValidator.h"

#include "parameter/Parameters.h"

#include <boost/make_shared.hpp>
#include <boost/shared_ptr.hpp>

#include <cstddef>
#include <string>
#include <vector>

namespace bench
{

class AnchoredLabel : public Veltrin::LabelValidator
{
public:
    AnchoredLabel(const std::wstring& name, const ci::math::vec2<float>& anchor)
        : LabelValidator(name), m_anchor(anchor)
    {
    }
    boost::shared_ptr<Veltrin::LabelValidator> clone() const override
    {
        return boost::make_shared<AnchoredLabel>(*this);
    }
    int getNumWorldPositions() const override { return 0; }
    void getWorldPosition(int, ci::math::vec3<float>&, const Veltrin::LabelScreenSettings&) const override {}
    void setWorldPosition(int, const ci::math::vec3<float>&, const Veltrin::LabelScreenSettings&) override {}
    bool getWorldSnapPositions(std::vector<ci::math::vec3<float>>&,
                               const Veltrin::LabelScreenSettings&) const override
    {
        return false;
    }
    void getTextScreenPosition(const ci::ParameterMap&, const Veltrin::LabelScreenSettings&,
                               ci::math::vec2<float>& position) const override
    {
        position = m_anchor;
    }

    const ci::math::vec2<float>& anchor() const { return m_anchor; }
    // Drops the laid-out text, as a change of text or font would.
    void invalidateLayout() const { m_layoutCache.valid = false; }
    // The report tags the laid-out text holds.
    std::size_t embeddedTags() const { return m_layoutCache.tags.size(); }

private:
    ci::math::vec2<float> m_anchor;
};

} // namespace bench
