#pragma once

// The fixed tag "date": the date, the time or both, read from the clock each
// time the tag is printed or drawn, with a strftime-style "format" option.

#include "TextReportTag.h"

#include <functional>

class wxDateTime;

namespace Veltrin
{

class DateReportTag : public TextReportTag
{
public:
    using Clock = std::function<wxDateTime()>;

    DateReportTag(const std::wstring& parentTag, const std::vector<std::wstring>& parentVariants,
                  const boost::shared_ptr<ci::UnitsManager>& unitsManager);
    DateReportTag(const DateReportTag& other);
    ~DateReportTag() override;

    boost::shared_ptr<ReportTag> clone() const override;
    void getName(std::wstring& name) const override;
    // The one "Format" choice, whatever `forReport`.
    void getOptionsParamDescriptors(ci::DescriptorList& descriptors, bool forReport) const override;
    // The current time in the last "format" option (day/month/year without
    // one), in the local time zone; always true.
    bool getText(const boost::any& value, const ci::ParameterMap& descriptor, const ReportTagOptions& options,
                 wxString& text, bool withUnit) const override;
    using TextReportTag::getText;

    // Where the tags read the time; an empty clock restores the system's.
    // Set by tests only, before they print.
    static void setClock(const Clock& clock);

private:
    static Clock& clock();
};

} // namespace Veltrin
