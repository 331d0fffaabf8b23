/*
 * Measures the distance between two world points and draws it as a dimension line with arrowheads,
 * extension lines and the formatted length. validate computes the length and stores its text under
 * "dimension", which getText and getUnprocessedText return in place of "text". Each measured point
 * can carry a sideways offset: getPointWorldPosition adds it to give the visible point where an
 * extension line starts, while geometry works from the measured points. drawGL joins the two, and
 * shiftPosition changes point and offset when a visible point is dragged.
 */
#include "WorldDimensionLabelValidator.h"

#include "LabelArchive.h"
#include "serialization/CheckedBinaryIArchive.h"

#include <boost/archive/binary_iarchive.hpp>
#include <boost/archive/binary_oarchive.hpp>

#include "CheckedFormat.h"
#include "parameter/Parameters.h"
#include "units_manager/UnitsManager.h"

#include <GL/gl.h>
#include <boost/make_shared.hpp>

#include <algorithm>
#include <cmath>

namespace Veltrin
{

namespace dimension_label_detail
{

using vec2 = ci::math::vec2<float>;
using vec3 = ci::math::vec3<float>;

// Below this a length is zero and two points have no direction.
constexpr float tiny = 1.1920929e-7f;
constexpr float arrowWing = 6.0f;
constexpr float markerSize = 4.0f;
constexpr float selectedMarkerSize = 6.0f;
// Digit counts come from stored labels; a double has no more than this.
constexpr int largestDecimals = 15;
const std::string offsetPrefix = "point_ortho_distance";

// A vector too short to have a direction gives (0, 0) instead of a division by zero, so shifts and
// arrow wings built on it shrink to nothing. (3, 4) gives (0.6, 0.8).
vec2 unit(const vec2& v)
{
    const float length = std::sqrt(v.x * v.x + v.y * v.y);
    return length < tiny ? vec2(0.0f, 0.0f) : vec2(v.x / length, v.y / length);
}

// The unit direction from a to b in the x-y plane.
vec2 direction(const vec3& a, const vec3& b)
{
    return unit(vec2(b.x - a.x, b.y - a.y));
}

// v turned by `degrees` counter-clockwise.
vec2 turned(const vec2& v, float degrees)
{
    const float a = degrees * 3.14159265358979f / 180.0f;
    const float c = std::cos(a);
    const float s = std::sin(a);
    return {c * v.x - s * v.y, s * v.x + c * v.y};
}

void vertex(const vec2& p)
{
    glVertex2f(p.x, p.y);
}

} // namespace dimension_label_detail

struct WorldDimensionLabelValidator::Geometry
{
    // Projections of the measured points.
    ci::math::vec2<float> a0, a1;
    // Screen direction from a0 to a1 and the offset of the dimension line.
    ci::math::vec2<float> u;
    ci::math::vec2<float> shift;
};

WorldDimensionLabelValidator::WorldDimensionLabelValidator()
{
    m_numPoints = 2;
}

WorldDimensionLabelValidator::WorldDimensionLabelValidator(const std::wstring& name)
    : WorldDirectedLabelValidator(name)
{
    m_numPoints = 2;
}

WorldDimensionLabelValidator::WorldDimensionLabelValidator(const WorldDimensionLabelValidator& other)
    : WorldDirectedLabelValidator(other)
{
}

WorldDimensionLabelValidator&
WorldDimensionLabelValidator::operator=(const WorldDimensionLabelValidator& other)
{
    WorldDirectedLabelValidator::operator=(other);
    return *this;
}

WorldDimensionLabelValidator::~WorldDimensionLabelValidator() = default;

boost::shared_ptr<LabelValidator> WorldDimensionLabelValidator::clone() const
{
    return boost::make_shared<WorldDimensionLabelValidator>(*this);
}

std::string WorldDimensionLabelValidator::offsetKey(int index)
{
    return dimension_label_detail::offsetPrefix + std::to_string(index);
}

int WorldDimensionLabelValidator::getNumWorldPositions() const
{
    // The text anchor and the two measured points, which is why measured point i is world position
    // i + 1.
    return 3;
}

bool WorldDimensionLabelValidator::canMoveText() const
{
    // The text place is computed from the points and "orthogonal_distance", so there is no anchor
    // to drag.
    return false;
}

bool WorldDimensionLabelValidator::validate()
{
    using namespace dimension_label_detail;
    if (!validateInputs(true))
        return false;
    if (valid)
        return true;
    // Without a units manager no text can be made: validation fails and "dimension" keeps its last
    // text.
    if (!m_unitsManager)
        return false;
    const ci::ParameterMap& params = getLabelParams();
    vec3 p0(0.0f, 0.0f, 0.0f);
    vec3 p1(0.0f, 0.0f, 0.0f);
    ci::get_param(pointKey(0).c_str(), params, p0);
    ci::get_param(pointKey(1).c_str(), params, p1);
    std::wstring unitKey = L"mm";
    ci::get_param("unit", params, unitKey);
    int decimals = 0;
    ci::get_param("decimal_figures", params, decimals);
    // A stored 20 becomes 15 and -1 becomes 0, so the format built below stays well formed.
    decimals = std::clamp(decimals, 0, largestDecimals);

    const float dx = p1.x - p0.x;
    const float dy = p1.y - p0.y;
    const float dz = p1.z - p0.z;
    float length = std::sqrt(dx * dx + dy * dy + dz * dz);
    if (length < tiny)
        length = 0.0f;
    const auto value = static_cast<float>(m_unitsManager->get(static_cast<double>(length), unitKey));
    const std::wstring format = L"%." + std::to_wstring(decimals) + L"f";
    const std::wstring text = ci::formatChecked(format, static_cast<double>(value), std::wstring(L"%.2f")) +
                              L" " + m_unitsManager->getCurrentUnit(unitKey);
    // All reads of params come before this call, which makes the baked map stale. It leaves the
    // node's validity alone, so writing the result does not invalidate the node during its own
    // validation.
    setLabelParam("dimension", text);
    return LabelValidator::validate();
}

// The result points to m_visiblePoint, which the next call overwrites, so a caller uses or copies
// it first. A missing point gives null; when either end of the measured line is missing, the point
// comes back without its offset.
const ci::math::vec3<float>*
WorldDimensionLabelValidator::getPointWorldPosition(const ci::ParameterMap& params, int index,
                                                    const LabelScreenSettings& screen) const
{
    using namespace dimension_label_detail;
    // The directed label hands out one slot for converted points: copy each
    // before asking for the next.
    const vec3* own = WorldDirectedLabelValidator::getPointWorldPosition(params, index, screen);
    if (own == nullptr)
        return nullptr;
    const vec3 measured = *own;
    m_visiblePoint = measured;
    const vec3* p0 = WorldDirectedLabelValidator::getPointWorldPosition(params, 0, screen);
    if (p0 == nullptr)
        return &m_visiblePoint;
    const vec3 first = *p0;
    const vec3* p1 = WorldDirectedLabelValidator::getPointWorldPosition(params, 1, screen);
    if (p1 == nullptr)
        return &m_visiblePoint;
    const vec2 f = direction(first, *p1);
    float offset = 0.0f;
    ci::get_param(offsetKey(index).c_str(), params, offset);
    // (-f.y, f.x) is f turned left, so a positive offset lies left of the way from point 0 to
    // point 1: with f = (1, 0), offset 2 moves (5, 0) to (5, 2).
    m_visiblePoint = vec3(measured.x - offset * f.y, measured.y + offset * f.x, measured.z);
    return &m_visiblePoint;
}

WorldDimensionLabelValidator::Geometry
WorldDimensionLabelValidator::geometry(const ci::ParameterMap& params,
                                       const LabelScreenSettings& screen) const
{
    using namespace dimension_label_detail;
    Geometry g;
    // The base class's version is named explicitly to get the measured points; the override would
    // add their offsets and tilt the dimension line when the two differ.
    g.a0 = projectPoint(WorldDirectedLabelValidator::getPointWorldPosition(params, 0, screen), screen);
    g.a1 = projectPoint(WorldDirectedLabelValidator::getPointWorldPosition(params, 1, screen), screen);
    g.u = unit(g.a1 - g.a0);
    float distance = 0.0f;
    ci::get_param("orthogonal_distance", params, distance);
    // The distance is a fraction of the viewport width. For projected points (100, 100) and (300,
    // 100), distance 0.05 and width 1000 give u = (1, 0) and shift (0, 50), which puts the text at
    // (200, 150).
    const float s = distance * static_cast<float>(screen.m_width);
    g.shift = vec2(-g.u.y * s, g.u.x * s);
    return g;
}

void WorldDimensionLabelValidator::getTextScreenPosition(const ci::ParameterMap& params,
                                                         const LabelScreenSettings& screen,
                                                         ci::math::vec2<float>& position) const
{
    const Geometry g = geometry(params, screen);
    position = (g.a0 + g.a1) * 0.5f + g.shift;
}

const std::wstring& WorldDimensionLabelValidator::getText(const ci::ParameterMap& params, TagList* tags,
                                                          TagOptionsList* options,
                                                          std::vector<std::wstring>* prefixes) const
{
    // No tags: whatever the caller's lists held is not this text's.
    if (tags != nullptr && options != nullptr && prefixes != nullptr)
    {
        tags->clear();
        options->clear();
        prefixes->clear();
    }
    m_text.clear();
    ci::get_param("dimension", params, m_text);
    return m_text;
}

const std::wstring& WorldDimensionLabelValidator::getUnprocessedText(const ci::ParameterMap& params) const
{
    m_unprocessedText.clear();
    ci::get_param("dimension", params, m_unprocessedText);
    return m_unprocessedText;
}

bool WorldDimensionLabelValidator::isParameterAnimated(const std::string& key,
                                                       const ci::ParameterMap& params) const
{
    using namespace dimension_label_detail;
    // An offset has no flag of its own and follows the views with its point:
    // "point_ortho_distance1" asks for "point_position_1". The last character is enough for the
    // one-digit indices 0 and 1.
    if (key.size() > offsetPrefix.size() && key.compare(0, offsetPrefix.size(), offsetPrefix) == 0)
        return LabelValidator::isParameterAnimated("point_position_" + key.substr(key.size() - 1), params);
    return LabelValidator::isParameterAnimated(key, params);
}

void WorldDimensionLabelValidator::shiftPosition(const ci::math::vec2<float>& screenMove,
                                                 const ci::math::vec3<float>& worldMove, int index,
                                                 const LabelScreenSettings& screen)
{
    using namespace dimension_label_detail;
    // The text and the dimension line follow from the points, so a drag of anything but a measured
    // point is ignored.
    if (index != 0 && index != 1)
        return;
    LabelValidator::shiftPosition(screenMove, worldMove, index, screen);
    const ci::ParameterMap& params = getLabelParams();
    const vec3* p0 = WorldDirectedLabelValidator::getPointWorldPosition(params, 0, screen);
    if (p0 == nullptr)
        return;
    const vec3 first = *p0;
    const vec3* p1 = WorldDirectedLabelValidator::getPointWorldPosition(params, 1, screen);
    if (p1 == nullptr)
        return;
    const vec3 second = *p1;
    const vec2 f = direction(first, second);
    const std::string key = offsetKey(index);
    float offset = 0.0f;
    ci::get_param(key.c_str(), params, offset);
    if (!ci::bparam("lock_direction", params))
    {
        // The visible point (offset included) moves with the mouse and
        // becomes the measured point.
        shiftPoint(params, index, worldMove, screen);
        // The point now contains the offset; keeping the old value would apply it a second time.
        setLabelParam(key, 0.0f);
        return;
    }
    // The movement is split into a part along the measured line, which moves the point and so
    // changes the length, and a part across it, which goes into the offset. With f = (1, 0), a
    // move of (3, 2) gives along 3 and across 2, and the visible point still moves by (3, 2).
    const float along = f.x * worldMove.x + f.y * worldMove.y;
    const float across = f.x * worldMove.y - f.y * worldMove.x;
    const vec3& measured = index == 0 ? first : second;
    setWorldPosition(index + 1, vec3(measured.x + along * f.x, measured.y + along * f.y, measured.z), screen);
    setLabelParam(key, offset + across);
    invalidate();
}

void WorldDimensionLabelValidator::drawGL(const Fonts& fonts, const LabelScreenSettings& screen,
                                          bool selected, const ci::math::vec4<float>& highlight,
                                          bool cameraAnimating) const
{
    using namespace dimension_label_detail;
    const ci::ParameterMap& params = getLabelParams();
    // This also brings the layout cache up to date, so it must precede the use of m_layoutCache
    // below; endDrawGL is due only when it answers true.
    if (!beginDrawGL(params, fonts, screen, selected, highlight, cameraAnimating))
        return;
    // Each visible point is projected before the next is asked for, because both calls return the
    // same slot.
    const vec2 q0 = projectPoint(getPointWorldPosition(params, 0, screen), screen);
    const vec2 q1 = projectPoint(getPointWorldPosition(params, 1, screen), screen);
    const Geometry g = geometry(params, screen);
    const vec2 e0 = g.a0 + g.shift;
    const vec2 e1 = g.a1 + g.shift;

    glBegin(GL_LINE_STRIP);
    vertex(q0);
    vertex(e0);
    vertex(e1);
    vertex(q1);
    glEnd();
    glBegin(GL_LINE_STRIP);
    // The wings at e0 open toward e1 and those at e1, turned by 135 degrees, back toward e0, so
    // both tips point outward. For u = (1, 0) the first wing ends about (4.24, 4.24) from e0.
    vertex(e0 + turned(g.u, 45.0f) * arrowWing);
    vertex(e0);
    vertex(e0 + turned(g.u, -45.0f) * arrowWing);
    glEnd();
    glBegin(GL_LINE_STRIP);
    vertex(e1 + turned(g.u, 135.0f) * arrowWing);
    vertex(e1);
    vertex(e1 + turned(g.u, -135.0f) * arrowWing);
    glEnd();

    const auto scale = static_cast<float>(screen.m_textScale);
    glPointSize((selected ? selectedMarkerSize : markerSize) * scale);
    glBegin(GL_POINTS);
    vertex(q0);
    vertex(q1);
    glEnd();
    // The point size is OpenGL state and would carry over to whatever is drawn next.
    glPointSize(1.0f);

    const LabelLayoutCache& cache = m_layoutCache;
    drawTextGL(params, getOGLText(fonts, params), selected, highlight, cache.text, cache.scale,
               cache.textPosition, cache.textSize, cache.boxPosition, cache.boxSize, true);
    endDrawGL(selected);
}

} // namespace Veltrin

// Registered here, where the class lives, so that every program using it can archive it.
BOOST_CLASS_EXPORT_IMPLEMENT(Veltrin::WorldDimensionLabelValidator)
BOOST_CLASS_EXPORT_IMPLEMENT(Veltrin::label_archive::WorldDimensionLabelValidatorCounter)
