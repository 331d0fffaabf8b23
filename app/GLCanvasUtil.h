#pragma once

// The rules of the GL canvas that need no window: its view modes and which editor each gives the
// input, which camera a mode shows, the folder its fonts come from, the colours a camera move
// fades to, and the extents and margins of a zoom to extents. Kept apart from the window so that
// they are tested without a display.

#include "CameraInterpolationData.h"
#include "CameraView.h"
#include "ViewMode.h"
#include "math/vec2.h"
#include "math/vec3.h"
#include "math/vec4.h"

#include <boost/shared_ptr.hpp>

#include <string>
#include <vector>

namespace Veltrin
{

class Camera2DGUIManager;

namespace canvas
{

inline bool isResultMode(int mode)
{
    return mode > ViewBoundary && mode < viewModeCount;
}

// The editor slot that receives the input of a view mode.
enum class InputEditor
{
    ConstructionLines,
    GraphExtrusion,
    ElementsGroups,
    Areas,
    Boundary,
    Label,
    // A mode outside 0 to 14: the current editor stays.
    Unchanged,
};
InputEditor inputEditorOf(int mode);

// Whether `mode` draws the whole 3D model rather than one 2D section: always in mode 1 (the stacked
// sections); in mode 2 with the 3D elements editor; in mode 4 with the 3D boundary editor (its
// mesh); in the result modes with 3D results. Its extents then come from the 3D model's drawing data.
bool drawsModel3D(int mode, bool elementsEditor3D, bool boundaryEditor3D, bool results3D);

// What a switch of the view mode does to the camera.
enum class CameraSwitch
{
    Kept,
    To2D,
    To3D,
};
// The camera of a switch to `mode`, which draws the 3D model when `model3D`, from a mode that drew
// it when `wasModel3D`. `follow`: the camera follows the mode (a tab or a result view chosen; a
// saved view brings a camera of its own). A section in the editing modes returns to the 2D view:
// modes 3 and 4 always, modes 0 and 2 when following. Otherwise, when following, a change between a
// section and the 3D model takes the camera of what is drawn now: a section's results are drawn
// with the 2D camera after the 3D model, the 3D model with the 3D camera after a section. Without
// such a change the camera stays, so that the 3D view the user chose for a section's results (its
// raised relief) or the 2D view of the model stays through the result views.
CameraSwitch cameraOnViewMode(int mode, bool follow, bool model3D, bool wasModel3D);

// Whether a 2D/3D switch in `mode` may show the 3D view: not in mode 0; in modes 8 and 13 only with
// 3D results; in modes 2 and 12 only with the 3D elements editor. Otherwise "default" is shown.
bool modeAllows3D(int mode, bool results3D, bool elementsEditor3D);

// Which result record's raised height is the graph height of a mode: the temperature map in modes
// 5 and 6, the flow map in mode 7; none (height 0) elsewhere.
enum class GraphHeightSource
{
    None,
    Temperature,
    Flow,
};
GraphHeightSource graphHeightSourceOf(int mode);

// The language folder of the fonts: `code` when it is a plain language code (letters, optionally
// "_" and a region of letters or digits, as "en" or "en_US"), else `fallback`. The code comes from
// the settings file and becomes part of a path.
std::string fontLanguageFolder(const std::string& code, const std::string& fallback);
// The twelve font files of a language folder, in font-id order, relative to the resource folder.
std::vector<std::wstring> fontPaths(const std::string& languageFolder);

// The colours a move fades to: in a 3D view grid, axes and text vanish into the background and the
// specular light rises to 0.3; in 2D they take their own colours and the specular light is off.
struct Appearance
{
    ci::math::vec4<float> background;
    ci::math::vec4<float> grid;
    ci::math::vec4<float> axis;
    ci::math::vec4<float> text;
};
void targetAppearance(bool view3D, const Appearance& colours, CameraInterpolationData& target);

// Extents whose lower corner lies a million units or more from the origin in x or y (the empty
// box included) are no extents. The upper corner is not tested.
bool acceptsExtents(const ci::math::vec3<double>& min);
// The box grown by (factor - 1) of its size on every side.
void extentsWithMargin(const ci::math::vec3<double>& min, const ci::math::vec3<double>& max, double factor,
                       ci::math::vec3<double>& outMin, ci::math::vec3<double>& outMax);
// The height the camera centres on: the middle of the z range in the flat-lying result modes (9,
// 10, 11 and 14) of 2D results, else 0.
double offsetZ(int mode, bool results3D, const ci::math::vec3<double>& min,
               const ci::math::vec3<double>& max);

// The canvas camera: default zoom 2, zoom step 1.2, zoom from 0.01 (in single precision, as the
// camera has always stored it) to 170, rotation speed 0.005.
boost::shared_ptr<Camera2DGUIManager> makeCanvasCamera();
// The named views the canvas switches between: "default" (2D; its z angle of 1 rad is that of the
// views stored in projects) and "default_3d".
constexpr const wchar_t* defaultViewName = L"default";
constexpr const wchar_t* default3DViewName = L"default_3d";
CameraView defaultView(bool is3D);
// Makes "default_3d" (enable) or "default" current, creating it when missing; true when the 3D flag
// of what is shown changes, so that the canvas fits the new view to the extents once.
bool switchDimension(Camera2DGUIManager& camera, bool enable, bool animated);
// Fits the camera's current view to the box grown by (factor - 1) of its size, filling 95 % of the
// viewport, centred at height `zOffset`.
void fitCamera(Camera2DGUIManager& camera, const ci::math::vec3<double>& min,
               const ci::math::vec3<double>& max, double factor, double zOffset);
// Centres the camera's current view on a report page (its corners in the camera's plane) grown by
// (factor - 1) of its size, the page filling the viewport in its limiting direction.
void fitCameraToPage(Camera2DGUIManager& camera, const ci::math::vec2<double>& pageMin,
                     const ci::math::vec2<double>& pageMax, double factor);

} // namespace canvas
} // namespace Veltrin
