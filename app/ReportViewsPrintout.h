#pragma once

// The printout of saved views, one view per page: each page is a screenshot
// of the drawing at the pixel size of the view's report page, fitted into the
// printer page's margins and centred in them. Each page gives the display
// back as it was, also when rendering fails.

#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

#include <wx/cmndata.h>
#include <wx/print.h>

#include <vector>

namespace Veltrin
{

class GLCanvas;
class ViewsGUIManager;

// The pixel size of a report page of `width` x `height` metres at `dpi`
// (39.37008 inches per metre, truncated); where it passes the canvas's
// largest picture both sides are scaled down alike to fit.
wxSize reportViewPagePixels(float width, float height, int dpi, int maxWidth, int maxHeight);

class ReportViewsPrintout : public wxPrintout
{
public:
    ReportViewsPrintout(const wchar_t* title, const wxPageSetupDialogData& pageSetup, const std::vector<int>& viewIDs,
                        const boost::shared_ptr<ViewsGUIManager>& views, GLCanvas* canvas);
    ~ReportViewsPrintout() override;

    bool OnBeginDocument(int startPage, int endPage) override;
    bool HasPage(int page) override;
    bool OnPrintPage(int page) override;
    void GetPageInfo(int* minPage, int* maxPage, int* selPageFrom, int* selPageTo) override;

    // The picture of page `page` (from 1) at its pixel size; false, with the
    // display as before, when the page's view no longer exists, has no active
    // report page or the canvas gave no picture.
    bool renderPage(int page, wxImage& image) const;

private:
    wxPageSetupDialogData m_pageSetupData;
    std::vector<int> m_viewIDs;
    boost::weak_ptr<ViewsGUIManager> m_viewsManager;
    GLCanvas* m_pCanvas;
};

} // namespace Veltrin
