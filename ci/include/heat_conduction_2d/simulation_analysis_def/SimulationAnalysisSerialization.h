#pragma once

// Archive form of the 2D analysis (class version 7): the global, boundary, adiabatic and masked
// records, the default flow direction, the radiative-cavities flag, the step and the number of steps.
// The per-triangle, per-segment and per-region records are never stored.
//
// Older versions: 0 and 1 hold the global, triangle, segment, boundary and adiabatic records and load
// inited; 2 holds nothing; 3 stops after the adiabatic record, 4 after the masked records, 5 after
// the direction, 6 after the flag. A newer version is "Obsolete software".
//
// An archive comes from outside: lists are read through the checked loaders, the loaded analysis is
// checked (one masked map per boundary record) and only then taken over, so a damaged archive fails
// with "Unsupported file format" and leaves the receiving analysis as it was. Included by the
// instantiation unit in lib_core.

#include "heat_conduction_2d/simulation_analysis_def/SimulationAnalysis.h"
#include "math/vec2_serialization.h"
#include "serialization/CheckedBinaryIArchive.h"
#include "serialization/checked_load.h"

#include <boost/serialization/map.hpp>
#include <boost/serialization/nvp.hpp>
#include <boost/serialization/split_member.hpp>
#include <boost/serialization/utility.hpp>
#include <boost/serialization/vector.hpp>
#include <boost/serialization/version.hpp>

#include <stdexcept>

namespace ci::heat_conduction_2d
{

namespace simulation_analysis_archive
{
inline constexpr unsigned int analysisVersion = 7;
} // namespace simulation_analysis_archive

template <class Archive> void PrimitiveAnalysis::serialize(Archive& ar, unsigned int /*version*/)
{
    using boost::serialization::make_nvp;
    ar& make_nvp("dimension", dimension);
    ar& make_nvp("min_t", min_t);
    ar& make_nvp("max_t", max_t);
    ar& make_nvp("av_t", av_t);
    ar& make_nvp("min_t_position", min_t_position);
    ar& make_nvp("max_t_position", max_t_position);
    ar& make_nvp("q", q);
    ar& make_nvp("conductive_q", conductive_q);
    ar& make_nvp("positive_q", positive_q);
    ar& make_nvp("negative_q", negative_q);
    ar& make_nvp("min_flow", min_flow);
    ar& make_nvp("max_flow", max_flow);
    ar& make_nvp("av_flow", av_flow);
    ar& make_nvp("v_av_flow", v_av_flow);
    ar& make_nvp("radiative_flow", radiative_flow);
    ar& make_nvp("radiative_positive_flow", radiative_positive_flow);
    ar& make_nvp("radiative_negative_flow", radiative_negative_flow);
    if constexpr (Archive::is_loading::value)
    {
        ci::serialization::loadCheckedVector(ar, "condensation_segments", condensation_segments);
        ci::serialization::loadCheckedVector(ar, "condensation_factors", condensation_factors);
        ci::serialization::loadCheckedVector(ar, "condensation_cycles", condensation_cycles);
        if (condensation_factors.size() != condensation_segments.size() ||
            condensation_cycles.size() != condensation_segments.size())
            ci::serialization::throwUnsupportedFileFormat();
    }
    else
    {
        ar& make_nvp("condensation_segments", condensation_segments);
        ar& make_nvp("condensation_factors", condensation_factors);
        ar& make_nvp("condensation_cycles", condensation_cycles);
    }
    ar& make_nvp("dew_length", dew_length);
    ar& make_nvp("mold_length", mold_length);
    ar& make_nvp("condensation_length", condensation_length);
}

template <class G>
template <class Archive>
void SimulationAnalysis<G>::serialize(Archive& ar, unsigned int version)
{
    boost::serialization::split_member(ar, *this, version);
}

template <class G>
template <class Archive>
void SimulationAnalysis<G>::save(Archive& ar, unsigned int version) const
{
    using boost::serialization::make_nvp;
    if (version > simulation_analysis_archive::analysisVersion)
        throw std::runtime_error("Obsolete software");
    ar << make_nvp("global_analysis", global_analysis);
    ar << make_nvp("boundary_analysis", boundary_analysis);
    ar << make_nvp("adiabatic_analysis", adiabatic_analysis);
    ar << make_nvp("masked_boundary_analysis", masked_boundary_analysis);
    ar << make_nvp("default_flow_direction", default_flow_direction);
    ar << make_nvp("radiative_cavities", radiative_cavities);
    ar << make_nvp("step", step);
    ar << make_nvp("max_steps", max_steps);
}

template <class G>
template <class Archive>
void SimulationAnalysis<G>::load(Archive& ar, unsigned int version)
{
    using boost::serialization::make_nvp;
    using ci::serialization::loadCheckedVector;
    if (version > simulation_analysis_archive::analysisVersion)
        throw std::runtime_error("Obsolete software");
    SimulationAnalysis loaded;
    if (version <= 1)
    {
        ar >> make_nvp("global_analysis", loaded.global_analysis);
        std::vector<PrimitiveAnalysis> triangles;
        loadCheckedVector(ar, "triangle_analysis", triangles);
        loaded.triangle_analysis.reserve(triangles.size());
        for (const PrimitiveAnalysis& r : triangles)
            loaded.triangle_analysis.emplace_back(r);
        loadCheckedVector(ar, "segment_analysis", loaded.segment_analysis);
        loadCheckedVector(ar, "boundary_analysis", loaded.boundary_analysis);
        ar >> make_nvp("adiabatic_analysis", loaded.adiabatic_analysis);
        loaded.inited_flag = true;
    }
    else if (version >= 3)
    {
        ar >> make_nvp("global_analysis", loaded.global_analysis);
        loadCheckedVector(ar, "boundary_analysis", loaded.boundary_analysis);
        ar >> make_nvp("adiabatic_analysis", loaded.adiabatic_analysis);
        if (version >= 4)
            loadCheckedVector(ar, "masked_boundary_analysis", loaded.masked_boundary_analysis);
        if (version >= 5)
            ar >> make_nvp("default_flow_direction", loaded.default_flow_direction);
        if (version >= 6)
            ar >> make_nvp("radiative_cavities", loaded.radiative_cavities);
        if (version >= 7)
        {
            ar >> make_nvp("step", loaded.step);
            ar >> make_nvp("max_steps", loaded.max_steps);
        }
    }
    // Readers index the masked maps by boundary id: one map per boundary record.
    if (loaded.masked_boundary_analysis.size() != loaded.boundary_analysis.size())
    {
        if (version >= 4)
            ci::serialization::throwUnsupportedFileFormat();
        loaded.masked_boundary_analysis.assign(loaded.boundary_analysis.size(), masked_map_t());
    }
    global_analysis = std::move(loaded.global_analysis);
    triangle_analysis = std::move(loaded.triangle_analysis);
    segment_analysis = std::move(loaded.segment_analysis);
    boundary_analysis = std::move(loaded.boundary_analysis);
    masked_boundary_analysis = std::move(loaded.masked_boundary_analysis);
    adiabatic_analysis = std::move(loaded.adiabatic_analysis);
    per_cycle_analysis.clear();
    default_flow_direction = loaded.default_flow_direction;
    radiative_cavities = loaded.radiative_cavities;
    step = loaded.step;
    max_steps = loaded.max_steps;
    inited_flag = loaded.inited_flag;
}

} // namespace ci::heat_conduction_2d

namespace boost::serialization
{
template <class G> struct version<ci::heat_conduction_2d::SimulationAnalysis<G>>
{
    typedef mpl::int_<7> type;
    typedef mpl::integral_c_tag tag;
    BOOST_STATIC_CONSTANT(int, value = version::type::value);
};
} // namespace boost::serialization
