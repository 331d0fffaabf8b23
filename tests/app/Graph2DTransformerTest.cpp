// The section transform on a section of a project built here: every object
// with coordinates moves by the transformation, binds follow their group's
// centre, only the lines and elements-group nodes are invalidated, and
// unusable parameters change nothing. Expected images are worked out by hand
// from the rotation, scale and reflection formulas (noted per row).

#include "Graph2DTransformer.h"

#include "Graph2DBoundaryInst.h"
#include "Graph2DGroupsCyclesSyncValidatorInst.h"
#include "LabelValidator.h"
#include "ProcessLog.h"
#include "ProjectDataTestSupport.h"

#include "algorithm_validator/DictionaryAlgorithmValidator.h"
#include "geometry/graph2D/Graph2DGroupsManager.h"
#include "geometry/graph2D/algorithm_validator/Graph2DAlgorithmValidator.h"
#include "heat_conduction_2d/SectionElement.h"
#include "parameter/Parameters.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <list>
#include <string>
#include <vector>

namespace section_transform_test
{

using namespace Veltrin;
using ci::ParameterMap;
using Vec = ci::math::vec2<double>;
using Vec2f = ci::math::vec2<float>;
using Vec3f = ci::math::vec3<float>;
using NodePtr = boost::shared_ptr<ci::AlgorithmValidator>;
namespace geo = ci::geometry;
using Sync = geo::AreasGroupsCyclesSyncValidator;

// Minimal label whose world positions live in a plain vector. The pure drawing and snapping calls
// are stubbed. m_points stays public so that a test reads directly what the transform wrote
// through setWorldPosition.
class PointsLabel : public LabelValidator
{
public:
    explicit PointsLabel(std::vector<Vec3f> points) : LabelValidator(L"label"), m_points(std::move(points)) {}
    boost::shared_ptr<LabelValidator> clone() const override
    {
        return boost::make_shared<PointsLabel>(*this);
    }
    bool getWorldSnapPositions(std::vector<Vec3f>&, const LabelScreenSettings&) const override
    {
        return false;
    }
    void getTextScreenPosition(const ci::ParameterMap&, const LabelScreenSettings&,
                               ci::math::vec2<float>&) const override
    {
    }
    void drawGL(const Fonts&, const LabelScreenSettings&, bool, const ci::math::vec4<float>&,
                bool) const override
    {
    }
    int getNumWorldPositions() const override { return static_cast<int>(m_points.size()); }
    void getWorldPosition(int i, Vec3f& p, const LabelScreenSettings&) const override
    {
        // The index is not checked, so callers must stay below getNumWorldPositions().
        p = m_points[static_cast<std::size_t>(i)];
    }
    void setWorldPosition(int i, const Vec3f& p, const LabelScreenSettings&) override
    {
        m_points[static_cast<std::size_t>(i)] = p;
    }
    std::vector<Vec3f> m_points;
};

// Fetches the typed graph held by a pipeline node. The node must be a Graph2DAlgorithmValidator,
// because the inner cast is dereferenced at once; a graph of a type other than G comes back as a
// null pointer.
template <class G> boost::shared_ptr<G> graphOf(const NodePtr& node)
{
    return boost::dynamic_pointer_cast<G>(
        boost::dynamic_pointer_cast<geo::Graph2DAlgorithmValidator>(node)->getGraph());
}

// Wraps a transformation in the outer map that transform() takes, where it sits under the one key
// "transformation".
ParameterMap parameters(ParameterMap transformation)
{
    return ParameterMap{{"transformation", std::move(transformation)}};
}
ParameterMap named(const char* name)
{
    // The name is stored as std::string on purpose: any_cast needs the exact type, and the bare
    // pointer would be kept as a const char*.
    return ParameterMap{{"__descriptor_name__", std::string(name)}};
}
ParameterMap translation(float x, float y)
{
    ParameterMap t = named("__traslation__");
    // The value must be a float vector. The same key holding a double vector is one of the refused
    // rows further down.
    t["traslation"] = Vec2f(x, y);
    return t;
}
// The angle is in degrees and positive means counter-clockwise: 90 about (1, 1) takes (3, 2) to
// (0, 3).
ParameterMap rotation(float degrees, float cx, float cy)
{
    ParameterMap t = named("__rotation__");
    t["rotation"] = degrees;
    t["center"] = Vec2f(cx, cy);
    return t;
}
// Without a centre the scale is about the origin, so each coordinate is just multiplied by its
// factor.
ParameterMap scaling(float sx, float sy, float cx = 0, float cy = 0)
{
    ParameterMap t = named("__scale__");
    t["scale"] = Vec2f(sx, sy);
    t["center"] = Vec2f(cx, cy);
    return t;
}

// One section: lines (1, 2), (5, 4), (3, 2) with the group {(1, 2), (3, 2)}
// (centre (2, 2)), an elements square with a section element from (1, 0) to
// (2, 0), an areas square, a boundary node at (3, 2), a label at (1, 2, 7)
// and (0, 0, -1), and one bind of the group.
class Graph2DTransformerTest : public ::testing::Test
{
protected:
    // Starts each test on an empty section, including the tests that never call drawSection().
    Graph2DTransformerTest() { reset(); }

    // A new empty section 0.
    void reset()
    {
        // Clearing comes first, so that the pointers fetched below refer to what the validators
        // hold from now on. node, boundaryNode, sectionElement, label and groupId are not touched
        // here; after a reset they are meaningful only once drawSection() has set them again.
        graph.clear(true);
        lines = graphOf<geo::LinesGraph2D>(graph.getConstructionLinesValidator(0));
        elements = graphOf<geo::ElementsGraph2D>(graph.getElementsGroupValidator(0, 0));
        areas = graphOf<geo::AreasGraph2D>(graph.getAreasValidator(0, 0));
        boundary = graphOf<geo::BoundaryGraph2D>(graph.getBoundaryValidator(0, 0, 0));
        sync = boost::dynamic_pointer_cast<Sync>(graph.getGroupsCyclesSyncValidator(0, 0));
    }

    // Has to return void because of the ASSERT inside. A failure there leaves only this function,
    // and the calling test runs on with a half-built section.
    void drawSection()
    {
        auto* a = lines->addNode(Vec(1, 2), false, 0);
        // This node stays outside the group, so the middle of the drawing, (3, 3), differs from
        // the group's centre, (2, 2), and a mix-up of the two shows in the results.
        auto* b = lines->addNode(Vec(5, 4), false, 0);
        node = lines->addNode(Vec(3, 2), false, 0);
        lines->addArch(a, node);
        lines->addArch(node, b);
        // groupId is an output, filled in by group(); the bind below and bindMin() depend on it.
        ASSERT_TRUE(
            lines->getGroupsManager()->group({a->getID(), node->getID()}, Vec(1, 2), Vec(3, 2), groupId));

        elements->addCycle(std::list<Vec>{Vec(0, 0), Vec(1, 0), Vec(1, 1), Vec(0, 1)}, nullptr);
        auto element = boost::make_shared<ci::heat_conduction_2d::SectionElement>();
        // Each end is a pair of points, here given the same value, so one expected image serves
        // both indexes in the checks.
        element->m_v1 = {Vec(1, 0), Vec(1, 0)};
        element->m_v2 = {Vec(2, 0), Vec(2, 0)};
        // Width and offsets all differ, so a value written to the wrong member is noticed.
        element->m_width = 0.4;
        element->m_lengthOffset = 0.1;
        element->m_widthOffset = 0.05;
        // The fixture and the graph's parameter list share this one object. The checks read it
        // through the fixture's pointer, so they require the transform to change the element in
        // place; putting a new element into the list would leave this one unmoved.
        sectionElement = element;
        elements->getParameterMap()["section_elements"] =
            std::vector<boost::shared_ptr<ci::heat_conduction_2d::SectionElement>>{element};

        // The first vertex has the same x and y as the first label point, which lets one expected
        // image check both.
        areas->addCycle(std::list<Vec>{Vec(1, 2), Vec(3, 2), Vec(3, 4)}, nullptr);
        boundaryNode = boundary->addNode(Vec(3, 2), false, 0);

        label = boost::make_shared<PointsLabel>(std::vector<Vec3f>{Vec3f(1, 2, 7), Vec3f(0, 0, -1)});
        const auto dictionary = boost::dynamic_pointer_cast<ci::DictionaryAlgorithmValidator>(
            graph.getDictionaryValidator(0, 0, 0));
        {
            // An entry whose label is gone.
            const auto gone = boost::make_shared<PointsLabel>(std::vector<Vec3f>{Vec3f(9, 9, 9)});
            // The dead entry takes key "0" and the live label key "1". A transform that walked the
            // keys in order and gave up at the dead one would leave the live label where it was.
            dictionary->connect(gone, "labels", "0");
            ci::AlgorithmValidator::disconnect(dictionary, gone);
        }
        dictionary->connect(label, "labels", "1");

        // The bind's box has its own centre, (2, 3), unlike the group's (2, 2). It is to be
        // shifted as a whole by the movement of the group's centre, not mapped corner by corner.
        // With scale (2, 1) the centre goes from (2, 2) to (4, 2), so the box moves by (2, 0),
        // whereas scaling its corner (1, 2) would move that corner by only (1, 0).
        Sync::bind_t bind;
        bind.group_id = groupId;
        bind.cycle_id = 0;
        bind.min = Vec(1, 2);
        bind.max = Vec(3, 4);
        sync->addBind(bind);
        // Last, after all the edits, so that an invalid node seen later is the work of the
        // transform and not of the drawing.
        settle();
    }

    // The qualified call skips virtual dispatch, so whatever a derived node overrides does not
    // run: the nodes are settled without computing the section.
    void settle()
    {
        for (const NodePtr& n : watched())
            n->AlgorithmValidator::validate();
    }
    // The order is also a contract with the tests: index 0 is the lines node, index 1 the
    // elements-group node, and those from 2 on are expected to stay valid.
    std::vector<NodePtr> watched() const
    {
        // In the order of the pipeline, so that settling one leaves the next valid.
        return {graph.getConstructionLinesValidator(0),
                graph.getElementsGroupValidator(0, 0),
                graph.getGroupsCyclesSyncValidator(0, 0),
                graph.getPSLGFillValidator(0, 0),
                graph.getAreasValidator(0, 0),
                graph.getBoundaryValidator(0, 0, 0)};
    }

    // Returns the first corner of the extents at the group's index. at() throws if the group has
    // no entry, and also while groupId is still -1, since the cast turns that into a huge index.
    Vec bindMin() const
    {
        std::vector<Sync::box_t> boxes;
        sync->getBindExtentsByGroup(boxes);
        return boxes.at(static_cast<std::size_t>(groupId)).first;
    }

    // Members are initialised in this order: the resource folder before the document, and the
    // document before the reference into its graph. The constructor's reset() already uses graph,
    // so the order must stay.
    test::ScopedResourceFolder resources;
    boost::shared_ptr<ProjectData> project = test::makeDocument();
    ProjectData::ValidatorGraph2D& graph = *project->getValidatorGraph();
    boost::shared_ptr<geo::LinesGraph2D> lines;
    boost::shared_ptr<geo::ElementsGraph2D> elements;
    boost::shared_ptr<geo::AreasGraph2D> areas;
    boost::shared_ptr<geo::BoundaryGraph2D> boundary;
    boost::shared_ptr<Sync> sync;
    // Raw pointers into the graphs, not owned here. Read them only after the drawSection() that
    // follows the latest reset().
    geo::LinesGraph2D::node_t* node = nullptr;
    geo::BoundaryGraph2D::node_t* boundaryNode = nullptr;
    boost::shared_ptr<ci::heat_conduction_2d::SectionElement> sectionElement;
    boost::shared_ptr<PointsLabel> label;
    int groupId = -1;
};

// One transformation with its expected results, all for the section that drawSection() builds.
struct Row
{
    const char* what;
    ParameterMap transformation;
    std::vector<Vec> selected;
    Vec node;           // image of (3, 2)
    Vec label;          // image of (1, 2, 7)
    Vec v1, v2;         // images of the section element's (1, 0) and (2, 0)
    // The mean of the factors' magnitudes: 1.5 for (2, 1). For (-1, 1) it is 1, where a signed
    // mean would be 0 and collapse the element.
    double widthFactor; // of width and offsets
    Vec bindShift;      // movement of the group's centre (2, 2)
};

TEST_F(Graph2DTransformerTest, EveryObjectOfTheSectionMoves)
{
    // Centring moves everything by minus the chosen point: (3, 2) less the mean (2, 1) is (1, 1).
    // Without a selection the point is the middle of the lines' span, not the mean of their nodes,
    // which would be (3, 8/3), and the elements square reaching (0, 0) does not count; with it the
    // x span would be 0..5.
    const Row rows[] = {
        {"translation",
         translation(0.5f, -1),
         {},
         Vec(3.5, 1),
         Vec(1.5, 1),
         Vec(1.5, -1),
         Vec(2.5, -1),
         1,
         Vec(0.5, -1)},
        // (x, y) -> (1 - (y - 1), 1 + (x - 1)); the group's nodes go to (0, 1) and (0, 3).
        {"rotation 90 about (1, 1)",
         rotation(90, 1, 1),
         {},
         Vec(0, 3),
         Vec(0, 1),
         Vec(2, 1),
         Vec(2, 2),
         1,
         Vec(-2, 0)},
        // Graph and label x doubled; the element by the mean 1.5 both ways.
        {"scale (2, 1)", scaling(2, 1), {}, Vec(6, 2), Vec(2, 2), Vec(1.5, 0), Vec(3, 0), 1.5, Vec(2, 0)},
        {"horizontal mirror",
         named("__h_mirror__"),
         {},
         Vec(-3, 2),
         Vec(-1, 2),
         Vec(-1, 0),
         Vec(-2, 0),
         1,
         Vec(-4, 0)},
        {"vertical mirror",
         named("__v_mirror__"),
         {},
         Vec(3, -2),
         Vec(1, -2),
         Vec(1, 0),
         Vec(2, 0),
         1,
         Vec(0, -4)},
        // Mean of (0, 0), (2, 0), (4, 3) is (2, 1).
        {"centre of the selection",
         named("__center_to_selected_nodes__"),
         {Vec(0, 0), Vec(2, 0), Vec(4, 3)},
         Vec(1, 1),
         Vec(-1, 1),
         Vec(-1, -1),
         Vec(0, -1),
         1,
         Vec(-2, -1)},
        // Lines span x 1..5, y 2..4: middle (3, 3).
        {"middle of the drawing",
         named("__center_to_selected_nodes__"),
         {},
         Vec(0, -1),
         Vec(-2, -1),
         Vec(-2, -3),
         Vec(-1, -3),
         1,
         Vec(-3, -3)},
        // Mirrors the element and keeps its width: factors (-1, 1), mean 1.
        {"scale (-1, 1)", scaling(-1, 1), {}, Vec(-3, 2), Vec(-1, 2), Vec(-1, 0), Vec(-2, 0), 1, Vec(-4, 0)},
        // About the group's own centre: the group's nodes swap, its centre stays.
        {"rotation 180 about (2, 2)",
         rotation(180, 2, 2),
         {},
         Vec(1, 2),
         Vec(3, 2),
         Vec(3, 4),
         Vec(2, 4),
         1,
         Vec(0, 0)},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        // Each row gets a fresh section, otherwise the movements would add up from row to row.
        reset();
        drawSection();
        // Only the movement is compared, so the extents have to be read before the transform.
        const Vec bindBefore = bindMin();
        const ParameterMap given = parameters(row.transformation);

        transform(project, 0, given, row.selected);

        EXPECT_NEAR(node->position.x, row.node.x, 1e-6);
        EXPECT_NEAR(node->position.y, row.node.y, 1e-6);
        EXPECT_NEAR(boundaryNode->position.x, row.node.x, 1e-6) << "the boundary graph moves alike";
        EXPECT_NEAR(boundaryNode->position.y, row.node.y, 1e-6);
        EXPECT_NEAR(areas->getNodes().front()->position.x, row.label.x, 1e-6) << "the areas node at (1, 2)";
        EXPECT_NEAR(areas->getNodes().front()->position.y, row.label.y, 1e-6);
        // Label points are floats, hence the wider tolerance than for the double node positions.
        EXPECT_NEAR(label->m_points[0].x, row.label.x, 1e-5);
        EXPECT_NEAR(label->m_points[0].y, row.label.y, 1e-5);
        // Compared exactly: the height must be left alone, not recomputed.
        EXPECT_EQ(label->m_points[0].z, 7.0f) << "labels keep their height";
        EXPECT_EQ(label->m_points[1].z, -1.0f);
        for (std::size_t i = 0; i < 2; ++i)
        {
            EXPECT_NEAR(sectionElement->m_v1[i].x, row.v1.x, 1e-5);
            EXPECT_NEAR(sectionElement->m_v1[i].y, row.v1.y, 1e-5);
            EXPECT_NEAR(sectionElement->m_v2[i].x, row.v2.x, 1e-5);
            EXPECT_NEAR(sectionElement->m_v2[i].y, row.v2.y, 1e-5);
        }
        EXPECT_NEAR(sectionElement->m_width, 0.4 * row.widthFactor, 1e-6);
        EXPECT_NEAR(sectionElement->m_lengthOffset, 0.1 * row.widthFactor, 1e-6);
        EXPECT_NEAR(sectionElement->m_widthOffset, 0.05 * row.widthFactor, 1e-6);
        const Vec bindAfter = bindMin();
        EXPECT_NEAR(bindAfter.x - bindBefore.x, row.bindShift.x, 1e-6);
        EXPECT_NEAR(bindAfter.y - bindBefore.y, row.bindShift.y, 1e-6);

        const std::vector<NodePtr> nodes = watched();
        EXPECT_FALSE(nodes[0]->isValid()) << "the lines node";
        EXPECT_FALSE(nodes[1]->isValid()) << "the elements-group node";
        for (std::size_t i = 2; i < nodes.size(); ++i)
            EXPECT_TRUE(nodes[i]->isValid()) << "downstream node " << i << " recomputes from the lines";
        ParameterMap after;
        ASSERT_TRUE(ci::get_param("transformation", given, after));
        std::string name;
        ci::get_param("__descriptor_name__", after, name);
        EXPECT_EQ(name, boost::any_cast<std::string>(row.transformation.at("__descriptor_name__")))
            << "the caller's map is not changed";
        // The equal size also catches a key added to the caller's map while its values were read.
        EXPECT_EQ(after.size(), row.transformation.size());
    }
}

TEST_F(Graph2DTransformerTest, ASectionWithoutNodesIsCentredByNothingAndStillInvalidated)
{
    // The section is empty but its nodes are settled first, so the invalid state below can only
    // come from the transform. With neither a selection nor a lines node there is no point to
    // centre on, yet the command counts as carried out, unlike the refused parameters of the next
    // test.
    settle();
    transform(project, 0, parameters(named("__center_to_selected_nodes__")), {});
    EXPECT_FALSE(graph.getConstructionLinesValidator(0)->isValid());
    EXPECT_FALSE(graph.getElementsGroupValidator(0, 0)->isValid());
    EXPECT_TRUE(lines->getNodes().empty());
}

TEST_F(Graph2DTransformerTest, UnusableParametersChangeAndInvalidateNothingAndAreLogged)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    ParameterMap noCentre = rotation(90, 0, 0);
    // A missing centre must be refused, not taken as the origin; that would move the node from (3,
    // 2) to (-2, 3).
    noCentre.erase("center");
    ParameterMap textAngle = rotation(90, 0, 0);
    textAngle["rotation"] = std::string("90");
    ParameterMap doubleShift = named("__traslation__");
    doubleShift["traslation"] = ci::math::vec2<double>(1, 1);
    // The factor -1e-10 is negative and tiny, so the limit has to be on the magnitude. A factor of
    // 0 would flatten the section onto a line.
    const std::pair<const char*, ParameterMap> rows[] = {
        {"scale 0", scaling(0, 1)},
        {"scale below 1e-9", scaling(1, -1e-10f)},
        {"NaN angle", rotation(nan, 0, 0)},
        {"infinite shift", translation(std::numeric_limits<float>::infinity(), 0)},
        {"NaN selection", named("__center_to_selected_nodes__")},
        {"missing centre", noCentre},
        {"angle as text", textAngle},
        {"shift of another type", doubleShift},
    };
    // Drawn once for all rows, since none of them may change anything. If one row did, the rows
    // after it would fail too.
    drawSection();
    for (const auto& [what, transformation] : rows)
    {
        SCOPED_TRACE(what);
        const std::string logBefore = errorLogText();
        // Passed with each row, but meant for the centring row, the one whose point comes from the
        // selection.
        const std::vector<Vec> selection{Vec(std::nan(""), 0)};
        transform(project, 0, parameters(transformation), selection);
        // Exact comparison, as an untouched position has no rounding.
        EXPECT_EQ(node->position, Vec(3, 2));
        EXPECT_EQ(sectionElement->m_width, 0.4);
        EXPECT_EQ(label->m_points[0].x, 1.0f);
        for (const NodePtr& n : watched())
            EXPECT_TRUE(n->isValid());
        EXPECT_GT(errorLogText().size(), logBefore.size()) << "a line in the error log";
    }

    // Any arithmetic angle is read, as the parameter reads convert it.
    ParameterMap intAngle = rotation(0, 0, 0);
    // An int here, where a float is usual: half a turn about the origin takes (3, 2) to (-3, -2).
    // The node is still at its drawn place because the rows above moved nothing.
    intAngle["rotation"] = 180;
    transform(project, 0, parameters(intAngle), {});
    EXPECT_NEAR(node->position.x, -3, 1e-5);
    EXPECT_NEAR(node->position.y, -2, 1e-5);
}

TEST_F(Graph2DTransformerTest, NoNameDoesNothingAndAnUnknownOneInvalidatesWithoutMoving)
{
    drawSection();
    const Vec bindBefore = bindMin();
    // Two ways to have no name: no "transformation" entry at all, and an entry that is empty. Both
    // leave the settled nodes valid.
    transform(project, 0, ParameterMap(), {});
    transform(project, 0, parameters(ParameterMap()), {});
    EXPECT_TRUE(graph.getConstructionLinesValidator(0)->isValid());

    // A name that is present but unknown takes another path: no coordinate changes, but the lines
    // and elements-group nodes are invalidated all the same.
    transform(project, 0, parameters(named("__shear__")), {});
    EXPECT_EQ(node->position, Vec(3, 2));
    EXPECT_EQ(bindMin(), bindBefore);
    EXPECT_FALSE(graph.getConstructionLinesValidator(0)->isValid());
    EXPECT_FALSE(graph.getElementsGroupValidator(0, 0)->isValid());
}

TEST(Graph2DTransformerDescriptorsTest, SixAlternativesOfOneParameterBuiltOnce)
{
    const ci::DescriptorList& list = getGraph2DTransformerParamDescriptors();
    // Equal addresses show that each call hands out the same list and not a fresh copy.
    EXPECT_EQ(&list, &getGraph2DTransformerParamDescriptors());
    // The order counts: the loop compares by index, and the checks at the end pick rotation, scale
    // and centring as entries 1, 2 and 5.
    const std::vector<std::pair<std::string, std::vector<std::string>>> expected = {
        {"__traslation__", {"traslation"}},
        {"__rotation__", {"rotation", "center"}},
        {"__scale__", {"scale", "center"}},
        {"__h_mirror__", {}},
        {"__v_mirror__", {}},
        {"__center_to_selected_nodes__", {}},
    };
    ASSERT_EQ(list.size(), expected.size());
    for (std::size_t i = 0; i < list.size(); ++i)
    {
        const ParameterMap& d = list[i];
        EXPECT_EQ(boost::any_cast<std::string>(d.at("__descriptor_name__")), expected[i].first);
        // All the alternatives bind to the same key, the one transform() reads, so choosing one
        // replaces another.
        EXPECT_EQ(boost::any_cast<std::string>(d.at("bind")), "transformation");
        EXPECT_EQ(boost::any_cast<std::string>(d.at("type")), "parameter_map");
        EXPECT_EQ(boost::any_cast<std::wstring>(d.at("name")), L"Transformation");
        // Casting to a const reference avoids copying the list; a value of another type throws and
        // fails the test.
        const auto& sub = boost::any_cast<const ci::DescriptorList&>(d.at("parameter_map"));
        ASSERT_EQ(sub.size(), expected[i].second.size());
        for (std::size_t k = 0; k < sub.size(); ++k)
            EXPECT_EQ(boost::any_cast<std::string>(sub[k].at("bind")), expected[i].second[k]);
    }
    const auto& rotationSub = boost::any_cast<const ci::DescriptorList&>(list[1].at("parameter_map"));
    EXPECT_EQ(boost::any_cast<std::string>(rotationSub[0].at("type")), "float");
    // The defaults of rotation and scale, 0 and (1, 1), are identities, so an unedited choice
    // moves nothing.
    EXPECT_EQ(boost::any_cast<float>(rotationSub[0].at("default")), 0.0f);
    EXPECT_EQ(boost::any_cast<std::wstring>(rotationSub[0].at("unit")), L"°");
    // Pins the absence of the key: the angle has no lower limit in its descriptor.
    EXPECT_EQ(rotationSub[0].count("min"), 0u);
    EXPECT_EQ(boost::any_cast<Vec2f>(rotationSub[1].at("max")), Vec2f(10, 10));
    const auto& scaleSub = boost::any_cast<const ci::DescriptorList&>(list[2].at("parameter_map"));
    EXPECT_EQ(boost::any_cast<Vec2f>(scaleSub[0].at("default")), Vec2f(1, 1));
    EXPECT_EQ(boost::any_cast<std::wstring>(scaleSub[0].at("unit")), L" ");
    EXPECT_EQ(boost::any_cast<std::wstring>(scaleSub[0].at("format")), L"%.4f");
    EXPECT_EQ(boost::any_cast<std::wstring>(list[5].at("type_name")), L"Center to selected nodes");
}

} // namespace section_transform_test
