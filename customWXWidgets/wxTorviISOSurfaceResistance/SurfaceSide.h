#pragma once

// The side of a section that a surface faces, as the section's U and psi
// values take it: the surface resistance dialogs open on the environment of
// that side.

namespace TorviKastelworksWidgets
{

enum class SurfaceSide
{
    unknown,
    internal,
    external,
};

} // namespace TorviKastelworksWidgets
