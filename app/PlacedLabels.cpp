#include "PlacedLabels.h"

#include <algorithm>

namespace Veltrin
{

bool PlacedLabels::overlaps(const LabelBox& box) const
{
    // A placed box reaches the new one only when its left edge lies within
    // the widest width to the left of the new box's left edge.
    for (auto it = m_byLeft.upper_bound(box.x - m_widest); it != m_byLeft.end() && it->first < box.right(); ++it)
    {
        if (ci::geometry::labelBoxesConflict(m_boxes[it->second], box, 0.0))
            return true;
    }
    return false;
}

void PlacedLabels::add(const LabelBox& box)
{
    m_byLeft.emplace(box.x, m_boxes.size());
    m_boxes.push_back(box);
    m_widest = std::max(m_widest, box.width);
}

void PlacedLabels::clear()
{
    m_boxes.clear();
    m_byLeft.clear();
    m_widest = 0.0;
}

} // namespace Veltrin
