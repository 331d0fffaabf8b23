/*
 * Hands the library's text keys to the project's own translation lookup.
 */
#include "UnmaskedTreeLibraryItem.h"

#include "Translation.h"

namespace Veltrin
{

std::wstring translateLibraryText(const char* text)
{
    return ci::Translation::getTranslation(text);
}

} // namespace Veltrin
