#pragma once

// The messages of an import that did not happen, shared by the import
// command and the end of its task (the English texts are the keys of their
// translations).

namespace Veltrin
{

// The first line of the message of a file that could not be read.
constexpr const char* kCannotOpenFile = "Cannot open file; operation aborted.";

// A drawing that was read but cannot be placed in the drawing area (or is
// too large for one import).
constexpr const char* kDxfElementsNotImported =
    "Unable to import all the elements. Please check that the imported project has been centered on the "
    "origin and that the proper scale factor has been used.";

} // namespace Veltrin
