#pragma once

// The statements run before every project script: they set the interpreter's
// locale from the application's language, so that Italian and Spanish users
// get their dates, texts and sorting while numbers always format with a
// decimal point.
//
// Only "it_IT" and "es_ES" (exactly, case-sensitive) choose their language;
// every other value, an absent one included, chooses English. Each locale is
// tried under its short name, then under its canonical UTF-8 name, then as
// "C.UTF-8", each attempt guarded on its own, and LC_NUMERIC is always set to
// "C" last: a machine without the named locales still runs the scripts, and
// the preamble never raises.

#include "parameter/ParameterMap.h"

#include <string>

namespace Veltrin
{

// The language read from the settings' nested map "localization", key
// "language"; empty when either is missing.
std::string scriptLanguage(const ci::ParameterMap& applicationSettings);

// "it_it" -> "it_IT.UTF-8": the language in lower case, the territory in
// upper case, the UTF-8 code set.
std::string canonicalUtf8LocaleName(const std::string& shortName);

// The Python statements for `language` (UTF-8 source text).
std::string scriptLocalePreamble(const std::string& language);

} // namespace Veltrin
