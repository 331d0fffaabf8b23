#pragma once

// The generated layout of the materials browser: a notebook with the three
// library pages and the two catalogue pages, and the results area below it.
// Its handlers only let their events go on; the browser overrides them.

#include "wxTorviTreeLibrary/MaterialTreeLibraryPanel.h"

#include <wx/dialog.h>
#include <wx/panel.h>

class wxAuiNotebook;
class wxAuiNotebookEvent;
class wxBoxSizer;
class wxButton;
class wxCheckBox;
class wxGridBagSizer;
class wxInitDialogEvent;
class wxListBox;
class wxRadioButton;
class wxStaticText;

namespace TorviKastelworksWidgets
{

class TorviComboBox;
class TorviTextCtrl;

class TorviConstructionMaterialsWidgetBase : public wxPanel
{
public:
    TorviConstructionMaterialsWidgetBase(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size,
                                         long style);
    ~TorviConstructionMaterialsWidgetBase() override;
    TorviConstructionMaterialsWidgetBase(const TorviConstructionMaterialsWidgetBase&) = delete;
    TorviConstructionMaterialsWidgetBase& operator=(const TorviConstructionMaterialsWidgetBase&) = delete;

    virtual void OnInitDialog(wxInitDialogEvent& event);
    virtual void OnSize(wxSizeEvent& event);
    virtual void OnNotebookPageChanged(wxAuiNotebookEvent& event);
    virtual void On1745TypeListBox(wxCommandEvent& event);
    virtual void On1745P50(wxCommandEvent& event);
    virtual void On1745P50LeftDown(wxMouseEvent& event);
    virtual void On1745P90(wxCommandEvent& event);
    virtual void On1745P90LeftDown(wxMouseEvent& event);
    virtual void On1745ComputeHumidityButton(wxCommandEvent& event);
    virtual void On10351TypeListBox(wxCommandEvent& event);
    virtual void On10351SubTypeListBox(wxCommandEvent& event);
    virtual void OnVapourDiffusionDry(wxCommandEvent& event);

    wxBoxSizer* m_pMainSizer = nullptr;
    wxAuiNotebook* m_pNotebook = nullptr;
    MaterialTreeLibraryPanel* m_pPersonalPanel = nullptr;
    MaterialTreeLibraryPanel* m_pDefaultLibraryPanel = nullptr;
    MaterialTreeLibraryPanel* m_pPhiPanel = nullptr;

    wxPanel* m_p1745Page = nullptr;
    wxStaticText* m_p1745TypeTitle = nullptr;
    wxListBox* m_p1745TypeList = nullptr;
    wxRadioButton* m_p1745P50 = nullptr;
    wxStaticText* m_p1745P50Text = nullptr;
    wxRadioButton* m_p1745P90 = nullptr;
    wxStaticText* m_p1745P90Text = nullptr;
    wxPanel* m_p1745MassHolder = nullptr;
    TorviTextCtrl* m_p1745Mass = nullptr;
    wxStaticText* m_p1745RangeLabel = nullptr;
    wxPanel* m_p1745HumidityHolder = nullptr;
    TorviTextCtrl* m_p1745Humidity = nullptr;
    wxButton* m_p1745ComputeHumidityButton = nullptr;

    wxPanel* m_p10351Page = nullptr;
    wxListBox* m_p10351TypeList = nullptr;
    wxListBox* m_p10351SubTypeList = nullptr;
    wxStaticText* m_p10351Note = nullptr;
    wxPanel* m_p10351MassHolder = nullptr;
    TorviTextCtrl* m_p10351Mass = nullptr;
    wxStaticText* m_p10351RangeLabel = nullptr;
    wxPanel* m_p10351HumidityHolder = nullptr;
    TorviTextCtrl* m_p10351Humidity = nullptr;
    wxStaticText* m_p10351HumidityNote = nullptr;
    TorviComboBox* m_p10351UsageChoice = nullptr;

    wxGridBagSizer* m_pResultsSizer = nullptr;
    wxPanel* m_pNameHolder = nullptr;
    TorviTextCtrl* m_pNameCtrl = nullptr;
    wxPanel* m_pBaseConductivityHolder = nullptr;
    TorviTextCtrl* m_pBaseConductivityCtrl = nullptr;
    wxPanel* m_pCorrectionHolder = nullptr;
    TorviTextCtrl* m_pCorrectionCtrl = nullptr;
    wxPanel* m_pEmissivityHolder = nullptr;
    TorviTextCtrl* m_pEmissivityCtrl = nullptr;
    wxPanel* m_pVapourDiffusionHolder = nullptr;
    TorviTextCtrl* m_pVapourDiffusionCtrl = nullptr;
    wxCheckBox* m_pDryCheck = nullptr;

private:
    void build1745Page();
    void build10351Page();
    void buildResults();
    void connect(bool bind);
};

// The generated humidity question of the EN 1745 page.
class HumidityUNI10456Dlg : public wxDialog
{
public:
    HumidityUNI10456Dlg(wxWindow* parent, int id, const wxString& title, const wxPoint& pos,
                        const wxSize& size, long style);
    ~HumidityUNI10456Dlg() override;
    HumidityUNI10456Dlg(const HumidityUNI10456Dlg&) = delete;
    HumidityUNI10456Dlg& operator=(const HumidityUNI10456Dlg&) = delete;

    virtual void OnCondition23_50LeftDown(wxMouseEvent& event);
    virtual void OnCondition23_80LeftDown(wxMouseEvent& event);
    virtual void OnOK(wxCommandEvent& event);

    wxStaticText* m_pTitle = nullptr;
    wxRadioButton* m_pCondition23_50 = nullptr;
    wxStaticText* m_pCondition23_50Text = nullptr;
    wxRadioButton* m_pCondition23_80 = nullptr;
    wxStaticText* m_pCondition23_80Text = nullptr;
    wxButton* m_pOKButton = nullptr;
    wxButton* m_pCancelButton = nullptr;
};

} // namespace TorviKastelworksWidgets
