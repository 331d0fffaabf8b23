#pragma once

// The File menu's list of recently used projects. Each entry is named by the
// file's bare name ("&1 wall.plz") and carries the file's full path as its
// help text, which the status bar shows while the entry is highlighted: one
// way right after the start (the list read from the settings) and after every
// open or save, whatever folders the files lie in.

#include <wx/filehistory.h>
#include <wx/string.h>

class wxMenu;

namespace Veltrin
{

// The label of entry `index` (from 0) of the list for the file `path`: its
// number as the mnemonic and the file's name, a '&' in the name doubled.
wxString recentFileLabel(std::size_t index, const wxString& path);

class RecentFiles : public wxFileHistory
{
public:
    RecentFiles(std::size_t maxFiles, wxWindowID firstId);

    void AddFileToHistory(const wxString& file) override;
    void RemoveFileFromHistory(std::size_t i) override;
    using wxFileHistory::AddFilesToMenu;
    void AddFilesToMenu(wxMenu* menu) override;
#if wxUSE_CONFIG
    void Load(const wxConfigBase& config) override;
#endif

private:
    // Every entry of every menu named and described as above.
    void relabel();
};

} // namespace Veltrin
