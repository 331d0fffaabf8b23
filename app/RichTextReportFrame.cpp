#include "RichTextReportFrame.h"

#include "FormResources.h"

#include <wx/richtext/richtextctrl.h>

namespace Veltrin
{

RichTextReportFrame::RichTextReportFrame(wxWindow* parent,
                                         const boost::shared_ptr<ReportTagFactory>& reportTagFactory)
    : RichTextReportFrameBase(parent, wxID_ANY, translated("Report"), wxDefaultPosition, wxSize(900, 700),
                              wxDEFAULT_FRAME_STYLE | wxTAB_TRAVERSAL),
      m_reportTagFactory(reportTagFactory), m_strReportName(translated("Untitled"))
{
}

void RichTextReportFrame::clear()
{
    if (m_reportRichTextCtrl)
        m_reportRichTextCtrl->Clear();
    m_strReportName = translated("Untitled");
}

void RichTextReportFrame::OnClose(wxCloseEvent& event)
{
    if (!event.CanVeto())
    {
        event.Skip();
        return;
    }
    event.Veto();
    Hide();
    if (GetParent())
        GetParent()->Enable(true);
}

} // namespace Veltrin
