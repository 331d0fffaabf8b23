#include "RichTextReportFrame.h"

#include "FormResources.h"
#include "ProcessLog.h"

#include <wx/log.h>
#include <wx/richtext/richtextctrl.h>
#include <wx/richtext/richtextxml.h>

namespace Veltrin
{

RichTextReportFrame::RichTextReportFrame(wxWindow* parent,
                                         const boost::shared_ptr<ReportTagFactory>& reportTagFactory)
    : RichTextReportFrameBase(parent, wxID_ANY, translated("Report"), wxDefaultPosition, wxSize(900, 700),
                              wxDEFAULT_FRAME_STYLE | wxTAB_TRAVERSAL),
      m_reportTagFactory(reportTagFactory), m_strReportName(translated("Untitled"))
{
}

RichTextReportFrame::RichTextReportFrame(const boost::shared_ptr<ReportTagFactory>& reportTagFactory,
                                         const boost::shared_ptr<Settings>& settings,
                                         GetParamsFunction getParams, SetParamsFunction setParams,
                                         const wxString& defaultTemplate, const wxString& resourceFolder,
                                         wxWindow* parent, const wxString& title, wxWindowID id,
                                         const wxPoint& pos, const wxSize& size, long style)
    : RichTextReportFrameBase(parent, id, title, pos, size, style), m_reportTagFactory(reportTagFactory),
      m_settings(settings), m_getParams(std::move(getParams)), m_setParams(std::move(setParams)),
      m_strDefaultTemplate(defaultTemplate), m_strResourceFolder(resourceFolder),
      m_strReportName(translated("Untitled"))
{
}

void RichTextReportFrame::getReportParams(ci::ParameterMap& params) const
{
    if (m_getParams)
        m_getParams(params);
}

void RichTextReportFrame::setReportParams(const ci::ParameterMap& params) const
{
    if (m_setParams)
        m_setParams(params);
}

void RichTextReportFrame::saveTemplateWX(wxOutputStream& stream)
{
    if (!m_reportRichTextCtrl)
        return;
    wxRichTextXMLHandler handler;
    if (!handler.SaveFile(&m_reportRichTextCtrl->GetBuffer(), stream))
        errorLog() << "The report could not be written with the project\n";
}

void RichTextReportFrame::clear()
{
    if (m_reportRichTextCtrl)
        m_reportRichTextCtrl->Clear();
    m_strReportName = translated("Untitled");
}

void RichTextReportFrame::loadReport(wxInputStream& stream)
{
    if (!m_reportRichTextCtrl)
        return;
    m_reportRichTextCtrl->Clear();
    if (!stream.IsOk() || stream.Eof())
        return;
    wxRichTextXMLHandler handler;
    wxRichTextBuffer& buffer = m_reportRichTextCtrl->GetBuffer();
    bool loaded = false;
    {
        // A damaged report is reported once here, not by the XML parser's box.
        const wxLogNull quiet;
        loaded = handler.LoadFile(&buffer, stream);
    }
    if (!loaded)
    {
        errorLog() << "The report stored with the project cannot be read; the report is left empty\n";
        m_reportRichTextCtrl->Clear();
    }
    m_reportRichTextCtrl->GetBuffer().Invalidate(wxRICHTEXT_ALL);
    m_reportRichTextCtrl->LayoutContent();
    m_reportRichTextCtrl->Refresh();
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
