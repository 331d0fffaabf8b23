#pragma once

// The layout of one chart in pixels, shared by the device-context and the
// OpenGL drawing and by the readout. Uses only the toolkit's plain geometry
// types, so that it is computed without a window.

#include "math/vec2.h"
#include "math/vec4.h"

#include <wx/gdicmn.h>
#include <wx/string.h>

#include <vector>

namespace TorviKastelworksWidgets
{

// A text the layout placed: its top-left corner (in OpenGL its top edge's
// left end, y growing upwards).
struct PlotPlacedText
{
    wxString text;
    wxPoint position;
};

struct PlotDescriptorGUIControlPrecomputation
{
    int m_iTitleY = 0;
    // The title in lines that fit between the chart's corner buttons, each
    // centred, as many as the whole title needs.
    std::vector<PlotPlacedText> m_titleLines;
    // The axes' values and units, none covering another, and the tick marks
    // (two end points each).
    std::vector<PlotPlacedText> m_axisTexts;
    std::vector<wxPoint> m_tickMarks;
    std::vector<std::vector<wxPoint>> m_curvePoints;
    std::vector<wxPoint> m_valuePositions;
    std::vector<wxSize> m_valueSizes;
    std::vector<wxString> m_valueTexts;
    std::vector<bool> m_valueVisible;
    std::vector<wxPoint> m_referencePoints;
    std::vector<ci::math::vec4<float>> m_referenceColors;
    std::vector<int> m_referenceLabelY;
    std::vector<bool> m_referenceVisible;
    ci::math::vec2<float> m_offset;
    ci::math::vec2<float> m_scale;
    wxRect m_plotRect;
    wxRect m_legendRect;
    wxRect m_fullRect;
    bool m_bComputed = false;

    // Whether world coordinates map to pixels at all: a chart without curve
    // points and values has no data range and nothing mapped is drawn.
    bool hasMapping() const;
};

} // namespace TorviKastelworksWidgets
