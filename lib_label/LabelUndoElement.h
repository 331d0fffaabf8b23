#pragma once

// One snapshot of the label editor: independent copies of all its labels, in
// the key order of the group, and those of them that were selected. Copies of
// a snapshot share the label copies; restoring clones them again, so the
// copies held by the undo history are never edited.

#include <boost/shared_ptr.hpp>

#include <set>
#include <vector>

namespace Veltrin
{

class LabelGUIManager;
class LabelValidator;

class LabelGUIManagerUndoElement
{
public:
    using LabelPtr = boost::shared_ptr<LabelValidator>;

    LabelGUIManagerUndoElement() = default;
    // A snapshot of the editor's labels and selection.
    explicit LabelGUIManagerUndoElement(LabelGUIManager* manager);
    LabelGUIManagerUndoElement(const LabelGUIManagerUndoElement& other) = default;
    // An empty element bound to `manager`, to restore a snapshot into it.
    static LabelGUIManagerUndoElement target(LabelGUIManager* manager);
    // Restores `other` into this element's editor: the editor's labels are
    // replaced by fresh clones of the snapshot's, filed under fresh keys.
    LabelGUIManagerUndoElement& operator=(const LabelGUIManagerUndoElement& other);

    const std::vector<LabelPtr>& getLabels() const { return m_labels; }
    const std::set<LabelPtr>& getSelected() const { return m_selected; }

private:
    LabelGUIManager* m_manager = nullptr;
    std::vector<LabelPtr> m_labels;
    std::set<LabelPtr> m_selected;
};

} // namespace Veltrin
