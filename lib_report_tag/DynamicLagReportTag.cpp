/*
 * Shows dynamic lag results as charts and a table. The table is always delegated to a tag that the
 * factory makes from the results' parameter map: toRichText makes a fresh one for each print and
 * writes it after the charts, while renderGL and getRenderSize share one kept in m_cache. The
 * charts are drawn only for reports, through a bitmap. The drawing methods go through
 * tableTagReady, which rebuilds the cached table once m_bGLValid has been cleared.
 */
#include "DynamicLagReportTag.h"

#include "ReportTagFactory.h"
#include "ReportTagLayout.h"

#include "Translation.h"
#include "heat_conduction_2d/DynamicLagResults.h"
#include "parameter/Parameters.h"
#include "wxTorviHC2DDynamicLag/TorviHC2DDynamicLagResultsControl.h"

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

using Results = ci::heat_conduction_2d::DynamicLagResults;

// The pointer form of any_cast gives null for an empty value or another type instead of throwing.
// The result is borrowed from the shared pointer inside `value` and must not outlive it.
const Results* resultsOf(const boost::any& value)
{
    const auto* held = boost::any_cast<boost::shared_ptr<Results>>(&value);
    return held == nullptr ? nullptr : held->get();
}

void printImage(wxRichTextCtrl* control, const wxRichTextAttr& style, const Results& results,
                const boost::shared_ptr<ci::UnitsManager>& unitsManager, int index, int width, int height)
{
    wxBitmap bitmap(width, height);
    {
        // The inner scope ends the device context, which releases the bitmap before it is
        // converted to an image.
        wxMemoryDC dc(bitmap);
        if (style.HasFont())
            dc.SetFont(style.GetFont());
        // A new bitmap has no defined content, so it is painted white first; the pen is white too,
        // or the rectangle would get an outline.
        dc.SetBrush(*wxWHITE_BRUSH);
        dc.SetPen(*wxWHITE_PEN);
        dc.DrawRectangle(0, 0, width, height);
        TorviKastelworksWidgets::TorviHC2DDynamicLagResultsControl::render(&dc, wxRect(0, 0, width, height),
                                                                           &results, unitsManager, index);
    }
    wxImage image = bitmap.ConvertToImage();
    frameReportPicture(image);
    writeReportPicture(control, image, width, wxRichTextAttr());
}

} // namespace

void DynamicLagReportTag::getOptionsParamDescriptors(ci::DescriptorList& descriptors, bool /*forReport*/) const
{
    const auto sizeOption = [](const char* name, const char* bind, int defaultValue)
    {
        ci::ParameterMap d;
        d["bind"] = std::string(bind);
        d["name"] = std::wstring(ci::Translation::getTranslation(name));
        d["type"] = std::string("int");
        d["default"] = defaultValue;
        d["min"] = 100;
        d["max"] = 1000;
        return d;
    };
    const auto graphOption = [](const char* name, const char* bind)
    {
        ci::ParameterMap d;
        d["bind"] = std::string(bind);
        d["name"] = std::wstring(ci::Translation::getTranslation(name));
        d["type"] = std::string("choice");
        d["default"] = std::string("no");
        d["choices"] = ci::ChoiceList{{L"Yes", "yes"}, {L"No", "no"}};
        return d;
    };
    // The sizes repeat the starting values in toRichText. The limits of 100 to 1000 are narrower
    // than the clamp applied there.
    descriptors = {sizeOption("Width", "width", 500),     sizeOption("Height", "height", 350),
                   graphOption("Z11 graph", "z11_graph"), graphOption("Z12 graph", "z12_graph"),
                   graphOption("Z21 graph", "z21_graph"), graphOption("Z22 graph", "z22_graph")};
}

ci::ParameterMap DynamicLagReportTag::getResultsDescriptor()
{
    ci::ParameterMap d;
    d["name"] = std::wstring(ci::Translation::getTranslation("Thermal Lag Results"));
    d["bind"] = std::string("lag_results");
    d["type"] = std::string("parameter_map");
    // The results describe their own entries, so the table's rows follow that class and not a list
    // kept here.
    d["parameter_map"] = Results::getParameterDescriptors();
    return d;
}

boost::shared_ptr<ReportTag> DynamicLagReportTag::makeTableTag() const
{
    const Results* results = resultsOf(m_value);
    if (results == nullptr)
        return {};
    ci::ParameterMap map;
    results->toParameterMap(map);
    boost::shared_ptr<ReportTag> tag;
    // The map is copied into the boost::any, and the tag gets an empty parent name and no
    // variants.
    if (!ReportTagFactory::createTag(std::wstring(), std::vector<std::wstring>(), m_unitsManager,
                                     boost::any(map), getResultsDescriptor(), tag))
        return {};
    return tag;
}

void DynamicLagReportTag::toRichText(wxRichTextCtrl* control, const ReportTagOptions& options) const
{
    if (control == nullptr)
        return;
    wxRichTextAttr style;
    // Runs before the results are looked up, so it takes effect even when there is nothing to
    // print. `p` is the position from which the pictures are counted.
    const long p = replaceReportTagText(control, &style);

    int width = 500;
    int height = 350;
    // Without options only the Z11 chart is printed, at 500 by 350.
    bool graphs[4] = {true, false, false, false};
    static const wchar_t* const graphNames[4] = {L"z11_graph", L"z12_graph", L"z21_graph", L"z22_graph"};
    for (const auto& [name, value] : options)
    {
        if (name == L"width")
            parseReportOptionInt(value, width);
        else if (name == L"height")
            parseReportOptionInt(value, height);
        for (int g = 0; g < 4; ++g)
            if (name == graphNames[g])
                graphs[g] = value == L"yes";
    }
    if (!options.empty())
    {
        // Option text may hold any number: a width of 5000 becomes 2048 and one of 10 becomes 64,
        // which bounds the bitmap made for each chart.
        width = std::clamp(width, 64, 2048);
        height = std::clamp(height, 64, 2048);
    }

    const Results* results = resultsOf(m_value);
    if (results == nullptr)
        return;
    int pictures = 0;
    for (int g = 0; g < 4; ++g)
    {
        if (!graphs[g])
            continue;
        printImage(control, style, *results, m_unitsManager, g, width, height);
        ++pictures;
        // A picture takes one position in the control. With Z11 and Z21 chosen the insertion point
        // moves to p + 1 and p + 2, the line break goes in at p + 2, and the table starts at p +
        // 3.
        control->SetInsertionPoint(p + pictures);
    }
    if (pictures > 0)
    {
        control->WriteText(wxS("\n"));
        control->SetInsertionPoint(p + pictures + 1);
    }
    const boost::shared_ptr<ReportTag> table = makeTableTag();
    if (!table)
        return;
    table->toRichText(control, options);
    // The table's length is not known here, so the position is read back after it has been
    // written.
    const long at = control->GetInsertionPoint();
    control->WriteText(wxS("\n"));
    control->SetInsertionPoint(at + 1);
}

bool DynamicLagReportTag::initCache() const
{
    // Replaces the old table even when no new one can be made, so a stale table is not kept once
    // the results are gone.
    m_cache = makeTableTag();
    if (m_cache)
        ++m_cacheBuilds;
    return static_cast<bool>(m_cache);
}

bool DynamicLagReportTag::tableTagReady() const
{
    if (m_cache && m_bGLValid)
        return true;
    if (!initCache())
        return false;
    // A new table tag does not know this tag's colours, so they are handed over before it is used.
    // The flag is set only after success; without results the next call tries again.
    m_cache->setGLColors(m_foregroundColor, m_backgroundColor, m_borderColor);
    const_cast<DynamicLagReportTag*>(this)->m_bGLValid = true;
    return true;
}

void DynamicLagReportTag::renderGL(const ReportTagOptions& options, double currentTime, float x, float y,
                                   float z, const ReportTagFont& font, double scale) const
{
    if (!tableTagReady())
        return;
    m_cache->renderGL(options, currentTime, x, y, z, font, scale);
}

void DynamicLagReportTag::getRenderSize(const ReportTagOptions& options, const ReportTagFont& font,
                                        double scale, float a, float /*b*/, float& width, float& height) const
{
    // Without results `width` and `height` keep the values the caller passed in.
    if (!tableTagReady())
        return;
    // The last size argument is not passed on; the table gets 0 as its extra height.
    m_cache->getRenderSize(options, font, scale, a, 0.0f, width, height);
}

} // namespace Veltrin
