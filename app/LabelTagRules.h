#pragma once

// The rules of the label tool's tag commands, free of windows: where the tag
// under a caret lies, which label field a tag goes to, how a tag's options are
// written back, and when the tag tool applies.

#include "parameter/ParameterMap.h"

#include <boost/function.hpp>

#include <optional>
#include <string>
#include <vector>

namespace Veltrin
{

class ReportTag;

// The positions of the "<" and ">" around a caret.
struct TagBrackets
{
    long open = 0;
    long close = 0;
};

// The brackets around `caret` in a field holding `text`. The opening bracket
// is searched from the character just after the caret backwards, the closing
// one from there forwards; either search stops without success at a line
// end or at an end of the text. The character at `caret` itself counts for
// both, so a caret just before a "<" finds that tag.
std::optional<TagBrackets> findTagBrackets(const std::wstring& text, long caret);

// The first of `binds` whose current field (`fieldOf`, null when the panel
// has none) is the remembered focused field; none without a remembered field.
std::optional<std::string> taggableTarget(const std::vector<std::string>& binds,
                                          const boost::function<const void*(const std::string&)>& fieldOf,
                                          const void* remembered);

// The option values a tag's option dialog starts from: the descriptors'
// defaults, with the options after the first "?" of `bracketed` (the text
// between the brackets) read over them.
ci::ParameterMap tagOptionValues(const ReportTag& tag, const ci::DescriptorList& descriptors,
                                 const std::wstring& bracketed);

// The new text between the brackets after the option dialog answered OK with
// `accepted`: the tag's full name, "?" and the option string; none when the
// values are those the dialog started from.
std::optional<std::wstring> rewrittenTagText(const ReportTag& tag, const ci::DescriptorList& descriptors,
                                             const ci::ParameterMap& start, const ci::ParameterMap& accepted);

// `text` with the characters strictly between the brackets replaced by `inner`.
std::wstring replaceBetweenBrackets(const std::wstring& text, const TagBrackets& brackets,
                                    const std::wstring& inner);

// Whether the tag tool applies: one selected label of the screen, world or
// directed kind (`kind` is its "__descriptor_name__").
bool tagToolEnabled(std::size_t selectedLabels, const std::string& kind);

// What a tag picked in the browser does to a label: the new value of the
// target field and, when the label has neither text nor name yet, the name it
// takes (the tag's display name).
struct PickedTag
{
    std::wstring value;
    std::optional<std::wstring> name;
};
PickedTag pickedTag(const std::string& target, const std::wstring& value, const std::wstring& labelName,
                    const std::wstring& tagText, const std::wstring& tagDisplayName);

} // namespace Veltrin
