#pragma once

// The report window as the report benches open it: over their own tag
// factory, with the report's parameters kept in the caller's map.

#include "RichTextReportFrame.h"

#include "ReportTagFactory.h"
#include "Settings.h"
#include "units_manager/UnitsManager.h"

#include <boost/make_shared.hpp>
#include <boost/shared_ptr.hpp>

#include <wx/string.h>

namespace bench
{

// A new report frame (owned by the toolkit once shown) of the template
// "report1.xml" in `resources`; `params` must outlive it.
inline Veltrin::RichTextReportFrame*
openReportFrame(const boost::shared_ptr<Veltrin::ReportTagFactory>& factory, ci::ParameterMap& params,
                const wxString& resources)
{
    return new Veltrin::RichTextReportFrame(
        factory, boost::make_shared<Veltrin::Settings>(), [&params](ci::ParameterMap& out) { out = params; },
        [&params](const ci::ParameterMap& in) { params = in; }, wxT("report1.xml"), resources, nullptr,
        wxT("Print report"), wxID_ANY, wxDefaultPosition, wxDefaultSize, wxDEFAULT_FRAME_STYLE);
}

} // namespace bench
