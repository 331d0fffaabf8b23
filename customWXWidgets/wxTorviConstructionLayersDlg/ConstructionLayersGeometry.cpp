#include "wxTorviConstructionLayersDlg/ConstructionLayersGeometry.h"

#include "wxTorviFieldNotice/FieldNumberText.h"

#include <cmath>

namespace TorviKastelworksWidgets::construction_layers
{

namespace
{
// Kept in single precision, as the layer drawings always were.
constexpr double kLayerPi = 3.1415927410125732;
constexpr double kLengthFloor = 2.220446049250313e-16;
} // namespace

void layerLines(double length, double angleDegrees, const std::vector<double>& thicknesses,
                std::vector<ci::math::vec2<double>>& points, std::vector<int>& indices)
{
    points.clear();
    indices.clear();
    points.emplace_back(0.0, 0.0);
    points.emplace_back(length, 0.0);
    indices.insert(indices.end(), {0, 1});
    double y = 0;
    for (auto layer = thicknesses.rbegin(); layer != thicknesses.rend(); ++layer)
    {
        y += *layer;
        points.emplace_back(0.0, y);
        points.emplace_back(length, y);
        const int k = int(points.size());
        indices.insert(indices.end(), {k - 4, k - 2, k - 3, k - 1, k - 2, k - 1});
    }
    const double theta = angleDegrees / 180.0 * kLayerPi;
    const double c = std::cos(theta);
    const double s = std::sin(theta);
    for (auto& p : points)
        p = ci::math::vec2<double>(p.x * c - p.y * s, p.x * s + p.y * c);
}

std::optional<long> layerCount(const wxString& text)
{
    long count = 0;
    if (!text.ToLong(&count, 10) || count > kMaxLayers)
        return std::nullopt;
    return count;
}

std::optional<double> decimalNumber(const wxString& text)
{
    return parseWholeFieldNumber(text);
}

LayersCheck checkLayersInput(const LayersInput& input, const std::function<double(double)>& toMetres)
{
    LayersCheck check;
    const std::optional<long> count = layerCount(input.count);
    if (!count || *count <= 0)
    {
        check.refusal = "The number of layers N must be a whole number from 1 to 1000.";
        return check;
    }
    const std::optional<double> length = decimalNumber(input.length);
    if (!length)
    {
        check.refusal = "The length L must be a number.";
        return check;
    }
    const std::optional<double> angle = decimalNumber(input.angle);
    if (!angle)
    {
        check.refusal = "The angle α must be a number.";
        return check;
    }
    if (!(toMetres(*length) >= kLengthFloor))
    {
        check.refusal = "The length L must be greater than zero.";
        return check;
    }
    LayersValues values{*count, *length, *angle, {}};
    for (std::size_t i = 0; i < input.thicknesses.size(); ++i)
    {
        const std::optional<double> thickness = decimalNumber(input.thicknesses[i]);
        if (!thickness)
        {
            check.refusal = "The thickness of layer H%i must be a number.";
            check.row = int(i) + 1;
            return check;
        }
        values.thicknesses.push_back(*thickness);
    }
    check.values = values;
    return check;
}

} // namespace TorviKastelworksWidgets::construction_layers
