// Hit testing, rubber-band selection, extents and resizing of a label's box.

#include "LabelValidator.h"

#include "ReportTag.h"
#include "parameter/Parameters.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace Veltrin
{

namespace label_hit_detail
{

using vec2 = ci::math::vec2<float>;

// Marks a sub-selection as a size handle. It is the sign bit, so an encoded handle is negative as
// an int: handle 2 becomes 0x80000002.
constexpr unsigned int sizeHandleBit = 0x80000000u;
// Set in the body's -1, so that -1 is not read as a handle.
constexpr unsigned int notAHandleBit = 0x40000000u;
// Vertical moves no larger than this count as none in shiftSize, which also keeps its later
// division by the move away from zero.
constexpr float tiny = 1.1920929e-7f;

// Packs a handle index into the sub-selection value that isSubSelectionSize unpacks. The index has
// to stay below 0x40000000, or it would reach the bit that marks a value as no handle.
int handleSubSelection(std::size_t handle)
{
    return static_cast<int>(static_cast<unsigned int>(handle) | sizeHandleBit);
}

} // namespace label_hit_detail

// Lists the drag handles in a fixed order that shiftSize relies on: 0 is the middle of the right
// edge, 1 the middle of the bottom edge, 2 the bottom right corner. With y up, box.y is the
// bottom. An axis with automatic size has no handle, and the corner needs both axes fixed. With
// placeholders a missing handle still takes its slot, so with automatic width the bottom handle
// stays at index 1; without them the list closes up and index and handle no longer correspond.
void LabelValidator::getSizeScreenPoints(const ci::math::vec2<float>& box, const ci::math::vec2<float>& size,
                                         std::vector<ci::math::vec2<float>>& points, bool autoWidth,
                                         bool autoHeight, bool placeholders)
{
    using namespace label_hit_detail;
    points.clear();
    // A point so far away that no ordinary mouse position comes within tolerance of it.
    const vec2 nowhere(FLT_MAX, FLT_MAX);
    const auto add = [&](bool exists, const vec2& point)
    {
        if (exists)
            points.push_back(point);
        else if (placeholders)
            points.push_back(nowhere);
    };
    add(!autoWidth, vec2(box.x + size.x, box.y + size.y / 2.0f));
    add(!autoHeight, vec2(box.x + size.x / 2.0f, box.y));
    add(!autoWidth && !autoHeight, vec2(box.x + size.x, box.y));
}

// Tells whether a sub-selection is a size handle and, if asked, which one; `handle` may be null
// and is written only on success. 0x80000001 gives handle 1, while -1 has all bits set, so bit 30
// rejects it.
bool LabelValidator::isSubSelectionSize(int subSelection, int* handle)
{
    using namespace label_hit_detail;
    const auto bits = static_cast<unsigned int>(subSelection);
    if ((bits & notAHandleBit) != 0 || subSelection >= 0)
        return false;
    if (handle != nullptr)
        *handle = static_cast<int>(bits & ~sizeHandleBit);
    return true;
}

// Tests the size handles first, then the padded box widened by the tolerance. A handle hit returns
// its encoded index in subSelection, a body hit leaves it at -1. On a miss hitPoint and hitWorld
// keep what the caller had in them.
bool LabelValidator::hitTest(const ci::math::vec2<double>& mouse, const ci::math::vec3<double>& world,
                             double tolerance, const Fonts& fonts, const LabelScreenSettings& screen,
                             int& subSelection, ci::math::vec2<float>& hitPoint,
                             ci::math::vec3<float>& hitWorld) const
{
    using namespace label_hit_detail;
    subSelection = -1;
    if (screen.m_width <= 0 || screen.m_height <= 0)
        return false;
    const ci::ParameterMap& params = getLabelParams();
    // Has to come before m_layoutCache and m_layoutInputs are read: a fresh layout also refreshes
    // the automatic size flags used below.
    validateLayoutCache(params, getOGLText(fonts, params), screen);
    const LabelLayoutCache& cache = m_layoutCache;
    // The mouse counts y down from the top, the layout up from the bottom: in a window 600 high,
    // mouse y 590 is 10 here.
    const double up = screen.m_height - mouse.y;
    const ci::math::vec3<float> worldPoint(static_cast<float>(world.x), static_cast<float>(world.y),
                                           static_cast<float>(world.z));
    const bool autoWidth = m_layoutInputs.autoWidth;
    const bool autoHeight = m_layoutInputs.autoHeight;
    // The handles lie on the edge of the box, so the body test would claim them if it ran first.
    // Placeholders are requested so that the loop index is the handle number.
    if (!autoWidth || !autoHeight)
    {
        std::vector<vec2> handles;
        getSizeScreenPoints(cache.boxPosition, cache.boxSize, handles, autoWidth, autoHeight, true);
        for (std::size_t i = 0; i < handles.size(); ++i)
            if (std::abs(mouse.x - handles[i].x) <= tolerance && std::abs(up - handles[i].y) <= tolerance)
            {
                hitPoint = handles[i];
                hitWorld = worldPoint;
                subSelection = handleSubSelection(i);
                return true;
            }
    }
    const vec2& b = cache.boxPosition;
    const vec2& s = cache.boxSize;
    if (b.x - tolerance <= mouse.x && mouse.x <= b.x + s.x + tolerance && b.y - tolerance <= up &&
        up <= b.y + s.y + tolerance)
    {
        hitPoint = vec2(static_cast<float>(mouse.x), static_cast<float>(mouse.y));
        hitWorld = worldPoint;
        return true;
    }
    return false;
}

// True as soon as the dragged rectangle touches the box within the tolerance; the box need not lie
// wholly inside. The two corners may come in any order, since they are sorted into low and high
// first.
bool LabelValidator::contained(const ci::math::vec2<double>& corner, const ci::math::vec2<double>& opposite,
                               double tolerance, const Fonts& fonts, const LabelScreenSettings& screen) const
{
    const ci::ParameterMap& params = getLabelParams();
    validateLayoutCache(params, getOGLText(fonts, params), screen);
    const ci::math::vec2<double> low(std::min(corner.x, opposite.x), std::min(corner.y, opposite.y));
    const ci::math::vec2<double> high(std::max(corner.x, opposite.x), std::max(corner.y, opposite.y));
    const double h = screen.m_height;
    const auto& b = m_layoutCache.boxPosition;
    const auto& s = m_layoutCache.boxSize;
    // Turning y over swaps the ends: low.y is the upper edge on screen, so h - low.y is the top of
    // the rectangle in layout coordinates and h - high.y its bottom.
    return high.x >= b.x - tolerance && low.x <= b.x + s.x + tolerance && h - low.y >= b.y - tolerance &&
           h - high.y <= b.y + s.y + tolerance;
}

// Copies text and box rectangles out of an up-to-date layout. Only index -1, the label itself, is
// answered; for another index the outputs stay untouched.
bool LabelValidator::getExtents(const Fonts& fonts, const LabelScreenSettings& screen,
                                ci::math::vec2<float>& textPosition, ci::math::vec2<float>& textSize,
                                ci::math::vec2<float>& boxPosition, ci::math::vec2<float>& boxSize, bool flip,
                                int index) const
{
    if (index != -1)
        return false;
    const ci::ParameterMap& params = getLabelParams();
    validateLayoutCache(params, getOGLText(fonts, params), screen);
    const LabelLayoutCache& cache = m_layoutCache;
    textPosition = cache.textPosition;
    textSize = cache.textSize;
    boxPosition = cache.boxPosition;
    boxSize = cache.boxSize;
    if (flip)
    {
        // With y down, the position must name the upper edge, hence the height is subtracted too:
        // in a window 600 high, a box at y 100 with height 50 moves to 450.
        const auto h = static_cast<float>(screen.m_height);
        textPosition.y = h - textPosition.y - textSize.y;
        boxPosition.y = h - boxPosition.y - boxSize.y;
    }
    return true;
}

// Stores no position here: the move is ignored and just the embedded tags have their GL state
// invalidated.
void LabelValidator::shiftPosition(const ci::math::vec2<float>& /*screenMove*/,
                                   const ci::math::vec3<float>& /*worldMove*/, int /*index*/,
                                   const LabelScreenSettings& /*screen*/)
{
    for (const auto& tag : m_layoutCache.tags)
        tag->invalidateGL();
}

// Turns a drag of one handle into a new "size" parameter. It starts from the text size of the
// current layout, without padding, and divides by the scale, because the layout multiplies "size"
// by it again: at scale 2, a text width of 200 dragged by 20 is stored as 110.
void LabelValidator::shiftSize(const ci::math::vec2<float>& screenMove,
                               const ci::math::vec3<float>& worldMove, int handle, const Fonts& fonts,
                               const LabelScreenSettings& screen)
{
    using namespace label_hit_detail;
    for (const auto& tag : m_layoutCache.tags)
        tag->invalidateGL();
    const bool anchorTop = ci::bparam("anchor_top", getLabelParams());
    const float inverse = 1.0f / static_cast<float>(m_layoutCache.scale);
    float width = m_layoutCache.textSize.x;
    const float before = m_layoutCache.textSize.y;
    // The corner handle 2 changes both axes; an axis that is not dragged keeps its laid-out size.
    const bool resizesWidth = handle == 0 || handle == 2;
    const bool resizesHeight = handle == 1 || handle == 2;
    if (resizesWidth)
        width += screenMove.x;
    // Dragging the bottom edge down enlarges the box.
    const float height = resizesHeight ? before - screenMove.y : before;
    setLabelParam("size", ci::math::vec2<float>(width * inverse, height * inverse));

    if (resizesHeight && std::abs(screenMove.y) > tiny && !anchorTop)
    {
        // The label hangs upward from its anchor: move it by what the box
        // grew, so that the top edge stays and the bottom follows the mouse.
        const ci::ParameterMap& params = getLabelParams();
        // The layout never goes below the content, so the height obtained can differ from the one
        // asked for. With 100 before, a drag up by 20 asks for 80; if the text needs 90, `after`
        // is 90.
        validateLayoutCache(params, getOGLText(fonts, params), screen);
        const float after = m_layoutCache.textSize.y;
        setLabelParam("size", ci::math::vec2<float>(m_layoutCache.textSize.x * inverse, after * inverse));
        // Negative when the box grew. In the example above it is 10, half of the 20 dragged, so
        // half of worldMove.y is passed on; the ratio is made positive so that the direction comes
        // from worldMove.
        const float grown = before - after;
        shiftPosition(vec2(0.0f, grown),
                      ci::math::vec3<float>(0.0f, std::abs(grown / screenMove.y) * worldMove.y, 0.0f), -1,
                      screen);
    }
    invalidate();
}

} // namespace Veltrin
