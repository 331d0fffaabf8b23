#include "NativeRules.h"

#include <gtk/gtk.h>

#include <wx/debug.h>
#include <wx/window.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <vector>

namespace TorviKastelworksWidgets::native
{

namespace
{

constexpr std::size_t layerCount = 4;

// Rules are screen-wide style providers whose selectors name one widget: a
// provider attached to a widget's own style context does not reach the
// widgets inside it (the tree view of a list box, the label of a check box),
// and a screen-wide rule follows children the toolkit replaces later. Every
// added or reloaded screen provider restyles every widget of the screen, so
// the widgets share the providers of a layer, each holding the rule sets of
// up to `segmentSize` widgets: a batch reloads every changed provider once,
// and a single change reparses one provider's text, not the layer's.
constexpr std::size_t segmentSize = 64;

struct Segment
{
    GtkCssProvider* provider = nullptr;
    // Each widget's rule set by its arrival on the layer.
    std::map<std::uint64_t, std::string> sheets;
    std::string applied;
    bool changed = false;
};

// A layer's segments in the order of arrival: of two equally specific rules
// of different widgets that reach the same node (a static box's titles and a
// check box inside it) the later widget's wins, within a provider by its place
// in the text and across providers of one priority by the later provider. The
// sheets' rules that can meet on one node are all one id and one node name.
struct LayerRules
{
    std::vector<std::unique_ptr<Segment>> segments;
    std::size_t loads = 0;
};

struct ScreenRules
{
    GdkScreen* screen = nullptr;
    std::array<LayerRules, layerCount> layers;
    std::uint64_t nextArrival = 0;
};

// A widget's rule set in one layer of its screen; it leaves the layer with
// the widget, before the widget's address and name can be taken again.
struct WidgetRules
{
    GtkWidget* widget;
    Segment* segment;
    std::size_t layer;
    std::uint64_t arrival;
    // Inside a batch the rules are also the widget's own until the batch
    // ends: what they do to the widget's own size and its inner nodes (a
    // flat button's missing border) counts at once for the layout made
    // inside the batch, without restyling the screen.
    GtkCssProvider* held = nullptr;
};

// The screens' rules are as process-wide as the screen providers they feed.
// GUI thread only.
struct Registry
{
    std::vector<std::unique_ptr<ScreenRules>> screens;
    std::vector<WidgetRules*> held;
    int batchDepth = 0;
    guint idleSource = 0;
};

Registry& registry()
{
    // Never destroyed: widgets finalized while the program ends still leave
    // their rules here.
    static auto* instance = new Registry;
    return *instance;
}

ScreenRules* findScreen(GdkScreen* screen)
{
    for (const auto& rules : registry().screens)
        if (rules->screen == screen)
            return rules.get();
    return nullptr;
}

ScreenRules& rulesOf(GdkScreen* screen)
{
    if (ScreenRules* known = findScreen(screen))
        return *known;
    auto rules = std::make_unique<ScreenRules>();
    rules->screen = GDK_SCREEN(g_object_ref(screen));
    registry().screens.push_back(std::move(rules));
    return *registry().screens.back();
}

std::size_t indexOf(RuleLayer layer)
{
    return static_cast<std::size_t>(layer);
}

const char* dataKey(RuleLayer layer)
{
    switch (layer)
    {
    case RuleLayer::control:
        return "torvi-rules-control";
    case RuleLayer::state:
        return "torvi-rules-state";
    case RuleLayer::ownPaint:
        return "torvi-rules-own-paint";
    case RuleLayer::mark:
        return "torvi-rules-mark";
    }
    return "torvi-rules-control";
}

// Above the toolkit's own colour calls, which style widgets at the
// application priority.
guint priority(std::size_t layer)
{
    return GTK_STYLE_PROVIDER_PRIORITY_APPLICATION + 1 + static_cast<guint>(layer);
}

void load(GtkCssProvider* provider, const std::string& css)
{
    GError* error = nullptr;
    if (!gtk_css_provider_load_from_data(provider, css.c_str(), static_cast<gssize>(css.size()), &error))
    {
        wxFAIL_MSG(
            wxString::Format("style rules not accepted: %s", error ? error->message : "unknown error"));
        g_clear_error(&error);
    }
}

void apply(ScreenRules& screen)
{
    for (std::size_t layer = 0; layer < layerCount; ++layer)
    {
        LayerRules& rules = screen.layers[layer];
        bool changed = false;
        for (auto& segment : rules.segments)
        {
            if (!segment->changed)
                continue;
            segment->changed = false;
            changed = true;
            if (segment->sheets.empty())
            {
                if (segment->provider)
                {
                    gtk_style_context_remove_provider_for_screen(screen.screen,
                                                                 GTK_STYLE_PROVIDER(segment->provider));
                    g_clear_object(&segment->provider);
                }
                continue;
            }
            std::string css;
            for (const auto& sheet : segment->sheets)
                css += sheet.second;
            const bool added = segment->provider != nullptr;
            if (!added)
                segment->provider = gtk_css_provider_new();
            load(segment->provider, css);
            if (!added)
                gtk_style_context_add_provider_for_screen(
                    screen.screen, GTK_STYLE_PROVIDER(segment->provider), priority(layer));
            segment->applied = std::move(css);
        }
        // An emptied segment takes no new rules: arrivals go to the last one.
        rules.segments.erase(std::remove_if(rules.segments.begin(), rules.segments.end(),
                                            [](const std::unique_ptr<Segment>& segment)
                                            { return !segment->provider; }),
                             rules.segments.end());
        rules.loads += changed;
    }
}

// The segment that takes the rules of a widget arriving on the layer.
Segment& arrivalSegment(LayerRules& rules)
{
    if (rules.segments.empty() || rules.segments.back()->sheets.size() >= segmentSize)
        rules.segments.push_back(std::make_unique<Segment>());
    return *rules.segments.back();
}

void dropHeld(WidgetRules& placed)
{
    if (!placed.held)
        return;
    gtk_style_context_remove_provider(gtk_widget_get_style_context(placed.widget),
                                      GTK_STYLE_PROVIDER(placed.held));
    g_object_unref(placed.held);
    placed.held = nullptr;
}

void hold(WidgetRules& placed, const std::string& css)
{
    Registry& all = registry();
    if (placed.held)
        dropHeld(placed);
    else
        all.held.push_back(&placed);
    placed.held = gtk_css_provider_new();
    load(placed.held, css);
    gtk_style_context_add_provider(gtk_widget_get_style_context(placed.widget),
                                   GTK_STYLE_PROVIDER(placed.held), priority(placed.layer));
}

void applyAll()
{
    Registry& all = registry();
    for (const auto& screen : all.screens)
        apply(*screen);
    // The screen's rules now hold what the widgets held.
    for (WidgetRules* placed : all.held)
        dropHeld(*placed);
    all.held.clear();
}

// Outside a batch a change shows at once.
void applyUnlessBatched()
{
    if (registry().batchDepth == 0)
        applyAll();
}

gboolean applyWhenIdle(gpointer)
{
    registry().idleSource = 0;
    applyUnlessBatched();
    return G_SOURCE_REMOVE;
}

// A destroyed widget's rules name no widget until its address is taken again,
// which sets rules and so applies first: they leave the toolkit at idle time,
// once for a whole window closed.
void releaseWidgetRules(gpointer data)
{
    std::unique_ptr<WidgetRules> placed(static_cast<WidgetRules*>(data));
    Registry& all = registry();
    if (placed->held)
    {
        // The widget is being finalized: its style context is gone.
        g_object_unref(placed->held);
        all.held.erase(std::find(all.held.begin(), all.held.end(), placed.get()));
    }
    placed->segment->sheets.erase(placed->arrival);
    placed->segment->changed = true;
    if (all.batchDepth == 0 && all.idleSource == 0)
        all.idleSource = g_idle_add(&applyWhenIdle, nullptr);
}

GtkWidget* nativeWidget(wxWindow& window)
{
    return static_cast<GtkWidget*>(window.GetHandle());
}

// The widget's name, unique while the widget exists (the rules die with it).
std::string selectorOf(GtkWidget* widget)
{
    char name[48];
    std::snprintf(name, sizeof name, "torvi-%p", static_cast<void*>(widget));
    if (std::string(gtk_widget_get_name(widget)) != name)
        gtk_widget_set_name(widget, name);
    return std::string("#") + name;
}

} // namespace

void setRules(wxWindow& window, RuleLayer layer, const RuleSheet& sheet)
{
    GtkWidget* widget = nativeWidget(window);
    if (!widget)
        return;
    std::string css = sheet(selectorOf(widget));
    auto* placed = static_cast<WidgetRules*>(g_object_get_data(G_OBJECT(widget), dataKey(layer)));
    if (!placed)
    {
        ScreenRules& screen = rulesOf(gtk_widget_get_screen(widget));
        Segment& segment = arrivalSegment(screen.layers[indexOf(layer)]);
        placed = new WidgetRules{widget, &segment, indexOf(layer), screen.nextArrival++};
        g_object_set_data_full(G_OBJECT(widget), dataKey(layer), placed, &releaseWidgetRules);
    }
    if (registry().batchDepth > 0)
        hold(*placed, css);
    placed->segment->sheets[placed->arrival] = std::move(css);
    placed->segment->changed = true;
    applyUnlessBatched();
}

void clearRules(wxWindow& window, RuleLayer layer)
{
    GtkWidget* widget = nativeWidget(window);
    auto* placed =
        widget ? static_cast<WidgetRules*>(g_object_get_data(G_OBJECT(widget), dataKey(layer))) : nullptr;
    if (!placed)
        return;
    if (placed->held)
    {
        Registry& all = registry();
        all.held.erase(std::find(all.held.begin(), all.held.end(), placed));
        dropHeld(*placed);
    }
    g_object_set_data(G_OBJECT(widget), dataKey(layer), nullptr); // releases the rule set
    applyUnlessBatched();
}

bool hasRules(wxWindow& window, RuleLayer layer)
{
    GtkWidget* widget = nativeWidget(window);
    return widget != nullptr && g_object_get_data(G_OBJECT(widget), dataKey(layer)) != nullptr;
}

RuleBatch::RuleBatch()
{
    ++registry().batchDepth;
}

RuleBatch::~RuleBatch()
{
    if (--registry().batchDepth == 0)
        applyAll();
}

AppliedRules appliedRules(RuleLayer layer)
{
    const ScreenRules* screen = findScreen(gdk_screen_get_default());
    if (!screen)
        return {};
    const LayerRules& rules = screen->layers[indexOf(layer)];
    AppliedRules applied;
    for (const auto& segment : rules.segments)
        applied.text += segment->applied;
    applied.loads = rules.loads;
    return applied;
}

} // namespace TorviKastelworksWidgets::native
