#pragma once

// A derived editor as the curve editors build one: it creates the canvas and
// places it, and records the hooks it is called through.

#include "wxTorviSpEditor/SpEditorGLCanvas.h"
#include "wxTorviSpEditor/SpEditorMainPanel.h"

#include <wx/sizer.h>

#include <vector>

namespace sp_editor_test
{

using namespace TorviKastelworksWidgets;

class TestCanvas : public SpEditorGLCanvas
{
public:
    using SpEditorGLCanvas::SpEditorGLCanvas;
    // A green square drawn in world coordinates around (markerX, markerY)
    // before the curve, when set.
    bool drawMarker = false;
    float markerX = 0;
    float markerY = 0;
    int preDraws = 0;
    int postDraws = 0;
    void glPreDraw() override;
    void glPostDraw() override { ++postDraws; }
};

class TestPanel : public SpEditorMainPanel
{
public:
    explicit TestPanel(wxWindow* parent, int samples = 0) : SpEditorMainPanel(parent)
    {
        canvas = new TestCanvas(this, this, samples);
        canvas->SetMinSize(wxSize(300, 200));
        m_pGLCanvas = canvas;
        m_pMainSizer->Insert(1, canvas, 1, wxEXPAND);
        Layout();
    }
    double processKeyTime(double value, bool toStored) const override
    {
        timeCalls.push_back(toStored);
        return SpEditorMainPanel::processKeyTime(value, toStored);
    }
    // A unit conversion of the values, as the derived editors have one.
    double processKeyValue(double value, bool toStored) const override
    {
        return toStored ? value * valueScale : value / valueScale;
    }

    Builder& curve() { return *m_pCurveBuilder; }
    const Curve& sampled() const { return *m_pCurve; }
    TorviTextCtrl* field(int i) const
    {
        TorviTextCtrl* const fields[] = {m_pPosXText,     m_pPosYText,     m_pInAngleText,
                                         m_pInWeightText, m_pOutAngleText, m_pOutWeightText};
        return fields[i];
    }
    TorviComboBox* inTangent() const { return m_pInTangentChoice; }
    TorviComboBox* outTangent() const { return m_pOutTangentChoice; }
    TorviComboBox* preInfinity() const { return m_pPreInfinityChoice; }
    TorviComboBox* postInfinity() const { return m_pPostInfinityChoice; }

    TestCanvas* canvas = nullptr;
    mutable std::vector<bool> timeCalls;
    double valueScale = 1;
};

} // namespace sp_editor_test
