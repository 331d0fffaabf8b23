#pragma once

// A drawing label: a node of the project's validator graph that draws itself
// in the drawing area, on the screen or on the report page. The canvas draws
// the labels of the label editor in their z order, those of the visible
// layers only, each after validating it.
//
// The base of every label kind; the kinds supply their drawing.

#include "LabelScreenSettings.h"

#include "algorithm_validator/AlgorithmValidator.h"
#include "math/vec3.h"
#include "math/vec4.h"

#include <boost/shared_ptr.hpp>

#include <vector>

namespace ci
{
class UnitsManager;
}

namespace ci::rendering
{
template <class CharT> class OGLText;
}

namespace Veltrin
{

class LabelValidator : public ci::AlgorithmValidator
{
public:
    using Fonts = std::vector<boost::shared_ptr<ci::rendering::OGLText<wchar_t>>>;

    using ci::AlgorithmValidator::AlgorithmValidator;
    ~LabelValidator() override;

    // Drawn after the labels of a lower order.
    virtual int zOrder() const = 0;
    virtual int getLayer() const = 0;
    // Whether the label belongs to the report page rather than the screen.
    virtual bool report() const = 0;
    // Draws the label in window pixels (the caller has set the projection);
    // selected labels are marked in the highlight colour.
    virtual void drawGL(const Fonts& fonts, const LabelScreenSettings& screen, bool selected,
                        const ci::math::vec4<float>& highlight, bool cameraAnimating) const = 0;

    // The points the label is anchored to in the world (none for a label
    // placed on the screen), read and moved by the section transform.
    virtual int getNumWorldPositions() const { return 0; }
    virtual void getWorldPosition(int /*index*/, ci::math::vec3<float>& /*position*/,
                                  const LabelScreenSettings& /*screen*/) const
    {
    }
    virtual void setWorldPosition(int /*index*/, const ci::math::vec3<float>& /*position*/,
                                  const LabelScreenSettings& /*screen*/)
    {
    }

    // The units the label's values are shown in.
    void setUnitsManager(const boost::shared_ptr<ci::UnitsManager>& units) { m_unitsManager = units; }
    const boost::shared_ptr<ci::UnitsManager>& getUnitsManager() const { return m_unitsManager; }

protected:
    boost::shared_ptr<ci::UnitsManager> m_unitsManager;
};

} // namespace Veltrin
