#pragma once

// Small fixtures of the report-tag tests: descriptors written out in full and
// a tag whose option descriptors the test chooses.

#include "ReportTag.h"
#include "TextReportTag.h"

#include "parameter/ParameterMap.h"

#include <boost/make_shared.hpp>

#include <string>
#include <vector>

namespace report_tag_test
{

inline ci::ParameterMap descriptor(const std::string& type, const std::wstring& tag = L"value",
                                   const std::wstring& unit = L"", const std::wstring& format = L"")
{
    ci::ParameterMap d;
    d["type"] = type;
    d["bind"] = std::string("value");
    d["name"] = std::wstring(L"Value");
    d["__tag__"] = tag;
    if (!unit.empty())
        d["unit"] = unit;
    if (!format.empty())
        d["format"] = format;
    return d;
}

inline ci::ParameterMap option(const std::string& bind, const std::string& type)
{
    ci::ParameterMap d;
    d["bind"] = bind;
    d["type"] = type;
    return d;
}

// A tag whose option descriptors are given; it prints nothing.
class OptionsTag : public Veltrin::ReportTag
{
public:
    explicit OptionsTag(ci::DescriptorList options) : m_options(std::move(options)) {}

    boost::shared_ptr<Veltrin::ReportTag> clone() const override
    {
        return boost::make_shared<OptionsTag>(*this);
    }
    void toRichText(wxRichTextCtrl*, const Veltrin::ReportTagOptions&) const override {}
    void getName(std::wstring& name) const override { name = L"options"; }
    void getOptionsParamDescriptors(ci::DescriptorList& descriptors, bool) const override
    {
        descriptors = m_options;
    }

private:
    ci::DescriptorList m_options;
};

} // namespace report_tag_test
