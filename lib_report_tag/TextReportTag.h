#pragma once

// The tag that prints one described value as a line of text: numbers limited,
// converted into the current unit set and printed with the descriptor's format
// or the option's figures, followed by their unit; flags, vectors, texts and
// choices. It writes the text into a rich-text report in the style of the tag
// it replaces and draws it with the bitmap font inside a label. The date and
// the table tags reuse its value-to-text rule.

#include "LabelReportTag.h"

class wxString;

namespace Veltrin
{

class TextReportTag : public ValueReportTag<TextReportTag>
{
public:
    TextReportTag() = default;
    using ValueReportTag::ValueReportTag;
    TextReportTag(const TextReportTag& other) = default;
    TextReportTag& operator=(const TextReportTag& other) = default;
    ~TextReportTag() override;

    void toRichText(wxRichTextCtrl* control, const ReportTagOptions& options) const override;
    void renderGL(const ReportTagOptions& options, double currentTime, float x, float y, float z,
                  const ReportTagFont& font, double scale) const override;
    // Width and height of the text block in font pixels times the scale.
    void getRenderSize(const ReportTagOptions& options, const ReportTagFont& font, double scale, float a,
                       float b, float& width, float& height) const override;
    // "Unit" and "Figures" for float and double values; nothing for others.
    void getOptionsParamDescriptors(ci::DescriptorList& descriptors, bool forReport) const override;

    // A label shows this tag's text in place of the occurrence.
    virtual bool replaceTextOnRender() const;
    // The tag's own text; "-" when it cannot be printed.
    virtual void getText(wxString& text, const ReportTagOptions& options) const;
    // The text of any value by its descriptor's "type"; false for an empty
    // value, a text value of another type and an unknown type (the text is
    // then left as it was). `withUnit` appends the unit after a space.
    virtual bool getText(const boost::any& value, const ci::ParameterMap& descriptor,
                         const ReportTagOptions& options, wxString& text, bool withUnit) const;
};

} // namespace Veltrin
