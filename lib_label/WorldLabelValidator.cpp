/*
 * Ties a label's box to one anchor in the model, stored as the parameter "position". Reading,
 * writing and shifting convert between report and world coordinates when the label belongs to a
 * shown report, and the text's place on screen is the projection of that anchor. The opposite way,
 * from pixels to the world, runs through unprojectDevice and serves the snap points and the
 * flat-view hit test. Derived labels add positions after index 0 and leave the anchor to this
 * code.
 */
#include "WorldLabelValidator.h"

#include "LabelArchive.h"
#include "serialization/CheckedBinaryIArchive.h"

#include <boost/archive/binary_iarchive.hpp>
#include <boost/archive/binary_oarchive.hpp>

#include "parameter/Parameters.h"

#include <boost/make_shared.hpp>

namespace Veltrin
{

namespace world_label_detail
{

using vec3 = ci::math::vec3<float>;

// The corners, edge middles and centre of the box, a grid of 3 by 3. Derived labels append their
// own points after these.
constexpr std::size_t boxSnapPoints = 9;

// A point of normalised device coordinates (depth 0) through an inverse
// view-projection.
ci::math::vec3<double> unprojectDevice(const ci::math::matrix4x4<double>& inverse, double x, double y)
{
    // The matrix is stored by columns, with the translation in m[12] to m[14]. The third column,
    // m[8] to m[11], is left out because a device depth of 0 cancels it. The division by w makes
    // the result valid for a perspective inverse as well; w must not be zero.
    const double* m = inverse.data();
    const double wx = x * m[0] + y * m[4] + m[12];
    const double wy = x * m[1] + y * m[5] + m[13];
    const double wz = x * m[2] + y * m[6] + m[14];
    const double w = x * m[3] + y * m[7] + m[15];
    return {wx / w, wy / w, wz / w};
}

} // namespace world_label_detail

WorldLabelValidator::WorldLabelValidator(const std::wstring& name) : LabelValidator(name) {}

WorldLabelValidator::~WorldLabelValidator() = default;

void WorldLabelValidator::clear()
{
    LabelValidator::clear();
}

bool WorldLabelValidator::validate()
{
    return LabelValidator::validate();
}

boost::shared_ptr<LabelValidator> WorldLabelValidator::clone() const
{
    return boost::make_shared<WorldLabelValidator>(*this);
}

int WorldLabelValidator::getNumWorldPositions() const
{
    return 1;
}

void WorldLabelValidator::getWorldPosition(int index, ci::math::vec3<float>& position,
                                           const LabelScreenSettings& screen) const
{
    if (index != 0)
        return;
    ci::get_param("position", getLabelParams(), position);
    // The stored value is in report coordinates in this case only. The vector is converted in
    // place, serving as both source and result.
    if (report() && screen.m_report)
        screen.reportToWorld(position, position);
}

void WorldLabelValidator::setWorldPosition(int index, const ci::math::vec3<float>& position,
                                           const LabelScreenSettings& screen)
{
    if (index != 0)
        return;
    ci::math::vec3<float> stored = position;
    if (report() && screen.m_report)
        screen.worldToReport(stored, stored);
    // Only stores the value; the caller invalidates the label if it needs a new layout.
    setLabelParam("position", stored);
}

void WorldLabelValidator::shiftPosition(const ci::math::vec2<float>& screenMove,
                                        const ci::math::vec3<float>& worldMove, int index,
                                        const LabelScreenSettings& screen)
{
    LabelValidator::shiftPosition(screenMove, worldMove, index, screen);
    ci::math::vec3<float> q(0.0f, 0.0f, 0.0f);
    getWorldPosition(0, q, screen);
    // The movement is in world units while the parameter may hold report coordinates, so the
    // anchor is read as a world position, moved and only then converted back. Adding the movement
    // to the stored value would mix the two systems. The index is not looked at: a call that
    // arrives here moves the anchor.
    q = q + worldMove;
    if (report() && screen.m_report)
        screen.worldToReport(q, q);
    setLabelParam("position", q);
    invalidate();
}

void WorldLabelValidator::getScreenPosition(const ci::math::vec3<double>& world,
                                            ci::math::vec2<double>& screenPosition,
                                            const LabelScreenSettings& screen) const
{
    screenPosition = screen.project(getViewProj(screen), world);
}

void WorldLabelValidator::getTextScreenPosition(const ci::ParameterMap& /*params*/,
                                                const LabelScreenSettings& screen,
                                                ci::math::vec2<float>& position) const
{
    ci::math::vec3<float> w(0.0f, 0.0f, 0.0f);
    // The anchor comes from the label's own parameters, so a different set passed as `params` does
    // not change the result.
    getWorldPosition(0, w, screen);
    ci::math::vec2<double> s;
    getScreenPosition(ci::math::vec3<double>(w.x, w.y, w.z), s, screen);
    position = ci::math::vec2<float>(static_cast<float>(s.x), static_cast<float>(s.y));
}

bool WorldLabelValidator::getWorldSnapPositions(std::vector<ci::math::vec3<float>>& positions,
                                                const LabelScreenSettings& screen) const
{
    using namespace world_label_detail;
    // Without a valid layout there is no box to take points from, and an empty viewport would make
    // the divisions below fail. The list is left as it was.
    if (!m_layoutCache.valid || screen.m_width <= 0 || screen.m_height <= 0)
        return false;
    const auto& b = m_layoutCache.boxPosition;
    const auto& s = m_layoutCache.boxSize;
    const double width = screen.m_width;
    const double height = screen.m_height;
    // Pixels become device coordinates from -1 to 1: in a width of 800, a box starting at 200
    // gives (0.25 - 0.5) * 2 = -0.5. Sizes are only scaled, without the shift, so 80 pixels give
    // 0.2.
    const double nx = (b.x / width - 0.5) * 2.0;
    const double ny = (b.y / height - 0.5) * 2.0;
    const double mx = s.x / width * 2.0;
    const double my = s.y / height * 2.0;
    const ci::math::matrix4x4<double>& inverse = getViewProjInv(screen);
    const ci::math::vec3<double> corner = unprojectDevice(inverse, nx, ny);
    const ci::math::vec3<double> far = unprojectDevice(inverse, mx, my);
    // The size is a distance, not a place. Subtracting the unprojected centre of the view takes
    // the inverse's translation out of it again.
    const ci::math::vec3<double> origin = unprojectDevice(inverse, 0.0, 0.0);
    const auto px = static_cast<float>(corner.x);
    const auto py = static_cast<float>(corner.y);
    const auto dx = static_cast<float>(far.x - origin.x);
    const auto dy = static_cast<float>(far.y - origin.y);
    // Drops whatever the caller had beyond nine entries; the rest are overwritten below. With px =
    // 10, dx = 4, py = 5 and dy = 2 the centre, positions[8], is (12, 6).
    positions.resize(boxSnapPoints);
    positions[0] = vec3(px, py, static_cast<float>(corner.z));
    positions[1] = vec3(px + dx, py, 0.0f);
    positions[2] = vec3(px + dx / 2.0f, py, 0.0f);
    positions[3] = vec3(px, py + dy, 0.0f);
    positions[4] = vec3(px, py + dy / 2.0f, 0.0f);
    positions[5] = vec3(px + dx, py + dy, 0.0f);
    positions[6] = vec3(px + dx, py + dy / 2.0f, 0.0f);
    positions[7] = vec3(px + dx / 2.0f, py + dy, 0.0f);
    positions[8] = vec3(px + dx / 2.0f, py + dy / 2.0f, 0.0f);
    return true;
}

bool WorldLabelValidator::hitTest(const ci::math::vec2<double>& mouse, const ci::math::vec3<double>& world,
                                  double tolerance, const Fonts& fonts, const LabelScreenSettings& screen,
                                  int& subSelection, ci::math::vec2<float>& hitPoint,
                                  ci::math::vec3<float>& hitWorld) const
{
    if (!LabelValidator::hitTest(mouse, world, tolerance, fonts, screen, subSelection, hitPoint, hitWorld))
        return false;
    // For a size handle the world point set by the base call is kept.
    if (isSubSelectionSize(subSelection))
        return true;
    ci::math::vec3<float> anchor(0.0f, 0.0f, 0.0f);
    getWorldPosition(0, anchor, screen);
    hitWorld = anchor;
    // In a 3D view the hit is the anchor itself. In a flat view x and y come from the spot under
    // the mouse and z stays the anchor's. The mouse's y counts from the top and is turned over: in
    // a viewport of 800 by 600, the mouse at (600, 150) gives the device point (0.5, 0.5).
    if (!screen.m_3D)
    {
        // The base refuses an empty viewport, so the division is safe here.
        const ci::math::vec3<double> under = world_label_detail::unprojectDevice(
            getViewProj(screen).inverse(), (mouse.x / screen.m_width - 0.5) * 2.0,
            (1.0 - mouse.y / screen.m_height - 0.5) * 2.0);
        hitWorld.x = static_cast<float>(under.x);
        hitWorld.y = static_cast<float>(under.y);
    }
    return true;
}

} // namespace Veltrin

// Registered here, where the class lives, so that every program using it can archive it.
BOOST_CLASS_EXPORT_IMPLEMENT(Veltrin::WorldLabelValidator)
BOOST_CLASS_EXPORT_IMPLEMENT(Veltrin::label_archive::WorldLabelValidatorCounter)
