#include "wxTorviParamsPanel/ParamDescriptorGUI/FileDescriptorGUI.h"

#include "wxTorviParamsPanel/ControlsCreator.h"
#include "wxTorviParamsPanel/ParamDescriptorGUI/ControlIcons.h"
#include "wxTorviParamsPanel/ParamDescriptorGUIStyle.h"

#include "wxTorviGraphicLayout/TorviGraphicLayout.h"

#include "parameter/Parameters.h"
#include "wx_utility/gui/FileDialogFolders.h"

#include <wx/bmpbuttn.h>
#include <wx/dirdlg.h>
#include <wx/filedlg.h>
#include <wx/gbsizer.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>
#include <wx/translation.h>

namespace TorviKastelworksWidgets
{

FileDescriptorGUI::FileDescriptorGUI(const ci::ParameterMap& descriptor,
                                     const ChangedCallback& changedCallback,
                                     const ButtonCallback& buttonCallback,
                                     const boost::shared_ptr<ci::UnitsManager>& unitsManager,
                                     int descriptorChoice, const wxString& folder)
    : StringDescriptorGUI(descriptor, changedCallback, buttonCallback, unitsManager, descriptorChoice, false),
      m_folder(folder)
{
}

void FileDescriptorGUI::createGUI(wxWindow* parent, wxGridBagSizer* sizer,
                                  const ParamDescriptorGUIStyle& style, int row, int col)
{
    StringDescriptorGUI::createGUI(parent, sizer, style, row, col);

    const boost::shared_ptr<TorviGraphicLayout> layout =
        m_pControlsCreator != nullptr ? m_pControlsCreator->getGraphicLayout() : nullptr;
    wxSize buttonSize(16, 16);
    if (layout)
    {
        const double scale = layout->contentRescale();
        buttonSize = wxSize(static_cast<int>(16 * scale), static_cast<int>(16 * scale));
    }
    bool readOnly = false;
    ci::get_param("read_only", m_descriptor, readOnly);

    const auto makeButton =
        [&](const char* icon, void (FileDescriptorGUI::*handler)(wxCommandEvent&), const wxSize& maxSize)
    {
        auto* button = new wxBitmapButton(parent, wxID_ANY, loadControlIcon(m_folder, icon),
                                          wxDefaultPosition, buttonSize, 0, wxDefaultValidator, "button");
        if (maxSize != wxDefaultSize)
            button->SetMaxSize(maxSize);
        themeGlyphButton(*button, icon, layout);
        button->Bind(wxEVT_BUTTON, handler, this);
        button->Enable(!readOnly);
        return button;
    };
    m_pBrowseButton = makeButton(browseIcon, &FileDescriptorGUI::OnBrowseFile, wxDefaultSize);
    m_pClearButton = makeButton(clearIcon, &FileDescriptorGUI::OnClearFile, m_pBrowseButton->GetMaxSize());

    const int flags = wxEXPAND | wxALIGN_CENTER_VERTICAL | wxTOP | wxBOTTOM;
    if (m_pBoxSizer != nullptr)
    {
        // In the horizontal box a stretch would be vertical, against the centring.
        const int boxFlags = flags & ~wxEXPAND;
        m_pBoxSizer->Add(m_pBrowseButton, 0, boxFlags, style.border);
        m_pBoxSizer->Add(m_pClearButton, 0, boxFlags | wxRIGHT, style.border);
        m_iRows = 1;
        m_iCols = 4;
    }
    else
    {
        sizer->Add(m_pBrowseButton, wxGBPosition(row, col + m_iCols), wxGBSpan(1, 1), flags, style.border);
        sizer->Add(m_pClearButton, wxGBPosition(row, col + m_iCols + 1), wxGBSpan(1, 1), flags | wxRIGHT,
                   style.border);
        m_iCols += 2;
    }
}

void FileDescriptorGUI::OnBrowseFile(wxCommandEvent& event)
{
    std::string kind;
    ci::get_param("control_type", m_descriptor, kind);
    wxString chosen;
    if (kind == "folder")
    {
        wxDirDialog chooser(nullptr, _("Select a directory"), wxEmptyString,
                            wxDD_DEFAULT_STYLE | wxDD_DIR_MUST_EXIST, wxDefaultPosition, wxDefaultSize,
                            "wxDirCtrl");
        if (ci::wx::showDirDialog(chooser, ci::wx::file_kind::parameterFile) != wxID_OK)
            return;
        chosen = chooser.GetPath();
    }
    else
    {
        std::wstring extensions;
        const wxString wildcard = ci::get_param("extensions", m_descriptor, extensions)
                                      ? wxString(extensions)
                                      : _("all files (*.*)|*.*");
        auto* clicked = dynamic_cast<wxWindow*>(event.GetEventObject());
        wxFileDialog chooser(clicked != nullptr ? clicked->GetParent() : nullptr, _("Select a file"),
                             wxEmptyString, wxEmptyString, wildcard, wxFD_OPEN, wxDefaultPosition,
                             wxDefaultSize, "filedlg");
        if (ci::wx::showFileDialog(chooser, ci::wx::file_kind::parameterFile) != wxID_OK)
            return;
        chosen = chooser.GetPath();
    }
    showChosen(chosen);
}

void FileDescriptorGUI::OnClearFile(wxCommandEvent& /*event*/)
{
    showChosen(wxString());
}

void FileDescriptorGUI::showChosen(const wxString& path)
{
    // Without a text event and with the committed text updated, the field's
    // own handlers (typing, focus loss) do not report the path a second time.
    m_pTextCtrl->ChangeValue(path);
    m_text = m_pTextCtrl->GetValue();
    changed();
}

} // namespace TorviKastelworksWidgets
