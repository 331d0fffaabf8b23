/*
 * Supplies the text tag's own value as printable text, and the options that can change how it
 * prints. The short getText hands the stored value and descriptor to the general overload and puts
 * a dash in place of a failure or an empty result, so measuring and drawing get some text to work
 * with. Numbers with a fraction offer a unit and a figure count, which numberText reads back under
 * the keys "unit" and "f".
 */
#include "TextReportTag.h"

#include "Translation.h"
#include "parameter/Descriptors.h"
#include "parameter/Parameters.h"

#include <boost/make_shared.hpp>

#include <wx/string.h>

namespace Veltrin
{

TextReportTag::~TextReportTag() = default;

bool TextReportTag::replaceTextOnRender() const
{
    return true;
}

void TextReportTag::getText(wxString& text, const ReportTagOptions& options) const
{
    if (!getText(m_value, m_descriptor, options, text, true) || text.empty())
        text = wxS("-");
}

void TextReportTag::getOptionsParamDescriptors(ci::DescriptorList& descriptors, bool /*forReport*/) const
{
    const std::string type = ci::descriptorText(m_descriptor, "type");
    if (type != "float" && type != "double")
        return;

    std::wstring unit;
    ci::get_param("unit", m_descriptor, unit);
    ci::ParameterMap unitOption;
    unitOption["name"] = std::wstring(ci::Translation::getTranslation("Unit"));
    unitOption["bind"] = std::string("unit");
    unitOption["type"] = std::string("string");
    unitOption["default"] = unit;

    // The figures the descriptor's own format shows: "%.N..." with N from 1
    // to 9; two otherwise.
    std::wstring format;
    ci::get_param("format", m_descriptor, format);
    std::string figures = "2";
    // "%.3f" preselects "3"; "%.0f" and "%5.2f" do not match and keep "2".
    if (format.size() >= 3 && format.compare(0, 2, L"%.") == 0 && format[2] >= L'1' && format[2] <= L'9')
        figures = std::string(1, static_cast<char>(format[2]));

    ci::ChoiceList choices;
    for (int n = 1; n <= 10; ++n)
        choices.emplace_back(std::to_wstring(n), std::to_string(n));
    choices.emplace_back(ci::Translation::getTranslation("ISO 10077-2 rounded"), "10077_rounded");
    choices.emplace_back(ci::Translation::getTranslation("ISO 10077-2 truncated"), "10077_truncated");

    ci::ParameterMap figuresOption;
    figuresOption["name"] = std::wstring(ci::Translation::getTranslation("Figures"));
    figuresOption["bind"] = std::string("f");
    figuresOption["type"] = std::string("choice");
    figuresOption["default"] = figures;
    figuresOption["choices"] = choices;

    // Replaces whatever the list held, whereas the early return above leaves it untouched.
    descriptors = {unitOption, figuresOption};
}

} // namespace Veltrin
