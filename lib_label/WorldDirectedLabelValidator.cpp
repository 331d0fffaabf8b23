/*
 * Keeps a leader label's model points in the label's parameter map and does the reading, writing,
 * projecting, moving, picking and drawing for them. Reads go through getPointWorldPosition, which
 * turns report coordinates into world ones, and setWorldPosition does the reverse on the way in,
 * so the code between them works in world space. Screen work takes that world point through
 * projectPoint. Drawing also needs the box in m_layoutCache, from which the leader's root is
 * chosen. Whatever concerns the box or the anchor is handed on to the base classes.
 */
#include "WorldDirectedLabelValidator.h"

#include "LabelArchive.h"
#include "serialization/CheckedBinaryIArchive.h"

#include <boost/archive/binary_iarchive.hpp>
#include <boost/archive/binary_oarchive.hpp>

#include "parameter/Parameters.h"

#include <GL/gl.h>
#include <boost/make_shared.hpp>

#include <cmath>

namespace Veltrin
{

namespace directed_label_detail
{

// Point sizes in pixels before drawGL multiplies them by the text scale: at a scale of 1.5 the dot
// is 6 pixels wide, or 9 when selected.
constexpr float dotSize = 4.0f;
constexpr float selectedDotSize = 6.0f;

} // namespace directed_label_detail

WorldDirectedLabelValidator::WorldDirectedLabelValidator()
{
    // m_numPoints bounds the point loop in hitTest and the indices getExtents accepts. It is
    // separate from getNumWorldPositions, which also counts the anchor, so a change to one needs a
    // look at the other.
    m_numPoints = 1;
}

WorldDirectedLabelValidator::WorldDirectedLabelValidator(const std::wstring& name) : WorldLabelValidator(name)
{
    m_numPoints = 1;
}

WorldDirectedLabelValidator::WorldDirectedLabelValidator(const WorldDirectedLabelValidator& other)
    : WorldLabelValidator(other)
{
}

WorldDirectedLabelValidator& WorldDirectedLabelValidator::operator=(const WorldDirectedLabelValidator& other)
{
    // m_pointResult is left alone. It only carries a converted point from a call to its caller, so
    // it is no part of the label's value.
    WorldLabelValidator::operator=(other);
    return *this;
}

WorldDirectedLabelValidator::~WorldDirectedLabelValidator() = default;

void WorldDirectedLabelValidator::clear()
{
    WorldLabelValidator::clear();
}

bool WorldDirectedLabelValidator::validate()
{
    return WorldLabelValidator::validate();
}

boost::shared_ptr<LabelValidator> WorldDirectedLabelValidator::clone() const
{
    // The copy has exactly this type, so a derived class needs its own override or its clones
    // would lose the derived part.
    return boost::make_shared<WorldDirectedLabelValidator>(*this);
}

namespace directed_label_detail
{

// Hit tests and drawing look the first points up on every frame: their keys
// are made once.
const std::string firstPointKeys[] = {"point_position_0", "point_position_1"};

} // namespace directed_label_detail

std::string WorldDirectedLabelValidator::pointKey(int index)
{
    // Returns a copy of the prepared key for 0 and 1 and builds the text for other indices, so 12
    // gives "point_position_12". The index is not checked here.
    if (index >= 0 && index < 2)
        return directed_label_detail::firstPointKeys[index];
    return "point_position_" + std::to_string(index);
}

const ci::math::vec3<float>*
WorldDirectedLabelValidator::getPointWorldPosition(const ci::ParameterMap& params, int index,
                                                   const LabelScreenSettings& screen) const
{
    // The prepared keys are used directly for 0 and 1, because pointKey returns by value and would
    // copy the string on each lookup.
    const auto found = index >= 0 && index < 2 ? params.find(directed_label_detail::firstPointKeys[index])
                                               : params.find(pointKey(index));
    if (found == params.end())
        return nullptr;
    // The pointer form of any_cast gives null for a value of another type instead of throwing, so
    // a wrongly typed parameter counts as a missing point.
    const auto* stored = boost::any_cast<ci::math::vec3<float>>(&found->second);
    if (stored == nullptr)
        return nullptr;
    // The conversion needs both a label that belongs to a report and settings that carry one;
    // otherwise the stored value is taken as world coordinates.
    if (report() && screen.m_report)
    {
        // There is one result slot per label. A second converted point overwrites the first, so a
        // caller that needs two points at once must copy the first before asking for the next.
        screen.reportToWorld(*stored, m_pointResult);
        return &m_pointResult;
    }
    return stored;
}

bool WorldDirectedLabelValidator::getPointWorldPosition(int index, ci::math::vec3<float>& position,
                                                        const LabelScreenSettings& screen) const
{
    // Goes through the virtual overload, so a derived class that redefines where a point stands
    // changes the answer here too.
    const ci::math::vec3<float>* point = getPointWorldPosition(getLabelParams(), index, screen);
    if (point == nullptr)
        return false;
    position = *point;
    return true;
}

ci::math::vec2<float> WorldDirectedLabelValidator::projectPoint(const ci::math::vec3<float>* point,
                                                                const LabelScreenSettings& screen) const
{
    // The projection runs in double precision and is narrowed to float only at the end.
    const ci::math::vec3<double> world = point != nullptr
                                             ? ci::math::vec3<double>(point->x, point->y, point->z)
                                             : ci::math::vec3<double>(0.0, 0.0, 0.0);
    ci::math::vec2<double> s;
    getScreenPosition(world, s, screen);
    return {static_cast<float>(s.x), static_cast<float>(s.y)};
}

bool WorldDirectedLabelValidator::getPointScreenPosition(const ci::ParameterMap& params, int index,
                                                         const LabelScreenSettings& screen,
                                                         ci::math::vec2<float>& position) const
{
    const ci::math::vec3<float>* point = getPointWorldPosition(params, index, screen);
    position = projectPoint(point, screen);
    return point != nullptr;
}

void WorldDirectedLabelValidator::getDirectionRootPoint(const ci::math::vec2<float>& target,
                                                        ci::math::vec2<float>& root) const
{
    const auto& b = m_layoutCache.boxPosition;
    const auto& s = m_layoutCache.boxSize;
    // Each axis is decided alone: past the far edge gives the far edge, strictly past the near
    // edge gives the middle, anything else the near edge. For a box at (100, 50) of size (80, 20),
    // the target (300, 60) gives (180, 60), the middle of the right edge, and (300, 10) gives the
    // corner (180, 50). The cached layout is read without a look at its valid flag, so the box
    // must be laid out first.
    root.x = target.x > b.x + s.x ? b.x + s.x : (target.x > b.x ? b.x + s.x / 2.0f : b.x);
    root.y = target.y > b.y + s.y ? b.y + s.y : (target.y > b.y ? b.y + s.y / 2.0f : b.y);
}

int WorldDirectedLabelValidator::getNumWorldPositions() const
{
    // The anchor and point 0. setWorldPosition and getWorldSnapPositions take their limits from
    // this virtual count, so an override widens or narrows both.
    return 2;
}

void WorldDirectedLabelValidator::getWorldPosition(int index, ci::math::vec3<float>& position,
                                                   const LabelScreenSettings& screen) const
{
    if (index == 0)
    {
        WorldLabelValidator::getWorldPosition(0, position, screen);
        return;
    }
    // For a negative index or a missing point `position` keeps the caller's value, so callers set
    // a default first.
    if (index < 1)
        return;
    if (const ci::math::vec3<float>* point = getPointWorldPosition(getLabelParams(), index - 1, screen))
        position = *point;
}

void WorldDirectedLabelValidator::setWorldPosition(int index, const ci::math::vec3<float>& position,
                                                   const LabelScreenSettings& screen)
{
    if (index < 0 || index >= getNumWorldPositions())
        return;
    if (index == 0)
    {
        WorldLabelValidator::setWorldPosition(0, position, screen);
        return;
    }
    // A copy is converted because the argument is const. Reading the point back under the same
    // report settings applies the opposite conversion.
    ci::math::vec3<float> stored = position;
    if (report() && screen.m_report)
        screen.worldToReport(stored, stored);
    setLabelParam(pointKey(index - 1), stored);
}

void WorldDirectedLabelValidator::shiftPoint(const ci::ParameterMap& params, int index,
                                             const ci::math::vec3<float>& worldMove,
                                             const LabelScreenSettings& screen)
{
    // Everything is read before the label's parameters are written.
    ci::math::vec3<float> v(0.0f, 0.0f, 0.0f);
    // This value counts only when the label's own parameters lack the point; otherwise the next
    // step replaces it with the world position. With neither present the move starts from zero.
    ci::get_param(pointKey(index).c_str(), params, v);
    if (const ci::math::vec3<float>* point = getPointWorldPosition(getLabelParams(), index, screen))
        v = *point;
    v = v + worldMove;
    // Point i is world position i + 1, so point 0 goes in as 1. An index beyond the label's world
    // positions stores nothing, yet the label is still invalidated. The invalidation is made here
    // because setWorldPosition leaves it to its caller.
    setWorldPosition(index + 1, v, screen);
    invalidate();
}

void WorldDirectedLabelValidator::shiftPosition(const ci::math::vec2<float>& screenMove,
                                                const ci::math::vec3<float>& worldMove, int index,
                                                const LabelScreenSettings& screen)
{
    if (index == -1)
    {
        WorldLabelValidator::shiftPosition(screenMove, worldMove, index, screen);
        return;
    }
    // Calls the root class directly: the version in WorldLabelValidator would move the anchor
    // along with the point. That version makes this same root call itself, so the root step runs
    // once on either branch.
    LabelValidator::shiftPosition(screenMove, worldMove, index, screen);
    shiftPoint(getLabelParams(), 0, worldMove, screen);
}

void WorldDirectedLabelValidator::getTextScreenPosition(const ci::ParameterMap& params,
                                                        const LabelScreenSettings& screen,
                                                        ci::math::vec2<float>& position) const
{
    WorldLabelValidator::getTextScreenPosition(params, screen, position);
}

const std::wstring& WorldDirectedLabelValidator::getText(const ci::ParameterMap& params, TagList* tags,
                                                         TagOptionsList* options,
                                                         std::vector<std::wstring>* prefixes) const
{
    return LabelValidator::getText(params, tags, options, prefixes);
}

bool WorldDirectedLabelValidator::getWorldSnapPositions(std::vector<ci::math::vec3<float>>& positions,
                                                        const LabelScreenSettings& screen) const
{
    if (!WorldLabelValidator::getWorldSnapPositions(positions, screen))
        return false;
    // Starts at 1 because position 0 is the anchor, which is not a snap point of its own. The base
    // has sized the list to nine, so point i lands at positions[9 + i].
    for (int k = 1; k < getNumWorldPositions(); ++k)
    {
        positions.emplace_back(0.0f, 0.0f, 0.0f);
        getWorldPosition(k, positions.back(), screen);
    }
    return true;
}

bool WorldDirectedLabelValidator::hitTest(const ci::math::vec2<double>& mouse,
                                          const ci::math::vec3<double>& world, double tolerance,
                                          const Fonts& fonts, const LabelScreenSettings& screen,
                                          int& subSelection, ci::math::vec2<float>& hitPoint,
                                          ci::math::vec3<float>& hitWorld) const
{
    subSelection = -1;
    if (screen.m_width <= 0 || screen.m_height <= 0)
        return false;
    int width = 0;
    int height = 0;
    recordedViewport(screen, width, height);
    const double h = height;
    const ci::ParameterMap& params = getLabelParams();
    // Points are tried before the box, so one lying over the box can still be grabbed. The first
    // match wins, not the nearest.
    for (int i = 0; i < m_numPoints; ++i)
    {
        const ci::math::vec3<float>* point = getPointWorldPosition(params, i, screen);
        if (point == nullptr)
            continue;
        const ci::math::vec2<float> s = projectPoint(point, screen);
        // The mouse counts y from the top and the projection from the bottom, hence the flip. With
        // a height of 600, a mouse at (52, 100) and a point projected to (50, 497), the distances
        // are 2 and |500 - 497| = 3, a hit for a tolerance of 5. The axes are tested separately,
        // so the catch area is a square.
        if (tolerance > std::abs(mouse.x - s.x) && tolerance > std::abs((h - mouse.y) - s.y))
        {
            subSelection = i;
            // Back to rows counted from the top, where the last row is h - 1: a projected y of 497
            // in a height of 600 becomes 102.
            hitPoint = ci::math::vec2<float>(s.x, static_cast<float>(h - 1.0 - s.y));
            hitWorld = *point;
            return true;
        }
    }
    return WorldLabelValidator::hitTest(mouse, world, tolerance, fonts, screen, subSelection, hitPoint,
                                        hitWorld);
}

bool WorldDirectedLabelValidator::getExtents(const Fonts& fonts, const LabelScreenSettings& screen,
                                             ci::math::vec2<float>& textPosition,
                                             ci::math::vec2<float>& textSize,
                                             ci::math::vec2<float>& boxPosition,
                                             ci::math::vec2<float>& boxSize, bool flip, int index) const
{
    if (index < 0)
        return LabelValidator::getExtents(fonts, screen, textPosition, textSize, boxPosition, boxSize, flip,
                                          index);
    // An index past the last point returns with the outputs untouched, whereas a missing point
    // within the range still fills them and returns false.
    if (index >= m_numPoints)
        return false;
    ci::math::vec2<float> s;
    const bool exists = getPointScreenPosition(getLabelParams(), index, screen, s);
    textPosition = s;
    if (flip)
    {
        int width = 0;
        int height = 0;
        recordedViewport(screen, width, height);
        textPosition.y = static_cast<float>(height) - s.y;
    }
    boxPosition = textPosition;
    textSize = boxSize = ci::math::vec2<float>(0.0f, 0.0f);
    return exists;
}

void WorldDirectedLabelValidator::drawGL(const Fonts& fonts, const LabelScreenSettings& screen, bool selected,
                                         const ci::math::vec4<float>& highlight, bool cameraAnimating) const
{
    using namespace directed_label_detail;
    const ci::ParameterMap& params = getLabelParams();
    // When the start is refused nothing is drawn and endDrawGL is not called; the two calls belong
    // together.
    if (!beginDrawGL(params, fonts, screen, selected, highlight, cameraAnimating))
        return;
    drawBodyGL(params, fonts, screen, selected, highlight);
    const ci::math::vec2<float> target = projectPoint(getPointWorldPosition(params, 0, screen), screen);
    ci::math::vec2<float> root;
    getDirectionRootPoint(target, root);
    ci::math::vec4<float> border(1.0f, 1.0f, 1.0f, 1.0f);
    // White stands in when the label has no border colour. The fourth component is not used, since
    // glColor3f sets alpha to 1.
    ci::get_param("border_color", params, border);
    glColor3f(border.x, border.y, border.z);
    glBegin(GL_LINES);
    glVertex2f(root.x, root.y);
    glVertex2f(target.x, target.y);
    glEnd();
    const auto scale = static_cast<float>(screen.m_textScale);
    // Must come before glBegin, as OpenGL rejects a change of point size between glBegin and
    // glEnd.
    glPointSize((selected ? selectedDotSize : dotSize) * scale);
    glBegin(GL_POINTS);
    glVertex2f(target.x, target.y);
    glEnd();
    // Point size is global OpenGL state, so it goes back to the default of 1 for whatever draws
    // points next.
    glPointSize(1.0f);
    endDrawGL(selected);
}

} // namespace Veltrin

// Registered here, where the class lives, so that every program using it can archive it.
BOOST_CLASS_EXPORT_IMPLEMENT(Veltrin::WorldDirectedLabelValidator)
BOOST_CLASS_EXPORT_IMPLEMENT(Veltrin::label_archive::WorldDirectedLabelValidatorCounter)
