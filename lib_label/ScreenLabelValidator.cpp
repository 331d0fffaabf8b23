/*
 * Places a label at a fraction of the viewport and stores a mouse move back as such a fraction.
 * getTextScreenPosition turns the fraction into pixels, and shiftPosition starts from those
 * pixels, adds the movement and writes "position" through setLabelParam, which also records it for
 * the current view. Clearing and validation are the base label's, and the world-point methods do
 * nothing, since the label has no anchor in world space.
 */
#include "ScreenLabelValidator.h"

#include "LabelArchive.h"
#include "serialization/CheckedBinaryIArchive.h"

#include <boost/archive/binary_iarchive.hpp>
#include <boost/archive/binary_oarchive.hpp>

#include "parameter/Parameters.h"

#include <boost/make_shared.hpp>

namespace Veltrin
{

ScreenLabelValidator::ScreenLabelValidator(const std::wstring& name) : LabelValidator(name) {}

ScreenLabelValidator::~ScreenLabelValidator() = default;

void ScreenLabelValidator::clear()
{
    LabelValidator::clear();
}

bool ScreenLabelValidator::validate()
{
    return LabelValidator::validate();
}

boost::shared_ptr<LabelValidator> ScreenLabelValidator::clone() const
{
    return boost::make_shared<ScreenLabelValidator>(*this);
}

void ScreenLabelValidator::getTextScreenPosition(const ci::ParameterMap& params,
                                                 const LabelScreenSettings& screen,
                                                 ci::math::vec2<float>& position) const
{
    ci::math::vec2<float> p;
    bool found = false;
    // The current view's own position wins over the one in params; a view that recorded none falls
    // back to it.
    if (ci::bparam("animated_position", params))
    {
        const auto view = m_animatedParameters.find(m_animationKey);
        if (view != m_animatedParameters.end())
            found = ci::get_param("position", view->second, p);
    }
    if (!found && !ci::get_param("position", params, p))
    {
        position = ci::math::vec2<float>(0.0f, 0.0f);
        return;
    }
    // Position (0.25, 0.5) in an 800 x 600 viewport gives pixel (200, 300).
    position = ci::math::vec2<float>(static_cast<float>(screen.m_width) * p.x,
                                     static_cast<float>(screen.m_height) * p.y);
}

void ScreenLabelValidator::shiftPosition(const ci::math::vec2<float>& screenMove,
                                         const ci::math::vec3<float>& worldMove, int index,
                                         const LabelScreenSettings& screen)
{
    // Runs before the viewport check, so embedded tags drop their cached rendering even when the
    // label cannot move.
    LabelValidator::shiftPosition(screenMove, worldMove, index, screen);
    int width = 0;
    int height = 0;
    recordedViewport(screen, width, height);
    // Both sizes are divisors below; an empty viewport leaves the stored position as it was.
    if (width <= 0 || height <= 0)
        return;
    ci::math::vec2<float> anchor(0.0f, 0.0f);
    getTextScreenPosition(getLabelParams(), screen, anchor);
    setLabelParam("position", ci::math::vec2<float>((anchor.x + screenMove.x) / static_cast<float>(width),
                                                    (anchor.y + screenMove.y) / static_cast<float>(height)));
    // setLabelParam keeps the node valid, so the move has to mark it for recomputing itself.
    invalidate();
}

int ScreenLabelValidator::getNumWorldPositions() const
{
    return 0;
}

void ScreenLabelValidator::getWorldPosition(int, ci::math::vec3<float>&, const LabelScreenSettings&) const {}

void ScreenLabelValidator::setWorldPosition(int, const ci::math::vec3<float>&, const LabelScreenSettings&) {}

bool ScreenLabelValidator::getWorldSnapPositions(std::vector<ci::math::vec3<float>>&,
                                                 const LabelScreenSettings&) const
{
    return false;
}

} // namespace Veltrin

// Registered here, where the class lives, so that every program using it can archive it.
BOOST_CLASS_EXPORT_IMPLEMENT(Veltrin::ScreenLabelValidator)
BOOST_CLASS_EXPORT_IMPLEMENT(Veltrin::label_archive::ScreenLabelValidatorCounter)
