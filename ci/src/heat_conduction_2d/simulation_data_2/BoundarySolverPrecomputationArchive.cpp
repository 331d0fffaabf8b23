// Archive form of the precomputation records and the property solvers.

#include "serialization/CheckedBinaryIArchive.h"

#include "heat_conduction_2d/simulation_data_2/BoundarySolverSerialization.h"

#include "numeric/InterpolationCurveBuilderSerialization.h"
#include "serialization/checked_load.h"

#include <boost/archive/binary_iarchive.hpp>
#include <boost/archive/binary_oarchive.hpp>
#include <boost/serialization/base_object.hpp>
#include <boost/serialization/nvp.hpp>
#include <boost/serialization/string.hpp>
#include <boost/serialization/utility.hpp>
#include <boost/serialization/vector.hpp>

#include <stdexcept>

namespace ci::heat_conduction_2d
{

namespace
{
using boost::serialization::make_nvp;
using CurveBuilder = BoundarySolverPropertyPrecomputation::CurveBuilder;

// Throws when the data carries a higher version than this program knows, since its layout cannot
// be known here; an equal or lower version passes. Each serialize below calls it before reading a
// field, so a refused record leaves its own members unchanged.
void refuseNewer(unsigned int version, unsigned int classVersion)
{
    if (version > classVersion)
        throw std::runtime_error("Obsolete software");
}

// Lists and texts are read without trusting their stored length.
template <class Archive, class T> void archiveList(Archive& ar, const char* name, std::vector<T>& list)
{
    // The branch must be chosen at compile time: Boost's loading archives have no operator<<, so
    // the saving line would not compile for them.
    if constexpr (Archive::is_loading::value)
        ci::serialization::loadCheckedVector(ar, name, list);
    else
        ar << make_nvp(name, list);
}

template <class Archive> void archiveText(Archive& ar, const char* name, std::string& text)
{
    if constexpr (Archive::is_loading::value)
        ci::serialization::loadCheckedString(ar, name, text);
    else
        ar << make_nvp(name, text);
}

// An item that the current version no longer uses: read and dropped, or
// written as its default so that the layout of the version stays intact.
template <class Archive, class T> void archiveUnused(Archive& ar, const char* name)
{
    // T appears in no argument, so callers have to name it. Value initialisation gives 0.0 for a
    // double, which is what saving writes; loading overwrites it and then discards it.
    T unused{};
    ar& make_nvp(name, unused);
}
} // namespace

// Stores the builders and the two couple positions, not the curves. Binary archives ignore the
// item names, so the order of these lines is the format. Version 1 holds spline_builder, the x/y
// pair, factor_spline_builder, int_bc and ext_bc; version 2 adds the z builder and version 3 the
// av builder, each at its place in the sequence.
template <class Archive>
void BoundarySolverPropertyPrecomputation::serialize(Archive& ar, const unsigned int version)
{
    refuseNewer(version, boundary_solver_archive::propertyPrecomputationVersion);
    constexpr bool loading = Archive::is_loading::value;
    ar& make_nvp("spline_builder", spline_builder);
    // Loading an older record resets the builder, because the object may already hold keys and
    // buildCurves would turn those into a curve that the record does not contain.
    if (version >= 3)
        ar& make_nvp("av_spline_builder", av_spline_builder);
    else if constexpr (loading)
        av_spline_builder = CurveBuilder();
    ar& make_nvp("pos_f_spline_builders", pos_f_spline_builders);
    if (version >= 2)
        ar& make_nvp("pos_fz_spline_builder", pos_fz_spline_builder);
    else if constexpr (loading)
        pos_fz_spline_builder = CurveBuilder();
    ar& make_nvp("factor_spline_builder", factor_spline_builder);
    ar& make_nvp("int_bc", int_bc);
    ar& make_nvp("ext_bc", ext_bc);
    // Has to come last, as it needs every builder in its final state, including those just reset.
    if constexpr (loading)
        buildCurves();
}

// The version decides which items are present. Version 1 holds just the two doubles; version 2
// adds three builders, of which pv_spline_builder exists in that version alone; version 4 has the
// doubles, temperature, humidity and flow rate. Version 5 drops the doubles and brings
// can_have_mold. Skipping an item that is present would shift everything read after it.
template <class Archive> void BoundarySolverPrecomputation::serialize(Archive& ar, const unsigned int version)
{
    refuseNewer(version, boundary_solver_archive::precomputationVersion);
    if (version <= 4)
    {
        archiveUnused<Archive, double>(ar, "tsi_min_dew");
        archiveUnused<Archive, double>(ar, "tsi_min_mold");
    }
    if (version >= 2)
    {
        archiveUnused<Archive, CurveBuilder>(ar, "temperature_spline_builder");
        archiveUnused<Archive, CurveBuilder>(ar, "humidity_spline_builder");
    }
    if (version == 2)
        archiveUnused<Archive, CurveBuilder>(ar, "pv_spline_builder");
    if (version >= 4)
        archiveUnused<Archive, CurveBuilder>(ar, "flow_rate_spline_builder");
    if (version >= 5)
        ar& make_nvp("can_have_mold", can_have_mold);
    if (version >= 6)
    {
        archiveUnused<Archive, CurveBuilder>(ar, "temperature_x_factor_builder");
        archiveUnused<Archive, CurveBuilder>(ar, "temperature_y_factor_builder");
    }
    if (version >= 7)
    {
        archiveUnused<Archive, CurveBuilder>(ar, "humidity_x_factor_builder");
        archiveUnused<Archive, CurveBuilder>(ar, "humidity_y_factor_builder");
    }
    // Below version 8 no list is stored, so a newly constructed record keeps the eight empty
    // entries from its constructor. A loaded list can have another length and is brought to
    // propertyCount, because users index it by property.
    if (version >= 8)
    {
        archiveList(ar, "properties_precomputation", properties_precomputation);
        if constexpr (Archive::is_loading::value)
            normalizeEntries();
    }
}

template <class Archive> void BoundaryPropertySolver::serialize(Archive& ar, const unsigned int version)
{
    refuseNewer(version, boundary_solver_archive::propertySolverVersion);
    ar& make_nvp("precomputation", precomputation);
}

// Opens each derived solver's serialize: first the version check, then the base part, which
// carries precomputation. base_object also registers the base/derived relation with Boost, on
// which archiving through a base pointer relies. It expands to two statements, so it cannot be the
// body of an if without braces.
#define VELTRIN_SOLVER_BASE(version, classVersion)                                                           \
    refuseNewer(version, boundary_solver_archive::classVersion);                                             \
    ar& make_nvp("solver", boost::serialization::base_object<BoundaryPropertySolver>(*this))

template <class Archive> void BoundaryCurvePropertySolver::serialize(Archive& ar, const unsigned int version)
{
    VELTRIN_SOLVER_BASE(version, curveSolverVersion);
    // use_av is stored from version 2 on. An older record counts as false, set explicitly so that
    // loading over an existing solver does not keep its former value.
    if (version >= 2)
        ar& make_nvp("use_av", use_av);
    else if constexpr (Archive::is_loading::value)
        use_av = false;
}

template <class Archive> void BoundaryFuncPropertySolver::serialize(Archive& ar, const unsigned int version)
{
    VELTRIN_SOLVER_BASE(version, funcSolverVersion);
    ar& make_nvp("func_solver", func_solver);
    if (version >= 2)
        ar& make_nvp("use_av", use_av);
    else if constexpr (Archive::is_loading::value)
        use_av = false;
}

template <class Archive>
void BoundaryHousesTPropertySolver::serialize(Archive& ar, const unsigned int version)
{
    // The seven solvers from here on share otherSolverVersion, so raising it raises the accepted
    // version for all of them.
    VELTRIN_SOLVER_BASE(version, otherSolverVersion);
    archiveList(ar, "heating", heating);
    ar& make_nvp("t_off", t_off);
    ar& make_nvp("ex_t_solver", ex_t_solver);
}

template <class Archive>
void BoundaryIntExtPropPropertySolver::serialize(Archive& ar, const unsigned int version)
{
    VELTRIN_SOLVER_BASE(version, otherSolverVersion);
    ar& make_nvp("int_solver", int_solver);
    ar& make_nvp("ext_solver", ext_solver);
}

template <class Archive>
void BoundaryMaritimeHPropertySolver::serialize(Archive& ar, const unsigned int version)
{
    VELTRIN_SOLVER_BASE(version, otherSolverVersion);
    ar& make_nvp("ex_t_solver", ex_t_solver);
    ar& make_nvp("ex_h_solver", ex_h_solver);
    ar& make_nvp("t_solver", t_solver);
    archiveText(ar, "humidityType", humidityType);
}

template <class Archive> void BoundaryPropPropertySolver::serialize(Archive& ar, const unsigned int version)
{
    VELTRIN_SOLVER_BASE(version, otherSolverVersion);
    ar& make_nvp("prop_solver", prop_solver);
}

template <class Archive> void BoundaryPvPropertySolver::serialize(Archive& ar, const unsigned int version)
{
    VELTRIN_SOLVER_BASE(version, otherSolverVersion);
    ar& make_nvp("t_solver", t_solver);
    ar& make_nvp("h_solver", h_solver);
}

template <class Archive>
void BoundaryTisMinDewPropertySolver::serialize(Archive& ar, const unsigned int version)
{
    VELTRIN_SOLVER_BASE(version, otherSolverVersion);
    ar& make_nvp("t_solver", t_solver);
    ar& make_nvp("h_solver", h_solver);
    ar& make_nvp("can_have_mold", can_have_mold);
}

template <class Archive>
void BoundaryTisMinMoldPropertySolver::serialize(Archive& ar, const unsigned int version)
{
    VELTRIN_SOLVER_BASE(version, otherSolverVersion);
    ar& make_nvp("t_solver", t_solver);
    ar& make_nvp("h_solver", h_solver);
    ar& make_nvp("can_have_mold", can_have_mold);
    ar& make_nvp("phi_sat", phi_sat);
}

#undef VELTRIN_SOLVER_BASE

// The serialize templates are defined in this source file alone, so each class needs an explicit
// instantiation for every archive type used elsewhere; a missing one shows up as a link error. One
// of the three archives writes and two read.
#define VELTRIN_INSTANTIATE(Class)                                                                           \
    template void Class::serialize(boost::archive::binary_oarchive&, unsigned int);                          \
    template void Class::serialize(boost::archive::binary_iarchive&, unsigned int);                          \
    template void Class::serialize(ci::serialization::CheckedBinaryIArchive&, unsigned int);

VELTRIN_INSTANTIATE(BoundarySolverPrecomputation)
VELTRIN_INSTANTIATE(BoundarySolverPropertyPrecomputation)
VELTRIN_INSTANTIATE(BoundaryPropertySolver)
VELTRIN_INSTANTIATE(BoundaryCurvePropertySolver)
VELTRIN_INSTANTIATE(BoundaryFuncPropertySolver)
VELTRIN_INSTANTIATE(BoundaryHousesTPropertySolver)
VELTRIN_INSTANTIATE(BoundaryIntExtPropPropertySolver)
VELTRIN_INSTANTIATE(BoundaryMaritimeHPropertySolver)
VELTRIN_INSTANTIATE(BoundaryPropPropertySolver)
VELTRIN_INSTANTIATE(BoundaryPvPropertySolver)
VELTRIN_INSTANTIATE(BoundaryTisMinDewPropertySolver)
VELTRIN_INSTANTIATE(BoundaryTisMinMoldPropertySolver)

#undef VELTRIN_INSTANTIATE

} // namespace ci::heat_conduction_2d

// Registers the class and its BoundarySolverSharedCount132 instance with Boost, so that objects
// held through a base pointer can be archived by their real type. The Boost macro must stand at
// global scope, hence the qualified names after the namespace is closed.
#define VELTRIN_EXPORT_IMPLEMENT(Class)                                                                      \
    BOOST_CLASS_EXPORT_IMPLEMENT(ci::heat_conduction_2d::Class)                                              \
    BOOST_CLASS_EXPORT_IMPLEMENT(                                                                            \
        ci::heat_conduction_2d::BoundarySolverSharedCount132<ci::heat_conduction_2d::Class>)

VELTRIN_EXPORT_IMPLEMENT(BoundarySolverPrecomputation)
VELTRIN_EXPORT_IMPLEMENT(BoundarySolverPropertyPrecomputation)
VELTRIN_EXPORT_IMPLEMENT(BoundaryPropertySolver)
VELTRIN_EXPORT_IMPLEMENT(BoundaryCurvePropertySolver)
VELTRIN_EXPORT_IMPLEMENT(BoundaryFuncPropertySolver)
VELTRIN_EXPORT_IMPLEMENT(BoundaryHousesTPropertySolver)
VELTRIN_EXPORT_IMPLEMENT(BoundaryIntExtPropPropertySolver)
VELTRIN_EXPORT_IMPLEMENT(BoundaryMaritimeHPropertySolver)
VELTRIN_EXPORT_IMPLEMENT(BoundaryPropPropertySolver)
VELTRIN_EXPORT_IMPLEMENT(BoundaryPvPropertySolver)
VELTRIN_EXPORT_IMPLEMENT(BoundaryTisMinDewPropertySolver)
VELTRIN_EXPORT_IMPLEMENT(BoundaryTisMinMoldPropertySolver)
