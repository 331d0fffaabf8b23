#pragma once

// The rules of the label tool window that need no window: which tool is
// enabled, the values several selected labels share, the rows of the layers
// list, the carry-over of values when a label changes its kind and the
// relative form of a background picture's path.

#include "parameter/ParameterMap.h"

#include <boost/shared_ptr.hpp>

#include <cstddef>
#include <set>
#include <string>
#include <vector>

namespace Veltrin
{

class LabelValidator;

// What the enabling rules read of the label editor and the tool's selection.
struct LabelToolFacts
{
    // Without an editor every tool that works on labels is off.
    bool hasEditor = false;
    // The canvas shows a report page.
    bool report = false;
    // Labels selected in the labels list.
    std::size_t selected = 0;
    bool canUndo = false;
    bool canRedo = false;
};

// Whether the tool `toolId` (the label tool's ids) is enabled. The report
// page takes world and directed labels only; remove, clone and lock need a
// selection, bring-to-front exactly one label. The tag and library tools
// have rules of their own: true here.
bool labelToolEnabled(int toolId, const LabelToolFacts& facts);

// The values every map of `labelParams` holds equally (ci::equal under the
// descriptor) for the binds of `descriptors`; a bind one map lacks, or on
// which two maps differ, is left out. Empty without maps.
ci::ParameterMap sharedLabelValues(const ci::DescriptorList& descriptors,
                                   const std::vector<const ci::ParameterMap*>& labelParams);

// A row of the layers list: the number, " - " and the name.
std::wstring layerRowText(int layer, const std::wstring& name);

// The highest of `layers`; 0 for none or none above 0.
int highestLabelLayer(const std::vector<int>& layers);

// The property descriptors of `kind` in a kind table (m_descriptors or
// m_3DDescriptors): the "parameter_map" of its first entry; empty when the
// table has no such kind.
ci::DescriptorList labelKindProperties(const ci::DescriptorList& table, const std::string& kind);

// The label map of a label switched to another kind: `newValues` completed
// with the defaults of `newProperties`, then for each new property whose bind
// and type an old property has, the value `oldValues` holds for it.
ci::ParameterMap carryLabelValues(const ci::ParameterMap& oldValues, ci::ParameterMap newValues,
                                  const ci::DescriptorList& oldProperties,
                                  const ci::DescriptorList& newProperties);

// Makes `path` relative to the first of `folders` (normalized against the
// working folder) that starts it, comparing case by case, backslashes read
// as slashes. True when the path was shortened; otherwise it stays as given.
bool makeImagePathRelative(std::wstring& path, const std::vector<std::wstring>& folders);

// Whether two selections differ: in size or in a label at some position.
bool labelSelectionDiffers(const std::set<boost::shared_ptr<LabelValidator>>& before,
                           const std::set<boost::shared_ptr<LabelValidator>>& after);

// The label parameters that may hold report tags, in the order the tag
// commands try them: "text", then "background_image".
const std::vector<std::string>& taggableLabelBinds();

// A window's rectangle on the screen, in pixels.
struct WindowRect
{
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const WindowRect& other) const
    {
        return x == other.x && y == other.y && width == other.width && height == other.height;
    }
};

// The window of the label tool as it fits its content, kept inside the
// display's client area `area`: no wider or higher than the area (its
// properties then scroll), and moved left or up just as far as it must.
WindowRect keptOnDisplay(const WindowRect& window, const WindowRect& area);

// The window of the label tool grown (or shrunk) to `width` x `height` and kept on `area`, leaving
// the point (`centreX`, `centreY`), the middle of the view where a new label is put, in sight: it
// keeps its top-left corner when that leaves the point uncovered; otherwise its side towards the
// point stays where it was and it grows away from the point. With too little room on that side it
// covers the point after all, kept on the area.
WindowRect grownClearOf(const WindowRect& window, int width, int height, int centreX, int centreY,
                        const WindowRect& area);

} // namespace Veltrin
