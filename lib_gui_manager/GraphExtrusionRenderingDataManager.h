#pragma once

// The drawing data of a stacked 3D model: one layer per extruded section,
// each the region data of that section's areas graph placed in the world, and
// the 3D box of the whole stack. The graph-extrusion editors own it; the
// canvas only reads it, asking it first to rebuild what is out of date.
//
// An interface: the 3D model supplies the implementation. GUI thread only.

#include "CyclicRenderingDataManagerInst.h"

#include "math/vec3.h"

#include <boost/shared_ptr.hpp>

#include <vector>

namespace ci::geometry
{

class GraphExtrusionRenderingDataManager
{
public:
    using vec3_t = ci::math::vec3<double>;
    using layer_t = CyclicRenderingDataManager<AreasGraph2D>;
    using layers_t = std::vector<boost::shared_ptr<layer_t>>;

    virtual ~GraphExtrusionRenderingDataManager() = default;

    // Rebuilds the layers when out of date.
    virtual void generate() const = 0;
    // Entry i is the region data of extruded section i (after generate).
    virtual const layers_t& getLayers() const = 0;
    // Whether layer i is shown (hidden sections are not drawn).
    virtual bool isRenderingDataVisible(int layer) const = 0;
    // The 3D box of the extruded model, regenerated when needed; an empty
    // model gives the empty box (lower corner at +max, upper at -max).
    virtual void getExtents(vec3_t& min, vec3_t& max) const = 0;
};

} // namespace ci::geometry
