#pragma once

// The boundary view: the 2D boundary editor's boundary graph, and the 3D
// boundary mesh with its material volumes, the picking frame through which
// the 3D boundary editor selects triangles, and the underlined volumes.
//
// GUI thread only; the canvas's GL context current.

#include "Rendering.h"

#include <boost/shared_ptr.hpp>

namespace ci::geometry
{
class BoundaryGraphExtrusionRenderingDataManager;
struct BoundaryGraphExtrusionRenderingVolumeData;
} // namespace ci::geometry

namespace Veltrin
{

using BoundaryMeshDataPtr = boost::shared_ptr<const ci::geometry::BoundaryGraphExtrusionRenderingDataManager>;

// View mode 4: the 2D boundary editor's boundary graph, or the 3D boundary
// editor's mesh; nothing for another editor.
void renderBoundary(const RenderingSettings& settings, const RenderingObjects& objects, TextData& text,
                    const EditorPtr& boundary, const EditorPtr& results);

// The 3D boundary mesh. In a picking frame (settings.pickRequested) the
// triangles are drawn in their picking colours, the ids around the cursor go
// to the 3D boundary editor and it receives a left press; otherwise the
// boundary colours are drawn over the material volumes (when shown) or with
// black edges, and assigned boundaries hidden when asked. The first bool is
// not read; with `opaque` the volumes' opacities are ignored.
void renderBoundary(const RenderingSettings& settings, const RenderingObjects& objects, TextData& text,
                    const EditorPtr& editor, const BoundaryMeshDataPtr& data, bool unused, bool opaque);

// One material volume, lit, in its material or (emphasis) in red when
// underlined and in half-toned grey otherwise. textureOn carries the texture
// state from volume to volume.
void renderBoundaryGraphExtrusionVolume(const RenderingObjects& objects,
                                        const ci::geometry::BoundaryGraphExtrusionRenderingVolumeData& volume,
                                        bool opaque, bool& textureOn, bool emphasis, bool underlined);

// The 3D boundary editor's volumes with the underlined ones in red.
void renderUnderlinedElements3D(const RenderingSettings& settings, const RenderingObjects& objects,
                                const EditorPtr& editor);

} // namespace Veltrin
