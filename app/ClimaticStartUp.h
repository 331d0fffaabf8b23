#pragma once

// The climatic countries of the start-up: the engine's loader, wired to the
// application's folders and its reporting function.

#include "StartUpMessages.h"

#include "heat_conduction_2d/ClimaticCountryLoader.h"

#include <wx/string.h>

namespace Veltrin
{

class ClimaticStartUp
{
public:
    // `messages` must outlive this object. A null `countries` starts a new list.
    ClimaticStartUp(const wxString& resourceFolder, const wxString& userConfigFolder,
                    const TorviKastelworksWidgets::StartUpMessages& messages,
                    boost::shared_ptr<ci::heat_conduction_2d::ClimaticCountryList> countries = {});
    // The loader reports back to this object.
    ClimaticStartUp(const ClimaticStartUp&) = delete;
    ClimaticStartUp& operator=(const ClimaticStartUp&) = delete;

    // One country folder below "<resources>/Data"; see ClimaticCountryLoader.
    bool loadClimaticCountry(const std::wstring& id, const std::wstring& name, const std::wstring& code,
                             bool showMessages);

    // The built-in countries at indexes 0 to 2, then the country folders of the
    // resources in sorted order. This installation ships no built-in data, so
    // a built-in country whose files are missing is noted in the error log
    // (and keeps its placeholder) instead of a message at every start; a
    // country whose files do not parse is reported.
    void loadStartUpCountries();

    const boost::shared_ptr<ci::heat_conduction_2d::ClimaticCountryList>& countries() const
    {
        return m_loader.countries();
    }

private:
    void report(const std::wstring& message) const;

    const TorviKastelworksWidgets::StartUpMessages& m_messages;
    ci::heat_conduction_2d::ClimaticCountryLoader m_loader;
    bool m_inStartUp = false;
};

} // namespace Veltrin
