// The 3D boundary editor on meshes made by the real boundary copy step: the
// click, the strip and the smooth-surface fill, expansion, the undo history
// (its depth, its restart after a regeneration, a removal and a swap), the
// removal hand-over, the eyedropper, and the morphology kept equal to a full
// computation through random edits.

#include "BoundaryMeshEditorScene.h"

#include "geometry/graph_extrusion/algorithm_validator/BoundaryGraphExtrusionMorphology.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace
{

using namespace boundary_mesh_test;

// Drives the 3D boundary editor over a scene of two boxes and compares the condition ids of its
// triangles before and after an edit, where -1 means unassigned. A test sets the current id first
// and then clicks a triangle; the click answers whether an id changed. Edits add steps to the undo
// history, while a regeneration, a removal or a swap leaves nothing to undo, since the older steps
// refer to another mesh or numbering. Triangles are found by the side they face, here along the x
// axis.
const Vec3 minusX(-1, 0, 0);
const Vec3 plusX(1, 0, 0);

bool contains(const std::vector<int>& list, int value)
{
    return std::find(list.begin(), list.end(), value) != list.end();
}

// The faces that take no conditions: with two standard boxes, the two copies
// of each face between them.
std::vector<int> innerFaces(const Scene& s)
{
    return s.faces([&](int t) { return !s.takesConditions(t); });
}

TEST(BoundaryGraphExtrusionGUIManagerTest, ClickAssignsOneFaceOnlyWhenItChanges)
{
    Scene s;
    const std::vector<int> wall = s.side(minusX);
    // The rows with an unusable id click wall.back(), which must not be the face that the first
    // rows assign.
    ASSERT_GE(wall.size(), 2u);
    ASSERT_FALSE(innerFaces(s).empty());
    const int face = wall.front();
    const int inner = innerFaces(s).front();

    // The rows share one scene and build on each other: the second repeats id 1 on the face that
    // the first row gave it. Ids run from 0 to 2 here, so 3 is just past the list and -1 just
    // before it.
    const struct
    {
        const char* what;
        int triangle;
        int id;
        bool changes;
    } cases[] = {
        {"an unassigned face", face, 1, true},
        {"the same face with the id it carries", face, 1, false},
        {"the same face with another id", face, 2, true},
        {"a face between the boxes", inner, 0, false},
        {"an id past the list", wall.back(), 3, false},
        {"no id", wall.back(), -1, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const std::vector<int> before = s.allIDs();
        const std::size_t history = s.editor->getUndoStack().getStack().size();
        s.editor->setCurrentBoundaryID(c.id);
        EXPECT_EQ(s.click(c.triangle), c.changes);
        std::vector<int> expected = before;
        if (c.changes)
            expected[static_cast<std::size_t>(c.triangle)] = c.id;
        EXPECT_EQ(s.allIDs(), expected);
        EXPECT_EQ(s.editor->getUndoStack().getStack().size(), history + (c.changes ? 1 : 0));
    }

    SCOPED_TRACE("an empty pick, and ids of no generation");
    // Id 0 is valid, so the two false answers below come from the picks: none at all, then one
    // index past the mesh and one negative.
    s.editor->setCurrentBoundaryID(0);
    s.editor->setPickedTriangleIDs({});
    EXPECT_FALSE(s.editor->assignBoundary(0, true));
    s.editor->setPickedTriangleIDs({1000000, -4});
    EXPECT_FALSE(s.editor->assignBoundary(0, true));
}

TEST(BoundaryGraphExtrusionGUIManagerTest, DoubleClickSpreadsOverTheSmoothSurfaceAfterTheClick)
{
    Scene s;
    const std::vector<int> wall = s.side(minusX);
    s.editor->setCurrentBoundaryID(2);
    ASSERT_TRUE(s.click(wall.front()));
    EXPECT_TRUE(s.editor->OnMouseLeftDClick(Vec3(), 0.0)) << "the seed carries 2 already and still spreads";
    for (std::size_t t = 0; t < s.mesh().triangles.size(); ++t)
        EXPECT_EQ(s.idOf(static_cast<int>(t)), contains(wall, static_cast<int>(t)) ? 2 : -1) << t;
    EXPECT_FALSE(s.editor->OnMouseLeftDClick(Vec3(), 0.0)) << "nothing left to change";

    SCOPED_TRACE("modes other than 1 ignore the double click");
    s.editor->startOperation(Editor::OperationAssignStrip);
    // Picked after startOperation, which clears the picks. Id 1, set next, differs from the 2 on
    // the wall, so the false answer comes from the mode and not from a lack of change.
    s.pick({wall.front()});
    s.editor->setCurrentBoundaryID(1);
    EXPECT_FALSE(s.editor->OnMouseLeftDClick(Vec3(), 0.0));
}

TEST(BoundaryGraphExtrusionGUIManagerTest, StripFillsTheConnectedFacesOfTheSeedsCondition)
{
    {
        SCOPED_TRACE("from an unassigned face: every face that takes conditions");
        Scene s;
        s.editor->setCurrentBoundaryID(1);
        ASSERT_TRUE(s.click(s.side(minusX).front(), Editor::OperationAssignStrip));
        // Unlike the double click, which stays on the flat wall, the strip turns round corners and
        // reaches both boxes from one face.
        for (std::size_t t = 0; t < s.mesh().triangles.size(); ++t)
            EXPECT_EQ(s.idOf(static_cast<int>(t)), s.takesConditions(static_cast<int>(t)) ? 1 : -1) << t;
    }
    {
        SCOPED_TRACE("stopping at the faces of an adiabatic box");
        Scene s(twoBoxes(Material::Adiabatic));
        const std::vector<int> right = s.side(plusX);
        ASSERT_FALSE(right.empty());
        s.editor->setCurrentBoundaryID(0);
        ASSERT_TRUE(s.click(right.front(), Editor::OperationAssignStrip));
        for (std::size_t t = 0; t < s.mesh().triangles.size(); ++t)
        {
            const auto& volumes = s.mesh().triangles[t].volume_indices;
            // A face is expected to change when it borders exactly one volume and that volume is
            // Standard. The size is tested first, so volumes[0] is read only where it exists.
            const bool ofB =
                volumes.size() == 1 &&
                s.mesh().volumes[static_cast<std::size_t>(volumes[0])].data.m_type == Material::Standard;
            EXPECT_EQ(s.idOf(static_cast<int>(t)), ofB ? 0 : -1) << t;
        }
    }
    {
        SCOPED_TRACE("from an assigned face: only the faces of its condition");
        Scene s;
        const std::vector<int> left = s.side(minusX);
        // The wall carries 0 and its neighbours -1, so matching the seed's id is what confines the
        // strip to the wall.
        s.setIDs(left, 0);
        s.editor->setCurrentBoundaryID(2);
        ASSERT_TRUE(s.click(left.front(), Editor::OperationAssignStrip));
        for (std::size_t t = 0; t < s.mesh().triangles.size(); ++t)
            EXPECT_EQ(s.idOf(static_cast<int>(t)), contains(left, static_cast<int>(t)) ? 2 : -1) << t;
    }
}

TEST(BoundaryGraphExtrusionGUIManagerTest, ExpansionFillsPatchesFromAnAssignedNeighbour)
{
    {
        SCOPED_TRACE("no assigned neighbour: nothing changes, still true and one undo step");
        Scene s;
        const std::size_t history = s.editor->getUndoStack().getStack().size();
        // The answer is true although no id changes, so unlike a click's answer it does not tell
        // whether a face was filled.
        EXPECT_TRUE(s.editor->expandBoundaries(true));
        EXPECT_EQ(s.allIDs(), std::vector<int>(s.mesh().triangles.size(), -1));
        EXPECT_EQ(s.editor->getUndoStack().getStack().size(), history + 1);
    }
    {
        SCOPED_TRACE("a patch between two conditions takes one of them whole");
        Scene s;
        const std::vector<int> left = s.side(minusX);
        const std::vector<int> right = s.side(plusX);
        s.setIDs(left, 0);
        s.setIDs(right, 1);
        EXPECT_TRUE(s.editor->expandBoundaries(false));
        // -2 is no id and marks that no free face has been seen yet. The first free face sets the
        // value and the later ones must repeat it, which shows that the patch was not split
        // between the two conditions.
        int taken = -2;
        for (std::size_t t = 0; t < s.mesh().triangles.size(); ++t)
        {
            const int ti = static_cast<int>(t);
            if (!s.takesConditions(ti))
                EXPECT_EQ(s.idOf(ti), -1) << t;
            else if (contains(left, ti))
                EXPECT_EQ(s.idOf(ti), 0);
            else if (contains(right, ti))
                EXPECT_EQ(s.idOf(ti), 1);
            else
            {
                if (taken == -2)
                    taken = s.idOf(ti);
                EXPECT_EQ(s.idOf(ti), taken) << t;
            }
        }
        // Either condition may win. The check also fails for -1, a patch left unassigned, and for
        // -2, no free face at all.
        EXPECT_TRUE(taken == 0 || taken == 1) << taken;
    }
}

TEST(BoundaryGraphExtrusionGUIManagerTest, DepthFortyKeepsThirtyNineUndos)
{
    Scene s;
    const int face = s.side(minusX).front();
    std::vector<std::vector<int>> states{s.allIDs()};
    for (int edit = 0; edit < 45; ++edit)
    {
        // The ids alternate because a click with the id a face already carries records nothing;
        // this way 45 clicks give 45 steps.
        s.editor->setCurrentBoundaryID(edit % 2);
        ASSERT_TRUE(s.click(face));
        states.push_back(s.allIDs());
    }
    int undos = 0;
    while (s.editor->canUndo())
    {
        s.editor->undo();
        ++undos;
    }
    // states holds 46 entries, 0 to 45. A depth of 40 keeps the last 40 of them, 6 to 45, and
    // going from 45 back to 6 takes 39 undos.
    EXPECT_EQ(undos, 39);
    EXPECT_EQ(s.allIDs(), states[6]);
    s.editor->undo();
    EXPECT_EQ(s.allIDs(), states[6]) << "an undo that cannot move changes nothing";
    ASSERT_TRUE(s.editor->canRedo());
    s.editor->redo();
    EXPECT_EQ(s.allIDs(), states[7]);
}

TEST(BoundaryGraphExtrusionGUIManagerTest, RegenerationRestartsTheHistory)
{
    Scene s;
    const std::vector<int> wall = s.side(minusX);
    s.editor->setCurrentBoundaryID(1);
    ASSERT_TRUE(s.click(wall.front()));
    ASSERT_TRUE(s.editor->canUndo());

    s.reextrude(0.306);
    EXPECT_FALSE(s.editor->canUndo()) << "the copy step's notifier restarted the history";
    EXPECT_TRUE(s.data().isInvalid());
    const std::vector<int> extruded = s.allIDs();
    EXPECT_GE(std::count(extruded.begin(), extruded.end(), 1), 1) << "the assignment survived";

    // The indices in wall belong to the mesh before the regeneration, so the side is looked up
    // again.
    const std::vector<int> newWall = s.side(minusX);
    s.editor->setCurrentBoundaryID(2);
    ASSERT_TRUE(s.click(newWall.back()));
    ASSERT_TRUE(s.editor->canUndo());
    s.editor->undo();
    // The restarted history begins with the ids as the copy step left them, so undo stops there
    // and does not reach back to the old mesh.
    EXPECT_EQ(s.allIDs(), extruded);
    EXPECT_FALSE(s.editor->canUndo());
}

TEST(BoundaryGraphExtrusionGUIManagerTest, RemovingAConditionHandsItsFacesToThePreviousOne)
{
    const struct
    {
        int removed;
        std::vector<int> after; // the ids of faces that carried 0, 1, 2, 3
    } cases[] = {
        {0, {-1, 0, 1, 2}},
        {2, {0, 1, 1, 2}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.removed);
        Scene s(twoBoxes(), 4);
        const std::vector<int> faces = s.side(minusX);
        const std::vector<int> others = s.side(plusX);
        ASSERT_GE(faces.size() + others.size(), 4u);
        std::vector<int> chosen{faces[0], faces[1], others[0], others[1]};
        for (int id = 0; id < 4; ++id)
        {
            s.editor->setCurrentBoundaryID(id);
            ASSERT_TRUE(s.click(chosen[static_cast<std::size_t>(id)]));
        }
        ASSERT_TRUE(s.editor->canUndo());
        // Ids from the removed one upwards drop by one: removing 2 turns 0, 1, 2, 3 into 0, 1, 1,
        // 2, so the face of condition 2 joins condition 1. Condition 0 has no previous one to hand
        // over to, and the same step down gives -1, unassigned.
        s.editor->removeBoundary(c.removed);
        EXPECT_EQ(s.ids(chosen), c.after);
        EXPECT_EQ(s.editor->getNumBoundaries(), 3);
        EXPECT_FALSE(s.editor->canUndo()) << "the snapshots name the old ids";
        EXPECT_TRUE(s.data().isInvalid());
    }
}

TEST(BoundaryGraphExtrusionGUIManagerTest, SwapThenUndoKeepsFacesOnTheirConditions)
{
    Scene s;
    const std::vector<int> wall = s.side(minusX);
    s.editor->setCurrentBoundaryID(0);
    ASSERT_TRUE(s.click(wall[0]));
    s.editor->setCurrentBoundaryID(1);
    ASSERT_TRUE(s.click(wall[1]));
    s.editor->swapBoundariesID(0, 1);
    EXPECT_EQ(s.ids({wall[0], wall[1]}), (std::vector<int>{1, 0}));
    s.editor->undo();
    EXPECT_EQ(s.ids({wall[0], wall[1]}), (std::vector<int>{1, 0})) << "nothing to undo after a swap";
    std::wstring name;
    // wall[0] now has id 1, and the condition named c0 has moved to place 1 with it. An undo that
    // restored only the ids would put the face on c1.
    ci::get_param("name", s.editor->getBoundary(s.idOf(wall[0])), name);
    EXPECT_EQ(name, L"c0") << "the face still carries the condition it was given";
}

TEST(BoundaryGraphExtrusionGUIManagerTest, EyedropperReportsThePickedFacesCondition)
{
    Scene s;
    const std::vector<int> wall = s.side(minusX);
    s.setIDs({wall[1]}, 2);
    std::vector<int> reported;
    s.editor->setEyedropperNotifier([&reported](int id) { reported.push_back(id); });
    const std::vector<int> before = s.allIDs();
    EXPECT_FALSE(s.click(wall[0], Editor::OperationEyedropper));
    EXPECT_FALSE(s.click(wall[1], Editor::OperationEyedropper));
    // Both clicks return false because a pick changes no face, even when it reports an id. An
    // unassigned face is reported too, as -1.
    EXPECT_EQ(reported, (std::vector<int>{-1, 2}));
    EXPECT_EQ(s.allIDs(), before);

    s.editor->setEyedropperNotifier({});
    EXPECT_FALSE(s.click(wall[0], Editor::OperationEyedropper)) << "no notifier: nothing to report";
}

TEST(BoundaryGraphExtrusionGUIManagerTest, ClearUnassignsEverythingAsOneUndoStep)
{
    Scene s;
    s.editor->setCurrentBoundaryID(1);
    ASSERT_TRUE(s.click(s.side(minusX).front(), Editor::OperationAssignStrip));
    const std::vector<int> assigned = s.allIDs();
    int notified = 0;
    // Added after the strip, so the count of 1 belongs to the clear alone.
    s.editor->addGeometryChangeNotifier([&notified] { ++notified; });
    s.editor->clearAssignedBoundaries();
    EXPECT_EQ(s.allIDs(), std::vector<int>(s.mesh().triangles.size(), -1));
    EXPECT_EQ(notified, 1);
    s.editor->undo();
    EXPECT_EQ(s.allIDs(), assigned);
}

// The morphology's tables, cell by cell, against a full computation of the
// same ids.
void expectFullMorphology(const Scene& s, int conditions)
{
    ci::geometry::BoundaryGraphExtrusionMorphology fresh(s.pipeline.copy->mesh);
    fresh.validate();
    const auto& kept = *s.editor->getBoundaryMorphology();
    ASSERT_TRUE(kept.isValidated());
    for (int i = 0; i < conditions; ++i)
    {
        EXPECT_EQ(kept.getUsageCount(i), fresh.getUsageCount(i)) << "usage of " << i;
        // Ordered pairs are compared, i with itself included and both i-j and j-i, so a table
        // updated on one side only is found.
        for (int j = 0; j < conditions; ++j)
            EXPECT_EQ(kept.getNeighbourCount(i, j), fresh.getNeighbourCount(i, j)) << i << "-" << j;
    }
}

TEST(BoundaryGraphExtrusionGUIManagerTest, MorphologyAfterRandomEditsEqualsAFullComputation)
{
    Scene s(twoBoxes(), 4);
    const int triangles = static_cast<int>(s.mesh().triangles.size());
    // The fixed seed repeats the same run with one standard library, but the distributions may
    // draw other values with another, so a failing step number need not carry over.
    std::mt19937 random(208);
    std::uniform_int_distribution<int> face(0, triangles - 1);
    std::uniform_int_distribution<int> condition(0, 3);
    // Cases 0 and 1 both click, so a click comes up twice as often as each other operation.
    std::uniform_int_distribution<int> operation(0, 5);
    s.editor->getBoundaryMorphology()->validate();
    int incremental = 0;
    for (int step = 0; step < 200; ++step)
    {
        SCOPED_TRACE(step);
        s.editor->setCurrentBoundaryID(condition(random));
        const int op = operation(random);
        // Read before the edit, as the edit itself may change it. On average one step in six is an
        // expansion and is not counted, so with tables that stay validated about 167 of the 200
        // steps count, well over the 100 asked for at the end.
        const bool validBefore = s.editor->getBoundaryMorphology()->isValidated();
        switch (op)
        {
        case 0:
        case 1:
            s.click(face(random));
            break;
        case 2:
            s.click(face(random), Editor::OperationAssignStrip);
            break;
        case 3:
            s.editor->startOperation(Editor::OperationAssign);
            s.pick({face(random)});
            s.editor->OnMouseLeftDClick(Vec3(), 0.0);
            break;
        case 4:
            s.editor->swapBoundariesID(condition(random), condition(random));
            break;
        default:
            // Unassign a few faces so that expansion has patches to fill.
            s.setIDs({face(random), face(random), face(random)}, -1);
            s.editor->getBoundaryMorphology()->validate();
            s.editor->expandBoundaries(true);
            break;
        }
        if (validBefore && op != 5)
            ++incremental;
        // Completes the tables if the edit left them out of date, since the comparison requires
        // validated ones.
        s.editor->getBoundaryMorphology()->validate();
        expectFullMorphology(s, 4);
    }
    EXPECT_GT(incremental, 100) << "the edits went through the incremental update";
}

TEST(BoundaryGraphExtrusionGUIManagerTest, FindMaterialTriesTheVolumesInOrder)
{
    Scene s;
    ASSERT_EQ(s.mesh().volumes.size(), 2u);
    Material found;
    EXPECT_FALSE(s.editor->findMaterial(L"masonry", L"brick", found)) << "no volume names a family";
    for (std::size_t v = 0; v < 2; ++v)
    {
        auto& material = s.mesh().volumes[v].data;
        material.m_additionalParameters["family"] = std::wstring(L"masonry");
        material.m_additionalParameters["kind"] = std::wstring(L"brick");
        // Both volumes match the query and differ only in name, so the name tells which one was
        // tried first.
        material.m_strName = v == 0 ? L"first" : L"second";
    }
    ASSERT_TRUE(s.editor->findMaterial(L"masonry", L"brick", found));
    EXPECT_EQ(found.m_strName, L"first");
    // The family matches and the kind does not: both have to agree.
    EXPECT_FALSE(s.editor->findMaterial(L"masonry", L"block", found));
}

TEST(BoundaryGraphExtrusionGUIManagerTest, FixedAnswersOfTheInterface)
{
    Scene s;
    EXPECT_EQ(s.editor->findTriangle(Vec3(0.1, 0.1, 0.1), 1.0, 0), -1);
    EXPECT_EQ(s.editor->getSelection(), nullptr);
    EXPECT_TRUE(s.editor->getOperationGUIPositions().empty());
    // Without this pick the list would be empty anyway, and the check after startOperation would
    // prove nothing.
    s.pick({s.side(minusX).front()});
    s.editor->startOperation(Editor::OperationAssign);
    EXPECT_TRUE(s.editor->getPickedTriangleIDs().empty()) << "starting an operation forgets the picks";
    EXPECT_THROW(Editor(nullptr, nullptr, s.dictionary, {}, {}, {}, {}, 40), std::invalid_argument);
}

} // namespace
