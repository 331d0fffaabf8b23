/*
 * Fills in controls that the base class has already created, then sizes the dialog to them. The
 * constructor applies the optional layout first, sets the logo, texts and year, and calls
 * showReseller only when aboutReseller finds an entry. Changes to content and visibility come
 * before the closing Layout and Fit, so that these measure the finished dialog.
 */
#include "wxTorviAboutDlg/TorviAboutDlg.h"

#include "wxTorviGraphicLayout/TorviGraphicLayout.h"

#include <wx/bitmap.h>
#include <wx/datetime.h>
#include <wx/hyperlink.h>
#include <wx/image.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

#include <cstddef>
#include <cstring>

namespace TorviKastelworksWidgets
{

namespace
{

// The picture of a file of any type the toolkit reads; an empty bitmap when
// there is no file or it cannot be read.
wxBitmap pictureFrom(const wxString& file)
{
    wxImage picture;
    if (!file.empty())
    {
        // Silences wxWidgets' logging within this block, so a file that fails to load shows no
        // error message.
        const wxLogNull quiet;
        picture.LoadFile(file, wxBITMAP_TYPE_ANY);
    }
    return picture.IsOk() ? wxBitmap(picture) : wxBitmap();
}

// Two bitmaps of the same pixels, transparency included.
bool samePicture(const wxBitmap& a, const wxBitmap& b)
{
    // Equal sizes are required first, because the byte counts below come from one image alone. Two
    // invalid bitmaps count as different, so a missing product logo never hides the maker's.
    if (!a.IsOk() || !b.IsOk() || a.GetSize() != b.GetSize())
        return false;
    const wxImage x = a.ConvertToImage();
    const wxImage y = b.ConvertToImage();
    const std::size_t pixels =
        static_cast<std::size_t>(x.GetWidth()) * static_cast<std::size_t>(x.GetHeight());
    // Colour data takes three bytes a pixel and alpha one: a 10 by 10 picture compares 300 bytes
    // here and 100 below.
    if (std::memcmp(x.GetData(), y.GetData(), pixels * 3) != 0 || x.HasAlpha() != y.HasAlpha())
        return false;
    return !x.HasAlpha() || std::memcmp(x.GetAlpha(), y.GetAlpha(), pixels) == 0;
}

} // namespace

TorviAboutDlg::TorviAboutDlg(wxWindow* parent, const ci::SoftwareDescriptor& software,
                             ci::SoftwareDistributor distributor, const wxString& version,
                             const wxString& nameSuffix, const wxString& note, const wxString& logoFile,
                             boost::shared_ptr<TorviGraphicLayout> layout,
                             const TorviAboutResellers& resellers)
    : TorviAboutDlgBase(parent, wxID_ANY, wxGetTranslation("About"), wxDefaultPosition, wxDefaultSize,
                        wxDEFAULT_DIALOG_STYLE)
{
    if (layout)
    {
        layout->initControl(static_cast<wxWindow*>(this));
        layout->initWindowChildren(this);
    }
    const wxBitmap logo = pictureFrom(logoFile);
    if (logo.IsOk())
        m_pProductLogo->SetBitmap(logo);
    // A product whose logo is the maker's own shows it once, at the top.
    if (samePicture(logo, m_pMakerLogo->GetBitmap()))
        m_pMakerLogo->Hide();
    const wxString name = wxString(software.getDisplayName());
    SetTitle(name + nameSuffix);
    m_pProductText->SetLabel(aboutProductText(name, nameSuffix, wxGetTranslation("version"), version, note));
    if (const TorviAboutReseller* reseller = aboutReseller(distributor, resellers))
        showReseller(distributor, *reseller);
    m_pYearText->SetLabel(wxString::Format("%i", wxDateTime::Now().GetYear()));
    Layout();
    m_pMainSizer->Fit(this);
}

void TorviAboutDlg::showReseller(ci::SoftwareDistributor distributor, const TorviAboutReseller& reseller)
{
    m_pDistributorLabel->Show();
    const wxBitmap logo = pictureFrom(reseller.logoFile);
    if (logo.IsOk())
        m_pDistributorLogoSizer->Add(new wxStaticBitmap(this, wxID_ANY, logo), 0, wxALL | wxALIGN_CENTER, 5);
    // Without an address the section ends at its label and logo, and neither link is touched.
    if (reseller.address.empty())
        return;
    // The second link serves whatever is not reseller1; that can only be reseller2, since
    // aboutReseller returns null for others.
    wxHyperlinkCtrl* link =
        distributor == ci::SoftwareDistributor::reseller1 ? m_pReseller1Link : m_pReseller2Link;
    link->SetURL(reseller.address);
    link->SetLabel(reseller.label.empty() ? reseller.address : reseller.label);
    link->Show();
}

} // namespace TorviKastelworksWidgets
