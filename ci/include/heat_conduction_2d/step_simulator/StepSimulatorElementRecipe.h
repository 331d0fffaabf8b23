#pragma once

// The element recipe that the 2D and the 3D step simulators share: from the
// shapes and quadrature rules of one model order, the property functions,
// the heat-conduction contributions, the element types and the element-group
// variants. The domain elements conduct and store heat, the second kind also
// generates it; the boundary elements impose a flow or convect.

#include "heat_conduction_2d/step_simulator/solver_position_function.h"

#include "base/mat.h"
#include "fem/element.h"
#include "fem/heat_conduction.h"

#include <boost/variant.hpp>

#include <type_traits>

namespace ci::heat_conduction_2d
{

// `StorageBeforeGeneration` places the storage of the generating domain
// element: the 3D elements hold it second, as the first kind of domain element
// does, so that code reaching an element's storage finds it at the same place
// in both kinds; the 2D elements hold it last. The order changes no result:
// each of an element's sums (stiffness, storage, load) takes its terms from a
// single contribution. Tests and callers name the places (c1, c2), so each
// keeps its own.
template <class T, unsigned Dimension, class DomainShape, class BoundaryShape, class DomainIntegrator,
          class BoundaryIntegrator, bool StorageBeforeGeneration>
struct StepSimulatorElementRecipe
{
    using float_t = T;
    using point_t = sim::mat<T, Dimension, 1>;
    using lambda_t = sim::mat<T, Dimension, 1>;
    using value_t = sim::mat<T, 1, 1>;

    using domain_shape_t = DomainShape;
    using boundary_shape_t = BoundaryShape;

    using conduction_function_t = solver_position_function<domain_shape_t, lambda_t>;
    using storage_function_t = solver_position_function<domain_shape_t, T>;
    using h_function_t = solver_position_function<boundary_shape_t, T>;
    using Ta_function_t = solver_position_function<boundary_shape_t, T>;

    using conduction_t =
        sim::fem::heat_conduction::conduction_domain_contribution<domain_shape_t, conduction_function_t>;
    using storage_t = sim::fem::heat_conduction::storage_domain_contribution<domain_shape_t, storage_function_t>;
    using generation_t =
        sim::fem::heat_conduction::generation_domain_contribution<domain_shape_t, sim::fem::constant_function<T>>;
    using convection_t =
        sim::fem::heat_conduction::convection_boundary_contribution<boundary_shape_t, h_function_t,
                                                                    Ta_function_t>;
    using flow_t =
        sim::fem::heat_conduction::flow_boundary_contribution<boundary_shape_t, sim::fem::constant_function<T>>;

    // Conduction and storage.
    using domain_element1_t = sim::fem::domain_element<domain_shape_t, conduction_t, storage_t,
                                                       sim::fem::empty_domain_contribution<domain_shape_t, 3>>;
    // Conduction, generation and storage (in the order above).
    using domain_element2_t =
        std::conditional_t<StorageBeforeGeneration,
                           sim::fem::domain_element<domain_shape_t, conduction_t, storage_t, generation_t>,
                           sim::fem::domain_element<domain_shape_t, conduction_t, generation_t, storage_t>>;
    // Imposed flow (adiabatic with a zero flow).
    using boundary_element1_t = sim::fem::boundary_element<boundary_shape_t, flow_t>;
    // Convection.
    using boundary_element2_t = sim::fem::boundary_element<boundary_shape_t, convection_t>;

    using domain_group1_t = sim::fem::element_group<domain_element1_t, DomainIntegrator>;
    using domain_group2_t = sim::fem::element_group<domain_element2_t, DomainIntegrator>;
    using boundary_group1_t = sim::fem::element_group<boundary_element1_t, BoundaryIntegrator>;
    using boundary_group2_t = sim::fem::element_group<boundary_element2_t, BoundaryIntegrator>;

    using domain_group_variant_t = boost::variant<domain_group1_t, domain_group2_t>;
    using boundary_group_variant_t = boost::variant<boundary_group1_t, boundary_group2_t>;
};

} // namespace ci::heat_conduction_2d
