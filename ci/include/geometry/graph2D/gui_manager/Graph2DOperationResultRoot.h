#pragma once

// The root of the edit records: one change of a planar graph that can be
// carried out forward and, once inverted, backward. An editor makes the
// change, fills a record with what it needs to redo and undo it and pushes
// the record on its undo stack (ci::UndoStack); undo inverts the record,
// applies it and inverts it back, redo applies it.
//
// Records are created and held through shared pointers of their concrete
// class and never deleted through the root (its destructor is protected).

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <list>

namespace ci::geometry
{

class Graph2DOperationResultRoot
{
public:
    // The kind of a record; each has its inverse.
    enum OperationType : std::int32_t
    {
        OperationAdd = 0,               // put the recorded elements (back) into the graph; inverse 1
        OperationErase = 1,             // take them out; inverse 0
        OperationUpdateForward = 2,     // bring the recorded state to its after values; inverse 3
        OperationUpdateBackward = 3,    // bring it to its before values; inverse 2
        OperationSelectionForward = 4,  // select the nodes recorded as selected after; inverse 5
        OperationSelectionBackward = 5, // select those recorded as selected before; inverse 4
        OperationBatch = 6,             // apply the children in order; inverse: reversed and inverted
    };

    using ptr = boost::shared_ptr<Graph2DOperationResultRoot>;
    using children_t = std::list<ptr>;
    using apply_callback_t = boost::function<void(OperationType)>;

    explicit Graph2DOperationResultRoot(OperationType type) : m_operationType(type) {}
    Graph2DOperationResultRoot(const Graph2DOperationResultRoot&) = delete;
    Graph2DOperationResultRoot& operator=(const Graph2DOperationResultRoot&) = delete;

    // Carries the change out in the direction the kind names. Here: a batch
    // applies its children in order; other kinds do nothing.
    virtual void apply()
    {
        if (m_operationType == OperationBatch)
            applyChildren();
    }

    // Turns the record into its inverse: 0 and 1, 2 and 3, 4 and 5 swap; a
    // batch reverses the order of its children and inverts each of them.
    void invert()
    {
        switch (m_operationType)
        {
        case OperationAdd:
            m_operationType = OperationErase;
            break;
        case OperationErase:
            m_operationType = OperationAdd;
            break;
        case OperationUpdateForward:
            m_operationType = OperationUpdateBackward;
            break;
        case OperationUpdateBackward:
            m_operationType = OperationUpdateForward;
            break;
        case OperationSelectionForward:
            m_operationType = OperationSelectionBackward;
            break;
        case OperationSelectionBackward:
            m_operationType = OperationSelectionForward;
            break;
        case OperationBatch:
            m_children.reverse();
            for (const ptr& child : m_children)
                child->invert();
            break;
        }
    }

    OperationType getOperationType() const { return m_operationType; }

    // Children of a batch, in the order of application.
    const children_t& getChildren() const { return m_children; }
    void addChild(const ptr& child)
    {
        if (child)
            m_children.push_back(child);
    }

    // Called by the graph-edit record with its kind at the end of each apply;
    // an empty function is never called.
    void setApplyCallback(const apply_callback_t& callback) { m_applyCallback = callback; }
    void removeApplyCallback() { m_applyCallback.clear(); }
    const apply_callback_t& getApplyCallback() const { return m_applyCallback; }

protected:
    ~Graph2DOperationResultRoot() = default;

    void applyChildren()
    {
        for (const ptr& child : m_children)
            child->apply();
    }
    void notifyApplied() const
    {
        if (m_applyCallback)
            m_applyCallback(m_operationType);
    }

private:
    OperationType m_operationType;
    children_t m_children;
    apply_callback_t m_applyCallback;
};

} // namespace ci::geometry
