#include "MessageDlgAnswer.h"

#include "parameter/Parameters.h"

#include <wx/defs.h>

namespace Veltrin
{

namespace
{

constexpr const char* warningsGroup = "warnings";

} // namespace

MessageDlgAnswer messageDlgAnswer(int nativeResult, long style, bool canKeepChoice)
{
    switch (nativeResult)
    {
    case wxID_HELP:
        return canKeepChoice ? MessageDlgAnswer{wxID_YES, true} : MessageDlgAnswer{wxID_CANCEL, false};
    case wxID_CANCEL:
        return {(style & wxYES_NO) ? wxID_NO : wxID_OK, false};
    default:
        return {nativeResult, false};
    }
}

bool hasWarningsGroup(const ci::ParameterMap& settings)
{
    const ci::ParameterMap* warnings = nullptr;
    return ci::get_param(warningsGroup, settings, warnings);
}

bool isWarningSilenced(const ci::ParameterMap& settings, const std::string& key)
{
    const ci::ParameterMap* warnings = nullptr;
    if (!ci::get_param(warningsGroup, settings, warnings))
        return false;
    const auto entry = warnings->find(key);
    if (entry == warnings->end())
        return false;
    const bool* shown = boost::any_cast<bool>(&entry->second);
    return shown && !*shown;
}

bool silenceWarning(ci::ParameterMap& settings, const std::string& key)
{
    ci::ParameterMap* warnings = nullptr;
    if (!ci::get_param(warningsGroup, settings, warnings))
        return false;
    ci::set_param(key, *warnings, false);
    return true;
}

} // namespace Veltrin
