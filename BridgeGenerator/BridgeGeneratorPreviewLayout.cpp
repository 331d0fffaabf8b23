#include "BridgeGeneratorPreviewLayout.h"

#include "geometry/LabelBoxLayout.h"
#include "units_manager/UnitsManager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <utility>

namespace Veltrin
{

namespace
{

// A quarter of the int range: room for the offsets and the window height
// that are added to a pixel afterwards.
constexpr double pixelLimit = static_cast<double>(std::numeric_limits<int>::max() / 4);

void widen(BridgeGeneratorPreviewLayout& layout, const BridgeGeneratorOutput::Point& p)
{
    layout.minX = std::min(layout.minX, p.x);
    layout.minY = std::min(layout.minY, p.y);
    layout.maxX = std::max(layout.maxX, p.x);
    layout.maxY = std::max(layout.maxY, p.y);
}

void addDimensionPoints(BridgeGeneratorPreviewLayout& layout, const BridgeGeneratorOutput::DimensionLabel& label)
{
    const double half = label.length / 2.0;
    const double t = layout.tick;
    const double c = std::cos(label.angle);
    const double s = std::sin(label.angle);
    const BridgeGeneratorOutput::Point local[6] = {{-half, t}, {-half, -t}, {-half, 0.0},
                                                   {half, 0.0}, {half, t},   {half, -t}};
    for (const auto& p : local)
        layout.dimensionPoints.emplace_back(label.centre.x + p.x * c - p.y * s, label.centre.y + p.x * s + p.y * c);
}

} // namespace

int previewPixel(const double value)
{
    if (std::isnan(value))
        return 0;
    return static_cast<int>(std::clamp(value, -pixelLimit, pixelLimit));
}

PreviewPixel previewWorldToScreen(const BridgeGeneratorOutput::Point& point, const double scale, const int offsetX,
                                  const int offsetY, const int clientHeight)
{
    return {previewPixel(point.x * scale) + offsetX, (clientHeight - offsetY) - previewPixel(point.y * scale)};
}

BridgeGeneratorPreviewLayout BridgeGeneratorPreviewLayout::compute(const BridgeGeneratorOutput& output,
                                                                   const int width, const int height)
{
    BridgeGeneratorPreviewLayout layout;
    layout.marginX = 10 + width / 10;
    layout.marginY = 10 + height / 10;
    layout.fit = {layout.marginX, layout.marginY, width - 2 * layout.marginX, height - 2 * layout.marginY};
    if (!output.warnings.empty())
    {
        layout.fit.y += warningBand;
        layout.fit.height -= warningBand;
    }

    layout.minX = layout.minY = std::numeric_limits<double>::max();
    layout.maxX = layout.maxY = -std::numeric_limits<double>::max();
    for (const Point& p : output.lines)
        widen(layout, p);
    for (const auto& label : output.labels)
        widen(layout, label.first);

    if (!output.dimensionLabels.empty())
    {
        const double dx = layout.maxX - layout.minX;
        const double dy = layout.maxY - layout.minY;
        const double diagonal2 = dx * dx + dy * dy;
        layout.tick = diagonal2 < tinyDiagonal2 ? 0.0 : 0.01 * std::sqrt(diagonal2);
        for (const auto& label : output.dimensionLabels)
            addDimensionPoints(layout, label);
        for (const Point& p : layout.dimensionPoints)
            widen(layout, p);
    }

    // A detail flat in one direction has an infinite ratio there, and the
    // other decides; a single point has neither.
    const double dx = layout.maxX - layout.minX;
    const double dy = layout.maxY - layout.minY;
    const double infinite = std::numeric_limits<double>::infinity();
    const double byWidth = dx > 0.0 ? layout.fit.width / dx : infinite;
    const double byHeight = dy > 0.0 ? layout.fit.height / dy : infinite;
    layout.scale = std::min(byWidth, byHeight);
    if (!std::isfinite(layout.scale))
        layout.scale = 1.0;

    const double s = layout.scale;
    layout.offsetX = layout.marginX +
                     (layout.fit.width - previewPixel(layout.maxX * s) + previewPixel(layout.minX * s)) / 2 -
                     previewPixel(layout.minX * s);
    layout.offsetY = layout.marginY +
                     (layout.fit.height - previewPixel(layout.maxY * s) + previewPixel(layout.minY * s)) / 2 -
                     previewPixel(layout.minY * s);
    return layout;
}

int previewWarningX(const PreviewRect& fit, const int warningWidth)
{
    return fit.x - warningWidth / 2 + fit.width / 2;
}

int previewWarningY(const int clientHeight)
{
    return 10 + clientHeight / 10;
}

PreviewRect previewFixRect(const int warningX, const int warningWidth, const int fixWidth, const int fixHeight,
                           const int clientHeight)
{
    return {warningX + warningWidth + 5, clientHeight / 10 + 5, fixWidth, fixHeight + 10};
}

PreviewTextLayout PreviewTextLayout::compute(const std::vector<PreviewText>& labels,
                                             const std::vector<PreviewText>& dimensions, const int width,
                                             const int height, const std::vector<PreviewRect>& taken,
                                             const std::vector<PreviewSegment>& drawing)
{
    using ci::geometry::LabelBox;
    using ci::geometry::LabelRequest;
    constexpr int labelPriority = 1;
    constexpr int dimensionPriority = 0;

    std::vector<LabelRequest> requests;
    requests.reserve(labels.size() + dimensions.size());
    for (const PreviewText& label : labels)
    {
        LabelRequest request;
        request.priority = labelPriority;
        request.candidates.push_back({static_cast<double>(label.at.x - label.width / 2),
                                      static_cast<double>(label.at.y - label.height / 2),
                                      static_cast<double>(label.width), static_cast<double>(label.height)});
        request.slideX = label.height / 2;
        request.slideY = label.height / 2;
        requests.push_back(std::move(request));
    }
    for (const PreviewText& dimension : dimensions)
    {
        const int x = dimension.at.x;
        const int y = dimension.at.y;
        const int w = dimension.width;
        const int h = dimension.height;
        LabelRequest request;
        request.priority = dimensionPriority;
        std::vector<LabelBox> over;
        for (const auto& [left, top] :
             {std::pair{x - w, y - h}, std::pair{x, y - h}, std::pair{x - w, y}, std::pair{x, y},
              std::pair{x - w / 2, y - h}, std::pair{x - w / 2, y}})
        {
            const PreviewRect rect{left, top, w, h};
            const bool crosses = std::any_of(drawing.begin(), drawing.end(),
                                             [&](const PreviewSegment& segment)
                                             { return previewSegmentCrosses(segment, rect); });
            (crosses ? over : request.candidates)
                .push_back({static_cast<double>(left), static_cast<double>(top), static_cast<double>(w),
                            static_cast<double>(h)});
        }
        request.candidates.insert(request.candidates.end(), over.begin(), over.end());
        request.slideX = w / 4;
        request.slideY = h / 2;
        requests.push_back(std::move(request));
    }

    std::vector<LabelBox> kept;
    for (const PreviewRect& rect : taken)
        if (!rect.empty())
            kept.push_back({static_cast<double>(rect.x), static_cast<double>(rect.y),
                            static_cast<double>(rect.width), static_cast<double>(rect.height)});
    const auto placed =
        ci::geometry::layoutLabels({0.0, 0.0, static_cast<double>(width), static_cast<double>(height)},
                                   requests, kept, static_cast<double>(gap));

    PreviewTextLayout layout;
    layout.labels.resize(labels.size());
    layout.dimensions.resize(dimensions.size());
    for (std::size_t i = 0; i < placed.size(); ++i)
    {
        PreviewTextPlace& place = i < labels.size() ? layout.labels[i] : layout.dimensions[i - labels.size()];
        place.shown = placed[i].placed();
        // Every candidate and every edge it slides to is a whole pixel.
        place.x = static_cast<int>(std::lround(placed[i].box.x));
        place.y = static_cast<int>(std::lround(placed[i].box.y));
    }
    return layout;
}

bool previewSegmentCrosses(const PreviewSegment& segment, const PreviewRect& rect)
{
    // Liang and Barsky: clip the segment's parameter range to each side's half plane.
    const double x0 = segment.a.x;
    const double y0 = segment.a.y;
    const double dx = static_cast<double>(segment.b.x) - x0;
    const double dy = static_cast<double>(segment.b.y) - y0;
    double enter = 0.0;
    double leave = 1.0;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {x0 - rect.x, rect.x + rect.width - x0, y0 - rect.y, rect.y + rect.height - y0};
    for (int i = 0; i < 4; ++i)
    {
        if (p[i] == 0.0)
        {
            if (q[i] < 0.0)
                return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0.0)
            enter = std::max(enter, t);
        else
            leave = std::min(leave, t);
        if (enter > leave)
            return false;
    }
    return true;
}

std::wstring previewDimensionText(const ci::UnitsManager& units, const double length)
{
    char number[64];
    std::snprintf(number, sizeof number, "%.1f ", units.get<double>(length, L"mm"));
    const std::string text(number);
    return std::wstring(text.begin(), text.end()) + units.getCurrentUnit(L"mm");
}

bool previewAreaOutline(const BridgeGeneratorOutput& output, const std::size_t area, std::size_t& firstLine,
                        std::size_t& lineCount)
{
    if (area >= output.areaOutlines.size())
        return false;
    const BridgeGeneratorOutput::AreaOutline& outline = output.areaOutlines[area];
    const std::size_t size = output.lines.size();
    if (outline.points == 0 || outline.firstLine > size || outline.points > (size - outline.firstLine) / 2)
        return false;
    firstLine = outline.firstLine;
    lineCount = 2 * outline.points;
    return true;
}

} // namespace Veltrin
