#include "wxTorviTreeLibrary/TreeLibraryEdits.h"

namespace TorviKastelworksWidgets
{

void TreeLibraryEdits::setWritable(std::vector<bool> writable)
{
    m_writable = std::move(writable);
    m_edited.clear();
}

void TreeLibraryEdits::edited(int index)
{
    if (index >= 0 && std::size_t(index) < m_writable.size() && m_writable[std::size_t(index)])
        m_edited.insert(index);
}

bool TreeLibraryEdits::writeEdited()
{
    // Copied first: a write may itself end an edit of its own (the owner's
    // hook), which must not change the set being walked.
    const std::vector<int> marked = edited();
    for (const int index : marked)
        if (m_write && m_write(index))
            m_edited.erase(index);
    return m_edited.empty();
}

void TreeLibraryEdits::end()
{
    if (m_depth > 0 && --m_depth == 0)
        writeEdited();
}

} // namespace TorviKastelworksWidgets
