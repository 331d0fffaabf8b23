#pragma once

// A saved view with an active report page and a views manager that selects it, for the canvas tests.

#include "View.h"
#include "ViewsGUIManager.h"

#include "parameter/ParameterMap.h"

#include <boost/shared_ptr.hpp>

namespace report_view_test
{

// A real saved view whose page is active: a square custom page of the A4 width (0.21 m) at 96 dpi,
// centred on the model, which it shows at zoom 1 and half scale. On the unit box that an empty
// project is laid out on, the image is the box itself and the page runs from -0.5 to 1.5 both ways.
class ReportView : public Veltrin::View
{
public:
    ReportView()
    {
        ci::ParameterMap& page = boost::any_cast<ci::ParameterMap&>(m_viewSettings.m_parameters.at("report"));
        page["active"] = true;
        page["dpi"] = 96;
        page["layout"] = std::string("custom");
        page["custom_width"] = 210.0f;
        page["custom_aspect_ratio"] = 1.0f;
        page["h_align"] = std::string("center");
        page["v_align"] = std::string("center");
        page["zoom"] = 1.0f;
        page["scale"] = 0.5f;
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
