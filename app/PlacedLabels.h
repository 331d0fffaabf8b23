#pragma once

// The boxes of the labels laid out in one frame, in window pixels (origin at
// the top left, y downwards): a label is placed only where it covers none of
// them, so that labels never write over each other.

#include "geometry/LabelBoxLayout.h"

#include <cstddef>
#include <map>
#include <vector>

namespace Veltrin
{

// Boxes and their overlap are the label layout rule's.
using LabelBox = ci::geometry::LabelBox;

class PlacedLabels
{
public:
    // True when `box` shares area with a placed box; boxes that only touch
    // along an edge do not overlap.
    bool overlaps(const LabelBox& box) const;
    void add(const LabelBox& box);
    void clear();

    bool empty() const { return m_boxes.empty(); }
    std::size_t size() const { return m_boxes.size(); }
    // In the order they were placed.
    const std::vector<LabelBox>& boxes() const { return m_boxes; }

    bool operator==(const PlacedLabels& other) const { return m_boxes == other.m_boxes; }

private:
    std::vector<LabelBox> m_boxes;
    // Box indices by left edge; with the widest box this bounds the search of
    // an overlap test to the boxes that can reach the new one.
    std::multimap<double, std::size_t> m_byLeft;
    double m_widest = 0.0;
};

} // namespace Veltrin
