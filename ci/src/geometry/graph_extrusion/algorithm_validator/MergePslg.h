#pragma once

// The overlay of two section graphs as one planar straight-line graph: both
// graphs copied side by side by the merge step, then cleaned (coincident nodes
// welded, crossing and touching arches split, duplicate arches merged, open
// paths removed) by the planar clean-up step, in a private validator chain
// built for the call. The result's node ids belong to neither section.
//
// Defined in MergePslgImpl.h; the boundary graph instance is in lib_core_3d.

#include <boost/shared_ptr.hpp>

namespace ci::geometry
{

// True, with `merged` set to the overlay, when the chain validates; false with
// `merged` untouched otherwise. `threshold`, `angularThreshold` and
// `keepAdjacentArches` go to the clean-up.
template <class G>
bool mergePslg(const boost::shared_ptr<G>& graph1, const boost::shared_ptr<G>& graph2,
               boost::shared_ptr<G>& merged, double threshold, double angularThreshold,
               bool keepAdjacentArches);

} // namespace ci::geometry
