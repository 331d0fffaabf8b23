#pragma once

// The rules of the curve key editor as plain functions: the view transform of
// its canvas, zooming, picking and the tables of its tangent choices.

#include "numeric/InterpolationCurve.h"
#include "numeric/InterpolationCurveBuilder.h"

namespace TorviKastelworksWidgets::sp_editor
{

using Builder = ci::numeric::InterpolationCurveBuilder<double>;
using Curve = ci::numeric::InterpolationCurve<double>;

// A curve point (x, y) is drawn at the normalized position
// ((x + offsetX) * scaleX, (y + offsetY) * scaleY) of a view spanning -0.5 to
// 0.5 on both axes. Single precision throughout, as the drawing is.
struct View
{
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    float offsetX = 0.0f;
    float offsetY = 0.0f;
};

// The window, in pixels, the view is shown in.
struct Client
{
    int width = 0;
    int height = 0;
};

void clientToWorld(const View& view, const Client& client, int px, int py, float& x, float& y);
void worldToClient(const View& view, const Client& client, float x, float y, int& px, int& py);

// The side of the square around the pointer in which a key or handle is hit.
int pickSquareSide(int width);
// The first key of the sampled curve drawn inside the pick square, or -1.
int pickKey(const View& view, const Client& client, const Curve& curve, int px, int py);
// The first fixed handle end inside the pick square, as 2 * key for an
// incoming handle and 2 * key + 1 for an outgoing one, or -1.
int pickTangent(const View& view, const Client& client, const Builder& builder, int px, int py);

// The end points of a key's handles.
void incomingHandleEnd(const Builder::key_t& key, double& x, double& y);
void outgoingHandleEnd(const Builder::key_t& key, double& x, double& y);

// The keys fitted into the middle 80 % of each unlocked axis (with two or
// more keys), centred (one key) or the default view (none).
View zoomExtents(const View& view, const Curve& curve, bool lockX, bool lockY);
// The zoom tools, unbounded.
View zoomBy(const View& view, float factor, bool lockX, bool lockY);
// The mouse wheel: 1.1 up, 0.9 down, scales held within 1e-8 to 1e7.
View wheelZoom(const View& view, bool up, bool lockX, bool lockY);

// The index of the key at exactly `time`, or where a key at that time would go.
int keyIndexForTime(const Builder& builder, double time);

// The entries of the tangent choices and the codes they stand for; -1 where
// an entry has no code or a code no entry.
int inTangentCode(int entry);
int outTangentCode(int entry);
int inTangentEntry(int code);
int outTangentEntry(int code);

// Whether every number of the key is finite.
bool isFinite(const Builder::key_t& key);

// The key the editor starts from when the selection names no key.
Builder::key_t defaultKey();
// A key added with the mouse at (time, value).
Builder::key_t mouseKey(float time, float value);

// The weight floor of a dragged handle (0.001 in single precision).
constexpr double kMinimumWeight = double(0.001f);
// Typed angles are in degrees and become radians with pi in single precision;
// shown angles use the ten-digit pi.
constexpr double kTypedPi = double(3.14159265358979323846f);
constexpr double kShownPi = 3.141592654;

} // namespace TorviKastelworksWidgets::sp_editor
