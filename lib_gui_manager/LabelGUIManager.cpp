#include "LabelGUIManager.h"

#include "LabelValidator.h"

#include "algorithm_validator/DictionaryAlgorithmValidator.h"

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

bool LabelGUIManager::isLayerVisible(int) const
{
    return true;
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
