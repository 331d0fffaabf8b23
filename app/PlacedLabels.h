#pragma once

// The labels laid out in one frame, in window pixels (origin at the top left,
// y downwards): the box each covers and the text it was placed for. Later
// labels of the frame are laid out clear of these boxes, so that labels
// never write over each other.

#include "geometry/LabelBoxLayout.h"

#include <cstddef>
#include <string>
#include <vector>

namespace Veltrin
{

// Boxes and their overlap are the label layout rule's.
using LabelBox = ci::geometry::LabelBox;

class PlacedLabels
{
public:
    // A label's box, with its text when the caller gives one.
    void add(const LabelBox& box, const std::wstring& text = {});
    void clear();

    bool empty() const { return m_boxes.empty(); }
    std::size_t size() const { return m_boxes.size(); }
    // In the order they were placed; one text per box, empty where none was given.
    const std::vector<LabelBox>& boxes() const { return m_boxes; }
    const std::vector<std::wstring>& texts() const { return m_texts; }

    bool operator==(const PlacedLabels& other) const
    {
        return m_boxes == other.m_boxes && m_texts == other.m_texts;
    }

private:
    std::vector<LabelBox> m_boxes;
    std::vector<std::wstring> m_texts;
};

} // namespace Veltrin
