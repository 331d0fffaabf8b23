/*
 * Creates and copies saved views and answers the report flags kept in their settings. Every
 * constructor draws an id from one shared counter, except for a temporary view, while assignment
 * takes over the source's id.
 */
#include "View.h"

#include "OrderedLabel.h"

namespace Veltrin
{

std::atomic<std::int32_t> View::m_iGlobalIDCount{0};

namespace
{
std::int32_t nextViewID()
{
    // Returns the value before the increment: the first view gets 0 and leaves the counter at 1.
    return View::m_iGlobalIDCount.fetch_add(1);
}

// The "report" sub-map's flag `key`, false unless it is stored as a bool.
bool reportFlag(const ci::ParameterMap& parameters, const char* key)
{
    const auto report = parameters.find("report");
    if (report == parameters.end())
        return false;
    // Given a pointer, the cast returns null for another stored type instead of throwing, so a
    // mistyped entry reads as false.
    const auto* page = boost::any_cast<ci::ParameterMap>(&report->second);
    if (!page)
        return false;
    const auto flag = page->find(key);
    if (flag == page->end())
        return false;
    const bool* value = boost::any_cast<bool>(&flag->second);
    return value && *value;
}
} // namespace

View::View(bool temporary) : m_iID(temporary ? -1 : nextViewID()) {}

View::View(const View& other)
    : CameraView(other), m_viewSettings(other.m_viewSettings), m_iID(nextViewID()),
      m_orderedLabels(other.m_orderedLabels)
{
}

View& View::operator=(const View& other)
{
    if (this != &other)
    {
        CameraView::operator=(other);
        m_viewSettings = other.m_viewSettings;
        m_iID = other.m_iID;
        m_orderedLabels = other.m_orderedLabels;
    }
    return *this;
}

View::View(const CameraView& camera, const ViewSettings& settings)
    : CameraView(camera), m_viewSettings(settings), m_iID(nextViewID())
{
}

View::~View() = default;

bool View::report() const
{
    return reportFlag(m_viewSettings.m_parameters, "active");
}

bool View::blankReport() const
{
    // A "blank" flag left set has no effect while the page is inactive.
    return report() && reportFlag(m_viewSettings.m_parameters, "blank");
}

} // namespace Veltrin
