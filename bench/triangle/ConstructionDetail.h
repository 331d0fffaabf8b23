#pragma once

#include <vector>

namespace triangle_bench
{

// A wall-floor junction as the program meets it: plaster, hollow masonry with 30 air cells, insulation,
// render, a concrete slab through the wall with ceiling plaster, impact insulation, a 1 mm membrane and
// screed. Regions are unions of cells of a grid; segments separate cells of different materials.
struct ConstructionDetail
{
    std::vector<double> points;
    std::vector<int> segments;
    std::vector<int> segmentMarkers;
    std::vector<double> holes; // one point inside each air cell
    double area = 0.0;         // of the solid materials, m²
};

ConstructionDetail wallFloorJunction();

enum class DetailMaterial
{
    Outside,
    Plaster,
    Masonry,
    Air,
    Insulation,
    Render,
    Concrete,
    ImpactInsulation,
    Membrane,
    Screed
};

// The material of the junction at a point inside a cell (not on a segment); x runs from the room
// (negative) through the wall (0 to 0.425 m) to the outside, y upwards from 0 to 3 m.
DetailMaterial wallFloorJunctionMaterialAt(double x, double y);

} // namespace triangle_bench
