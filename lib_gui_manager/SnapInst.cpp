/*
 * Defines the picking, snapping and arch-walk instantiations for four graph types.
 */
#include "SnapInst.h"

namespace ci::geometry
{

VELTRIN_SNAP_INSTANCES(, LinesGraph2D)
VELTRIN_SNAP_INSTANCES(, AreasGraph2D)
VELTRIN_SNAP_INSTANCES(, ElementsGraph2D)
VELTRIN_SNAP_INSTANCES(, BoundaryGraph2D)

} // namespace ci::geometry
