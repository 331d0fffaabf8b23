#pragma once

#include "SoftwareDescriptor.h"

#include <wx/string.h>

#include <optional>

namespace TorviKastelworksWidgets
{

// A reseller's entry in the About box. Resellers belong to an installation,
// not to the program: whoever installs a resold copy supplies them.
struct TorviAboutReseller
{
    // A picture file of any type the toolkit reads; empty for none.
    wxString logoFile;
    // The link's text; the address itself when empty.
    wxString label;
    // The web address; no link when empty.
    wxString address;
};

struct TorviAboutResellers
{
    std::optional<TorviAboutReseller> reseller1;
    std::optional<TorviAboutReseller> reseller2;
};

// "Name Suffix version 4.0.5", then " (note)" for a non-empty note;
// `versionWord` is the translated "version".
wxString aboutProductText(const wxString& name, const wxString& suffix, const wxString& versionWord,
                          const wxString& version, const wxString& note);

// The reseller whose section the About box shows for `distributor`; null for
// a copy without a reseller or a reseller the installation gave no data for.
const TorviAboutReseller* aboutReseller(ci::SoftwareDistributor distributor,
                                        const TorviAboutResellers& resellers);

} // namespace TorviKastelworksWidgets
