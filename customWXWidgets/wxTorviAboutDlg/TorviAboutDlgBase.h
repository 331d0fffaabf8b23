#pragma once

#include <wx/dialog.h>

class wxBoxSizer;
class wxButton;
class wxHyperlinkCtrl;
class wxStaticBitmap;
class wxStaticText;
class wxStdDialogButtonSizer;

namespace TorviKastelworksWidgets
{

// The layout of the About box: the product's logo and name, the rights row,
// the maker's credit line, logo and link, the hidden distributor section
// (label, logos, two reseller links) and OK.
class TorviAboutDlgBase : public wxDialog
{
public:
    TorviAboutDlgBase(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                      const wxSize& size, long style);

    wxStaticBitmap* getProductLogo() const { return m_pProductLogo; }
    wxStaticText* getProductText() const { return m_pProductText; }
    wxStaticText* getYearText() const { return m_pYearText; }
    wxStaticBitmap* getMakerLogo() const { return m_pMakerLogo; }
    wxHyperlinkCtrl* getMakerLink() const { return m_pMakerLink; }
    wxStaticText* getDistributorLabel() const { return m_pDistributorLabel; }
    wxBoxSizer* getDistributorLogoSizer() const { return m_pDistributorLogoSizer; }
    wxHyperlinkCtrl* getResellerLink(int reseller) const;

protected:
    wxBoxSizer* m_pMainSizer = nullptr;
    wxStaticBitmap* m_pProductLogo = nullptr;
    wxStaticText* m_pProductText = nullptr;
    wxStaticText* m_pRightsSign = nullptr;
    wxStaticText* m_pYearText = nullptr;
    wxStaticText* m_pComma = nullptr;
    wxStaticText* m_pRightsText = nullptr;
    wxStaticText* m_pCreditLine = nullptr;
    wxStaticBitmap* m_pMakerLogo = nullptr;
    wxHyperlinkCtrl* m_pMakerLink = nullptr;
    wxStaticText* m_pDistributorLabel = nullptr;
    wxBoxSizer* m_pDistributorLogoSizer = nullptr;
    wxHyperlinkCtrl* m_pReseller1Link = nullptr;
    wxHyperlinkCtrl* m_pReseller2Link = nullptr;
    wxStdDialogButtonSizer* m_pButtonSizer = nullptr;
    wxButton* m_pOkButton = nullptr;
};

} // namespace TorviKastelworksWidgets
