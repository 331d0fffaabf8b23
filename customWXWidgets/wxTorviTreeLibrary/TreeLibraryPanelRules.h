#pragma once

// The rules of the tree library panel and of the editing commands of its tree,
// as plain functions of what the panel knows about the selection.

#include <array>
#include <cstddef>
#include <string>
#include <vector>

namespace TorviKastelworksWidgets
{

// The file form of a path by its ending: 0 binary archive (".bin" and every
// other ending), 1 CSV text (".csv"), 2 portable binary (".bip"). Endings are
// compared case-sensitively.
int treeLibraryFileMode(const std::wstring& path);

// The six buttons that follow the selection.
struct TreeLibrarySelectionButtons
{
    bool add = false;
    bool update = false;
    bool addSubtree = false;
    bool addEveryItem = false;
    bool remove = false;
    bool import = false;
    bool operator==(const TreeLibrarySelectionButtons& other) const;
};

TreeLibrarySelectionButtons treeLibrarySelectionButtons(bool selectionReadOnly, bool subLibraryFolderFocused,
                                                        bool getControlsEnabled,
                                                        bool haveGetAllItemsCallback);

// Send to scene and export, from the number of selected tree items.
bool treeLibrarySendEnabled(std::size_t selected, bool haveSendMultipleCallback);
bool treeLibraryExportEnabled(std::size_t selected);

// The nine buttons, in the order they appear.
struct TreeLibraryButtonSpec
{
    const char* image;      // read when the panel is built (relative to the resource folder)
    const char* sourceName; // the graphic layout's source for scaled and recoloured bitmaps
    const char* toolTip;    // English; translated when shown
};
const std::array<TreeLibraryButtonSpec, 9>& treeLibraryButtons();

// The command ids of the tree's context menu, in order; empty for no menu.
// Paste needs cut nodes and a writable folder in focus: nodes pasted into a
// read-only sub-library would never be saved.
std::vector<int> treeLibraryMenuCommands(bool selectionReadOnly, bool subLibraryFolderFocused,
                                         bool haveCutNodes, bool focusedIsWritableFolder);

// The import and export wildcards, joined from translated parts.
struct TreeLibraryFileFilters
{
    std::wstring import;
    std::wstring exportFilter;
};
template <class Translate>
TreeLibraryFileFilters treeLibraryFileFilters(bool csvRead, bool csvWrite, const Translate& translate)
{
    const std::wstring binaryIn = translate("Binary files (*.bin;*.bip)|*.bin;*.bip");
    const std::wstring csv = translate("Comma separated files (*.csv)|*.csv");
    TreeLibraryFileFilters filters;
    filters.import = csvRead ? binaryIn + L"|" + csv : binaryIn;
    filters.exportFilter = translate("Binary files (*.bin)|*.bin");
    if (csvWrite)
        filters.exportFilter += L"|" + csv;
    filters.exportFilter += L"|" + translate("Portable binary files (*.bip)|*.bip");
    return filters;
}

} // namespace TorviKastelworksWidgets
