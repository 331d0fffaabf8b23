#pragma once

// The OpenGL view of the curve key editor: draws the panel's curve, its keys,
// the handles of fixed tangents, the selected key and the axes; turns mouse
// input into key edits and view changes; holds the key selection. Derived
// canvases draw grids and labels in glPreDraw and glPostDraw, which run with
// the world transform current, and place labels with worldToClient.

#include "wxTorviGLCtrl/TorviGLCanvas.h"
#include "wxTorviSpEditor/SpEditorRules.h"

#include <boost/function.hpp>

#include <vector>

namespace TorviKastelworksWidgets
{

class SpEditorMainPanel;

class SpEditorGLCanvas : public TorviGLCanvas
{
public:
    enum Mode
    {
        MODE_IDLE = 0,
        MODE_PAN = 1,
        MODE_MOVE_KEY = 2,
        MODE_MOVE_TANGENT = 3,
    };

    // A double-buffered canvas with up to 24 depth bits and `samples`
    // multisamples, or the most the display offers, down to none.
    SpEditorGLCanvas(wxWindow* parent, SpEditorMainPanel* panel, int samples);
    ~SpEditorGLCanvas() override;

    virtual void glDraw();
    virtual void glPreDraw() {}
    virtual void glPostDraw() {}

    void ComputeZoomExtents();
    void ComputeZoomIn();
    void ComputeZoomOut();
    void OnZoomIn();
    void OnZoomOut();
    void OnZoomExtents();

    void clientToWorld(int px, int py, float& x, float& y) const;
    void worldToClient(float x, float y, int& px, int& py) const;
    int pickKey(int px, int py) const;
    int pickTangent(int px, int py) const;

    void updateKeyControls();
    void updateControls();

    int getNumKeys() const;
    double getKeyTime(int index) const;
    double getKeyValue(int index) const;

    int getMode() const { return m_iMode; }
    sp_editor::View view() const { return {m_fScaleX, m_fScaleY, m_fOffsetX, m_fOffsetY}; }
    void setView(const sp_editor::View& view);

    // The first selected index when it names a key of the edited curve, else -1.
    int selectedKey() const;

    // The key selection: only the first entry is used; empty means none.
    std::vector<int> m_selectedKeys;
    // Set by the owner of a derived canvas, whose grid calls it with the
    // visible time span before drawing; true asks for the key fields to be
    // shown again (the displayed time unit changed). This canvas never calls it.
    boost::function<bool(float)> m_preRenderCallback;

protected:
    void render() override;

    void OnMouseMotion(wxMouseEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnRightDown(wxMouseEvent& event);
    void OnRightUp(wxMouseEvent& event);
    void OnMouseWheel(wxMouseEvent& event);
    void OnEnterWindow(wxMouseEvent& event);
    void OnLeaveWindow(wxMouseEvent& event);
    // Another window took the mouse during a drag (a dialog opening, say): the
    // drag ends where it is, as if the button had been released.
    void OnMouseCaptureLost(wxMouseCaptureLostEvent& event);

    sp_editor::Client client() const;
    void selectTime(double time);
    void pressWithTool(int tool, const wxPoint& at);
    void afterMouseEdit();
    // Leaves a drag: a key or handle drag records its one undo snapshot.
    void endDrag();

    SpEditorMainPanel* const m_pPanel;
    int m_iMode = MODE_IDLE;
    float m_fScaleX = 1.0f;
    float m_fScaleY = 1.0f;
    float m_fOffsetX = 0.0f;
    float m_fOffsetY = 0.0f;
    wxPoint m_lastPosition;
    wxPoint m_pressPosition;
    // Saved at a press: the offsets (panning), the key's time and value
    // (moving a key) or the handle's angle and weight (moving a handle).
    float m_fSaved0 = 0.0f;
    float m_fSaved1 = 0.0f;
    bool m_bIncomingHandle = false;
};

} // namespace TorviKastelworksWidgets
