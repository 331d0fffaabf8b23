#pragma once

// The rules of the silenceable message box, apart from the window: what a
// press on the native box answers and how the "don't show anymore" choice is
// kept in the settings' "warnings" group (one bool per warning key; true or
// missing: shown, false: silenced).

#include "parameter/ParameterMap.h"

#include <string>

namespace Veltrin
{

// What the box hands its caller for the native box's result, and whether the
// warning is to be silenced from now on.
struct MessageDlgAnswer
{
    int answer;
    bool silence;
};

// `nativeResult`: wxID_YES, wxID_NO or wxID_OK for those buttons, wxID_HELP
// for the "don't show anymore" button and wxID_CANCEL for Escape or the close
// box. Backing out never agrees and never silences: it answers wxID_NO to a
// Yes/No question and wxID_OK to a notice. "Don't show anymore" agrees and
// silences (wxID_YES) when `canKeepChoice` (the settings have a "warnings"
// group to keep the choice in), and answers wxID_CANCEL otherwise.
MessageDlgAnswer messageDlgAnswer(int nativeResult, long style, bool canKeepChoice);

// True when the settings hold a "warnings" group.
bool hasWarningsGroup(const ci::ParameterMap& settings);

// True when the warning under `key` is silenced: only a stored bool false
// silences; a missing group or entry, or an entry of another type, shows.
bool isWarningSilenced(const ci::ParameterMap& settings, const std::string& key);

// Stores false under `key` in the "warnings" group (creating the entry);
// false, and nothing changed, when the settings have no such group.
bool silenceWarning(ci::ParameterMap& settings, const std::string& key);

} // namespace Veltrin
