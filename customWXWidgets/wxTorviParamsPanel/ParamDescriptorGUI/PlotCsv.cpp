#include "wxTorviParamsPanel/ParamDescriptorGUI/PlotCsv.h"

#include "wxTorviParamsPanel/ParamDescriptorGUI/PlotDescriptorGUIControlInput.h"

#include "file/ReplacingFile.h"

#include <wx/string.h>

#include <algorithm>
#include <locale>
#include <sstream>

namespace TorviKastelworksWidgets
{

namespace plot_csv_detail
{

// In the locale's multibyte encoding, as the user's other tools read it; in
// UTF-8 when the text has characters that encoding lacks.
std::string narrowText(const std::wstring& text)
{
    if (text.empty())
        return {};
    const wxCharBuffer local = wxConvLibc.cWC2MB(text.c_str());
    if (local.data() != nullptr && local.length() > 0)
        return std::string(local.data(), local.length());
    const wxScopedCharBuffer utf8 = wxString(text).utf8_str();
    return std::string(utf8.data(), utf8.length());
}

void appendCell(std::string& line, const std::string& text, bool first)
{
    if (!first)
        line += ',';
    line += '"';
    for (const char c : text)
    {
        if (c == '"')
            line += '"';
        line += c;
    }
    line += '"';
}

std::string number(float value)
{
    std::ostringstream stream;
    stream.imbue(std::locale::classic());
    stream << value;
    return stream.str();
}

} // namespace plot_csv_detail

std::string plotCsvText(const PlotDescriptorGUIControlInput& input)
{
    std::string text;
    if (!input.m_legends.empty())
    {
        bool first = true;
        for (const PlotDescriptorGUIControlLegend& legend : input.m_legends)
        {
            const std::string name = plot_csv_detail::narrowText(legend.m_value);
            plot_csv_detail::appendCell(text, name + " X", first);
            plot_csv_detail::appendCell(text, name + " Y", false);
            first = false;
        }
        text += '\n';
    }
    std::size_t lines = 0;
    for (const PlotDescriptorGUIControlCurve& curve : input.m_curves)
        lines = std::max(lines, curve.m_points.size());
    for (std::size_t i = 0; i < lines; ++i)
    {
        bool first = true;
        for (const PlotDescriptorGUIControlCurve& curve : input.m_curves)
        {
            if (i < curve.m_points.size())
            {
                plot_csv_detail::appendCell(text, plot_csv_detail::number(curve.m_points[i].x), first);
                plot_csv_detail::appendCell(text, plot_csv_detail::number(curve.m_points[i].y), false);
            }
            else
            {
                plot_csv_detail::appendCell(text, {}, first);
                plot_csv_detail::appendCell(text, {}, false);
            }
            first = false;
        }
        text += '\n';
    }
    return text;
}

bool writePlotCsv(const PlotDescriptorGUIControlInput& input, const std::string& path)
{
    ci::ReplacingFile file(path, ci::ReplacingFile::Permissions::KeepTarget);
    return file.open() && file.write(plotCsvText(input)) && file.commit();
}

} // namespace TorviKastelworksWidgets
