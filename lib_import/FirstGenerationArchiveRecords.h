#pragma once

// What the loaders of first-generation project archives share: the class
// version of every record class (the loaders check the stored version
// themselves, against the versions each class has had, so the archive
// accepts any), the stored forms of lists, and the records that have no
// class of their own in the model. Included only by the files that read
// these archives.

#include "FirstGenerationInst.h"

#include "geometry/graph2D/Segment2DSerialization.h"
#include "math/vec2_serialization.h"
#include "math/vec3_serialization.h"
#include "math/vec4_serialization.h"
#include "serialization/CheckedBinaryIArchive.h"
#include "serialization/checked_load.h"

#include <boost/mpl/int.hpp>
#include <boost/serialization/level.hpp>
#include <boost/serialization/version.hpp>

#include <climits>
#include <vector>

// A record class whose stored version its loader checks itself.
#define VELTRIN_FIRST_GENERATION_RECORD(TYPE)                                                                \
    namespace boost::serialization                                                                           \
    {                                                                                                        \
    template <> struct version<TYPE>                                                                         \
    {                                                                                                        \
        typedef mpl::int_<INT_MAX - 1> type;                                                                 \
        typedef mpl::integral_c_tag tag;                                                                     \
        BOOST_STATIC_CONSTANT(int, value = version::type::value);                                            \
    };                                                                                                       \
    }

namespace ci::heat_conduction_2d::first_generation::px1_archive
{

using TextLabelD = TextLabel<Point, Colour>;

// The finite-element part of a simulation triangle, stored as an object of
// the solver's element class.
struct FemElementRecord
{
    SimulationDataD::Triangle* triangle = nullptr;
};

// One entry of the statistics by boundary, stored as an object of the
// map's pair class.
struct BoundaryStatsEntry
{
    int key = 0;
    SimulationDataD::BoundaryStats stats;
};

// Lists of int, double and bool: no class information, the body only.
template <class T> void bare(ci::serialization::CheckedBinaryIArchive& ar, std::vector<T>& list)
{
    ci::serialization::loadCheckedVectorBody(ar, list);
}
inline void bare(ci::serialization::CheckedBinaryIArchive& ar, std::vector<bool>& list)
{
    ci::serialization::loadCheckedBoolVectorBody(ar, list);
}

// Every other list: an object of its list class.
template <class T> void objects(ci::serialization::CheckedBinaryIArchive& ar, std::vector<T>& list)
{
    ci::serialization::loadCheckedVector(ar, "list", list);
}

} // namespace ci::heat_conduction_2d::first_generation::px1_archive

#define VELTRIN_FG ci::heat_conduction_2d::first_generation
VELTRIN_FIRST_GENERATION_RECORD(VELTRIN_FG::ConstructionLinesD)
VELTRIN_FIRST_GENERATION_RECORD(VELTRIN_FG::ConstructionLinesD::Line)
VELTRIN_FIRST_GENERATION_RECORD(VELTRIN_FG::ConstructionLinesD::Vertex)
VELTRIN_FIRST_GENERATION_RECORD(VELTRIN_FG::AreasD)
VELTRIN_FIRST_GENERATION_RECORD(VELTRIN_FG::AreasD::Area)
VELTRIN_FIRST_GENERATION_RECORD(VELTRIN_FG::AreasD::Triangle)
VELTRIN_FIRST_GENERATION_RECORD(VELTRIN_FG::AreasD::Material)
VELTRIN_FIRST_GENERATION_RECORD(VELTRIN_FG::AreasD::Material::GasProperties)
VELTRIN_FIRST_GENERATION_RECORD(VELTRIN_FG::AreasD::AreaBorder)
VELTRIN_FIRST_GENERATION_RECORD(VELTRIN_FG::AreasD::AreaBorder::BorderLine)
VELTRIN_FIRST_GENERATION_RECORD(VELTRIN_FG::AreasD::AreaBorderLineID)
VELTRIN_FIRST_GENERATION_RECORD(VELTRIN_FG::AreasD::AmbientLine)
VELTRIN_FIRST_GENERATION_RECORD(VELTRIN_FG::AreasD::BoundaryConditions)
VELTRIN_FIRST_GENERATION_RECORD(VELTRIN_FG::AreasD::SectionLine)
VELTRIN_FIRST_GENERATION_RECORD(VELTRIN_FG::AreasD::SectionLine::IntersectionInterval)
VELTRIN_FIRST_GENERATION_RECORD(VELTRIN_FG::SimulationDataD)
VELTRIN_FIRST_GENERATION_RECORD(VELTRIN_FG::SimulationDataD::Triangle)
VELTRIN_FIRST_GENERATION_RECORD(VELTRIN_FG::SimulationDataD::PhiBoundary)
VELTRIN_FIRST_GENERATION_RECORD(VELTRIN_FG::SimulationDataD::QBoundary)
VELTRIN_FIRST_GENERATION_RECORD(VELTRIN_FG::SimulationDataD::HBoundary)
VELTRIN_FIRST_GENERATION_RECORD(VELTRIN_FG::SimulationDataD::Isotherm)
VELTRIN_FIRST_GENERATION_RECORD(VELTRIN_FG::SimulationDataD::SampledLabel)
VELTRIN_FIRST_GENERATION_RECORD(VELTRIN_FG::SimulationDataD::BoxDimensions)
VELTRIN_FIRST_GENERATION_RECORD(VELTRIN_FG::SimulationDataD::BoundaryStats)
VELTRIN_FIRST_GENERATION_RECORD(VELTRIN_FG::px1_archive::TextLabelD)
VELTRIN_FIRST_GENERATION_RECORD(VELTRIN_FG::px1_archive::FemElementRecord)
VELTRIN_FIRST_GENERATION_RECORD(VELTRIN_FG::px1_archive::BoundaryStatsEntry)
#undef VELTRIN_FG
