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
