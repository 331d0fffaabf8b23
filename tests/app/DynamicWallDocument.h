#pragma once

// A project document holding the plane wall of the driver's end-to-end tests
// with a dynamic boundary timing: the outside air follows a curve of steps
// (its value holds from one key to the next), so a series run across a key
// sees a step change of the outside air temperature. Built through the
// document's own graph as PlaneWallDocument.h does; the timing and the curve
// are written into the section's nodes as the boundary panel writes them.

#include "DefaultScriptsTestSupport.h"
#include "PlaneWallDocument.h"

#include "numeric/InterpolationCurveBuilder.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace Veltrin::test
{

// The alternatives of the dynamic timing, by the time unit they count in.
enum class TimingUnit
{
    Second,
    Minute,
    Hour,
    Day,
    Month
};

inline const char* timingAlternative(TimingUnit unit)
{
    switch (unit)
    {
    case TimingUnit::Second:
        return "__dynamic_timing_second__";
    case TimingUnit::Minute:
        return "__dynamic_timing_minute__";
    case TimingUnit::Hour:
        return "__dynamic_timing_hour__";
    case TimingUnit::Day:
        return "__dynamic_timing_day__";
    case TimingUnit::Month:
        return "__dynamic_timing_month__";
    }
    return "";
}

// Seconds of one unit; months have no fixed length.
inline double secondsPerUnit(TimingUnit unit)
{
    switch (unit)
    {
    case TimingUnit::Second:
        return 1.0;
    case TimingUnit::Minute:
        return 60.0;
    case TimingUnit::Hour:
        return 3600.0;
    case TimingUnit::Day:
        return 86400.0;
    case TimingUnit::Month:
        break;
    }
    return 0.0;
}

// The dynamic timing of a section as the boundary panel stores it: times in
// the alternative's unit (months numbered from 1 = January, whole numbers).
struct DynamicTiming
{
    TimingUnit unit = TimingUnit::Hour;
    double start = 0.0;
    double end = 1.0;
    double offset = 0.0;
    bool active = true;
};

// Seconds of the year at which month `m` (0 = January of the year, 12 =
// January of the next) begins, in the 365-day year of the boundary solver.
inline double monthStartSeconds(int m)
{
    static const int days[13] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};
    const int years = m >= 0 ? m / 12 : -((11 - m) / 12);
    const int inYear = m - 12 * years;
    return (365.0 * years + days[inYear]) * 86400.0;
}

// The plane wall whose outside air temperature steps through `outsideSteps`
// (time in seconds of the year, temperature in °C); before the first key it
// holds the wall's `outsideAir`.
struct DynamicWall : driver_project::PlaneWall
{
    std::vector<std::pair<double, double>> outsideSteps;

    // The steady flow through the wall with the outside at `outside`, W/m.
    double expectedFlowAt(double outside) const
    {
        PlaneWall steady = *this;
        steady.outsideAir = outside;
        return steady.expectedFlow();
    }
};

// The wall of the road tests whose dynamic run charts a change: its outside air steps from -5 to
// 12 °C on 21 January, within a run from January to February.
inline DynamicWall januaryStepWall()
{
    DynamicWall wall;
    wall.outsideAir = -5.0;
    wall.outsideSteps = {{20 * 86400.0, 12.0}};
    return wall;
}

// The outside air curve of `wall`: constant before the first and after the
// last key, each value holding until the next key.
inline ci::numeric::InterpolationCurveBuilder<double> outsideAirCurve(const DynamicWall& wall)
{
    using Builder = ci::numeric::InterpolationCurveBuilder<double>;
    Builder curve;
    curve.pre_infinity = Builder::InfinityConstant;
    curve.post_infinity = Builder::InfinityConstant;
    const auto addKey = [&](double time, double value)
    {
        Builder::key_t key;
        key.time = time;
        key.value = value;
        key.in_tangent_type = Builder::TangentStep;
        key.out_tangent_type = Builder::TangentStep;
        curve.addKey(key);
    };
    addKey(0.0, wall.outsideAir);
    for (const auto& [time, value] : wall.outsideSteps)
        addKey(time, value);
    return curve;
}

// Writes `values` into the boundary condition of id `id`, at its top level
// and in each of its variants, as the boundary panel does for a value that no
// variant overrides; with `onlyVariant`, only into that variant.
inline void editBoundaryCondition(driver_project::DriverProject& editors, int id,
                                  const ci::ParameterMap& values,
                                  const std::string& onlyVariant = std::string())
{
    for (const auto& entry : editors.dictionaryNode()->getValidators("boundaries"))
    {
        const auto node =
            boost::dynamic_pointer_cast<ci::ParameterMapAlgorithmValidator>(entry.second.lock());
        if (!node || ci::iparam("id", node->getParameterMap()) != id)
            continue;
        ci::ParameterMap map = node->getParameterMap();
        for (const std::string variant : {"flows", "dew", "mold"})
        {
            ci::ParameterMap* sub = boost::any_cast<ci::ParameterMap>(&map[variant]);
            if (!sub || (!onlyVariant.empty() && variant != onlyVariant))
                continue;
            for (const auto& [key, value] : values)
                (*sub)[key] = value;
        }
        if (onlyVariant.empty())
            for (const auto& [key, value] : values)
                map[key] = value;
        node->setParameterMap(map, false);
        return;
    }
    FAIL() << "no boundary condition of id " << id;
}

// Edits the boundary condition `id` of the document's section as
// editBoundaryCondition does.
inline void editDocumentBoundary(ProjectData& document, int id, const ci::ParameterMap& values,
                                 const std::string& onlyVariant = std::string())
{
    driver_project::DriverProject editors;
    editors.graph = document.getValidatorGraph();
    editBoundaryCondition(editors, id, values, onlyVariant);
}

// A new document over the default scripts whose section nodes know the
// dynamic timing alternatives: the boundary tables get the start-up layouts
// before the document is made.
inline boost::shared_ptr<ProjectData> newDynamicDocument()
{
    ci::heat_conduction_2d::Boundary::applyStartUpLayouts();
    return newDefaultScriptsDocument();
}

// Builds `wall` into the document's one section with its outside air on the
// curve of its steps.
inline void buildDynamicWall(ProjectData& document, DynamicWall& wall)
{
    driver_project::DriverProject editors;
    editors.graph = document.getValidatorGraph();
    wall.build(editors);
    editBoundaryCondition(editors, wall.outside,
                          {{"air_temperature_type", std::string("curve")},
                           {"air_temperature_curve", outsideAirCurve(wall)},
                           {"air_temperature_curve_use_av", false}});
}

// Stores `timing` as the section's dynamic timing alternative.
inline void setDynamicTiming(ProjectData& document, const DynamicTiming& timing)
{
    driver_project::DriverProject editors;
    editors.graph = document.getValidatorGraph();
    const auto node = boost::dynamic_pointer_cast<ci::ParameterMapAlgorithmValidator>(
        editors.dictionaryNode()->getValidator("algorithm_parameters", "boundary_timing").lock());
    ASSERT_TRUE(node) << "the section has no boundary timing";
    ci::ParameterMap map = node->getParameterMap();
    ci::ParameterMap alternative;
    alternative["__descriptor_name__"] = std::string(timingAlternative(timing.unit));
    alternative["active"] = timing.active;
    if (timing.unit == TimingUnit::Month)
    {
        alternative["start_time"] = static_cast<int>(std::lround(timing.start));
        alternative["end_time"] = static_cast<int>(std::lround(timing.end));
        alternative["static_simulation_offset"] = static_cast<int>(std::lround(timing.offset));
    }
    else
    {
        alternative["start_time"] = timing.start;
        alternative["end_time"] = timing.end;
        alternative["static_simulation_offset"] = timing.offset;
    }
    map["dynamic_timing"] = alternative;
    node->setParameterMap(map, false);
}

} // namespace Veltrin::test
