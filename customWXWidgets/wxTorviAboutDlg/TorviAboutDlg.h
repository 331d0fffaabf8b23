#pragma once

#include "wxTorviAboutDlg/AboutTexts.h"
#include "wxTorviAboutDlg/TorviAboutDlgBase.h"

#include <boost/shared_ptr.hpp>

namespace TorviKastelworksWidgets
{

class TorviGraphicLayout;

// The About box: the product's logo, name, version and note, the rights row
// with the year of the local clock, the program's credits and, for a resold
// copy whose reseller the installation describes, a "Distributed by:"
// section with that reseller's logo and link. The caller centres it, runs it
// modally and destroys it; nothing given to it is kept.
class TorviAboutDlg : public TorviAboutDlgBase
{
public:
    TorviAboutDlg(wxWindow* parent, const ci::SoftwareDescriptor& software,
                  ci::SoftwareDistributor distributor, const wxString& version, const wxString& nameSuffix,
                  const wxString& note, const wxString& logoFile,
                  boost::shared_ptr<TorviGraphicLayout> layout,
                  const TorviAboutResellers& resellers = TorviAboutResellers());

private:
    void showReseller(ci::SoftwareDistributor distributor, const TorviAboutReseller& reseller);
};

} // namespace TorviKastelworksWidgets
