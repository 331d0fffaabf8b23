// Reading climatic countries from their CSV files.
//
// Fields are split by Boost's escaped-list rules (comma, double quote,
// backslash escapes). Numbers convert as boost::lexical_cast converts them in
// the C locale, whatever locale the process runs in: the whole field, after
// one trailing carriage return, must be the number, and the number must be
// finite: NaN and infinities refuse the file.

#include "heat_conduction_2d/Climatic.h"

#include "StringUtils.h"

#include <boost/lexical_cast/bad_lexical_cast.hpp>
#include <boost/tokenizer.hpp>

#include <cmath>
#include <cwctype>
#include <limits>
#include <locale>
#include <sstream>
#include <stdexcept>
#include <string>
#include <typeinfo>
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

template <class T> [[noreturn]] void failConversion()
{
    throw boost::bad_lexical_cast(typeid(std::wstring), typeid(T));
}

template <class T> T lexicalCast(const std::wstring& field);

template <> int lexicalCast<int>(const std::wstring& field)
{
    const std::wstring text = withoutCarriageReturn(field);
    std::size_t i = 0;
    const bool negative = !text.empty() && text[0] == L'-';
    if (!text.empty() && (text[0] == L'-' || text[0] == L'+'))
        ++i;
    if (i == text.size())
        failConversion<int>();
    long long value = 0;
    for (; i < text.size(); ++i)
    {
        if (text[i] < L'0' || text[i] > L'9')
            failConversion<int>();
        value = value * 10 + (text[i] - L'0');
        if (value > 2147483648LL)
            failConversion<int>();
    }
    if (negative)
        value = -value;
    if (value > std::numeric_limits<int>::max())
        failConversion<int>();
    return static_cast<int>(value);
}

// The NaN and infinity forms that lexical_cast accepts: an optional sign, then
// "nan", "nan(...)", "inf" or "infinity" in any case.
bool isInfNaNForm(const std::wstring& text)
{
    std::wstring rest = text.substr(!text.empty() && (text[0] == L'-' || text[0] == L'+') ? 1 : 0);
    for (wchar_t& c : rest)
        c = static_cast<wchar_t>(std::towlower(static_cast<std::wint_t>(c)));
    return rest == L"nan" || (rest.size() > 4 && rest.compare(0, 4, L"nan(") == 0 && rest.back() == L')') ||
           rest == L"inf" || rest == L"infinity";
}

// A value that is not finite would become a boundary temperature or humidity:
// the file is refused, also where an optional field that does not convert is
// passed over.
[[noreturn]] void failNotFinite()
{
    throw std::runtime_error("a climatic value that is not finite");
}

float finite(float value)
{
    if (!std::isfinite(value))
        failNotFinite();
    return value;
}

template <> float lexicalCast<float>(const std::wstring& field)
{
    const std::wstring text = withoutCarriageReturn(field);
    if (text.empty())
        failConversion<float>();
    if (isInfNaNForm(text))
        failNotFinite();

    // One classic-locale stream per thread, reused: the process locale never
    // reaches the conversion.
    thread_local std::wistringstream stream = []
    {
        std::wistringstream s;
        s.imbue(std::locale::classic());
        s.unsetf(std::ios::skipws);
        return s;
    }();
    float value = 0.0f;
    stream.clear();
    stream.str(text);
    if (!(stream >> value) || stream.get() != std::wistringstream::traits_type::eof())
        failConversion<float>();
    const wchar_t last = text.back();
    if (last == L'e' || last == L'E' || last == L'+' || last == L'-')
        failConversion<float>();
    return finite(value);
}

// Reads the lines after the header of `stream` into records of type Record,
// appending each to `records`.
template <class Record>
void parseRecords(std::wistream& stream, std::vector<Record>& records, const std::wstring& countryName)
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
    m_iGradientZone = lexicalCast<int>(fields[2]);
    m_strName = fields[3];
    m_fAltitude = lexicalCast<float>(fields[4]);
    for (std::size_t month = 0; month < 12; ++month)
    {
        if (5 + month >= fields.size())
            throw std::runtime_error("Parse error on climatic city!");
        m_fT[month] = lexicalCast<float>(fields[5 + month]);
    }
    for (std::size_t month = 0; month < 12; ++month)
    {
        if (17 + month >= fields.size())
            throw std::runtime_error("Parse error on climatic city!");
        m_fPv[month] = lexicalCast<float>(fields[17 + month]);
    }
    m_fGradient = 0.0f;
    if (fields.size() > 29)
    {
        // Written as "1/n": the two leading characters are dropped whatever they are.
        const std::wstring& gradient = fields[29];
        m_fGradient =
            finite(1.0f / lexicalCast<float>(gradient.size() >= 2 ? gradient.substr(2) : std::wstring()));
    }
    if (fields.size() > 30)
    {
        try
        {
            m_fWinterProjectT = lexicalCast<float>(fields[30]);
        }
        catch (const boost::bad_lexical_cast&)
        {
        }
    }
}

void ClimaticTown::parse(const std::wstring& line)
{
    const Fields fields = splitClimaticLine(line);
    if (fields.size() < 6)
        throw std::runtime_error("Parse error on climatic town!");
    m_strLabel = fields[0];
    m_strCityID = fields[1];
    m_strName = fields[2];
    m_fAltitude = lexicalCast<float>(fields[3]);
    m_fColumn5 = lexicalCast<float>(fields[4]);
    m_iColumn6 = lexicalCast<int>(fields[5]);
    if (fields.size() > 6)
    {
        try
        {
            m_iCode = lexicalCast<int>(fields[6]);
        }
        catch (const boost::bad_lexical_cast&)
        {
        }
    }
}

void ClimaticCountry::parse(std::wistream& cities, std::wistream& towns)
{
    m_cities.clear();
    parseRecords(cities, m_cities, m_strName);
    m_towns.clear();
    parseRecords(towns, m_towns, m_strName);
    initMaps();
}

} // namespace ci::heat_conduction_2d
