// Archive form of the boundary solver. Only the baked maps, the variant, the
// records with their solvers, the section maps and the couple list are
// stored; a loaded solver answers neutral values until it is precomputed.

#include "serialization/CheckedBinaryIArchive.h"

#include "heat_conduction_2d/simulation_data_2/BoundarySolverSerialization.h"

#include "any_serialization/AnySerialization.h"
#include "serialization/checked_load.h"

#include <boost/archive/binary_iarchive.hpp>
#include <boost/archive/binary_oarchive.hpp>
#include <boost/make_shared.hpp>
#include <boost/serialization/map.hpp>
#include <boost/serialization/nvp.hpp>
#include <boost/serialization/split_member.hpp>
#include <boost/serialization/string.hpp>
#include <boost/serialization/vector.hpp>

#include <stdexcept>

namespace ci::heat_conduction_2d
{

namespace
{
using boost::serialization::make_nvp;

// Both directions call this first. On load it runs before the first read, so a refused archive
// leaves the solver unchanged; an equal or lower version passes.
void refuseNewer(unsigned int version)
{
    if (version > boundary_solver_archive::solverVersion)
        throw std::runtime_error("Obsolete software");
}
} // namespace

// Boost calls save for an output archive and load for an input archive, so the two bodies must be
// kept in step by hand.
template <class Archive> void BoundarySolver::serialize(Archive& ar, const unsigned int version)
{
    boost::serialization::split_member(ar, *this, version);
}

// The full current layout is written whatever the version. Binary archives hold no field names, so
// the order of these lines is the format: a new field goes at the end, with a raised solverVersion
// and a matching version test in load.
template <class Archive> void BoundarySolver::save(Archive& ar, const unsigned int version) const
{
    refuseNewer(version);
    const bool reserved = false;
    ar << make_nvp("bonudary_conditions", m_boundaryConditions);
    ar << make_nvp("variant", m_variant);
    ar << make_nvp("boundaries_precomputation", m_boundariesPrecomputation);
    ar << make_nvp("boundary_coupling", m_boundaryCoupling);
    ar << make_nvp("boundary_grouping", m_boundaryGrouping);
    ar << make_nvp("boundary_timing", m_boundaryTiming);
    ar << make_nvp("t_grouping_variant", m_groupingVariant);
    ar << make_nvp("global_parameters", m_globalParameters);
    ar << make_nvp("couples", m_couples);
    ar << make_nvp("reserved", reserved);
}

// Everything is read into locals first: a damaged archive leaves the solver
// as it was.
template <class Archive> void BoundarySolver::load(Archive& ar, const unsigned int version)
{
    using ci::serialization::loadCheckedString;
    using ci::serialization::loadCheckedVector;
    refuseNewer(version);

    std::vector<ParameterMap> conditions;
    loadCheckedVector(ar, "bonudary_conditions", conditions);
    std::string variant;
    // Before version 2 the archive held a bool in this position instead of the variant text: true
    // becomes "mold", false "flows", and "dew" cannot result.
    if (version >= 2)
        loadCheckedString(ar, "variant", variant);
    else
    {
        bool condensation = false;
        ar >> make_nvp("condensation", condensation);
        variant = condensation ? "mold" : "flows";
        // Condensation maps of that age may carry their own resistance key, which replaces the
        // general one; maps without it keep theirs.
        if (condensation)
            for (ParameterMap& map : conditions)
                if (const auto it = map.find("surface_resistance_cond"); it != map.end())
                    map["surface_resistance"] = it->second;
    }
    std::vector<boost::shared_ptr<BoundarySolverPrecomputation>> records;
    // The stored form changed from objects to shared pointers at version 5, so each form must be
    // read as it was written. Older records are copied into a shared pointer of their own.
    if (version >= 5)
        loadCheckedVector(ar, "boundaries_precomputation", records);
    else
    {
        std::vector<BoundarySolverPrecomputation> values;
        loadCheckedVector(ar, "boundaries_precomputation", values);
        for (const BoundarySolverPrecomputation& value : values)
            records.push_back(boost::make_shared<BoundarySolverPrecomputation>(value));
    }
    // Fields an older archive lacks keep these defaults and still replace the members below. A
    // version 2 archive thus leaves the section maps and couples empty and the grouping variant at
    // "flows".
    ParameterMap coupling, grouping, timing, global;
    std::string groupingVariant = "flows";
    std::vector<ParameterMap> couples;
    // The tests follow the stream order and add up: a version 6 archive supplies the three section
    // maps, the grouping variant and the global parameters, but no couples.
    if (version >= 3)
    {
        ar >> make_nvp("boundary_coupling", coupling);
        ar >> make_nvp("boundary_grouping", grouping);
        ar >> make_nvp("boundary_timing", timing);
    }
    if (version >= 4)
        loadCheckedString(ar, "t_grouping_variant", groupingVariant);
    if (version >= 6)
        ar >> make_nvp("global_parameters", global);
    if (version >= 7)
        loadCheckedVector(ar, "couples", couples);
    if (version >= 8)
    {
        // The value is dropped, but it must be read so that whatever follows in the stream starts
        // at the right place.
        bool reserved = false;
        ar >> make_nvp("reserved", reserved);
    }

    // All reading is finished here, so a throw from the archive cannot leave old and new members
    // mixed.
    m_boundaryConditions.swap(conditions);
    m_variant.swap(variant);
    m_boundariesPrecomputation.swap(records);
    m_boundaryCoupling.swap(coupling);
    m_boundaryGrouping.swap(grouping);
    m_boundaryTiming.swap(timing);
    m_groupingVariant.swap(groupingVariant);
    m_globalParameters.swap(global);
    m_couples.swap(couples);
    // Derived state is not stored: the owner binds the tests and precomputes.
    m_connectedTest.clear();
    m_usedTest.clear();
    m_results.clear();
    m_groups.clear();
    m_analysisGroups.clear();
    m_groupOfBoundary.clear();
    m_usedBoundaries.clear();
    m_partnerPairs.clear();
    m_partners.clear();
    // These resets repeat the member initialisers of the class. The climatic country list is left
    // alone here; it comes through setClimaticCountries.
    m_mainInternalId = -1;
    m_mainExternalId = -1;
    m_gravityDirection = 3;
    m_simulationTime = 0.0;
    m_precomputed = false;
}

// The template bodies are in this source file, so each archive type used elsewhere needs its own
// instantiation here, or linking fails.
template void BoundarySolver::serialize(boost::archive::binary_oarchive&, unsigned int);
template void BoundarySolver::serialize(boost::archive::binary_iarchive&, unsigned int);
template void BoundarySolver::serialize(ci::serialization::CheckedBinaryIArchive&, unsigned int);

} // namespace ci::heat_conduction_2d

// Registers the class for serialization through base pointers; Boost needs this after the archive
// headers are included.
BOOST_CLASS_EXPORT_IMPLEMENT(ci::heat_conduction_2d::BoundarySolver)
BOOST_CLASS_EXPORT_IMPLEMENT(
    ci::heat_conduction_2d::BoundarySolverSharedCount132<ci::heat_conduction_2d::BoundarySolver>)
