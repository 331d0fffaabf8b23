/*
 * Holds the part of a tag node that does not depend on what the tag shows: naming, deep copying,
 * releasing GL objects down the tree and turning option values into text and back. A node is built
 * with its parent's full name in m_tag, and initTag then extends that name and derives the
 * variants, so a parent has to be named before its children. Both option conversions start from
 * the list that the virtual getOptionsParamDescriptors fills, so a subclass's descriptors decide
 * which keys are written, which are accepted and as what type. The drawing and measuring methods
 * here are neutral defaults.
 */
#include "ReportTag.h"

#include "StringUtils.h"
#include "parameter/Descriptors.h"
#include "parameter/Parameters.h"

#include <boost/type_traits/integral_constant.hpp>

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace Veltrin
{

namespace
{

bool holdsFloating(const boost::any& value)
{
    // An empty any reports the type void here, so it counts as not floating.
    const std::type_info& type = value.type();
    return type == typeid(float) || type == typeid(double) || type == typeid(long double);
}

// Option values are written and read in the C locale whatever the process or
// the C++ global locale says: an option string is stored in templates and
// label texts and must read back the same on every machine.
std::string floatingOptionText(double value)
{
    char buffer[64];
    // Six significant digits: 0.5 gives "0.5" and 1234567 gives "1.23457e+06", so longer values
    // read back rounded. to_chars writes no terminating zero, which is why the string is built up
    // to result.ptr.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 6);
    return std::string(buffer, result.ptr);
}

// Leading blanks and a "+" that printf-style readers accept but from_chars
// does not.
const char* skipToNumber(const char* begin, const char* end)
{
    while (begin != end && (*begin == ' ' || *begin == '\t' || *begin == '\n' || *begin == '\r' ||
                            *begin == '\f' || *begin == '\v'))
        ++begin;
    // The plus is dropped only if something other than a minus follows: " +5" becomes "5", while
    // "+-5" keeps its plus and is then rejected by from_chars instead of being read as -5.
    if (begin != end && *begin == '+' && begin + 1 != end && *(begin + 1) != '-')
        ++begin;
    return begin;
}

// The decimal int at the start of the text; false for none or one outside the
// 32-bit range.
bool leadingInt(const std::string& text, int& out)
{
    const char* end = text.data() + text.size();
    const char* begin = skipToNumber(text.data(), end);
    int value = 0;
    // Parsing stops at the first character that does not fit, so "12px" gives 12 and "3.7" gives
    // 3. The result goes into a local first, which leaves `out` untouched on failure.
    const auto result = std::from_chars(begin, end, value, 10);
    if (result.ec != std::errc())
        return false;
    out = value;
    return true;
}

// The finite floating number at the start of the text; false for none.
bool leadingDouble(const std::string& text, double& out)
{
    const char* end = text.data() + text.size();
    const char* begin = skipToNumber(text.data(), end);
    double value = 0.0;
    const auto result = std::from_chars(begin, end, value, std::chars_format::general);
    // from_chars reads "inf" and "nan" without an error, so they have to be turned away by the
    // finite test.
    if (result.ec != std::errc() || !std::isfinite(value))
        return false;
    out = value;
    return true;
}

} // namespace

ReportTag::ReportTag() = default;

ReportTag::ReportTag(const std::wstring& parentTag, const std::vector<std::wstring>& /*parentVariants*/,
                     const boost::shared_ptr<ci::UnitsManager>& unitsManager,
                     const ci::ParameterMap& descriptor)
    : m_tag(parentTag), m_descriptor(descriptor), m_unitsManager(unitsManager)
{
}

// Members start at their defaults and the assignment fills them, so both ways of copying share one
// deep copy. A member added to the class must be added to the assignment too, or copies lose it.
ReportTag::ReportTag(const ReportTag& other)
{
    *this = other;
}

ReportTag& ReportTag::operator=(const ReportTag& other)
{
    // Without this test a self-assignment would replace the children with clones, and pointers
    // held elsewhere would refer to nodes no longer in the tree.
    if (this == &other)
        return *this;
    m_tag = other.m_tag;
    m_variants = other.m_variants;
    m_descriptor = other.m_descriptor;
    m_children.resize(other.m_children.size());
    // Children are cloned through their virtual clone, so each keeps its concrete class and the
    // copy shares no child node with the source. Empty slots stay empty, while the units manager
    // below is shared.
    for (std::size_t i = 0; i < other.m_children.size(); ++i)
        m_children[i] = other.m_children[i] ? other.m_children[i]->clone() : boost::shared_ptr<ReportTag>();
    m_unitsManager = other.m_unitsManager;
    m_bGLValid = other.m_bGLValid;
    m_indent = other.m_indent;
    m_foregroundColor = other.m_foregroundColor;
    m_backgroundColor = other.m_backgroundColor;
    m_borderColor = other.m_borderColor;
    return *this;
}

ReportTag::~ReportTag()
{
    // A child can outlive this node through a pointer held elsewhere, so its GL objects are
    // released explicitly, not left to its own destruction.
    for (const auto& child : m_children)
        if (child)
            child->clearGL();
}

bool ReportTag::renderable() const
{
    return false;
}

void ReportTag::renderGL(const ReportTagOptions& /*options*/, double /*currentTime*/, float /*x*/,
                         float /*y*/, float /*z*/, const ReportTagFont& /*font*/, double /*scale*/) const
{
}

void ReportTag::clearGL()
{
    for (const auto& child : m_children)
        if (child)
            child->clearGL();
}

void ReportTag::invalidateGL()
{
    // Marks this node alone; children are not visited and nothing is freed.
    m_bGLValid = false;
}

void ReportTag::getRenderSize(const ReportTagOptions& /*options*/, const ReportTagFont& /*font*/,
                              double /*scale*/, float /*a*/, float /*b*/, float& width, float& height) const
{
    width = 0.0f;
    height = 0.0f;
}

void ReportTag::getOptionsParamDescriptors(ci::DescriptorList& /*descriptors*/, bool /*forReport*/) const {}

void ReportTag::setGLColors(const ci::math::vec4<float>& foreground, const ci::math::vec4<float>& background,
                            const ci::math::vec4<float>& border)
{
    m_foregroundColor = foreground;
    m_backgroundColor = background;
    m_borderColor = border;
}

const ReportTag::AliasMap& ReportTag::aliases()
{
    // Immutable after its first use.
    static const AliasMap table{{L"flow_s", {L"10077_ip_s"}}, {L"delta_t", {L"in_ex_dt"}}};
    return table;
}

void ReportTag::initTag(const std::wstring& name, const std::vector<std::wstring>& parentVariants)
{
    // Kept because m_tag is overwritten below, while the aliases need the parent's name as prefix.
    const std::wstring parent = m_tag;
    m_variants.clear();

    // With parent "a", parent variant "b" and name "flow_s", the tag becomes "a|flow_s" and the
    // variants, in order, "b|10077_ip_s", "a|10077_ip_s" and "b|flow_s". At the root, with no
    // parent variants, the only variant is "10077_ip_s" without a bar.
    const auto alias = aliases().find(name);
    if (alias != aliases().end())
    {
        const auto addAliases = [&](const std::wstring& prefix)
        {
            for (const std::wstring& a : alias->second)
                m_variants.push_back(prefix.empty() ? a : prefix + L"|" + a);
        };
        for (const std::wstring& variant : parentVariants)
            addAliases(variant);
        addAliases(parent);
    }

    m_tag = parent.empty() ? name : parent + L"|" + name;
    for (const std::wstring& variant : parentVariants)
        m_variants.push_back(variant + L"|" + name);
}

void ReportTag::optionsParamsToString(const ci::ParameterMap& values, bool forReport, std::string& out) const
{
    ci::DescriptorList descriptors;
    getOptionsParamDescriptors(descriptors, forReport);
    for (std::size_t i = 0; i < descriptors.size(); ++i)
    {
        const std::string bind = ci::descriptorText(descriptors[i], "bind");
        const std::string type = ci::descriptorText(descriptors[i], "type");
        std::string part;

        // A described option without a value leaves `part` empty and so adds nothing to the text.
        const auto it = values.find(bind);
        if (it != values.end())
        {
            const boost::any& value = it->second;
            int number = 0;
            bool flag = false;
            std::string text;
            // Floating values are taken before the int read, so their fraction is kept whatever
            // that read would accept. Options described as bool skip both number branches and can
            // end up as a bare key.
            if (type != "bool" && holdsFloating(value))
            {
                double floating = 0.0;
                ci::get_param(value, floating, boost::true_type());
                part = bind + "=" + floatingOptionText(floating);
            }
            else if (type != "bool" && ci::get_param(value, number, boost::true_type()))
            {
                part = bind + "=" + std::to_string(number);
            }
            else if (ci::get_param(value, flag, boost::true_type()))
            {
                // A false flag writes nothing; reading the text back starts bools at false, so its
                // absence is enough.
                if (flag)
                    part = bind;
            }
            else if (const auto* narrow = boost::any_cast<std::string>(&value))
            {
                part = bind + "=" + *narrow;
            }
            else if (const auto* wide = boost::any_cast<std::wstring>(&value))
            {
                ci::stdStringToUTF8(*wide, text);
                part = bind + "=" + text;
            }
        }

        // The separator is added only together with a part: starting from an empty `out`, a=1, a
        // false b and c=2 give "a=1:c=2".
        if (!out.empty() && i != 0 && !part.empty())
            out += ":";
        out += part;
    }
}

void ReportTag::optionsStringToParams(const std::string& options, bool forReport,
                                      ci::ParameterMap& values) const
{
    ci::DescriptorList descriptors;
    getOptionsParamDescriptors(descriptors, forReport);
    // A flag appears in the text only when it is set, so flags left over from an earlier read must
    // be reset first.
    for (const ci::ParameterMap& descriptor : descriptors)
        if (ci::descriptorText(descriptor, "type") == "bool")
            values[ci::descriptorText(descriptor, "bind")] = false;

    std::size_t start = 0;
    while (start < options.size())
    {
        std::size_t stop = options.find(':', start);
        if (stop == std::string::npos)
            stop = options.size();
        const std::string segment = options.substr(start, stop - start);
        // After the last segment this lies past the end of the text, which ends the loop.
        start = stop + 1;
        if (segment.empty())
            continue;

        const std::size_t equals = segment.find('=');
        const std::string name = segment.substr(0, equals);
        // Only the first "=" separates, so "k=a=b" gives the key "k" and the value "a=b".
        const std::string value = equals == std::string::npos ? std::string() : segment.substr(equals + 1);
        const int index = ci::getDescriptorByBind(name, descriptors);
        if (index < 0)
            continue;

        const std::string type = ci::descriptorText(descriptors[static_cast<std::size_t>(index)], "type");
        if (type == "int")
        {
            int number = 0;
            if (leadingInt(value, number))
                values[name] = number;
        }
        else if (type == "float")
        {
            double number = 0.0;
            // The range is tested before the cast: 1e39 is a valid double but too large for a
            // float, so the option keeps its earlier value.
            if (leadingDouble(value, number) && std::abs(number) <= std::numeric_limits<float>::max())
                values[name] = static_cast<float>(number);
        }
        else if (type == "double")
        {
            double number = 0.0;
            if (leadingDouble(value, number))
                values[name] = number;
        }
        else if (type == "string" || type == "choice")
        {
            values[name] = value;
        }
        else if (type == "bool")
        {
            values[name] = true;
        }
    }
}

} // namespace Veltrin
