#pragma once

// Section elements as dimension arrows with their names, lengths and U values.

#include "Rendering.h"

#include <string>
#include <vector>

namespace ci::heat_conduction_2d
{
enum class LengthSide;
}

namespace Veltrin
{

// Every section element of the elements editor (nothing for another editor).
// results holds one parameter map per element, in the editor's order, besides
// "__descriptor_name__"; editing adds the move arrows and handles. Each text is
// recorded with the element's index as label id, and with its text among the
// placed labels.
void renderSectionElements(const RenderingSettings& settings, const RenderingObjects& objects, TextData& text,
                           const EditorPtr& elements, const ci::ParameterMap& results, bool editing,
                           const ci::math::vec4<float>& textColor, const ci::math::vec4<float>& boxColor,
                           bool box);

// The section elements over the results (view modes 5 to 7 and 10), unless
// "show_section_elements" of the view's rendering parameters is false: with 3D
// results the 3D section elements of `elements`; otherwise the elements of
// every editor of `editors` (one per elements group of the simulated section)
// with their lengths and the U of the results editor's current simulation, in
// the section-elements font and the colours of the temperature labels.
void renderSectionElementsSimulation(const RenderingSettings& settings, const RenderingObjects& objects,
                                     TextData& text, const ci::ParameterMap& parameters,
                                     const EditorPtr& elements, const std::vector<EditorPtr>& editors,
                                     const EditorPtr& results);

namespace section_elements
{

// What of one element is drawn, from its needs and its results.
struct Parts
{
    bool lengths = false;
    bool width = false;
};
// needsLength/needsWidth of the element; results found (a map for it exists)
// and whether that map holds a key beginning with "length".
Parts partsDrawn(bool needsLength, bool needsWidth, bool resultsFound, bool lengthResults);
// The result map of element `index` (entries other than "__descriptor_name__",
// in map order), or null when there is none or it is not a parameter map.
const ci::ParameterMap* elementResults(const ci::ParameterMap& results, std::size_t index);
bool hasLengthResults(const ci::ParameterMap& result);

// The text before a length's value: "Li:" or "Le:" (translated) for a length
// ψ measures on the internal or the external side, "L1:" ("L2:" for index 1)
// for a length of no stated side.
std::wstring lengthLabel(ci::heat_conduction_2d::LengthSide side, int index);

// The arrow size s = 0.05 x min(width, length) and the four arrow vectors
// (u + v) s/2, (u - v) s/2, (v - u) s/2 and (-u - v) s/2 of a unit direction
// u and its left normal v.
struct Arrows
{
    double size = 0.0;
    ci::math::vec2<double> tips[4];
};
Arrows arrowVectors(const ci::math::vec2<double>& u, const ci::math::vec2<double>& v, double width,
                    double length);

} // namespace section_elements

} // namespace Veltrin
