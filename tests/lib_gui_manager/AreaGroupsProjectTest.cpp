// A node group hidden by the area editor in a project built by the validator
// graph, saved and read back into a graph of another project: the hidden
// areas stay out of the areas graph, the group reads as hidden, and showing
// it fills its areas again with their materials and edge materials.

#include "BoundaryEditorSection.h"
#include "Graph2DCyclicGUIManagerInst.h"
#include "Graph2DGroupsCyclesSyncValidatorInst.h"
#include "geometry/graph2D/Graph2DGroupsManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace area_groups_project_test
{

using gui_manager_test::BoundarySection;
using gui_manager_test::DrawnSection;
using AreasGraph = ci::geometry::AreasGraph2D;
using Editor = ci::geometry::AreasGUIManager;
using Sync = ci::geometry::AreasGroupsCyclesSyncValidator;
using Material = ci::heat_conduction_2d::Material;
using Vec = ci::math::vec2<double>;
using Vec3 = ci::math::vec3<double>;
using Graph = ci::heat_conduction_2d::ValidatorGraph2D;

// Segment materials, the kind put on edges, get a thickness of 0.01 and the others 0.2.
Material material(const std::wstring& name, Material::Type type = Material::Standard)
{
    Material m;
    m.m_strName = name;
    m.m_type = type;
    m.m_dThickness = type == Material::StandardSegment ? 0.01 : 0.2;
    return m;
}

// The parts of a project's first section the area editor works on.
struct Parts
{
    boost::shared_ptr<ci::geometry::LinesGraph2D> lines; // the drawing, with its node groups
    // The editor fills over these lines, not over the drawing; the node groups are made in the
    // drawing.
    boost::shared_ptr<ci::geometry::LinesGraph2D> pslgLines;
    boost::shared_ptr<AreasGraph> areas;
    boost::shared_ptr<Sync> sync;
    boost::shared_ptr<Editor> editor;

    // Takes the documents out of the graph's validators at index 0 and builds an editor of its own
    // over them. The graph must already be validated, or the areas and lines may not be up to
    // date.
    explicit Parts(const Graph& graph)
        : lines(DrawnSection::documentOf<ci::geometry::LinesGraph2D>(graph.getConstructionLinesValidator(0))),
          pslgLines(DrawnSection::documentOf<ci::geometry::LinesGraph2D>(
              graph.getPSLGConstructionLinesValidator(0))),
          areas(DrawnSection::documentOf<AreasGraph>(graph.getAreasValidator(0, 0))),
          sync(boost::dynamic_pointer_cast<Sync>(graph.getGroupsCyclesSyncValidator(0, 0)))
    {
        // gtest's fatal assertions cannot be used in a constructor, so a failed cast is only
        // reported here and the editor stays null. Tests must therefore assert the editor before
        // using it.
        EXPECT_TRUE(lines && pslgLines && areas && sync);
        if (pslgLines && areas && sync)
            editor = boost::make_shared<Editor>(nullptr, pslgLines, areas, boost::weak_ptr<Sync>(sync), 40);
    }

    std::vector<std::wstring> names() const
    {
        std::vector<std::wstring> out;
        for (const AreasGraph::Cycle* cycle : areas->getCycles())
            out.push_back(cycle->m_strName);
        // Sorted, so that expectations do not depend on index order. Holes are cycles of the graph
        // too, so their names are in the list.
        std::sort(out.begin(), out.end());
        return out;
    }
    AreasGraph::Cycle* named(const std::wstring& name) const
    {
        for (AreasGraph::Cycle* cycle : areas->getCycles())
            if (cycle->m_strName == name)
                return cycle;
        return nullptr;
    }
    // The material on the edge from a to b, on either side; empty when none.
    std::wstring edgeMaterial(const Vec& a, const Vec& b) const
    {
        for (const AreasGraph::Cycle* cycle : areas->getCycles())
            for (const AreasGraph::Arch* arch : cycle->getArches())
            {
                const Vec& p = arch->getNode1()->position;
                const Vec& q = arch->getNode2()->position;
                // Positions are compared exactly, which suits the whole-number corners used here.
                // An arch without a material does not end the search, because the arch on the
                // other side of the edge may have one.
                if (((p == a && q == b) || (p == b && q == a)) && arch->material)
                    return arch->material->m_strName;
            }
        return L"";
    }
};

TEST(AreaGroupsProjectTest, AHiddenGroupReadBackShowsAgainWithItsMaterials)
{
    DrawnSection section;
    // The inner square at 3..6 touches nothing, so the section has two regions: the ring between
    // the squares and the inside of the inner one.
    section.polygon({Vec(0, 0), Vec(10, 0), Vec(10, 10), Vec(0, 10)});
    section.polygon({Vec(3, 3), Vec(6, 3), Vec(6, 6), Vec(3, 6)});
    Graph& graph = section.graph();
    const auto drawing =
        DrawnSection::documentOf<ci::geometry::LinesGraph2D>(graph.getConstructionLinesValidator(0));
    int group = -1;
    // addNode with this tolerance finds the corner nodes already drawn. The group names just two
    // opposite corners of the outer square, yet hiding it below also takes away the area in the
    // inner square. The new group's id is returned in the last argument.
    ASSERT_TRUE(drawing->getGroupsManager()->group({drawing->addNode(Vec(0, 0), true, 1e-9)->getID(),
                                                    drawing->addNode(Vec(10, 10), true, 1e-9)->getID()},
                                                   Vec(0, 0), Vec(10, 10), group));
    // The group was added directly to the drawing, so its validator is told of the change, and the
    // areas are validated again before the editor looks at them.
    graph.getConstructionLinesValidator(0)->invalidate();
    ASSERT_TRUE(graph.getAreasValidator(0, 0)->validate());

    {
        Parts parts(graph);
        ASSERT_TRUE(parts.editor);
        parts.editor->startOperation(Editor::OperationFill);
        parts.editor->setCurrentCycleProperties(material(L"Insulation"), false);
        ASSERT_TRUE(parts.editor->OnMouseLeftDown(Vec3(4, 4, 0), 1e-3));
        parts.editor->setCurrentCycleProperties(material(L"Brick"), false);
        // The ring is filled second. Its area gets the inner square as a hole cycle, next to the
        // Insulation area already there.
        ASSERT_TRUE(parts.editor->OnMouseLeftDown(Vec3(1, 1, 0), 1e-3));
        AreasGraph::Cycle* brick = parts.named(L"Brick");
        ASSERT_NE(brick, nullptr);
        std::list<AreasGraph::Arch*> bottom;
        for (AreasGraph::Arch* arch : brick->getArches())
            if (arch->getNode1()->position.y == 0 && arch->getNode2()->position.y == 0)
                bottom.push_back(arch);
        ASSERT_EQ(bottom.size(), 1u);
        parts.editor->setArchesProperties(bottom, material(L"Layer", Material::StandardSegment));
        // Checked before hiding, so that the hidden state afterwards is known to come from
        // hideGroup.
        ASSERT_TRUE(parts.editor->isGroupVisible(group));

        parts.editor->hideGroup(group);
        EXPECT_FALSE(parts.editor->isGroupVisible(group));
        EXPECT_TRUE(parts.names().empty());
    }

    ci::AnySerializer<boost::archive::binary_oarchive>::init();
    ci::AnySerializer<ci::serialization::CheckedBinaryIArchive>::init();
    std::ostringstream out(std::ios::binary);
    {
        // The inner scope ends the archive before the stream's text is taken, as a Boost archive
        // may finish its output only on destruction. The no_header flag must be the same for
        // writing and reading, or the reader would look for a header that is not there.
        boost::archive::binary_oarchive archive(out, boost::archive::no_header);
        // The cast to const is for Boost.Serialization, which refuses at compile time to save
        // tracked objects through a non-const reference.
        archive << static_cast<const Graph&>(graph);
    }
    BoundarySection other;
    {
        std::istringstream in(out.str(), std::ios::binary);
        ci::serialization::CheckedBinaryIArchive archive(in, boost::archive::no_header);
        archive >> *other.graph;
    }
    // Brings the areas up to date from what was read, before the parts are taken from the graph.
    // Hidden areas must not reappear through this step.
    ASSERT_TRUE(other.graph->getAreasValidator(0, 0)->validate());

    Parts read(*other.graph);
    ASSERT_TRUE(read.editor);
    EXPECT_TRUE(read.names().empty()) << "hidden areas are not in the graph read back";
    // The id from the first project is used on the one read back, so the group's id has to survive
    // the round trip along with its hidden state.
    EXPECT_FALSE(read.editor->isGroupVisible(group));

    read.editor->unhideGroup(group);
    EXPECT_TRUE(read.editor->isGroupVisible(group));
    // The square, the ring's area and the square's hole (default material).
    EXPECT_EQ(read.names(), (std::vector<std::wstring>{L"Brick", L"Insulation", Material().m_strName}));
    const AreasGraph::Cycle* brick = read.named(L"Brick");
    ASSERT_NE(brick, nullptr);
    EXPECT_EQ(brick->getSubcycles().size(), 1u);
    // The edge material was set on the Brick area before it was hidden, so it must have been saved
    // with the hidden area and put back on the same edge.
    EXPECT_EQ(read.edgeMaterial(Vec(0, 0), Vec(10, 0)), L"Layer");

    // One undo takes back the whole showing: the areas leave the graph again and the group reads
    // as hidden.
    read.editor->undo();
    EXPECT_TRUE(read.names().empty());
    EXPECT_FALSE(read.editor->isGroupVisible(group));
}

} // namespace area_groups_project_test
