#pragma once

namespace Veltrin
{

// Registers the value types of 3D projects with the registries of the value
// serializer. Called once at start-up after addAnySerializationTypes, before
// any archive is opened; later calls only register the same names again.
void addAnySerializationTypes3D();

} // namespace Veltrin
