#pragma once

// Fixtures of the label-kind tests: labels of a kind with that kind's
// defaults (as the label editor makes them), the base's state opened to the
// tests, and screen settings of an orthographic camera whose world window
// maps 100 pixels to a world unit at zoom 1.

#include "LabelLayoutSupport.h"

#include "LabelScreenSettings.h"
#include "LabelValidator.h"

#include "parameter/Descriptors.h"
#include "parameter/ParameterMapVector.h"

#include <boost/make_shared.hpp>

#include <string>

namespace label_kinds_test
{

using Vec2f = ci::math::vec2<float>;
using Vec3f = ci::math::vec3<float>;
using Vec2d = ci::math::vec2<double>;
using Vec3d = ci::math::vec3<double>;
using Matrix = ci::math::matrix4x4<double>;

// A kind with the base's state reachable.
template <class Kind> class Open : public Kind
{
public:
    using Kind::Kind;
    Open() : Kind(std::wstring(L"label")) {}
    boost::shared_ptr<Veltrin::LabelValidator> clone() const override
    {
        return boost::make_shared<Open>(*this);
    }

    // What a drawing into a viewport of that size records.
    void recordViewport(int width, int height)
    {
        this->m_lastViewportWidth = width;
        this->m_lastViewportHeight = height;
        this->m_viewportRecorded = true;
    }
    Veltrin::LabelLayoutCache& layout() const { return this->m_layoutCache; }
    bool isValid() const { return this->valid; }
    // Lays the label out for `screen` with the test font.
    void layOut(const Veltrin::LabelScreenSettings& screen, const label_layout_test::Font& font)
    {
        const ci::ParameterMap& params = this->getLabelParams();
        this->validateLayoutCache(params, font, screen);
    }
};

// The kind's defaults from the 2D (or 3D) tables, as the label editor fills a new label.
template <class Kind> void makeKind(Kind& label, const std::string& kind, bool threeD = false)
{
    ci::ParameterMap map = label.getParameterMap();
    map["label"] = ci::ParameterMap{{"__descriptor_name__", kind}};
    ci::makeDefault(map,
                    ci::ParameterMapVector(threeD ? Veltrin::LabelValidator::m_3DDescriptors
                                                  : Veltrin::LabelValidator::m_descriptors),
                    true, true);
    label.setParameterMap(map, true);
}

template <class Kind> boost::shared_ptr<Open<Kind>> makeLabel(const std::string& kind, bool threeD = false)
{
    auto label = boost::make_shared<Open<Kind>>();
    makeKind(*label, kind, threeD);
    return label;
}

// World x in [cx - 4 / zoom, cx + 4 / zoom] across 800 pixels and y likewise
// across 600 at zoom 1 (100 pixels per unit); a world z shifts the depth by
// `depth` per unit and the depth of the world plane z = 0 is `depthOffset`.
inline Matrix camera(double zoom = 1.0, double cx = 4.0, double cy = 3.0, double depthOffset = 0.0)
{
    Matrix m;
    double* d = m.data();
    d[0] = 0.25 * zoom;
    d[5] = zoom / 3.0;
    d[10] = 1.0;
    d[12] = -0.25 * zoom * cx;
    d[13] = -zoom / 3.0 * cy;
    d[14] = depthOffset;
    return m;
}

inline Veltrin::LabelScreenSettings settings(const Matrix& viewProj = camera(), int width = 800,
                                             int height = 600, bool is3D = false)
{
    Veltrin::LabelScreenSettings s;
    s.init(viewProj, viewProj, width, height, 1.0, false, {}, {}, {}, {}, 0.0f, 0.0f, 0, is3D, 40);
    return s;
}

// The report page from (0, -5.656854) to (4, 2), width 4, shown.
inline Veltrin::LabelScreenSettings reportSettings()
{
    Veltrin::LabelScreenSettings s;
    s.init(camera(), camera(), 800, 600, 1.0, true, {0.0, -5.656854}, {4.0, 2.0}, {}, {}, 0.21f, 400.0f, 96,
           false, 40);
    return s;
}

inline Vec3f vec3(const ci::ParameterMap& params, const char* key)
{
    Vec3f v(-99.0f, -99.0f, -99.0f);
    ci::get_param(key, params, v);
    return v;
}

} // namespace label_kinds_test
