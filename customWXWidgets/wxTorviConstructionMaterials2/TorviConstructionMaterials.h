#pragma once

// The windows around the materials browser: the library window of the
// material editor, which closing only hides, and the modal dialog copy that
// the thermal-bridge generator shows.

#include "wxTorviConstructionMaterials2/TorviConstructionMaterialsWidget.h"

#include "wx_utility/gui/WindowPlacement.h"

#include <wx/dialog.h>
#include <wx/frame.h>

class wxStdDialogButtonSizer;

namespace TorviKastelworksWidgets
{

// The generated frame: a browser filling it.
class TorviConstructionMaterialsBase : public wxFrame
{
public:
    TorviConstructionMaterialsBase(wxWindow* parent, int id, const wxString& title, const wxPoint& pos,
                                   const wxSize& size, long style);
    ~TorviConstructionMaterialsBase() override;
    TorviConstructionMaterialsBase(const TorviConstructionMaterialsBase&) = delete;
    TorviConstructionMaterialsBase& operator=(const TorviConstructionMaterialsBase&) = delete;
    virtual void OnClose(wxCloseEvent& event);

    TorviConstructionMaterialsWidget* m_pBrowser = nullptr;
};

class TorviConstructionMaterials : public TorviConstructionMaterialsBase
{
public:
    TorviConstructionMaterials(wxWindow* parent, const wxString& applicationFolder,
                               const wxString& dataFolder, const wxString& userDataFolder,
                               const MaterialImageLibraries& imageLibraries,
                               const boost::shared_ptr<TorviGraphicLayout>& layout,
                               TorviConstructionMaterialsWidget::MaterialCallback materialChanged,
                               TorviConstructionMaterialsWidget::GetMaterialCallback getMaterial,
                               TorviConstructionMaterialsWidget::GetMaterialsCallback getAllMaterials);
    // Hides the window: the browser and its unsaved edits live on.
    void OnClose(wxCloseEvent& event) override;
    // Shows the window at `first` the first time, and where it was last
    // afterwards (the user's own move included).
    void showAt(const wxRect& first);

private:
    ci::wx::PlacementHold m_placement{*this};
};

// The generated dialog: a browser and a row with the OK button.
class TorviConstructionMaterialsDlgBase : public wxDialog
{
public:
    TorviConstructionMaterialsDlgBase(wxWindow* parent, int id, const wxString& title, const wxPoint& pos,
                                      const wxSize& size, long style);
    TorviConstructionMaterialsDlgBase(const TorviConstructionMaterialsDlgBase&) = delete;
    TorviConstructionMaterialsDlgBase& operator=(const TorviConstructionMaterialsDlgBase&) = delete;

    TorviConstructionMaterialsWidget* m_pBrowser = nullptr;
    wxPanel* m_pButtonPanel = nullptr;
    wxStdDialogButtonSizer* m_pButtonSizer = nullptr;
    wxButton* m_pOKButton = nullptr;
};

class TorviConstructionMaterialsDlg : public TorviConstructionMaterialsDlgBase
{
public:
    TorviConstructionMaterialsDlg(wxWindow* parent, const TorviConstructionMaterialsWidget* browser);
    void setGraphicLayout(const boost::shared_ptr<TorviGraphicLayout>& layout);
};

} // namespace TorviKastelworksWidgets
