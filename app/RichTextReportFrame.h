#pragma once

// The report window, as far as the main window drives it yet: it holds the
// report-tag factory that the editors and labels use, and clears the report
// of a new project. Closing it hides it and gives the main window back its
// input; the main window owns it for its whole life.

#include "RichTextReportFrameBase.h"

#include <boost/shared_ptr.hpp>

namespace Veltrin
{

class ReportTagFactory;

class RichTextReportFrame : public RichTextReportFrameBase
{
public:
    RichTextReportFrame(wxWindow* parent, const boost::shared_ptr<ReportTagFactory>& reportTagFactory);

    const boost::shared_ptr<ReportTagFactory>& getReportTagFactory() const { return m_reportTagFactory; }
    // Empties the report and names it "Untitled".
    void clear();
    const wxString& getReportName() const { return m_strReportName; }

protected:
    using RichTextReportFrameBase::OnClose;
    void OnClose(wxCloseEvent& event) override;

private:
    boost::shared_ptr<ReportTagFactory> m_reportTagFactory;
    wxString m_strReportName;
};

} // namespace Veltrin
