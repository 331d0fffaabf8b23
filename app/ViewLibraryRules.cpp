/*
 * Works out the data of a view import from the values passed in and returns it as new values. For
 * layers, firstFreeLayer gives the offset and matchLayers finds pairs by name; the pairs that are
 * kept go with that offset to both importedLayer and shiftLayers. Those two must get the same
 * values, or a label lands on a layer whose visibility was set for another. The functions for
 * per-view values, report entries and paths stand alone.
 */
#include "ViewLibraryRules.h"

#include "OrderedLabel.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <set>

namespace Veltrin::view_library
{

int firstFreeLayer(const std::vector<int>& labelLayers)
{
    // Starting at -1 makes an empty or all-negative list give 0; {0, 4, 2} gives 5.
    int highest = -1;
    for (int layer : labelLayers)
        highest = std::max(highest, layer);
    return highest + 1;
}

int highestExistingLayer(const std::vector<int>& labelLayers)
{
    // Without labels firstFreeLayer gives 0 and the subtraction -1, which max lifts to 0.
    return std::max(0, firstFreeLayer(labelLayers) - 1);
}

LayerPairs matchLayers(const std::vector<int>& itemLabelLayers, const std::vector<std::wstring>& itemLayerNames,
                       const std::vector<std::wstring>& existingNames, const std::vector<int>& usedLayers)
{
    const std::set<int> used(usedLayers.begin(), usedLayers.end());
    LayerPairs pairs;
    for (int h : itemLabelLayers)
    {
        // The layer indexes the names below, so its range is checked before the cast to an
        // unsigned index.
        if (h < 0 || h >= static_cast<int>(itemLayerNames.size()))
            continue;
        const std::wstring& name = itemLayerNames[static_cast<std::size_t>(h)];
        if (name.empty())
            continue;
        // There is no break after a hit, so a later match overwrites the pair: with the name at
        // used layers 1 and 3, the item layer ends up at 3.
        for (int j = 0; j < static_cast<int>(existingNames.size()); ++j)
            if (existingNames[static_cast<std::size_t>(j)] == name && used.count(j) != 0)
                pairs[h] = j;
    }
    return pairs;
}

int importedLayer(int itemLayer, int firstFree, const LayerPairs& kept)
{
    const auto pair = kept.find(itemLayer);
    // With firstFree 5, item layer 2 goes to 7, unless a kept pair {2, 1} sends it to 1.
    return pair != kept.end() ? pair->second : firstFree + itemLayer;
}

ShiftedLayers shiftLayers(std::vector<std::wstring> itemLayerNames, std::vector<bool> viewVisibility, int firstFree,
                          const LayerPairs& kept)
{
    const std::size_t below = static_cast<std::size_t>(std::max(0, firstFree));
    // Equal lengths keep names and visibility aligned by layer: firstFree 2, names {A} and
    // visibility {true, false} give four layers, with A visible at layer 2.
    itemLayerNames.resize(viewVisibility.size());
    ShiftedLayers out;
    out.names.assign(below, std::wstring());
    out.names.insert(out.names.end(), itemLayerNames.begin(), itemLayerNames.end());
    out.visibility.assign(below, false);
    out.visibility.insert(out.visibility.end(), viewVisibility.begin(), viewVisibility.end());
    for (const auto& pair : kept)
    {
        if (pair.second < 0)
            continue;
        const std::size_t j = static_cast<std::size_t>(pair.second);
        // A pair may point past the view's own layers; the gap up to it is filled as hidden.
        if (j >= out.visibility.size())
            out.visibility.resize(j + 1, false);
        out.visibility[j] = true;
    }
    return out;
}

std::map<int, ci::ParameterMap> rekeyedViewValues(const std::map<int, ci::ParameterMap>& values, int fromID,
                                                  int toID)
{
    std::map<int, ci::ParameterMap> out;
    const auto recorded = values.find(fromID);
    if (recorded != values.end())
        out.emplace(toID, recorded->second);
    return out;
}

View::OrderedLabels relinkedOrderedLabels(const View::OrderedLabels& entries, const LabelCopies& copies)
{
    using Entry = boost::shared_ptr<OrderedLabel>;
    // Old entry -> its new entry; a dropped entry maps to the new entry of
    // the entry it followed, found when it is first asked for.
    std::map<Entry, Entry> rebuilt;
    // The first pass makes the new entries and the second links them, since an entry may come
    // before the one it follows.
    for (const auto& entry : entries)
    {
        const Entry& old = entry.second;
        if (!old)
            continue;
        const auto copy = copies.find(old->label);
        if (copy == copies.end() || !copy->second)
            continue;
        auto made = boost::make_shared<OrderedLabel>(*old);
        made->label = copy->second;
        // The copied entry still points into the old chain; the link is cleared here and set again
        // in the second pass.
        made->prevOrderedLabel.reset();
        rebuilt.emplace(old, made);
    }

    View::OrderedLabels out;
    for (const auto& entry : entries)
    {
        const auto made = rebuilt.find(entry.second);
        if (made == rebuilt.end())
            continue;
        // The chain may run through dropped entries; a visited set stops a
        // chain that loops.
        std::set<OrderedLabel*> visited{entry.second.get()};
        Entry previous = entry.second->prevOrderedLabel;
        // Dropped entries are not in `rebuilt`, so the walk passes over them: in A, B, C with B
        // dropped, the new C follows the new A.
        while (previous && visited.insert(previous.get()).second)
        {
            const auto kept = rebuilt.find(previous);
            if (kept != rebuilt.end())
            {
                made->second->prevOrderedLabel = kept->second;
                break;
            }
            previous = previous->prevOrderedLabel;
        }
        out.emplace(entry.first, made->second);
    }
    return out;
}

std::vector<std::string> splitLibraryPath(const std::string& path)
{
    std::vector<std::string> names;
    std::size_t start = 0;
    // A trailing slash leaves start equal to the size, which is still a valid search position:
    // "/a//b/" gives "a" and "b".
    while (start <= path.size())
    {
        const std::size_t slash = path.find('/', start);
        const std::size_t end = slash == std::string::npos ? path.size() : slash;
        if (end > start)
            names.push_back(path.substr(start, end - start));
        if (slash == std::string::npos)
            break;
        start = slash + 1;
    }
    return names;
}

} // namespace Veltrin::view_library
