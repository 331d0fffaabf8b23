#pragma once

// One generated thermal-bridge detail in world coordinates (metres, x to the
// right, y upwards), as plain lists that belong to no project yet. The node
// generators fill it, the generation driver adds the boundary conditions and
// the texture library, the preview draws it and the installation step writes
// it into a section.

#include "heat_conduction_2d/Material.h"
#include "math/vec2.h"
#include "parameter/ParameterMap.h"

#include <boost/shared_ptr.hpp>

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace ci::heat_conduction_2d
{
class SectionElement;
}
namespace ci::image
{
class ImageLibraryOGL;
}

namespace Veltrin
{

class BridgeGeneratorOutput
{
public:
    using Point = ci::math::vec2<double>;

    struct DimensionLabel
    {
        double length = 0.0; // metres
        Point centre;
        double angle = 0.0; // radians: 0 along x, pi/2 along y
    };

    // Where the outline of an area starts in `lines` (an entry index, always
    // even) and how many corner points it has; its segments are the `points`
    // pairs from there on.
    struct AreaOutline
    {
        std::size_t firstLine = 0;
        std::size_t points = 0;
    };

    // Every list empty, the hints unset (-1), no image library.
    BridgeGeneratorOutput();
    BridgeGeneratorOutput(const BridgeGeneratorOutput&);
    BridgeGeneratorOutput& operator=(const BridgeGeneratorOutput&);
    ~BridgeGeneratorOutput();

    // Empties everything but the image library; the hints go back to -1.
    void clear();

    // The number of construction segments: a trailing unpaired entry of
    // `lines` is not one.
    std::size_t segmentCount() const { return lines.size() / 2; }

    // Segment k runs from lines[2k] to lines[2k + 1].
    std::vector<Point> lines;
    // A seed strictly inside each filled area and the material filling it.
    std::vector<std::pair<Point, ci::heat_conduction_2d::Material>> areaMaterials;
    // A point on an outer edge and the position in `boundaries` of its
    // condition; -1 marks a cut plane (adiabatic).
    std::vector<std::pair<Point, int>> boundaryPoints;
    // Layer numbers and face letters.
    std::vector<std::pair<Point, std::wstring>> labels;
    std::vector<DimensionLabel> dimensionLabels;
    // The psi reference sections; shared by every copy of the output.
    std::vector<boost::shared_ptr<ci::heat_conduction_2d::SectionElement>> sectionElements;
    // Internal, external and unheated conditions, those the node map holds.
    std::vector<ci::ParameterMap> boundaries;
    // Codes of the simulator's "flow_direction_hint",
    // "cavities_default_flow_direction" and "gravity_direction"; -1 unset.
    int flowDirectionHint = -1;
    int cavitiesDefaultFlowDirection = -1;
    int gravityDirection = -1;
    // The minimum-length warning of the last generation.
    std::wstring warnings;
    // "min_" + length bind -> smallest admissible length in metres.
    ci::ParameterMap minimumLengths;
    // Shared with the generator input, never deep-copied.
    boost::shared_ptr<ci::image::ImageLibraryOGL> imageLibrary;
    // Why the input could not be generated; empty after a generation.
    std::wstring inputError;
    // One entry per entry of `areaMaterials`: the outline of that area.
    std::vector<AreaOutline> areaOutlines;
};

} // namespace Veltrin
