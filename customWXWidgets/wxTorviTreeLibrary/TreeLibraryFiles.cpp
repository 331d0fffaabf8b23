#include "wxTorviTreeLibrary/torvi_tree_library.h"

namespace TorviKastelworksWidgets
{

TreeLibraryIconFiles treeLibraryIconFiles(int displayPPI)
{
    if (displayPPI < 151)
        return {16, "Icons/tiw_ftl_subtree_16x16.png", "Icons/tiw_ftl_item_16x16.png"};
    return {32, "Icons/tiw_ftl_subtree_32x32.png", "Icons/tiw_ftl_item_32x32.png"};
}

std::wstring treeLibraryBackupName(const std::wstring& path,
                                   const boost::function<bool(const std::wstring&)>& exists)
{
    for (int n = 0; n < 1000; ++n)
    {
        const std::wstring name = n == 0 ? path + L".bak" : path + L"." + std::to_wstring(n) + L".bak";
        if (!exists(name))
            return name;
    }
    return std::wstring();
}

} // namespace TorviKastelworksWidgets
