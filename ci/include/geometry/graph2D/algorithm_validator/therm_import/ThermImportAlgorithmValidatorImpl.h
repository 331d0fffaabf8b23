/*
 * Imports a THERM XML file into a 2D section: polygon edges become lines, polygons become filled
 * areas, and boundary conditions go onto boundary arches. validate() loads and checks the file
 * before the first write, then runs the stages in a fixed order. The areas are flood-filled on the
 * cleaned lines that the line stage has rebuilt, and the filled cycles are kept by polygon ID so
 * that boundary segments can find their arch. Segments and arches are matched by their end points
 * within a tolerance. When a stage throws a std::exception, the graphs, the global parameters and
 * the added conditions are put back from snapshots.
 */
#pragma once

#include "geometry/graph2D/algorithm_validator/therm_import/ThermImportAlgorithmValidator.h"

#include "ProcessLog.h"
#include "StringUtils.h"
#include "Translation.h"
#include "algorithm_validator/DictionaryAlgorithmValidator.h"
#include "algorithm_validator/ParameterMapAlgorithmValidator.h"
#include "geometry/graph2D/Graph2DPrimitives.h"
#include "geometry/graph2D/algorithm/AreaFloodFill.h"
#include "geometry/graph2D/algorithm_validator/Graph2DAlgorithmValidator.h"
#include "geometry/graph2D/algorithm_validator/therm_import/ThermXml.h"
#include "geometry/graph2D/gui_manager/Graph2DBoundaryGUIManager.h"
#include "heat_conduction_2d/Boundary.h"
#include "heat_conduction_2d/Material.h"
#include "parameter/Parameters.h"

#include <boost/function.hpp>
#include <boost/make_shared.hpp>
#include <boost/pointer_cast.hpp>

#include <tinyxml2.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <vector>

namespace ci::geometry
{

namespace therm_import_detail
{
using ci::heat_conduction_2d::Material;
using tinyxml2::XMLElement;
using Vec = ci::math::vec2<double>;

constexpr double millimetre = 0.001;
constexpr double thickness = 0.05;
// The offsets and the tolerance are in graph units, to which importPolygonPoints() scales file
// coordinates by 0.001: a seed moves 0.1 of a file unit, a contained point and the match tolerance
// are 0.01 of one.
constexpr double seedOffset = 1e-4;
constexpr double containedPointOffset = 1e-5;
constexpr double matchTolerance = 1e-5;
constexpr double machineEpsilon = std::numeric_limits<double>::epsilon();

// A failed cast throws instead of returning null, so callers use the result unchecked. Thrown from
// within a stage, the exception makes validate() roll the section back.
template <class G> boost::shared_ptr<G> graphOf(const Graph2DAlgorithmValidator& node)
{
    auto graph = boost::dynamic_pointer_cast<G>(node.getGraph());
    if (!graph)
        throw std::logic_error("THERM import: a section node holds no graph of the expected kind");
    return graph;
}

// Visits direct children only, in file order. A null parent counts as an empty list. The next
// sibling is read after f has run, so f must not delete the element it is given.
template <class F> void forEach(const XMLElement* parent, const char* name, F f)
{
    if (parent == nullptr)
        return;
    for (const XMLElement* e = parent->FirstChildElement(name); e; e = e->NextSiblingElement(name))
        f(*e);
}

// Distance below the tolerance; a squared distance under the machine epsilon
// counts as none.
inline bool near(const Vec& a, const Vec& b)
{
    const double squared = (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y);
    // The comparison is strict: ends 0.000008 apart match, ends 0.00002 apart do not.
    return squared < machineEpsilon || std::sqrt(squared) < matchTolerance;
}

// Both directions count, because an arch may run from v1 to v2 opposite to the way the file lists
// the segment's points.
template <class A> bool matches(const A& arch, const Vec& p0, const Vec& p1)
{
    return (near(arch.v1, p0) && near(arch.v2, p1)) || (near(arch.v1, p1) && near(arch.v2, p0));
}

// The material of a THERM "Material".
inline Material material(const XMLElement& element, ci::math::vec4<float> colour)
{
    Material m;
    m.m_dThickness = thickness;
    // A missing "Type" reads as 0 and so gives a standard material.
    if (therm_xml::readInt(element, "Type") == 1)
    {
        m.m_type = Material::Cavity;
        m.m_cavityType = Material::Cavity15099Unventilated;
    }
    else
        m.m_type = Material::Standard;
    m.m_strName = therm_xml::readText(element, "Name");
    // THERM writes -1 for "none" (its cavities): the default stays.
    const double k = therm_xml::readDouble(element, "Conductivity");
    if (k >= 0)
        m.m_conductivity = {k, k, k};
    // Current files give the two faces only; both absent keeps the default.
    if (element.Attribute("Emissivity") != nullptr)
        m.m_dEmissivity = therm_xml::readDouble(element, "Emissivity");
    else if (element.Attribute("EmissivityFront") != nullptr)
        m.m_dEmissivity = therm_xml::readDouble(element, "EmissivityFront");
    m.m_color = colour;
    return m;
}

// A segment material: "BC" as its name.
inline Material segmentMaterial(const XMLElement& element, ci::math::vec4<float> colour)
{
    Material m;
    m.m_strName = therm_xml::readText(element, "BC");
    m.m_type = Material::StandardSegment;
    m.m_color = colour;
    return m;
}
} // namespace therm_import_detail

// The node starts invalid, so the import is still to be done after construction; nothing is read
// from the file here.
template <class GLines, class GElements, class GAreas, class GBoundary>
ThermImportAlgorithmValidator<GLines, GElements, GAreas, GBoundary>::ThermImportAlgorithmValidator(
    const std::string& name, const std::wstring& file, GraphNode lines, GraphNode elements, GraphNode pslg,
    GraphNode areas, GraphNode boundary, boost::shared_ptr<ParameterMapAlgorithmValidator> globalParameters,
    boost::shared_ptr<DictionaryAlgorithmValidator> dictionary)
    : AlgorithmValidator(name), m_strFile(file), m_pLines(std::move(lines)), m_pElements(std::move(elements)),
      m_pPSLG(std::move(pslg)), m_pAreas(std::move(areas)), m_pBoundary(std::move(boundary)),
      m_pGlobalParameters(std::move(globalParameters)), m_pDictionary(std::move(dictionary))
{
    invalidate();
}

template <class GLines, class GElements, class GAreas, class GBoundary>
ThermImportAlgorithmValidator<GLines, GElements, GAreas, GBoundary>::~ThermImportAlgorithmValidator() =
    default;

// Takes the low 24 bits of a hexadecimal text as red, green and blue: "0xFF8000" gives 255, 128, 0
// and so 1.0, about 0.502, 0.0. Missing or unreadable text gives black. Alpha is 1 in each case,
// and higher bits are ignored.
template <class GLines, class GElements, class GAreas, class GBoundary>
void ThermImportAlgorithmValidator<GLines, GElements, GAreas, GBoundary>::parseColor(
    const char* text, ci::math::vec4<float>& colour)
{
    unsigned int v = 0;
    if (text == nullptr || std::sscanf(text, "%x", &v) != 1)
        v = 0;
    colour = ci::math::vec4<float>(static_cast<float>(((v >> 16) & 255) / 255.0),
                                   static_cast<float>(((v >> 8) & 255) / 255.0),
                                   static_cast<float>((v & 255) / 255.0), 1.0f);
}

// Appends the scaled "Point" children in file order, so x = 25 becomes 0.025; points already in
// the list stay. It serves polygons and boundary segments alike, which keeps both in the same unit
// for the end point matching.
template <class GLines, class GElements, class GAreas, class GBoundary>
void ThermImportAlgorithmValidator<GLines, GElements, GAreas, GBoundary>::importPolygonPoints(
    const tinyxml2::XMLElement& element, Points& points)
{
    therm_import_detail::forEach(&element, "Point",
                                 [&points](const tinyxml2::XMLElement& point)
                                 {
                                     points.emplace_back(therm_xml::readDouble(point, "x") * 0.001,
                                                         therm_xml::readDouble(point, "y") * 0.001);
                                 });
}

// Runs the whole import and returns false with the reason in m_failure when it is refused or a
// stage fails. The refusals before the snapshots need no rollback, since no graph or parameter has
// been written by the import at that point.
template <class GLines, class GElements, class GAreas, class GBoundary>
bool ThermImportAlgorithmValidator<GLines, GElements, GAreas, GBoundary>::validate()
{
    m_failure.clear();
    std::string path;
    WStringToUTF8(m_strFile, path);
    // Logs and stores the reason, and returns false so that each failing path can end in a single
    // return.
    const auto refuse = [this, &path](const std::string& reason)
    {
        errorLog() << "THERM import of \"" << path << "\" failed: " << reason << std::endl;
        m_failure = reason;
        return false;
    };
    if (!validateInputs(false))
        return refuse("the section the detail goes into could not be prepared");
    notifySteps(0, ci::Translation::getTranslation("Loading Therm project"));

    // The root points into this document, which therefore has to outlive all the stages below.
    tinyxml2::XMLDocument document(true, tinyxml2::PRESERVE_WHITESPACE);
    const tinyxml2::XMLElement* root = nullptr;
    const std::string reason = therm_xml::load(path, document, root);
    if (!reason.empty())
        return refuse(reason);

    // What a failing stage puts back.
    const auto lines = therm_import_detail::graphOf<GLines>(*m_pLines);
    const auto areas = therm_import_detail::graphOf<GAreas>(*m_pAreas);
    const auto boundary = therm_import_detail::graphOf<GBoundary>(*m_pBoundary);
    // These are copies of the graphs, not further pointers to them. The rollback assigns them back
    // into the same graph objects, so other holders of the shared pointers see the restored
    // content.
    const GLines savedLines(*lines);
    const GAreas savedAreas(*areas);
    const GBoundary savedBoundary(*boundary);
    const ParameterMap savedParameters = m_pGlobalParameters->getParameterMap();
    // Conditions added by the import get ids from this count upwards, which is how the rollback
    // tells them from those that were there before.
    const int savedBoundaries = boundaryEditor()->getNumBoundaries();
    try
    {
        // The parameters are written inside the try and after savedParameters was taken, so a
        // later failure undoes them too.
        m_pGlobalParameters->setParam("flow_direction_hint", 2);
        m_pGlobalParameters->setParam("cavities_default_flow_direction", 3);
        m_pGlobalParameters->setParam("gravity_direction", 4);
        // The hook runs before the stage it names and inside the try: a std::exception thrown by
        // it leads to the same rollback as one from the stage itself.
        const auto stage = [this](int steps, const char* name)
        {
            if (m_stageHook)
                m_stageHook(name);
            notifySteps(steps, UTF8ToString(name));
        };
        stage(1, "Extracting lines");
        generateLines(*root);
        stage(1, "Extracting elements");
        generateElements(*root);
        PolygonMap polygons;
        stage(1, "Extracting areas");
        generateAreas(*root, polygons);
        stage(1, "Extracting boundary");
        generateBoundary(*root, polygons);
        if (m_stageHook)
            m_stageHook("done");
    }
    catch (const std::exception& failure)
    {
        const auto editor = boundaryEditor();
        // Removes the added conditions from the last id down: with 3 before and 5 now, ids 4 and 3
        // go. Going down keeps the ids still to be removed valid, even if a removal renumbers
        // those above it. The graphs are restored afterwards, so their snapshots have the last
        // word on arch ids.
        for (int id = editor->getNumBoundaries() - 1; id >= savedBoundaries; --id)
            editor->removeBoundary(id);
        *lines = savedLines;
        *areas = savedAreas;
        *boundary = savedBoundary;
        m_pGlobalParameters->setParameterMap(savedParameters, true);
        // The graphs were changed behind their nodes, so whatever was derived from the
        // half-imported content has to be built again.
        for (const GraphNode& node : {m_pLines, m_pAreas, m_pBoundary})
            node->invalidate();
        return refuse(std::string("a stage failed (") + failure.what() + "); the section is as it was");
    }
    // Reached only when all stages succeeded; a refused import never gets the base class's
    // validation.
    return AlgorithmValidator::validate();
}

// Adds the outline of each polygon to the lines graph, then brings the cleaned lines up to date.
// Lines already in the graph are not removed. Without a "Polygons" element nothing is touched.
template <class GLines, class GElements, class GAreas, class GBoundary>
void ThermImportAlgorithmValidator<GLines, GElements, GAreas, GBoundary>::generateLines(
    const tinyxml2::XMLElement& root)
{
    const tinyxml2::XMLElement* polygons = root.FirstChildElement("Polygons");
    if (polygons == nullptr)
        return;
    const auto lines = therm_import_detail::graphOf<GLines>(*m_pLines);
    therm_import_detail::forEach(
        polygons, "Polygon",
        [&lines](const tinyxml2::XMLElement& polygon)
        {
            Points points;
            importPolygonPoints(polygon, points);
            const std::vector<ci::math::vec2<double>> p(points.begin(), points.end());
            // The modulo closes the outline: four points give the edges 0-1, 1-2, 2-3 and 3-0. An
            // edge shared by two polygons is passed to addLine() once for each of them.
            for (std::size_t i = 0; i < p.size(); ++i)
                addLine(*lines, p[i], p[(i + 1) % p.size()], nullptr, nullptr, false, 0.0);
        });
    // The cleaned lines derive from these: they must be built again.
    m_pLines->invalidate();
    // generateAreas() takes the graph of this node directly and does not validate it first, so the
    // rebuild has to happen here.
    m_pPSLG->validate();
}

// Looks only among the arches of the cycle filled for the segment's polygon and compares its first
// two points with the arch ends. Null means that the polygon was not filled, the segment has fewer
// than two points or no arch spans it; callers then skip the segment.
template <class GLines, class GElements, class GAreas, class GBoundary>
auto ThermImportAlgorithmValidator<GLines, GElements, GAreas, GBoundary>::findArchByBoundaryElement(
    const PolygonMap& polygons, const tinyxml2::XMLElement& element) -> Arch*
{
    // A missing "PolygonID" reads as 0 and so looks up polygon 0.
    const auto found = polygons.find(therm_xml::readInt(element, "PolygonID"));
    if (found == polygons.end())
        return nullptr;
    Points points;
    importPolygonPoints(element, points);
    if (points.size() < 2)
        return nullptr;
    const auto p0 = points.front();
    const auto p1 = *std::next(points.begin());
    for (Arch* arch : found->second->getArches())
        if (therm_import_detail::matches(*arch, p0, p1))
            return arch;
    return nullptr;
}

// Fills the polygons with their materials, records each filled cycle in `polygons`, then gives
// segment materials to the arches that carry an emissivity or a U-factor tag. The fills must come
// first, since the segments are found through the recorded cycles.
template <class GLines, class GElements, class GAreas, class GBoundary>
void ThermImportAlgorithmValidator<GLines, GElements, GAreas, GBoundary>::generateAreas(
    const tinyxml2::XMLElement& root, PolygonMap& polygons)
{
    using namespace therm_import_detail;
    const tinyxml2::XMLElement* materials = root.FirstChildElement("Materials");
    if (materials == nullptr)
        return;
    std::map<std::wstring, Material> table;
    forEach(materials, "Material",
            [&table](const tinyxml2::XMLElement& element)
            {
                ci::math::vec4<float> colour;
                parseColor(element.Attribute("RGBColor"), colour);
                Material m = material(element, colour);
                // The name is the key, so of two materials with the same name the later one wins.
                table[m.m_strName] = m;
            });

    const tinyxml2::XMLElement* polygonList = root.FirstChildElement("Polygons");
    if (polygonList == nullptr)
        return;
    // The fill is bounded by the cleaned lines, not by the raw outlines that generateLines()
    // added.
    const auto lines = graphOf<GLines>(*m_pPSLG);
    const auto areas = graphOf<GAreas>(*m_pAreas);
    forEach(polygonList, "Polygon",
            [&](const tinyxml2::XMLElement& polygon)
            {
                Points points;
                importPolygonPoints(polygon, points);
                if (points.size() < 3)
                    return;
                const int id = therm_xml::readInt(polygon, "ID");
                const Vec p0 = points.front();
                const Vec p1 = *std::next(points.begin());
                const Vec d(p1.x - p0.x, p1.y - p0.y);
                const double length = std::sqrt(d.x * d.x + d.y * d.y);
                // The seed is the midpoint of the first edge, moved to the left of its direction.
                // For (0, 0) to (0.02, 0) the midpoint is (0.01, 0) and the seed (0.01, 0.0001).
                // With y upwards, left is the inner side of an outline that runs
                // counter-clockwise. An edge of length zero keeps the midpoint, which avoids a
                // division by zero.
                Vec seed((p0.x + p1.x) / 2, (p0.y + p1.y) / 2);
                if (length > 0)
                    seed = Vec(seed.x - seedOffset * d.y / length, seed.y + seedOffset * d.x / length);

                const std::wstring name = therm_xml::readText(polygon, "Material");
                Material fill;
                // An exact name is preferred. Otherwise a material whose whole name begins the
                // polygon's name is taken, so "Oak 2" finds "Oak". With neither, the area is
                // filled with a default Material.
                auto found = table.find(name);
                if (found == table.end())
                    found = std::find_if(table.begin(), table.end(),
                                         [&name](const auto& entry) {
                                             return entry.first.size() < name.size() &&
                                                    name.compare(0, entry.first.size(), entry.first) == 0;
                                         });
                if (found != table.end())
                    fill = found->second;

                Cycle* cycle = floodFill(*lines, *areas, seed, fill,
                                         boost::function1<void, typename GAreas::cycle_set_t&>());
                // A polygon without a usable cycle is left out of the map, so its boundary
                // segments are skipped later.
                if (cycle == nullptr || cycle->getArches().empty())
                    return;
                // Sets a single contained point just left of the first arch's midpoint, taken from
                // the cycle as filled and not from the polygon's own first edge.
                const Arch* arch = cycle->getArches().front();
                cycle->setContainedPoints(
                    Points{Vec((arch->v1.x + arch->v2.x) / 2 - containedPointOffset * arch->dir.y,
                               (arch->v1.y + arch->v2.y) / 2 + containedPointOffset * arch->dir.x)});
                // A repeated polygon ID keeps the last cycle filled.
                polygons[id] = cycle;
            });
    m_pAreas->invalidate();

    const tinyxml2::XMLElement* boundaries = root.FirstChildElement("Boundaries");
    if (boundaries == nullptr)
        return;
    // This pass must precede the tag pass: it gives the arch a fresh material, which would drop a
    // U-factor surface set before it.
    forEach(boundaries, "BCPolygon",
            [&polygons](const tinyxml2::XMLElement& segment)
            {
                if (segment.Attribute("Emissivity") == nullptr)
                    return;
                // THERM writes -1 where a segment radiates to nothing.
                const double emissivity = therm_xml::readDouble(segment, "Emissivity");
                if (!(emissivity >= 0 && emissivity <= 1))
                    return;
                Arch* arch = findArchByBoundaryElement(polygons, segment);
                if (arch == nullptr)
                    return;
                Material m = segmentMaterial(segment, ci::math::vec4<float>(1.0f, 0.0f, 0.0f, 1.0f));
                m.m_dEmissivity = emissivity;
                arch->material = boost::make_shared<Material>(m);
            });

    // Surfaces are numbered in the order in which their tags first appear, and segments with the
    // same tag share one number.
    std::map<std::string, int> tags;
    ParameterMap surfaces;
    forEach(boundaries, "BCPolygon",
            [&](const tinyxml2::XMLElement& segment)
            {
                const char* tag = segment.Attribute("UFactorTag");
                if (tag == nullptr || *tag == '\0')
                    return;
                auto known = tags.find(tag);
                if (known == tags.end())
                {
                    // Taken before the tag is inserted, so the first tag gets id 0 under the key
                    // "u_factors 1" and the tenth id 9 under "u_factors 10", which sorts before
                    // "u_factors 2".
                    const int index = static_cast<int>(tags.size());
                    ParameterMap surface;
                    set_param("name", surface, UTF8ToString(tag));
                    // The segments name their surface by this id, whatever order the keys sort in.
                    set_param("id", surface, index);
                    known = tags.emplace(tag, index).first;
                    set_param("u_factors " + std::to_string(index + 1), surfaces, surface);
                    set_param("__descriptor_name__", surfaces, std::string("__u_factor__"));
                }
                Arch* arch = findArchByBoundaryElement(polygons, segment);
                if (arch == nullptr)
                    return;
                // An arch that got an emissivity above keeps it along with its colour; only the
                // surface id is added. The material is copied and replaced, not edited in place,
                // so another arch holding the same pointer is unaffected.
                Material m = arch->material
                                 ? *arch->material
                                 : segmentMaterial(segment, ci::math::vec4<float>(0.0f, 0.5f, 0.0f, 1.0f));
                m.m_iUFactorSurface = known->second;
                arch->material = boost::make_shared<Material>(m);
            });
    ParameterMap uFactors;
    set_param("u_factors", uFactors, surfaces);
    // Written also when no segment has a tag; the surfaces map is then empty.
    m_pGlobalParameters->setParam("u_factors", uFactors);
}

// Makes a new editor on each call. The conditions live in the boundary node and the dictionary, so
// the editor used for a rollback can remove what another one added.
template <class GLines, class GElements, class GAreas, class GBoundary>
auto ThermImportAlgorithmValidator<GLines, GElements, GAreas, GBoundary>::boundaryEditor() const
    -> boost::shared_ptr<BoundaryEditor>
{
    ParameterMap defaults;
    ci::heat_conduction_2d::Boundary::makeDefault(defaults);
    using ci::heat_conduction_2d::Boundary;
    return boost::make_shared<BoundaryEditor>(boost::shared_ptr<ci::UnitsManager>(), m_pBoundary,
                                              m_pDictionary, defaults, Boundary::getParamDescriptors(),
                                              Boundary::getCouplingParamDescriptors(),
                                              Boundary::getGroupingParamDescriptors(), 20);
}

// Adds a condition for each accepted "BoundaryCondition", then assigns the ids to boundary arches.
// The polygon map goes unused, because the arches are looked up in the boundary graph and not in
// the filled cycles.
template <class GLines, class GElements, class GAreas, class GBoundary>
void ThermImportAlgorithmValidator<GLines, GElements, GAreas, GBoundary>::generateBoundary(
    const tinyxml2::XMLElement& root, const PolygonMap&)
{
    using namespace therm_import_detail;
    const tinyxml2::XMLElement* conditions = root.FirstChildElement("BoundaryConditions");
    if (conditions == nullptr)
        return;
    const auto boundary = graphOf<GBoundary>(*m_pBoundary);
    const auto editor = boundaryEditor();
    // Segments refer to conditions by name. When a name occurs twice both conditions are added,
    // and the segments get the later one.
    std::map<std::wstring, int> ids;
    forEach(conditions, "BoundaryCondition",
            [&](const tinyxml2::XMLElement& element)
            {
                // A condition of another type is not added, so segments that name it find no id
                // and leave their arch as it is.
                const int type = therm_xml::readInt(element, "Type");
                if (element.Attribute("Type") != nullptr && type != 0 && type != 1)
                    return;
                const std::wstring name = therm_xml::readText(element, "Name");
                const int id = editor->addBoundary(name);
                ParameterMap map = editor->getBoundary(id);
                ids[name] = id;
                ci::math::vec4<float> colour;
                parseColor(element.Attribute("RGBColor"), colour);
                set_param("color", map, colour);
                ParameterMap flows;
                // `flows` is a nested map that is edited as a separate object; it has to be set
                // back into `map` before setBoundary(), or the changes below are lost.
                get_param("flows", map, flows);
                // A missing "ConvectionFlag" or flux value reads as 0 and passes, but "FluxFlag"
                // has to be present with the value 1.
                const bool adiabatic = therm_xml::readInt(element, "ConvectionFlag") == 0 &&
                                       therm_xml::readInt(element, "FluxFlag") == 1 &&
                                       std::abs(therm_xml::readDouble(element, "HeatFLux")) <= machineEpsilon;
                if (adiabatic)
                    set_param("type", map, std::string("adiabatic"));
                else
                {
                    set_param("air_temperature_type", map, std::string("fixed"));
                    set_param("temperature_type", map, std::string("fixed"));
                    set_param("air_temperature", flows, therm_xml::readDouble(element, "Temperature"));
                    // The film coefficients add up and their inverse is the resistance: H = 8 with
                    // Hr = 2 gives 1 / 10 = 0.1. Only radiation model 2 contributes an Hr; for the
                    // other models H stands alone. When both are 0 the entry stays as the editor
                    // supplied it, which avoids a division by zero.
                    const double h = therm_xml::readDouble(element, "H");
                    double hr = 0;
                    // THERM applies no radiation at all to a condition whose radiation is switched
                    // off, whatever model it names; a file without the flag keeps the model it names.
                    const bool radiates = element.Attribute("RadiationFlag") == nullptr ||
                                          therm_xml::readInt(element, "RadiationFlag") != 0;
                    // -1 matches none of the branches below, so a condition without radiation
                    // leaves "flow_rate_type" untouched.
                    const int model = radiates ? therm_xml::readInt(element, "RadiationModel") : -1;
                    if (model == 0 || model == 3)
                        set_param("flow_rate_type", flows, std::string("detailed_radiation"));
                    else if (model == 1)
                        set_param("flow_rate_type", flows, std::string("blackbody_radiation"));
                    else if (model == 2)
                        // THERM's large negative "Hr" means none.
                        hr = std::max(0.0, therm_xml::readDouble(element, "Hr"));
                    // A negative H would give a negative resistance: not written.
                    if ((h > machineEpsilon || hr > machineEpsilon) && h + hr > machineEpsilon)
                        set_param("surface_resistance", flows, 1.0 / (h + hr));
                }
                set_param("flows", map, flows);
                editor->setBoundary(id, map);
            });
    // Brings the boundary graph up to date before its arches are searched for the segments.
    m_pBoundary->validate();

    const tinyxml2::XMLElement* boundaries = root.FirstChildElement("Boundaries");
    if (boundaries == nullptr)
        return;
    forEach(boundaries, "BCPolygon",
            [&](const tinyxml2::XMLElement& segment)
            {
                const auto id = ids.find(therm_xml::readText(segment, "BC"));
                if (id == ids.end())
                    return;
                Points points;
                importPolygonPoints(segment, points);
                if (points.size() < 2)
                    return;
                const Vec p0 = points.front();
                const Vec p1 = *std::next(points.begin());
                typename GBoundary::arch_list_t found;
                // The box around the segment is widened by the tolerance on each side. A
                // horizontal or vertical segment would otherwise give a box without height or
                // width, and ends slightly off could fall outside.
                boundary->findArches(
                    Vec(std::min(p0.x, p1.x) - matchTolerance, std::min(p0.y, p1.y) - matchTolerance),
                    Vec(std::max(p0.x, p1.x) + matchTolerance, std::max(p0.y, p1.y) + matchTolerance), found,
                    false);
                // The box may also hold neighbouring arches, so both ends are compared, and the
                // first arch that fits takes the condition.
                for (auto* arch : found)
                    if (matches(*arch, p0, p1))
                    {
                        arch->boundaryID = id->second;
                        break;
                    }
            });
    m_pBoundary->validate();
}

} // namespace ci::geometry
