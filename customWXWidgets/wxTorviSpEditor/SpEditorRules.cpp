#include "wxTorviSpEditor/SpEditorRules.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace TorviKastelworksWidgets::sp_editor
{

namespace
{

bool inSquare(const View& view, const Client& client, double x, double y, int px, int py, int half)
{
    int cx = 0;
    int cy = 0;
    worldToClient(view, client, float(x), float(y), cx, cy);
    return cx >= px - half && cx <= px + half && cy >= py - half && cy <= py + half;
}

} // namespace

void clientToWorld(const View& view, const Client& client, int px, int py, float& x, float& y)
{
    const float w = float(std::max(client.width, 1));
    const float h = float(std::max(client.height, 1));
    x = (float(px) / w - 0.5f) / view.scaleX - view.offsetX;
    y = ((h - 1.0f - float(py)) / h - 0.5f) / view.scaleY - view.offsetY;
}

void worldToClient(const View& view, const Client& client, float x, float y, int& px, int& py)
{
    const float w = float(client.width);
    const float h = float(client.height);
    const float fx = ((x + view.offsetX) * view.scaleX + 0.5f) * w;
    const float fy = h - ((y + view.offsetY) * view.scaleY + 0.5f) * h - 1.0f;
    // Far outside the window the pixel is clamped rather than overflowing.
    const auto toPixel = [](float f)
    {
        constexpr float limit = float(std::numeric_limits<int>::max() / 2);
        return std::isfinite(f) ? int(std::clamp(f, -limit, limit)) : std::numeric_limits<int>::min() / 2;
    };
    px = toPixel(fx);
    py = toPixel(fy);
}

int pickSquareSide(int width)
{
    return std::max(std::min(width / 30, 20), 6);
}

int pickKey(const View& view, const Client& client, const Curve& curve, int px, int py)
{
    const int half = pickSquareSide(client.width) / 2;
    for (std::size_t i = 0; i < curve.keys.size(); ++i)
    {
        if (inSquare(view, client, curve.keys[i].x, curve.keys[i].y, px, py, half))
            return int(i);
    }
    return -1;
}

void incomingHandleEnd(const Builder::key_t& key, double& x, double& y)
{
    x = key.time - std::cos(key.in_angle) * key.in_weight;
    y = key.value - std::sin(key.in_angle) * key.in_weight;
}

void outgoingHandleEnd(const Builder::key_t& key, double& x, double& y)
{
    x = key.time + std::cos(key.out_angle) * key.out_weight;
    y = key.value + std::sin(key.out_angle) * key.out_weight;
}

int pickTangent(const View& view, const Client& client, const Builder& builder, int px, int py)
{
    const int half = pickSquareSide(client.width) / 2;
    for (std::size_t i = 0; i < builder.keys.size(); ++i)
    {
        const Builder::key_t& key = builder.keys[i];
        double x = 0;
        double y = 0;
        if (key.in_tangent_type == Builder::TangentFixed)
        {
            incomingHandleEnd(key, x, y);
            if (inSquare(view, client, x, y, px, py, half))
                return int(2 * i);
        }
        if (key.out_tangent_type == Builder::TangentFixed)
        {
            outgoingHandleEnd(key, x, y);
            if (inSquare(view, client, x, y, px, py, half))
                return int(2 * i + 1);
        }
    }
    return -1;
}

View zoomExtents(const View& view, const Curve& curve, bool lockX, bool lockY)
{
    View fitted = view;
    if (curve.keys.empty())
        return View{};
    if (curve.keys.size() == 1)
    {
        fitted.scaleX = fitted.scaleY = 1.0f;
        fitted.offsetX = float(-curve.keys[0].x);
        fitted.offsetY = float(-curve.keys[0].y);
        return fitted;
    }
    double minX = curve.keys[0].x;
    double maxX = minX;
    double minY = curve.keys[0].y;
    double maxY = minY;
    for (const auto& key : curve.keys)
    {
        minX = std::min(minX, key.x);
        maxX = std::max(maxX, key.x);
        minY = std::min(minY, key.y);
        maxY = std::max(maxY, key.y);
    }
    const auto fit = [](double lo, double hi, float& scale, float& offset)
    {
        const double range = hi - lo;
        scale = range > std::numeric_limits<double>::epsilon() ? float(double(0.8f) / range) : 1.0f;
        offset = float(-(lo + hi) / 2);
    };
    if (!lockX)
        fit(minX, maxX, fitted.scaleX, fitted.offsetX);
    if (!lockY)
        fit(minY, maxY, fitted.scaleY, fitted.offsetY);
    return fitted;
}

View zoomBy(const View& view, float factor, bool lockX, bool lockY)
{
    View zoomed = view;
    if (!lockX)
        zoomed.scaleX *= factor;
    if (!lockY)
        zoomed.scaleY *= factor;
    return zoomed;
}

View wheelZoom(const View& view, bool up, bool lockX, bool lockY)
{
    View zoomed = zoomBy(view, up ? 1.1f : 0.9f, lockX, lockY);
    zoomed.scaleX = std::clamp(zoomed.scaleX, 1e-8f, 1e7f);
    zoomed.scaleY = std::clamp(zoomed.scaleY, 1e-8f, 1e7f);
    if (lockX)
        zoomed.scaleX = view.scaleX;
    if (lockY)
        zoomed.scaleY = view.scaleY;
    return zoomed;
}

int keyIndexForTime(const Builder& builder, double time)
{
    const auto it = std::lower_bound(builder.keys.begin(), builder.keys.end(), time,
                                     [](const Builder::key_t& key, double t) { return key.time < t; });
    return int(it - builder.keys.begin());
}

int inTangentCode(int entry)
{
    static const int codes[] = {0, 1, 2, 6};
    return entry >= 0 && entry < 4 ? codes[entry] : -1;
}

int outTangentCode(int entry)
{
    static const int codes[] = {0, 1, 2, 3, 6};
    return entry >= 0 && entry < 5 ? codes[entry] : -1;
}

int inTangentEntry(int code)
{
    for (int entry = 0; entry < 4; ++entry)
        if (inTangentCode(entry) == code)
            return entry;
    return -1;
}

int outTangentEntry(int code)
{
    for (int entry = 0; entry < 5; ++entry)
        if (outTangentCode(entry) == code)
            return entry;
    return -1;
}

bool isFinite(const Builder::key_t& key)
{
    for (double number : {key.time, key.value, key.in_angle, key.in_weight, key.out_angle, key.out_weight})
        if (!std::isfinite(number))
            return false;
    return true;
}

Builder::key_t defaultKey()
{
    Builder::key_t key;
    key.in_tangent_type = key.out_tangent_type = Builder::TangentSmooth;
    key.in_weight = key.out_weight = 0.2;
    return key;
}

Builder::key_t mouseKey(float time, float value)
{
    Builder::key_t key = defaultKey();
    key.time = time;
    key.value = value;
    key.in_weight = key.out_weight = double(0.2f);
    return key;
}

} // namespace TorviKastelworksWidgets::sp_editor
