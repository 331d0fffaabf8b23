#include "StringUtils.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace
{

TEST(StringUtilsTest, WideAndUtf8RoundTrip)
{
    const std::wstring text = L"\u00B0C, W/m\u00B2K, \u4E2D\u6587, \U0001F600";
    std::string utf8;
    ci::WStringToUTF8(text, utf8);
    EXPECT_EQ(utf8, "\xC2\xB0" "C, W/m\xC2\xB2K, \xE4\xB8\xAD\xE6\x96\x87, \xF0\x9F\x98\x80");
    std::wstring back;
    ci::UTF8ToWString(utf8, back);
    EXPECT_EQ(back, text);
    EXPECT_EQ(ci::UTF8ToString(utf8.c_str()), text);
}

TEST(StringUtilsTest, NullAndInvalidInputGiveEmptyText)
{
    std::string utf8 = "old";
    ci::WStringToUTF8(static_cast<const wchar_t*>(nullptr), utf8);
    EXPECT_EQ(utf8, "");

    std::wstring wide = L"old";
    ci::UTF8ToWString("abc\xFF\xFE", wide);
    EXPECT_EQ(wide, L"");
    EXPECT_EQ(ci::UTF8ToString("\xC3"), L"");
    EXPECT_EQ(ci::UTF8ToString(nullptr), L"");
}

TEST(StringUtilsTest, ConversionStopsAtTheFirstNul)
{
    const std::wstring withNul(L"ab\0cd", 5);
    std::string utf8;
    ci::stdStringToUTF8(withNul, utf8);
    EXPECT_EQ(utf8, "ab");
}

TEST(StringUtilsTest, HandEncoderSkipsNonScalarValues)
{
    std::wstring text = L"a";
    text += static_cast<wchar_t>(0xD800);
    text += L"\u00E8";
    text += static_cast<wchar_t>(0x110000);
    text += L"\U0001F600";
    std::string utf8;
    ci::stdString_to_UTF8(text, utf8);
    EXPECT_EQ(utf8, "a\xC3\xA8\xF0\x9F\x98\x80");
}

// Numbers that are no Unicode character never reach the file as invalid
// UTF-8 (a lone surrogate would become ED A0 80): each is written as U+FFFD.
TEST(StringUtilsTest, NonCharactersBecomeTheReplacementCharacter)
{
    const std::string fffd = "\xEF\xBF\xBD";
    const struct
    {
        std::vector<std::uint32_t> text;
        std::string utf8;
    } cases[] = {
        {{0xD800}, fffd},
        {{'a', 0xDFFF, 'b'}, "a" + fffd + "b"},
        {{0xDBFF, 0xDC00}, fffd + fffd}, // a surrogate pair is no pair in UTF-32
        {{0x110000}, fffd},
        {{0x7FFFFFFF, 'x'}, fffd + "x"},
        {{0xD7FF, 0xE000, 0xFFFD, 0x10FFFF}, "\xED\x9F\xBF\xEE\x80\x80" + fffd + "\xF4\x8F\xBF\xBF"},
    };
    for (const auto& c : cases)
    {
        std::wstring text;
        for (std::uint32_t code : c.text)
            text += static_cast<wchar_t>(code);
        std::string utf8 = "old";
        ci::WStringToUTF8(text, utf8);
        EXPECT_EQ(utf8, c.utf8);
        ci::stdStringToUTF8(text, utf8);
        EXPECT_EQ(utf8, c.utf8);
        ci::stdStringToMultiByte(text, utf8);
        EXPECT_EQ(utf8, c.utf8);
    }
}

// The examples of the Unicode standard (chapter 3, "U+FFFD Substitution of
// Maximal Subparts", tables 3-8 to 3-12): each maximal subpart of an
// ill-formed sequence, or each byte that starts none, is one U+FFFD.
TEST(StringUtilsTest, IllFormedUtf8BecomesOneReplacementPerMaximalSubpart)
{
    const struct
    {
        const char* what;
        std::string utf8;
        std::wstring text;
    } cases[] = {
        {"table 3-8", "\x61\xF1\x80\x80\xE1\x80\xC2\x62\x80\x63\x80\xBF\x64",
         L"a\uFFFD\uFFFD\uFFFDb\uFFFDc\uFFFD\uFFFDd"},
        {"table 3-9, bytes that start no sequence", "\xC0\xAF\xE0\x80\xBF\xF0\x81\x82\x41",
         L"\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD\uFFFDA"},
        {"table 3-10, surrogates", "\xED\xA0\x80\xED\xBF\xBF\xED\xAF\x41",
         L"\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD\uFFFDA"},
        {"table 3-11, above U+10FFFF", "\xF4\x91\x92\x93\xFF\x41\x80\xBF\x42",
         L"\uFFFD\uFFFD\uFFFD\uFFFD\uFFFDA\uFFFD\uFFFDB"},
        {"table 3-12, truncated sequences", "\xE1\x80\xE2\xF0\x91\x92\xF1\xBF\x41",
         L"\uFFFD\uFFFD\uFFFD\uFFFDA"},
        {"well-formed text",
         "\xC2\xB0"
         "C \xE4\xB8\xAD \xF0\x9F\x98\x80 \xEF\xBF\xBD",
         L"\u00B0C \u4E2D \U0001F600 \uFFFD"},
        {"the edges of the ranges", "\xED\x9F\xBF\xEE\x80\x80\xF4\x8F\xBF\xBF\xF0\x90\x80\x80",
         L"\uD7FF\uE000\U0010FFFF\U00010000"},
        {"a NUL is a character", std::string("a\0b", 3), std::wstring(L"a\0b", 3)},
        {"a sequence cut by the end", "ab\xF0\x9F\x98", L"ab\uFFFD"},
        {"empty", "", L""},
    };
    for (const auto& c : cases)
    {
        std::wstring text = L"old";
        ci::UTF8ToWStringReplacing(c.utf8, text);
        EXPECT_EQ(text, c.text) << c.what;
    }
}

TEST(StringUtilsTest, WideTextKeepsOnlyScalarValues)
{
    std::wstring text = L"a";
    text += static_cast<wchar_t>(0xD800);
    text += L"\u00E8";
    text += static_cast<wchar_t>(0x110000);
    text += L"\U0001F600";
    EXPECT_EQ(ci::withScalarValuesOnly(text), L"a\uFFFD\u00E8\uFFFD\U0001F600");
}

TEST(StringUtilsTest, NarrowMultibyteConversions)
{
    const std::wstring text = L"Kalksandstein \u00E4\u00F6\u00FC \u03BB \u4E2D\u6587 \U0001F600";
    const std::string narrow =
        "Kalksandstein \xC3\xA4\xC3\xB6\xC3\xBC \xCE\xBB \xE4\xB8\xAD\xE6\x96\x87 \xF0\x9F\x98\x80";
    std::string out = "old";
    ci::unicodeToMultiByte(text.c_str(), out);
    EXPECT_EQ(out, narrow);
    ci::stdStringToMultiByte(text, out);
    EXPECT_EQ(out, narrow);
    std::wstring back = L"old";
    ci::multiByteToUnicode(narrow.c_str(), back);
    EXPECT_EQ(back, text);
    EXPECT_EQ(ci::toStdString(narrow.c_str()), text);

    ci::unicodeToMultiByte(nullptr, out);
    EXPECT_EQ(out, "");
    ci::multiByteToUnicode(nullptr, back);
    EXPECT_EQ(back, L"");
    EXPECT_EQ(ci::toStdString(static_cast<const char*>(nullptr)), L"");
    EXPECT_EQ(ci::toStdString("bad \xFF"), L"");
}

} // namespace
