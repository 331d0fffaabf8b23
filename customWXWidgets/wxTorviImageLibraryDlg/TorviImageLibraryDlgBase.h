/*
 * Declares the widgets of the image library dialog as protected members, filled once by the
 * constructor, and the virtual handlers that their events reach. A derived class overrides the
 * handlers and works on the members directly, while other code gets at the controls through the
 * getters.
 */
#pragma once

#include <wx/dialog.h>

// Pointers and references need only these declarations. Code that calls a method on a control has
// to include its wx header itself.
class wxBoxSizer;
class wxButton;
class wxListCtrl;
class wxListEvent;
class wxPanel;
class wxStdDialogButtonSizer;

namespace TorviKastelworksWidgets
{

class TorviComboBox;

// The layout of the image library: the library choice above an icon list of
// thumbnails, Add and Remove side by side, Copy below them, then OK / Cancel.
class TorviImageLibraryDlgBase : public wxDialog
{
public:
    TorviImageLibraryDlgBase(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                             const wxSize& size, long style);
    ~TorviImageLibraryDlgBase() override;

    // The getters hand out pointers that the dialog keeps owning: do not delete them or use them
    // after the dialog is gone.
    TorviComboBox* getLibraryChoice() const { return m_pLibraryChoice; }
    wxListCtrl* getImageList() const { return m_pImageList; }
    wxButton* getAddButton() const { return m_pAddButton; }
    wxButton* getRemoveButton() const { return m_pRemoveButton; }
    wxButton* getCopyButton() const { return m_pCopyButton; }

protected:
    virtual void OnImageListItemSelected(wxListEvent& event);
    virtual void OnAddButton(wxCommandEvent& event);
    virtual void OnRemoveButton(wxCommandEvent& event);
    virtual void OnCopyToOtherLibrary(wxCommandEvent& event);

    wxBoxSizer* m_pMainSizer = nullptr;
    TorviComboBox* m_pLibraryChoice = nullptr;
    wxListCtrl* m_pImageList = nullptr;
    wxButton* m_pAddButton = nullptr;
    wxButton* m_pRemoveButton = nullptr;
    wxButton* m_pCopyButton = nullptr;
    wxPanel* m_pButtonPanel = nullptr;
    wxStdDialogButtonSizer* m_pButtonSizer = nullptr;
    wxButton* m_pOkButton = nullptr;
    wxButton* m_pCancelButton = nullptr;
};

} // namespace TorviKastelworksWidgets
