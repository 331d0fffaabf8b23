#pragma once

// The interface of every interactive editor of the 2D section (construction
// lines, areas, section elements, boundary conditions, labels, results, the
// 3D extrusions). The GL canvas keeps the editor of the current tab through
// it and forwards mouse events, arrow keys and Escape; the panel bridges call
// its undo operations; the main window clears it and stops its operations.
//
// It also holds the state all editors share: the selection and axis modes the
// canvas sets from the keys held, the overlay texts of the running operation,
// the length display, the arrow-key step, the visible world rectangle, the
// camera direction, the time of the last handled press and the notifiers
// through which an editor tells the rest of the program that its graph
// changed.
//
// Editors are owned through shared pointers of their concrete type and never
// deleted through this interface (its destructor is protected).
//
// Member definitions are in Graph2DGUIManagerBaseImpl.h; the instance over
// double lives in lib_gui_manager (Graph2DGUIManagerBaseInst.h).

#include "geometry/graph2D/gui_manager/EditorClock.h"
#include "math/vec2.h"
#include "math/vec3.h"

#include <boost/function.hpp>
#include <boost/optional.hpp>
#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <exception>
#include <string>
#include <utility>
#include <vector>

namespace ci
{
class UnitsManager;
}

namespace ci::geometry
{

template <class T> class Graph2DGUIManagerBase
{
public:
    using value_type = T;
    using vec2_t = ci::math::vec2<T>;
    using vec3_t = ci::math::vec3<T>;
    using label_t = std::pair<vec3_t, std::wstring>;
    using notifier_t = boost::function<void()>;

    // How a pick combines with the selection. Editors may give a value a
    // tool-specific meaning as well (the arc tool draws circles in mode 1).
    enum SelectionMode : std::int32_t
    {
        SelectionReplace = 0,
        SelectionAdd = 1,
        SelectionRemove = 2,
    };

    // How a displacement is constrained (applyAxisMode).
    enum AxisMode : std::int32_t
    {
        AxisFree = 0,
        AxisX = 1,
        AxisY = 2,
        AxisZ = 3,
        AxisDominant = 4, // the dominant axis, or the 45-degree diagonal
    };

    // Thrown out of press, double-click and release handlers when an editor
    // refuses an operation, after it has undone any partial change; the
    // canvas turns the code into the message the user reads.
    class OperationError : public std::exception
    {
    public:
        // The item would have zero dimensions (its extent is below the pick tolerance).
        static constexpr std::int32_t ZeroDimensions = 1;
        // The closed shape would intersect itself.
        static constexpr std::int32_t SelfIntersection = 2;

        explicit OperationError(std::int32_t code) : m_iCode(code) {}
        std::int32_t getCode() const { return m_iCode; }
        const char* what() const noexcept override
        {
            switch (m_iCode)
            {
            case ZeroDimensions:
                return "editing operation refused: the item would have zero dimensions";
            case SelfIntersection:
                return "editing operation refused: the shape would intersect itself";
            default:
                return "editing operation refused";
            }
        }

    private:
        std::int32_t m_iCode;
    };

    // The least time, in milliseconds, between a press and the release that
    // completes a click-and-drag operation.
    static constexpr std::int32_t m_iClickOperationsDelay = 200;

    explicit Graph2DGUIManagerBase(const boost::shared_ptr<ci::UnitsManager>& unitsManager);

    Graph2DGUIManagerBase(const Graph2DGUIManagerBase&) = delete;
    Graph2DGUIManagerBase& operator=(const Graph2DGUIManagerBase&) = delete;

    // Selection mode 0; operation labels and status text emptied. Editors
    // extend it to empty their working state and undo history.
    virtual void clear();
    virtual void undo() = 0;
    virtual void redo() = 0;
    virtual bool canUndo() const = 0;
    virtual bool canRedo() const = 0;
    // Ends the running operation; the editor returns to its idle mode.
    virtual void stopOperations() = 0;
    // Marks the derived drawing data out of date.
    virtual void invalidateRenderingData() const = 0;
    // Does that and resets whatever else depends on the data behind the panel.
    virtual void invalidateUI() = 0;
    // The single selected item of editors that have one, or null; callers
    // only test it against null.
    virtual const void* getSelection() const = 0;
    // Preview segments of the running operation: consecutive pairs of points.
    virtual const std::vector<vec2_t>& getOperationGUIPositions() const = 0;
    virtual bool computeSnappedPosition(const vec2_t& position, const vec2_t& gridPosition, vec2_t& snapped,
                                        vec2_t& marker, T tolerance, T maxAngle, bool grid, bool vertices,
                                        bool lines, bool intersections, bool ortho,
                                        bool* perpendicular) const = 0;
    // Handlers get the snapped pointer position in world coordinates (z: the
    // height of the picked point, 0 in the plan view) and the pick tolerance
    // in world units; they return true when they used the event. An editor
    // overrides the events it uses; the others answer false here.
    virtual bool OnMouseLeftDown(const vec3_t& /*position*/, T /*tolerance*/) { return false; }
    virtual bool OnMouseLeftDClick(const vec3_t& /*position*/, T /*tolerance*/) { return false; }
    virtual bool OnMouseRightDown(const vec3_t& /*position*/, T /*tolerance*/) { return false; }
    virtual bool OnMouseLeftUp(const vec3_t& /*position*/, T /*tolerance*/) { return false; }
    virtual bool OnMouseRightUp(const vec3_t& /*position*/, T /*tolerance*/) { return false; }
    virtual bool OnMouseMotion(const vec3_t& /*position*/, bool /*leftDown*/, bool /*rightDown*/,
                               T /*tolerance*/)
    {
        return false;
    }
    // Erases the selection; called by the Lines panel once the user confirmed.
    virtual bool OnDelete() { return false; }
    // Arrow keys move the selection by the unit shift.
    virtual bool OnLeftKey() { return false; }
    virtual bool OnRightKey() { return false; }
    virtual bool OnUpKey() { return false; }
    virtual bool OnDownKey() { return false; }
    virtual bool OnEscapeKey() { return false; }
    // Constrains a displacement by the axis mode of the editor; true when the
    // mode is one that applies in 2D (1, 2 or 4).
    virtual bool applyAxisMode(vec2_t& displacement) const;

    static bool applyAxisMode(AxisMode mode, vec2_t& displacement);
    bool applyAxisMode(vec3_t& displacement) const;

    const boost::shared_ptr<ci::UnitsManager>& getUnitsManager() const { return m_unitsManager; }

    void setSelectionMode(SelectionMode mode) { m_selectionMode = mode; }
    SelectionMode getSelectionMode() const { return m_selectionMode; }
    void setAxisMode(AxisMode mode) { m_axisMode = mode; }
    AxisMode getAxisMode() const { return m_axisMode; }

    void setUnitShift(T shift) { m_unitShift = shift; }
    T getUnitShift() const { return m_unitShift; }
    void setScreenExtremities(const vec2_t& lowerLeft, const vec2_t& upperRight);
    const vec2_t& getScreenLowerLeft() const { return m_screenLowerLeft; }
    const vec2_t& getScreenUpperRight() const { return m_screenUpperRight; }
    void setCameraDirection(const vec3_t& direction) { m_cameraDirection = direction; }
    const vec3_t& getCameraDirection() const { return m_cameraDirection; }

    const std::vector<label_t>& getOperationGUILabels() const { return m_operationGUILabels; }
    const std::wstring& getOperationGUIStatusText() const { return m_operationGUIStatusText; }
    // Empties the operation labels and the status text.
    void startOperation();

    // Appends a notifier; an empty function is ignored.
    void addGraphChangeNotifier(const notifier_t& notifier);
    void clearGraphChangeNotifiers() { m_graphChangeNotifiers.clear(); }
    // While suspended, invalidateGraph sends nothing, also not afterwards for
    // the edits made meanwhile.
    void suspendGraphInvalidation(bool suspend) { m_graphInvalidationSuspended = suspend; }
    bool isGraphInvalidationSuspended() const { return m_graphInvalidationSuspended; }
    // Calls the notifiers in the order they were added, unless suspended.
    void invalidateGraph();

    // The value as the user reads it: converted to the current unit set and
    // followed by a blank and the unit; without units manager the raw value
    // with "mm".
    void formatLength(double value, std::wstring& text) const;

    // Press timing. The clock defaults to the steady clock; a null clock
    // restores it.
    void setClock(const boost::shared_ptr<const EditorClock>& clock);
    const EditorClock& getClock() const { return *m_clock; }
    // Notes the present moment as the time of the last handled press.
    void markPress() { m_lastPressTime = m_clock->now(); }
    const boost::optional<EditorClock::time_point>& getLastPressTime() const { return m_lastPressTime; }
    // True when a press was handled and at least m_iClickOperationsDelay
    // milliseconds have passed since: a release now completes a drag.
    bool clickDelayElapsed() const;

protected:
    ~Graph2DGUIManagerBase() = default;

    SelectionMode m_selectionMode = SelectionReplace;
    AxisMode m_axisMode = AxisFree;
    std::vector<label_t> m_operationGUILabels;
    std::wstring m_operationGUIStatusText;
    // Not read by this interface; kept for the editors.
    std::wstring m_unit = L"m";
    // The key under which lengths are converted and named by the units manager.
    std::wstring m_lengthUnit = L"mm";
    // A Boost.Format pattern with one floating-point placeholder.
    std::wstring m_lengthFormat = L"%.2f";
    boost::shared_ptr<ci::UnitsManager> m_unitsManager;
    T m_unitShift = T(0);
    vec2_t m_screenLowerLeft;
    vec2_t m_screenUpperRight;
    vec3_t m_cameraDirection;
    std::vector<notifier_t> m_graphChangeNotifiers;
    bool m_graphInvalidationSuspended = false;
    boost::shared_ptr<const EditorClock> m_clock;
    boost::optional<EditorClock::time_point> m_lastPressTime;
};

} // namespace ci::geometry
