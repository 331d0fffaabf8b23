#pragma once

// Everything precomputed for one boundary: one entry per property (indexed by
// the property index of the boundary solver's queries), each pairing the
// property's curves with its solver.

#include <boost/shared_ptr.hpp>

#include <utility>
#include <vector>

namespace ci::heat_conduction_2d
{

class BoundarySolverPropertyPrecomputation;
class BoundaryPropertySolver;

class BoundarySolverPrecomputation
{
public:
    using PropertyEntry = std::pair<boost::shared_ptr<BoundarySolverPropertyPrecomputation>,
                                    boost::shared_ptr<BoundaryPropertySolver>>;

    // Temperature, flow rate, humidity, vapour pressure, no property, the two
    // minimum surface temperatures and the outgoing radiation flow rate.
    static constexpr std::size_t propertyCount = 8;

    // Eight entries, each with its own empty property precomputation and no solver.
    BoundarySolverPrecomputation();
    virtual ~BoundarySolverPrecomputation();

    bool can_have_mold = false;
    std::vector<PropertyEntry> properties_precomputation;

    template <class Archive> void serialize(Archive& ar, unsigned int version);

    // Brings the list to exactly propertyCount entries; added entries get an
    // empty property precomputation.
    void normalizeEntries();
};

} // namespace ci::heat_conduction_2d
