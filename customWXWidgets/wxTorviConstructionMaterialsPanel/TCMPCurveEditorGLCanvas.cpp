// GLEW first: the toolkit's GL canvas brings in <GL/gl.h>.
#include <GL/glew.h>

#include "wxTorviConstructionMaterialsPanel/TCMPCurveEditorGLCanvas.h"

#include "rendering/OGLText.h"
#include "wxTorviConstructionMaterialsPanel/CurveGridRules.h"
#include "wxTorviSpEditor/SpEditorMainPanel.h"

#include <boost/make_shared.hpp>

#include <wx/string.h>

#include <vector>

namespace TorviKastelworksWidgets
{

TCMPCurveEditorGLCanvas::TCMPCurveEditorGLCanvas(wxWindow* parent, SpEditorMainPanel* panel, int samples)
    : SpEditorGLCanvas(parent, panel, samples)
{
}

// The texture name is freed only when the font was loaded and the context can be made current
// again; otherwise no GL call is made here.
TCMPCurveEditorGLCanvas::~TCMPCurveEditorGLCanvas()
{
    // The font's texture lives in this canvas's context.
    if (m_font && m_font->getTexture() != 0 && m_pContext && setContextCurrent())
    {
        const GLuint texture = m_font->getTexture();
        glDeleteTextures(1, &texture);
    }
}

void TCMPCurveEditorGLCanvas::init()
{
    ComputeZoomExtents();
    updateControls();
}

// The folder is read once, when the first glBeginWriteStrings loads the font, so it has to be set
// before the canvas first draws.
void TCMPCurveEditorGLCanvas::setFolders(const std::wstring& fontsFolder)
{
    m_fontsFolder = fontsFolder;
}

int TCMPCurveEditorGLCanvas::textWidth(const std::wstring& text) const
{
    // The cast drops the fraction, so a measured width of 41.8 counts as 41 pixels.
    return m_font ? int(m_font->measure(text).width) : 0;
}

// Swaps both matrices for a projection in client pixels, so text keeps its size at any zoom. The
// pushes are undone by glEndWriteStrings, so the two calls must come in pairs.
void TCMPCurveEditorGLCanvas::glBeginWriteStrings(float red, float green, float blue)
{
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    const wxSize size = GetClientSize();
    glOrtho(0, size.x - 1, 0, size.y - 1, -1, 1);
    glColor3f(red, green, blue);
    if (!m_font)
    {
        // Loading waits until the first text because the font's texture needs a current context,
        // which drawing has.
        m_font = boost::make_shared<ci::rendering::OGLText<wchar_t>>();
        // A missing font writes nothing; the grid stays.
        m_font->init(m_fontsFolder + L"/font1.ogf", 0);
    }
    // The fonts carry their glyphs in the alpha channel (luminance 255):
    // blending by source colour would draw every glyph as a filled box.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Modulating multiplies the white glyphs by the colour set above, so the text takes that
    // colour while the glyph's alpha gives its shape.
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glEnable(GL_BLEND);
    glEnable(GL_TEXTURE_2D);
}

void TCMPCurveEditorGLCanvas::glWriteString(int x, int y, const std::wstring& text) const
{
    if (!m_font)
        return;
    // The bind has to stand before glBegin, since OpenGL refuses a texture bind between glBegin
    // and glEnd.
    glBindTexture(GL_TEXTURE_2D, m_font->getTexture());
    glBegin(GL_QUADS);
    // Callers count y from the top but the projection counts from the bottom: in a client area 300
    // high, y = 40 is drawn at 260.
    m_font->draw(text, float(x), float(GetClientSize().y - y), 1.0f);
    glEnd();
}

void TCMPCurveEditorGLCanvas::glEndWriteStrings()
{
    glDisable(GL_BLEND);
    glDisable(GL_TEXTURE_2D);
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
}

std::wstring TCMPCurveEditorGLCanvas::timeLabel(float x) const
{
    // Passing false asks the panel for the shown number instead of the stored one; a shown 2.5
    // prints as "2.50".
    return wxString::Format("%.2f", m_pPanel->processKeyTime(double(x), false)).ToStdWstring();
}

std::wstring TCMPCurveEditorGLCanvas::valueLabel(float y) const
{
    return wxString::Format("%.2f", m_pPanel->processKeyValue(double(y), false)).ToStdWstring();
}

void TCMPCurveEditorGLCanvas::glPreDraw()
{
    const curve_grid::Range range = curve_grid::visibleRange(view());
    // The callback gets the visible time span and returns true when the key fields must be
    // refreshed before this frame.
    if (m_preRenderCallback && m_preRenderCallback(range.xmax - range.xmin))
        updateKeyControls();

    std::vector<double> selectedTimes;
    std::vector<double> selectedValues;
    for (const int key : m_selectedKeys)
    {
        selectedTimes.push_back(getKeyTime(key));
        selectedValues.push_back(getKeyValue(key));
    }
    const std::vector<float> verticals = curve_grid::lineCoordinates(selectedTimes, range.xmin, range.xmax);
    const std::vector<float> horizontals =
        curve_grid::lineCoordinates(selectedValues, range.ymin, range.ymax);

    glColor3f(0.3f, 0.3f, 0.3f);
    glBegin(GL_LINES);
    for (const float x : verticals)
    {
        glVertex2f(x, range.ymin);
        glVertex2f(x, range.ymax);
    }
    for (const float y : horizontals)
    {
        glVertex2f(range.xmin, y);
        glVertex2f(range.xmax, y);
    }
    glEnd();

    // The labels print what the key fields show: the stored numbers through
    // the panel's unit conversions.
    glBeginWriteStrings(1, 1, 1);
    std::vector<int> columns;
    std::vector<int> widths;
    std::vector<std::wstring> timeTexts;
    for (const float x : verticals)
    {
        // Only cx is used: the labels of vertical lines sit in a row along the top edge.
        int cx = 0;
        int cy = 0;
        worldToClient(x, range.ymin, cx, cy);
        timeTexts.push_back(timeLabel(x));
        columns.push_back(cx);
        // The width is known here because glBeginWriteStrings has loaded the font; measured
        // earlier, the first frame would get 0 for each label.
        widths.push_back(textWidth(timeTexts.back()));
    }
    // Positions and widths are gathered for the whole row first, as the choice of labels weighs
    // them together. The result shares its index with verticals, columns and timeTexts.
    const std::vector<bool> timeWritten = curve_grid::writtenTimeLabels(columns, widths);
    for (std::size_t i = 0; i < verticals.size(); ++i)
        if (timeWritten[i])
            glWriteString(columns[i], 0, timeTexts[i]);

    std::vector<int> rows;
    for (const float y : horizontals)
    {
        int cx = 0;
        int cy = 0;
        worldToClient(range.xmin, y, cx, cy);
        rows.push_back(cy);
    }
    const std::vector<bool> valueWritten = curve_grid::writtenValueLabels(rows);
    // Value texts are formatted just for the rows chosen, since that choice needs no widths.
    for (std::size_t i = 0; i < horizontals.size(); ++i)
        if (valueWritten[i])
            glWriteString(0, rows[i], valueLabel(horizontals[i]));
    glEndWriteStrings();
}

} // namespace TorviKastelworksWidgets
