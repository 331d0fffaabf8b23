#pragma once

// The failure of a boundary condition whose value comes "By climatic zone"
// before a zone was chosen for it: no country and city stored, and the
// fallback city of the default country missing. The boundary panel shows no
// message for it while the user is still choosing; a simulation reports its
// text, which says what to do.

#include <stdexcept>
#include <string>

namespace ci::heat_conduction_2d
{

class ClimaticZoneNotChosen : public std::runtime_error
{
public:
    explicit ClimaticZoneNotChosen(const std::string& utf8Message) : std::runtime_error(utf8Message) {}
};

} // namespace ci::heat_conduction_2d
