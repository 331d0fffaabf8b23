/*
 * Writes parameter maps as JSON by trying the type held in each boost::any against a fixed set of
 * types. Objects, members and values call each other recursively, so nested maps and lists come
 * out nested. A value of a type outside the set is reported by a false return, with nothing
 * written, and the caller decides what stands in its place. The run results also get a list of the
 * analyses left out, written separately because its entries are text.
 */
#include "NumericResultsJson.h"

#include "heat_conduction_2d/LeftOutAnalysis.h"
#include "parameter/NoValue.h"

#include <boost/any.hpp>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <ostream>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

namespace Veltrin::runner
{

namespace
{

void writeJsonString(const std::string& text, std::ostream& out)
{
    out << '"';
    for (const char c : text)
    {
        // Plain char may be signed; a UTF-8 byte such as 0xC3 would then be negative and pass for
        // a control character below 0x20.
        const auto byte = static_cast<unsigned char>(c);
        switch (c)
        {
        case '"':
            out << "\\\"";
            break;
        case '\\':
            out << "\\\\";
            break;
        case '\n':
            out << "\\n";
            break;
        case '\r':
            out << "\\r";
            break;
        case '\t':
            out << "\\t";
            break;
        default:
            if (byte < 0x20)
            {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(byte));
                out << escaped;
            }
            else
                out << c; // keys are UTF-8 already
        }
    }
    out << '"';
}

// Null for what JSON has no spelling for (NaN, the infinities) and for the
// program's mark of no value (parameter/NoValue.h), which an analysis that
// measured nothing leaves in its extremes.
template <class T> void writeJsonNumber(T value, std::ostream& out)
{
    if constexpr (std::is_floating_point_v<T>)
    {
        if (!std::isfinite(value) || ci::isNoValue(value))
        {
            out << "null";
            return;
        }
        // 17 significant digits read back to the same double.
        char text[32];
        // The longest form, such as -1.2345678901234567e-308, has 24 characters and fits the
        // buffer. 0.1 comes out as 0.10000000000000001.
        std::snprintf(text, sizeof text, "%.17g", static_cast<double>(value));
        out << text;
    }
    else
    {
        // Among the integer types, only int is tested for the mark of no value; the others are
        // written as they are.
        if constexpr (std::is_same_v<T, int>)
            if (ci::isNoValue(value))
            {
                out << "null";
                return;
            }
        out << value;
    }
}

// Gives a pointer into `value`, or null unless it holds exactly T. Nothing is converted: a stored
// long is not found as int, so each type needs its own attempt.
template <class T> const T* as(const boost::any& value)
{
    return boost::any_cast<T>(&value);
}

// Returns false before writing anything when the type differs, so that calls can be chained. An
// empty list gives [].
template <class T> bool writeNumberList(const boost::any& value, std::ostream& out)
{
    const auto* list = as<std::vector<T>>(value);
    if (!list)
        return false;
    out << '[';
    for (std::size_t i = 0; i < list->size(); ++i)
    {
        if (i)
            out << ',';
        writeJsonNumber((*list)[i], out);
    }
    out << ']';
    return true;
}

template <class T> bool writeInteger(const boost::any& value, std::ostream& out)
{
    const auto* number = as<T>(value);
    if (!number)
        return false;
    writeJsonNumber(*number, out);
    return true;
}

bool writeJsonValue(const boost::any& value, std::ostream& out);

// The members of `map` that have a JSON form, each after a comma unless it is the first;
// false while nothing was written.
bool writeJsonMembers(const ci::ParameterMap& map, std::ostream& out, bool first = true)
{
    for (const auto& [key, value] : map)
    {
        // Written into a buffer first: a value of another type leaves no key behind.
        std::ostringstream written;
        // Text is among the values without a JSON form: a member holding a std::string is dropped,
        // key and all.
        if (!writeJsonValue(value, written))
            continue;
        if (!first)
            out << ',';
        first = false;
        writeJsonString(key, out);
        out << ':' << written.str();
    }
    return !first;
}

void writeJsonObject(const ci::ParameterMap& map, std::ostream& out)
{
    out << '{';
    writeJsonMembers(map, out);
    out << '}';
}

// Keep the rule that false means `out` is untouched: the list of mixed values below writes null
// after a false, which would otherwise follow half a value.
bool writeJsonValue(const boost::any& value, std::ostream& out)
{
    if (const auto* map = as<ci::ParameterMap>(value))
    {
        writeJsonObject(*map, out);
        return true;
    }
    if (const auto* maps = as<std::vector<ci::ParameterMap>>(value))
    {
        out << '[';
        for (std::size_t i = 0; i < maps->size(); ++i)
        {
            if (i)
                out << ',';
            writeJsonObject((*maps)[i], out);
        }
        out << ']';
        return true;
    }
    if (const auto* anys = as<std::vector<boost::any>>(value))
    {
        out << '[';
        for (std::size_t i = 0; i < anys->size(); ++i)
        {
            if (i)
                out << ',';
            // A list keeps its positions where an object drops the member: 1, a text and 3 become
            // [1,null,3].
            if (!writeJsonValue((*anys)[i], out))
                out << "null";
        }
        out << ']';
        return true;
    }
    if (const auto* flag = as<bool>(value))
    {
        out << (*flag ? "true" : "false");
        return true;
    }
    if (const auto* number = as<double>(value))
    {
        writeJsonNumber(*number, out);
        return true;
    }
    if (const auto* number = as<float>(value))
    {
        writeJsonNumber(*number, out);
        return true;
    }
    // The first type that matches writes the value and ends the chain. A new number type needs its
    // own entry here, or its members vanish from the output.
    return writeInteger<int>(value, out) || writeInteger<unsigned>(value, out) ||
           writeInteger<long>(value, out) || writeInteger<unsigned long>(value, out) ||
           writeInteger<long long>(value, out) || writeInteger<short>(value, out) ||
           writeNumberList<double>(value, out) || writeNumberList<float>(value, out) ||
           writeNumberList<int>(value, out) || writeNumberList<long>(value, out) ||
           writeNumberList<unsigned>(value, out);
}

} // namespace

void writeNumericJson(const ci::ParameterMap& map, std::ostream& out)
{
    writeJsonObject(map, out);
    out << '\n';
}

void writeRunResultsJson(const ci::ParameterMap& outputs, std::ostream& out)
{
    using ci::heat_conduction_2d::leftOutAnalysesKey;
    // The copy lets the key be removed while `outputs` stays whole for leftOutAnalyses below. Left
    // in, the key could appear twice in the object.
    ci::ParameterMap numbers = outputs;
    numbers.erase(leftOutAnalysesKey);
    out << '{';
    const bool written = writeJsonMembers(numbers, out);
    const std::vector<ci::heat_conduction_2d::LeftOutAnalysis> leftOut =
        ci::heat_conduction_2d::leftOutAnalyses(outputs);
    if (!leftOut.empty())
    {
        // `written` is false when no member had a JSON form; a comma would then directly follow
        // the opening brace.
        if (written)
            out << ',';
        writeJsonString(leftOutAnalysesKey, out);
        out << ":[";
        for (std::size_t i = 0; i < leftOut.size(); ++i)
        {
            // These entries are spelled out by hand since writeJsonValue has no case for strings.
            // An empty list leaves the key out altogether.
            out << (i ? ",{" : "{");
            writeJsonString("analysis", out);
            out << ':';
            writeJsonString(leftOut[i].analysis, out);
            out << ',';
            writeJsonString("reason", out);
            out << ':';
            writeJsonString(leftOut[i].reason, out);
            out << '}';
        }
        out << ']';
    }
    out << "}\n";
}

} // namespace Veltrin::runner
