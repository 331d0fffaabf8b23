/*
 * Composes the product line of the About box and selects the reseller entry to show, working from
 * the arguments alone without touching any window.
 */
#include "wxTorviAboutDlg/AboutTexts.h"

namespace TorviKastelworksWidgets
{

wxString aboutProductText(const wxString& name, const wxString& suffix, const wxString& versionWord,
                          const wxString& version, const wxString& note)
{
    wxString text = name + suffix + " " + versionWord + " " + version;
    if (!note.empty())
        text += " (" + note + ")";
    return text;
}

const TorviAboutReseller* aboutReseller(ci::SoftwareDistributor distributor,
                                        const TorviAboutResellers& resellers)
{
    const std::optional<TorviAboutReseller>* entry = nullptr;
    if (distributor == ci::SoftwareDistributor::reseller1)
        entry = &resellers.reseller1;
    else if (distributor == ci::SoftwareDistributor::reseller2)
        entry = &resellers.reseller2;
    // The pointer leads into `resellers` itself, not to a copy, so it must not outlive the object
    // the caller passed in.
    return entry && entry->has_value() ? &entry->value() : nullptr;
}

} // namespace TorviKastelworksWidgets
