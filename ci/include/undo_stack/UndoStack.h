#pragma once

// The bounded undo history of an editor: edit records that know how to apply
// and invert themselves, oldest first, with a position that separates the
// operations that can be undone (before it) from those that can be redone (at
// it and after it).
//
// T needs `apply()` and `invert()`; applying an inverted record undoes what
// applying it uninverted did. A record on the stack is always in its forward
// form: undo inverts it, applies it and inverts it back, also when applying
// throws (the stack is then left as it was before the call).
//
// A depth of 0 or less switches the stack off: it keeps nothing and offers
// neither undo nor redo.

#include <boost/shared_ptr.hpp>

#include <cstddef>
#include <iterator>
#include <list>

namespace ci
{

template <class T> class UndoStack
{
public:
    using record_ptr = boost::shared_ptr<T>;
    using stack_type = std::list<record_ptr>;

    explicit UndoStack(int depth) : m_position(m_stack.end()), m_depth(depth) {}

    // The records are shared with the source, not copied.
    UndoStack(const UndoStack& other)
        : m_stack(other.m_stack), m_position(positionAt(other.distanceToPosition())), m_depth(other.m_depth)
    {
    }
    UndoStack& operator=(const UndoStack& other)
    {
        if (this != &other)
        {
            m_stack = other.m_stack;
            m_position = positionAt(other.distanceToPosition());
            m_depth = other.m_depth;
        }
        return *this;
    }

    // Records an operation that has already been applied. The operations that
    // could have been redone are forgotten; at the depth the oldest goes.
    void push(const record_ptr& record)
    {
        if (m_depth <= 0)
            return;
        m_stack.erase(m_position, m_stack.end());
        while (m_stack.size() >= static_cast<std::size_t>(m_depth))
            m_stack.pop_front();
        m_stack.push_back(record);
        m_position = m_stack.end();
    }

    // Takes back the last applied operation. With `discard` the undone record,
    // and any that could have been redone after it, are dropped: editors use
    // it to take back an operation they have just pushed and found invalid.
    void undo(bool discard)
    {
        if (m_depth <= 0 || m_position == m_stack.begin())
            return;
        const typename stack_type::iterator target = std::prev(m_position);
        const record_ptr record = *target; // alive for the whole call
        record->invert();
        try
        {
            record->apply();
        }
        catch (...)
        {
            record->invert();
            throw;
        }
        record->invert();
        m_position = target;
        if (discard)
            dropRedoable();
    }

    // Applies the next undone operation again.
    void redo(bool discard)
    {
        if (m_depth <= 0 || m_position == m_stack.end())
            return;
        const record_ptr record = *m_position;
        record->apply();
        ++m_position;
        if (discard)
            dropRedoable();
    }

    // Forgets the records that could be redone after the next one, which
    // stays redoable. An editor calls it right after an undo that gave the
    // document new objects: the later records refer to the old ones.
    void dropRedoableAfterNext()
    {
        if (m_position != m_stack.end())
            m_stack.erase(std::next(m_position), m_stack.end());
    }

    bool canUndo() const { return m_depth > 0 && !m_stack.empty() && m_position != m_stack.begin(); }
    bool canRedo() const { return m_depth > 0 && !m_stack.empty() && m_position != m_stack.end(); }

    void clear()
    {
        m_stack.clear();
        m_position = m_stack.end();
    }

    int getDepth() const { return m_depth; }
    // The records themselves may be changed through it (callbacks), the list not.
    const stack_type& getStack() const { return m_stack; }
    // How many records can be undone (the records before the position).
    std::size_t getPosition() const { return distanceToPosition(); }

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
    void dropRedoable()
    {
        m_stack.erase(m_position, m_stack.end());
        m_position = m_stack.end();
    }

    stack_type m_stack;
    typename stack_type::iterator m_position;
    int m_depth;
};

} // namespace ci
