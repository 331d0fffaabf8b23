/*
 * Applies one transformation to every part of a project section, in place. The transform function
 * picks the "transformation" map out of the parameters, turns a centring request into an ordinary
 * translation, and refuses unreadable values before anything has moved. It then walks the section:
 * construction lines first, because the displacement of their groups is needed later, then
 * elements groups, and then each areas set with its binds, boundaries and labels. Each piece
 * decodes the same map again through readOperation, so all of them follow the same operation, and
 * validators are invalidated only after their data has moved.
 */
#include "Graph2DTransformer.h"

#include "Graph2DBoundaryInst.h"
#include "Graph2DGroupsCyclesSyncValidatorInst.h"
#include "Graph2DTransformsInst.h"
#include "LabelScreenSettings.h"
#include "LabelValidator.h"
#include "ProcessLog.h"
#include "ProjectData.h"
#include "Translation.h"
#include "ValidatorGraphInst.h"

#include "algorithm_validator/DictionaryAlgorithmValidator.h"
#include "geometry/graph2D/Graph2DGroup.h"
#include "geometry/graph2D/Graph2DGroupsManager.h"
#include "geometry/graph2D/algorithm_validator/Graph2DAlgorithmValidator.h"
#include "heat_conduction_2d/SectionElement.h"
#include "parameter/Parameters.h"

#include <boost/math/constants/constants.hpp>

#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <type_traits>
#include <utility>

namespace Veltrin
{

namespace
{

using ci::ParameterMap;
using Vec2f = ci::math::vec2<float>;
using Vec2d = ci::math::vec2<double>;
using NodePtr = boost::shared_ptr<ci::AlgorithmValidator>;

// These strings are compared literally with the "__descriptor_name__" entry of the map and are
// also written into the dialog's descriptors, so their spelling, "traslation" included, has to
// stay the same on both sides.
const char* const translationName = "__traslation__";
const char* const rotationName = "__rotation__";
const char* const scaleName = "__scale__";
const char* const hMirrorName = "__h_mirror__";
const char* const vMirrorName = "__v_mirror__";
const char* const centerToSelectedName = "__center_to_selected_nodes__";

// Below this magnitude a scale factor would collapse the section for good.
constexpr float minimalScaleFactor = 1e-9f;

// A map without the entry gives an empty string, which equals none of the names above and which
// transform takes as nothing to do.
std::string descriptorName(const ParameterMap& transformation)
{
    std::string name;
    ci::get_param("__descriptor_name__", transformation, name);
    return name;
}

// One NaN or infinity in a shift, factor or centre would spread to every coordinate computed from
// it, so both components are tested before use.
bool finite(const Vec2f& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y);
}

// A value that was read but is not finite has already overwritten `out` when this returns false,
// so a caller must look at the result before using the vector.
bool readVector(const char* key, const ParameterMap& transformation, Vec2f& out)
{
    return ci::get_param(key, transformation, out) && finite(out);
}

// The chosen operation, in single precision as the parameters are stored.
struct Operation
{
    enum Kind
    {
        None,
        Translation,
        Rotation,
        Scale,
        HMirror,
        VMirror
    };
    // None stands both for an unknown name and for a known name whose values were refused;
    // transform tells the two apart with isKnownTransformation.
    Kind kind = None;
    Vec2f vector; // shift or scale factors
    // Filled for a rotation and a scale only; the mirrors work about the world axes and a
    // translation needs no centre.
    Vec2f centre;
    float angle = 0.0f; // radians
};

// The readers tried in their fixed order; the first that answers wins.
Operation readOperation(const ParameterMap& transformation)
{
    // Each reader first tests its own descriptor name, so at most one can answer for a given map.
    // When none does, `kind` stays None and the other fields must not be relied on.
    Operation op;
    if (getTranslationParams(transformation, op.vector))
        op.kind = Operation::Translation;
    else if (getRotationParams(transformation, op.angle, op.centre))
        op.kind = Operation::Rotation;
    else if (getScaleParams(transformation, op.vector, op.centre))
        op.kind = Operation::Scale;
    else if (getHMirrorParams(transformation))
        op.kind = Operation::HMirror;
    else if (getVMirrorParams(transformation))
        op.kind = Operation::VMirror;
    return op;
}

// The image of p under the operation, with the factors `factors` for a scale.
template <class T>
ci::math::vec2<T> mapPoint(const Operation& op, const ci::math::vec2<T>& p, const ci::math::vec2<T>& factors)
{
    using V = ci::math::vec2<T>;
    // The parameters are floats, but the arithmetic runs in the type of the point: a double
    // position is mapped in double precision and only the parameters carry float rounding.
    const V c(static_cast<T>(op.centre.x), static_cast<T>(op.centre.y));
    switch (op.kind)
    {
    case Operation::Translation:
        return V(p.x + static_cast<T>(op.vector.x), p.y + static_cast<T>(op.vector.y));
    case Operation::Rotation:
    {
        // The angle is in radians and turns the x axis towards the y axis. With 90 degrees about
        // (1, 0), the point (2, 0) has the offset (1, 0), which becomes (0, 1), so the image is
        // (1, 1).
        const T a = static_cast<T>(op.angle);
        const T cosA = std::cos(a);
        const T sinA = std::sin(a);
        return V(c.x + (p.x - c.x) * cosA - (p.y - c.y) * sinA,
                 c.y + (p.x - c.x) * sinA + (p.y - c.y) * cosA);
    }
    case Operation::Scale:
        // Only the offset from the centre is scaled, so the centre itself stays put. With centre
        // (1, 1) and factors (2, 3), the point (2, 2) goes to (3, 4).
        return V(c.x + (p.x - c.x) * factors.x, c.y + (p.y - c.y) * factors.y);
    case Operation::HMirror:
        // A horizontal mirror swaps left and right, so x changes its sign; the vertical one below
        // does the same to y.
        return V(-p.x, p.y);
    case Operation::VMirror:
        return V(p.x, -p.y);
    case Operation::None:
        break;
    }
    return p;
}

// The form for plain points, which takes the scale factors as they were entered. Section elements
// call the three-argument form instead, because they need adjusted factors.
template <class T> ci::math::vec2<T> mapPoint(const Operation& op, const ci::math::vec2<T>& p)
{
    return mapPoint(op, p, ci::math::vec2<T>(static_cast<T>(op.vector.x), static_cast<T>(op.vector.y)));
}

Vec2d widened(const Vec2f& v)
{
    return Vec2d(v.x, v.y);
}

// Empty when the node is null, is no graph validator, or holds a graph of another type. Callers
// test the result and skip that part of the section.
template <class G> boost::shared_ptr<G> graphOf(const NodePtr& node)
{
    const auto holder = boost::dynamic_pointer_cast<ci::geometry::Graph2DAlgorithmValidator>(node);
    return holder ? boost::dynamic_pointer_cast<G>(holder->getGraph()) : boost::shared_ptr<G>();
}

// The centre of each group's extents, by group id.
std::map<int, Vec2d> groupCentres(const ci::geometry::LinesGraph2D& graph)
{
    std::vector<boost::shared_ptr<ci::geometry::Graph2DGroup>> groups;
    graph.getGroupsManager()->getGroups(groups);
    std::map<int, Vec2d> centres;
    for (const auto& group : groups)
        centres[group->getID()] = Vec2d((group->getMin().x + group->getMax().x) / 2.0,
                                        (group->getMin().y + group->getMax().y) / 2.0);
    return centres;
}

// "Center to selected nodes" as the translation that brings the centre of
// the selection, or of the drawing, to the origin.
void centreToOrigin(ParameterMap& transformation, const ci::geometry::LinesGraph2D* linesGraph,
                    const std::vector<Vec2d>& selectedNodes)
{
    Vec2d centre(0, 0);
    if (!selectedNodes.empty())
    {
        // The selection is centred on the mean of its nodes, not on the middle of its extents: (0,
        // 0), (4, 2) and (2, 4) sum to (6, 6), so the centre is (2, 2) and the shift (-2, -2).
        // With neither a selection nor any nodes the centre stays (0, 0) and the shift is zero.
        for (const Vec2d& p : selectedNodes)
            centre = Vec2d(centre.x + p.x, centre.y + p.y);
        centre = Vec2d(centre.x / static_cast<double>(selectedNodes.size()),
                       centre.y / static_cast<double>(selectedNodes.size()));
    }
    else if (linesGraph && !linesGraph->getNodes().empty())
    {
        Vec2d min;
        Vec2d max;
        linesGraph->getExtents(min, max, true);
        centre = Vec2d((min.x + max.x) / 2.0, (min.y + max.y) / 2.0);
    }
    // The map is rewritten as a plain translation so that each later step reads one fixed shift.
    // Working the centre out again after the lines had moved would give the other parts a
    // different shift.
    ci::set_param("__descriptor_name__", transformation, std::string(translationName));
    ci::set_param("traslation", transformation,
                  Vec2f(static_cast<float>(-centre.x), static_cast<float>(-centre.y)));
}

bool isKnownTransformation(const std::string& name)
{
    // The centring name is not listed because centreToOrigin has already replaced it with the
    // translation name when transform asks.
    for (const char* known : {translationName, rotationName, scaleName, hMirrorName, vMirrorName})
        if (name == known)
            return true;
    return false;
}

ParameterMap subDescriptor(const wchar_t* name, const char* bind, const char* type, const std::wstring& unit,
                           const boost::any& value)
{
    // boost::any keeps the exact type it is given, so defaults are passed as float or Vec2f, the
    // types the readers ask for; a plain 0.0 would be stored as a double.
    return ParameterMap{{"name", ci::Translation::getTranslation(name)},
                        {"bind", std::string(bind)},
                        {"type", std::string(type)},
                        {"unit", unit},
                        {"format", std::wstring(L"%.4f")},
                        {"default", value},
                        // A typed text that is no number keeps the dialog open
                        // with its message instead of becoming the default.
                        {"strict", true}};
}

ParameterMap withLimits(ParameterMap descriptor)
{
    // These bounds are part of the dialog's descriptor only. The readers test for finite values
    // and not for this range, so a shift of 25 in a map passed straight to transform is applied.
    descriptor["min"] = Vec2f(-10.0f, -10.0f);
    descriptor["max"] = Vec2f(10.0f, 10.0f);
    return descriptor;
}

ParameterMap alternative(const wchar_t* typeName, const char* descriptorName, ci::DescriptorList sub)
{
    // All alternatives share the bind "transformation", the key under which transform looks, and
    // the descriptor name inside tells the readers which alternative was chosen.
    return ParameterMap{{"name", ci::Translation::getTranslation(L"Transformation")},
                        {"bind", std::string("transformation")},
                        {"type", std::string("parameter_map")},
                        {"type_name", ci::Translation::getTranslation(typeName)},
                        {"__descriptor_name__", std::string(descriptorName)},
                        {"parameter_map", std::move(sub)}};
}

// The binds given here have to match the keys the readers ask for: "traslation", "rotation",
// "scale" and "center". The defaults leave a section where it is: zero shift, zero angle, factors
// of 1. The mirrors and the centring have no values to enter, so their lists are empty.
ci::DescriptorList buildDescriptors()
{
    const std::wstring metres = L"m";
    const auto centre = [&metres](const wchar_t* name)
    { return withLimits(subDescriptor(name, "center", "vec2", metres, Vec2f(0.0f, 0.0f))); };
    return {
        alternative(
            L"Translation", translationName,
            {withLimits(subDescriptor(L"Translation", "traslation", "vec2", metres, Vec2f(0.0f, 0.0f)))}),
        alternative(
            L"Rotation", rotationName,
            {subDescriptor(L"Rotation", "rotation", "float", ci::Translation::getTranslation(L"°"), 0.0f),
             centre(L"Rotation center")}),
        alternative(
            L"Scale", scaleName,
            {subDescriptor(L"Scale", "scale", "vec2", L" ", Vec2f(1.0f, 1.0f)), centre(L"Scale center")}),
        alternative(L"Horizontal mirror", hMirrorName, {}),
        alternative(L"Vertical mirror", vMirrorName, {}),
        alternative(L"Center to selected nodes", centerToSelectedName, {}),
    };
}

} // namespace

bool getTranslationParams(const ParameterMap& transformation, Vec2f& shift)
{
    const std::string name = descriptorName(transformation);
    // The centring name is accepted as well, provided the map already holds a shift; without one
    // the reader fails and the object stays as it was.
    return (name == translationName || name == centerToSelectedName) &&
           readVector("traslation", transformation, shift);
}

bool getRotationParams(const ParameterMap& transformation, float& angle, Vec2f& centre)
{
    // The angle is kept in a local until all checks have passed, so `angle` is written only on
    // success, while `centre` may have been overwritten by a refused value.
    float degrees = 0.0f;
    if (descriptorName(transformation) != rotationName ||
        !ci::get_param("rotation", transformation, degrees) || !std::isfinite(degrees) ||
        !readVector("center", transformation, centre))
        return false;
    // 90 degrees becomes 90 / 180 * pi, about 1.5708.
    angle = degrees / 180.0f * boost::math::constants::pi<float>();
    return true;
}

bool getScaleParams(const ParameterMap& transformation, Vec2f& factors, Vec2f& centre)
{
    // The limit applies to magnitudes, so negative factors pass and flip the section: (-1, 1) is
    // valid, (0, 1) is refused. `factors` is assigned only once the centre has been read too.
    Vec2f read;
    if (descriptorName(transformation) != scaleName || !readVector("scale", transformation, read) ||
        std::fabs(read.x) < minimalScaleFactor || std::fabs(read.y) < minimalScaleFactor ||
        !readVector("center", transformation, centre))
        return false;
    factors = read;
    return true;
}

bool getHMirrorParams(const ParameterMap& transformation)
{
    // A mirror has no values that could be missing or not finite, so the name alone decides.
    return descriptorName(transformation) == hMirrorName;
}

bool getVMirrorParams(const ParameterMap& transformation)
{
    return descriptorName(transformation) == vMirrorName;
}

const ci::DescriptorList& getGraph2DTransformerParamDescriptors()
{
    // Built at the first call (thread-safe), read-only afterwards.
    static const ci::DescriptorList g_paramDescriptors = buildDescriptors();
    return g_paramDescriptors;
}

template <class G> void transformGraph(G& graph, const ParameterMap& transformation)
{
    const Operation op = readOperation(transformation);
    // Elements and areas graphs go through the whole-graph functions instantiated in
    // Graph2DTransformsInst.cpp. The lines and boundary graphs have their nodes mapped one by one.
    // The choice is made at compile time, so the branch not taken is not instantiated for a graph
    // type.
    if constexpr (std::is_same_v<G, ci::geometry::ElementsGraph2D> ||
                  std::is_same_v<G, ci::geometry::AreasGraph2D>)
    {
        switch (op.kind)
        {
        case Operation::Translation:
            ci::geometry::traslate(graph, widened(op.vector));
            break;
        case Operation::Rotation:
            ci::geometry::rotate(graph, static_cast<double>(op.angle), widened(op.centre));
            break;
        case Operation::Scale:
            ci::geometry::scale(graph, widened(op.vector), widened(op.centre));
            break;
        case Operation::HMirror:
            ci::geometry::mirror(graph, Vec2d(0, 1));
            break;
        case Operation::VMirror:
            ci::geometry::mirror(graph, Vec2d(1, 0));
            break;
        case Operation::None:
            break;
        }
    }
    else
    {
        // Leaves before relocateNodes, so a map that was not accepted does not touch the graph at
        // all.
        if (op.kind == Operation::None)
            return;
        for (auto* node : graph.getNodes())
            node->position = mapPoint(op, node->position);
        // Called once, after the loop, so the graph is handed its nodes when all of them have
        // their final positions and not while the drawing is half moved.
        graph.relocateNodes(graph.getNodes());
    }
}

// The template's body is visible in this source only, so other sources can link just these four
// instantiations. Another graph type needs its own line here.
template void transformGraph(ci::geometry::LinesGraph2D&, const ParameterMap&);
template void transformGraph(ci::geometry::ElementsGraph2D&, const ParameterMap&);
template void transformGraph(ci::geometry::AreasGraph2D&, const ParameterMap&);
template void transformGraph(ci::geometry::BoundaryGraph2D&, const ParameterMap&);

void transformSectionElement(ci::heat_conduction_2d::SectionElement& element,
                             const ParameterMap& transformation)
{
    const Operation op = readOperation(transformation);
    if (op.kind == Operation::None)
        return;
    // A section element keeps its shape: a scale takes the mean of the two
    // magnitudes with the sign of each factor, so (-1, 1) mirrors it.
    const float mean = (std::fabs(op.vector.x) + std::fabs(op.vector.y)) / 2.0f;
    const Vec2f factors(std::copysign(mean, op.vector.x), std::copysign(mean, op.vector.y));
    const auto map = [&op, &factors](const Vec2d& p)
    {
        // A translation is added in double precision; for the other operations the end point is
        // first rounded to float.
        if (op.kind == Operation::Translation)
            return mapPoint(op, p);
        const Vec2f image = mapPoint(op, Vec2f(static_cast<float>(p.x), static_cast<float>(p.y)), factors);
        return widened(image);
    };
    // The stored end points directly: the setters re-place the second length
    // around the new centre, which would move it twice.
    for (auto& p : element.m_v1)
        p = map(p);
    for (auto& p : element.m_v2)
        p = map(p);
    // The mean is a magnitude, so a mirroring scale enlarges or shrinks the width and the offsets
    // without changing their signs. The other operations keep lengths and leave these fields
    // alone.
    if (op.kind == Operation::Scale)
    {
        element.m_width *= mean;
        element.m_lengthOffset *= mean;
        element.m_widthOffset *= mean;
    }
}

void transformLabel(const boost::shared_ptr<LabelValidator>& label, const ParameterMap& transformation)
{
    const Operation op = readOperation(transformation);
    if (!label || op.kind == Operation::None)
        return;
    // The same settings serve for reading and writing a position, so both calls convert under
    // equal conditions.
    const LabelScreenSettings screen;
    for (int i = 0; i < label->getNumWorldPositions(); ++i)
    {
        ci::math::vec3<float> position;
        label->getWorldPosition(i, position, screen);
        const Vec2f image = mapPoint(op, Vec2f(position.x, position.y));
        // Only x and y are mapped and z is passed through. A scale moves the label's positions but
        // changes no text size here.
        label->setWorldPosition(i, ci::math::vec3<float>(image.x, image.y, position.z), screen);
    }
}

void transform(const boost::shared_ptr<ProjectData>& project, int section, const ParameterMap& parameters,
               const std::vector<Vec2d>& selectedNodes)
{
    const ProjectData::ValidatorGraph2D& graph = *project->getValidatorGraph();
    const NodePtr linesNode = graph.getConstructionLinesValidator(section);
    // A local copy, because centreToOrigin may rewrite it while the caller's parameters are const.
    ParameterMap transformation;
    ci::get_param("transformation", parameters, transformation);
    const auto linesGraph = graphOf<ci::geometry::LinesGraph2D>(linesNode);
    if (descriptorName(transformation) == centerToSelectedName)
        centreToOrigin(transformation, linesGraph.get(), selectedNodes);
    // Read again after the possible rewrite, so a centring request continues under the translation
    // name.
    const std::string name = descriptorName(transformation);
    if (name.empty())
        return;
    if (!linesGraph)
    {
        errorLog() << "Section transform: section " << section << " has no construction lines; nothing moved."
                   << std::endl;
        return;
    }
    // A known name that still decodes to None means that its values were refused. The test stands
    // before the first change, so a bad map cannot leave the section partly moved.
    if (isKnownTransformation(name) && readOperation(transformation).kind == Operation::None)
    {
        errorLog() << "Section transform: the values of \"" << name
                   << "\" are missing, not finite or a scale factor is zero; nothing moved." << std::endl;
        return;
    }

    // Has to be taken before the next line, which moves the nodes in place and would lose the old
    // centres.
    const std::map<int, Vec2d> centresBefore = groupCentres(*linesGraph);
    transformGraph(*linesGraph, transformation);
    linesNode->invalidate();
    // The binds are shifted by how far each group's centre travelled, whatever the operation was:
    // a centre going from (2, 1) to (5, 1) gives (3, 0). Groups are matched by id, and an id
    // without an earlier centre is left out.
    std::vector<std::pair<int, Vec2d>> displacements;
    for (const auto& [id, centre] : groupCentres(*linesGraph))
    {
        const auto before = centresBefore.find(id);
        if (before != centresBefore.end())
            displacements.emplace_back(id, Vec2d(centre.x - before->second.x, centre.y - before->second.y));
    }

    for (int g = 0; g < graph.getNumElementsGroupValidators(section); ++g)
    {
        const NodePtr groupNode = graph.getElementsGroupValidator(section, g);
        if (const auto elements = graphOf<ci::geometry::ElementsGraph2D>(groupNode))
        {
            transformGraph(*elements, transformation);
            // The parameter map holds a pointer to the vector, so the elements are changed where
            // they are stored. Null entries are skipped.
            std::vector<boost::shared_ptr<ci::heat_conduction_2d::SectionElement>>* sectionElements = nullptr;
            if (ci::get_param("section_elements", elements->getParameterMap(), sectionElements))
                for (const auto& element : *sectionElements)
                    if (element)
                        transformSectionElement(*element, transformation);
        }
        // Comes after both the graph and its section elements have moved, so a recomputation does
        // not start from a mix of old and new places.
        groupNode->invalidate();
    }

    for (int j = 0; j < graph.getNumAreasValidators(section); ++j)
    {
        if (const auto sync = boost::dynamic_pointer_cast<ci::geometry::AreasGroupsCyclesSyncValidator>(
                graph.getGroupsCyclesSyncValidator(section, j)))
            for (const auto& [id, displacement] : displacements)
                sync->shiftBindByGroup(id, displacement);
        if (const auto areas = graphOf<ci::geometry::AreasGraph2D>(graph.getAreasValidator(section, j)))
            transformGraph(*areas, transformation);
        for (int k = 0; k < graph.getNumBoundaryValidators(section, j); ++k)
        {
            if (const auto boundary =
                    graphOf<ci::geometry::BoundaryGraph2D>(graph.getBoundaryValidator(section, j, k)))
                transformGraph(*boundary, transformation);
            const auto dictionary = boost::dynamic_pointer_cast<ci::DictionaryAlgorithmValidator>(
                graph.getDictionaryValidator(section, j, k));
            // Ends only this boundary's turn, whose graph has already been moved; without a
            // dictionary there are no labels to move.
            if (!dictionary)
                continue;
            // A copy: moving a label must not disturb the walk over the slot.
            const auto labels = dictionary->getValidators("labels");
            for (const auto& entry : labels)
                if (const auto label = boost::dynamic_pointer_cast<LabelValidator>(entry.second.lock()))
                    transformLabel(label, transformation);
        }
    }
}

} // namespace Veltrin
