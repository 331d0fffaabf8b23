#include "units_manager/UnitsManager.h"

#include "Translation.h"

#include <boost/format.hpp>

#include <array>
#include <cstdint>
#include <sstream>

namespace ci
{

namespace
{

const std::wstring& unitsTr(const wchar_t* text)
{
    return Translation::getTranslation(text);
}

UnitsManager::ConversionMapPairs buildConversionMapPairs()
{
    UnitsManager::DisplayTable us;
    us[L"m"] = {L"ft", 3.28084};
    us[L"dm"] = {L"in.", 3.937008};
    us[L"cm"] = {L"in.", 0.3937008};
    us[L"cm²"] = {L"in.²", 0.15500031};
    us[L"mm"] = {L"in.", 0.03937008};
    us[L"m/s"] = {L"mph", 2.23694};
    us[L"°C"] = {L"°F", 1.8};
    us[L"W/m²K"] = {L"Btu/(h*ft²*°F)", 0.17611018192};
    us[L"m²K/W"] = {L"(h*ft²*°F)/Btu", 5.678263397934942};
    us[L"W/m²"] = {L"Btu/(h*ft²)", 0.31699832732};
    // 1 W = 3.412141633 Btu(IT)/h and a foot is 0.3048 m.
    us[unitsTr(L"W/m")] = {unitsTr(L"Btu/(h*ft)"), 3.412141633 * 0.3048};
    // A coupling coefficient of a whole (3D) model or a section element's ψ·l or U·A.
    us[L"W/K"] = {L"Btu/(h*°F)", 3.412141633 / 1.8};
    us[L"kg/m³"] = {L"lb/ft³", 0.06242797};
    us[L"kg/ms"] = {L"lb/ft*s", 0.6719708};
    us[L"J/kgK"] = {L"Btu/lb*°F", 0.0002390057};
    const UnitsManager::OffsetTable usOffsets{{L"°C", 32.0}};

    UnitsManager::DisplayTable us1 = us;
    us1[L"W/mK"] = {unitsTr(L"Btu*ft/\n(h*ft²*°F)"), 0.57778931654};
    UnitsManager::DisplayTable us2 = us;
    us2[L"W/mK"] = {unitsTr(L"Btu*in/\n(h*ft²*°F)"), 6.9334717985};

    UnitsManager::DisplayTable si;
    si[L"dm"] = {L"dm", 10.0};
    si[L"cm"] = {L"cm", 100.0};
    si[unitsTr(L"cm²")] = {unitsTr(L"cm²"), 10000.0};
    si[L"mm"] = {L"mm", 1000.0};
    si[L"mm²"] = {L"mm²", 1000000.0};
    si[L"%"] = {L"%", 100.0};
    si[unitsTr(L"g/m²")] = {unitsTr(L"g/m²"), 1000.0};
    si[unitsTr(L"g/m³")] = {unitsTr(L"g/m³"), 1000.0};
    si[L"kW"] = {L"kW", 0.001};

    UnitsManager::ConversionMapPairs table;
    table[L"SI"] = {si, {}};
    table[L"US"] = {us1, usOffsets};
    table[L"US2"] = {us2, usOffsets};
    return table;
}

double lookupFactor(const UnitsManager::DisplayTable& table, const std::wstring& unit)
{
    const auto it = table.find(unit);
    return it == table.end() ? 1.0 : it->second.second;
}

double lookupOffset(const UnitsManager::OffsetTable& table, const std::wstring& unit)
{
    const auto it = table.find(unit);
    return it == table.end() ? 0.0 : it->second;
}

std::wstring formatTimeValue(const std::wstring& format, const wchar_t* suffix, double value)
{
    const std::wstring pattern = format + suffix;
    try
    {
        return (boost::wformat(pattern) % value).str();
    }
    catch (const boost::io::format_error&)
    {
        // A pattern that boost::format refuses still labels the axis.
        std::wostringstream out;
        out << value << suffix;
        return out.str();
    }
}

} // namespace

void UnitsManager::setCurrentUnitsSet(const std::wstring& name)
{
    m_currentSet = name;
    m_currentDisplay.clear();
    m_currentOffsets.clear();
    const ConversionMapPairs& table = getConversionMapPairs();
    const auto it = table.find(name);
    if (it != table.end())
    {
        m_currentDisplay = it->second.first;
        m_currentOffsets = it->second.second;
    }
}

const std::wstring& UnitsManager::getCurrentUnit(const std::wstring& unit) const
{
    const auto it = m_currentDisplay.find(unit);
    return it == m_currentDisplay.end() ? unit : it->second.first;
}

double UnitsManager::getConversionFactor(const std::wstring& unit) const
{
    return lookupFactor(m_currentDisplay, unit);
}

double UnitsManager::getConversionOffset(const std::wstring& unit) const
{
    return lookupOffset(m_currentOffsets, unit);
}

double UnitsManager::getConversionFactor(const std::wstring& unit, const std::wstring& setName) const
{
    const ConversionMapPairs& table = getConversionMapPairs();
    const auto it = table.find(setName);
    return it == table.end() ? 1.0 : lookupFactor(it->second.first, unit);
}

double UnitsManager::getConversionOffset(const std::wstring& unit, const std::wstring& setName) const
{
    const ConversionMapPairs& table = getConversionMapPairs();
    const auto it = table.find(setName);
    return it == table.end() ? 0.0 : lookupOffset(it->second.second, unit);
}

const UnitsManager::ConversionMapPairs& UnitsManager::getConversionMapPairs()
{
    // Immutable once built; the local static makes the first build thread-safe.
    static const ConversionMapPairs table = buildConversionMapPairs();
    return table;
}

void UnitsManager::getUnitSetNames(std::vector<std::wstring>& names)
{
    for (const auto& entry : getConversionMapPairs())
        names.push_back(entry.first);
}

void UnitsManager::formatTime(double time, std::wstring& text, double scale, const std::wstring& format)
{
    constexpr double day = 86400.0;
    constexpr double year = 365.0 * day;
    const double s = scale != 0.0 ? scale : time;

    if (s > 120.0 * day)
    {
        static const std::array<const wchar_t*, 12> months = {
            L"January", L"February", L"March",     L"April",   L"May",      L"June",
            L"July",    L"August",   L"September", L"October", L"November", L"December"};
        static const std::array<int, 12> monthStartDays = {0,   31,  59,  90,  120, 151,
                                                           181, 212, 243, 273, 304, 334};

        // Whole years are removed with a 32-bit count, as the time axes always did;
        // out-of-range or NaN times fall back to no whole years.
        const double years = std::trunc(time / year);
        const std::int32_t n =
            (std::isfinite(years) && std::abs(years) < 2147483647.0) ? static_cast<std::int32_t>(years) : 0;
        const double p = time - static_cast<double>(n) * year;
        std::size_t month = 11;
        for (std::size_t i = 1; i < monthStartDays.size(); ++i)
        {
            if (monthStartDays[i] * day > p)
            {
                month = i - 1;
                break;
            }
        }
        text = Translation::getTranslation(months[month]);
    }
    else if (s > 4.0 * day)
        text = formatTimeValue(format, L" d", time / day);
    else if (s > 4.0 * 3600.0)
        text = formatTimeValue(format, L" h", time / 3600.0);
    else if (s > 240.0)
        text = formatTimeValue(format, L" m", time / 60.0);
    else
        text = formatTimeValue(format, L" s", time);
}

} // namespace ci
