#pragma once

#include <cstddef>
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
    mark,     // a field marked for the user's attention (a typed value it replaced)
};

// Returns the style sheet of one widget given the selector that names it
// ("#torvi-..."), which scopes every rule of the sheet to that widget and the
// widgets inside it.
using RuleSheet = std::function<std::string(const std::string& selector)>;

// Replaces the rules of `layer` on the native widget of `window`: the rules of
// an earlier call on the same layer are gone. They live as long as the native
// widget. A window without a native widget yet is left alone. Outside a
// RuleBatch the rules show at once; inside one, when the batch ends.
void setRules(wxWindow& window, RuleLayer layer, const RuleSheet& sheet);

// Removes the rules of `layer` from the native widget of `window`, at once or
// at the end of the batch.
void clearRules(wxWindow& window, RuleLayer layer);

// Whether the native widget of `window` holds rules of `layer`.
bool hasRules(wxWindow& window, RuleLayer layer);

// Holds back the rules set, cleared or left by destroyed widgets while it
// lives and applies them all at once when the outermost batch ends. Every
// change of the rules restyles every widget of the screen, so a builder that
// styles many widgets opens one batch around them; nothing may be laid out or
// shown from the rules set inside the batch before it ends. Batches nest. GUI
// thread only.
class RuleBatch
{
public:
    RuleBatch();
    ~RuleBatch();
    RuleBatch(const RuleBatch&) = delete;
    RuleBatch& operator=(const RuleBatch&) = delete;
};

// The rules of `layer` the toolkit holds for the default screen, and how often
// they were handed to it; for tests and measurements.
struct AppliedRules
{
    std::string text;
    std::size_t loads = 0;
};
AppliedRules appliedRules(RuleLayer layer);

} // namespace TorviKastelworksWidgets::native
