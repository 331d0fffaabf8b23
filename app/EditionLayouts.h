#pragma once

namespace Veltrin
{

// The layouts of the complete edition, which the program applies at every start-up before any
// project exists: the boundary-detection table gets its ISO 15099 features, loses the cavity
// material thickness of the older alternatives and gains the two radiosity alternatives of the
// 2017 revision; materials and boundary conditions get their dynamic properties and the ISO 15099
// boundary types; the validator graph gives new simulation settings their Dynamic tab, and the
// driver lays its output out for dynamic runs and the 2017 revision. Every program that opens
// projects (the application, the headless runner) calls it, so that all of them offer the same
// choices. Call it on one thread, before any task runs; further calls change nothing.
void applyEditionLayouts();

} // namespace Veltrin
