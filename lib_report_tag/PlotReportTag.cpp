/*
 * Draws a plot as a picture in rich text or live with OpenGL in a label, leaving the plotting
 * itself to PlotDescriptorGUIControl. The picture size comes from the tag's options, with defaults
 * and limits that the option descriptors repeat. toRichText renders once into a bitmap and keeps
 * nothing. renderGL holds on to the plot input and its precomputation in m_cache, and reuses them
 * while position and seed stay the same.
 */
#include "PlotReportTag.h"

#include "ReportTagLayout.h"

#include "Translation.h"
#include "parameter/Parameters.h"
#include "rendering/OGLText.h"
#include "wxTorviParamsPanel/ParamDescriptorGUI/PlotDescriptorGUIControl.h"

#include <boost/make_shared.hpp>

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/richtext/richtextctrl.h>

#include <algorithm>

namespace Veltrin
{

namespace
{

using TorviKastelworksWidgets::PlotDescriptorGUIControl;
using TorviKastelworksWidgets::PlotDescriptorGUIControlInput;
using TorviKastelworksWidgets::PlotDescriptorGUIControlPrecomputation;

void pictureSize(const ReportTagOptions& options, int& width, int& height)
{
    // The defaults stand when an option is absent.
    width = 500;
    height = 350;
    for (const auto& [name, value] : options)
    {
        if (name == L"width")
            parseReportOptionInt(value, width);
        else if (name == L"height")
            parseReportOptionInt(value, height);
    }
    // Limiting after the loop covers defaults and parsed values alike: 10 becomes 64 and 5000
    // becomes 2048, so the bitmap never gets a zero or negative side.
    width = std::clamp(width, 64, 2048);
    height = std::clamp(height, 64, 2048);
}

void printImage(wxRichTextCtrl* control, const boost::any& value,
                const boost::shared_ptr<ci::UnitsManager>& unitsManager, int width, int height)
{
    wxBitmap bitmap(width, height);
    {
        // The inner block ends the life of the memory DC before ConvertToImage reads the bitmap,
        // which should not be selected into a DC by then. The white rectangle is needed because a
        // new bitmap has undefined content.
        wxMemoryDC dc(bitmap);
        dc.SetBrush(*wxWHITE_BRUSH);
        dc.SetPen(*wxWHITE_PEN);
        dc.DrawRectangle(0, 0, width, height);
        const auto input = boost::make_shared<PlotDescriptorGUIControlInput>(value);
        PlotDescriptorGUIControl::render(&dc, wxRect(0, 0, width, height), input, unitsManager,
                                         boost::shared_ptr<PlotDescriptorGUIControlPrecomputation>());
    }
    wxImage image = bitmap.ConvertToImage();
    frameReportPicture(image);
    writeReportPicture(control, image, width, wxRichTextAttr());
}

} // namespace

// Neither font nor value matters for the size. The scale is applied after the limits, so 2048 at
// scale 2 gives 4096.
void PlotReportTag::getRenderSize(const ReportTagOptions& options, const ReportTagFont& /*font*/, double scale,
                                  float /*a*/, float /*b*/, float& width, float& height) const
{
    int w = 0;
    int h = 0;
    pictureSize(options, w, h);
    width = static_cast<float>(static_cast<double>(w) * scale);
    height = static_cast<float>(static_cast<double>(h) * scale);
}

void PlotReportTag::getOptionsParamDescriptors(ci::DescriptorList& descriptors, bool /*forReport*/) const
{
    // The "bind" names, defaults and limits mirror those in pictureSize and have to be changed
    // together with them.
    const auto sizeOption = [](const char* name, const char* bind, int defaultValue)
    {
        ci::ParameterMap d;
        d["name"] = std::wstring(ci::Translation::getTranslation(name));
        d["bind"] = std::string(bind);
        d["type"] = std::string("int");
        d["default"] = defaultValue;
        d["min"] = 64;
        d["max"] = 2048;
        return d;
    };
    descriptors = {sizeOption("Width", "width", 500), sizeOption("Height", "height", 350)};
}

void PlotReportTag::toRichText(wxRichTextCtrl* control, const ReportTagOptions& options) const
{
    if (control == nullptr)
        return;
    const long p = replaceReportTagText(control);
    float width = 0.0f;
    float height = 0.0f;
    // An empty font will do, as the size does not depend on it, and scale 1 gives the picture its
    // plain option size.
    getRenderSize(options, ReportTagFont(), 1.0, 0.0f, 0.0f, width, height);
    printImage(control, m_value, m_unitsManager, static_cast<int>(width), static_cast<int>(height));
    // An image takes up one position in the rich text, so the insertion point ends right behind
    // it.
    control->SetInsertionPoint(p + 1);
}

void PlotReportTag::renderGL(const ReportTagOptions& options, double currentTime, float x, float y, float z,
                             const ReportTagFont& font, double scale) const
{
    if (!font)
        return;
    // Comes first because the seed check below reads m_cache, which may still be null.
    bool reuse = m_bGLValid && m_cache && x == m_cache->x && y == m_cache->y;
    if (reuse)
    {
        // The seed stamps the plot's content; without one the content may
        // have changed at any time.
        const int* seed = nullptr;
        if (const auto* map = boost::any_cast<ci::ParameterMap>(&m_value))
        {
            const auto it = map->find("__seed__");
            if (it != map->end())
                seed = boost::any_cast<int>(&it->second);
        }
        // A value that is no map, a missing seed or one that is not an int leaves the pointer
        // null, and the plot is built again on each draw.
        reuse = seed != nullptr && *seed == m_cache->input->m_iSeed;
    }
    // `reuse` was settled above, so raising the flag here affects only later draws. Once the flag
    // is cleared, the next draw rebuilds.
    const_cast<PlotReportTag*>(this)->m_bGLValid = true;
    if (!reuse)
    {
        ++m_cacheBuilds;
        // Input, precomputation and position are replaced as one, so results computed for an older
        // input are not carried over.
        m_cache = boost::make_shared<PlotLabelCache>(
            PlotLabelCache{boost::make_shared<PlotDescriptorGUIControlInput>(m_value),
                           boost::make_shared<PlotDescriptorGUIControlPrecomputation>(), x, y});
    }
    float width = 0.0f;
    float height = 0.0f;
    getRenderSize(options, font, 1.0, z, 0.0f, width, height);
    // The rectangle is cut to whole numbers and holds the size at scale 1; the scale goes to the
    // control separately.
    const wxRect rect(static_cast<int>(x), static_cast<int>(y), static_cast<int>(width), static_cast<int>(height));
    PlotDescriptorGUIControl::renderGL(rect, m_cache->input, m_unitsManager, *font, currentTime,
                                       m_cache->layout, scale);
}

} // namespace Veltrin
