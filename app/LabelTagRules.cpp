/*
 * Handles report tags as plain text, with no window and no state kept between calls. An option
 * edit passes through a chain: findTagBrackets places the tag, tagOptionValues turns the text
 * between the brackets into starting values, rewrittenTagText writes the accepted ones, and
 * replaceBetweenBrackets splices the result in. The other functions decide whether, where and how
 * a picked tag is added.
 */
#include "LabelTagRules.h"

#include "ReportTag.h"

#include "StringUtils.h"
#include "parameter/Descriptors.h"
#include "parameter/ParameterComparison.h"

namespace Veltrin
{

namespace
{
bool lineEnd(wchar_t c)
{
    return c == L'\n' || c == L'\r';
}
} // namespace

std::optional<TagBrackets> findTagBrackets(const std::wstring& text, long caret)
{
    const long last = static_cast<long>(text.size());
    if (caret < 0 || caret > last)
        return std::nullopt;

    TagBrackets brackets;
    // Signed, because the backward walk may reach -1 before it stops. In "a<b>c" a caret at 2
    // gives open 1 and close 3.
    long p = caret;
    for (;; --p)
    {
        if (p < 0 || p >= last || lineEnd(text[std::size_t(p)]))
            return std::nullopt;
        if (text[std::size_t(p)] == L'<')
            break;
    }
    brackets.open = p;

    for (p = caret;; ++p)
    {
        if (p >= last || lineEnd(text[std::size_t(p)]))
            return std::nullopt;
        if (text[std::size_t(p)] == L'>')
            break;
    }
    brackets.close = p;
    return brackets;
}

std::optional<std::string> taggableTarget(const std::vector<std::string>& binds,
                                          const boost::function<const void*(const std::string&)>& fieldOf,
                                          const void* remembered)
{
    // fieldOf answers null for a field the panel lacks, so a null remembered field would match the
    // first such bind.
    if (remembered == nullptr || !fieldOf)
        return std::nullopt;
    for (const std::string& bind : binds)
        if (fieldOf(bind) == remembered)
            return bind;
    return std::nullopt;
}

ci::ParameterMap tagOptionValues(const ReportTag& tag, const ci::DescriptorList& descriptors,
                                 const std::wstring& bracketed)
{
    ci::ParameterMap values;
    // The defaults go in first, since the options read below must win over them.
    ci::makeDefault(values, descriptors, false, true);
    const std::size_t question = bracketed.find(L'?');
    if (question != std::wstring::npos)
    {
        std::string options;
        ci::stdStringToUTF8(bracketed.substr(question + 1), options);
        tag.optionsStringToParams(options, false, values);
    }
    return values;
}

std::optional<std::wstring> rewrittenTagText(const ReportTag& tag, const ci::DescriptorList& descriptors,
                                             const ci::ParameterMap& start, const ci::ParameterMap& accepted)
{
    if (ci::equal(start, accepted, descriptors, false))
        return std::nullopt;
    // Numbers are written in the C locale, whatever the user's locale.
    std::string options;
    tag.optionsParamsToString(accepted, false, options);
    std::wstring wideOptions;
    ci::UTF8ToStdString(options, wideOptions);
    return tag.getTag() + L"?" + wideOptions;
}

std::wstring replaceBetweenBrackets(const std::wstring& text, const TagBrackets& brackets,
                                    const std::wstring& inner)
{
    const auto open = std::size_t(brackets.open);
    const auto close = std::size_t(brackets.close);
    // Both brackets survive: "a<b>c" with open 1, close 3 and inner "x" joins "a<", "x" and ">c".
    // The positions must come from this same text; substr throws when one lies beyond its end.
    return text.substr(0, open + 1) + inner + text.substr(close);
}

bool tagToolEnabled(std::size_t selectedLabels, const std::string& kind)
{
    return selectedLabels == 1 && (kind == "__screen__" || kind == "__world__" || kind == "__world_directed__");
}

PickedTag pickedTag(const std::string& target, const std::wstring& value, const std::wstring& labelName,
                    const std::wstring& tagText, const std::wstring& tagDisplayName)
{
    PickedTag picked;
    // In every other case the name stays unset, which tells the caller to leave the label's name
    // alone.
    if (target == "text" && value.empty() && labelName.empty())
        picked.name = tagDisplayName;
    picked.value = value + L"<" + tagText + L">";
    return picked;
}

} // namespace Veltrin
