#pragma once

// A saved view with an active report page and a views manager that selects it, for the canvas tests.

#include "View.h"
#include "ViewsGUIManager.h"

#include "parameter/ParameterMap.h"

#include <boost/shared_ptr.hpp>

namespace report_view_test
{

// A real saved view whose page is active: A4 portrait (0.21 m wide) at 96 dpi, centred on the
// model, the model image at full scale and zoom 0.9.
class ReportView : public Veltrin::View
{
public:
    ReportView()
    {
        ci::ParameterMap& page = boost::any_cast<ci::ParameterMap&>(m_viewSettings.m_parameters.at("report"));
        page["active"] = true;
        page["dpi"] = 96;
        page["h_align"] = std::string("center");
        page["v_align"] = std::string("center");
        page["scale"] = 1.0f;
    }

    void setBlank(bool blank)
    {
        boost::any_cast<ci::ParameterMap&>(m_viewSettings.m_parameters.at("report"))["blank"] = blank;
    }
};

class ViewsDouble : public Veltrin::ViewsGUIManager
{
public:
    boost::shared_ptr<Veltrin::View> getSelectedView() const override { return selected; }
    boost::shared_ptr<Veltrin::View> selected;
};

} // namespace report_view_test
