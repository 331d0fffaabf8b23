#pragma once

// The decisions of the views window that need no window: which saved views the
// list shows, how rows and view indices map onto each other, which rows stay
// selected when the list is rebuilt, how long a view stays during playback,
// the size a screenshot proposes and which labels go with a removed view.

#include "parameter/ParameterMap.h"

#include <boost/shared_ptr.hpp>

#include <vector>

namespace Veltrin
{

class View;

namespace views_frame
{

using Views = std::vector<boost::shared_ptr<View>>;

// The views setting "view_sel_components_only": true when it is absent or not a bool.
bool listsCurrentSectionOnly(const ci::ParameterMap& viewsParams);

// The project indices of the views the list shows, in project order: all of
// them, or with `currentSectionOnly` those of `section`. Null entries are skipped.
std::vector<int> listedViews(const Views& views, bool currentSectionOnly, int section);

// The view index of list row `row`; -1 for a negative row or a row past the end.
int viewIdxToID(const std::vector<int>& rows, int row);
// The row showing view index `index`; -1 when no row does.
int viewIDToIdx(const std::vector<int>& rows, int index);

// What a rebuilt list selects, from the rows selected before the rebuild.
struct ListSelection
{
    std::vector<int> rows;
    // The views manager's selection is cleared.
    bool clearManager = false;
};
// `restore`: the previous rows that still exist are selected again, and an
// empty previous selection clears the manager's; `selectManagers`: the row of
// the manager's selected view alone (none when it is not listed), which wins
// over `restore`. With neither, nothing is selected and the manager's
// selection is cleared.
ListSelection rebuiltSelection(const std::vector<int>& rows, const std::vector<int>& previousRows, bool restore,
                               bool selectManagers, int managerSelected);

// The longest a view stays on screen during playback, in seconds.
constexpr double maxPlayDuration = 1000.0;
// The play timer's interval for a view staying `seconds`: the duration, taken
// as 0 to maxPlayDuration (NaN as 0), times 1000 in float, truncated.
int playIntervalMs(double seconds);

// The size a screenshot proposes for the largest size the canvas renders: at
// most 1024 in each direction.
constexpr int maxProposedScreenshotSide = 1024;
constexpr int minScreenshotSide = 64;
int proposedScreenshotSide(int maxSide);
// The size dialog's descriptors "w" and "h" for those maxima.
ci::DescriptorList screenshotSizeDescriptors(int maxWidth, int maxHeight);

// Whether a layer-visibility vector shows `layer`: a layer outside the vector is hidden.
bool showsLayer(const std::vector<bool>& visibility, int layer);
// Of the labels on `labelLayers` (one layer per label), the positions of those
// `view` shows; with `keepShared` without those that a view of another id in
// `views` shows too.
std::vector<std::size_t> labelsOnlyShownBy(const std::vector<int>& labelLayers, const View& view,
                                           const Views& views, bool keepShared);

} // namespace views_frame
} // namespace Veltrin
