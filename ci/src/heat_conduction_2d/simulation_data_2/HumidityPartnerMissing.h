#pragma once

// The failure of a boundary condition whose humidity type is a humidity class
// of EN ISO 13788 (its humidity derived from an external condition) while no
// external condition is coupled with it. The heat flows need no humidity: the
// simulation driver leaves the condensation and mould runs of such conditions
// out instead of failing the whole simulation, and says why.

#include <stdexcept>
#include <string>

namespace ci::heat_conduction_2d
{

class HumidityPartnerMissing : public std::runtime_error
{
public:
    // `utf8Message` is the solver's own text; the rest lets a caller say what to do.
    HumidityPartnerMissing(const std::string& utf8Message, std::wstring conditionName, std::string humidityType,
                           bool used)
        : std::runtime_error(utf8Message), m_strConditionName(std::move(conditionName)),
          m_strHumidityType(std::move(humidityType)), m_bUsed(used)
    {
    }

    const std::wstring& conditionName() const { return m_strConditionName; }
    // The class, as stored under "humidity_type" ("low_populated_houses", ...).
    const std::string& humidityType() const { return m_strHumidityType; }
    // Whether the condition lies on a boundary of the simulated section.
    bool used() const { return m_bUsed; }

private:
    std::wstring m_strConditionName;
    std::string m_strHumidityType;
    bool m_bUsed;
};

} // namespace ci::heat_conduction_2d
