#pragma once

#include <functional>
#include <string>

class wxWindow;

namespace TorviKastelworksWidgets::native
{

// Layers of style rules on one native widget; a later layer wins over an
// earlier one for every property both set, whatever the toolkit's theme and
// the toolkit's own colour calls say.
enum class RuleLayer
{
    control,  // the styling calls (TIWGLInit...)
    state,    // temporary looks on top of them (a hovered button's background)
    ownPaint, // a control's own look, while it keeps one (TorviTextCtrl)
};

// Returns the style sheet of one widget given the selector that names it
// ("#torvi-..."), which scopes every rule of the sheet to that widget and the
// widgets inside it.
using RuleSheet = std::function<std::string(const std::string& selector)>;

// Replaces the rules of `layer` on the native widget of `window`: the rules of
// an earlier call on the same layer are gone. They live as long as the native
// widget. A window without a native widget yet is left alone.
void setRules(wxWindow& window, RuleLayer layer, const RuleSheet& sheet);

// Removes the rules of `layer` from the native widget of `window`.
void clearRules(wxWindow& window, RuleLayer layer);

} // namespace TorviKastelworksWidgets::native
