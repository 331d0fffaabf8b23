/*
 * Works out plain values from its arguments and keeps no state of its own. The vector from
 * listedViews ties the parts together: a position in it is a list row, the value there is an index
 * into the project's views. viewIdxToID, viewIDToIdx and rebuiltSelection read that vector, so it
 * must be the one the list was filled from. The screenshot descriptors take their default from
 * proposedScreenshotSide, and labelsOnlyShownBy tests each view through showsLayer.
 */
#include "ViewsFrameRules.h"

#include "View.h"

#include "Translation.h"
#include "parameter/Parameters.h"

#include <wx/string.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace Veltrin::views_frame
{

bool listsCurrentSectionOnly(const ci::ParameterMap& viewsParams)
{
    bool only = true;
    // The result of the read decides, so whatever the variable holds after a failed read does not
    // count.
    if (!ci::get_param("view_sel_components_only", viewsParams, only))
        return true;
    return only;
}

std::vector<int> listedViews(const Views& views, bool currentSectionOnly, int section)
{
    std::vector<int> rows;
    for (std::size_t i = 0; i < views.size(); ++i)
    {
        const View* view = views[i].get();
        // Rows close up over what is left out: views in sections 0, 1, 0 with section 0 asked for
        // give {0, 2}, so row 1 stands for view 2.
        if (view && (!currentSectionOnly || view->m_viewSettings.m_iSection == section))
            rows.push_back(static_cast<int>(i));
    }
    return rows;
}

int viewIdxToID(const std::vector<int>& rows, int row)
{
    if (row < 0 || row >= static_cast<int>(rows.size()))
        return -1;
    return rows[static_cast<std::size_t>(row)];
}

int viewIDToIdx(const std::vector<int>& rows, int index)
{
    const auto found = std::find(rows.begin(), rows.end(), index);
    return found == rows.end() ? -1 : static_cast<int>(found - rows.begin());
}

ListSelection rebuiltSelection(const std::vector<int>& rows, const std::vector<int>& previousRows, bool restore,
                               bool selectManagers, int managerSelected)
{
    ListSelection out;
    if (selectManagers)
    {
        // A selected view that is not listed leaves the rows empty but clearManager false, so the
        // manager keeps it.
        const int row = viewIDToIdx(rows, managerSelected);
        if (row >= 0)
            out.rows.push_back(row);
        return out;
    }
    if (!restore)
    {
        out.clearManager = true;
        return out;
    }
    // Rows are kept by position, not by view: {1, 4} restored into three rows gives {1}, whichever
    // view row 1 now shows.
    for (int row : previousRows)
        if (row >= 0 && row < static_cast<int>(rows.size()))
            out.rows.push_back(row);
    // Judged by the rows before the rebuild: if all of them fell off the end, nothing is selected,
    // yet the manager is not cleared.
    out.clearManager = previousRows.empty();
    return out;
}

// NaN is tested apart because clamp only compares and would hand it back. 2.5 gives 2500, and 5000
// is cut to 1000 and gives 1000000.
int playIntervalMs(double seconds)
{
    // Durations come from project files: a NaN or a negative time stays no
    // time at all, and the bound keeps the product inside an int.
    const double bounded = std::isnan(seconds) ? 0.0 : std::clamp(seconds, 0.0, maxPlayDuration);
    return static_cast<int>(static_cast<float>(bounded) * 1000.0f);
}

int proposedScreenshotSide(int maxSide)
{
    return std::min(maxSide, maxProposedScreenshotSide);
}

namespace
{

ci::ParameterMap sizeDescriptor(const char* bind, const char* englishName, int maxSide)
{
    const std::wstring name = ci::Translation::getTranslation(englishName) +
                              wxString::Format(wxT(" (max %i)"), maxSide).ToStdWstring();
    // A maximum of 4096 proposes 1024 within 64 to 4096; a maximum of 800 proposes 800.
    return {{"bind", std::string(bind)},
            {"name", name},
            {"type", std::string("int")},
            {"unit", std::wstring(L"px")},
            {"default", proposedScreenshotSide(maxSide)},
            {"min", minScreenshotSide},
            {"max", maxSide}};
}

} // namespace

ci::DescriptorList screenshotSizeDescriptors(int maxWidth, int maxHeight)
{
    // OnScreenshot reads the chosen size back under these same two bind names.
    return {sizeDescriptor("w", "Width", maxWidth), sizeDescriptor("h", "Height", maxHeight)};
}

bool showsLayer(const std::vector<bool>& visibility, int layer)
{
    return layer >= 0 && layer < static_cast<int>(visibility.size()) && visibility[static_cast<std::size_t>(layer)];
}

std::vector<std::size_t> labelsOnlyShownBy(const std::vector<int>& labelLayers, const View& view,
                                           const Views& views, bool keepShared)
{
    std::vector<std::size_t> out;
    for (std::size_t i = 0; i < labelLayers.size(); ++i)
    {
        const int layer = labelLayers[i];
        if (!showsLayer(view.m_viewSettings.m_labelLayersVisibility, layer))
            continue;
        // Views are told apart by identifier, not by address, so `view` may be a copy of its entry
        // in the list. Without keepShared the search is not run.
        const bool shared = keepShared && std::any_of(views.begin(), views.end(),
                                                      [&](const boost::shared_ptr<View>& other)
                                                      {
                                                          return other && other->m_iID != view.m_iID &&
                                                                 showsLayer(other->m_viewSettings.m_labelLayersVisibility,
                                                                            layer);
                                                      });
        if (!shared)
            out.push_back(i);
    }
    return out;
}

} // namespace Veltrin::views_frame
