// GLEW first: the toolkit's GL canvas brings in <GL/gl.h>.
#include <GL/glew.h>

#include "wxTorviBoundaryPanel/CurveEditorGLCanvas.h"

#include "wxTorviBoundaryPanel/CurveTimeGrid.h"

#include "heat_conduction_2d/simulation_data_2/BoundarySolver.h"
#include "rendering/OGLText.h"
#include "units_manager/UnitsManager.h"

#include <boost/make_shared.hpp>

namespace TorviKastelworksWidgets
{

CurveEditorGLCanvas::CurveEditorGLCanvas(wxWindow* parent, SpEditorMainPanel* panel, int samples)
    : SpEditorGLCanvas(parent, panel, samples)
{
    ci::heat_conduction_2d::BoundarySolver::getMonthsSeconds(m_monthStarts);
    ci::heat_conduction_2d::BoundarySolver::getMonthsName(m_monthNames);
}

CurveEditorGLCanvas::~CurveEditorGLCanvas()
{
    // The glyph texture belongs to this canvas' context, which still exists.
    if (m_font && m_font->getTexture() != 0 && setContextCurrent())
    {
        const GLuint texture = m_font->getTexture();
        glDeleteTextures(1, &texture);
    }
}

void CurveEditorGLCanvas::init()
{
    ComputeZoomExtents();
    updateControls();
}

void CurveEditorGLCanvas::setFolders(const std::wstring& folder)
{
    m_folder = folder;
}

void CurveEditorGLCanvas::setUnitsManager(const boost::shared_ptr<ci::UnitsManager>& manager,
                                          const std::wstring& timeUnit, const std::wstring& valueUnit)
{
    m_pUnitsManager = manager;
    m_timeUnit = timeUnit;
    m_valueUnit = valueUnit;
}

void CurveEditorGLCanvas::glPreDraw()
{
    const double left = -0.5 / double(m_fScaleX) - double(m_fOffsetX);
    const double right = 0.5 / double(m_fScaleX) - double(m_fOffsetX);
    const double bottom = -0.5 / double(m_fScaleY) - double(m_fOffsetY);
    const double top = 0.5 / double(m_fScaleY) - double(m_fOffsetY);
    const float fLeft = float(left), fRight = float(right), fBottom = float(bottom), fTop = float(top);

    if (m_preRenderCallback && m_preRenderCallback(float(right - left)))
        updateKeyControls();

    curve_grid::Ticks ticks;
    if (m_timeUnit == L"s")
        ticks = curve_grid::timeTicks(left, right, m_monthStarts, m_monthNames);
    else if (m_pUnitsManager)
    {
        const auto manager = m_pUnitsManager;
        const std::wstring unit = m_timeUnit;
        ticks = curve_grid::unitTicks(left, right, manager->getInverse(1.0, unit),
                                      [manager, unit](double x) { return manager->get(x, unit); });
    }

    glColor3f(0.3f, 0.3f, 0.3f);
    glBegin(GL_LINES);
    for (const double tick : ticks.positions)
    {
        glVertex2f(float(tick), fBottom);
        glVertex2f(float(tick), fTop);
    }
    glEnd();

    glBeginWriteStrings(1, 1, 1);
    m_tickLabels.clear();
    for (std::size_t i = 0; i < ticks.positions.size(); ++i)
    {
        int cx = 0, cy = 0;
        worldToClient(float(ticks.positions[i]), 0.0f, cx, cy);
        const bool top = (ticks.parity + long(i)) % 2 == 0;
        const int width = textWidth(ticks.labels[i]);
        const int left = curve_grid::labelLeft(cx, width, m_iWidth);
        glWriteString(left, top ? m_iHeight : 16, ticks.labels[i]);
        m_tickLabels.push_back({ticks.labels[i], left, width});
    }
    glEndWriteStrings();

    std::vector<double> values;
    for (const int key : m_selectedKeys)
        values.push_back(getKeyValue(key));
    const double height = top - bottom;
    for (const double quarter : {0.25, 0.5, 0.75})
        values.push_back(bottom + quarter * height);

    glColor3f(0.3f, 0.3f, 0.3f);
    glBegin(GL_LINES);
    for (const double value : values)
    {
        glVertex2f(fLeft, float(value));
        glVertex2f(fRight, float(value));
    }
    glEnd();

    std::vector<int> rows;
    for (const double value : values)
    {
        int cx = 0, cy = 0;
        worldToClient(0.0f, float(value), cx, cy);
        rows.push_back(cy);
    }
    const std::vector<bool> labelled = curve_grid::labelledRows(rows);
    glBeginWriteStrings(1, 1, 1);
    for (std::size_t i = 0; i < values.size(); ++i)
    {
        if (!labelled[i])
            continue;
        const double shown = m_pUnitsManager ? m_pUnitsManager->get(values[i], m_valueUnit) : values[i];
        glWriteString(0, m_iHeight - rows[i], curve_grid::valueLabel(shown));
    }
    glEndWriteStrings();
}

int CurveEditorGLCanvas::textWidth(const std::wstring& text) const
{
    return m_font ? int(m_font->measure(text).width) : 0;
}

void CurveEditorGLCanvas::glBeginWriteStrings(float red, float green, float blue)
{
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(0, m_iWidth - 1, 0, m_iHeight - 1, -1, 1);
    glColor3f(red, green, blue);
    if (!m_font)
    {
        // Loaded once; a missing font leaves it without characters, and the
        // labels then draw nothing.
        m_font = boost::make_shared<ci::rendering::OGLText<wchar_t>>();
        m_font->init(m_folder + L"/font1.ogf", 0);
    }
    // The fonts carry their glyphs in the alpha channel (luminance 255), as
    // the main canvas draws them: blending by source colour would fill every
    // glyph's cell, and each label would be a white box.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glEnable(GL_BLEND);
    glEnable(GL_TEXTURE_2D);
}

void CurveEditorGLCanvas::glWriteString(int x, int y, const std::wstring& text) const
{
    if (!m_font || m_font->getTexture() == 0)
        return;
    glBindTexture(GL_TEXTURE_2D, m_font->getTexture());
    // y is the height above the bottom edge of the text's top, so that a
    // label at the client height hangs from the top edge and one at 16 sits
    // on the bottom edge; the top pixel row is at height - 1.
    glBegin(GL_QUADS);
    m_font->draw(text, float(x), float(y - 1), 1.0f);
    glEnd();
}

void CurveEditorGLCanvas::glEndWriteStrings()
{
    glDisable(GL_BLEND);
    glDisable(GL_TEXTURE_2D);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
}

} // namespace TorviKastelworksWidgets
