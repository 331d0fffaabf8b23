#include "CsvFields.h"

#include "NumberText.h"

#include <charconv>
#include <istream>
#include <system_error>

namespace ci::csv
{

namespace
{

bool csvIsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r';
}

bool csvIsTrimmed(char c)
{
    return csvIsBlank(c) || c == '"';
}

struct CsvQuoteScan
{
    bool semicolonOutside = false;
};

// Position of the quote that closes a quoted field opened at `open` (doubled
// quotes are text), or npos when none does on this line.
std::size_t csvClosingQuote(const std::string& record, std::size_t open)
{
    for (std::size_t i = open + 1; i < record.size(); ++i)
    {
        if (record[i] != '"')
            continue;
        if (i + 1 < record.size() && record[i + 1] == '"')
            ++i;
        else
            return i;
    }
    return std::string::npos;
}

// A quote opens a quoted field only at the start of a field (after blanks)
// and only when it closes on the same line; any other quote is text, as older
// writers left it. Both separators start fields here, because the separator
// is not known yet.
CsvQuoteScan csvScanQuotes(const std::string& record)
{
    CsvQuoteScan scan;
    bool quoted = false;
    bool atFieldStart = true;
    for (std::size_t i = 0; i < record.size(); ++i)
    {
        const char c = record[i];
        if (quoted)
        {
            if (c == '"')
            {
                if (i + 1 < record.size() && record[i + 1] == '"')
                    ++i;
                else
                    quoted = false;
            }
            continue;
        }
        if (c == ',' || c == ';')
        {
            scan.semicolonOutside = scan.semicolonOutside || c == ';';
            atFieldStart = true;
        }
        else if (atFieldStart && c == '"')
        {
            quoted = csvClosingQuote(record, i) != std::string::npos;
            atFieldStart = false;
        }
        else if (!csvIsBlank(c))
        {
            atFieldStart = false;
        }
    }
    return scan;
}

std::string csvTrimmed(const std::string& text, std::size_t begin, std::size_t end)
{
    while (begin < end && csvIsTrimmed(text[begin]))
        ++begin;
    while (end > begin && csvIsTrimmed(text[end - 1]))
        --end;
    return text.substr(begin, end - begin);
}

// Reads a quoted field whose opening quote is at `open`. On success returns
// true with the content and the position of the separator (or the end) that
// follows the closing quote; a closing quote followed by other text is not a
// quoted field, and the field is then read as plain text.
bool csvReadQuoted(const std::string& record, std::size_t open, char separator, std::string& content,
                   std::size_t& next)
{
    content.clear();
    std::size_t i = open + 1;
    while (i < record.size())
    {
        const char c = record[i];
        if (c == '"')
        {
            if (i + 1 < record.size() && record[i + 1] == '"')
            {
                content += '"';
                i += 2;
                continue;
            }
            std::size_t after = i + 1;
            while (after < record.size() && csvIsBlank(record[after]))
                ++after;
            if (after == record.size() || record[after] == separator)
            {
                next = after;
                return true;
            }
            return false;
        }
        content += c;
        ++i;
    }
    // Never closed: not a quoted field, as older writers left a stray quote.
    return false;
}

bool csvNeedsQuotes(const std::string& text)
{
    if (text.empty())
        return false;
    if (csvIsBlank(text.front()) || csvIsBlank(text.back()))
        return true;
    return text.find_first_of(",;\"") != std::string::npos;
}

template <class T> std::string csvFormat(T value)
{
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    return std::string(buffer, result.ptr);
}

// The text of the leading number with "." as decimal point, without a
// leading "+", which the conversions do not accept.
} // namespace

bool readRecord(std::istream& in, std::string& record)
{
    if (!in || in.peek() == std::char_traits<char>::eof())
        return false;
    // One line is one record, whatever its quotes: a quote left open by an
    // older writer never takes the next line (and its material) with it.
    std::string text;
    std::getline(in, text);
    if (!text.empty() && text.back() == '\r')
        text.pop_back();
    record = std::move(text);
    return true;
}

char detectSeparator(const std::string& record)
{
    return csvScanQuotes(record).semicolonOutside ? ';' : ',';
}

std::vector<std::string> splitRecord(const std::string& record, char separator)
{
    std::vector<std::string> fields;
    std::size_t start = 0;
    while (true)
    {
        std::size_t first = start;
        while (first < record.size() && csvIsBlank(record[first]))
            ++first;

        std::string content;
        std::size_t next = std::string::npos;
        if (first < record.size() && record[first] == '"' &&
            csvReadQuoted(record, first, separator, content, next))
        {
            fields.push_back(std::move(content));
        }
        else
        {
            next = record.find(separator, start);
            if (next == std::string::npos)
                next = record.size();
            fields.push_back(csvTrimmed(record, start, next));
        }

        if (next >= record.size())
            break;
        start = next + 1;
    }
    return fields;
}

void appendText(std::string& line, const std::string& rawText, bool first)
{
    if (!first)
        line += ',';
    // A record is one line: each line break of the text is written as a blank.
    std::string text;
    text.reserve(rawText.size());
    for (std::size_t i = 0; i < rawText.size(); ++i)
    {
        if (rawText[i] == '\r' && i + 1 < rawText.size() && rawText[i + 1] == '\n')
            continue;
        text += (rawText[i] == '\n' || rawText[i] == '\r') ? ' ' : rawText[i];
    }
    if (!csvNeedsQuotes(text))
    {
        line += text;
        return;
    }
    line += '"';
    for (const char c : text)
    {
        if (c == '"')
            line += '"';
        line += c;
    }
    line += '"';
}

std::string formatNumber(double value)
{
    return csvFormat(value);
}

std::string formatNumber(float value)
{
    return csvFormat(value);
}

std::optional<double> readNumber(const std::string& field, std::string& reason)
{
    if (ci::isBlankText(field))
        return 0.0;
    return ci::parseNumberText(field, reason, ci::NumberTextRules{true});
}

std::optional<int> readInteger(const std::string& field, std::string& reason)
{
    if (ci::isBlankText(field))
        return 0;
    return ci::parseIntegerText(field, reason);
}

} // namespace ci::csv
