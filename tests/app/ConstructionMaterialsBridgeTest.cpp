// The construction-materials bridge without its panel, on real area editors
// over small graphs: the matching rules, the areas and edges collected, the
// order in which the sections take a material, setting parameters by name,
// dropping a deleted texture, undo and redo following the area under
// modification, and what an unattached bridge does.

#include "ConstructionMaterialsBridgeInst.h"
#include "MaterialsBridgeSection.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <list>
#include <string>
#include <vector>

namespace materials_bridge_test
{
namespace
{

using Bridge = Veltrin::ConstructionMaterialsBridge;

// Works on a copy, so the material passed in keeps its own texture ids.
Material textured(const Material& base, int library, int texture)
{
    Material m(base);
    m.m_iTextureLibraryID = library;
    m.m_iTextureID = texture;
    return m;
}

TEST(ConstructionMaterialsBridgeTest, MatchingRules)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    Material nanColour = brick();
    nanColour.m_color.y = nan;
    Material otherAlpha = brick();
    otherAlpha.m_color.w = 0.5f;
    Material renamedBrick = concrete();
    // Has the values of concrete under the name of brick, which separates matching by name from
    // matching by colour.
    renamedBrick.m_strName = L"Brick";
    Material halfTextured = textured(brick(), 2, -1);

    struct Case
    {
        const char* name;
        Material candidate;
        Material reference;
        bool sameName;
        bool sameColorTex;
    };
    // Matching by colour or texture is not symmetric, because the candidate decides what is
    // compared. A textured candidate is compared by its two ids and its colour is ignored. An
    // untextured one is compared by colour, even with a textured reference, so swapping brick and
    // textured brick changes the result from true to false.
    const std::vector<Case> cases = {
        {"the same material", brick(), brick(), true, true},
        {"other name and colour", brick(), concrete(), false, false},
        {"same name, other colour", renamedBrick, brick(), true, false},
        {"a name is not a prefix", material(L"Brick 2", brick().m_color), brick(), false, true},
        {"names differ in case", material(L"brick", brick().m_color), brick(), false, true},
        {"textured candidate, same ids, other colour", textured(concrete(), 1, 4), textured(brick(), 1, 4),
         false, true},
        {"textured candidate, other ids, same colour", textured(brick(), 1, 4), textured(brick(), 1, 5), true,
         false},
        {"textured candidate, untextured reference", textured(brick(), 1, 4), brick(), true, false},
        {"untextured candidate, textured reference of its colour", brick(), textured(brick(), 1, 4), true,
         true},
        {"one texture id alone is no texture", halfTextured, brick(), true, true},
        {"a NaN component never matches", nanColour, nanColour, true, false},
        {"alpha counts", otherAlpha, brick(), true, false},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(Bridge::sameNameMaterials(c.candidate, c.reference), c.sameName) << c.name;
        EXPECT_EQ(Bridge::sameColorTexMaterials(c.candidate, c.reference), c.sameColorTex) << c.name;
    }
}

TEST(ConstructionMaterialsBridgeTest, CollectsMatchingAreasAndEdgesInGraphOrder)
{
    MaterialsSection s("s");
    std::list<Cycle*> cycles;
    std::list<Arch*> arches;
    // The filter is called with each material of the graph as candidate and the brick as
    // reference. Areas and edges go into separate lists.
    Bridge::getFilteredCyclesAndArches(s.editor, cycles, arches, &Bridge::sameNameMaterials, brick());
    EXPECT_EQ(cycles, (std::list<Cycle*>{s.left, s.right}));
    // The edge is collected from an area that does not match itself.
    EXPECT_EQ(arches, (std::list<Arch*>{s.middleBottom}));

    // The lists must be emptied by the caller, otherwise the concrete area would be added behind
    // the results of the first call.
    cycles.clear();
    arches.clear();
    Bridge::getFilteredCyclesAndArches(s.editor, cycles, arches, &Bridge::sameColorTexMaterials, concrete());
    EXPECT_EQ(cycles, (std::list<Cycle*>{s.middle}));
    EXPECT_TRUE(arches.empty());

    // The lists are appended to; an editor of no kind adds nothing.
    Bridge::getFilteredCyclesAndArches(nullptr, cycles, arches, &Bridge::sameNameMaterials, brick());
    // Still the one concrete area of the call before: a null editor is accepted and leaves the
    // lists alone.
    EXPECT_EQ(cycles.size(), 1u);
}

TEST(ConstructionMaterialsBridgeTest, SameNameReachesOtherSectionsFirstOnlyWithEveryComponent)
{
    // Both sections write to the same log, which shows the order between them and not just the
    // number of records in each.
    std::vector<std::string> log;
    MaterialsSection current("current", &log);
    MaterialsSection other("other", &log);
    Bridge bridge(nullptr);
    bridge.setGraphManager(current.editor);
    bridge.setConnectedGraphManagers({other.editor});
    // Keeps the name Brick, so it matches the existing bricks, while the new conductivity shows
    // which of them received it.
    Material glazedBrick = brick();
    glazedBrick.m_conductivity = ci::math::vec3<double>(0.9, 0.9, 0.9);

    // With false the connected section is left out, although it has bricks of the same name.
    bridge.applyMaterialToSameNameMaterials(glazedBrick, false);
    EXPECT_EQ(log, (std::vector<std::string>{"current", "current"}));
    EXPECT_EQ(current.records(), 2u); // the areas, then the edges
    EXPECT_EQ(current.left->m_conductivity.x, 0.9);
    EXPECT_EQ(current.right->m_conductivity.x, 0.9);
    EXPECT_EQ(current.middleBottom->material->m_conductivity.x, 0.9);
    EXPECT_EQ(current.middle->m_conductivity.x, 0.7);
    EXPECT_EQ(other.records(), 0u);
    EXPECT_EQ(other.left->m_conductivity.x, 0.7);
    // Only a section whose materials changed loses its results; the connected one keeps them.
    EXPECT_FALSE(current.resultsValid());
    EXPECT_TRUE(other.resultsValid());

    log.clear();
    glazedBrick.m_conductivity = ci::math::vec3<double>(1.1, 1.1, 1.1);
    bridge.applyMaterialToSameNameMaterials(glazedBrick, true);
    // The connected section comes first and the current one last, each with one entry for its
    // areas and one for its edges.
    EXPECT_EQ(log, (std::vector<std::string>{"other", "other", "current", "current"}));
    EXPECT_EQ(other.records(), 2u);
    EXPECT_EQ(other.right->m_conductivity.x, 1.1);
    EXPECT_EQ(current.left->m_conductivity.x, 1.1);

    // Each step undoes on its own: first the edges, then the areas.
    current.editor->undo();
    // The edge is back at 0.9 while the areas still have 1.1, because areas and edges were
    // recorded as separate steps. A full return therefore takes two undos for each section.
    EXPECT_EQ(current.middleBottom->material->m_conductivity.x, 0.9);
    EXPECT_EQ(current.left->m_conductivity.x, 1.1);
    current.editor->undo();
    EXPECT_EQ(current.left->m_conductivity.x, 0.9);
}

TEST(ConstructionMaterialsBridgeTest, SameColourOrTextureApplies)
{
    MaterialsSection s("s");
    // The cast assigns only the Material part of the area. The rest of the area object, which the
    // editor works with, stays as it is.
    static_cast<Material&>(*s.right) = textured(concrete(), 1, 7);
    Bridge bridge(nullptr);
    bridge.setGraphManager(s.editor);
    // The reference carries the texture of the right area and the colour of
    // the middle one: the untextured middle matches by colour, the textured
    // right by its ids, the brick at the left by neither.
    Material insulation = textured(material(L"Insulation", concrete().m_color), 1, 7);
    bridge.applyMaterialToSameColorTexMaterials(insulation, false);
    EXPECT_EQ(s.names(), (std::vector<std::wstring>{L"Brick", L"Insulation", L"Insulation"}));
    // One record and not two: the edge still has the brick material, which does not match, and a
    // kind without matches adds no step.
    EXPECT_EQ(s.records(), 1u);
}

TEST(ConstructionMaterialsBridgeTest, ParametersByNameOnTheAttachedEditorOnly)
{
    MaterialsSection current("current");
    MaterialsSection other("other");
    Bridge bridge(nullptr);
    // Without an attached editor the call returns false instead of failing.
    EXPECT_FALSE(bridge.modifySameNameMaterials({{"name", std::wstring(L"Brick")}}));

    bridge.setGraphManager(current.editor);
    bridge.setConnectedGraphManagers({other.editor});
    // The name selects the materials and the other entries are the values to set. Fields that are
    // not listed, such as colour and thickness, keep what each material had.
    const ci::ParameterMap parameters = {
        {"name", std::wstring(L"Brick")}, {"conductivity_x", 0.45}, {"emissivity", 0.6}};
    EXPECT_TRUE(bridge.modifySameNameMaterials(parameters));
    EXPECT_EQ(current.records(), 2u);
    EXPECT_EQ(current.left->m_conductivity.x, 0.45);
    EXPECT_EQ(current.right->m_dEmissivity, 0.6);
    EXPECT_EQ(current.right->m_color, brick().m_color); // fields outside the map stay
    EXPECT_EQ(current.middleBottom->material->m_conductivity.x, 0.45);
    EXPECT_EQ(current.middleBottom->material->m_dThickness, 0.01);
    EXPECT_EQ(current.middle->m_conductivity.x, 0.7);
    // The connected editor also has bricks, but setting parameters by name does not reach it,
    // unlike applying a whole material with the flag set.
    EXPECT_EQ(other.records(), 0u);
    EXPECT_FALSE(current.resultsValid());

    // A name nobody uses changes nothing, and says so.
    EXPECT_FALSE(bridge.modifySameNameMaterials({{"name", std::wstring(L"Steel")}}));
    // Still the two records from before: without a match no empty undo step is added.
    EXPECT_EQ(current.records(), 2u);
}

TEST(ConstructionMaterialsBridgeTest, ADeletedTextureClearsTheHistoryOnlyWhenAnAreaUsedIt)
{
    MaterialsSection s("s");
    static_cast<Material&>(*s.middle) = textured(concrete(), 0, 3);
    Bridge bridge(nullptr);
    bridge.setGraphManager(s.editor);
    // Gives the history something to lose. Applying brick to bricks changes no value but still
    // records two steps, one for the areas and one for the edge.
    bridge.applyMaterialToSameNameMaterials(brick(), false);
    ASSERT_EQ(s.records(), 2u);

    // Texture and library id must both match: this call has the right library with another
    // texture, the next one the right texture id in another library.
    bridge.imageDeleted(0, 4);
    bridge.imageDeleted(1, 3);
    EXPECT_EQ(s.records(), 2u);
    EXPECT_EQ(s.middle->m_iTextureID, 3);

    // Now the area loses both ids and keeps its name, and the whole history goes, including the
    // two steps that had nothing to do with the texture.
    bridge.imageDeleted(0, 3);
    EXPECT_EQ(s.records(), 0u);
    EXPECT_EQ(s.middle->m_iTextureLibraryID, -1);
    EXPECT_EQ(s.middle->m_iTextureID, -1);
    EXPECT_EQ(s.middle->m_strName, L"Concrete");
}

TEST(ConstructionMaterialsBridgeTest, UndoTellsTheTabOnlyWhenTheAreaUnderModificationChanges)
{
    MaterialsSection s("s");
    Bridge bridge(nullptr);
    int notified = 0;
    // Set before the editor is attached, so the zero count checked below also shows that attaching
    // does not notify.
    bridge.m_dataModifiedCallback = [&notified] { ++notified; };
    bridge.setGraphManager(s.editor);
    EXPECT_FALSE(bridge.canUndo());

    // The erasure comes before the material change, so it is the second step to be undone. The
    // material change is a single step here, because only the middle area is concrete and the edge
    // is brick.
    s.editor->eraseCycle(s.right);
    bridge.applyMaterialToSameNameMaterials(concrete(), false);
    s.editor->startOperation(AreasGUIManager::OperationModify);
    // Set after both recorded steps, so the undos below run while an area is under modification.
    s.editor->setModifyingCycle(s.left);
    ASSERT_TRUE(bridge.canUndo());

    // Undoing the material change leaves the area under modification.
    bridge.undo();
    EXPECT_EQ(notified, 0);
    EXPECT_EQ(s.editor->getModifyingCycle(), s.left);
    EXPECT_EQ(s.middle->m_strName, L"Concrete");
    // Undoing the erasure brings the area back and ends the modification.
    bridge.undo();
    // The area under modification went from left to none, and that change triggers the callback,
    // not the undo as such.
    EXPECT_EQ(notified, 1);
    EXPECT_EQ(s.editor->getModifyingCycle(), nullptr);
    EXPECT_TRUE(bridge.canRedo());
    bridge.redo();
    // Redo erases the area again, but nothing was under modification before or after it, so the
    // count stays at 1.
    EXPECT_EQ(notified, 1);
}

TEST(ConstructionMaterialsBridgeTest, WithoutAnEditorNothingChanges)
{
    MaterialsSection s("s");
    Bridge bridge(nullptr);
    int notified = 0;
    bridge.m_dataModifiedCallback = [&notified] { ++notified; };
    // A connected editor alone is not enough: even with the flag for all sections set, the calls
    // below must not reach it while no editor is attached.
    bridge.setConnectedGraphManagers({s.editor});
    bridge.applyMaterialToSameNameMaterials(concrete(), true);
    bridge.applyMaterialToSameColorTexMaterials(concrete(), true);
    bridge.applyThicknessToAll();
    // These are the ids an area has once its texture is removed, so the call must not treat
    // untextured areas as users of a deleted texture.
    bridge.imageDeleted(-1, -1);
    bridge.materialModified();
    bridge.undo();
    bridge.redo();
    EXPECT_FALSE(bridge.modifySameNameMaterials({{"name", std::wstring(L"Brick")}}));
    EXPECT_FALSE(bridge.canUndo());
    EXPECT_FALSE(bridge.canRedo());
    EXPECT_EQ(s.names(), (std::vector<std::wstring>{L"Brick", L"Concrete", L"Brick"}));
    EXPECT_EQ(s.records(), 0u);
    EXPECT_EQ(notified, 0);
    EXPECT_TRUE(s.resultsValid());

    // Detaching lets the editor go: its history is out of the bridge's reach.
    bridge.setGraphManager(s.editor);
    // Leaves a step in the editor's history before detaching, so that there is something an undo
    // could wrongly reach.
    bridge.applyMaterialToSameNameMaterials(material(L"Brick", {0, 0, 1, 1}), false);
    bridge.setGraphManager(nullptr);
    EXPECT_FALSE(bridge.canUndo());
    bridge.undo();
    EXPECT_EQ(s.left->m_color, (ci::math::vec4<float>{0, 0, 1, 1}));
    // The history belongs to the editor and outlives the detachment: the colour stays as applied,
    // and the editor itself can still undo it.
    EXPECT_TRUE(s.editor->canUndo());
}

} // namespace
} // namespace materials_bridge_test
