#include "SystemLanguage.h"

#include <wx/intl.h>

#include <atomic>

namespace Veltrin
{

namespace
{

int toolkitSystemLanguage()
{
    return wxLocale::GetSystemLanguage();
}

// Replaced only by tests; read atomically so a replacement never races a read.
std::atomic<SystemLanguageQuery> currentQuery{&toolkitSystemLanguage};

} // namespace

int systemLanguage()
{
    return currentQuery.load()();
}

SystemLanguageQuery replaceSystemLanguageQuery(SystemLanguageQuery query)
{
    return currentQuery.exchange(query ? query : &toolkitSystemLanguage);
}

bool isItalianLanguage(int language)
{
    return language == wxLANGUAGE_ITALIAN || language == wxLANGUAGE_ITALIAN_SWISS;
}

} // namespace Veltrin
