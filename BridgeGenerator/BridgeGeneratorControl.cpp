/*
 * Paints a generated bridge detail in a wxWindow and turns a click on its warning button into a
 * callback. Each paint event runs draw, which computes the layout afresh from m_output and the
 * client size, so no geometry is carried from one paint to the next. What does stay is m_fixRect,
 * which the mouse handler tests, the text rectangles, and a cache of texture brushes tied to the
 * current image library. Painting goes from background to lines, areas, dimension lines, texts and
 * finally the warning, so later steps cover earlier ones.
 */
#include "BridgeGeneratorControl.h"

#include "BridgeGeneratorPreviewLayout.h"

#include "ProcessLog.h"
#include "Translation.h"
#include "image/gl/ImageLibraryOGL.h"

#include <wx/bitmap.h>
#include <wx/dcbuffer.h>
#include <wx/image.h>

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <vector>

namespace Veltrin
{

namespace
{

// Truncates instead of rounding: 0.5 gives 127.5 and so 127, while 1.0 gives 255. Only the low
// eight bits are kept, so a component outside 0 to 1 wraps around: 1.1 gives 280, which becomes
// 24.
unsigned char colourByte(const float component)
{
    return static_cast<unsigned char>(static_cast<std::uint32_t>(static_cast<int>(component * 255.0)) & 0xffu);
}

// Bytes per pixel of the textures a pattern can be made of: RGB, and RGBA
// with its alpha left out. Grey pictures have fewer than three bytes per
// pixel and float pictures no bytes to show: both count as unusable.
int componentsOf(const ci::image::bmp_image& image)
{
    if (image.getType() != ci::image::bmp_image::TYPE_UNSIGNED_BYTE)
        return 0;
    switch (image.getFormat())
    {
    case ci::image::bmp_image::FORMAT_RGB:
        return 3;
    case ci::image::bmp_image::FORMAT_RGBA:
        return 4;
    default:
        return 0;
    }
}

// The texture as an RGB toolkit image, or an invalid one when its pixel data
// do not hold three colour bytes for each of its width x height pixels.
wxImage textureImage(const ci::image::bmp_image& texture)
{
    const int components = componentsOf(texture);
    const int width = texture.getWidth();
    const int height = texture.getHeight();
    if (components == 0 || width <= 0 || height <= 0)
        return wxImage();
    // Multiplied as size_t, because the int product of two large sides could overflow.
    const std::size_t pixels = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    const std::vector<unsigned char>& bits = texture.getBits();
    // Dividing the buffer size avoids a second product that could overflow. A 2 x 2 RGBA picture
    // needs 16 bytes; with 15 of them, 15 / 4 is 3, fewer than its 4 pixels, and the texture is
    // refused. Surplus bytes are accepted.
    if (bits.size() / static_cast<std::size_t>(components) < pixels)
        return wxImage();

    // The false leaves the new image uncleared, which works because the loop writes every byte of
    // it.
    wxImage image(width, height, false);
    unsigned char* rgb = image.GetData();
    for (std::size_t i = 0; i < pixels; ++i)
    {
        // Pixels are read as tightly packed, with no padding between rows. The step is 3 or 4
        // bytes, so an alpha byte is stepped over.
        const unsigned char* source = bits.data() + i * static_cast<std::size_t>(components);
        rgb[3 * i] = source[0];
        rgb[3 * i + 1] = source[1];
        rgb[3 * i + 2] = source[2];
    }
    return image;
}

} // namespace

BridgeGeneratorControl::BridgeGeneratorControl(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                               const wxSize& size, long style, const wxString& name)
    : wxWindow(parent, id, pos, size, style, name)
{
    // wxAutoBufferedPaintDC requires this style. It also stops the system from erasing the
    // background, so draw has to cover the whole client area itself.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &BridgeGeneratorControl::onPaint, this);
    Bind(wxEVT_LEFT_DOWN, &BridgeGeneratorControl::onMouseLeftDown, this);
}

BridgeGeneratorControl::~BridgeGeneratorControl()
{
    Unbind(wxEVT_PAINT, &BridgeGeneratorControl::onPaint, this);
    Unbind(wxEVT_LEFT_DOWN, &BridgeGeneratorControl::onMouseLeftDown, this);
}

void BridgeGeneratorControl::worldToScreen(const ci::math::vec2<double>& point, const double scale,
                                           const ci::math::vec2<int>& offset, wxPoint& out) const
{
    const PreviewPixel pixel = previewWorldToScreen(point, scale, offset.x, offset.y, GetClientSize().y);
    out = wxPoint(pixel.x, pixel.y);
}

void BridgeGeneratorControl::onPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    draw(dc, GetClientSize());
}

void BridgeGeneratorControl::onMouseLeftDown(wxMouseEvent& event)
{
    // An empty m_fixRect contains no point, so a paint without a button needs no separate flag.
    // The callback is tested because calling an empty boost::function throws.
    if (m_fixRect.Contains(event.GetPosition()) && m_fixCallback)
        m_fixCallback();
    event.Skip();
}

// The solid brush is built first because every failure falls back to it. It is not stored in the
// cache: two materials may share a texture id yet differ in colour, and each must fall back to its
// own.
wxBrush BridgeGeneratorControl::areaBrush(const ci::heat_conduction_2d::Material& material)
{
    const wxBrush solid(wxColour(colourByte(material.m_color.x), colourByte(material.m_color.y),
                                 colourByte(material.m_color.z), 255),
                        wxBRUSHSTYLE_SOLID);
    const int id = material.m_iTextureID;
    if (id == -1 || !m_output.imageLibrary)
        return solid;
    const ci::image::bmp_image& texture = m_output.imageLibrary->getImage(id);
    if (texture.getWidth() == 0)
        return solid;

    const auto& slots = m_output.imageLibrary->getImages();
    // An id beyond the slots gets a default ImageID instead of an out-of-range read.
    const ci::image::ImageID imageId =
        id >= 0 && id < static_cast<int>(slots.size()) ? slots[static_cast<std::size_t>(id)].second : ci::image::ImageID();
    // A hit needs the same image and size, not just the same slot. An entry with an unusable brush
    // is a hit too and returns the solid colour, so the error below is logged when the entry is
    // made and not at every repaint.
    const auto cached = m_patternBrushes.find(id);
    if (cached != m_patternBrushes.end() && cached->second.image == imageId &&
        cached->second.width == texture.getWidth() && cached->second.height == texture.getHeight())
        return cached->second.brush.IsOk() ? cached->second.brush : solid;

    // A texture that cannot be read in full is remembered as unusable too.
    PatternBrush made{imageId, texture.getWidth(), texture.getHeight(), wxBrush()};
    const wxImage image = textureImage(texture);
    if (image.IsOk())
        made.brush = wxBrush(wxBitmap(image, -1, 1.0));
    else
        errorLog() << "Bridge preview: texture " << id << " has no RGB data for its " << texture.getWidth() << " x "
                   << texture.getHeight() << " pixels; its area is filled with the material's colour.\n";
    // Assignment replaces an outdated entry under the same id, which an insert would leave in
    // place.
    m_patternBrushes[id] = made;
    return made.brush.IsOk() ? made.brush : solid;
}

void BridgeGeneratorControl::draw(wxDC& dc, const wxSize& client)
{
    const int width = client.x;
    const int height = client.y;
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(GetBackgroundColour(), wxBRUSHSTYLE_SOLID));
    dc.SetTextForeground(GetForegroundColour());
    dc.DrawRectangle(0, 0, width, height);

    // Texture ids are looked up in one particular library, so brushes made from another are
    // dropped. The stored pointer is only compared, never followed.
    if (m_output.imageLibrary.get() != m_patternLibrary)
    {
        m_patternBrushes.clear();
        m_patternLibrary = m_output.imageLibrary.get();
    }

    m_textRects.clear();
    if (m_output.lines.empty())
    {
        // Emptied so that a click cannot hit the button of an earlier paint.
        m_fixRect = wxRect(0, 0, 0, 0);
        return;
    }

    dc.SetFont(wxFont(10, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false));

    const BridgeGeneratorPreviewLayout layout = BridgeGeneratorPreviewLayout::compute(m_output, width, height);
    const double scale = layout.scale;
    auto map = [&](const BridgeGeneratorOutput::Point& p)
    {
        const PreviewPixel pixel = previewWorldToScreen(p, scale, layout.offsetX, layout.offsetY, height);
        return wxPoint(pixel.x, pixel.y);
    };

    std::vector<wxPoint> mapped;
    mapped.reserve(m_output.lines.size());
    for (const auto& p : m_output.lines)
        mapped.push_back(map(p));

    dc.SetPen(*wxBLACK_PEN);
    // Points are taken in pairs, one segment each. Five points give the segments 0-1 and 2-3, and
    // the unpaired last one is ignored.
    for (std::size_t k = 0; 2 * k + 1 < mapped.size(); ++k)
        dc.DrawLine(mapped[2 * k], mapped[2 * k + 1]);

    std::vector<wxPoint> polygon;
    for (std::size_t i = 0; i < m_output.areaMaterials.size(); ++i)
    {
        std::size_t first = 0;
        std::size_t count = 0;
        if (!previewAreaOutline(m_output, i, first, count))
        {
            errorLog() << "Bridge preview: area " << i << " has no outline within the detail's "
                       << m_output.lines.size() << " line points; it is left unfilled.\n";
            continue;
        }
        // An outline is a run of consecutive line points: first 4 and count 4 take points 4 to 7.
        // Copying the mapped pixels makes fills and lines meet exactly.
        polygon.assign(mapped.begin() + static_cast<std::ptrdiff_t>(first),
                       mapped.begin() + static_cast<std::ptrdiff_t>(first + count));
        dc.SetBrush(areaBrush(m_output.areaMaterials[i].second));
        // The black pen is still selected, so the polygon's edge is drawn again on top of its
        // fill.
        dc.DrawPolygon(static_cast<int>(polygon.size()), polygon.data(), 0, 0, wxODDEVEN_RULE);
    }

    // Switching the labels off also leaves out the dimension lines, the warning and its button.
    if (!m_bDrawLabels)
    {
        m_fixRect = wxRect(0, 0, 0, 0);
        return;
    }

    dc.SetPen(*wxGREY_PEN);
    for (std::size_t k = 0; 2 * k + 1 < layout.dimensionPoints.size(); ++k)
        dc.DrawLine(map(layout.dimensionPoints[2 * k]), map(layout.dimensionPoints[2 * k + 1]));

    // The warning line and its button first: the texts of the drawing keep off them.
    std::vector<PreviewRect> taken;
    const wxString warning(m_output.warnings);
    // The spaces are measured with the text and so give the button its side margins.
    const wxString fix = " " + wxString(ci::Translation::getTranslation("FIX")) + " ";
    const wxSize warningExtent = warning.empty() ? wxSize() : dc.GetTextExtent(warning);
    const int warningX = previewWarningX(layout.fit, warningExtent.x);
    const int textY = previewWarningY(height);
    PreviewRect button;
    if (!warning.empty())
    {
        const wxSize fixExtent = dc.GetTextExtent(fix);
        button = previewFixRect(warningX, warningExtent.x, fixExtent.x, fixExtent.y, height);
        taken.push_back({warningX, textY, warningExtent.x, warningExtent.y});
        taken.push_back(button);
    }

    // Texts and measurements grow together: index i means the same label in labelTexts, in labels
    // and in the computed places. The dimension vectors follow the same rule.
    std::vector<wxString> labelTexts;
    std::vector<PreviewText> labels;
    for (const auto& [point, text] : m_output.labels)
    {
        labelTexts.emplace_back(text);
        const wxSize extent = dc.GetTextExtent(labelTexts.back());
        const wxPoint at = map(point);
        labels.push_back({{at.x, at.y}, extent.x, extent.y});
    }
    std::vector<wxString> dimensionTexts;
    std::vector<PreviewText> dimensions;
    if (m_unitsManager)
        for (const auto& dimension : m_output.dimensionLabels)
        {
            dimensionTexts.emplace_back(previewDimensionText(*m_unitsManager, dimension.length));
            const wxSize extent = dc.GetTextExtent(dimensionTexts.back());
            const wxPoint at = map(dimension.centre);
            dimensions.push_back({{at.x, at.y}, extent.x, extent.y});
        }
    std::vector<PreviewSegment> drawing;
    for (std::size_t k = 0; 2 * k + 1 < mapped.size(); ++k)
        drawing.push_back({{mapped[2 * k].x, mapped[2 * k].y}, {mapped[2 * k + 1].x, mapped[2 * k + 1].y}});
    const PreviewTextLayout texts = PreviewTextLayout::compute(labels, dimensions, width, height, taken, drawing);
    auto write = [&](const wxString& text, const PreviewText& measured, const PreviewTextPlace& place)
    {
        if (!place.shown)
            return;
        dc.DrawText(text, place.x, place.y);
        m_textRects.emplace_back(place.x, place.y, measured.width, measured.height);
    };
    for (std::size_t i = 0; i < labels.size(); ++i)
        write(labelTexts[i], labels[i], texts.labels[i]);
    for (std::size_t i = 0; i < dimensions.size(); ++i)
        write(dimensionTexts[i], dimensions[i], texts.dimensions[i]);

    if (warning.empty())
    {
        m_fixRect = wxRect(0, 0, 0, 0);
        return;
    }
    dc.SetTextForeground(wxColour(255, 0, 0));
    dc.DrawText(warning, warningX, textY);
    // The rectangle already listed in taken, so the painted button, the clickable area and the
    // space kept free of texts coincide.
    m_fixRect = wxRect(button.x, button.y, button.width, button.height);
    dc.SetBrush(*wxRED_BRUSH);
    dc.SetPen(*wxBLACK_PEN);
    dc.DrawRoundedRectangle(m_fixRect, 2);
    dc.SetTextForeground(*wxBLACK);
    dc.DrawText(fix, m_fixRect.x, textY);
}

} // namespace Veltrin
