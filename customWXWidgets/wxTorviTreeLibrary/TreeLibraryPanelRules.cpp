/*
 * Turns what the panel knows about the selection into button states and menu command ids, and a
 * path into its file form, without touching a control. The results depend on the arguments alone,
 * so the functions can be called in any order and as often as the selection changes. A read-only
 * selection overrides the other conditions, both for the buttons that follow the selection and for
 * the menu.
 */
#include "wxTorviTreeLibrary/TreeLibraryPanelRules.h"

#include <wx/defs.h>

namespace TorviKastelworksWidgets
{

namespace
{
bool endsWith(const std::wstring& text, const wchar_t* ending)
{
    const std::wstring tail(ending);
    // The size test must come first: with a text shorter than the ending the subtraction would
    // wrap around. For "a.bin" it gives 5 - 4 = 1, and the four characters from there are
    // compared.
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}
} // namespace

int treeLibraryFileMode(const std::wstring& path)
{
    if (endsWith(path, L".bin"))
        return 0;
    if (endsWith(path, L".csv"))
        return 1;
    if (endsWith(path, L".bip"))
        return 2;
    // An ending in other case also lands here, so "items.CSV" gives 0, not 1.
    return 0;
}

bool TreeLibrarySelectionButtons::operator==(const TreeLibrarySelectionButtons& other) const
{
    return add == other.add && update == other.update && addSubtree == other.addSubtree &&
           addEveryItem == other.addEveryItem && remove == other.remove && import == other.import;
}

TreeLibrarySelectionButtons treeLibrarySelectionButtons(bool selectionReadOnly, bool subLibraryFolderFocused,
                                                        bool getControlsEnabled, bool haveGetAllItemsCallback)
{
    const bool writable = !selectionReadOnly;
    TreeLibrarySelectionButtons buttons;
    buttons.add = getControlsEnabled && writable;
    buttons.update = getControlsEnabled && writable;
    // Needs no enabled get controls, unlike the add, update and add-every-item buttons.
    buttons.addSubtree = writable;
    buttons.addEveryItem = writable && getControlsEnabled && haveGetAllItemsCallback;
    buttons.remove = writable && !subLibraryFolderFocused;
    buttons.import = writable;
    return buttons;
}

bool treeLibrarySendEnabled(std::size_t selected, bool haveSendMultipleCallback)
{
    // Nothing selected gives false even with the callback; three selected items need it, one does
    // not.
    return selected == 1 || (selected >= 2 && haveSendMultipleCallback);
}

bool treeLibraryExportEnabled(std::size_t selected)
{
    return selected == 1;
}

const std::array<TreeLibraryButtonSpec, 9>& treeLibraryButtons()
{
    // Built on the first call and kept until the program ends, so the reference stays valid. A
    // row's position is its button's place, so moving a row moves the button.
    static const std::array<TreeLibraryButtonSpec, 9> buttons{{
        {"Icons/torviTreeLibrarySendToScene.png", "tiw_ftl_send_to_scene_24x24.png", "Send item to scene"},
        {"Icons/torviTreeLibraryAdd.png", "tiw_ftl_add_24x24.png", "Add item"},
        {"Icons/torviTreeLibraryUpdate.png", "tiw_ftl_update_24x24.png", "Update item"},
        {"Icons/torviTreeLibraryAddSubtree.png", "tiw_ftl_addSubtree_24x24.png", "Add subtree"},
        {"Icons/torviTreeLibraryAddAllSubtree.png", "tiw_ftl_addAllSubtree_24x24.png", "Add every item"},
        {"Icons/torviTreeLibraryRemove.png", "tiw_ftl_remove_24x24.png", "Remove item"},
        {"Icons/torviTreeLibraryImport.png", "tiw_ftl_import_24x24.png", "Import from file"},
        {"Icons/torviTreeLibraryExport.png", "tiw_ftl_export_24x24.png", "Export to file"},
        {"Icons/torviTreeLibraryAlphaSort.png", "tiw_ftl_alphaSort_24x24.png", "Sort by name"},
    }};
    return buttons;
}

std::vector<int> treeLibraryMenuCommands(bool selectionReadOnly, bool subLibraryFolderFocused,
                                         bool haveCutNodes, bool focusedIsWritableFolder)
{
    if (selectionReadOnly || subLibraryFolderFocused)
        return {};
    // Reached only for a writable selection outside a sub-library folder; cut nodes without a
    // writable folder in focus still leave cut and delete.
    if (haveCutNodes && focusedIsWritableFolder)
        return {wxID_CUT, wxID_PASTE, wxID_DELETE};
    return {wxID_CUT, wxID_DELETE};
}

} // namespace TorviKastelworksWidgets
