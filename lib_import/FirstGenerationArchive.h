#pragma once

// Reading the documents of the product family's first-generation project
// archives (PX1 files) through the checked archive in its first-generation
// framing. Each function reads one object of its class: the class
// information in front of the first object of the class anywhere in the
// archive, the object id when the class is tracked, then the members of the
// stored class version. A version newer than this reader ends in
// "Obsolete software", damage in "Unsupported file format" (an index or a
// coordinate that the documents would follow included), both as
// std::runtime_error. A document is cleared before its members are read, so
// a failed read leaves it cleared and partly filled.

#include "FirstGenerationInst.h"

#include <vector>

namespace ci::serialization
{
class CheckedBinaryIArchive;
}

namespace ci::heat_conduction_2d::first_generation::px1_archive
{

using Archive = ci::serialization::CheckedBinaryIArchive;

// The lines are welded to their vertices and the vertex tree rebuilt.
void loadObject(Archive& ar, ConstructionLinesD& lines);
// The vertex tree is rebuilt so that its queries answer.
void loadObject(Archive& ar, AreasD& areas);
// The drawing lists and the triangle tree are rebuilt.
void loadObject(Archive& ar, SimulationDataD& simulation);
// A list of construction lines, each with the segment of its stored end
// points; every end point finite.
void loadObject(Archive& ar, std::vector<ConstructionLinesD::Line>& lines);
// A section line read into a fresh one; every point finite.
void loadObject(Archive& ar, AreasD::SectionLine& section);

// "Obsolete software" when a stored class version is above the highest one read.
void refuseNewer(unsigned int version, unsigned int highest);

} // namespace ci::heat_conduction_2d::first_generation::px1_archive
