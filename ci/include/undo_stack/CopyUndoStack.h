#pragma once

// The undo history of an editor that keeps whole copies of its state rather
// than edit records. The owner pushes a copy after every change (and once
// right after clearing, so that the history starts with a state); undo and
// redo move through the copies and hand back the one the owner must restore.
//
// The current position names the copy that equals the present state; it is
// the end of the list only while the list is empty. A depth of 0 or less means
// no bound (unlike ci::UndoStack, where it switches the stack off).

#include <cstddef>
#include <iterator>
#include <list>

namespace ci
{

template <class T> class CopyUndoStack
{
public:
    using stack_type = std::list<T>;

    explicit CopyUndoStack(int depth) : m_position(m_stack.end()), m_depth(depth) {}

    CopyUndoStack(const CopyUndoStack& other)
        : m_stack(other.m_stack), m_position(positionAt(other.distanceToPosition())), m_depth(other.m_depth)
    {
    }
    CopyUndoStack& operator=(const CopyUndoStack& other)
    {
        if (this != &other)
        {
            m_stack = other.m_stack;
            m_position = positionAt(other.distanceToPosition());
            m_depth = other.m_depth;
        }
        return *this;
    }

    // Records a copy of the present state; the states after the current one
    // are forgotten, and at the depth the oldest goes.
    void push(const T& state)
    {
        if (!m_stack.empty() && m_position != m_stack.end())
            m_stack.erase(std::next(m_position), m_stack.end());
        if (m_depth > 0 && !m_stack.empty() && m_stack.size() >= static_cast<std::size_t>(m_depth))
            m_stack.pop_front();
        m_stack.push_back(state);
        m_position = std::prev(m_stack.end());
    }

    // The state to restore, or null when there is nothing to undo. The
    // pointer stays valid until the next push or clear.
    const T* undo()
    {
        if (!canUndo())
            return nullptr;
        --m_position;
        return &*m_position;
    }
    // The state to restore, or null when there is nothing to redo.
    const T* redo()
    {
        if (!canRedo())
            return nullptr;
        ++m_position;
        return &*m_position;
    }

    bool canUndo() const { return !m_stack.empty() && m_position != m_stack.begin(); }
    bool canRedo() const { return m_position != m_stack.end() && std::next(m_position) != m_stack.end(); }

    void clear()
    {
        m_stack.clear();
        m_position = m_stack.end();
    }

    int getDepth() const { return m_depth; }
    const stack_type& getStack() const { return m_stack; }
    // The present state, or null while the list is empty.
    const T* getCurrent() const { return m_stack.empty() ? nullptr : &*m_position; }

private:
    std::size_t distanceToPosition() const
    {
        return static_cast<std::size_t>(
            std::distance(m_stack.begin(), typename stack_type::const_iterator(m_position)));
    }
    typename stack_type::iterator positionAt(std::size_t distance)
    {
        return std::next(m_stack.begin(), static_cast<typename stack_type::difference_type>(distance));
    }

    stack_type m_stack;
    typename stack_type::iterator m_position;
    int m_depth;
};

} // namespace ci
