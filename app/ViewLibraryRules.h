#pragma once

// The decisions of moving views between a project and the view library that
// need no window: which layers an imported view's labels go to, which item
// layers take over existing layers of the same name, how the per-view values
// of a label follow their view to its new id, how a view's report arrangement
// is rebuilt on label copies, and how a library path is split into names.

#include "View.h"

#include "parameter/ParameterMap.h"

#include <boost/shared_ptr.hpp>

#include <map>
#include <string>
#include <vector>

namespace Veltrin
{

class LabelValidator;

namespace view_library
{

// The first layer no label uses: one more than the highest layer of
// `labelLayers`, 0 when there is none or all are negative.
int firstFreeLayer(const std::vector<int>& labelLayers);
// The highest layer in use, at least 0.
int highestExistingLayer(const std::vector<int>& labelLayers);

// Item layers taken over by existing layers: for each item label layer h (in
// the order of `itemLabelLayers`) that is at least 0, inside `itemLayerNames`
// and named, the existing layer j in 0..`existingNames.size()` - 1 whose name
// equals that name exactly and that holds a label (`usedLayers`); a later j
// wins. The result maps h to j.
using LayerPairs = std::map<int, int>;
LayerPairs matchLayers(const std::vector<int>& itemLabelLayers, const std::vector<std::wstring>& itemLayerNames,
                       const std::vector<std::wstring>& existingNames, const std::vector<int>& usedLayers);

// The layer an item label on `itemLayer` goes to: the existing layer of a kept
// pair, otherwise the same layer moved up by `firstFree`.
int importedLayer(int itemLayer, int firstFree, const LayerPairs& kept);

// The layer names and visibility of an imported view: the item's names, cut
// or filled with empty names to the view's visibility, both moved up by
// `firstFree` (the layers below are unnamed and hidden), then the existing
// layer of every kept pair made visible.
struct ShiftedLayers
{
    std::vector<std::wstring> names;
    std::vector<bool> visibility;
};
ShiftedLayers shiftLayers(std::vector<std::wstring> itemLayerNames, std::vector<bool> viewVisibility, int firstFree,
                          const LayerPairs& kept);

// A label's per-view values once its view has a new id: the values recorded
// for `fromID` now kept for `toID`; those of any other id are dropped, as they
// belong to views the label no longer shows.
std::map<int, ci::ParameterMap> rekeyedViewValues(const std::map<int, ci::ParameterMap>& values, int fromID,
                                                  int toID);

// A report arrangement rebuilt on label copies: every entry whose label has a
// copy becomes a new entry (same key, place and size) of that copy; its
// previous entry is the new entry of its nearest previous entry that was kept,
// or none. Entries whose label has no copy are dropped.
using LabelCopies = std::map<boost::shared_ptr<LabelValidator>, boost::shared_ptr<LabelValidator>>;
View::OrderedLabels relinkedOrderedLabels(const View::OrderedLabels& entries, const LabelCopies& copies);

// The names of a "/"-separated library path; empty parts are dropped.
std::vector<std::string> splitLibraryPath(const std::string& path);

} // namespace view_library
} // namespace Veltrin
