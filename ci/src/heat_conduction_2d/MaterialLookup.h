#pragma once

// Where a step that fills areas by name finds its materials: the material
// libraries of the materials panel on the application side, a fake in tests.
// A lookup may touch windows, so callers use it on the GUI thread only.

#include <string>

namespace ci::heat_conduction_2d
{

class Material;

class MaterialLookup
{
public:
    enum Library
    {
        DefaultMaterials = 0,
        UserMaterials = 1
    };

    virtual ~MaterialLookup() = default;
    // Looks the name up in the library without regard to case; when found,
    // replaces `material` with the library's (its name as spelled there) and
    // returns true.
    virtual bool findMaterial(const std::wstring& name, Library library, Material& material) = 0;
};

} // namespace ci::heat_conduction_2d
