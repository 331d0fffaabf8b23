// Section elements: the band with arrow tips along the first length, ticked
// further lengths and width, the move arrows and handles while editing, and
// the name, U value and length texts, each length named by the side ψ
// measures it on.
#include <GL/glew.h>

#include "RenderingSectionElements.h"

#include "FrameLabels.h"
#include "RenderingArrays.h"
#include "RenderingText.h"

#include "Camera2DGUIManager.h"
#include "Graph2DElementsGUIManagerInst.h"
#include "SimulationResultGUIManagerBase.h"
#include "SimulationSubRenderingData.h"
#include "Translation.h"
#include "heat_conduction_2d/SectionElementLengthSides.h"
#include "parameter/Parameters.h"

#include <boost/any.hpp>

#include <algorithm>
#include <array>
#include <cmath>

namespace Veltrin
{

namespace section_elements
{

// At least one part comes out true, because the width is also drawn whenever the lengths are not.
// An element that needs only its length gives lengths = true and width = false without a result
// map, but lengths = false and width = true with a map that has no length key.
Parts partsDrawn(bool needsLength, bool needsWidth, bool resultsFound, bool lengthResults)
{
    Parts parts;
    parts.lengths = needsLength && !(resultsFound && !lengthResults);
    parts.width = needsWidth || !parts.lengths;
    return parts;
}

// The descriptor entry is passed over before the counter moves, so it takes no index: for entries
// met in the order "A", "__descriptor_name__", "b", index 1 is "b". The pointer form of any_cast
// gives null for an entry of another type instead of throwing. The result points into `results`
// and must not outlive it.
const ci::ParameterMap* elementResults(const ci::ParameterMap& results, std::size_t index)
{
    std::size_t i = 0;
    for (const auto& entry : results)
    {
        if (entry.first == "__descriptor_name__")
            continue;
        if (i++ == index)
            return boost::any_cast<ci::ParameterMap>(&entry.second);
    }
    return nullptr;
}

// Compares the first six characters, so "length" and "length_2" match, while a shorter key such as
// "len" does not. An empty map gives false, which partsDrawn treats as results without lengths.
bool hasLengthResults(const ci::ParameterMap& result)
{
    return std::any_of(result.begin(), result.end(),
                       [](const auto& entry) { return entry.first.compare(0, 6, "length") == 0; });
}

// For u = (1, 0), v = (0, 1), width 0.4 and length 2 the size is 0.05 x 0.4 = 0.02 and the tips
// are (0.01, 0.01), (0.01, -0.01), (-0.01, 0.01) and (-0.01, -0.01). Tips 0 and 1 lean along u and
// belong at the start of an arrow; tips 2 and 3 lean against it and belong at its end.
Arrows arrowVectors(const ci::math::vec2<double>& u, const ci::math::vec2<double>& v, double width,
                    double length)
{
    Arrows arrows;
    const double s = 0.05 * std::min(width, length);
    arrows.size = s;
    arrows.tips[0] = (u + v) * (s / 2);
    arrows.tips[1] = (u - v) * (s / 2);
    arrows.tips[2] = (v - u) * (s / 2);
    arrows.tips[3] = (-u - v) * (s / 2);
    return arrows;
}

std::wstring lengthLabel(ci::heat_conduction_2d::LengthSide side, int index)
{
    using ci::heat_conduction_2d::LengthSide;
    if (side == LengthSide::Internal)
        return ci::Translation::getTranslation("Li:");
    if (side == LengthSide::External)
        return ci::Translation::getTranslation("Le:");
    return L"L" + std::to_wstring(index + 1) + L":";
}

} // namespace section_elements

namespace
{

using ci::geometry::ElementsGUIManager;
using Results = ci::heat_conduction_2d::SimulationResultGUIManagerBase<double>;
using Point = ci::math::vec2<double>;
using Color = ci::math::vec4<float>;

// GL_LINES pairs with one colour per vertex.
struct ColoredLines
{
    // Both vectors grow together in add, two entries per line. draw passes the number of points as
    // the count for both arrays, so a point without a colour would make GL read past the end of
    // `colors`.
    std::vector<Point> points;
    std::vector<Color> colors;

    void add(const Point& a, const Point& b, const Color& c)
    {
        points.push_back(a);
        points.push_back(b);
        colors.push_back(c);
        colors.push_back(c);
    }
    // The four strokes of two arrow tips around `at` +- offset.
    void arrows(const Point& at, const Point& offset, const Point (&tips)[4], const Color& c)
    {
        // The strokes run inwards from both ends, so the two tips point away from `at`. That needs
        // tips 0 and 1 to lean along the offset and tips 2 and 3 against it; an offset along v
        // therefore takes the vectors in another order than one along u.
        add(at - offset, at - offset + tips[0], c);
        add(at - offset, at - offset + tips[1], c);
        add(at + offset, at + offset + tips[2], c);
        add(at + offset, at + offset + tips[3], c);
    }
    void draw() const
    {
        if (points.empty())
            return;
        // Only the colour array is switched on here; the vertex array has to be enabled by the
        // caller. GL reads straight from the two vectors, so they must stay unchanged until the
        // draw call returns.
        const ClientStateRestore colorArray(GL_COLOR_ARRAY, true);
        glVertexPointer(2, GL_DOUBLE, 0, points.data());
        glColorPointer(4, GL_FLOAT, 0, colors.data());
        glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(points.size()));
    }
};

ci::math::vec2<float> toScreen(const RenderingObjects& objects, const Point& world)
{
    Point screen;
    if (objects.camera)
        objects.camera->worldToScreen(world, screen);
    return {static_cast<float>(screen.x), static_cast<float>(screen.y)};
}

std::wstring wideParameter(const ci::ParameterMap& map, const char* key)
{
    // Starts as an empty text, which the caller takes as "no name" and skips.
    std::wstring value;
    ci::get_param(key, map, value);
    return value;
}

// The texts of the elements, written once every element has asked for its
// places: the U values first, then the names, then the lengths, the second
// and further lengths last; a lesser text that would cover another moves
// beside it, to the other side of its element, or is left out.
class ElementTexts
{
public:
    // `text` is kept by reference and has to outlive this object. `box` must agree with the box
    // height later given to write, so that the space reserved for a text is the space it covers.
    ElementTexts(TextData& text, bool box) : m_text(text), m_box(box) {}

    // A text with its top-left corner at `anchor`, which may also stand
    // mirrored about the x of `reference` (on the element's other side).
    void add(const std::wstring& label, const ci::math::vec2<float>& anchor, float reference, int priority,
             int labelId)
    {
        float w = 0.0f;
        float h = 0.0f;
        // The extent fixes the reserved boxes and the mirrored place, so the font the text will be
        // written in has to be selected before add is called.
        getStringExtent(label, m_text, w, h);
        // On whole pixels, where the bitmap font is sharp and the recorded box is the drawn one.
        const ci::math::vec2<float> at(std::floor(anchor.x), std::floor(anchor.y));
        // Subtracting the width keeps the same gap on the other side: with reference 100, anchor
        // 115 and a width of 40 the mirrored text starts at 45 and ends at 85, again 15 pixels
        // from the reference.
        const ci::math::vec2<float> mirrored(std::floor(2.0f * reference - anchor.x - w), at.y);
        Pending pending{label, labelId, {at, mirrored}};
        // The candidates are filled in the order of pending.anchors, because write uses the index
        // of the chosen candidate to look up its anchor.
        ci::geometry::LabelRequest request;
        request.priority = priority;
        for (const auto& at : pending.anchors)
            request.candidates.push_back(writtenBox({at.x, at.y}, w, h, m_text.textScale, m_box));
        // The slide limits scale with the text: one of 40 x 12 pixels gets 20 and 36.
        request.slideX = 0.5 * w;
        request.slideY = 3.0 * h;
        // Appended as a pair, so that one index finds both a text and its request in write.
        m_pending.push_back(std::move(pending));
        m_requests.push_back(std::move(request));
    }

    void write(const ci::math::vec4<float>& color, int boxHeight, const ci::math::vec4<float>& boxColor)
    {
        FrameLabels labels;
        for (std::size_t i = 0; i < m_pending.size(); ++i)
        {
            const Pending& pending = m_pending[i];
            const ci::geometry::LabelRequest& request = m_requests[i];
            // The callback holds copies of everything it uses and gets the text data as an
            // argument. It thus does not depend on this object, which is a local of
            // renderSectionElements, whenever it is run.
            labels.add(LabelKind::sectionElementValue, request, m_text, pending.label,
                       [pending, request, color, boxHeight, boxColor](TextData& text,
                                                                      const ci::geometry::LabelPlacement& placed)
                       {
                           // Tested before the candidate serves as an index, since a text that was
                           // left out has no anchor to look up.
                           if (!placed.placed())
                               return;
                           const auto k = static_cast<std::size_t>(placed.candidate);
                           // The shift is measured on the reserved box but added to the text's
                           // anchor; both move by the same amount, so the text keeps its position
                           // within its box.
                           const ci::math::vec2<float> at(
                               pending.anchors[k].x + static_cast<float>(placed.shiftX(request)),
                               pending.anchors[k].y + static_cast<float>(placed.shiftY(request)));
                           glWriteString(at, color, pending.label, text, boxHeight, boxColor, pending.labelId);
                       });
        }
        handLabels(m_text, std::move(labels));
    }

private:
    // A text waiting for its place: the wanted anchor first, the mirrored one second.
    struct Pending
    {
        std::wstring label;
        int labelId;
        std::array<ci::math::vec2<float>, 2> anchors;
    };

    TextData& m_text;
    bool m_box;
    std::vector<Pending> m_pending;
    std::vector<ci::geometry::LabelRequest> m_requests;
};

// Priorities of an element's texts.
constexpr int uPriority = 3;
// The larger number has precedence, so the order of these four values is what matters, not their
// distance.
constexpr int namePriority = 2;
constexpr int firstLengthPriority = 1;
// Shared by all lengths after the first, which makes them the first texts to give way.
constexpr int furtherLengthPriority = 0;

} // namespace

// Works through the elements one by one: the lines are gathered and drawn, the texts are only
// collected, and the handle points are drawn last. Line width and point size are taken as the
// caller has set them.
void renderSectionElements(const RenderingSettings& settings, const RenderingObjects& objects, TextData& text,
                           const EditorPtr& editor, const ci::ParameterMap& results, bool editing,
                           const Color& textColor, const Color& boxColor, bool box)
{
    // A null editor also ends here, since a dynamic_cast of a null pointer gives null.
    const auto* elements = dynamic_cast<const ElementsGUIManager*>(editor.get());
    if (!elements)
        return;
    // Without the depth test, what is drawn later covers what was drawn before, so the order of
    // the calls below decides what stays visible.
    const StateRestore depth(GL_DEPTH_TEST, false);
    const PointSizeRestore pointSize;
    const float t = static_cast<float>(text.textScale);
    const int boxHeight = box ? -1 : 0;
    ElementTexts texts(text, box);

    const auto& list = elements->getSectionElements();
    // The position in the list is also the label id and the index of the result map. It has to
    // advance over null entries too, or the following elements would show their neighbours'
    // results.
    for (std::size_t index = 0; index < list.size(); ++index)
    {
        if (!list[index])
            continue;
        const auto& element = *list[index];
        const int labelId = static_cast<int>(index);
        const ci::ParameterMap* result = section_elements::elementResults(results, index);
        const auto parts =
            section_elements::partsDrawn(element.needsLength(), element.needsWidth(), result != nullptr,
                                         result && section_elements::hasLengthResults(*result));

        Point u;
        Point v;
        // Fills u and v and returns the length; the arrow vectors below depend on both.
        const double length = element.getDir(u, v);
        const auto arrows = section_elements::arrowVectors(u, v, element.m_width, length);
        const double s = arrows.size;
        const Point(&tips)[4] = arrows.tips;
        // The same four strokes reordered for an offset along v: the first two now lean along v,
        // the last two against it.
        const Point turned[4] = {tips[2], tips[0], tips[3], tips[1]};
        Point centre;
        Point v3;
        Point v4;
        Point lengthHandle;
        Point widthHandle;
        element.getCenter(centre);
        element.getV3(v3);
        element.getV4(v4);
        element.getLengthHandle(lengthHandle);
        element.getWidthHandle(widthHandle);
        const int lengths = element.getNumLengths();
        // With only one direction drawn, the length and width handles are left out, here as arrows
        // and below as points.
        const bool handlesAround = parts.lengths && element.needsLength() && parts.width;

        ColoredLines lines;
        if (parts.lengths)
        {
            const Point a = element.getV1(0);
            const Point b = element.getV2(0);
            // Two parallel lines form the band. A quarter of a tip vector lies s/8 off the axis,
            // so with s = 0.02 the band is 0.005 wide, and its ends lie on the strokes of the
            // arrow tips.
            lines.add(a + tips[0] / 4, b + tips[2] / 4, settings.elementsColor);
            lines.add(a + tips[1] / 4, b + tips[3] / 4, settings.elementsColor);
            lines.add(a, a + tips[0], settings.elementsColor);
            lines.add(a, a + tips[1], settings.elementsColor);
            lines.add(b, b + tips[2], settings.elementsColor);
            lines.add(b, b + tips[3], settings.elementsColor);
            // Starts at 1 because length 0 is the band drawn above.
            for (int i = 1; i < lengths; ++i)
            {
                const Point a1 = element.getV1(i);
                const Point b1 = element.getV2(i);
                // The ticks reach s to both sides of the line, 2s in total, across the length;
                // those of the width below run along u instead.
                lines.add(a1 + v * s, a1 - v * s, settings.elementsSecondColor);
                lines.add(b1 + v * s, b1 - v * s, settings.elementsSecondColor);
                lines.add(a1, b1, settings.elementsSecondColor);
            }
        }
        if (parts.width)
        {
            lines.add(v3 + u * s, v3 - u * s, settings.elementsColor);
            lines.add(v4 + u * s, v4 - u * s, settings.elementsColor);
            lines.add(v3, v4, settings.elementsColor);
        }
        if (editing)
        {
            lines.arrows(centre, u * (1.5 * s), tips, settings.elementsColor);
            if (handlesAround)
                lines.arrows(lengthHandle, u * s, tips, settings.elementsColor);
            lines.arrows(centre, v * (1.5 * s), turned, settings.elementsColor);
            if (handlesAround)
                lines.arrows(widthHandle, v * s, turned, settings.elementsColor);
        }
        // Drawn before the handle points, so that the points lie on top of the lines.
        lines.draw();

        const ci::math::vec2<float> c = toScreen(objects, centre);
        const std::wstring name = wideParameter(element.m_parameterMap, "name");
        if (!name.empty())
        {
            const auto h = static_cast<float>(static_cast<int>(getStringExtentY(name, text)));
            // The name starts one text height below the centre and the U value two heights plus 4
            // scaled pixels below it. With a height of 12 and scale 1 the name takes 12 to 24 and
            // the U value starts at 28, so the two do not overlap.
            texts.add(name, {c.x + 15 * t, c.y + h}, c.x, namePriority, labelId);
        }
        if (parts.lengths)
        {
            double uValue = 0.0;
            if (result && ci::get_param("u", *result, uValue))
            {
                // Counts as automatic unless the element says otherwise; a value with "auto_u" set
                // to false is marked "U*".
                bool automatic = true;
                ci::get_param("auto_u", element.m_parameterMap, automatic);
                std::wstring value;
                formatLength(uValue, objects.unitsManager, ci::Translation::getTranslation(L"W/m²K"),
                             text.sectionElementFormat, value);
                const std::wstring line = std::wstring(automatic ? L"U" : L"U*") + L": " + value;
                // The part after the last space, "W/m²K" in "0.25 W/m²K". Without a space rfind
                // gives npos, and npos + 1 wraps to 0, so the whole value is taken.
                const std::wstring unit = value.substr(value.rfind(L' ') + 1);
                const auto h = static_cast<float>(static_cast<int>(getStringExtentY(unit, text)));
                texts.add(line, {c.x + 15 * t, c.y + 4 * t + 2 * h}, c.x, uPriority, labelId);
            }
            const auto sides = ci::heat_conduction_2d::psiLengthIndices(element);
            ci::math::vec2<float> anchor = toScreen(objects, (element.getV1(0) + centre) / 2);
            // Taken before the anchor moves sideways, so that the mirrored text swaps sides about
            // the element's line and not about the text's own edge.
            const float reference = anchor.x;
            anchor.x += 15 * t;
            for (int i = 0; i < lengths; ++i)
            {
                std::wstring value;
                formatLength(element.getLength(i), objects.unitsManager, text.lengthUnit, text.lengthFormat,
                             value);
                const std::wstring label =
                    section_elements::lengthLabel(ci::heat_conduction_2d::lengthSide(sides, i), i) + value;
                // Moves up before the text is added, so the first length already stands one row
                // above the point and further ones stack upwards. A height of 12 gives a row of 15
                // pixels (15.6 rounded down).
                anchor.y -= std::floor(1.3f * getStringExtentY(label, text));
                texts.add(label, anchor, reference, i == 0 ? firstLengthPriority : furtherLengthPriority,
                          labelId);
            }
        }

        if (editing)
        {
            std::vector<Point> handles;
            if (parts.lengths && element.needsLength())
            {
                for (int i = 0; i < lengths; ++i)
                {
                    handles.push_back(element.getV1(i));
                    handles.push_back(element.getV2(i));
                }
                if (parts.width)
                    handles.insert(handles.end(), {lengthHandle, widthHandle, v3, v4});
            }
            else if (parts.width)
                handles.insert(handles.end(), {v3, v4});
            // The centre is added for whatever parts are drawn, so the list is never empty here.
            handles.push_back(centre);
            drawPoints(handles, settings.highlightColor);
        }
    }
    // Called once after the loop, so that precedence holds across elements: the U value of the
    // last element still goes before a length of the first.
    texts.write(textColor, boxHeight, boxColor);
}

void renderSectionElementsSimulation(const RenderingSettings& settings, const RenderingObjects& objects,
                                     TextData& text, const ci::ParameterMap& parameters,
                                     const EditorPtr& elements, const std::vector<EditorPtr>& editors,
                                     const EditorPtr& results)
{
    // Stands when the parameter is missing, so the elements are shown by default.
    bool shown = true;
    ci::get_param("show_section_elements", parameters, shown);
    const auto* manager = dynamic_cast<const Results*>(results.get());
    if (!shown || !manager)
        return;
    // Selected ahead of both branches, because the texts are measured as well as written in this
    // font.
    const TextDataFontSelector font(text, settings.sectionElementsFontId);
    if (settings.results3D)
    {
        renderElementsGroups3D(settings, objects, text, elements, true);
        return;
    }
    // The loop sets line width and point size to fixed values and does not put the earlier ones
    // back itself; these two objects do.
    const LineWidthRestore lineWidth;
    const PointSizeRestore pointSize;
    setColor(settings.elementsColor);
    const auto& labels = manager->getCurrentTemperatureData().labels;
    for (std::size_t j = 0; j < editors.size(); ++j)
    {
        // Set again in each pass, since the previous one ends with a width of 1. The width follows
        // the text scale but not below 1: scale 0.5 gives 1, scale 2 gives 2.
        glLineWidth(static_cast<float>(std::max(text.textScale, 1.0)));
        const ci::ParameterMap& elementResults = manager->getCurrentElementsResults(static_cast<int>(j));
        // A group without results skips only its elements; its operation positions are still drawn
        // below.
        if (!elementResults.empty())
        {
            glPointSize(static_cast<float>(settings.pointSize * text.textScale));
            renderSectionElements(settings, objects, text, editors[j], elementResults, true, labels.color,
                                  labels.backgroundColor, labels.background);
            glPointSize(1.0f);
        }
        if (!editors[j])
            continue;
        // Needed again because the depth state that renderSectionElements sets lasts only until it
        // returns.
        const StateRestore depth(GL_DEPTH_TEST, false);
        glLineWidth(2.0f);
        renderOperationPositions(editors[j]->getOperationGUIPositions(), settings.constructionLinesColor);
        glLineWidth(1.0f);
    }
}

} // namespace Veltrin
