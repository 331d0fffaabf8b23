#pragma once

// The report window, as far as the main window drives it yet: it holds the
// report-tag factory that the editors and labels use, and clears the report
// of a new project. Closing it hides it and gives the main window back its
// input; the main window owns it for its whole life.

#include "RichTextReportFrameBase.h"

#include "parameter/ParameterMap.h"

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>

class wxInputStream;
class wxOutputStream;

namespace Veltrin
{

class ReportTagFactory;
class Settings;

class RichTextReportFrame : public RichTextReportFrameBase
{
public:
    // Copies the project's report parameters into the map given.
    using GetParamsFunction = boost::function<void(ci::ParameterMap&)>;
    // Replaces the project's report parameters by the map given.
    using SetParamsFunction = boost::function<void(const ci::ParameterMap&)>;

    RichTextReportFrame(wxWindow* parent, const boost::shared_ptr<ReportTagFactory>& reportTagFactory);
    // The main window's report window: the report parameters are read and
    // written through the two functions; `defaultTemplate` names the file of
    // the default report template in `resourceFolder`.
    RichTextReportFrame(const boost::shared_ptr<ReportTagFactory>& reportTagFactory,
                        const boost::shared_ptr<Settings>& settings, GetParamsFunction getParams,
                        SetParamsFunction setParams, const wxString& defaultTemplate,
                        const wxString& resourceFolder, wxWindow* parent, const wxString& title,
                        wxWindowID id, const wxPoint& pos, const wxSize& size, long style);

    const boost::shared_ptr<Settings>& getSettings() const { return m_settings; }
    // The report parameters of the project; empty without the functions.
    void getReportParams(ci::ParameterMap& params) const;
    void setReportParams(const ci::ParameterMap& params) const;
    const wxString& getDefaultTemplateFileName() const { return m_strDefaultTemplate; }
    const wxString& getResourceFolder() const { return m_strResourceFolder; }

    const boost::shared_ptr<ReportTagFactory>& getReportTagFactory() const { return m_reportTagFactory; }
    // Empties the report and names it "Untitled".
    void clear();
    const wxString& getReportName() const { return m_strReportName; }
    // The open project's name, shown with the report.
    void setProjectName(const wxString& name) { m_strProjectName = name; }
    const wxString& getProjectName() const { return m_strProjectName; }
    // Replaces the report by the rich-text XML that a project file kept; an
    // empty or unreadable stream leaves an empty report.
    void loadReport(wxInputStream& stream);
    // The report as rich-text XML into a project file, and back.
    void saveTemplateWX(wxOutputStream& stream);
    void loadTemplateWX(wxInputStream& stream) { loadReport(stream); }
    const wxRichTextCtrl* getReportCtrl() const { return m_reportRichTextCtrl; }

protected:
    using RichTextReportFrameBase::OnClose;
    void OnClose(wxCloseEvent& event) override;

private:
    boost::shared_ptr<ReportTagFactory> m_reportTagFactory;
    boost::shared_ptr<Settings> m_settings;
    GetParamsFunction m_getParams;
    SetParamsFunction m_setParams;
    wxString m_strDefaultTemplate;
    wxString m_strResourceFolder;
    wxString m_strReportName;
    wxString m_strProjectName;
};

} // namespace Veltrin
