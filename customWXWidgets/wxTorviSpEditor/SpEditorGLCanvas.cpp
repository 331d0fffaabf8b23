// GLEW first: the toolkit's GL canvas brings in <GL/gl.h>.
#include <GL/glew.h>

#include "wxTorviSpEditor/SpEditorGLCanvas.h"

#include "wxTorviComboBox/TorviComboBox.h"
#include "wxTorviFieldNotice/FieldNumberText.h"
#include "wxTorviSpEditor/SpEditorMainPanel.h"
#include "wxTorviTextCtrl/TorviTextCtrl.h"

#include <wx/aui/auibar.h>

#include <cmath>
#include <memory>

namespace TorviKastelworksWidgets
{

namespace
{

using sp_editor::Builder;

constexpr int kCurveSamples = 501;

} // namespace

SpEditorGLCanvas::SpEditorGLCanvas(wxWindow* parent, SpEditorMainPanel* panel, int samples)
    : TorviGLCanvas(parent, wxID_ANY, std::unique_ptr<int[]>(newBestAttributesList(1, 24, samples)).get(),
                    wxDefaultPosition, wxDefaultSize, wxFULL_REPAINT_ON_RESIZE, "GLCanvas"),
      m_pPanel(panel)
{
    Bind(wxEVT_MOTION, &SpEditorGLCanvas::OnMouseMotion, this);
    Bind(wxEVT_LEFT_DOWN, &SpEditorGLCanvas::OnLeftDown, this);
    Bind(wxEVT_LEFT_UP, &SpEditorGLCanvas::OnLeftUp, this);
    Bind(wxEVT_RIGHT_DOWN, &SpEditorGLCanvas::OnRightDown, this);
    Bind(wxEVT_RIGHT_UP, &SpEditorGLCanvas::OnRightUp, this);
    Bind(wxEVT_MOUSEWHEEL, &SpEditorGLCanvas::OnMouseWheel, this);
    Bind(wxEVT_ENTER_WINDOW, &SpEditorGLCanvas::OnEnterWindow, this);
    Bind(wxEVT_LEAVE_WINDOW, &SpEditorGLCanvas::OnLeaveWindow, this);
    Bind(wxEVT_MOUSE_CAPTURE_LOST, &SpEditorGLCanvas::OnMouseCaptureLost, this);
}

SpEditorGLCanvas::~SpEditorGLCanvas()
{
    if (HasCapture())
        ReleaseMouse();
}

void SpEditorGLCanvas::render()
{
    TorviGLCanvas::render();
    glDraw();
}

void SpEditorGLCanvas::glDraw()
{
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-0.5, 0.5, -0.5, 0.5, 1, -1);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glViewport(0, 0, m_iWidth, m_iHeight);

    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glScaled(m_fScaleX, m_fScaleY, 1);
    glTranslated(m_fOffsetX, m_fOffsetY, 0);
    glPreDraw();

    const Builder& builder = *m_pPanel->m_pCurveBuilder;
    const auto& curve = *m_pPanel->m_pCurve;
    const float left = -0.5f / m_fScaleX - m_fOffsetX;
    const float right = 0.5f / m_fScaleX - m_fOffsetX;
    const float bottom = -0.5f / m_fScaleY - m_fOffsetY;
    const float top = 0.5f / m_fScaleY - m_fOffsetY;

    if (builder.keys.size() > 1 && !curve.keys.empty())
    {
        const float step = (right - left) / float(kCurveSamples - 1);
        glColor3f(1, 1, 1);
        glBegin(GL_LINE_STRIP);
        for (int i = 0; i < kCurveSamples; ++i)
        {
            const float x = left + float(i) * step;
            glVertex2d(x, curve.sample(x));
        }
        glEnd();
    }

    glColor3f(1, 1, 0);
    glPointSize(4);
    glBegin(GL_POINTS);
    for (const auto& key : builder.keys)
        glVertex2d(key.time, key.value);
    glEnd();

    std::vector<std::pair<double, double>> handleEnds;
    glBegin(GL_LINES);
    for (const auto& key : builder.keys)
    {
        double x = 0;
        double y = 0;
        if (key.in_tangent_type == Builder::TangentFixed)
        {
            sp_editor::incomingHandleEnd(key, x, y);
            glVertex2d(key.time, key.value);
            glVertex2d(x, y);
            handleEnds.emplace_back(x, y);
        }
        if (key.out_tangent_type == Builder::TangentFixed)
        {
            sp_editor::outgoingHandleEnd(key, x, y);
            glVertex2d(key.time, key.value);
            glVertex2d(x, y);
            handleEnds.emplace_back(x, y);
        }
    }
    glEnd();
    glPointSize(3);
    glBegin(GL_POINTS);
    for (const auto& [x, y] : handleEnds)
        glVertex2d(x, y);
    glEnd();

    const int selected = selectedKey();
    if (selected >= 0)
    {
        const auto& key = builder.keys[std::size_t(selected)];
        glColor3f(1, 0, 0);
        glPointSize(7);
        glBegin(GL_POINTS);
        glVertex2d(key.time, key.value);
        glEnd();
    }

    glColor3f(0.7f, 0.7f, 1.0f);
    glBegin(GL_LINES);
    glVertex2d(left, 0);
    glVertex2d(right, 0);
    glVertex2d(0, bottom);
    glVertex2d(0, top);
    glEnd();
    glPointSize(1);

    glPostDraw();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
}

// --- View ------------------------------------------------------------------

void SpEditorGLCanvas::setView(const sp_editor::View& view)
{
    m_fScaleX = view.scaleX;
    m_fScaleY = view.scaleY;
    m_fOffsetX = view.offsetX;
    m_fOffsetY = view.offsetY;
}

sp_editor::Client SpEditorGLCanvas::client() const
{
    const wxSize size = GetClientSize();
    return {size.x, size.y};
}

void SpEditorGLCanvas::ComputeZoomExtents()
{
    setView(
        sp_editor::zoomExtents(view(), *m_pPanel->m_pCurve, m_pPanel->lockZoomX(), m_pPanel->lockZoomY()));
}

void SpEditorGLCanvas::ComputeZoomIn()
{
    setView(sp_editor::zoomBy(view(), 1.2f, m_pPanel->lockZoomX(), m_pPanel->lockZoomY()));
}

void SpEditorGLCanvas::ComputeZoomOut()
{
    setView(sp_editor::zoomBy(view(), 1.0f / 1.2f, m_pPanel->lockZoomX(), m_pPanel->lockZoomY()));
}

void SpEditorGLCanvas::OnZoomIn()
{
    ComputeZoomIn();
    Refresh(false);
}

void SpEditorGLCanvas::OnZoomOut()
{
    ComputeZoomOut();
    Refresh(false);
}

void SpEditorGLCanvas::OnZoomExtents()
{
    ComputeZoomExtents();
    Refresh(false);
}

void SpEditorGLCanvas::clientToWorld(int px, int py, float& x, float& y) const
{
    sp_editor::clientToWorld(view(), client(), px, py, x, y);
}

void SpEditorGLCanvas::worldToClient(float x, float y, int& px, int& py) const
{
    sp_editor::worldToClient(view(), client(), x, y, px, py);
}

int SpEditorGLCanvas::pickKey(int px, int py) const
{
    return sp_editor::pickKey(view(), client(), *m_pPanel->m_pCurve, px, py);
}

int SpEditorGLCanvas::pickTangent(int px, int py) const
{
    return sp_editor::pickTangent(view(), client(), *m_pPanel->m_pCurveBuilder, px, py);
}

int SpEditorGLCanvas::getNumKeys() const
{
    return int(m_pPanel->m_pCurve->keys.size());
}

double SpEditorGLCanvas::getKeyTime(int index) const
{
    return index >= 0 && index < getNumKeys() ? m_pPanel->m_pCurve->keys[std::size_t(index)].x : 0.0;
}

double SpEditorGLCanvas::getKeyValue(int index) const
{
    return index >= 0 && index < getNumKeys() ? m_pPanel->m_pCurve->keys[std::size_t(index)].y : 0.0;
}

int SpEditorGLCanvas::selectedKey() const
{
    if (m_selectedKeys.empty())
        return -1;
    const int index = m_selectedKeys.front();
    return index >= 0 && std::size_t(index) < m_pPanel->m_pCurveBuilder->keys.size() ? index : -1;
}

void SpEditorGLCanvas::selectTime(double time)
{
    m_selectedKeys.assign(1, sp_editor::keyIndexForTime(*m_pPanel->m_pCurveBuilder, time));
}

// --- Controls --------------------------------------------------------------

void SpEditorGLCanvas::updateKeyControls()
{
    SpEditorMainPanel& panel = *m_pPanel;
    TorviTextCtrl* const fields[] = {panel.m_pPosXText,     panel.m_pPosYText,     panel.m_pInAngleText,
                                     panel.m_pInWeightText, panel.m_pOutAngleText, panel.m_pOutWeightText};
    if (m_selectedKeys.empty())
    {
        for (TorviTextCtrl* field : fields)
        {
            field->ChangeValue(wxString());
            field->Enable(false);
        }
        panel.m_pInTangentChoice->Enable(false);
        panel.m_pOutTangentChoice->Enable(false);
        return;
    }
    const int index = selectedKey();
    const Builder::key_t key =
        index >= 0 ? panel.m_pCurveBuilder->keys[std::size_t(index)] : sp_editor::defaultKey();
    const auto degrees = [](double radians) { return float(radians * 180.0 / sp_editor::kShownPi); };
    const float shown[] = {float(panel.processKeyTime(key.time, false)),
                           float(panel.processKeyValue(key.value, false)),
                           degrees(key.in_angle),
                           float(key.in_weight),
                           degrees(key.out_angle),
                           float(key.out_weight)};
    const char* const formats[] = {"%.4f", "%.4f", "%.2f", "%.2f", "%.2f", "%.2f"};
    for (int i = 0; i < 6; ++i)
    {
        fields[i]->ChangeValue(formatFieldNumber(formats[i], shown[i]));
        fields[i]->Enable(true);
    }
    panel.m_pInTangentChoice->Enable(true);
    panel.m_pOutTangentChoice->Enable(true);
    panel.m_pInTangentChoice->SetSelection(sp_editor::inTangentEntry(key.in_tangent_type));
    panel.m_pOutTangentChoice->SetSelection(sp_editor::outTangentEntry(key.out_tangent_type));
}

void SpEditorGLCanvas::updateControls()
{
    SpEditorMainPanel& panel = *m_pPanel;
    panel.m_pPreInfinityChoice->SetSelection(panel.m_pCurveBuilder->pre_infinity);
    panel.m_pPostInfinityChoice->SetSelection(panel.m_pCurveBuilder->post_infinity);
    panel.m_pToolBar->ToggleTool(SpEditorMainPanel::ID_WEIGHTED, panel.m_pCurveBuilder->weighted);
    panel.m_pToolBar->Refresh(false);
    updateKeyControls();
}

// --- Mouse -----------------------------------------------------------------

void SpEditorGLCanvas::afterMouseEdit()
{
    m_pPanel->rebuildCurve();
}

void SpEditorGLCanvas::pressWithTool(int tool, const wxPoint& at)
{
    Builder& builder = *m_pPanel->m_pCurveBuilder;
    switch (tool)
    {
    case SpEditorMainPanel::ID_ADD_KEY:
    {
        float x = 0;
        float y = 0;
        clientToWorld(at.x, at.y, x, y);
        const Builder::key_t key = sp_editor::mouseKey(x, y);
        // A view zoomed out to nothing puts the pointer nowhere finite.
        if (!sp_editor::isFinite(key))
            break;
        builder.addKey(key);
        selectTime(key.time);
        m_pPanel->pushUndo();
        afterMouseEdit();
        break;
    }
    case SpEditorMainPanel::ID_DELETE_KEY:
    {
        const int hit = pickKey(at.x, at.y);
        if (hit >= 0)
        {
            if (std::size_t(hit) < builder.keys.size())
                builder.keys.erase(builder.keys.begin() + hit);
            m_pPanel->pushUndo();
            afterMouseEdit();
        }
        break;
    }
    case SpEditorMainPanel::ID_MOVE:
    {
        const int hit = pickKey(at.x, at.y);
        if (hit >= 0)
        {
            m_iMode = MODE_MOVE_KEY;
            m_selectedKeys.assign(1, hit);
            const int index = selectedKey();
            m_fSaved0 = index >= 0 ? float(builder.keys[std::size_t(index)].time) : 0.0f;
            m_fSaved1 = index >= 0 ? float(builder.keys[std::size_t(index)].value) : 0.0f;
        }
        break;
    }
    case SpEditorMainPanel::ID_MOVE_TANGENT:
    {
        const int key = pickKey(at.x, at.y);
        if (key >= 0)
            m_selectedKeys.assign(1, key);
        const int handle = pickTangent(at.x, at.y);
        if (handle >= 0)
        {
            m_iMode = MODE_MOVE_TANGENT;
            m_bIncomingHandle = handle % 2 == 0;
            m_selectedKeys.push_back(handle / 2);
            const int index = selectedKey();
            if (index >= 0)
            {
                const auto& k = builder.keys[std::size_t(index)];
                m_fSaved0 = float(m_bIncomingHandle ? k.in_angle : k.out_angle);
                m_fSaved1 = float(m_bIncomingHandle ? k.in_weight : k.out_weight);
            }
            else
            {
                m_fSaved0 = 0.0f;
                m_fSaved1 = 0.2f;
            }
        }
        break;
    }
    default:
        break;
    }
}

void SpEditorGLCanvas::OnLeftDown(wxMouseEvent& event)
{
    SetFocus();
    m_lastPosition = m_pressPosition = event.GetPosition();
    if (m_iMode != MODE_IDLE)
    {
        if (!HasCapture())
            CaptureMouse();
        return;
    }
    m_selectedKeys.clear();
    wxAuiToolBar* tools = m_pPanel->m_pToolBar;
    int tool = 0;
    for (int id = SpEditorMainPanel::ID_ADD_KEY; id <= SpEditorMainPanel::ID_MOVE_TANGENT; ++id)
        if (tools->GetToolToggled(id))
        {
            tool = id;
            break;
        }
    if (tool == 0)
    {
        // No mode chosen: the press picks one from what lies under the pointer.
        if (pickKey(m_pressPosition.x, m_pressPosition.y) >= 0)
            tool = SpEditorMainPanel::ID_MOVE;
        else if (pickTangent(m_pressPosition.x, m_pressPosition.y) >= 0)
            tool = SpEditorMainPanel::ID_MOVE_TANGENT;
        else
            tool = SpEditorMainPanel::ID_ADD_KEY;
        tools->ToggleTool(tool, true);
        tools->Refresh(false);
    }
    pressWithTool(tool, m_pressPosition);
    Refresh(false);
    updateKeyControls();
    if (!HasCapture())
        CaptureMouse();
}

void SpEditorGLCanvas::OnMouseMotion(wxMouseEvent& event)
{
    const wxPoint at = event.GetPosition();
    m_lastPosition = at;
    const sp_editor::Client size = client();
    const float w = float(std::max(size.width, 1));
    const float h = float(std::max(size.height, 1));
    Builder& builder = *m_pPanel->m_pCurveBuilder;
    switch (m_iMode)
    {
    case MODE_PAN:
        m_fOffsetX = float(at.x - m_pressPosition.x) / (w * m_fScaleX) + m_fSaved0;
        m_fOffsetY = m_fSaved1 - float(at.y - m_pressPosition.y) / (h * m_fScaleY);
        Refresh(false);
        break;
    case MODE_MOVE_KEY:
    {
        const int index = selectedKey();
        Builder::key_t key = sp_editor::defaultKey();
        std::optional<Builder::key_t> original;
        if (index >= 0)
        {
            key = builder.keys[std::size_t(index)];
            original = key;
            builder.keys.erase(builder.keys.begin() + index);
        }
        key.time = float(at.x - m_pressPosition.x) / (w * m_fScaleX) + m_fSaved0;
        key.value = m_fSaved1 - float(at.y - m_pressPosition.y) / (h * m_fScaleY);
        const int placed = m_pPanel->putKeyBack(key, original);
        if (placed >= 0)
            m_selectedKeys.assign(1, placed);
        afterMouseEdit();
        Refresh(false);
        updateKeyControls();
        break;
    }
    case MODE_MOVE_TANGENT:
    {
        const int index = selectedKey();
        Builder::key_t key = sp_editor::defaultKey();
        std::optional<Builder::key_t> original;
        if (index >= 0)
        {
            key = builder.keys[std::size_t(index)];
            original = key;
            builder.keys.erase(builder.keys.begin() + index);
        }
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        clientToWorld(m_pressPosition.x, m_pressPosition.y, x0, y0);
        clientToWorld(at.x, at.y, x1, y1);
        float d0x = x0 - float(key.time);
        float d0y = y0 - float(key.value);
        float d1x = x1 - float(key.time);
        float d1y = y1 - float(key.value);
        const float length0 = std::sqrt(d0x * d0x + d0y * d0y);
        const float length1 = std::sqrt(d1x * d1x + d1y * d1y);
        if (length0 != 0.0f && length1 != 0.0f)
        {
            d1x /= length1;
            d1y /= length1;
        }
        const double angle = m_bIncomingHandle ? std::atan2(-d1y, -d1x) : std::atan2(d1y, d1x);
        double weight = double(m_fSaved1 + length1 - length0);
        if (weight < sp_editor::kMinimumWeight)
            weight = sp_editor::kMinimumWeight;
        (m_bIncomingHandle ? key.in_angle : key.out_angle) = angle;
        (m_bIncomingHandle ? key.in_weight : key.out_weight) = weight;
        m_pPanel->putKeyBack(key, original);
        afterMouseEdit();
        Refresh(false);
        updateKeyControls();
        break;
    }
    default:
        break;
    }
}

void SpEditorGLCanvas::endDrag()
{
    if (m_iMode == MODE_MOVE_KEY || m_iMode == MODE_MOVE_TANGENT)
    {
        m_pPanel->pushUndo();
        m_iMode = MODE_IDLE;
    }
}

void SpEditorGLCanvas::OnLeftUp(wxMouseEvent&)
{
    SetFocus();
    endDrag();
    if (HasCapture())
        ReleaseMouse();
}

void SpEditorGLCanvas::OnMouseCaptureLost(wxMouseCaptureLostEvent&)
{
    endDrag();
    if (m_iMode == MODE_PAN)
        m_iMode = MODE_IDLE;
}

void SpEditorGLCanvas::OnRightDown(wxMouseEvent& event)
{
    SetFocus();
    m_lastPosition = m_pressPosition = event.GetPosition();
    if (m_iMode == MODE_IDLE)
    {
        m_iMode = MODE_PAN;
        m_fSaved0 = m_fOffsetX;
        m_fSaved1 = m_fOffsetY;
        if (!HasCapture())
            CaptureMouse();
    }
}

void SpEditorGLCanvas::OnRightUp(wxMouseEvent&)
{
    SetFocus();
    if (m_iMode == MODE_PAN)
    {
        m_iMode = MODE_IDLE;
        if (HasCapture())
            ReleaseMouse();
    }
}

void SpEditorGLCanvas::OnMouseWheel(wxMouseEvent& event)
{
    const int delta = event.GetWheelDelta();
    const bool up = delta != 0 && event.GetWheelRotation() / delta > 0;
    setView(sp_editor::wheelZoom(view(), up, m_pPanel->lockZoomX(), m_pPanel->lockZoomY()));
    Refresh(false);
}

void SpEditorGLCanvas::OnEnterWindow(wxMouseEvent& event)
{
    const wxAuiToolBar* tools = m_pPanel->m_pToolBar;
    if (tools->GetToolToggled(SpEditorMainPanel::ID_ADD_KEY))
        SetCursor(m_pPanel->m_addKeyCursor);
    else if (tools->GetToolToggled(SpEditorMainPanel::ID_DELETE_KEY))
        SetCursor(m_pPanel->m_deleteKeyCursor);
    else if (tools->GetToolToggled(SpEditorMainPanel::ID_MOVE))
        SetCursor(m_pPanel->m_moveCursor);
    else if (tools->GetToolToggled(SpEditorMainPanel::ID_MOVE_TANGENT))
        SetCursor(m_pPanel->m_moveTangentCursor);
    event.Skip();
}

void SpEditorGLCanvas::OnLeaveWindow(wxMouseEvent& event)
{
    event.Skip();
}

} // namespace TorviKastelworksWidgets
