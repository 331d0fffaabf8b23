#pragma once

#include "torviMKL.h"

namespace sim2_test
{

// Loads the math library once (from <build>/lib/veltrin, as the program does).
inline void load_math_library()
{
    static const bool loaded = torviMKLLoad();
    (void)loaded;
}

} // namespace sim2_test
