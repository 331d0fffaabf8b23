#pragma once

// The generated form of the material properties panel: the tool buttons, the
// kind choice with its shortcut buttons, the "Library" button, the apply rows
// of a modify cycle and their "OK". Its handlers only let their events go on;
// the panel overrides them.

#include <wx/panel.h>

#include <array>

class wxBitmapButton;
class wxBoxSizer;
class wxButton;
class wxCheckBox;
class wxSizer;
class wxStaticText;

namespace TorviKastelworksWidgets
{

class TorviComboBox;

class TorviConstructionMaterialsPanelBase : public wxPanel
{
public:
    TorviConstructionMaterialsPanelBase(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                        const wxSize& size, long style);
    ~TorviConstructionMaterialsPanelBase() override;
    TorviConstructionMaterialsPanelBase(const TorviConstructionMaterialsPanelBase&) = delete;
    TorviConstructionMaterialsPanelBase& operator=(const TorviConstructionMaterialsPanelBase&) = delete;

    virtual void OnFillButton(wxCommandEvent& event);
    virtual void OnModifyButton(wxCommandEvent& event);
    virtual void OnEyedropperButton(wxCommandEvent& event);
    virtual void OnEraseButton(wxCommandEvent& event);
    virtual void OnEraseSegmentButton(wxCommandEvent& event);
    virtual void OnEraseAllButton(wxCommandEvent& event);
    virtual void OnStandardMaterialButton(wxCommandEvent& event);
    virtual void OnAdiabaticMaterialButton(wxCommandEvent& event);
    virtual void On10077InsulationMaterialButton(wxCommandEvent& event);
    virtual void OnStandardSegmentMaterialButton(wxCommandEvent& event);
    virtual void OnTransparentMaterialButton(wxCommandEvent& event);
    virtual void OnCavityMaterialButton(wxCommandEvent& event);
    virtual void OnGasMaterialButton(wxCommandEvent& event);
    virtual void OnMaterialLibrary(wxCommandEvent& event);
    virtual void OnApplyToSameNameMaterials(wxMouseEvent& event);
    virtual void OnApplyToSameColorTexMaterials(wxMouseEvent& event);
    virtual void OnApplyThicknessToAll(wxMouseEvent& event);
    virtual void OnApplyToEveryComponent(wxMouseEvent& event);
    virtual void OnOKButton(wxCommandEvent& event);

    wxBoxSizer* m_pMainSizer = nullptr;
    wxBitmapButton* m_pFillButton = nullptr;
    wxBitmapButton* m_pModifyButton = nullptr;
    wxBitmapButton* m_pEyedropperButton = nullptr;
    wxBitmapButton* m_pEraseButton = nullptr;
    wxBitmapButton* m_pEraseSegmentButton = nullptr;
    wxBitmapButton* m_pEraseAllButton = nullptr;
    TorviComboBox* m_pTypeChoice = nullptr;
    wxBitmapButton* m_pStandardButton = nullptr;
    wxBitmapButton* m_pAdiabaticButton = nullptr;
    wxBitmapButton* m_pInsulationButton = nullptr;
    wxBitmapButton* m_pSegmentButton = nullptr;
    wxBitmapButton* m_pTransparentButton = nullptr;
    wxBitmapButton* m_pCavityButton = nullptr;
    wxBitmapButton* m_pGasButton = nullptr;
    wxButton* m_pLibraryButton = nullptr;
    // The four apply rows: same name, same colour or texture, thickness to
    // all, every component.
    std::array<wxSizer*, 4> m_applyRows{};
    std::array<wxCheckBox*, 4> m_applyBoxes{};
    std::array<wxStaticText*, 4> m_applyTexts{};
    wxButton* m_pOKButton = nullptr;

private:
    void connect(bool bind);
};

} // namespace TorviKastelworksWidgets
