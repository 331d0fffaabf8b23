#pragma once

// The three records every drawing function of the canvas receives: the
// settings of the frame (colours, widths, flags), the long-lived GL-side
// objects with the selection state, and the text data (fonts, number formats,
// screen size and the bookkeeping of the labels drawn in the frame). The canvas
// owns one RenderingObjects and one TextData; each frame draws with copies.
//
// GUI thread only.

#include "CameraInterpolationData.h"
#include "IsothermLabels3DState.h"
#include "PlacedLabels.h"

#include "math/vec4.h"
#include "parameter/ParameterMap.h"

#include <boost/shared_ptr.hpp>

#include <array>
#include <map>
#include <set>
#include <string>
#include <vector>

class wxString;

namespace ci
{
class UnitsManager;
}
namespace ci::image
{
class ImageLibraryOGL;
}
namespace ci::rendering
{
template <class CharT> class OGLText;
}

namespace Veltrin
{

class Camera2DGUIManager;
class GLShaders;

using Font = ci::rendering::OGLText<wchar_t>;
using FontPtr = boost::shared_ptr<Font>;

// Font ids: the index into TextData::fonts, in the order the canvas loads them.
enum FontId
{
    fontRegular = 0,
    fontRegularBold = 1,
    fontRegularItalic = 2,
    fontLarge = 3,
    fontLargeBold = 4,
    fontLargeItalic = 5,
    fontMedium = 6,
    fontMediumBold = 7,
    fontMediumItalic = 8,
    fontVeryLarge = 9,
    fontVeryLargeBold = 10,
    fontVeryLargeItalic = 11,
    fontCount = 12
};

struct RenderingSettings
{
    using Color = ci::math::vec4<float>;

    Color constructionLinesColor;
    Color residualLinesColor;
    Color inactiveConstructionLinesColor;
    Color fadedConstructionLinesColor;
    Color constructionAxesColor;
    // Red channel 255, alpha 0: GL clamps the red channel, so it shows as pure red.
    Color highlightColor{255.0f, 0.0f, 0.0f, 0.0f};
    Color elementsColor;
    Color elementsSecondColor;
    Color triangulationColor{0.0f, 0.0f, 0.0f, 1.0f};
    Color backgroundColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color contrastColor{0.0f, 0.0f, 0.0f, 1.0f};
    Color gridColor;
    Color inactiveGridColor;
    Color axisColor;
    // The letters of the axis triad, which stand on the background alone (canvas::textColorOn).
    Color textColor;
    float constructionLinesWidth = 1.0f;
    float residualLinesWidth = 1.0f;
    double pointSize = 4.0;
    double pointSizeWorld = 0.0;
    int renderStyle = 0;
    bool pickRequested = false;
    bool hideAssignedBoundaries = false;
    bool showMaterials = false;
    bool cameraAnimationRunning = false;
    int alphaMode = 0;
    float alphaValue = 1.0f;
    double viewInterpolation = 0.0;
    bool cameraInterpolationActive = false;
    bool results3D = false;
    bool mouseInside = false;
    bool gridVisible = false;
    bool gridActive = true;
    bool snapActive = false;
    double gridSize = 0.0;
    double gridZoomMultiplier = 1.0;
    bool printView = false;
    int sectionElementsFontId = 0;
    int screenshotFramebuffer = 0;

    // Colours of the settings group "color" and widths of the group "width"
    // (1.0 when the group or key is missing); the highlight colour is fixed.
    void readColorsAndWidths(const ci::ParameterMap& settings);
    // (1 - r, 1 - g, 1 - b, 1) of the background, black when all three
    // components lie strictly within 0.1 of 0.5 (a mid grey would not stand out).
    static Color contrastOf(const Color& background);
    // (a + b) / 2 per component, alpha included.
    static Color midColor(const Color& a, const Color& b);
};

struct RenderingObjects
{
    // Empty pointers except the shader set and the 3D isotherm labels' state,
    // which are created here.
    RenderingObjects();

    // Loads the shader programs (the canvas's GL context current).
    bool initGL(const wxString& resourceFolder);

    boost::shared_ptr<Camera2DGUIManager> camera;
    boost::shared_ptr<GLShaders> shaders;
    boost::shared_ptr<ci::image::ImageLibraryOGL> imageLibrary;
    boost::shared_ptr<ci::UnitsManager> unitsManager;
    // The cycle data (a Material or Element) selected in the current editor.
    const void* selection = nullptr;
    std::set<int> underlinedElements;
    std::set<int> underlinedArches;
    CameraInterpolationData interpolation;
    // The 3D isotherm labels' image targets and last placement, shared by
    // every copy; the canvas releases their GL side.
    boost::shared_ptr<IsothermLabels3DState> isothermLabels3D;
};

// Where a labelled text landed on screen: anchor and extent in pixels, y
// downwards from the top edge.
struct LabelScreenInfo
{
    int labelId = -1;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};


class FrameLabels;

struct TextData
{
    // Digit counts read from settings are kept within this range.
    static constexpr int maxDecimalFigures = 15;

    // Reads the digit counts of the settings group "width" into the four
    // number formats (2 for a missing key, clamped to 0..15); a missing group
    // changes nothing.
    void setSettings(const ci::ParameterMap& settings);
    // Entry id of fonts; font 0 for an id outside the list; null without fonts.
    FontPtr getFont(int id) const;

    FontPtr font;
    std::vector<FontPtr> fonts;
    double textScale = 0.0;
    std::vector<LabelScreenInfo> labelScreenInfos;
    PlacedLabels placedLabels;
    // The collector of the frame's automatic labels while the canvas draws a
    // frame; without one, each drawing step places and writes its own.
    FrameLabels* frameLabels = nullptr;
    int screenWidth = 0;
    int screenHeight = 0;
    std::wstring lengthUnit = L"mm";
    std::wstring lengthFormat = L"%.2f";
    std::wstring sectionElementFormat = L"%.4f";
    std::wstring temperatureFormat = L"%.2f";
    std::wstring isothermFormat = L"%.1f";
};

// Switches TextData::font to a font id for its lifetime (font 0 for an id
// outside the loaded list) and puts the previous font back.
class TextDataFontSelector
{
public:
    TextDataFontSelector(TextData& textData, int fontId);
    ~TextDataFontSelector();
    TextDataFontSelector(const TextDataFontSelector&) = delete;
    TextDataFontSelector& operator=(const TextDataFontSelector&) = delete;

private:
    TextData* textData;
    FontPtr previousFont;
};

// The 32 x 32 polygon stipples (128 bytes, glPolygonStipple's layout): a
// checkerboard, and sparse dots on every fourth row.
using PolygonStipple = std::array<unsigned char, 128>;
const PolygonStipple& getPolygonHalfTone();
const PolygonStipple& getPolygonSnapGraphTone();

} // namespace Veltrin
