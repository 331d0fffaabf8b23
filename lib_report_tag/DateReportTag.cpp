/*
 * Prints the current time as text. The tag carries no value of its own: getText ignores the value
 * and descriptor it is given, takes the time from the replaceable clock or the system, and formats
 * it with the "format" option that the descriptor list offers as a choice.
 */
#include "DateReportTag.h"

#include "Translation.h"
#include "parameter/Descriptors.h"

#include <boost/make_shared.hpp>

#include <wx/datetime.h>
#include <wx/string.h>

namespace Veltrin
{

DateReportTag::DateReportTag(const std::wstring& parentTag, const std::vector<std::wstring>& parentVariants,
                             const boost::shared_ptr<ci::UnitsManager>& unitsManager)
    : TextReportTag(parentTag, parentVariants, unitsManager, boost::any(), ci::ParameterMap())
{
    initTag(L"date", parentVariants);
}

DateReportTag::DateReportTag(const DateReportTag& other) = default;

DateReportTag::~DateReportTag() = default;

boost::shared_ptr<ReportTag> DateReportTag::clone() const
{
    return boost::make_shared<DateReportTag>(*this);
}

void DateReportTag::getName(std::wstring& name) const
{
    name = ci::Translation::getTranslation("Date");
}

void DateReportTag::getOptionsParamDescriptors(ci::DescriptorList& descriptors, bool /*forReport*/) const
{
    // Each pair is the label shown and the strftime format stored. "%X" and "%c" follow the
    // locale, while the first two fix the order of day and month.
    const ci::ChoiceList choices{{L"Date (dd/mm/yyyy)", "%d/%m/%Y"},
                                 {L"Date (mm/dd/yyyy)", "%m/%d/%Y"},
                                 {L"Time (h:m:s)", "%X"},
                                 {L"Date and time", "%c"}};
    ci::ParameterMap format;
    format["name"] = std::wstring(ci::Translation::getTranslation("Format"));
    format["bind"] = std::string("format");
    format["type"] = std::string("choice");
    format["choices"] = choices;
    // The same format getText falls back on, so an untouched option and a missing one print alike.
    format["default"] = std::string("%d/%m/%Y");
    descriptors = {format};
}

bool DateReportTag::getText(const boost::any& /*value*/, const ci::ParameterMap& /*descriptor*/,
                            const ReportTagOptions& options, wxString& text, bool /*withUnit*/) const
{
    std::wstring format = L"%d/%m/%Y";
    // The loop runs to the end, so the last of several "format" entries counts.
    for (const auto& [name, value] : options)
        if (name == L"format")
            format = value;
    const Clock& now = clock();
    // An empty std::function tests false, which selects the system time.
    const wxDateTime time = now ? now() : wxDateTime::Now();
    // wxDateTime::Format asserts on an empty format; the empty text is what
    // it would mean (and what reports and labels show as "-").
    text = format.empty() ? wxString() : time.Format(format, wxDateTime::Local);
    return true;
}

void DateReportTag::setClock(const Clock& clock)
{
    // The qualification is needed because the parameter hides the function of the same name.
    DateReportTag::clock() = clock;
}

DateReportTag::Clock& DateReportTag::clock()
{
    // The seam of the tests; the GUI thread alone reads and writes it.
    static Clock instance;
    return instance;
}

} // namespace Veltrin
