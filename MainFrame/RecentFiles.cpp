#include "RecentFiles.h"

#include <wx/filename.h>
#include <wx/menu.h>

namespace Veltrin
{

wxString recentFileLabel(std::size_t index, const wxString& path)
{
    wxString name = wxFileName(path).GetFullName();
    if (name.empty())
        name = path;
    name.Replace(wxT("&"), wxT("&&"));
    return wxString::Format(wxT("&%zu %s"), index + 1, name);
}

RecentFiles::RecentFiles(std::size_t maxFiles, wxWindowID firstId) : wxFileHistory(maxFiles, firstId)
{
    SetMenuPathStyle(wxFH_PATH_SHOW_NEVER);
}

void RecentFiles::AddFileToHistory(const wxString& file)
{
    wxFileHistory::AddFileToHistory(file);
    relabel();
}

void RecentFiles::RemoveFileFromHistory(std::size_t i)
{
    wxFileHistory::RemoveFileFromHistory(i);
    relabel();
}

void RecentFiles::AddFilesToMenu(wxMenu* menu)
{
    wxFileHistory::AddFilesToMenu(menu);
    relabel();
}

#if wxUSE_CONFIG
void RecentFiles::Load(const wxConfigBase& config)
{
    wxFileHistory::Load(config);
    relabel();
}
#endif

void RecentFiles::relabel()
{
    for (wxList::compatibility_iterator node = GetMenus().GetFirst(); node; node = node->GetNext())
    {
        auto* menu = static_cast<wxMenu*>(node->GetData());
        for (std::size_t i = 0; i < GetCount(); ++i)
            if (wxMenuItem* item = menu->FindItem(GetBaseId() + static_cast<int>(i)))
            {
                item->SetItemLabel(recentFileLabel(i, GetHistoryFile(i)));
                item->SetHelp(GetHistoryFile(i));
            }
    }
}

} // namespace Veltrin
