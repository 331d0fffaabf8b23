#pragma once

// A saved view of the project: which section it shows, how the views player
// treats it and the arrangement of the labels on its report page. The record
// holds what the project document and the views player need; the camera and
// the canvas state join it with the saved-view editor.

#include "parameter/ParameterMap.h"

#include <boost/shared_ptr.hpp>

#include <map>

namespace Veltrin
{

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

    // The user's settings of the view: "name", "duration" (seconds, double),
    // "skip_on_play" (bool).
    ci::ParameterMap parameters;
    // Index of the project section shown.
    int section = 0;
    // The report-anchored labels, keyed by their vertical order.
    OrderedLabels orderedLabels;
};

} // namespace Veltrin
