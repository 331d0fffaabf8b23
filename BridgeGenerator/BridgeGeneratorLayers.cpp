#include "BridgeGenerator.h"

#include "BridgeGeneratorLayerFields.h"

#include "heat_conduction_2d/SectionElement.h"
#include "parameter/ParameterTraversal.h"
#include "parameter/Parameters.h"

#include <cmath>
#include <limits>

namespace Veltrin
{

namespace
{

constexpr double epsilon = std::numeric_limits<double>::epsilon();
// A split depth this close (times the layer's thickness) to a layer's face
// does not cut the layer.
constexpr double splitMargin = 0.001;
// Relative distance of a segment's midpoint from a boundary line.
constexpr double boundaryTolerance = 1e-4;

using Point = BridgeGenerator::Point;

using bridge_layer_fields::thickness;

// The layer rectangle in the stack frame: x along the layer, the face at
// y = top, the layer below it.
std::vector<Point> layerPolygon(double top, double thickness, double length)
{
    return {{0.0, top}, {0.0, top - thickness}, {length, top - thickness}, {length, top}};
}

struct Rotation
{
    explicit Rotation(double angle) : c(std::cos(angle)), s(std::sin(angle)) {}
    Point operator()(const Point& p) const { return {p.x * c - p.y * s, p.x * s + p.y * c}; }
    double c;
    double s;
};

struct LayerPiece
{
    double top;
    double thickness;
    Point origin;
    double length;
};

} // namespace

void BridgeGenerator::generateLayerCommon(const int index, const std::vector<Point>& polygon,
                                          const MaterialsMap& materials, const std::string& materialKey,
                                          BridgeGeneratorOutput& output, const Point* point)
{
    Point reference;
    if (point)
        reference = *point;
    else if (!polygon.empty())
    {
        for (const Point& p : polygon)
            reference += p;
        reference = reference / static_cast<double>(polygon.size());
    }

    const std::size_t firstLine = output.lines.size();
    for (std::size_t i = 0; i < polygon.size(); ++i)
    {
        output.lines.push_back(polygon[i]);
        output.lines.push_back(polygon[(i + 1) % polygon.size()]);
    }

    if (index != -1)
        output.labels.emplace_back(reference, std::to_wstring(index + 1));

    const auto material = materials.find(materialKey);
    if (material == materials.end())
        return;
    output.areaMaterials.emplace_back(reference, material->second);
    output.areaOutlines.push_back({firstLine, polygon.size()});
}

double BridgeGenerator::generateLayers(const ci::ParameterMap& layers, const Point& origin,
                                       const double length, const double angle, const MaterialsMap& materials,
                                       BridgeGeneratorOutput& output, const double deepSplitDepth,
                                       const double deepStart, const double deepLength,
                                       const double shallowSplitDepth, const double shallowStart,
                                       const double shallowLength)
{
    const Rotation rotate(angle);
    std::vector<ci::ParameterMap> ordered;
    std::vector<std::string> keys;
    getOrderedLayers(layers, ordered, keys);

    // A split start replaces the coordinate across the layers' run.
    const auto shifted = [&](const double start) {
        return angle == 0.0 ? Point{start, origin.y} : Point{origin.x, start};
    };

    double depth = 0.0;
    for (std::size_t i = 0; i < ordered.size(); ++i)
    {
        const double t = thickness(ordered[i]);
        if (!(t >= epsilon))
            continue;
        const double nearFace = depth;
        const double farFace = depth + t;
        const double top = -nearFace;

        std::vector<LayerPiece> pieces;
        if (shallowSplitDepth != 0.0 && shallowSplitDepth > nearFace)
        {
            const double first = shallowSplitDepth - nearFace;
            if (farFace - splitMargin * t > shallowSplitDepth)
            {
                pieces.push_back({top, first, shifted(shallowStart), shallowLength});
                pieces.push_back({top - first, t - first, origin, length});
            }
            else
                pieces.push_back({top, t, shifted(shallowStart), shallowLength});
        }
        else if (deepSplitDepth != 0.0 && farFace - splitMargin * t > deepSplitDepth)
        {
            const double first = deepSplitDepth - nearFace;
            if (deepSplitDepth - splitMargin * t > nearFace)
            {
                pieces.push_back({top, first, origin, length});
                pieces.push_back({top - first, t - first, shifted(deepStart), deepLength});
            }
            else
                pieces.push_back({top, t, shifted(deepStart), deepLength});
        }
        else
            pieces.push_back({top, t, origin, length});

        for (std::size_t j = 0; j < pieces.size(); ++j)
        {
            const LayerPiece& piece = pieces[j];
            if (!(std::fabs(piece.length) >= epsilon))
                continue;
            std::vector<Point> polygon = layerPolygon(piece.top, piece.thickness, piece.length);
            for (Point& p : polygon)
                p = rotate(p) + piece.origin;
            generateLayerCommon(j == 0 ? static_cast<int>(i) : -1, polygon, materials, keys[i], output,
                                nullptr);
        }
        depth = farFace;
    }
    return depth;
}

namespace
{

// Draws every layer thicker than epsilon as one piece, numbered by its place in
// the list: `shape(top, thickness)` gives its world polygon. Returns the total
// thickness drawn.
template <class Shape>
double drawWholeLayers(const ci::ParameterMap& layers, const BridgeGenerator::MaterialsMap& materials,
                       BridgeGeneratorOutput& output, const Shape& shape)
{
    std::vector<ci::ParameterMap> ordered;
    std::vector<std::string> keys;
    BridgeGenerator::getOrderedLayers(layers, ordered, keys);
    double depth = 0.0;
    for (std::size_t i = 0; i < ordered.size(); ++i)
    {
        const double t = thickness(ordered[i]);
        if (!(t >= epsilon))
            continue;
        BridgeGenerator::generateLayerCommon(static_cast<int>(i), shape(-depth, t), materials, keys[i],
                                             output, nullptr);
        depth += t;
    }
    return depth;
}

} // namespace

double BridgeGenerator::generateSkewedLayers(const ci::ParameterMap& layers, const Point& origin,
                                             const double length, const double angle, const double endAngle,
                                             const MaterialsMap& materials, BridgeGeneratorOutput& output)
{
    const Rotation rotate(angle);
    const double slope = std::tan(endAngle);
    return drawWholeLayers(layers, materials, output,
                           [&](const double s, const double t)
                           {
                               std::vector<Point> polygon = {{0.0, s},
                                                             {0.0, s - t},
                                                             {length - (s - t) * slope, s - t},
                                                             {length - s * slope, s}};
                               for (Point& p : polygon)
                                   p = rotate(p) + origin;
                               return polygon;
                           });
}

double BridgeGenerator::generateSkewedLayers(const ci::ParameterMap& layers, const Point& origin,
                                             const double length, const double angle,
                                             const MaterialsMap& materials, BridgeGeneratorOutput& output)
{
    const Rotation rotate(angle);
    const double slope = std::tan(angle);
    return drawWholeLayers(layers, materials, output,
                           [&](const double s, const double t)
                           {
                               std::vector<Point> polygon = layerPolygon(s, t, length);
                               // Rotate, then slide the point along the layers' direction back to
                               // its own x, so the ends stay upright.
                               for (Point& p : polygon)
                               {
                                   const Point r = rotate(p);
                                   p = Point{p.x + origin.x, r.y + (p.x - r.x) * slope + origin.y};
                               }
                               return polygon;
                           });
}

void BridgeGenerator::getLayers(const ci::ParameterMap& node, const std::vector<std::string>& names,
                                std::vector<ci::ParameterMap>& layers)
{
    for (const std::string& name : names)
    {
        const ci::ParameterMap* list = nullptr;
        if (ci::get_param((name + "_layers").c_str(), node, list))
            layers.push_back(*list);
        else
            layers.emplace_back();
    }
}

bool BridgeGenerator::getWidthsAndLayers(const ci::ParameterMap& node, const std::vector<std::string>& names,
                                         std::vector<double>& widths, std::vector<ci::ParameterMap>& layers)
{
    const std::size_t before = layers.size();
    getLayers(node, names, layers);
    for (const std::string& name : names)
    {
        double width = 0.0;
        if (!ci::get_param((name + "_width").c_str(), node, width))
            width = 0.0;
        widths.push_back(width);
    }
    return layers.size() == before + names.size();
}

void BridgeGenerator::getOrderedLayers(const ci::ParameterMap& layers, std::vector<ci::ParameterMap>& ordered,
                                       std::vector<std::string>& keys)
{
    ordered.clear();
    keys.clear();
    ci::getParameterMapsVector(layers, ordered, &keys, true);
}

bool BridgeGenerator::getInvertBoundaries(const ci::ParameterMap& node)
{
    bool invert = false;
    return ci::get_param("invert_boundaries", node, invert) && invert;
}

double BridgeGenerator::getLayersThickness(const ci::ParameterMap& layers)
{
    double total = 0.0;
    for (const auto& entry : layers)
        if (const ci::ParameterMap* layer = boost::any_cast<ci::ParameterMap>(&entry.second))
            total += thickness(*layer);
    return total;
}

boost::shared_ptr<ci::heat_conduction_2d::SectionElement>
BridgeGenerator::createSectionElement(const Point& v1, const Point& v2, const double width)
{
    boost::shared_ptr<ci::heat_conduction_2d::SectionElement> element(
        new ci::heat_conduction_2d::SectionElement);
    element->setV1(v1, 0);
    element->setV2(v2, 0);
    element->m_width = width;
    return element;
}

boost::shared_ptr<ci::heat_conduction_2d::SectionElement>
BridgeGenerator::createSectionElement(const Point& v1, const Point& v2, const Point& secondV1,
                                      const Point& secondV2, const double width)
{
    const auto element = createSectionElement(v1, v2, width);
    element->setV1(secondV1, 1);
    element->setV2(secondV2, 1);
    ci::ParameterMap options = element->m_parameterMap;
    ci::set_param("double_length", options, true);
    ci::set_param("double_length_d", options, 0.05);
    element->setParameterMap(options);
    return element;
}

boost::shared_ptr<ci::heat_conduction_2d::SectionElement>
BridgeGenerator::markPsiLengths(boost::shared_ptr<ci::heat_conduction_2d::SectionElement> element,
                                const char* lengths)
{
    ci::ParameterMap options = element->m_parameterMap;
    ci::set_param("psi_lengths", options, std::string(lengths));
    element->setParameterMap(options);
    return element;
}

void BridgeGenerator::generateBoundaryPoints(const bool vertical, const double coordinate, const int boundary,
                                             BridgeGeneratorOutput& output)
{
    const std::size_t segments = output.segmentCount();
    for (std::size_t k = 0; k < segments; ++k)
    {
        const Point& a = output.lines[2 * k];
        const Point& b = output.lines[2 * k + 1];
        const Point middle = (a + b) * 0.5;
        const Point d = b - a;
        const double squared = d.x * d.x + d.y * d.y;
        const double tolerance = squared < epsilon ? 0.0 : boundaryTolerance * std::sqrt(squared);
        const double offset = vertical ? coordinate - middle.x : coordinate - middle.y;
        if (tolerance > std::fabs(offset))
            output.boundaryPoints.emplace_back(middle, boundary);
    }
}

} // namespace Veltrin
