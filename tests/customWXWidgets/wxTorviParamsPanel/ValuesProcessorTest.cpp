#include "wxTorviParamsPanel/ParamDescriptorGUI/ValuesProcessor.h"

#include "parameter/ParameterMap.h"
#include "units_manager/UnitsManager.h"

#include <boost/make_shared.hpp>

#include <gtest/gtest.h>

#include <wx/string.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include <unistd.h>

namespace
{

using ci::ParameterMap;
using TorviKastelworksWidgets::ValuesProcessor;

constexpr int untouched = -999;
constexpr float floatMax = std::numeric_limits<float>::max();
constexpr double doubleMax = std::numeric_limits<double>::max();
constexpr int intMax = std::numeric_limits<int>::max();
constexpr int intMin = std::numeric_limits<int>::min();

boost::shared_ptr<ci::UnitsManager> unitsIn(const wchar_t* set)
{
    auto units = boost::make_shared<ci::UnitsManager>();
    units->setCurrentUnitsSet(set);
    return units;
}

struct TextCase
{
    const char* what;
    ParameterMap descriptor;
    wxString typed;
    wxString shown;
    int position;
    boost::shared_ptr<ci::UnitsManager> units;
};

// Typed texts and the text and slider position they give. Expected texts are
// what printf writes for the clamped value in the display unit.
TEST(ValuesProcessorTest, TypedTextIsParsedClampedConvertedAndFormatted)
{
    const ParameterMap unitFloat{{"type", std::string("float")}, {"min", 0.0}, {"max", 1.0}};
    const ParameterMap intTo10{{"type", std::string("int")}, {"max", 10}};
    const ParameterMap plainInt{{"type", std::string("int")}, {"default", 4}};
    const ParameterMap withDefault{{"type", std::string("float")}, {"default", 0.25}};
    const ParameterMap doubleDefault{{"type", std::string("double")}, {"default", 1.5}};
    // "%" is stored as a fraction and shown in per cent: factor 100 in "SI".
    const ParameterMap percent{{"type", std::string("float")}, {"unit", std::wstring(L"%")},
                               {"min", 0.0},                   {"max", 0.1}};
    const ParameterMap percentInt{{"type", std::string("int")}, {"unit", std::wstring(L"%")}};
    // °C shows as F in "US": 1.8 × value + 32.
    const ParameterMap celsius{{"type", std::string("double")}, {"unit", std::wstring(L"°C")}};
    const auto si = unitsIn(L"SI");
    const auto us = unitsIn(L"US");

    const std::vector<TextCase> cases = {
        {"above max", unitFloat, "2", "1.00", 255, nullptr},
        {"below min", unitFloat, "-3", "0.00", 0, nullptr},
        {"inside", unitFloat, "0.5", "0.50", 127, nullptr},
        {"no number", withDefault, "abc", "0.25", 0, nullptr},
        {"empty text", withDefault, "", "0.25", 0, nullptr},
        {"number then text", withDefault, "0.75 m", "0.75", 0, nullptr},
        {"leading blanks", withDefault, "  3", "3.00", 0, nullptr},
        {"int from a decimal", plainInt, "7.9", "7", 0, nullptr},
        {"int then text", plainInt, "12abc", "12", 0, nullptr},
        {"int no number", plainInt, "x", "4", 0, nullptr},
        {"int missing min counts 0", intTo10, "5", "5", 127, nullptr},
        {"int beyond the int range saturates before the limits", intTo10, "99999999999", "10", 255, nullptr},
        // No min: nothing bounds it from below, and the missing min counts 0 on the slider.
        {"int below the int range", intTo10, "-99999999999", "-2147483648", intMin, nullptr},
        // Keeping the low 32 bits would give 1.
        {"int 2^32 + 1", intTo10, "4294967297", "10", 255, nullptr},
        {"int beyond the int range without limits", plainInt, "99999999999", "-", 0, nullptr},
        {"int beyond long", intTo10, "99999999999999999999999", "10", 255, nullptr},
        {"nan", withDefault, "nan", "0.25", 0, nullptr},
        {"NAN", doubleDefault, "NAN", "1.50", 0, nullptr},
        {"inf", withDefault, "inf", "0.25", 0, nullptr},
        {"-infinity", doubleDefault, "-infinity", "1.50", 0, nullptr},
        {"beyond double", doubleDefault, "1e400", "1.50", 0, nullptr},
        {"beyond float", withDefault, "1e39", "0.25", 0, nullptr},
        {"string passes through", {{"type", std::string("string")}}, "7.9 abc", "7.9 abc", untouched, nullptr},
        {"no type passes through", {}, " x ", " x ", untouched, nullptr},
        // 0.06 / 0.1 × 255 is 152.999985 in float.
        {"typed in display unit", percent, "6", "6.00", 152, si},
        {"typed in display unit, clamped", percent, "50", "10.00", 255, si},
        {"unit without manager", percent, "0.06", "0.06", 152, nullptr},
        {"offset unit", celsius, "68", "68.00", 0, us},
        {"int typed in display unit, shown unconverted", percentInt, "300", "3", 0, si},
    };
    for (const TextCase& c : cases)
    {
        wxString shown = "unchanged";
        int position = untouched;
        ValuesProcessor::processValue(c.descriptor, c.typed, shown, position, c.units);
        EXPECT_EQ(shown, c.shown) << c.what;
        EXPECT_EQ(position, c.position) << c.what;
    }
}

TEST(ValuesProcessorTest, StoredValuesShowInTheirFormatAndDisplayUnit)
{
    const ParameterMap plainFloat{{"type", std::string("float")}};
    const ParameterMap plainDouble{{"type", std::string("double")}};
    const ParameterMap plainInt{{"type", std::string("int")}};
    const ParameterMap threeDigits{{"type", std::string("double")}, {"format", std::wstring(L"%.3f")}};
    const ParameterMap badFormat{{"type", std::string("double")}, {"format", std::wstring(L"%s")}};
    const ParameterMap floatFormatOnInt{{"type", std::string("int")}, {"format", std::wstring(L"%.2f")}};
    const ParameterMap intTo10{{"type", std::string("int")}, {"max", 10}};
    const ParameterMap equalLimits{{"type", std::string("double")}, {"min", 3.0}, {"max", 3.0}};
    const ParameterMap percent{{"type", std::string("float")}, {"unit", std::wstring(L"%")}};
    const ParameterMap celsius{{"type", std::string("double")},
                               {"unit", std::wstring(L"°C")},
                               {"min", -20.0},
                               {"max", 40.0},
                               {"format", std::wstring(L"%.1f")}};
    const auto si = unitsIn(L"SI");
    const auto us = unitsIn(L"US");

    struct Case
    {
        const char* what;
        const ParameterMap& descriptor;
        boost::any value;
        wxString shown;
        int position;
        boost::shared_ptr<ci::UnitsManager> units;
    };
    const std::vector<Case> cases = {
        {"format", threeDigits, 2.0, "2.000", 0, nullptr},
        {"refused format", badFormat, 2.0, "2.00", 0, nullptr},
        {"float format on an int", floatFormatOnInt, 2, "2", 0, nullptr},
        {"int, min missing", intTo10, 5, "5", 127, nullptr},
        {"int clamped", intTo10, 12, "10", 255, nullptr},
        {"min equals max", equalLimits, 3.0, "3.00", 0, nullptr},
        {"float max", plainFloat, floatMax, "-", 0, nullptr},
        {"float -max", plainFloat, -floatMax, "-", 0, nullptr},
        {"double max", plainDouble, doubleMax, "-", 0, nullptr},
        {"double -max", plainDouble, -doubleMax, "-", 0, nullptr},
        {"int max", plainInt, intMax, "-", 0, nullptr},
        {"int -max", plainInt, -intMax, "-", 0, nullptr},
        {"int min is a number", plainInt, intMin, "-2147483648", 0, nullptr},
        {"NaN is no value either", plainDouble, std::numeric_limits<double>::quiet_NaN(), "-", 0, nullptr},
        {"display unit", percent, 0.03f, "3.00", 0, si},
        {"offset unit", celsius, 20.0, "68.0", 170, us},
        {"clamped before conversion", celsius, 100.0, "104.0", 255, us},
    };
    for (const Case& c : cases)
    {
        wxString shown;
        int position = untouched;
        if (const float* f = boost::any_cast<float>(&c.value))
            ValuesProcessor::processValue(c.descriptor, *f, shown, position, c.units);
        else if (const double* d = boost::any_cast<double>(&c.value))
            ValuesProcessor::processValue(c.descriptor, *d, shown, position, c.units);
        else
            ValuesProcessor::processValue(c.descriptor, boost::any_cast<int>(c.value), shown, position, c.units);
        EXPECT_EQ(shown, c.shown) << c.what;
        EXPECT_EQ(position, c.position) << c.what;
    }
}

TEST(ValuesProcessorTest, SliderMappingOfTheThreeTypes)
{
    EXPECT_EQ(ValuesProcessor::getSliderScale(), 255.0f);

    // Float positions are computed in float: (0.5 - 0.1) / (1.1 - 0.1) × 255
    // is 102 in float arithmetic, 101.99999734 in double.
    EXPECT_EQ(ValuesProcessor::toSlider(0.5f, 0.1f, 1.1f), 102);
    EXPECT_EQ(ValuesProcessor::toSlider(double(0.5f), double(0.1f), double(1.1f)), 101);

    EXPECT_EQ(ValuesProcessor::toSlider(0.5f, 0.0f, 1.0f), 127);
    EXPECT_EQ(ValuesProcessor::toSlider(5, 0, 10), 127);
    EXPECT_EQ(ValuesProcessor::toSlider(intMax, intMin, intMax), 255);
    // Equal limits, and values outside the limits, which are not clamped.
    EXPECT_EQ(ValuesProcessor::toSlider(3.0f, 2.0f, 2.0f), 0);
    EXPECT_EQ(ValuesProcessor::toSlider(3.0, 2.0, 2.0), 0);
    EXPECT_EQ(ValuesProcessor::toSlider(3, 2, 2), 0);
    EXPECT_EQ(ValuesProcessor::toSlider(2.0, 0.0, 1.0), 510);
    EXPECT_EQ(ValuesProcessor::toSlider(-1.0f, 0.0f, 1.0f), -255);
    EXPECT_EQ(ValuesProcessor::toSlider(-0.5, 0.0, 1.0), -127);
    // Positions beyond the int range saturate, NaN gives 0.
    EXPECT_EQ(ValuesProcessor::toSlider(1e300, 0.0, 1.0), intMax);
    EXPECT_EQ(ValuesProcessor::toSlider(-1e300, 0.0, 1.0), intMin);
    EXPECT_EQ(ValuesProcessor::toSlider(std::numeric_limits<float>::infinity(), 0.0f, 1.0f), intMax);
    EXPECT_EQ(ValuesProcessor::toSlider(std::numeric_limits<double>::quiet_NaN(), 0.0, 1.0), 0);
    EXPECT_EQ(ValuesProcessor::toSlider(1.0f, -floatMax, floatMax), 0);

    EXPECT_EQ(ValuesProcessor::fromSlider(255, 0.0f, 1.0f), 1.0f);
    EXPECT_EQ(ValuesProcessor::fromSlider(0, -2.0f, 1.0f), -2.0f);
    EXPECT_EQ(ValuesProcessor::fromSlider(127, 0.0f, 2.0f), 2.0f * (127.0f / 255.0f));
    // The double form takes the position's fraction in float.
    EXPECT_EQ(ValuesProcessor::fromSlider(1, 0.0, 1.0), double(1.0f / 255.0f));
    EXPECT_NE(ValuesProcessor::fromSlider(1, 0.0, 1.0), 1.0 / 255.0);
    EXPECT_EQ(ValuesProcessor::fromSlider(127, 0, 10), 4);
    EXPECT_EQ(ValuesProcessor::fromSlider(255, 0, 10), 10);
    EXPECT_EQ(ValuesProcessor::fromSlider(255, -10, 0), 0);
    EXPECT_EQ(ValuesProcessor::fromSlider(128, -10, 0), -4);
    EXPECT_EQ(ValuesProcessor::fromSlider(2000000000, 0, 1000), intMax);
    EXPECT_EQ(ValuesProcessor::fromSlider(-2000000000, 0, 1000), intMin);
}

// Switches LC_NUMERIC to Italian for one test. When the system has no such
// locale installed, it is compiled from the system's locale sources into a
// scratch folder that LOCPATH points to.
class ItalianNumbers
{
public:
    ItalianNumbers() : m_previous(std::setlocale(LC_NUMERIC, nullptr))
    {
        m_active = std::setlocale(LC_NUMERIC, "it_IT.UTF-8") != nullptr;
        if (m_active)
            return;
        m_folder = std::filesystem::temp_directory_path() / ("veltrin-locale-" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_folder);
        const std::string command =
            "localedef -i it_IT -f UTF-8 '" + (m_folder / "it_IT.UTF-8").string() + "' >/dev/null 2>&1";
        if (std::system(command.c_str()) != 0)
            return;
        ::setenv("LOCPATH", m_folder.c_str(), 1);
        m_active = std::setlocale(LC_NUMERIC, "it_IT.UTF-8") != nullptr;
    }
    ~ItalianNumbers()
    {
        std::setlocale(LC_NUMERIC, m_previous.c_str());
        if (!m_folder.empty())
        {
            ::unsetenv("LOCPATH");
            std::error_code ignored;
            std::filesystem::remove_all(m_folder, ignored);
        }
    }
    ItalianNumbers(const ItalianNumbers&) = delete;
    ItalianNumbers& operator=(const ItalianNumbers&) = delete;

    bool active() const { return m_active; }

private:
    std::string m_previous;
    std::filesystem::path m_folder;
    bool m_active = false;
};

TEST(ValuesProcessorTest, ParsesAndFormatsInTheCurrentNumericLocale)
{
    ItalianNumbers italian;
    if (!italian.active())
        GTEST_SKIP() << "no Italian locale, and localedef could not build one";
    const ParameterMap unitFloat{{"type", std::string("float")}, {"min", 0.0}, {"max", 1.0}};
    const ParameterMap plainDouble{{"type", std::string("double")}};

    wxString shown;
    int position = untouched;
    ValuesProcessor::processValue(unitFloat, wxString("0,5"), shown, position, nullptr);
    EXPECT_EQ(shown, "0,50");
    EXPECT_EQ(position, 127);
    // A decimal point ends the number there, as the C library reads it.
    ValuesProcessor::processValue(plainDouble, wxString("2.75"), shown, position, nullptr);
    EXPECT_EQ(shown, "2,00");
    ValuesProcessor::processValue(plainDouble, 1234.5, shown, position, nullptr);
    EXPECT_EQ(shown, "1234,50");
}

} // namespace

namespace
{

// What the typed-text form does to a text beyond reading it as typed: the
// default for a text without a number, a limit for a number beyond it (in
// the unit shown), the leading number of a text with more than its unit.
TEST(ValuesProcessorTest, TypedReadingSaysWhatTheFieldDidToTheText)
{
    using Kind = ValuesProcessor::TypedReading::Kind;
    const ParameterMap duration{{"type", std::string("float")}, {"min", 0.0f}, {"max", 1000.0f}, {"default", 3.0f}};
    const ParameterMap count{{"type", std::string("int")}, {"min", 1}, {"max", 10}};
    const ParameterMap plainInt{{"type", std::string("int")}};
    const ParameterMap temperature{{"type", std::string("double")}, {"unit", std::wstring(L"°C")},
                                   {"min", -273.15}, {"max", 100.0}};
    const ParameterMap text{{"type", std::string("string")}};
    const auto us = unitsIn(L"US");
    const struct
    {
        const char* what;
        ParameterMap descriptor;
        wxString typed;
        wxString unit;
        boost::shared_ptr<ci::UnitsManager> units;
        Kind kind;
        double limit;
    } cases[] = {
        {"a number in range", duration, "12.5", "s", nullptr, Kind::asTyped, 0.0},
        {"with its unit", duration, " 12.5 s ", "s", nullptr, Kind::asTyped, 0.0},
        {"below", duration, "-5", "s", nullptr, Kind::belowMinimum, 0.0},
        {"above", duration, "1500", "s", nullptr, Kind::aboveMaximum, 1000.0},
        {"letters", duration, "abc", "s", nullptr, Kind::noNumber, 0.0},
        {"empty", duration, "", "s", nullptr, Kind::noNumber, 0.0},
        {"nan", duration, "nan", "s", nullptr, Kind::noNumber, 0.0},
        {"a decimal comma", duration, "1,5", "s", nullptr, Kind::asTyped, 0.0},
        {"a second comma", duration, "1,5,3", "s", nullptr, Kind::partlyRead, 0.0},
        {"a comma held", duration, "2000,5", "s", nullptr, Kind::aboveMaximum, 1000.0},
        {"another unit", duration, "12 min", "s", nullptr, Kind::partlyRead, 0.0},
        {"held wins over the rest", duration, "-5x", "s", nullptr, Kind::belowMinimum, 0.0},
        {"int fraction", count, "7.9", "", nullptr, Kind::partlyRead, 0.0},
        {"int below", count, "0", "", nullptr, Kind::belowMinimum, 1.0},
        {"int above", count, "11", "", nullptr, Kind::aboveMaximum, 10.0},
        {"int beyond its range", count, "99999999999", "", nullptr, Kind::aboveMaximum, 10.0},
        {"int beyond its range without limits", plainInt, "-99999999999", "", nullptr, Kind::belowMinimum,
         -2147483648.0},
        // 0 °F is -17.8 °C, in range; -500 °F is below -273.15 °C, shown as -459.67 °F.
        {"a converted field in range", temperature, "0", "°F", us, Kind::asTyped, 0.0},
        {"a converted field below", temperature, "-500", "°F", us, Kind::belowMinimum, -459.67},
        {"a converted field above", temperature, "213", "°F", us, Kind::aboveMaximum, 212.0},
        {"a text field", text, "abc", "", nullptr, Kind::asTyped, 0.0},
    };
    for (const auto& c : cases)
    {
        const ValuesProcessor::TypedReading reading = ValuesProcessor::readTyped(c.descriptor, c.typed, c.unit, c.units);
        EXPECT_EQ(reading.kind, c.kind) << c.what;
        if (c.kind == Kind::belowMinimum || c.kind == Kind::aboveMaximum)
        {
            EXPECT_NEAR(reading.limit, c.limit, 1e-3) << c.what;
        }
    }
}

} // namespace
