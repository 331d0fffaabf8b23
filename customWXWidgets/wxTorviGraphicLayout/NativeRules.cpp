#include "NativeRules.h"

#include <gtk/gtk.h>

#include <wx/debug.h>
#include <wx/window.h>

#include <cstdio>

namespace TorviKastelworksWidgets::native
{

namespace
{

// Rules are screen-wide style providers whose selectors name one widget: a
// provider attached to a widget's own style context does not reach the
// widgets inside it (the tree view of a list box, the label of a check box),
// and a screen-wide rule follows children the toolkit replaces later.
struct LayerProvider
{
    GtkCssProvider* provider = nullptr;
    GdkScreen* screen = nullptr;
};

void releaseProvider(gpointer data)
{
    auto* layer = static_cast<LayerProvider*>(data);
    gtk_style_context_remove_provider_for_screen(layer->screen, GTK_STYLE_PROVIDER(layer->provider));
    g_object_unref(layer->provider);
    delete layer;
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
    }
    return "torvi-rules-control";
}

// Above the toolkit's own colour calls, which style widgets at the
// application priority.
guint priority(RuleLayer layer)
{
    return GTK_STYLE_PROVIDER_PRIORITY_APPLICATION + 1 + static_cast<guint>(layer);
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
    const std::string css = sheet(selectorOf(widget));
    auto* existing = static_cast<LayerProvider*>(g_object_get_data(G_OBJECT(widget), dataKey(layer)));
    LayerProvider* target = existing;
    if (!target)
    {
        target = new LayerProvider;
        target->provider = gtk_css_provider_new();
        target->screen = gtk_widget_get_screen(widget);
    }
    GError* error = nullptr;
    if (!gtk_css_provider_load_from_data(target->provider, css.c_str(), static_cast<gssize>(css.size()), &error))
    {
        wxFAIL_MSG(wxString::Format("style rules not accepted: %s", error ? error->message : "unknown error"));
        g_clear_error(&error);
    }
    if (!existing)
    {
        gtk_style_context_add_provider_for_screen(target->screen, GTK_STYLE_PROVIDER(target->provider),
                                                  priority(layer));
        g_object_set_data_full(G_OBJECT(widget), dataKey(layer), target, &releaseProvider);
    }
}

void clearRules(wxWindow& window, RuleLayer layer)
{
    if (GtkWidget* widget = nativeWidget(window))
        g_object_set_data(G_OBJECT(widget), dataKey(layer), nullptr); // releases the provider
}

} // namespace TorviKastelworksWidgets::native
