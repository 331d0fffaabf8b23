#pragma once

#include <stdexcept>

namespace ci::heat_conduction_2d
{

// The triangulator could not build or refine a simulation mesh; the message carries its reason. A
// type of its own so that the simulation driver can end a run on it without catching anything else.
class MeshingError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

} // namespace ci::heat_conduction_2d
