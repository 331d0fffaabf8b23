#include "LabelGUIManager.h"

#include "LabelValidator.h"

#include "algorithm_validator/DictionaryAlgorithmValidator.h"

#include <utility>

namespace Veltrin
{

namespace
{
const char* const labelsSlot = "labels";
}

LabelGUIManager::LabelGUIManager(const boost::shared_ptr<ci::UnitsManager>& unitsManager,
                                 const boost::weak_ptr<ReportTagFactory>& reportTagFactory,
                                 const boost::shared_ptr<SimulationManager>& simulationManager,
                                 const boost::shared_ptr<Dictionary>& dictionary,
                                 const boost::shared_ptr<ci::geometry::Graph2DBase>& graph, int undoDepth)
    : Graph2DGUIManagerBase<double>(unitsManager), m_reportTagFactory(reportTagFactory),
      m_simulationManager(simulationManager), m_dictionary(dictionary), m_graph(graph),
      m_iUndoDepth(undoDepth)
{
}

LabelGUIManager::Labels LabelGUIManager::getLabels() const
{
    Labels labels;
    if (!m_dictionary)
        return labels;
    for (const auto& entry : m_dictionary->getValidators(labelsSlot))
        labels.push_back(boost::dynamic_pointer_cast<LabelValidator>(entry.second.lock()));
    return labels;
}

bool LabelGUIManager::isLayerVisible(int layer) const
{
    if (!m_bLayersVisibilitySet)
        return true;
    return layer >= 0 && layer < static_cast<int>(m_layersVisibility.size()) &&
           m_layersVisibility[static_cast<std::size_t>(layer)];
}

void LabelGUIManager::setLayersVisibility(const std::vector<bool>& flags)
{
    m_layersVisibility = flags;
    m_bLayersVisibilitySet = true;
}

void LabelGUIManager::setSelectionSet(const Selection& selection, bool notify)
{
    m_selectedLabels = selection;
    if (notify && m_labelSelectionCallback)
        m_labelSelectionCallback(m_selectedLabels, true);
}

bool LabelGUIManager::removeSelectedLabels()
{
    if (!m_dictionary || m_selectedLabels.empty())
        return false;
    const Selection removed = std::exchange(m_selectedLabels, {});
    for (const LabelPtr& label : removed)
        m_dictionary->disconnect(labelsSlot, label);
    if (m_labelSelectionCallback)
        m_labelSelectionCallback(m_selectedLabels, true);
    return true;
}

void LabelGUIManager::removeAllLabels(bool /*pushUndo*/)
{
    if (m_dictionary)
    {
        std::vector<boost::shared_ptr<ci::AlgorithmValidator>> labels;
        for (const auto& entry : m_dictionary->getValidators(labelsSlot))
            if (const auto label = entry.second.lock())
                labels.push_back(label);
        for (const auto& label : labels)
            m_dictionary->disconnect(labelsSlot, label);
    }
    const bool hadSelection = !m_selectedLabels.empty();
    m_selectedLabels.clear();
    if (hadSelection && m_labelSelectionCallback)
        m_labelSelectionCallback(m_selectedLabels, true);
}

void LabelGUIManager::invalidateLabels() const
{
    if (!m_dictionary)
        return;
    for (const auto& entry : m_dictionary->getValidators(labelsSlot))
        if (const auto label = entry.second.lock())
            label->invalidate();
}

} // namespace Veltrin
