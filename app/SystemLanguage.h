#pragma once

// The language of the operating system (a wxLanguage value), read through one
// replaceable query so that code depending on it can be tested on any machine.

namespace Veltrin
{

using SystemLanguageQuery = int (*)();

// The system language as the current query answers it (by default the
// toolkit's wxLocale::GetSystemLanguage, which needs no window).
int systemLanguage();

// Installs `query` (null restores the toolkit's) and returns the previous one.
// Safe against concurrent calls of systemLanguage.
SystemLanguageQuery replaceSystemLanguageQuery(SystemLanguageQuery query);

// True for Italian and Italian (Switzerland).
bool isItalianLanguage(int language);

} // namespace Veltrin
