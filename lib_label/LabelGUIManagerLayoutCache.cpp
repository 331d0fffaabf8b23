/*
 * Copies the layout cache of each live label into a map keyed by the label, and later restores it,
 * skipping entries that hold no cache or whose key is no label.
 */
#include "LabelGUIManager.h"

#include "LabelLayoutCache.h"
#include "LabelValidator.h"

#include <boost/make_shared.hpp>

namespace Veltrin
{

void LabelGUIManager::getLabelsLayoutCache(LayoutCaches& caches) const
{
    for (const LabelPtr& label : liveLabels())
        caches[label] = boost::make_shared<LabelLayoutCache>(label->getLayoutCache());
}

void LabelGUIManager::setLabelsLayoutCache(const LayoutCaches& caches)
{
    for (const auto& [node, cache] : caches)
    {
        const auto label = boost::dynamic_pointer_cast<LabelValidator>(node);
        if (label && cache)
            label->restoreLayoutCache(*cache);
    }
}

} // namespace Veltrin
