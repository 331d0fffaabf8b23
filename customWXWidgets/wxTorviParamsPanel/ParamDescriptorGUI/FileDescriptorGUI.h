#pragma once

#include "wxTorviParamsPanel/ParamDescriptorGUI/StringDescriptorGUI.h"

class wxBitmapButton;

namespace TorviKastelworksWidgets
{

// A file or folder path: the text control's label and field, then a button
// that opens a file chooser ("control_type" "folder": a folder chooser) and
// one that clears the path. "extensions" is the file chooser's wildcard. A
// typed path is taken as it stands; nothing checks that it exists.
class FileDescriptorGUI : public StringDescriptorGUI
{
public:
    // The buttons' pictures are looked up under `folder` first (the panel's
    // folder string), then in the application's resource folder.
    FileDescriptorGUI(const ci::ParameterMap& descriptor, const ChangedCallback& changedCallback,
                      const ButtonCallback& buttonCallback,
                      const boost::shared_ptr<ci::UnitsManager>& unitsManager, int descriptorChoice,
                      const wxString& folder = wxString());

    void createGUI(wxWindow* parent, wxGridBagSizer* sizer, const ParamDescriptorGUIStyle& style, int row,
                   int col) override;

    wxBitmapButton* getBrowseButton() const { return m_pBrowseButton; }
    wxBitmapButton* getClearButton() const { return m_pClearButton; }

    static constexpr const char* browseIcon = "tiw_fpp_browse_16x16.png";
    static constexpr const char* clearIcon = "tiw_fpp_x_16x16.png";

protected:
    void OnBrowseFile(wxCommandEvent& event);
    void OnClearFile(wxCommandEvent& event);

private:
    // Shows a path the user chose (or the empty one) and reports it once.
    void showChosen(const wxString& path);

    wxString m_folder;
    wxBitmapButton* m_pBrowseButton = nullptr;
    wxBitmapButton* m_pClearButton = nullptr;
};

} // namespace TorviKastelworksWidgets
