/*
 * Declares the controls of the DXF import dialog, which the constructor creates and the derived
 * class reads, fills and checks through the protected members. The getters give other code the
 * controls a user acts on, plus the unit label. No handlers are declared, so the reaction to OK is
 * left to the derived class.
 */
#pragma once

#include <wx/dialog.h>

// Names alone suffice for the pointers below; a source file that places or calls these controls
// includes their full headers.
class wxButton;
class wxCheckBox;
class wxPanel;
class wxStaticText;
class wxStdDialogButtonSizer;

namespace TorviKastelworksWidgets
{

class TorviComboBox;
class TorviTextCtrl;

// The layout of the DXF import options: scale and weld size with the length
// unit, the new-project, centring and auto-fill choices, the warnings about
// units, hatches and exploding, then OK / Cancel.
class TorviImportDXFDlgBase : public wxDialog
{
public:
    TorviImportDXFDlgBase(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                          const wxSize& size, long style);

    // The controls belong to the dialog and are destroyed with it, so callers must neither delete
    // nor keep them. A null pointer is not expected here, as the constructor fills the members.
    TorviTextCtrl* getScaleField() const { return m_pScaleField; }
    TorviTextCtrl* getWeldField() const { return m_pWeldField; }
    wxStaticText* getUnitLabel() const { return m_pUnitLabel; }
    wxCheckBox* getNewProjectBox() const { return m_pNewProjectBox; }
    wxCheckBox* getCenterBox() const { return m_pCenterBox; }
    TorviComboBox* getFillModeChoice() const { return m_pFillModeChoice; }
    wxButton* getOkButton() const { return m_pOkButton; }
    wxButton* getCancelButton() const { return m_pCancelButton; }

protected:
    wxStaticText* m_pScaleLabel = nullptr;
    // A holder is the panel around a text field and is what the sizer places; the text itself is
    // in the matching field member.
    wxPanel* m_pScaleHolder = nullptr;
    TorviTextCtrl* m_pScaleField = nullptr;
    wxStaticText* m_pWeldLabel = nullptr;
    wxPanel* m_pWeldHolder = nullptr;
    TorviTextCtrl* m_pWeldField = nullptr;
    wxStaticText* m_pUnitLabel = nullptr;
    wxStaticText* m_pUnitWarning = nullptr;
    wxStaticText* m_pWeldWarning = nullptr;
    wxStaticText* m_pNewProjectLabel = nullptr;
    wxCheckBox* m_pNewProjectBox = nullptr;
    wxStaticText* m_pCenterLabel = nullptr;
    wxCheckBox* m_pCenterBox = nullptr;
    wxStaticText* m_pFillModeLabel = nullptr;
    // Its item positions 0 to 2 are the values of the auto-fill mode, and its enabled state tells
    // whether a mode can be chosen at all.
    TorviComboBox* m_pFillModeChoice = nullptr;
    wxStaticText* m_pFillModeNote = nullptr;
    wxStaticText* m_pHatchWarning = nullptr;
    wxStaticText* m_pExplodeWarning = nullptr;
    // Owned by the main sizer, which the dialog deletes along with itself.
    wxStdDialogButtonSizer* m_pButtonSizer = nullptr;
    wxButton* m_pOkButton = nullptr;
    wxButton* m_pCancelButton = nullptr;
};

} // namespace TorviKastelworksWidgets
