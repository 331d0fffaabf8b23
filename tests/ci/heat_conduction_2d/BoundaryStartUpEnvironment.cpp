// One process-wide fixture for the boundary table tests: the identity
// translator and the start-up layouts applied once, before any test runs, as
// the application does at start-up.

#include "heat_conduction_2d/Boundary.h"

#include "Translation.h"

#include <gtest/gtest.h>

namespace
{

class BoundaryStartUpEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        ci::Translation::setTranslator({});
        ci::Translation::setTranslatorC({});
        ci::heat_conduction_2d::Boundary::applyStartUpLayouts();
    }
};

[[maybe_unused]] ::testing::Environment* const boundaryStartUp =
    ::testing::AddGlobalTestEnvironment(new BoundaryStartUpEnvironment);

} // namespace
