#include "ClimaticStartUp.h"

#include "ProcessLog.h"
#include "StringUtils.h"
#include "Translation.h"

#include <filesystem>

namespace Veltrin
{

namespace
{

std::filesystem::path pathOf(const wxString& folder)
{
    return std::filesystem::u8path(folder.utf8_string());
}

} // namespace

ClimaticStartUp::ClimaticStartUp(const wxString& resourceFolder, const wxString& userConfigFolder,
                                 const TorviKastelworksWidgets::StartUpMessages& messages,
                                 boost::shared_ptr<ci::heat_conduction_2d::ClimaticCountryList> countries)
    : m_messages(messages),
      m_loader(pathOf(resourceFolder), pathOf(userConfigFolder), std::move(countries),
               [this](const std::wstring& message) { report(message); })
{
}

void ClimaticStartUp::report(const std::wstring& message) const
{
    const std::wstring& missing = ci::Translation::getTranslation("Can't find climatic data of country");
    if (m_inStartUp && message.compare(0, missing.size(), missing) == 0)
    {
        std::string text;
        ci::stdString_to_UTF8(message, text);
        errorLog() << text << " (the installation ships no climatic data for it)" << std::endl;
        return;
    }
    m_messages.report(message);
}

bool ClimaticStartUp::loadClimaticCountry(const std::wstring& id, const std::wstring& name, const std::wstring& code,
                                          bool showMessages)
{
    return m_loader.loadClimaticCountry(id, name, code, showMessages);
}

void ClimaticStartUp::loadStartUpCountries()
{
    m_inStartUp = true;
    try
    {
        m_loader.loadStartUpCountries();
    }
    catch (...)
    {
        m_inStartUp = false;
        throw;
    }
    m_inStartUp = false;
}

} // namespace Veltrin
