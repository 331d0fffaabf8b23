// Placement of the section stack: the matrices of the bottom and top faces,
// checked against hand-computed points and against an independent product in
// Eigen of the factors S = T K Rz Ry Rx and E = T(0, 0, e) T K Rz Ry Rx.

#include "Graph2DCyclicInst.h"

#include "geometry/graph_extrusion/GraphExtrusion.h"
#include "geometry/graph_extrusion/GraphExtrusionInput.h"
#include "geometry/graph_extrusion/GraphExtrusionPlacement.h"
#include "parameter/Descriptors.h"

#include <Eigen/Geometry>
#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <cmath>
#include <vector>

namespace
{

using ci::ParameterMap;
using ci::geometry::Graph2DBase;
using ci::geometry::GraphExtrusion;
using ci::geometry::GraphExtrusionInput;
using Matrix = ci::math::matrix4x4<double>;
using Point = ci::math::vec3<double>;

// Compares the face matrices of a placed section stack with points worked out by hand and with
// products built in Eigen. A test fills a Placed fixture, runs the placement and reads the
// matrices from the record, where section i has its bottom at index 2 i and its top at 2 i + 1.
// The Eigen helpers rebuild the factors one at a time, so an error in order, sign or unit shows as
// a differing element. They use this single-precision pi because the placement does.
constexpr double pi32 = 3.1415927410125732;

// The rounded pi is about 8.7e-8 larger than the double one. Using M_PI here would put that error,
// scaled by the angle, into the expected values, far above the 1e-12 tolerance of expectMatrix.
double radians(double degrees)
{
    return degrees * pi32 / 180.0;
}

// Fills in the seven defaults, then writes the given values over them. A key outside the
// descriptors, such as "tz", is added as an eighth entry.
ParameterMap transformation(std::initializer_list<std::pair<const char*, double>> values)
{
    ParameterMap map;
    ci::makeDefault(map, ci::ParameterMapVector(GraphExtrusionInput::getTransformationDescriptors()), false, true);
    for (const auto& [key, value] : values)
        map[key] = value;
    return map;
}

Eigen::Matrix4d translation(double x, double y, double z)
{
    Eigen::Matrix4d t = Eigen::Matrix4d::Identity();
    // The offset goes into the last column because these matrices multiply column vectors.
    t.block<3, 1>(0, 3) = Eigen::Vector3d(x, y, z);
    return t;
}

Eigen::Matrix4d rotation(const Eigen::Vector3d& axis, double degrees)
{
    Eigen::Matrix4d r = Eigen::Matrix4d::Identity();
    r.topLeftCorner<3, 3>() = Eigen::AngleAxisd(radians(degrees), axis).toRotationMatrix();
    return r;
}

// Both skews change z alone: z grows by x tan(skew_z) and y tan(skew_zx). With skew_z at 45
// degrees the point (1, 0, 0) goes to (1, 0, 1).
Eigen::Matrix4d skew(double zxDegrees, double zDegrees)
{
    Eigen::Matrix4d k = Eigen::Matrix4d::Identity();
    k(2, 0) = std::tan(radians(zDegrees));
    k(2, 1) = std::tan(radians(zxDegrees));
    return k;
}

// T K Rz Ry Rx of a transformation map, all factors applied.
Eigen::Matrix4d fullProduct(const ParameterMap& t, double tz)
{
    // Uses at(), so the map must hold all the keys read here; maps from transformation() do. The
    // rightmost factor acts first: rotations about x, y and z, then the skew, then the shift.
    const auto v = [&t](const char* key) { return boost::any_cast<double>(t.at(key)); };
    return translation(v("tx"), v("ty"), tz) * skew(v("skew_zx"), v("skew_z")) *
           rotation(Eigen::Vector3d::UnitZ(), v("gamma")) * rotation(Eigen::Vector3d::UnitY(), v("beta")) *
           rotation(Eigen::Vector3d::UnitX(), v("alpha"));
}

void expectMatrix(const Matrix& actual, const Eigen::Matrix4d& expected, const char* what)
{
    // Eigen stores columns one after another by default, and the tested matrix has the same
    // layout, so element k is row k % 4 of column k / 4 in both.
    for (int k = 0; k < 16; ++k)
        EXPECT_NEAR(actual[k], expected.data()[k], 1e-12) << what << ", element " << k;
}

void expectPoint(const Point& actual, const Point& expected, double tolerance, const char* what)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

// A fresh stack, two empty graphs with ids 0 and 1, and the record that receives the result. Tests
// edit the stack first and then call place().
struct Placed
{
    boost::shared_ptr<GraphExtrusionInput> stack = boost::make_shared<GraphExtrusionInput>();
    std::vector<boost::shared_ptr<Graph2DBase>> graphs{boost::make_shared<ci::geometry::AreasGraph2D>(),
                                                       boost::make_shared<ci::geometry::AreasGraph2D>()};
    boost::shared_ptr<GraphExtrusion> record = boost::make_shared<GraphExtrusion>();

    // Runs the placement with an empty transform function. The returned reference points into the
    // record, so it is valid while the fixture lives and shows the result of the latest placement.
    const std::vector<Matrix>& place()
    {
        EXPECT_TRUE(ci::geometry::generateGraphExtrusion(graphs, stack, record, {}));
        return record->getTransformations();
    }
};

TEST(GraphExtrusionPlacementTest, EmptyStackAndDefaultSectionsArePlainLifts)
{
    Placed empty;
    EXPECT_TRUE(empty.place().empty());
    EXPECT_TRUE(empty.record->getGraphs().empty());

    Placed two;
    two.stack->insertGraphID(0, 0);
    two.stack->insertGraphID(1, 1);
    ParameterMap deeper = two.stack->getGraphParams(1);
    // The sections are 0.1 (the default) and 0.2 deep, so the faces lie at 0, 0.1, 0.1 and 0.3:
    // the second section starts where the first one ends.
    deeper["extrusion"] = 0.2;
    two.stack->setGraphParams(1, deeper);
    const auto& m = two.place();
    ASSERT_EQ(m.size(), 4u);
    expectMatrix(m[0], Eigen::Matrix4d::Identity(), "bottom of 0");
    expectMatrix(m[1], translation(0, 0, 0.1), "top of 0");
    expectMatrix(m[2], translation(0, 0, 0.1), "bottom of 1");
    expectMatrix(m[3], translation(0, 0, 0.3), "top of 1");
    ASSERT_EQ(two.record->getGraphs().size(), 2u);
    EXPECT_EQ(two.record->getGraphs()[1], two.graphs[1]) << "no transform: the graphs themselves";
}

TEST(GraphExtrusionPlacementTest, ExamplesOfSingleParameters)
{
    // One stack of a single section per case: face 0 is the bottom and 1 the top, and the point
    // "in" must be mapped to "out".
    struct Case
    {
        const char* what;
        ParameterMap start;
        ParameterMap end;
        bool detached;
        int face;
        Point in;
        Point out;
    };
    // A start shift also moves the top, because the top matrix is chained onto the bottom one. An
    // end rotation shows at the top, and "tz" counts for a detached section but is ignored for an
    // attached one.
    const Case cases[] = {
        {"start tx, bottom", transformation({{"tx", 1.0}}), transformation({}), false, 0, {0, 0, 0}, {1, 0, 0}},
        {"start tx, top", transformation({{"tx", 1.0}}), transformation({}), false, 1, {0, 0, 0}, {1, 0, 0.1}},
        {"end gamma 90", transformation({}), transformation({{"gamma", 90.0}}), false, 1, {1, 0, 0}, {0, 1, 0.1}},
        {"skew_z 45", transformation({{"skew_z", 45.0}}), transformation({}), false, 0, {1, 0, 0}, {1, 0, 1}},
        {"tz attached", transformation({{"tz", 0.5}}), transformation({}), false, 0, {0, 0, 0}, {0, 0, 0}},
        {"tz detached", transformation({{"tz", 0.5}}), transformation({}), true, 0, {0, 0, 0}, {0, 0, 0.5}},
    };
    for (const Case& c : cases)
    {
        Placed p;
        p.stack->insertGraphID(0, 0);
        if (c.detached)
        {
            ParameterMap section = p.stack->getGraphParams(0);
            section["detached"] = true;
            p.stack->setGraphParams(0, section);
        }
        p.stack->setStartTransformationParams(0, c.start);
        p.stack->setEndTransformationParams(0, c.end);
        const auto& m = p.place();
        // Stops before m[c.face] could read past the end of a short result.
        ASSERT_EQ(m.size(), 2u) << c.what;
        // The wider tolerance absorbs the rounded pi: at 90 degrees the cosine is about -4.4e-8
        // rather than 0.
        expectPoint(m[c.face].transform(c.in), c.out, 1e-7, c.what);
    }
}

TEST(GraphExtrusionPlacementTest, AnglesUseSinglePrecisionPi)
{
    Matrix m;
    // The section map is empty, so the call also has to work without an "extrusion" entry.
    ci::geometry::generateGraphExtrusionEndMatrix(ParameterMap(), transformation({{"gamma", 180.0}}), m, 0);
    // Element 1 is row 1 of column 0, the sine of gamma. With a double-precision pi it would be
    // about 1.2e-16, so the size of this value tells the two constants apart.
    EXPECT_FLOAT_EQ(m[1], -8.742278e-8f) << "sin of the single-precision pi";
    EXPECT_NE(m[1], std::sin(M_PI));
}

TEST(GraphExtrusionPlacementTest, EveryParameterSetMatchesTheFactorProduct)
{
    // All seven values are non-zero and differ in size, so a dropped factor or a changed order
    // cannot cancel out. The second set does the same for the other faces.
    const ParameterMap all = transformation(
        {{"tx", 0.3}, {"ty", -0.2}, {"alpha", 12.0}, {"beta", -7.0}, {"gamma", 33.0}, {"skew_zx", 4.0}, {"skew_z", -9.0}});
    const ParameterMap other = transformation(
        {{"tx", -0.1}, {"ty", 0.4}, {"alpha", -5.0}, {"beta", 3.0}, {"gamma", -20.0}, {"skew_zx", -2.0}, {"skew_z", 6.0}});
    ParameterMap section;
    section["extrusion"] = 0.25;

    Matrix start;
    ci::geometry::generateGraphExtrusionStartMatrix(section, all, start, 0);
    expectMatrix(start, fullProduct(all, 0.0), "start of section 0");

    Matrix attached;
    // The last argument is the section index. Above the first section an attached start matrix
    // keeps the in-plane shift and the rotation about z, while the tilts and skews of the same map
    // are left out.
    ci::geometry::generateGraphExtrusionStartMatrix(section, all, attached, 1);
    expectMatrix(attached, translation(0.3, -0.2, 0) * rotation(Eigen::Vector3d::UnitZ(), 33.0),
                 "start of an attached section above the first: only Rz");

    Matrix end;
    ci::geometry::generateGraphExtrusionEndMatrix(section, all, end, 0);
    // The lift by the depth is the leftmost factor, so it runs along the section's own z axis and
    // is not tilted by the end rotation.
    expectMatrix(end, translation(0, 0, 0.25) * fullProduct(all, 0.0), "end");

    // The chain of a two-section stack: C0 = S, C1 = S E0, C2 = C1, C3 = C1 E1.
    Placed p;
    p.stack->insertGraphID(1, 0);
    p.stack->insertGraphID(0, 1);
    // Replaces the map of section 0 by one of depth 0.25; section 1 keeps the default 0.1 used in
    // the last product below.
    p.stack->setGraphParams(0, section);
    p.stack->setStartTransformationParams(0, other);
    p.stack->setEndTransformationParams(0, all);
    p.stack->setEndTransformationParams(1, other);
    const auto& m = p.place();
    ASSERT_EQ(m.size(), 4u);
    const Eigen::Matrix4d s = fullProduct(other, 0.0);
    // The top is expressed in the frame of the tilted bottom, so s stands on the left and the
    // section's own factors follow.
    const Eigen::Matrix4d top0 = s * translation(0, 0, 0.25) * fullProduct(all, 0.0);
    expectMatrix(m[0], s, "bottom of 0");
    expectMatrix(m[1], top0, "top of 0");
    // The start map of section 1 equals the end map of section 0 through the tie, yet the bottom
    // of section 1 is exactly top0: the junction is applied once.
    expectMatrix(m[2], top0, "bottom of 1");
    expectMatrix(m[3], top0 * translation(0, 0, 0.1) * fullProduct(other, 0.0), "top of 1");
    EXPECT_EQ(p.record->getGraphs()[0], p.graphs[1]) << "graph id 1 first";
}

TEST(GraphExtrusionPlacementTest, TransformIsCalledPerSectionWithItsInPlanePlacement)
{
    Placed p;
    p.stack->insertGraphID(0, 0);
    p.stack->insertGraphID(1, 1);
    ParameterMap section = p.stack->getGraphParams(1);
    section["s_gamma"] = 30.0;
    section["s_tx"] = 0.5;
    section["s_ty"] = -0.25;
    p.stack->setGraphParams(1, section);

    std::vector<Matrix> seen;
    const auto copy = boost::make_shared<ci::geometry::AreasGraph2D>();
    // Records the matrix of each call and returns the same replacement graph, so the test can see
    // both what was asked for and whether the answer was used.
    const auto transform = [&seen, &copy](const boost::shared_ptr<const Graph2DBase>&, const Matrix& m) {
        seen.push_back(m);
        return boost::shared_ptr<Graph2DBase>(copy);
    };
    ASSERT_TRUE(ci::geometry::generateGraphExtrusion(p.graphs, p.stack, p.record, transform));
    ASSERT_EQ(seen.size(), 2u);
    // A section without in-plane values still gets its call, with the identity.
    expectMatrix(seen[0], Eigen::Matrix4d::Identity(), "section 0");
    // The graph is first turned by 30 degrees about its origin and then shifted, so the shift
    // itself is not rotated.
    expectMatrix(seen[1], translation(0.5, -0.25, 0) * rotation(Eigen::Vector3d::UnitZ(), 30.0), "section 1");
    EXPECT_EQ(p.record->getGraphs()[1], copy);
}

TEST(GraphExtrusionPlacementTest, AGraphIdWithoutGraphPlacesNothing)
{
    Placed p;
    p.stack->insertGraphID(0, 0);
    // A successful run comes first so that the record holds something; otherwise the empty lists
    // at the end would prove nothing.
    p.place();
    ASSERT_EQ(p.record->getTransformations().size(), 2u);
    // With two graphs the valid ids are 0 and 1. The stack accepts id 2, since it does not know
    // the graphs, and the placement is where it fails, clearing the previous result as well.
    p.stack->insertGraphID(2, 1);
    EXPECT_FALSE(ci::geometry::generateGraphExtrusion(p.graphs, p.stack, p.record, {}));
    EXPECT_TRUE(p.record->getGraphs().empty());
    EXPECT_TRUE(p.record->getTransformations().empty());
}

} // namespace
