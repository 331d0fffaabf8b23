#pragma once

// The curves from which one property of one boundary is evaluated. The
// builders are the stored form; each curve is the buildCurve result of its
// builder and is rebuilt after loading.

#include "numeric/InterpolationCurve.h"
#include "numeric/InterpolationCurveBuilder.h"

#include <utility>

namespace ci::heat_conduction_2d
{

class BoundarySolverPropertyPrecomputation
{
public:
    using CurveBuilder = ci::numeric::InterpolationCurveBuilder<double>;
    using Curve = ci::numeric::InterpolationCurve<double>;

    BoundarySolverPropertyPrecomputation() = default;
    virtual ~BoundarySolverPropertyPrecomputation() = default;

    // Builds every curve from its builder (a builder without keys leaves its
    // curve without keys).
    void buildCurves();

    // A position factor curve without keys leaves the property as it is.
    static double factorOf(const Curve& curve, double x)
    {
        return curve.keys.empty() ? 1.0 : curve.sample(x);
    }

    CurveBuilder spline_builder;
    Curve spline;
    CurveBuilder av_spline_builder;
    Curve av_spline;
    // First the x factor, second the y factor.
    std::pair<CurveBuilder, CurveBuilder> pos_f_spline_builders;
    CurveBuilder pos_fz_spline_builder;
    Curve pos_fx_spline;
    Curve pos_fy_spline;
    Curve pos_fz_spline;
    CurveBuilder factor_spline_builder;
    Curve factor_spline;
    // Boundary list positions of the couple the property derives from; -1 none.
    int int_bc = -1;
    int ext_bc = -1;

    template <class Archive> void serialize(Archive& ar, unsigned int version);
};

} // namespace ci::heat_conduction_2d
