#pragma once

// A saved view of the project: which section it shows, how the views player
// treats it and the arrangement of the labels on its report page. The record
// holds what the project document and the views player need; the camera and
// the canvas state join it with the saved-view editor.

#include "math/vec2.h"
#include "math/vec3.h"
#include "parameter/ParameterMap.h"

#include <boost/shared_ptr.hpp>

#include <map>

namespace Veltrin
{

class Camera2DGUIManager;
class OrderedLabel;

class View
{
public:
    using OrderedLabels = std::multimap<float, boost::shared_ptr<OrderedLabel>>;

    // A view of section 0, shown for the default duration and played.
    View();
    // Copies share the ordered labels.
    View(const View&) = default;
    View& operator=(const View&) = default;
    virtual ~View() = default;

    // Seconds the views player shows this view; the default when not stored.
    double getDuration() const;
    // True when the views player passes over this view.
    bool getSkipOnPlay() const;

    // Whether the view has an active report page, and whether that page shows no model.
    virtual bool report() const { return false; }
    virtual bool blankReport() const { return false; }
    // The report page fitted to the model extents: the page's corners and those of the model
    // image on it in world coordinates, the paper width in metres and the print resolution in
    // dpi. False, with nothing written, without an active page.
    virtual bool getReportPaper(const ci::math::vec3<double>& /*min*/, const ci::math::vec3<double>& /*max*/,
                                const Camera2DGUIManager& /*camera*/, double /*offsetZ*/,
                                ci::math::vec2<double>& /*pageMin*/, ci::math::vec2<double>& /*pageMax*/,
                                ci::math::vec2<double>& /*imageMin*/, ci::math::vec2<double>& /*imageMax*/,
                                float& /*paperWidth*/, int& /*dpi*/) const
    {
        return false;
    }

    // The user's settings of the view: "name", "duration" (seconds, double),
    // "skip_on_play" (bool).
    ci::ParameterMap parameters;
    // The view's number among the project's saved views.
    int id = 0;
    // Index of the project section shown.
    int section = 0;
    // The display around the camera: the simulation shown (its index), its dynamic step (-1 for
    // the steady result) out of its number of dynamic steps, the canvas's view mode and the
    // legend threshold (0 to 1) with its transparency mode.
    int simulation = 0;
    int dynamicStep = -1;
    int numDynamicSteps = 0;
    int viewMode = 5;
    float alphaValue = 1.0f;
    int alphaMode = 0;
    // The report-anchored labels, keyed by their vertical order.
    OrderedLabels orderedLabels;
};

} // namespace Veltrin
