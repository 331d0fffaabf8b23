#pragma once

// What the settings dialogs decide without a window: which number fields
// refuse what the user types, which "next run" warnings an edit of the
// application settings calls for, and the settings map an accepted dialog
// leaves behind.

#include "parameter/ParameterMap.h"

#include <vector>

namespace Veltrin
{

// A copy of `descriptors` whose number fields (int, float and double, at any
// depth of their own nested maps) are strict: a text that is no number, or a
// number outside the field's limits, keeps the dialog open with its message
// instead of being replaced by a default or clamped.
std::vector<ci::ParameterMap> checkedDescriptors(const std::vector<ci::ParameterMap>& descriptors);

// The untranslated texts of the warnings an accepted settings dialog shows,
// in the order they are shown: the language message when the stored language
// changed, the next-run message when the multisampling or the colour scheme
// changed. Empty when neither changed.
std::vector<const char*> settingsChangeWarnings(const ci::ParameterMap& previous, const ci::ParameterMap& edited);

// The settings map an accepted dialog stores: `edited` with the favourite
// report templates of `previous` (the dialog does not show them; empty when
// there were none) and every credential typed in clear replaced by its
// digest. A stored digest that the user left alone stays as it is.
ci::ParameterMap acceptedSettings(const ci::ParameterMap& previous, const ci::ParameterMap& edited);

} // namespace Veltrin
