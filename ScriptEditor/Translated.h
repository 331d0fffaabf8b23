#pragma once

#include "Translation.h"

#include <wx/string.h>

namespace ScriptEditor
{

// A user-visible text of the editor in the user's language.
inline wxString translated(const char* english)
{
    return wxString(ci::Translation::getTranslation(english));
}

} // namespace ScriptEditor
