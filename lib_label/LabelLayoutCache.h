#pragma once

// The laid-out text, box and embedded report tags of one label, kept between
// frames while the label's parameters stay the same. A plain copyable value;
// every size and position is in window pixels (origin bottom-left, y up) with
// the label's scale already applied.

#include "math/vec2.h"

#include <boost/shared_ptr.hpp>

#include <string>
#include <utility>
#include <vector>

namespace Veltrin
{

class ReportTag;

struct LabelLayoutCache
{
    using vec2 = ci::math::vec2<float>;

    // Text tags replaced, embedded tags taken out.
    std::wstring text;
    // What `text` was made from; a differing raw text makes the next layout
    // parse the text again.
    std::wstring rawText;
    vec2 textPosition;
    vec2 lastAnchor;
    vec2 textSize;
    vec2 boxPosition;
    vec2 boxSize;
    // One per embedded tag, in the layout frame.
    std::vector<vec2> itemPositions;
    std::vector<boost::shared_ptr<ReportTag>> tags;
    std::vector<std::vector<std::pair<std::wstring, std::wstring>>> tagOptions;
    std::vector<std::wstring> tagPrefixes;
    double scale = 0.0;
    double padding = 0.0;
    // Grid mode: the table's cells and measures.
    std::vector<std::vector<std::wstring>> gridCells;
    std::vector<float> rowHeights;
    std::vector<float> columnWidths;
    std::vector<float> rowOffsets;
    bool valid = false;
};

} // namespace Veltrin
