/*
 * Keeps the list of section elements inside the cyclic graph's parameter map and implements
 * picking, adding, editing and snapping on top of the cyclic editor. The free helpers at the top
 * do the geometry on a single element; the methods walk the list with them and turn a pointer
 * position into an element, a handle and a length index. The running tool is split in two: the
 * element tool is held here, the cyclic tool in the base class, and starting one ends the other.
 * User and program edits change the list or the element first and then hand a record to the base
 * class for undo, so the list-editing primitives themselves record nothing.
 */
#pragma once

// Member definitions of ci::geometry::Graph2DElementsGUIManager: state, the
// element list, picking, parameter edits, the insulation-panel checks and
// snapping. Included by the editor's instantiation unit only.

#include "geometry/graph2D/gui_manager/Graph2DElementsGUIManager.h"
#include "geometry/graph2D/gui_manager/Graph2DElementsOperationResultImpl.h"
#include "parameter/Parameters.h"

#include <boost/make_shared.hpp>
#include <boost/pointer_cast.hpp>

#include <algorithm>
#include <cmath>
#include <string>

namespace ci::geometry
{

namespace section_element_detail
{

using Element = ci::heat_conduction_2d::SectionElement;
using Point = Element::Point;

// Squared distances below 2^-52 count as none.
inline constexpr double kSquaredEpsilon = 2.220446049250313e-16;

inline double distance(const Point& a, const Point& b)
{
    const Point d = a - b;
    const double squared = d.x * d.x + d.y * d.y;
    // The threshold applies to the square, so points closer than about 1.5e-8 count as coincident.
    return squared < kSquaredEpsilon ? 0.0 : std::sqrt(squared);
}

// Strictly inside the reach, so that a point exactly at the tolerance is not taken.
inline bool within(const Point& a, const Point& b, double tolerance)
{
    // Because the comparison is strict, a tolerance of 0 takes nothing, not even a point lying
    // exactly on the other.
    return tolerance > distance(a, b);
}

// The point a handle stands for; index is the length of a V1 or V2 handle.
inline Point handlePoint(const Element& element, int handle, int index)
{
    // The case numbers are the values of the editor's Handle enum, which is declared inside the
    // class template and so is not named here; the two must be changed together. The index matters
    // for 1 and 2 alone, and callers pass -1 for the rest. Both 0 and unlisted values give the
    // centre.
    Point p;
    switch (handle)
    {
    case 1:
        return element.getV1(index);
    case 2:
        return element.getV2(index);
    case 3:
        element.getV3(p);
        return p;
    case 4:
        element.getV4(p);
        return p;
    case 5:
        element.getLengthHandle(p);
        return p;
    case 6:
        element.getWidthHandle(p);
        return p;
    default:
        element.getCenter(p);
        return p;
    }
}

// What releasing a dragged handle does, with the pointer's displacement
// since the press.
inline void dragHandle(Element& element, int handle, int index, const Point& delta)
{
    // Same numbering as in handlePoint, but here the default differs: HandleNone (-1) moves
    // nothing, whereas handlePoint answers it with the centre.
    switch (handle)
    {
    case 0:
    {
        // Both ends are read before either is written, so the translation does not depend on what
        // setV1 may do to the rest of the element. Both get the same delta, which keeps the length
        // and direction of length 0.
        const Point v1 = element.getV1(0);
        const Point v2 = element.getV2(0);
        element.setV1(v1 + delta, 0);
        element.setV2(v2 + delta, 0);
        break;
    }
    case 1:
        element.shiftV1(delta, index);
        break;
    case 2:
        element.shiftV2(delta, index);
        break;
    case 3:
        element.shiftV3(delta, element.needsLength());
        break;
    case 4:
        element.shiftV4(delta, element.needsLength());
        break;
    case 5:
        element.shiftLength(delta);
        break;
    case 6:
        element.shiftWidth(delta);
        break;
    default:
        break;
    }
}

// The outline drawn for an element: the width corners (for an element that
// uses its width, or has no length), then the given length's end points
// (for an element that uses its length). Each point is moved by `offset`.
template <class V>
void appendOutline(const Element& element, int length, const Point& offset, std::vector<V>& out)
{
    // The second half of the test gives an element that uses neither width nor length its width
    // line, so something is appended for every element. Points come in pairs, corners first: an
    // element using both yields four points, the others two.
    if (element.needsWidth() || !element.needsLength())
    {
        Point v3, v4;
        element.getV3(v3);
        element.getV4(v4);
        out.push_back(v3 + offset);
        out.push_back(v4 + offset);
    }
    if (element.needsLength())
    {
        // A negative index means the first length, so the -1 that picking reports for handles
        // without a length can be passed straight in.
        const int i = length < 0 ? 0 : length;
        const Point v1 = element.getV1(i);
        out.push_back(v1 + offset);
        out.push_back(element.getV2(i) + offset);
    }
}

// Strictly within the reach of the segment from a to b (of its nearer end where
// the foot of the perpendicular falls outside it).
inline bool withinSegment(const Point& p, const Point& a, const Point& b, double tolerance)
{
    const Point ab = b - a;
    const double squared = ab.x * ab.x + ab.y * ab.y;
    // A segment this short has no usable direction, and the division by squared below would blow
    // up; it is treated as the single point a.
    if (squared < kSquaredEpsilon)
        return within(p, a, tolerance);
    const Point ap = p - a;
    // t is the foot of the perpendicular as a fraction of the segment, clamped to its ends. For a
    // = (0, 0), b = (10, 0) and p = (12, 1) the raw value is 120 / 100 = 1.2, clamped to 1, so the
    // distance is measured to b and is about 2.24: a tolerance of 3 takes the point, 2 does not.
    const double t = std::max(0.0, std::min(1.0, (ap.x * ab.x + ap.y * ab.y) / squared));
    return within(p, a + ab * t, tolerance);
}

// Whether a point lies on the element as it is drawn: along one of its lengths
// (the band between the arrow tips) where it uses them, along its width (the
// section line) where it uses it or has no length.
inline bool onDrawnElement(const Element& element, const Point& p, double tolerance)
{
    if (element.needsLength())
        for (int j = 0; j < element.getNumLengths(); ++j)
            if (withinSegment(p, element.getV1(j), element.getV2(j), tolerance))
                return true;
    // The same condition as in appendOutline; keep them in step, or a line that is drawn could not
    // be clicked. An element that uses its length alone has been fully tested by now and falls
    // through to false.
    if (element.needsWidth() || !element.needsLength())
    {
        Point v3, v4;
        element.getV3(v3);
        element.getV4(v4);
        return withinSegment(p, v3, v4, tolerance);
    }
    return false;
}

} // namespace section_element_detail

template <class G2D, class GCyc>
Graph2DElementsGUIManager<G2D, GCyc>::Graph2DElementsGUIManager(
    const boost::shared_ptr<ci::UnitsManager>& unitsManager, const boost::shared_ptr<const G2D>& linesGraph,
    const boost::shared_ptr<GCyc>& graph, int undoDepth)
    : cyclic_t(unitsManager, linesGraph, graph, boost::weak_ptr<typename cyclic_t::sync_validator_t>(),
               undoDepth)
{
}

// Creates a record tied to this graph and editor, with its element lists still empty; the caller
// fills them before passing it to recordOperation.
template <class G2D, class GCyc>
boost::shared_ptr<typename Graph2DElementsGUIManager<G2D, GCyc>::elements_result_t>
Graph2DElementsGUIManager<G2D, GCyc>::makeElementsResult(typename elements_result_t::OperationType kind)
{
    // The self-pointer is the cyclic editor's; this editor is what it points to.
    const auto self = boost::static_pointer_cast<Graph2DElementsGUIManager>(this->shared_from_this());
    // The editor owns its undo stack and the stack holds the records, so a shared pointer back to
    // the editor would form a cycle and keep it alive for good.
    return boost::make_shared<elements_result_t>(kind, this->getGraphCyclic(),
                                                 boost::weak_ptr<Graph2DElementsGUIManager>(self));
}

template <class G2D, class GCyc>
void Graph2DElementsGUIManager<G2D, GCyc>::resetElementOperation(OperationMode mode)
{
    // The base class must be named: this class's own startOperation hides the inherited one.
    cyclic_t::startOperation(cyclic_t::OperationIdle);
    m_iElementsOperationMode = mode;
}

template <class G2D, class GCyc> void Graph2DElementsGUIManager<G2D, GCyc>::stopOperations()
{
    resetElementOperation(OperationCyclic);
}

template <class G2D, class GCyc> void Graph2DElementsGUIManager<G2D, GCyc>::startOperation(OperationMode mode)
{
    // The cyclic tools have the same numbers in both enums, so the cast below keeps their meaning.
    if (mode < OperationCyclic)
    {
        cyclic_t::startOperation(static_cast<typename cyclic_t::OperationMode>(mode));
        m_iElementsOperationMode = OperationCyclic;
        return;
    }
    // Starting the running tool again changes nothing, so a half-drawn element is kept. The same
    // test makes OperationCyclic a no-op while no element tool runs: a running fill stays a fill.
    // Coming from an element tool, OperationCyclic does reset the cyclic editor to idle.
    if (mode == m_iElementsOperationMode)
        return;
    resetElementOperation(mode);
}

template <class G2D, class GCyc>
typename Graph2DElementsGUIManager<G2D, GCyc>::OperationMode
Graph2DElementsGUIManager<G2D, GCyc>::getCurrentOperationMode() const
{
    // OperationCyclic is an internal marker for "no element tool" and is translated here into the
    // cyclic editor's actual tool.
    if (m_iElementsOperationMode == OperationCyclic)
        return static_cast<OperationMode>(cyclic_t::getCurrentOperationMode());
    return m_iElementsOperationMode;
}

template <class G2D, class GCyc>
void Graph2DElementsGUIManager<G2D, GCyc>::notifyOperationStarted(OperationMode mode) const
{
    // The importer's and the bridge generator's editors have no panel to tell.
    if (m_operationStartedCallback)
        m_operationStartedCallback(mode);
}

template <class G2D, class GCyc> bool Graph2DElementsGUIManager<G2D, GCyc>::canModifyNodes() const
{
    return !this->getGraphCyclic()->getNodes().empty();
}

// Although const, this may write to the graph's parameter map: the first call on a graph without
// the entry creates it. The returned reference points into that map entry, so do not keep it
// across code that may replace or remove "section_elements".
template <class G2D, class GCyc>
typename Graph2DElementsGUIManager<G2D, GCyc>::section_element_list_t&
Graph2DElementsGUIManager<G2D, GCyc>::getSectionElements() const
{
    ci::ParameterMap& parameters = this->getGraphCyclic()->getParameterMap();
    section_element_list_t* list = nullptr;
    if (!ci::get_param("section_elements", parameters, list) || list == nullptr)
    {
        parameters["section_elements"] = section_element_list_t();
        // Looked up again because the caller needs the list stored in the map, not the temporary
        // it was assigned from.
        ci::get_param("section_elements", parameters, list);
    }
    return *list;
}

template <class G2D, class GCyc>
typename Graph2DElementsGUIManager<G2D, GCyc>::section_element_ptr_t
Graph2DElementsGUIManager<G2D, GCyc>::selectedElement() const
{
    const section_element_list_t& list = getSectionElements();
    // The index was stored when the pick was made, and the list may have shrunk since. The entry
    // returned can itself be null, so callers test the pointer in either case.
    if (m_iSelectedElement < 0 || m_iSelectedElement >= static_cast<int>(list.size()))
        return {};
    return list[static_cast<std::size_t>(m_iSelectedElement)];
}

template <class G2D, class GCyc>
bool Graph2DElementsGUIManager<G2D, GCyc>::getSelection(const vec3_t& position, double tolerance,
                                                        int& element, int& handle, int& index) const
{
    using section_element_detail::within;
    // The outputs are reset first, so a caller that ignores a false result still reads -1 and
    // HandleNone.
    element = -1;
    handle = HandleNone;
    index = -1;
    const vec2_t p(position.x, position.y);
    const section_element_list_t& list = getSectionElements();
    const auto found = [&](std::size_t i, int kind, int length)
    {
        element = static_cast<int>(i);
        handle = kind;
        index = length;
        return true;
    };
    // The first handle within reach wins, not the nearest. With a tolerance of 5, a handle of
    // element 0 at distance 4 is taken before one of element 1 at distance 1. Within an element
    // the order is length ends, width corners, centre, then the length and width handles, which
    // decides what is picked where handles overlap.
    for (std::size_t i = 0; i < list.size(); ++i)
    {
        if (!list[i])
            continue;
        const section_element_t& e = *list[i];
        if (e.needsLength())
        {
            for (int j = 0; j < e.getNumLengths(); ++j)
            {
                if (within(p, e.getV1(j), tolerance))
                    return found(i, HandleV1, j);
                if (within(p, e.getV2(j), tolerance))
                    return found(i, HandleV2, j);
            }
        }
        // An element that uses neither width nor length offers its centre as the sole handle, even
        // though its width line is drawn; elementAlong can find that line.
        if (e.needsWidth())
        {
            if (within(p, section_element_detail::handlePoint(e, HandleV3, -1), tolerance))
                return found(i, HandleV3, -1);
            if (within(p, section_element_detail::handlePoint(e, HandleV4, -1), tolerance))
                return found(i, HandleV4, -1);
        }
        if (within(p, section_element_detail::handlePoint(e, HandleCenter, -1), tolerance))
            return found(i, HandleCenter, -1);
        if (e.needsWidth() && e.needsLength())
        {
            if (within(p, section_element_detail::handlePoint(e, HandleLength, -1), tolerance))
                return found(i, HandleLength, -1);
            if (within(p, section_element_detail::handlePoint(e, HandleWidth, -1), tolerance))
                return found(i, HandleWidth, -1);
        }
    }
    // Reached when no handle was hit, so a handle under the pointer takes precedence over a label.
    // The range test ignores a hint left over from a longer list.
    if (m_iSelectionHint >= 0 && m_iSelectionHint < static_cast<int>(list.size()))
    {
        element = m_iSelectionHint;
        return true;
    }
    return false;
}

template <class G2D, class GCyc>
int Graph2DElementsGUIManager<G2D, GCyc>::elementAlong(const vec3_t& position, double tolerance) const
{
    const vec2_t p(position.x, position.y);
    const section_element_list_t& list = getSectionElements();
    // As with handles, list order decides where elements cross: the lower index is returned.
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i] && section_element_detail::onDrawnElement(*list[i], p, tolerance))
            return static_cast<int>(i);
    return -1;
}

template <class G2D, class GCyc>
void Graph2DElementsGUIManager<G2D, GCyc>::addSectionElement(const section_element_ptr_t& element)
{
    getSectionElements().push_back(element);
}

template <class G2D, class GCyc>
void Graph2DElementsGUIManager<G2D, GCyc>::removeSectionElement(const section_element_ptr_t& element)
{
    section_element_list_t& list = getSectionElements();
    const auto found = std::find(list.begin(), list.end(), element);
    if (found != list.end())
        list.erase(found);
}

template <class G2D, class GCyc>
void Graph2DElementsGUIManager<G2D, GCyc>::updateSectionElement(const section_element_ptr_t& element,
                                                                const section_element_t& value)
{
    if (!element || element.get() == &value)
        return;
    // The object is overwritten in place rather than swapped for a new one. The undo records
    // identify elements by pointer, so the listed object has to stay the same through edits.
    const section_element_list_t& list = getSectionElements();
    if (std::find(list.begin(), list.end(), element) != list.end())
        *element = value;
}

template <class G2D, class GCyc> void Graph2DElementsGUIManager<G2D, GCyc>::addSectionElement()
{
    using section_element_detail::distance;
    // A reference to the editor's own points, not a copy; each way out of this method clears them
    // so that the next element starts afresh.
    std::vector<vec2_t>& positions = this->getMutableOperationPositions();
    this->setOperationState(cyclic_t::getCurrentOperationMode(), 0);
    this->getMutableOperationGUIPositions().clear();
    const auto element = boost::make_shared<section_element_t>();
    // With fewer than two points the user is not asked at all. The edit is made with record false
    // and before the element is listed, so that accepting it leaves one undo step, the addition
    // below, and refusing it leaves nothing behind.
    if (positions.size() < 2 || !modifySectionElement(element, false, true))
    {
        positions.clear();
        return;
    }

    const vec2_t p0 = positions[0];
    const vec2_t p1 = positions[1];
    if (this->getSelectionMode() == cyclic_t::SelectionAdd)
    {
        // Across the stroke: the section line twice the stroke long, the
        // width equal to it.
        const vec2_t middle = (p0 + p1) / 2.0;
        // The stroke turned by a right angle, at full stroke length. For p0 = (0, 0) and p1 = (4,
        // 0) the middle is (2, 0) and the normal (0, -4), so the section line runs from (2, 4) to
        // (2, -4), 8 long, with a width of 4.
        const vec2_t normal(p1.y - p0.y, -(p1.x - p0.x));
        element->m_v1[0] = middle - normal;
        element->m_v2[0] = middle + normal;
        element->m_width = distance(p0, p1);
    }
    else
    {
        // Here the stroke is the section line itself: 4 long, it gives a width of 2.
        element->m_v1[0] = p0;
        element->m_v2[0] = p1;
        element->m_width = distance(p0, p1) / 2.0;
    }
    // The second length a third of the way from the centre to each end.
    vec2_t centre;
    // Taken after the first length and the width are set, since the centre comes from the
    // element's geometry.
    element->getCenter(centre);
    // With ends at (0, 0) and (6, 0) and the centre at (3, 0), the second length runs from (2, 0)
    // to (4, 0). It is filled in whatever the options say, so there are sensible points if the
    // second length is turned on later.
    element->m_v1[1] = (element->m_v1[0] + centre * 2.0) / 3.0;
    element->m_v2[1] = (element->m_v2[0] + centre * 2.0) / 3.0;

    addSectionElement(element);
    const auto record = makeElementsResult(elements_result_t::OperationAdd);
    record->m_sectionElements.push_back(element);
    this->recordOperation(record);
    positions.clear();
}

template <class G2D, class GCyc>
typename Graph2DElementsGUIManager<G2D, GCyc>::section_element_ptr_t
Graph2DElementsGUIManager<G2D, GCyc>::addSectionElement(const vec2_t& start, const vec2_t& end,
                                                        double lengthOffset, double width, double widthOffset,
                                                        const ci::ParameterMap& parameters,
                                                        const vec2_t& secondStart, const vec2_t& secondEnd)
{
    const auto element = boost::make_shared<section_element_t>();
    // An exact comparison: passing the same point twice means "no second length", and the
    // element's default points then stay in slot 1.
    const bool doubled = secondStart.x != secondEnd.x || secondStart.y != secondEnd.y;
    if (doubled)
    {
        element->m_v1[1] = secondStart;
        element->m_v2[1] = secondEnd;
    }
    element->m_v1[0] = start;
    element->m_v2[0] = end;
    element->m_lengthOffset = lengthOffset;
    element->m_widthOffset = widthOffset;
    // Zero and negative widths take the fallback too: a width of 0 from (0, 0) to (0, 3) becomes
    // 1.5.
    element->m_width = width > section_element_detail::kSquaredEpsilon
                           ? width
                           : section_element_detail::distance(start, end) / 2.0;

    ci::ParameterMap options = element->m_parameterMap;
    for (const auto& entry : parameters)
        options[entry.first] = entry.second;
    // Written after the caller's options, so the geometry decides: a "double_length" in the given
    // map is overridden by whether two distinct second points were passed.
    options["double_length"] = doubled;
    element->setParameterMap(options);

    addSectionElement(element);
    const auto record = makeElementsResult(elements_result_t::OperationAdd);
    record->m_sectionElements.push_back(element);
    this->recordOperation(record);
    return element;
}

template <class G2D, class GCyc>
bool Graph2DElementsGUIManager<G2D, GCyc>::modifySectionElement(const section_element_ptr_t& element,
                                                                bool record, bool isNew)
{
    // Without a panel to confirm the edit, nothing is accepted.
    if (!element || !m_modifyElementCallback)
        return false;
    // The callback works on a copy, so a refusal needs no rollback.
    ci::ParameterMap edited = element->m_parameterMap;
    const auto result = makeElementsResult(elements_result_t::OperationUpdateForward);
    result->m_sectionElements.push_back(element);
    // The old state is a copy by value, taken before the change, next to the pointer that says
    // which object it belongs to. Storing just the pointer would lose the state to return to.
    result->m_oldSectionElements.push_back(*element);
    if (!m_modifyElementCallback(edited, isNew))
        return false;
    element->setParameterMap(edited);
    // Has to follow setParameterMap, because this copy is the state that a redo restores.
    result->m_newSectionElements.push_back(*element);
    if (record)
        this->recordOperation(result);
    this->invalidateGraph();
    return true;
}

template <class G2D, class GCyc>
bool Graph2DElementsGUIManager<G2D, GCyc>::modifySectionElement(const vec3_t& position, double tolerance)
{
    int element = -1;
    int handle = HandleNone;
    int index = -1;
    // Handles come first, then the label's hint, then the drawn lines. Since getSelection also
    // succeeds through the hint, a click on a label edits that label's element even where another
    // element's line passes beneath it.
    if (!getSelection(position, tolerance, element, handle, index))
        element = elementAlong(position, tolerance);
    if (element < 0)
        return false;
    // A copy of the shared pointer, so the element outlives a callback that alters the list.
    const section_element_ptr_t picked = getSectionElements()[static_cast<std::size_t>(element)];
    modifySectionElement(picked, true, false);
    if (m_modifiedElementCallback)
        m_modifiedElementCallback(picked);
    return true;
}

template <class G2D, class GCyc> bool Graph2DElementsGUIManager<G2D, GCyc>::using10077InsulationPanel() const
{
    const ci::ParameterMap& parameters = this->getGraphCyclic()->getParameterMap();
    const ci::ParameterMap* element = nullptr;
    // "element" is a parameter map nested in the graph's own; a graph without it, or without a
    // descriptor name in it, counts as not using this evaluation.
    if (!ci::get_param("element", parameters, element) || element == nullptr)
        return false;
    std::string kind;
    return ci::get_param("__descriptor_name__", *element, kind) && kind == "__10077-2_insulation_panel__";
}

template <class G2D, class GCyc>
bool Graph2DElementsGUIManager<G2D, GCyc>::nonZeroPsiAnd10077InsulationPanel() const
{
    // Tested first, so for other evaluations the list is not touched and no empty one is created
    // in the parameter map.
    if (!using10077InsulationPanel())
        return false;
    for (const section_element_ptr_t& element : getSectionElements())
    {
        double psi = 0.0;
        // Null entries and elements without a "psi" option count as zero. The sign does not
        // matter: -0.02 is reported just like 0.02.
        if (element && ci::get_param("psi", element->m_parameterMap, psi) && psi != 0.0)
            return true;
    }
    return false;
}

template <class G2D, class GCyc>
bool Graph2DElementsGUIManager<G2D, GCyc>::computeSnappedPosition(const vec2_t& position,
                                                                  const vec2_t& gridPosition, vec2_t& snapped,
                                                                  vec2_t& marker, double tolerance,
                                                                  double maxAngle, bool grid, bool vertices,
                                                                  bool lines, bool intersections, bool ortho,
                                                                  bool* perpendicular) const
{
    // Passes everything on to the cyclic editor's overload that takes an anchor. A false second
    // argument says there is no anchor, and the point given with it is a filler.
    const auto snapFrom = [&](const vec2_t& anchor, bool anchored)
    {
        return cyclic_t::computeSnappedPosition(position, gridPosition, snapped, marker, tolerance, maxAngle,
                                                grid, vertices, lines, intersections, ortho, perpendicular,
                                                anchor, anchored);
    };
    const std::int32_t step = this->getCurrentOperationStep();
    switch (m_iElementsOperationMode)
    {
    case OperationRemoveSectionElement:
    case OperationModifySectionElement:
        return false;
    case OperationMoveSectionElement:
        if (step == 0)
            return false;
        if (const section_element_ptr_t element = selectedElement())
        {
            // With a fixed angle the dragged end is measured from its own place, otherwise from
            // the opposite end, about which the length can turn. Dragging V1 of a length from (0,
            // 0) to (5, 0) anchors at (0, 0) in the first case and at (5, 0) in the second.
            const bool fixed = element->fixedAngle();
            const int i = m_iSelectedHandleIndex;
            switch (m_iSelectedHandle)
            {
            case HandleV1:
                return snapFrom(fixed ? element->getV1(i) : element->getV2(i), true);
            case HandleV2:
                return snapFrom(fixed ? element->getV2(i) : element->getV1(i), true);
            // A width corner is measured from the opposite corner, whatever the angle setting.
            case HandleV3:
                return snapFrom(section_element_detail::handlePoint(*element, HandleV4, -1), true);
            case HandleV4:
                return snapFrom(section_element_detail::handlePoint(*element, HandleV3, -1), true);
            // The centre, length and width handles have no opposite point to measure from.
            default:
                return snapFrom(vec2_t(0, 0), false);
            }
        }
        break;
    default:
        break;
    }
    // The new-element tool and the cyclic tools arrive here, as does a move whose element is no
    // longer in the list. The anchor is the last point placed; before the first one the snap is
    // free.
    const std::vector<vec2_t>& positions = this->getOperationPositions();
    if (positions.empty())
        return snapFrom(vec2_t(0, 0), false);
    return snapFrom(positions.back(), true);
}

template <class G2D, class GCyc>
bool Graph2DElementsGUIManager<G2D, GCyc>::applyAxisMode(vec2_t& displacement) const
{
    if (m_iElementsOperationMode != OperationNewSectionElement &&
        m_iElementsOperationMode != OperationMoveSectionElement)
        return cyclic_t::applyAxisMode(displacement);
    // The swap is made on a local copy, so the editor's own axis mode stays as set and other tools
    // keep reading it the usual way. Modes other than these two pass through unchanged.
    typename cyclic_t::AxisMode mode = this->getAxisMode();
    if (mode == cyclic_t::AxisFree)
        mode = cyclic_t::AxisDominant;
    else if (mode == cyclic_t::AxisDominant)
        mode = cyclic_t::AxisFree;
    return cyclic_t::applyAxisMode(mode, displacement);
}

} // namespace ci::geometry
