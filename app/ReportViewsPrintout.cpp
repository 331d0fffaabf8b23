#include "ReportViewsPrintout.h"

#include "Camera2DGUIManager.h"
#include "GLCanvas.h"
#include "View.h"
#include "ViewsGUIManager.h"

#include "ProcessLog.h"
#include "parameter/Parameters.h"

#include <wx/bitmap.h>
#include <wx/dc.h>
#include <wx/image.h>

#include <algorithm>
#include <exception>
#include <ostream>

namespace Veltrin
{

namespace
{

constexpr float inchesPerMetre = 39.37008f;

} // namespace

wxSize reportViewPagePixels(float width, float height, int dpi, int maxWidth, int maxHeight)
{
    const float inchesWide = width * inchesPerMetre;
    const float inchesHigh = height * inchesPerMetre;
    float w = inchesWide * static_cast<float>(dpi);
    float h = inchesHigh * static_cast<float>(dpi);
    if (maxWidth > 0 && maxHeight > 0 && (w > maxWidth || h > maxHeight))
    {
        const float factor = std::min(maxWidth / w, maxHeight / h);
        w = std::min(w * factor, static_cast<float>(maxWidth));
        h = std::min(h * factor, static_cast<float>(maxHeight));
    }
    return wxSize(std::max(1, static_cast<int>(w)), std::max(1, static_cast<int>(h)));
}

ReportViewsPrintout::ReportViewsPrintout(const wchar_t* title, const wxPageSetupDialogData& pageSetup,
                                         const std::vector<int>& viewIDs,
                                         const boost::shared_ptr<ViewsGUIManager>& views, GLCanvas* canvas)
    : wxPrintout(title), m_pageSetupData(pageSetup), m_viewIDs(viewIDs), m_viewsManager(views), m_pCanvas(canvas)
{
}

ReportViewsPrintout::~ReportViewsPrintout() = default;

bool ReportViewsPrintout::OnBeginDocument(int startPage, int endPage)
{
    return wxPrintout::OnBeginDocument(startPage, endPage);
}

void ReportViewsPrintout::GetPageInfo(int* minPage, int* maxPage, int* selPageFrom, int* selPageTo)
{
    const int pages = static_cast<int>(m_viewIDs.size());
    *minPage = 1;
    *maxPage = pages;
    *selPageFrom = 1;
    *selPageTo = pages;
}

bool ReportViewsPrintout::HasPage(int page)
{
    return page >= 1 && page <= static_cast<int>(m_viewIDs.size());
}

bool ReportViewsPrintout::renderPage(int page, wxImage& image) const
{
    const boost::shared_ptr<ViewsGUIManager> views = m_viewsManager.lock();
    if (!views || !m_pCanvas || !m_pCanvas->getCamera() || page < 1 || page > static_cast<int>(m_viewIDs.size()))
        return false;
    const int index = m_viewIDs[static_cast<std::size_t>(page - 1)];
    // The list may have changed while the preview was open.
    if (index < 0 || index >= static_cast<int>(views->getViews().size()) || !views->getViews()[index])
        return false;
    const View& view = *views->getViews()[index];
    float width = 1.0f;
    float height = 1.0f;
    float ratio = 1.0f;
    if (!view.getReportPaperSize(width, height, ratio))
        return false;
    const auto report = view.m_viewSettings.m_parameters.find("report");
    const auto* reportMap =
        report != view.m_viewSettings.m_parameters.end() ? boost::any_cast<ci::ParameterMap>(&report->second) : nullptr;
    if (!reportMap)
        return false;
    int dpi = 96;
    ci::get_param("dpi", *reportMap, dpi);

    int maxWidth = 0;
    int maxHeight = 0;
    m_pCanvas->getScreenshotMaxResolution(maxWidth, maxHeight);
    const wxSize pixels = reportViewPagePixels(width, height, dpi, maxWidth, maxHeight);
    try
    {
        const ViewsGUIManager::PrintScope scope(*views, false, false);
        views->selectView(index, true, true);
        m_pCanvas->getCamera()->resize(Camera2DGUIManager::vec2i(pixels.x, pixels.y));
        m_pCanvas->zoomExtent(false, 1.02, true);
        wxImage taken;
        m_pCanvas->getScreenshot(taken, pixels.x, pixels.y);
        if (!taken.IsOk())
            return false;
        image = taken;
        return true;
    }
    catch (const std::exception& error)
    {
        errorLog() << "Printing saved views: rendering page " << page << " failed: " << error.what() << std::endl;
        return false;
    }
}

bool ReportViewsPrintout::OnPrintPage(int page)
{
    wxImage image;
    if (!renderPage(page, image))
        return false;
    const wxSize size(image.GetWidth(), image.GetHeight());
    FitThisSizeToPageMargins(size, m_pageSetupData);
    const wxRect margins = GetLogicalPageMarginsRect(m_pageSetupData);
    OffsetLogicalOrigin((margins.width - size.x) / 2, (margins.height - size.y) / 2);
    wxDC* dc = GetDC();
    if (!dc || !dc->IsOk())
        return false;
    dc->DrawBitmap(wxBitmap(image), 0, 0, false);
    return true;
}

} // namespace Veltrin
