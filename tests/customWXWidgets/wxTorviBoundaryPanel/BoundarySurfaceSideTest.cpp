// Which side of the section a condition faces, as the surface resistance
// dialogs take it, over small sets of conditions: the main couple first, then
// the other couples, then the flows temperatures as the results pair two
// environments; unknown where none of them tells.

#include "wxTorviBoundaryPanel/BoundarySurfaceSide.h"

#include "parameter/ParameterMap.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace boundary_surface_side_test
{

using ci::ParameterMap;
using TorviKastelworksWidgets::SurfaceSide;
using TorviKastelworksWidgets::boundary_dialogs::surfaceSide;

// Builds the smallest boundary condition these cases need: an id, a type and one temperature
// inside the nested flows map. The type is stored as a std::string, so the map holds a string
// value and not a pointer.
ParameterMap condition(int id, const char* type, double temperature)
{
    // A fixed temperature goes under its own key, the other types under air_temperature. The
    // adiabatic condition below therefore carries an air temperature of 0.0, just like the
    // external one, and must still end on no side.
    const char* key = std::string(type) == "fixed_temperature" ? "temperature" : "air_temperature";
    return {{"id", id}, {"type", std::string(type)}, {"flows", ParameterMap{{key, temperature}}}};
}

// The main couple is given as an index into the couples, not as a condition id; -1 stands for no
// choice.
ParameterMap coupling(const std::vector<std::pair<int, int>>& couples, int main)
{
    std::vector<ParameterMap> rows;
    for (const auto& [internal, external] : couples)
        rows.push_back({{"internal_id", internal}, {"external_id", external}});
    return {{"couples", rows}, {"int_ext_couple", main}};
}

constexpr SurfaceSide in = SurfaceSide::internal;
constexpr SurfaceSide out = SurfaceSide::external;
constexpr SurfaceSide unknown = SurfaceSide::unknown;

TEST(BoundarySurfaceSideTest, TheMainCoupleThenTheCouplesThenTheTemperaturesTellTheSide)
{
    // A new project's conditions: internal 20 °C, external 0 °C, adiabatic.
    const std::vector<ParameterMap> environments{condition(0, "environment_air", 20.0),
                                                 condition(1, "environment_air", 0.0),
                                                 condition(2, "adiabatic", 0.0)};
    // Condition 1 lies between the extremes, so its temperature cannot place it; a side for it has
    // to come from the couples.
    const std::vector<ParameterMap> three{condition(0, "environment_air", 20.0),
                                          condition(1, "environment_air", 10.0),
                                          condition(2, "environment_air", 0.0)};
    // With couples (0, 1) and (1, 2) and none chosen, 0 is internal and 2 external, but 1 is
    // external in the first and internal in the second, so its 10 °C between 20 and 0 decides and
    // gives unknown. With couple (2, 0) and choice 3, the couple still counts, which puts 2 inside
    // and 0 outside against their temperatures.
    const struct
    {
        const char* what;
        std::vector<ParameterMap> boundaries;
        ParameterMap coupling;
        std::vector<SurfaceSide> sides; // of ids 0, 1, 2
    } cases[] = {
        {"no couple: the warmer inside, the colder outside, the adiabatic one on neither",
         environments,
         ParameterMap(),
         {in, out, unknown}},
        {"the main couple holds over the temperatures",
         environments,
         coupling({{1, 0}}, 0),
         {out, in, unknown}},
        {"the only couple is the main one while none is chosen",
         environments,
         coupling({{1, 0}}, -1),
         {out, in, unknown}},
        {"between others a temperature tells nothing", three, ParameterMap(), {in, unknown, out}},
        {"the other couples place the rest", three, coupling({{0, 2}, {1, 2}}, 0), {in, in, out}},
        {"a condition on both sides of the couples falls back on its temperature",
         three,
         coupling({{0, 1}, {1, 2}}, -1),
         {in, unknown, out}},
        {"a choice out of range names no main couple", three, coupling({{2, 0}}, 3), {out, unknown, in}},
        {"all alike: no side",
         {condition(0, "environment_air", 20.0), condition(1, "environment_air", 20.0)},
         ParameterMap(),
         {unknown, unknown, unknown}},
        {"a fixed temperature ranks by its own temperature",
         {condition(0, "fixed_temperature", 5.0), condition(1, "environment_air", 18.0),
          condition(2, "environment_air", -5.0)},
         ParameterMap(),
         {unknown, in, out}},
    };
    // Ids 0 to 2 are asked even where the list holds two conditions; id 2 is then absent and
    // expected as unknown.
    for (const auto& c : cases)
        for (int id = 0; id < 3; ++id)
            EXPECT_EQ(surfaceSide(id, c.coupling, c.boundaries), c.sides[static_cast<std::size_t>(id)])
                << c.what << ", condition " << id;
    // A condition the list does not hold has no side.
    EXPECT_EQ(surfaceSide(7, ParameterMap(), environments), unknown);
}

} // namespace boundary_surface_side_test
