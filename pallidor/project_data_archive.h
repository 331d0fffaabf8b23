#pragma once

// Reading a first-generation project archive of the product family (a PX1
// file): the archive header at the start of the stream, in the framing of
// those archives, then one project object. The project is cleared first.
// A damaged file ends in std::runtime_error "Unsupported file format", a
// class or archive version newer than this reader in "Obsolete software";
// the project is then partly filled and must be dropped. Every index and
// coordinate that the project's documents follow has been checked when the
// read succeeds.

#include "project_data.h"

#include <istream>

void loadProjectArchive(std::istream& in, project_data_d& project);
