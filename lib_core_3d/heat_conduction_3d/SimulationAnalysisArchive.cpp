// Archive form of the 3D analysis (class version 1): the model-surface,
// per-boundary, adiabatic and per-boundary-and-mask records. The per-volume
// records are rebuilt when needed.

#include "serialization/shared_ptr.h"

#include "heat_conduction_3d/PrimitiveAnalysisArchive.h"
#include "heat_conduction_3d/SimulationAnalysisArchive.h"

#include "serialization/CheckedBinaryIArchive.h"
#include "serialization/checked_load.h"

#include <boost/checked_delete.hpp>
#include <boost/serialization/map.hpp>
#include <boost/serialization/nvp.hpp>
#include <boost/serialization/split_member.hpp>
#include <boost/serialization/vector.hpp>

#include <stdexcept>

namespace ci::heat_conduction_3d
{

// Writes the four records in the order in which load reads them back. A binary archive stores no
// member names, so the order alone ties a value to its member: a change here needs the same change
// in load.
template <class Archive> void SimulationAnalysis::save(Archive& ar, unsigned int /*version*/) const
{
    using boost::serialization::make_nvp;
    ar << make_nvp("global_analysis", global_analysis);
    ar << make_nvp("boundary_analysis", boundary_analysis);
    ar << make_nvp("adiabatic_analysis", adiabatic_analysis);
    ar << make_nvp("masked_boundary_analysis", masked_boundary_analysis);
}

template <class Archive> void SimulationAnalysis::load(Archive& ar, unsigned int version)
{
    using boost::serialization::make_nvp;
    // Versions 0 and 1 take the same path; a higher one is refused before anything is read.
    if (version > 1)
        throw std::runtime_error("Obsolete software");
    // Reading into a local object keeps this one as it was when a read or the size check below
    // throws.
    SimulationAnalysis loaded;
    ar >> make_nvp("global_analysis", loaded.global_analysis);
    ci::serialization::loadCheckedVector(ar, "boundary_analysis", loaded.boundary_analysis);
    ar >> make_nvp("adiabatic_analysis", loaded.adiabatic_analysis);
    ci::serialization::loadCheckedVector(ar, "masked_boundary_analysis", loaded.masked_boundary_analysis);
    // The two vectors run in parallel, one entry per boundary. An archive with 6 boundary records
    // and 5 masked ones is rejected; two empty vectors pass.
    if (loaded.masked_boundary_analysis.size() != loaded.boundary_analysis.size())
        ci::serialization::throwUnsupportedFileFormat();
    clear();
    global_analysis = loaded.global_analysis;
    // The swap takes over the loaded records without copying them.
    boundary_analysis.swap(loaded.boundary_analysis);
    adiabatic_analysis = loaded.adiabatic_analysis;
    masked_boundary_analysis.swap(loaded.masked_boundary_analysis);
}

// split_member calls save for an output archive and load for an input archive.
template <class Archive> void SimulationAnalysis::serialize(Archive& ar, unsigned int version)
{
    boost::serialization::split_member(ar, *this, version);
}

// The template bodies are visible only here, so each archive type needs its instantiation in this
// place and a matching extern declaration in the header.
template void SimulationAnalysis::serialize(boost::archive::binary_oarchive&, unsigned int);
template void SimulationAnalysis::serialize(boost::archive::binary_iarchive&, unsigned int);
template void SimulationAnalysis::serialize(ci::serialization::CheckedBinaryIArchive&, unsigned int);

} // namespace ci::heat_conduction_3d

namespace
{
using SimulationAnalysisSharedCount132 = boost_132::detail::sp_counted_base_impl<
    ci::heat_conduction_3d::SimulationAnalysis*,
    boost::checked_deleter<ci::heat_conduction_3d::SimulationAnalysis>>;
} // namespace

// The key string is what identifies the type in a stored archive, so changing it makes existing
// archives unreadable.
BOOST_CLASS_EXPORT_KEY2(SimulationAnalysisSharedCount132, "__shared_ptr_ci_hc3d_simulation_analysis")
BOOST_CLASS_EXPORT_IMPLEMENT(SimulationAnalysisSharedCount132)
BOOST_CLASS_EXPORT_IMPLEMENT(ci::heat_conduction_3d::SimulationAnalysis)
