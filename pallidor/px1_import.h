#pragma once

// The entry of the PX1 import step: a first-generation project archive of
// the product family read into a fresh project, then converted into the
// section nodes that the step holds. Nothing calls it in this edition but
// the tests (the step itself refuses every file).

#include "PX1ImportInst.h"

#include <istream>
#include <string>

// Converts only after the whole archive has been read and checked, so a
// refused file leaves the section unchanged: the construction lines, the
// bridge elements, the filled regions, then the boundary conditions and
// their arches. True, or false with the reason in failure ("Unsupported file
// format", "Obsolete software", or the construction lines that could not be
// cleaned).
bool importPX1(std::istream& in, ci::geometry::PX1ImportAlgorithmValidator2D& node, std::string& failure);
