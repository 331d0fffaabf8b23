#pragma once

// The thermal-bridge generator: static operations that turn a node map into a
// generated detail (BridgeGeneratorOutput). This header holds the layer
// primitives that every node generator builds on.

#include "BridgeGeneratorOutput.h"

#include "heat_conduction_2d/Material.h"
#include "math/vec2.h"
#include "parameter/ParameterMap.h"

#include <boost/any.hpp>

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>

#include <map>
#include <string>
#include <vector>

namespace ci
{
class UnitsManager;
}

namespace Veltrin
{

class BridgeGeneratorInput;

class BridgeGenerator
{
public:
    using Point = ci::math::vec2<double>;
    using MaterialsMap = std::map<std::string, ci::heat_conduction_2d::Material>;
    // The layer-list callbacks of the parameter panel: the caption of an entry
    // (key, position, entry, caption out; true when set), two entries swapped,
    // an entry removed.
    using ListNameCallback = boost::function<bool(const std::string&, int, const boost::any&, std::wstring&)>;
    using SwapCallback = boost::function<void(const std::string&, const std::string&)>;
    using RemoveCallback = boost::function<void(const std::string&)>;

    // --- descriptors ---

    // The generator's descriptor list without callbacks, built once (also
    // when first asked from two threads at a time): "source" and the five node
    // types under "bridge_parameters". For walking parameters.
    static const ci::DescriptorList& getParamDescriptors();
    // The node list of one node type in that list; null for an unknown type.
    static const ci::DescriptorList* getNodeDescriptors(const std::string& nodeType);
    // A list of its own for a parameter panel, holding the panel's callbacks
    // in every layer list; the caller keeps it as long as it needs it.
    static ci::DescriptorList getParamDescriptors(const ListNameCallback& listName, const SwapCallback& swap,
                                                  const RemoveCallback& remove);

    static ci::DescriptorList getWall1SubDescriptors(const ListNameCallback& listName,
                                                     const SwapCallback& swap, const RemoveCallback& remove);
    static ci::DescriptorList getT1SubDescriptors(const ListNameCallback& listName, const SwapCallback& swap,
                                                  const RemoveCallback& remove);
    static ci::DescriptorList getL1SubDescriptors(const ListNameCallback& listName, const SwapCallback& swap,
                                                  const RemoveCallback& remove);
    static ci::DescriptorList getCeiling1SubDescriptors(const ListNameCallback& listName,
                                                        const SwapCallback& swap,
                                                        const RemoveCallback& remove);
    static ci::DescriptorList getCeiling2SubDescriptors(const ListNameCallback& listName,
                                                        const SwapCallback& swap,
                                                        const RemoveCallback& remove);

    // The common builders. Units are the units manager's keys ("mm", "°"),
    // lengths metres and angles degrees.
    static ci::ParameterMap createLayersParamDescriptor(const std::wstring& label, const std::string& bind,
                                                        const ListNameCallback& listName,
                                                        const SwapCallback& swap,
                                                        const RemoveCallback& remove);
    static ci::ParameterMap createDimensionParamDescriptor(const std::wstring& label, const std::string& bind,
                                                           double defaultValue);
    static ci::ParameterMap createAngleParamDescriptor(const std::wstring& label, const std::string& bind,
                                                       double defaultValue, double minimum, double maximum);
    static ci::ParameterMap createPsiTypeParamDescriptor();
    static ci::ParameterMap createNodeParamDescriptor();
    static ci::ParameterMap createInvertBoundaryParamDescriptor();

    // --- boundaries ---

    // Internal (A) and external (B) and, with `withUnheated`, unheated (C).
    static ci::DescriptorList getBoundaryDescriptors(bool withUnheated);
    static ci::ParameterMap createBoundaryParamDescriptor(const std::wstring& name, const std::string& bind,
                                                          const std::wstring& defaultName, double temperature,
                                                          bool climatic);
    // Replaces the entry under `bind` with one named `name` holding `values`
    // (whose own descriptor name and boundary name lose to the arguments).
    static void addBoundaryParam(const std::string& bind, const std::wstring& name,
                                 const ci::ParameterMap& values, ci::ParameterMap& nodeMap);
    static void addBoundaryParam(const std::string& bind, const std::wstring& name, double temperature,
                                 ci::ParameterMap& nodeMap);

    // --- defaults ---

    // Replaces both maps with the default detail of `nodeType`; an unknown
    // type gets only its descriptor name and the two standard boundaries.
    static void makeDefault(const std::string& nodeType, ci::ParameterMap& parameters,
                            MaterialsMap& materialsMap);
    // Appends a layer under the first free key "<listBind> <n>" and keeps a
    // copy of its material under the same key.
    static void addLayerParam(const std::string& listBind, double thickness,
                              const ci::heat_conduction_2d::Material& material, ci::ParameterMap& layerList,
                              MaterialsMap& materialsMap);

    // --- generation ---

    // Rewrites the output with the detail of the input's node map and its
    // boundary conditions. An input that cannot describe a detail leaves the
    // output cleared, with the reason in `inputError`.
    static void generate(const BridgeGeneratorInput& input, const boost::shared_ptr<ci::UnitsManager>& units,
                         BridgeGeneratorOutput& output);
    // Why the input cannot describe a detail, naming the parameter by label
    // and key; empty when it can. An input without a node map is sound: it
    // stores no detail.
    static std::wstring checkInput(const BridgeGeneratorInput& input);
    // Raises every length below the minimum the output recorded for it.
    static void fixLengths(BridgeGeneratorInput& input, const BridgeGeneratorOutput& output);

    // --- node generators ---

    // A straight wall of a left and a right part with an optional pillar
    // between them, cut adiabatically at both ends.
    static void generateWall1(const ci::ParameterMap& node, const MaterialsMap& materials,
                              const boost::shared_ptr<ci::UnitsManager>& units,
                              BridgeGeneratorOutput& output);
    // An outer wall cut by a floor from the inside (the T junction), with an
    // optional node block in the floor's structural band and an optional
    // balcony through the wall.
    static void generateT1(const ci::ParameterMap& node, const MaterialsMap& materials,
                           const boost::shared_ptr<ci::UnitsManager>& units, BridgeGeneratorOutput& output);
    // The corner of a horizontal and a vertical wall, mitred or with a node
    // zone of correction layers and a pillar inside the outer layers carried
    // round the corner.
    static void generateL1(const ci::ParameterMap& node, const MaterialsMap& materials,
                           const boost::shared_ptr<ci::UnitsManager>& units, BridgeGeneratorOutput& output);
    // The node zone of the L from its corner `start` over `extent`: each
    // "correction" layer outlines what is left of the zone (the nested
    // outlines leave one strip per layer round `start`), then the first
    // "pillar" layer takes the rest. False when the list holds no layer.
    static bool generateNodeL1Layers(const ci::ParameterMap& layers, const Point& start, const Point& extent,
                                     const MaterialsMap& materials, BridgeGeneratorOutput& output);
    // A slab, level or pitched at "angle", resting on an outer wall and
    // projecting beyond its outer face.
    static void generateCeiling1(const ci::ParameterMap& node, const MaterialsMap& materials,
                                 const boost::shared_ptr<ci::UnitsManager>& units,
                                 BridgeGeneratorOutput& output);
    // The ridge of two slabs pitched at "angle", the inside below them; a
    // level slab at 0.
    static void generateCeiling2(const ci::ParameterMap& node, const MaterialsMap& materials,
                                 const boost::shared_ptr<ci::UnitsManager>& units,
                                 BridgeGeneratorOutput& output);
    // The pillar of the wall node from its upper left corner `origin`, `size`
    // wide and high, with its correction layer on `correctionSide`
    // ("external" the upper edge, "internal" the lower, or "all_around").
    // False when the list holds no layer.
    static bool generateNodeWall1Layers(const ci::ParameterMap& layers, const Point& origin,
                                        const Point& size, const std::string& correctionSide,
                                        const MaterialsMap& materials, BridgeGeneratorOutput& output);

    // --- layer primitives ---

    // The angle of strips that run along +y, their layers stacking along +x.
    static constexpr double quarterTurn = 1.57079632679489661923;

    // Appends the closed outline of `polygon`, the label index + 1 (none for
    // index -1) and, when `materialKey` has a material, the seed with a copy of
    // it and the outline's place in `lines`. The seed and label sit at
    // `point`, or at the mean of the vertices when it is null.
    static void generateLayerCommon(int index, const std::vector<Point>& polygon,
                                    const MaterialsMap& materials, const std::string& materialKey,
                                    BridgeGeneratorOutput& output, const Point* point);

    // Straight layers from `origin`, running `length` along `angle` (radians)
    // and stacking to its right. A layer crossing a split depth is cut there:
    // its part beyond `deepSplitDepth` starts at `deepStart` and runs
    // `deepLength`, its part before `shallowSplitDepth` starts at
    // `shallowStart` and runs `shallowLength` (a depth of 0 splits nothing;
    // the starts replace x for angle 0, y otherwise). Returns the total
    // thickness of the drawn layers.
    static double generateLayers(const ci::ParameterMap& layers, const Point& origin, double length,
                                 double angle, const MaterialsMap& materials, BridgeGeneratorOutput& output,
                                 double deepSplitDepth, double deepStart, double deepLength,
                                 double shallowSplitDepth, double shallowStart, double shallowLength);
    // Layers whose far end is cut at `endAngle` from the perpendicular.
    static double generateSkewedLayers(const ci::ParameterMap& layers, const Point& origin, double length,
                                       double angle, double endAngle, const MaterialsMap& materials,
                                       BridgeGeneratorOutput& output);
    // Layers rising at `angle` with upright ends at x = 0 and x = length, each
    // keeping its thickness across the slope.
    static double generateSkewedLayers(const ci::ParameterMap& layers, const Point& origin, double length,
                                       double angle, const MaterialsMap& materials,
                                       BridgeGeneratorOutput& output);

    // Appends, per name, the layer list under name + "_layers" (an empty map
    // when there is none).
    static void getLayers(const ci::ParameterMap& node, const std::vector<std::string>& names,
                          std::vector<ci::ParameterMap>& layers);
    // getLayers, and per name the width under name + "_width": 0 when it is
    // missing or not a number, so every name keeps its own position.
    static bool getWidthsAndLayers(const ci::ParameterMap& node, const std::vector<std::string>& names,
                                   std::vector<double>& widths, std::vector<ci::ParameterMap>& layers);
    // The layers of a list in drawing order, with their keys.
    static void getOrderedLayers(const ci::ParameterMap& layers, std::vector<ci::ParameterMap>& ordered,
                                 std::vector<std::string>& keys);
    // The finishing ("plaster" or "insole") thickness at the first and at the
    // last end of an ordered list; both the whole thickness when every layer
    // finishes.
    static void getLayersPlasterInfo(const std::vector<ci::ParameterMap>& layers, double& leading,
                                     double& trailing);
    // The depth of the near face of the first structural layer and of the far
    // face of the last one (0 and the whole thickness without a structural
    // band), and what lies behind that band.
    static void getLayersStructuralInfo(const std::vector<ci::ParameterMap>& layers, double& first,
                                        double& last, double* behind);
    static bool getInvertBoundaries(const ci::ParameterMap& node);
    // The sum of every layer's thickness, drawn or not.
    static double getLayersThickness(const ci::ParameterMap& layers);

    static boost::shared_ptr<ci::heat_conduction_2d::SectionElement>
    createSectionElement(const Point& v1, const Point& v2, double width);
    // A double-length section element: its second length from secondV1 to
    // secondV2, 0.05 m apart.
    static boost::shared_ptr<ci::heat_conduction_2d::SectionElement>
    createSectionElement(const Point& v1, const Point& v2, const Point& secondV1, const Point& secondV2,
                         double width);
    // Says which lengths of a ψ element are measured internally and which
    // externally, for the ψ the results derive: "int_ext" (length 0 internal,
    // length 1 external) or "ext_int" for a double length, "int" or "ext" for a
    // single one. Returns the element.
    static boost::shared_ptr<ci::heat_conduction_2d::SectionElement>
    markPsiLengths(boost::shared_ptr<ci::heat_conduction_2d::SectionElement> element, const char* lengths);

    // Marks every segment of the output whose midpoint lies on the line
    // x = coordinate (vertical) or y = coordinate with `boundary`.
    static void generateBoundaryPoints(bool vertical, double coordinate, int boundary,
                                       BridgeGeneratorOutput& output);
};

} // namespace Veltrin
