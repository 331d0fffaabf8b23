/*
 * Answers the canvas's questions about view modes from plain numbers and flags: which editor gets
 * the input, whether 2D or 3D is shown, where graph heights come from and at what height to
 * centre. These answers share no state and depend on the arguments alone. The rest builds font
 * paths and fade colours and drives a camera that the caller owns. A fit acts on the camera's
 * current view, so switchDimension has to choose that view first; its result tells the caller
 * whether a fit is due.
 */
#include "GLCanvasUtil.h"

#include "Camera2DGUIManager.h"

#include <boost/make_shared.hpp>

#include <cctype>
#include <cmath>

namespace Veltrin::canvas
{

InputEditor inputEditorOf(int mode)
{
    switch (mode)
    {
    case ViewConstructionLines:
        return InputEditor::ConstructionLines;
    case ViewGraphExtrusion:
        return InputEditor::GraphExtrusion;
    case ViewElementsGroups:
        return InputEditor::ElementsGroups;
    case ViewAreas:
        return InputEditor::Areas;
    case ViewBoundary:
        return InputEditor::Boundary;
    default:
        // Result modes lie strictly between ViewBoundary and viewModeCount, so a negative mode or
        // one equal to viewModeCount ends up as Unchanged.
        return isResultMode(mode) ? InputEditor::Label : InputEditor::Unchanged;
    }
}

bool drawsModel3D(int mode, bool elementsEditor3D, bool boundaryEditor3D, bool results3D)
{
    switch (mode)
    {
    case ViewGraphExtrusion:
        return true;
    case ViewElementsGroups:
        return elementsEditor3D;
    case ViewBoundary:
        return boundaryEditor3D;
    default:
        return isResultMode(mode) && results3D;
    }
}

CameraSwitch cameraOnViewMode(int mode, bool follow, bool model3D, bool wasModel3D)
{
    // This test ignores wasModel3D: the answer is To2D even when the previous mode showed a
    // section too, which undoes a 3D view chosen by hand.
    const bool editingSection =
        !model3D && (mode == ViewAreas || mode == ViewBoundary ||
                     (follow && (mode == ViewConstructionLines || mode == ViewElementsGroups)));
    if (editingSection)
        return CameraSwitch::To2D;
    // Going from mode 1 to mode 5 with 2D results while following gives To2D; going on to mode 6
    // gives Kept. The range test matters because drawsModel3D says false for an unknown mode,
    // which would otherwise look like a change to a section.
    if (!follow || model3D == wasModel3D || mode < 0 || mode >= viewModeCount)
        return CameraSwitch::Kept;
    return model3D ? CameraSwitch::To3D : CameraSwitch::To2D;
}

bool modeAllows3D(int mode, bool results3D, bool elementsEditor3D)
{
    switch (mode)
    {
    case ViewConstructionLines:
        return false;
    case ViewFlowDirection:
    case ViewErrorEstimate:
        return results3D;
    case ViewSubdivision:
    case ViewElementsGroups:
        return elementsEditor3D;
    // Modes without a case allow 3D, numbers outside the known range included.
    default:
        return true;
    }
}

GraphHeightSource graphHeightSourceOf(int mode)
{
    switch (mode)
    {
    case ViewTemperature:
    case ViewIsotherms:
        return GraphHeightSource::Temperature;
    case ViewFlow:
        return GraphHeightSource::Flow;
    default:
        return GraphHeightSource::None;
    }
}

std::string fontLanguageFolder(const std::string& code, const std::string& fallback)
{
    // The cast is needed because the character tests are undefined for negative char values, which
    // bytes above 127 can be.
    const auto letter = [](char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; };
    const auto alnum = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; };
    // Without a bar, find gives npos and substr takes the whole code. "en_US" splits into "en" and
    // "US"; "en_" fails on the empty region, and a second "_" or any slash or dot fails the
    // character tests.
    const std::size_t bar = code.find('_');
    const std::string language = code.substr(0, bar);
    bool plain = !language.empty() && language.size() <= 8;
    for (const char c : language)
        plain = plain && letter(c);
    if (bar != std::string::npos)
    {
        const std::string region = code.substr(bar + 1);
        plain = plain && !region.empty() && region.size() <= 8;
        for (const char c : region)
            plain = plain && alnum(c);
    }
    return plain ? code : fallback;
}

std::vector<std::wstring> fontPaths(const std::string& languageFolder)
{
    static const wchar_t* const names[] = {L"/font1.ogf", L"/font1_bold.ogf", L"/font1_italic.ogf",
                                           L"/font2.ogf", L"/font2_bold.ogf", L"/font2_italic.ogf",
                                           L"/font3.ogf", L"/font3_bold.ogf", L"/font3_italic.ogf",
                                           L"/font4.ogf", L"/font4_bold.ogf", L"/font4_italic.ogf"};
    // The folder name is plain ASCII (fontLanguageFolder): widening byte by byte is exact.
    const std::wstring folder = L"Fonts/" + std::wstring(languageFolder.begin(), languageFolder.end());
    std::vector<std::wstring> paths;
    for (const wchar_t* name : names)
        paths.push_back(folder + name);
    return paths;
}

void targetAppearance(bool view3D, const Appearance& colours, CameraInterpolationData& target)
{
    // Five fields of the target are written, this one alike for 2D and 3D; the others keep what
    // the caller put there.
    target.lightDirection = ci::math::vec3<float>(0.0f, 0.0f, 1.0f);
    if (view3D)
    {
        target.gridColor = colours.background;
        target.axisColor = colours.background;
        target.textColor = colours.background;
        target.specularColor = ci::math::vec4<float>(0.3f, 0.3f, 0.3f, 0.0f);
    }
    else
    {
        target.gridColor = colours.grid;
        target.axisColor = colours.axis;
        target.textColor = colours.text;
        target.specularColor = ci::math::vec4<float>(0.0f, 0.0f, 0.0f, 0.0f);
    }
}

bool acceptsExtents(const ci::math::vec3<double>& min)
{
    // A NaN in x or y fails its comparison and is rejected too; z is not looked at.
    return std::abs(min.x) < 1000000.0 && std::abs(min.y) < 1000000.0;
}

void extentsWithMargin(const ci::math::vec3<double>& min, const ci::math::vec3<double>& max, double factor,
                       ci::math::vec3<double>& outMin, ci::math::vec3<double>& outMax)
{
    // For 0 to 10 with factor 1.1 the margin is 1 and the result -1 to 11, a growth of 20 % in
    // all. A factor below 1 shrinks the box.
    const ci::math::vec3<double> margin = (max - min) * (factor - 1.0);
    outMin = min - margin;
    outMax = max + margin;
}

double offsetZ(int mode, bool results3D, const ci::math::vec3<double>& min, const ci::math::vec3<double>& max)
{
    if (isResultMode(mode) && results3D)
        return 0.0;
    switch (mode)
    {
    case ViewCondensation:
    case ViewResultAreas:
    case ViewResultBoundary:
    case ViewAreasIsotherms:
        return (min.z + max.z) / 2.0;
    default:
        return 0.0;
    }
}

boost::shared_ptr<Camera2DGUIManager> makeCanvasCamera()
{
    // 0.01f widened to double is slightly below 0.01, so the plain literal 0.01 would give a
    // different lower limit.
    return boost::make_shared<Camera2DGUIManager>(2.0, 1.2, static_cast<double>(0.01f), 170.0, 0.005);
}

CameraView defaultView(bool is3D)
{
    const ci::math::vec3<double> origin(0.0, 0.0, 0.0);
    return CameraView(origin, 1.0, 1.0, is3D ? -1.0 : 0.0, 0.0, 0.0, origin, is3D);
}

bool switchDimension(Camera2DGUIManager& camera, bool enable, bool animated)
{
    // Read before setCurrentView, since afterwards the old flag is gone. During an animation the
    // interpolated view is what the user sees.
    const bool before = animated ? camera.getInterpolatedView().is3D : camera.getCurrentView()->is3D;
    const std::wstring name = enable ? default3DViewName : defaultViewName;
    CameraView view;
    if (!camera.getView(name, view))
    {
        view = defaultView(enable);
        camera.setView(name, view);
    }
    camera.setCurrentView(name);
    // The flag compared is the stored view's own, not `enable`.
    return view.is3D != before;
}

void fitCamera(Camera2DGUIManager& camera, const ci::math::vec3<double>& min,
               const ci::math::vec3<double>& max, double factor, double zOffset)
{
    ci::math::vec3<double> low;
    ci::math::vec3<double> high;
    extentsWithMargin(min, max, factor, low, high);
    camera.zoomExtent(low, high, 0.95, zOffset);
}

void fitCameraToPage(Camera2DGUIManager& camera, const ci::math::vec2<double>& pageMin,
                     const ci::math::vec2<double>& pageMax, double factor)
{
    // A page 200 wide with factor 1.05 gets 10 on each side; factor 1 leaves it unchanged.
    const ci::math::vec2<double> margin = (pageMax - pageMin) * (factor - 1.0);
    camera.zoomExtentReport(pageMin - margin, pageMax + margin);
}

} // namespace Veltrin::canvas
