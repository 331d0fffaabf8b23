#pragma once

// The failure of a boundary condition whose value is derived from an
// external condition (a humidity class of EN ISO 13788, an internal air
// temperature of houses, proportional to the external one or continental)
// while no external condition is coupled with it. The heat flows need none of
// the condensation and mould runs' values: the simulation driver leaves those
// runs out for such a condition instead of failing the whole simulation, and
// says why.

#include <stdexcept>
#include <string>

namespace ci::heat_conduction_2d
{

class ExternalConditionMissing : public std::runtime_error
{
public:
    // The value that cannot be derived, by the key prefix of its type ("humidity" for
    // "humidity_type", "air_temperature", "temperature").
    ExternalConditionMissing(const std::string& utf8Message, std::string property, std::wstring conditionName,
                             std::string type, bool used)
        : std::runtime_error(utf8Message), m_strProperty(std::move(property)),
          m_strConditionName(std::move(conditionName)), m_strType(std::move(type)), m_bUsed(used)
    {
    }

    const std::string& property() const { return m_strProperty; }
    const std::wstring& conditionName() const { return m_strConditionName; }
    // The type as stored ("low_populated_houses", "houses", ...).
    const std::string& type() const { return m_strType; }
    // Whether the condition lies on a boundary of the simulated section.
    bool used() const { return m_bUsed; }

private:
    std::string m_strProperty;
    std::wstring m_strConditionName;
    std::string m_strType;
    bool m_bUsed;
};

} // namespace ci::heat_conduction_2d
