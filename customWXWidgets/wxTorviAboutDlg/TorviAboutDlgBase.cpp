/*
 * Lays out an About box as one vertical column of controls and leaves the product part blank for
 * whoever fills it through the getters. The constructor creates the controls as children of the
 * dialog, adds them to the main sizer from top to bottom and fits the window last. The distributor
 * label and both reseller links start hidden, so code that gives them content must also show them
 * and lay the dialog out again. The maker's logo and link are filled here, through two local
 * helpers.
 */
#include "wxTorviAboutDlg/TorviAboutDlgBase.h"

#include "wxTorviGraphicLayout/TorviGraphicLayout.h"
#include "wxTorviGraphicLayout/DialogReturn.h"

#include <wx/bitmap.h>
#include <wx/button.h>
#include <wx/hyperlink.h>
#include <wx/image.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

namespace TorviKastelworksWidgets
{

namespace
{

// The program's own credits; its web address is set when the program is
// built (empty: no link).
constexpr const char* kMakerLogoFile = "VeltrinAboutLogo.png";
constexpr const char* kMakerWebAddress = VELTRIN_WEB_ADDRESS;

// An empty path skips the load, so a logo that was not found and one that cannot be decoded end
// the same way, as an empty bitmap.
wxBitmap makerLogo()
{
    const wxString path = TorviGraphicLayout::findBitmap(kMakerLogoFile);
    wxImage picture;
    if (!path.empty())
    {
        const wxLogNull quiet; // a missing or damaged logo leaves the picture empty
        // Logging is suppressed until this block closes and works as before afterwards.
        picture.LoadFile(path, wxBITMAP_TYPE_PNG);
    }
    return picture.IsOk() ? wxBitmap(picture) : wxBitmap();
}

// A link is created with some text; an address-less one stays hidden.
wxHyperlinkCtrl* makeLink(wxWindow* parent, const wxString& address)
{
    // wxWidgets asserts when label and URL are both empty, hence the "-" for a link without an
    // address.
    auto* link = new wxHyperlinkCtrl(parent, wxID_ANY, address.empty() ? wxString("-") : address, address,
                                     wxDefaultPosition, wxDefaultSize, wxHL_DEFAULT_STYLE);
    link->Show(!address.empty());
    return link;
}

} // namespace

TorviAboutDlgBase::TorviAboutDlgBase(wxWindow* parent, wxWindowID id, const wxString& title,
                                     const wxPoint& pos, const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style)
{
    // Default sizes set no minimum or maximum.
    SetSizeHints(wxDefaultSize, wxDefaultSize);
    m_pMainSizer = new wxBoxSizer(wxVERTICAL);
    m_pMainSizer->Add(0, 10, 0, wxEXPAND, 5);

    m_pProductLogo = new wxStaticBitmap(this, wxID_ANY, wxNullBitmap);
    m_pMainSizer->Add(m_pProductLogo, 0, wxALL | wxALIGN_CENTER, 5);
    m_pProductText = new wxStaticText(this, wxID_ANY, wxEmptyString);
    m_pMainSizer->Add(m_pProductText, 0, wxALL | wxALIGN_CENTER, 5);

    auto* rights = new wxBoxSizer(wxHORIZONTAL);
    // Decoding the bytes explicitly keeps the sign independent of the locale.
    m_pRightsSign = new wxStaticText(this, wxID_ANY, wxString::FromUTF8("\xC2\xA9 "));
    rights->Add(m_pRightsSign);
    m_pYearText = new wxStaticText(this, wxID_ANY, wxEmptyString);
    rights->Add(m_pYearText);
    m_pComma = new wxStaticText(this, wxID_ANY, wxGetTranslation(","));
    rights->Add(m_pComma);
    m_pRightsText = new wxStaticText(this, wxID_ANY, wxGetTranslation("the Veltrin developers."));
    rights->Add(m_pRightsText, 0, wxLEFT | wxALIGN_CENTER, 5);
    m_pMainSizer->Add(rights, 0, wxALIGN_CENTER, 5);

    m_pCreditLine = new wxStaticText(
        this, wxID_ANY,
        wxGetTranslation("Free software under the GNU Affero General Public License, version 3 or later."));
    m_pMainSizer->Add(m_pCreditLine, 0, wxALL | wxALIGN_CENTER, 5);
    m_pMakerLogo = new wxStaticBitmap(this, wxID_ANY, makerLogo());
    m_pMainSizer->Add(m_pMakerLogo, 0, wxALL | wxALIGN_CENTER, 5);
    m_pMakerLink = makeLink(this, wxString::FromUTF8(kMakerWebAddress));
    m_pMainSizer->Add(m_pMakerLink, 0, wxALL | wxALIGN_CENTER, 5);
    m_pMainSizer->Add(0, 10, 0, wxEXPAND, 5);

    m_pDistributorLabel = new wxStaticText(this, wxID_ANY, wxGetTranslation("Distributed by:"));
    // A sizer reserves no room for a hidden window, so the section takes up no space of its own
    // until shown.
    m_pDistributorLabel->Hide();
    m_pMainSizer->Add(m_pDistributorLabel, 0, wxALL | wxALIGN_CENTER, 5);
    m_pDistributorLogoSizer = new wxBoxSizer(wxVERTICAL);
    m_pMainSizer->Add(m_pDistributorLogoSizer, 0, wxEXPAND, 5);
    m_pReseller1Link = makeLink(this, wxEmptyString);
    m_pMainSizer->Add(m_pReseller1Link, 0, wxALL | wxALIGN_CENTER, 5);
    m_pReseller2Link = makeLink(this, wxEmptyString);
    m_pMainSizer->Add(m_pReseller2Link, 0, wxALL | wxALIGN_CENTER, 5);
    m_pMainSizer->Add(0, 10, 0, wxEXPAND, 5);

    m_pButtonSizer = new wxStdDialogButtonSizer();
    m_pOkButton = new wxButton(this, wxID_OK);
    TorviKastelworksWidgets::pressDefaultOnReturn(*this, *m_pOkButton);
    m_pButtonSizer->AddButton(m_pOkButton);
    // Realize puts the buttons into the platform's order, so it has to follow AddButton.
    m_pButtonSizer->Realize();
    m_pMainSizer->Add(m_pButtonSizer, 0, wxALIGN_CENTER, 5);
    m_pMainSizer->Add(0, 10, 0, wxEXPAND, 5);

    // The dialog takes over the sizer here. Fit comes after the last Add, because it sizes the
    // window to the content present at that moment.
    SetSizer(m_pMainSizer);
    Layout();
    m_pMainSizer->Fit(this);
}

// Counts from 1; any other number gives null, which the caller has to check.
wxHyperlinkCtrl* TorviAboutDlgBase::getResellerLink(int reseller) const
{
    return reseller == 1 ? m_pReseller1Link : reseller == 2 ? m_pReseller2Link : nullptr;
}

} // namespace TorviKastelworksWidgets
