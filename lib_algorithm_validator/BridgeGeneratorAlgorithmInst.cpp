/*
 * Installs a generated thermal-bridge detail into an existing section. validate() first asks
 * refusal() whether the detail and all target nodes are usable, and only then writes. It adds the
 * construction lines and rebuilds the planar graph from them, adds the section elements, fills the
 * areas with materials, and finally replaces the boundaries. Each stage works on graphs the
 * earlier ones have changed, so their order is fixed. The stages share the copied detail and the
 * nodes passed to the constructor, and edit the graphs in place.
 */
#include "BridgeGeneratorAlgorithmInst.h"

#include "Graph2DBoundaryGUIManagerInst.h"
#include "Graph2DElementsGUIManagerInst.h"

#include "BridgeGeneratorOutput.h"

#include "Translation.h"
#include "algorithm_validator/DictionaryAlgorithmValidator.h"
#include "algorithm_validator/ParameterMapAlgorithmValidator.h"
#include "geometry/graph2D/Graph2DPrimitives.h"
#include "geometry/graph2D/algorithm/AreaFloodFill.h"
#include "geometry/graph2D/algorithm_validator/Graph2DAlgorithmValidator.h"
#include "heat_conduction_2d/Boundary.h"
#include "heat_conduction_2d/SectionElement.h"
#include "math/vec4.h"
#include "parameter/Parameters.h"

#include <boost/function.hpp>
#include <boost/make_shared.hpp>
#include <boost/pointer_cast.hpp>

#include <list>
#include <stdexcept>
#include <vector>

namespace Veltrin
{

namespace
{

using ci::ParameterMap;
using ci::heat_conduction_2d::Boundary;

// How far containedPoint() steps off an outline, as a factor on the arch's dir. It has to stay
// small against the narrowest area, or the point lands beyond the opposite side.
constexpr double kContainedPointOffset = 1e-5;
constexpr double kMarkTolerance = 5e-5;
constexpr int kEditorUndoDepth = 20;

// Gives the node's graph as its concrete type, sharing ownership with the node. It throws instead
// of returning null, so the stages use the result without a test. refusal() makes the same casts
// beforehand, so in a run of validate() a wrong graph is normally reported as an error text and
// not as this exception.
template <class G> boost::shared_ptr<G> graphOf(const ci::geometry::Graph2DAlgorithmValidator& node)
{
    auto graph = boost::dynamic_pointer_cast<G>(node.getGraph());
    if (!graph)
        throw std::logic_error("Bridge installation: a section node holds no graph of the expected kind");
    return graph;
}

// A null node and a graph of another type both give false, so refusal() needs no separate null
// test for the graph nodes.
template <class G> bool holds(const boost::shared_ptr<ci::geometry::Graph2DAlgorithmValidator>& node)
{
    return node && boost::dynamic_pointer_cast<G>(node->getGraph());
}

// The boundary node of a generator entry that names its role; null for an
// entry of another kind.
boost::shared_ptr<ci::ParameterMapAlgorithmValidator> roleBoundary(int position, const ParameterMap& entry)
{
    std::wstring name;
    double airTemperature = 0.0;
    bool climatic = false;
    ci::get_param("boundary_name", entry, name);
    ci::get_param("air_temperature", entry, airTemperature);
    ci::get_param("use_climatic_zone", entry, climatic);
    // Without a climatic zone these values reach the external boundary unchanged: country and town
    // -1, an empty city, altitude 0 and both flags true. The other two roles do not use them.
    int country = -1;
    std::wstring city;
    int town = -1;
    float altitude = 0.0f;
    bool affectedByAltitude = true;
    bool winterProjectTemperature = true;
    if (climatic)
    {
        ci::get_param("air_temperature_climatic_country", entry, country);
        ci::get_param("air_temperature_climatic_city_id", entry, city);
        ci::get_param("air_temperature_climatic_town_id", entry, town);
        ci::get_param("air_temperature_climatic_altitude", entry, altitude);
        ci::get_param("air_temperature_affected_by_altitude", entry, affectedByAltitude);
        ci::get_param("air_temperature_use_winter_project_t", entry, winterProjectTemperature);
    }

    std::string role;
    ci::get_param("__descriptor_name__", entry, role);
    if (role == "__internal_boundary__")
        return Boundary::createDefaultISO13788Internal(position, name, airTemperature);
    if (role == "__unheated_boundary__")
    {
        const auto node = Boundary::createDefaultISO13788Unheated(position, name, airTemperature);
        // The map is copied, changed and written back, so the unheated boundary keeps all its
        // other default parameters and differs only in colour.
        ParameterMap map = node->getParameterMap();
        map["color"] = ci::math::vec4<float>(0.3f, 0.6f, 0.0f, 1.0f);
        node->setParameterMap(map, true);
        return node;
    }
    if (role == "__external_boundary__")
        return Boundary::createDefaultISO13788External(position, name, airTemperature, country, city, town,
                                                       altitude, affectedByAltitude,
                                                       winterProjectTemperature);
    return {};
}

} // namespace

// The detail is copied into an object of this node's own, so the caller may change or drop its
// detail afterwards. The graph nodes are shared, not copied: the installation changes the caller's
// section.
template <class GLines, class GElements, class GAreas, class GBoundary>
BridgeGeneratorAlgorithmValidator<GLines, GElements, GAreas, GBoundary>::BridgeGeneratorAlgorithmValidator(
    const std::string& name, const BridgeGeneratorOutput& detail, GraphNode lines, GraphNode elements,
    GraphNode pslg, GraphNode areas, GraphNode boundary,
    boost::shared_ptr<ci::ParameterMapAlgorithmValidator> globalParameters,
    boost::shared_ptr<ci::DictionaryAlgorithmValidator> dictionary)
    : AlgorithmValidator(name), output(boost::make_shared<BridgeGeneratorOutput>(detail)),
      linesValidator(std::move(lines)), elementsValidator(std::move(elements)),
      pslgValidator(std::move(pslg)), areasValidator(std::move(areas)),
      boundaryValidator(std::move(boundary)), globalParametersValidator(std::move(globalParameters)),
      dictionaryValidator(std::move(dictionary))
{
    // Construction writes nothing into the section; the node starts out invalid and the work waits
    // for validate().
    invalidate();
}

template <class GLines, class GElements, class GAreas, class GBoundary>
BridgeGeneratorAlgorithmValidator<GLines, GElements, GAreas,
                                  GBoundary>::~BridgeGeneratorAlgorithmValidator() = default;

// An empty text means that the installation may go ahead. The tests run from the detail to the
// section, and the null test comes first because the next two read through the pointer. An error
// already recorded in the detail is passed on before its lines are counted, so the user sees the
// cause and not a message about missing lines.
template <class GLines, class GElements, class GAreas, class GBoundary>
std::wstring BridgeGeneratorAlgorithmValidator<GLines, GElements, GAreas, GBoundary>::refusal() const
{
    if (!output)
        return ci::Translation::getTranslation("No thermal-bridge detail to install. Operation aborted.");
    if (!output->inputError.empty())
        return output->inputError;
    if (output->segmentCount() == 0)
        return ci::Translation::getTranslation(
            "The thermal-bridge detail has no construction lines. Operation aborted.");
    // Checked before the first write, so that no step stops half-way.
    if (!holds<GLines>(linesValidator) || !holds<GElements>(elementsValidator) ||
        !holds<GLines>(pslgValidator) || !holds<GAreas>(areasValidator) ||
        !holds<GBoundary>(boundaryValidator) || !globalParametersValidator || !dictionaryValidator)
        return ci::Translation::getTranslation(
            "The section to install the thermal-bridge detail into is incomplete. Operation aborted.");
    return {};
}

template <class GLines, class GElements, class GAreas, class GBoundary>
bool BridgeGeneratorAlgorithmValidator<GLines, GElements, GAreas, GBoundary>::validate()
{
    if (!validateInputs(false))
        return false;
    // Assigned on each run that gets this far, so an error from an earlier attempt does not
    // survive a successful one.
    m_strError = refusal();
    if (!m_strError.empty())
        return false;

    notifySteps(0, ci::Translation::getTranslation("Generating bridge"));
    const std::pair<const char*, int> hints[] = {
        {"flow_direction_hint", output->flowDirectionHint},
        {"cavities_default_flow_direction", output->cavitiesDefaultFlowDirection},
        {"gravity_direction", output->gravityDirection}};
    // A hint of -1 means that the detail does not set it, and the section's present global
    // parameter is kept. Any other value, 0 included, overwrites it.
    for (const auto& [key, value] : hints)
        if (value != -1)
            globalParametersValidator->setParam(key, value);

    notifySteps(1, L"Generating lines");
    generateLines(*output);
    notifySteps(1, L"Generating elements");
    generateElements(*output);
    notifySteps(1, L"Generating areas");
    generateAreas(*output);
    notifySteps(1, L"Generating boundary");
    generateBoundary(*output);
    return AlgorithmValidator::validate();
}

template <class GLines, class GElements, class GAreas, class GBoundary>
void BridgeGeneratorAlgorithmValidator<GLines, GElements, GAreas, GBoundary>::generateLines(
    BridgeGeneratorOutput& detail)
{
    const auto lines = graphOf<GLines>(*linesValidator);
    // The end points lie in one flat list, two per segment: segment 3 runs from entry 6 to entry
    // 7. Lines already in the section are not removed; the detail is added to them.
    for (std::size_t k = 0; k < detail.segmentCount(); ++k)
        ci::geometry::addLine(*lines, detail.lines[2 * k], detail.lines[2 * k + 1], nullptr, nullptr, false,
                              0.0);
    // The planar graph derives from the construction lines: it is built again.
    linesValidator->invalidate();
    // The construction lines are invalidated first, so that this call works from the new lines.
    // generateAreas() later fills over the graph rebuilt here.
    pslgValidator->validate();
}

template <class GLines, class GElements, class GAreas, class GBoundary>
void BridgeGeneratorAlgorithmValidator<GLines, GElements, GAreas, GBoundary>::generateElements(
    BridgeGeneratorOutput& detail)
{
    using Editor = ci::geometry::Graph2DElementsGUIManager<GLines, GElements>;
    const auto elements = graphOf<GElements>(*elementsValidator);
    const boost::shared_ptr<const GLines> lines = graphOf<GLines>(*linesValidator);
    // The editor lives only for this call. It works on the shared elements graph, so what it adds
    // stays in the section, while the lines are handed over as read-only.
    const auto editor = boost::make_shared<Editor>(nullptr, lines, elements, kEditorUndoDepth);
    for (const auto& element : detail.sectionElements)
        editor->addSectionElement(element);

    // The descriptor name sits in a map nested inside the graph's map, and both are copies here.
    // The inner map therefore has to be put back into the outer one, and the outer one into the
    // graph, or the change is lost. Other entries of both maps are kept.
    ParameterMap parameters = elements->getParameterMap();
    ParameterMap kind;
    ci::get_param("element", parameters, kind);
    kind["__descriptor_name__"] = std::string("__bridge_section_elements__");
    parameters["element"] = kind;
    elements->getParameterMap() = parameters;
    elementsValidator->invalidate();
}

// Finds a point just inside the cycle by stepping off the middle of its first arch. An empty cycle
// gives false and leaves the point untouched.
template <class GLines, class GElements, class GAreas, class GBoundary>
bool BridgeGeneratorAlgorithmValidator<GLines, GElements, GAreas, GBoundary>::containedPoint(
    const Cycle& cycle, Point& point)
{
    const auto& arches = cycle.getArches();
    if (arches.empty())
        return false;
    // Twice the signed area: positive for a counter-clockwise cycle, whose
    // inside lies to the left of its arches.
    double area = 0.0;
    // Sums the cross products of the end points, which needs the arches to follow one another head
    // to tail. The unit square (0,0), (1,0), (1,1), (0,1) gives 0 + 1 + 1 + 0 = 2; walked the
    // other way round it gives -2.
    for (const auto* arch : arches)
        area += arch->v1.x * arch->v2.y - arch->v2.x * arch->v1.y;
    const double side = area < 0.0 ? -1.0 : 1.0;
    const auto* first = arches.front();
    // Steps along the left normal (-dir.y, dir.x), or the right one for a clockwise cycle. For
    // that square, the first arch from (0,0) to (1,0) with dir (1,0) gives (0.5, 0.00001). Walked
    // from (1,0) to (0,0) with dir (-1,0), side is -1 and the result is the same point.
    point = Point((first->v1.x + first->v2.x) / 2 - side * kContainedPointOffset * first->dir.y,
                  (first->v1.y + first->v2.y) / 2 + side * kContainedPointOffset * first->dir.x);
    return true;
}

template <class GLines, class GElements, class GAreas, class GBoundary>
void BridgeGeneratorAlgorithmValidator<GLines, GElements, GAreas, GBoundary>::generateAreas(
    BridgeGeneratorOutput& detail)
{
    // The region fill keeps the areas in step with the planar graph; brought
    // up to date first, it leaves the areas filled here alone.
    areasValidator->validate();
    // The fill runs over the planar graph and not over the construction lines that generateLines()
    // wrote to.
    const auto lines = graphOf<GLines>(*pslgValidator);
    const auto areas = graphOf<GAreas>(*areasValidator);
    for (const auto& [seed, material] : detail.areaMaterials)
    {
        Cycle* cycle = ci::geometry::floodFill(*lines, *areas, seed, material,
                                               boost::function1<void, typename GAreas::cycle_set_t&>());
        Point inside;
        // A seed that yields no cycle is passed over without an error. Otherwise the cycle's
        // contained points are replaced by the single point derived from its outline, not by the
        // seed.
        if (cycle != nullptr && containedPoint(*cycle, inside))
            cycle->setContainedPoints(std::list<Point>{inside});
    }
    areasValidator->invalidate();
}

template <class GLines, class GElements, class GAreas, class GBoundary>
void BridgeGeneratorAlgorithmValidator<GLines, GElements, GAreas, GBoundary>::generateBoundary(
    BridgeGeneratorOutput& detail)
{
    using Editor = ci::geometry::Graph2DBoundaryGUIManager<GBoundary>;
    ParameterMap defaults;
    Boundary::makeDefault(defaults);
    const auto editor = boost::make_shared<Editor>(
        nullptr, boundaryValidator, dictionaryValidator, defaults, Boundary::getParamDescriptors(),
        Boundary::getCouplingParamDescriptors(), Boundary::getGroupingParamDescriptors(), kEditorUndoDepth);
    // Unlike lines and elements, boundaries are replaced and not added to. This has to come before
    // the first addBoundary(), or the new entries would be removed as well.
    editor->removeAllBoundaries();

    // The id each entry of the detail's boundaries received.
    std::vector<int> ids;
    for (std::size_t i = 0; i < detail.boundaries.size(); ++i)
    {
        const ParameterMap& entry = detail.boundaries[i];
        ParameterMap library;
        // A non-empty library boundary takes precedence over any role the entry also names.
        if (ci::get_param("library_boundary", entry, library) && !library.empty())
        {
            std::wstring name;
            ci::get_param("name", library, name);
            const int id = editor->addBoundary(name);
            // The map may carry an id from its library; it is overwritten with the one the editor
            // gave, so that map and boundary agree.
            library["id"] = id;
            editor->setBoundary(id, library);
            ids.push_back(id);
            continue;
        }
        const auto node = roleBoundary(static_cast<int>(i), entry);
        if (!node)
        {
            // An entry of no known role still takes its place, so that the
            // later entries keep their ids.
            std::wstring name;
            ci::get_param("boundary_name", entry, name);
            ids.push_back(editor->addBoundary(name));
            continue;
        }
        std::wstring name;
        ci::get_param("name", node->getParameterMap(), name);
        const int id = editor->addBoundary(name);
        ParameterMap map = node->getParameterMap();
        map["id"] = id;
        editor->setBoundary(id, map);
        ids.push_back(id);
    }

    // Added after the detail's entries and kept out of ids, since marks refer to it by -1 and not
    // by a position in the list.
    const int adiabatic = editor->addBoundary(ci::Translation::getTranslation("Adiabatic"));
    ParameterMap cut = editor->getBoundary(adiabatic);
    cut["type"] = std::string("adiabatic");
    cut["color"] = ci::math::vec4<float>(0.0f, 0.0f, 0.0f, 1.0f);
    editor->setBoundary(adiabatic, cut);

    ParameterMap coupling = editor->getBoundaryCoupling();
    std::vector<ParameterMap> couples;
    ci::get_param("couples", coupling, couples);
    couples.push_back(ParameterMap{{"internal_id", 0}, {"external_id", 1}});
    coupling["couples"] = couples;
    // Holds the index of the couple just appended: with two couples already present the list grows
    // to three and the index is 2. Existing couples are kept.
    coupling["int_ext_couple"] = static_cast<int>(couples.size()) - 1;
    coupling["third_env_heated"] = false;
    editor->setBoundaryCoupling(coupling);

    // Runs before the first mark, so that the marks are assigned on a boundary node that is up to
    // date with the areas filled before.
    boundaryValidator->validate();
    for (const auto& [point, index] : detail.boundaryPoints)
    {
        if (index == -1)
            editor->assignBoundary(point, kMarkTolerance, adiabatic, false);
        else
        {
            // Marks carry a position in the detail's list, which ids turns into the editor's id.
            // With three entries, index 2 gives ids[2], while 3 or -2 is out of range and falls
            // back to boundary 0.
            const bool known = index >= 0 && static_cast<std::size_t>(index) < ids.size();
            editor->assignBoundaryStrip(point, kMarkTolerance, known ? ids[std::size_t(index)] : 0, false);
        }
    }
}

// Has to follow the member definitions, because an explicit instantiation covers only the members
// defined before it.
template class BridgeGeneratorAlgorithmValidator<ci::geometry::LinesGraph2D, ci::geometry::ElementsGraph2D,
                                                 ci::geometry::AreasGraph2D, ci::geometry::BoundaryGraph2D>;

} // namespace Veltrin
