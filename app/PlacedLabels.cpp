/*
 * Boxes and texts grow and empty together, so one index serves both lists.
 */
#include "PlacedLabels.h"

namespace Veltrin
{

void PlacedLabels::add(const LabelBox& box, const std::wstring& text)
{
    m_boxes.push_back(box);
    m_texts.push_back(text);
}

void PlacedLabels::clear()
{
    m_boxes.clear();
    m_texts.clear();
}

} // namespace Veltrin
