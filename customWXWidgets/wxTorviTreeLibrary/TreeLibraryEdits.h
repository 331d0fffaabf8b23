#pragma once

// When a tree library's edits reach its files. Every edit of the user (add,
// update, rename, move, paste, import, remove) marks the sub-library it
// changed; when the outermost edit ends, each marked sub-library that has a
// file and is not read-only is written once, at once, through the library's
// own safe save. So a change is on disk when the command that made it
// returns, and an end of the program that runs no exit code (a logout's
// signal, a crash) loses none. A write that fails keeps its mark: the end of
// the next edit, or any later save of that sub-library by its owner, tries
// again.
//
// Window-free; the tree owns one (GUI thread only).

#include <boost/function.hpp>

#include <set>
#include <vector>

namespace TorviKastelworksWidgets
{

class TreeLibraryEdits
{
public:
    // Writes sub-library `index` to its own file; whether the file was replaced.
    using Write = boost::function<bool(int index)>;

    // One edit, or a batch of them: the outermost scope's end writes.
    class Scope
    {
    public:
        explicit Scope(TreeLibraryEdits& edits) : m_edits(edits) { m_edits.begin(); }
        ~Scope() { m_edits.end(); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        TreeLibraryEdits& m_edits;
    };

    explicit TreeLibraryEdits(Write write) : m_write(std::move(write)) {}

    // The sub-libraries of a library just read: entry i says whether
    // sub-library i has a file that edits go to. Marks of the library before
    // are dropped.
    void setWritable(std::vector<bool> writable);
    // Sub-library `index` changed; an index that takes no writes is ignored.
    void edited(int index);
    // Writes every marked sub-library now, outside any edit too; true when none
    // is left unwritten.
    bool writeEdited();
    // The sub-library was written by other means (the owner's save).
    void written(int index) { m_edited.erase(index); }
    // The marked sub-libraries, in index order.
    std::vector<int> edited() const { return {m_edited.begin(), m_edited.end()}; }

private:
    void begin() { ++m_depth; }
    void end();

    Write m_write;
    std::vector<bool> m_writable;
    std::set<int> m_edited;
    int m_depth = 0;
};

} // namespace TorviKastelworksWidgets
