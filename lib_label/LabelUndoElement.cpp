/*
 * Copies the labels of an editor into a snapshot and puts a snapshot back. The constructor takes
 * the copies and notes which were selected. To restore, the snapshot is assigned to an element
 * made by target(): the assignment acts on the manager of the left side and leaves that element's
 * own lists alone.
 */
#include "LabelUndoElement.h"

#include "LabelGUIManager.h"
#include "LabelValidator.h"

namespace Veltrin
{

namespace
{

// Clones keep no per-view values; a snapshot keeps them, so that undo gives
// back what every saved view showed.
boost::shared_ptr<LabelValidator> fullCopy(const LabelValidator& label)
{
    boost::shared_ptr<LabelValidator> copy = label.clone();
    copy->setAnimatedParameters(label.getAnimatedParameters());
    return copy;
}

} // namespace

LabelGUIManagerUndoElement::LabelGUIManagerUndoElement(LabelGUIManager* manager) : m_manager(manager)
{
    if (!manager)
        return;
    const std::set<LabelPtr> selection = manager->getSelectedLabels();
    for (const auto& entry : manager->getLabels())
    {
        // Entries whose label is gone or is of another type are left out of the snapshot.
        const auto label = boost::dynamic_pointer_cast<LabelValidator>(entry.second.lock());
        if (!label)
            continue;
        label->setUnitsManager(manager->getUnitsManager());
        label->setReportTagFactory(manager->getReportTagFactory());
        LabelPtr copy = fullCopy(*label);
        // The selection holds the editor's own pointers, so the original is looked up and its copy
        // recorded.
        if (selection.count(label))
            m_selected.insert(copy);
        m_labels.push_back(std::move(copy));
    }
}

LabelGUIManagerUndoElement LabelGUIManagerUndoElement::target(LabelGUIManager* manager)
{
    LabelGUIManagerUndoElement element;
    element.m_manager = manager;
    return element;
}

LabelGUIManagerUndoElement& LabelGUIManagerUndoElement::operator=(const LabelGUIManagerUndoElement& other)
{
    if (this == &other || !m_manager)
        return *this;
    m_manager->removeAllLabels(false);
    std::set<LabelPtr> selection;
    std::vector<LabelPtr> restored;
    restored.reserve(other.m_labels.size());
    for (const LabelPtr& stored : other.m_labels)
    {
        // The selection is rebuilt from the new copies, because the stored pointers are never
        // handed to the editor.
        restored.push_back(fullCopy(*stored));
        if (other.m_selected.count(stored))
            selection.insert(restored.back());
    }
    m_manager->addLabels(restored, false);
    m_manager->setSelectionSet(selection, false);
    return *this;
}

} // namespace Veltrin
