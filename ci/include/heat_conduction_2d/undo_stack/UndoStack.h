#pragma once

// The bounded undo history of a first-generation document: snapshots of type
// S (with fromFullVersion and toFullVersion) of a document of type T. Not the
// undo stack of the current editors.

#include <iterator>
#include <list>

namespace ci::heat_conduction_2d::first_generation
{

template <class T, class S> class UndoStack
{
public:
    // A depth below 1 is taken as 1: pushUndo always keeps the state it takes.
    UndoStack(T* document, int maximumDepth) : object(document), depth(maximumDepth < 1 ? 1 : maximumDepth) {}
    UndoStack(const UndoStack&) = delete;
    UndoStack& operator=(const UndoStack&) = delete;

    // Records the document's state before a change; drops the redo history.
    void pushUndo()
    {
        if (current != states.end())
        {
            states.erase(current, states.end());
            snapshotTaken = false;
        }
        while (static_cast<int>(states.size()) >= depth)
            states.pop_front();
        states.push_back(snapshotOf());
        current = states.end();
    }

    // Restores the previous state (the first undo after a change keeps the
    // live state for redo): the restore's status, 1 when nothing was undone.
    int undo()
    {
        if (states.empty() || current == states.begin())
            return 1;
        if (current == states.end() && !snapshotTaken)
        {
            states.push_back(snapshotOf());
            current = std::prev(states.end());
            snapshotTaken = true;
        }
        --current;
        return current->toFullVersion(*object);
    }

    int redo()
    {
        if (current == states.end())
            return 1;
        ++current;
        if (current != states.end())
            return current->toFullVersion(*object);
        // The document already shows the live-state snapshot.
        if (snapshotTaken)
            --current;
        return 1;
    }

    void clear()
    {
        states.clear();
        current = states.end();
        snapshotTaken = false;
    }

    std::list<S> states;
    typename std::list<S>::iterator current = states.end();
    T* object = nullptr;
    bool snapshotTaken = false;
    int depth = 1;

private:
    S snapshotOf() const
    {
        S snapshot;
        snapshot.fromFullVersion(*object);
        return snapshot;
    }
};

} // namespace ci::heat_conduction_2d::first_generation
