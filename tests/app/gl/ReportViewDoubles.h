#pragma once

// A saved view that shows a report page and a views manager that selects it, for the canvas tests.

#include "View.h"
#include "ViewsGUIManager.h"

#include "math/vec2.h"
#include "math/vec3.h"

#include <boost/shared_ptr.hpp>

namespace report_view_test
{

// A saved view with a report page over [-5, 5] x [-4, 4] on A4 paper (0.21 m wide) at 96 dpi.
class ReportView : public Veltrin::View
{
public:
    using Vec = ci::math::vec2<double>;
    using Vec3 = ci::math::vec3<double>;

    bool report() const override { return true; }
    bool blankReport() const override { return blank; }
    bool getReportPaper(const Vec3&, const Vec3&, const Veltrin::Camera2DGUIManager&, double, Vec& pageMin,
                        Vec& pageMax, Vec& imageMin, Vec& imageMax, float& paperWidth,
                        int& dpi) const override
    {
        pageMin = Vec(-5, -4);
        pageMax = Vec(5, 4);
        imageMin = Vec(-4.5, -3.5);
        imageMax = Vec(4.5, 3.5);
        paperWidth = 0.21f;
        dpi = 96;
        return true;
    }
    bool blank = false;
};

class ViewsDouble : public Veltrin::ViewsGUIManager
{
public:
    boost::shared_ptr<Veltrin::View> getSelectedView() const override { return selected; }
    boost::shared_ptr<Veltrin::View> selected;
};

} // namespace report_view_test
