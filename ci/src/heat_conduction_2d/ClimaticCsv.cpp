// Reading climatic countries from their CSV files.
//
// Fields are split by Boost's escaped-list rules (comma, double quote,
// backslash escapes). Numbers are read by the strict reader
// (ci/src/NumberText.h) in the C locale, whatever locale the process runs
// in: the whole field, after one trailing carriage return, must be a finite
// number, without blanks around it. A field that does not convert refuses
// the file with a ClimaticNumberError naming the line, the column and the
// text; an optional column left empty keeps its default.

#include "heat_conduction_2d/Climatic.h"

#include "NumberText.h"
#include "StringUtils.h"

#include <boost/tokenizer.hpp>

#include <cmath>
#include <cwctype>
#include <istream>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

namespace ci::heat_conduction_2d
{

namespace
{

using Fields = std::vector<std::wstring>;

Fields splitClimaticLine(const std::wstring& line)
{
    using Separator = boost::escaped_list_separator<wchar_t>;
    const boost::tokenizer<Separator, std::wstring::const_iterator, std::wstring> tokens(
        line, Separator(L'\\', L',', L'"'));
    return Fields(tokens.begin(), tokens.end());
}

std::wstring withoutCarriageReturn(const std::wstring& field)
{
    if (!field.empty() && field.back() == L'\r')
        return field.substr(0, field.size() - 1);
    return field;
}

[[noreturn]] void failConversion(std::size_t column, const std::string& reason)
{
    throw ClimaticNumberError("column " + std::to_string(column + 1) + ": " + reason);
}

// The field as the strict reader sees it (ci/src/NumberText.h): one trailing
// carriage return dropped; blanks around the number are no part of a
// climatic number, as lexical_cast never took them.
std::string numberField(const Fields& fields, std::size_t column)
{
    const std::wstring text = withoutCarriageReturn(fields[column]);
    std::string narrow;
    ci::stdString_to_UTF8(text, narrow);
    std::string reason;
    if (!text.empty() && (std::iswspace(static_cast<std::wint_t>(text.front())) ||
                          std::iswspace(static_cast<std::wint_t>(text.back()))))
        failConversion(column, ci::quotedNumberText(narrow) + " is not a number");
    return narrow;
}

template <class T> T lexicalCast(const Fields& fields, std::size_t column);

template <> int lexicalCast<int>(const Fields& fields, std::size_t column)
{
    std::string reason;
    const auto value = ci::parseIntegerText(numberField(fields, column), reason);
    if (!value)
        failConversion(column, reason);
    return *value;
}

// A value that is not finite would become a boundary temperature or humidity:
// the file is refused. Beyond the range of a float is not finite either.
template <> float lexicalCast<float>(const Fields& fields, std::size_t column)
{
    const std::string text = numberField(fields, column);
    std::string reason;
    const auto value = ci::parseNumberText(text, reason);
    if (!value)
        failConversion(column, reason);
    const float single = static_cast<float>(*value);
    if (!std::isfinite(single))
        failConversion(column, ci::quotedNumberText(text) + " is not a finite number (too large)");
    return single;
}

// An optional column: absent or empty keeps the field's default, and so does
// a word ("n/a"), which the files write for no value; a number that is not
// finite, or not of the field's kind, refuses the file as in any column.
template <class T> void optionalCast(const Fields& fields, std::size_t column, T& field)
{
    if (column >= fields.size() || withoutCarriageReturn(fields[column]).empty())
        return;
    try
    {
        field = lexicalCast<T>(fields, column);
    }
    catch (const ClimaticNumberError&)
    {
        std::string text;
        ci::stdString_to_UTF8(withoutCarriageReturn(fields[column]), text);
        std::string reason;
        if (ci::parseNumberText(text, reason) || reason.find("finite") != std::string::npos)
            throw;
    }
}

// Reads the lines after the header of `stream` into records of type Record,
// appending each to `records`.
template <class Record>
void parseRecords(std::wistream& stream, std::vector<Record>& records, const std::wstring& countryName,
                  bool towns)
{
    std::wstring line;
    std::getline(stream, line);
    int lineNumber = 0;
    while (std::getline(stream, line))
    {
        ++lineNumber;
        Record record;
        try
        {
            record.parse(line);
        }
        catch (const ClimaticNumberError& error)
        {
            throw ClimaticNumberError("line " + std::to_string(lineNumber + 1) + ", " + error.what(), towns);
        }
        catch (const std::runtime_error&)
        {
            std::string name;
            ci::stdString_to_UTF8(countryName, name);
            throw std::runtime_error("Parse error on climatic city loading country " + name + "at line " +
                                     std::to_string(lineNumber));
        }
        records.push_back(std::move(record));
    }
}

} // namespace

void ClimaticCity::parse(const std::wstring& line)
{
    const Fields fields = splitClimaticLine(line);
    if (fields.size() < 6)
        throw std::runtime_error("Parse error on climatic city!");
    m_strID = fields[1];
    m_iGradientZone = lexicalCast<int>(fields, 2);
    m_strName = fields[3];
    m_fAltitude = lexicalCast<float>(fields, 4);
    for (std::size_t month = 0; month < 12; ++month)
    {
        if (5 + month >= fields.size())
            throw std::runtime_error("Parse error on climatic city!");
        m_fT[month] = lexicalCast<float>(fields, 5 + month);
    }
    for (std::size_t month = 0; month < 12; ++month)
    {
        if (17 + month >= fields.size())
            throw std::runtime_error("Parse error on climatic city!");
        m_fPv[month] = lexicalCast<float>(fields, 17 + month);
    }
    m_fGradient = 0.0f;
    if (fields.size() > 29)
    {
        // Written as "1/n": the two leading characters are dropped whatever they are.
        Fields gradient(fields.begin(), fields.begin() + 30);
        gradient[29] = fields[29].size() >= 2 ? fields[29].substr(2) : std::wstring();
        m_fGradient = 1.0f / lexicalCast<float>(gradient, 29);
        if (!std::isfinite(m_fGradient))
        {
            std::string text;
            ci::stdString_to_UTF8(fields[29], text);
            failConversion(29, ci::quotedNumberText(text) + " is not a finite gradient");
        }
    }
    optionalCast(fields, 30, m_fWinterProjectT);
}

void ClimaticTown::parse(const std::wstring& line)
{
    const Fields fields = splitClimaticLine(line);
    if (fields.size() < 6)
        throw std::runtime_error("Parse error on climatic town!");
    m_strLabel = fields[0];
    m_strCityID = fields[1];
    m_strName = fields[2];
    m_fAltitude = lexicalCast<float>(fields, 3);
    m_fColumn5 = lexicalCast<float>(fields, 4);
    m_iColumn6 = lexicalCast<int>(fields, 5);
    optionalCast(fields, 6, m_iCode);
}

void ClimaticCountry::parse(std::wistream& cities, std::wistream& towns)
{
    m_cities.clear();
    parseRecords(cities, m_cities, m_strName, false);
    m_towns.clear();
    parseRecords(towns, m_towns, m_strName, true);
    initMaps();
}

} // namespace ci::heat_conduction_2d
