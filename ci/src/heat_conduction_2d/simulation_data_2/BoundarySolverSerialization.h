/*
 * Gives the boundary solver's classes their Boost.Serialization identity at compile time. One
 * macro, applied once per class after the namespaces are closed, sets the class version, declares
 * the export key of the class and declares a second key for its Boost 1.32 reference counter. The
 * alias template names that counter type for the macro, and the includes supply the class
 * definitions. The version specializations have to be visible before code that archives one of
 * these classes is instantiated, since Boost otherwise assumes version 0.
 */
#pragma once

// Archive registration of the boundary solver's precomputation records and
// property solvers: class versions, export keys ("ci_hc2d_" and the class name
// in snake case) and, for archives in the shared-pointer layout of Boost 1.32,
// the reference counters under "__shared_ptr_" and the same key. Every file
// that archives these classes includes this header, so that all of them see
// the same versions and registrations.

#include "heat_conduction_2d/simulation_data_2/BoundaryCurvePropertySolver.h"
#include "heat_conduction_2d/simulation_data_2/BoundaryFuncPropertySolver.h"
#include "heat_conduction_2d/simulation_data_2/BoundaryHousesTPropertySolver.h"
#include "heat_conduction_2d/simulation_data_2/BoundaryIntExtPropPropertySolver.h"
#include "heat_conduction_2d/simulation_data_2/BoundaryMaritimeHPropertySolver.h"
#include "heat_conduction_2d/simulation_data_2/BoundaryPropPropertySolver.h"
#include "heat_conduction_2d/simulation_data_2/BoundaryPropertySolver.h"
#include "heat_conduction_2d/simulation_data_2/BoundaryPvPropertySolver.h"
#include "heat_conduction_2d/simulation_data_2/BoundarySolver.h"
#include "heat_conduction_2d/simulation_data_2/BoundarySolverPrecomputation.h"
#include "heat_conduction_2d/simulation_data_2/BoundarySolverPropertyPrecomputation.h"
#include "heat_conduction_2d/simulation_data_2/BoundaryTisMinDewPropertySolver.h"
#include "heat_conduction_2d/simulation_data_2/BoundaryTisMinMoldPropertySolver.h"
#include "serialization/shared_ptr.h"

#include <boost/checked_delete.hpp>
#include <boost/serialization/export.hpp>
#include <boost/serialization/version.hpp>

namespace ci::heat_conduction_2d
{
// The macro below needs this alias: the counter type has a comma between its template arguments,
// and the preprocessor would split it there into two macro arguments.
template <class T>
using BoundarySolverSharedCount132 = boost_132::detail::sp_counted_base_impl<T*, boost::checked_deleter<T>>;

namespace boundary_solver_archive
{
// The version each class writes; a stored version above it is refused.
inline constexpr unsigned int solverVersion = 8;
// The registrations at the end pass their versions as literals, so a new version has to be entered
// in both places; the 8 here goes with the 8 given for BoundarySolverPrecomputation.
inline constexpr unsigned int precomputationVersion = 8;
inline constexpr unsigned int propertyPrecomputationVersion = 3;
inline constexpr unsigned int propertySolverVersion = 1;
inline constexpr unsigned int curveSolverVersion = 2;
inline constexpr unsigned int funcSolverVersion = 2;
inline constexpr unsigned int otherSolverVersion = 1;
} // namespace boundary_solver_archive
} // namespace ci::heat_conduction_2d

// Use it at global scope, because the Boost macros open namespace boost themselves. Class is
// written without its namespace, which is prepended here. The key has to be a string literal,
// because adjacent literals are joined: "ci_hc2d_boundary_solver" also yields
// "__shared_ptr_ci_hc2d_boundary_solver". KEY2 only declares a key; BOOST_CLASS_EXPORT_IMPLEMENT
// has to follow in a source file.
#define VELTRIN_BOUNDARY_SOLVER_ARCHIVE_KEY(Class, version, key)                                             \
    BOOST_CLASS_VERSION(ci::heat_conduction_2d::Class, version)                                              \
    BOOST_CLASS_EXPORT_KEY2(ci::heat_conduction_2d::Class, key)                                              \
    BOOST_CLASS_EXPORT_KEY2(                                                                                 \
        ci::heat_conduction_2d::BoundarySolverSharedCount132<ci::heat_conduction_2d::Class>,                 \
        "__shared_ptr_" key)

// The key text is written to an archive when an object is saved through a base pointer, and is
// looked up again on loading. Changing a key therefore makes older archives with such an object
// unreadable, while the C++ class can be renamed as long as its key stays.
VELTRIN_BOUNDARY_SOLVER_ARCHIVE_KEY(BoundarySolverPrecomputation, 8, "ci_hc2d_boundary_solver_precomputation")
VELTRIN_BOUNDARY_SOLVER_ARCHIVE_KEY(BoundarySolverPropertyPrecomputation, 3,
                                    "ci_hc2d_boundary_solver_property_precomputation")
VELTRIN_BOUNDARY_SOLVER_ARCHIVE_KEY(BoundaryPropertySolver, 1, "ci_hc2d_boundary_property_solver")
VELTRIN_BOUNDARY_SOLVER_ARCHIVE_KEY(BoundaryCurvePropertySolver, 2, "ci_hc2d_boundary_curve_property_solver")
VELTRIN_BOUNDARY_SOLVER_ARCHIVE_KEY(BoundaryFuncPropertySolver, 2, "ci_hc2d_boundary_func_property_solver")
VELTRIN_BOUNDARY_SOLVER_ARCHIVE_KEY(BoundaryHousesTPropertySolver, 1,
                                    "ci_hc2d_boundary_houses_t_property_solver")
VELTRIN_BOUNDARY_SOLVER_ARCHIVE_KEY(BoundaryIntExtPropPropertySolver, 1,
                                    "ci_hc2d_boundary_int_ext_prop_property_solver")
VELTRIN_BOUNDARY_SOLVER_ARCHIVE_KEY(BoundaryMaritimeHPropertySolver, 1,
                                    "ci_hc2d_boundary_maritime_h_property_solver")
VELTRIN_BOUNDARY_SOLVER_ARCHIVE_KEY(BoundaryPropPropertySolver, 1, "ci_hc2d_boundary_prop_property_solver")
VELTRIN_BOUNDARY_SOLVER_ARCHIVE_KEY(BoundaryPvPropertySolver, 1, "ci_hc2d_boundary_pv_property_solver")
VELTRIN_BOUNDARY_SOLVER_ARCHIVE_KEY(BoundaryTisMinDewPropertySolver, 1,
                                    "ci_hc2d_boundary_tis_min_dew_property_solver")
VELTRIN_BOUNDARY_SOLVER_ARCHIVE_KEY(BoundaryTisMinMoldPropertySolver, 1,
                                    "ci_hc2d_boundary_tis_min_mold_property_solver")
VELTRIN_BOUNDARY_SOLVER_ARCHIVE_KEY(BoundarySolver, 8, "ci_hc2d_boundary_solver")
