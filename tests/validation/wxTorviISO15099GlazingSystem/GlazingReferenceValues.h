#pragma once

// Equivalent conductivities of glazing gaps by the ISO 15099:2003 centre-of-
// glass heat balance (gap convection by the Nusselt correlation for vertical
// cavities, long-wave exchange between IR-opaque panes, room-side natural
// convection with the film-temperature rule of 8.3.2, gas properties of
// Annex B), for vertical glazing 1 m high with 4 mm panes of 1 W/(m K) and
// emissivity 0.84 on every face. Computed by
// tests/validation/ci/heat_transfer_reference.py, which transcribes the
// standard's formulas independently of the program and solves the balance by
// Newton's method to full convergence:
//   centre_of_glass_iso15099(layers, gases, [0.84] * 2p, t_in, t_ex, h_ex_c)["lambdas"]
// NFRC 100-2010 winter: 21 / −18 °C, h_ex_c 26 W/(m²K); summer: 24 / 32 °C,
// h_ex_c 15.2 W/(m²K).

namespace glazing_reference
{

// 4-12-4, air, winter.
constexpr double kAir12Winter = 0.06384330974708366;
// 4-12-4, argon, winter.
constexpr double kArgon12Winter = 0.05660706899586175;
// 4-12-4, air, summer.
constexpr double kAir12Summer = 0.08073668909761764;
// 4-3.5-4, air, winter.
constexpr double kAir3p5Winter = 0.03466172974116473;
// 4-12-4-12-4-12-4, air in every gap, winter: gaps from the exterior.
constexpr double kFourPanesAirWinter[3] = {0.05928850999533934, 0.06422995805874648, 0.06919222292526152};
// 4-12-4, argon 90 % and air 10 %, winter.
constexpr double kArgon90Air10Winter = 0.05728866285799069;

// The program iterates the balance a fixed number of passes; for several
// panes the middle ones are still settling slightly.
constexpr double kRelativeTolerance = 2e-4;

} // namespace glazing_reference
