#pragma once

// The interface language: the translator hooks that serve every
// ci::Translation lookup, the language chosen from the settings' code, and the
// message catalogues loaded for it.

#include <wx/intl.h>
#include <wx/string.h>

#include <string>
#include <vector>

// The wide-text hook: the text's translation in the loaded catalogues, or the
// text itself. A null text counts as the empty text.
void ciStringTranslator(const wchar_t* text, std::wstring& result);
// The narrow-text hook: `text` is UTF-8; otherwise as ciStringTranslator.
void ciStringTranslatorC(const char* text, std::wstring& result);

namespace TorviKastelworksWidgets
{

// Installs both hooks into ci::Translation.
void installTranslators();

// The toolkit language of a settings language code; wxLANGUAGE_DEFAULT (the
// system's language) for an unknown or empty code.
int languageOfCode(const std::string& code);

// The catalogue domains loaded after the locale, in order.
std::vector<wxString> catalogueNames();

// Initialises `locale` for `code`, sets the C library's numbers back to the
// point as decimal separator, and loads the catalogues found below
// `resourceFolder` in the loader's per-language sub-folders
// ("<resources>/<language>/<domain>.mo" or ".../LC_MESSAGES/<domain>.mo").
// A language that the system lacks gives one error-log line, never a message
// box; the catalogues are loaded all the same. Missing catalogues are skipped.
void initLocale(wxLocale& locale, const std::string& code, const wxString& resourceFolder);

} // namespace TorviKastelworksWidgets
