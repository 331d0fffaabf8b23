// The project merger on two documents built in code (MergerTestSupport.h)
// with the real lines and areas editors: tracking the user's drag of the
// inserted lines, the insertion itself, elements groups, regions, segment
// materials, labels, views, settings, and what a failing or abandoned merge
// leaves behind.

#include "MergerTestSupport.h"

#include "Translation.h"
#include "image/gl/ImageLibraryOGL.h"
#include "parameter/ParameterComparison.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <stdexcept>

namespace Veltrin::merger_test
{
namespace
{

// Runs the merger between a ready-made source and target project and reads the outcome back from
// the target's graphs, dictionary and views. A test either calls addMesh first, which inserts the
// source's lines and leaves them selected so that later moves count as drags, or calls merge
// directly, which does the insertion itself. Tests that need several independent runs build fresh
// projects, or point the fixture's members at fresh ones so that makeMerger picks them up. A
// Merger hooks into the target editor's node selection when constructed and unhooks when
// destroyed, so its lifetime is part of what is tested.
class MergerTest : public ::testing::Test
{
protected:
    // The merger is built directly in the caller's variable, because returning a temporary
    // involves no copy or move in C++17. That matters here, as the constructor already registers
    // callbacks on the selection. An empty warning callback is a valid argument.
    Merger makeMerger(const ParameterMap& options = {}, Merger::WarningCallback warning = {})
    {
        return Merger(target.document, source.document, tags, target.linesEditor, target.areasEditor, options,
                      std::move(warning));
    }
    static bool mergeAll(Merger& merger, bool copySettings = false)
    {
        return merger.merge(0, 0, 0, 0, 0, 0, 0, 0, copySettings);
    }
    // Copies the positions in graph order, so a result stays usable after the source has been
    // moved or replaced, and two results can be compared index by index.
    std::vector<Vec> sourceNodePositions() const
    {
        std::vector<Vec> out;
        for (const auto* node : source.lines()->getNodes())
            out.push_back(node->position);
        return out;
    }

    project_file_test::ScriptResources resources;
    SourceProject source;
    TargetProject target;
    boost::shared_ptr<ReportTagFactory> tags = boost::make_shared<ReportTagFactory>(nullptr);
};

TEST_F(MergerTest, DragsOfTheInsertedLinesMoveTheRestOfTheSourceBeforeTheTransfer)
{
    Warnings warnings;
    Merger merger = makeMerger({}, warnings.callback());
    ASSERT_TRUE(merger.addMesh(0, 0));
    // addMesh has left the inserted nodes selected, so these calls play the part of the user's
    // drags. The steps add up: (1, 0) and then (0, 2) give the shift (1, 2).
    target.linesEditor->moveSelectedNodes(Vec(1, 0));
    target.linesEditor->moveSelectedNodes(Vec(0, 2));
    EXPECT_EQ(merger.getShift(), Vec(1, 2));
    EXPECT_TRUE(warnings.calls.empty());

    ASSERT_TRUE(mergeAll(merger));
    // The source section moved by (1, 2): its brick region now lies at (1.8, 2.5), where the
    // dragged lines are, and the target region there is brick.
    EXPECT_TRUE(regionAt(*source.areas(), Vec(1.8, 2.5)));
    const auto* brick = regionAt(*target.areas(), Vec(1.8, 2.5));
    ASSERT_TRUE(brick);
    EXPECT_EQ(brick->m_strName, L"brick");
    // The brick's place before the drag. A fill that used the unshifted seed points would leave a
    // region here.
    EXPECT_FALSE(regionAt(*target.areas(), Vec(0.8, 0.5)));
}

TEST_F(MergerTest, ASelectionChangeEndsTheTrackingWithOneWarning)
{
    for (const bool withWarning : {true, false})
    {
        SCOPED_TRACE(withWarning);
        TargetProject fresh;
        // makeMerger reads the fixture's members, so all three have to be switched together;
        // editors of one project with the document of another would mix two targets.
        target.document = fresh.document;
        target.linesEditor = fresh.linesEditor;
        target.areasEditor = fresh.areasEditor;
        Warnings warnings;
        Merger merger = makeMerger({}, withWarning ? warnings.callback() : Merger::WarningCallback());
        merger.addMesh(0, 0);
        target.linesEditor->moveSelectedNodes(Vec(1, 0));
        // A selection step of the user: one of the target's own nodes.
        target.linesEditor->selectByPositions({Vec(5, 5)}, 1e-6);
        // The second change checks that the warning isn't repeated, and the move after it that
        // tracking has really ended: the shift stays at (1, 0) instead of growing to (1, 2).
        target.linesEditor->selectByPositions({Vec(6, 6)}, 1e-6);
        target.linesEditor->moveSelectedNodes(Vec(0, 2));
        EXPECT_EQ(merger.getShift(), Vec(1, 0));
        EXPECT_FALSE(merger.isTrackingShift());
        if (withWarning)
        {
            ASSERT_EQ(warnings.calls.size(), 1u);
            EXPECT_EQ(warnings.calls[0].second, "merge_selection_changed");
            EXPECT_NE(warnings.calls[0].first.find(L"nodes selection"), std::wstring::npos);
        }
        else
            EXPECT_TRUE(warnings.calls.empty());
    }
}

TEST_F(MergerTest, AShiftOfMachineEpsilonOrLessIsNotApplied)
{
    const double epsilon = std::numeric_limits<double>::epsilon();
    // Taken from the fixture's first source. Each case below builds its own SourceProject in the
    // same way, so the positions can be compared one to one.
    const std::vector<Vec> before = sourceNodePositions();
    struct Case
    {
        Vec shift;
        bool moves;
    };
    for (const Case& c : {Case{Vec(epsilon * 0.5, 0), false}, Case{Vec(0, 1e-3), true}})
    {
        SCOPED_TRACE(c.shift.y);
        SourceProject fresh;
        source.document = fresh.document;
        // The editors hold their own graph pointer, which would otherwise still refer to the
        // previous document.
        source.editors.graph = fresh.document->getValidatorGraph();
        TargetProject freshTarget;
        target.document = freshTarget.document;
        target.linesEditor = freshTarget.linesEditor;
        target.areasEditor = freshTarget.areasEditor;
        Merger merger = makeMerger();
        // Reports the shift directly instead of dragging, which allows a value as small as half an
        // epsilon. The merge that follows inserts the lines itself.
        merger.constructionLinesShiftCallback(c.shift);
        mergeAll(merger);
        const std::vector<Vec> after = sourceNodePositions();
        ASSERT_EQ(after.size(), before.size());
        bool same = true;
        // The comparison is exact on purpose. Half an epsilon added to a coordinate of 1 rounds
        // back to 1, but added to 0 it gives a different number, so the nodes at x = 0 would
        // reveal a shift that was applied after all.
        for (std::size_t i = 0; i < after.size(); ++i)
            same = same && after[i] == before[i];
        EXPECT_EQ(same, !c.moves);
    }
}

TEST_F(MergerTest, TheInsertionIsOneUndoStepLeavingExactlyTheInsertedNodesSelected)
{
    const std::size_t nodes = target.lines()->getNodes().size();
    const std::size_t arches = target.lines()->getArches().size();
    const std::size_t sourceNodes = source.lines()->getNodes().size();
    const std::size_t sourceArches = source.lines()->getArches().size();
    Merger merger = makeMerger();
    merger.addMesh(0, 0);
    ASSERT_EQ(target.lines()->getNodes().size(), nodes + sourceNodes);
    EXPECT_EQ(target.lines()->getArches().size(), arches + sourceArches);
    const auto& selected = target.linesEditor->getNodeSelection().getSelectedNodes();
    EXPECT_EQ(selected.size(), sourceNodes);
    // The target's own nodes hold the ids below the old node count, so an id from that count
    // upwards marks an inserted node.
    for (const auto* node : selected)
        EXPECT_GE(node->getID(), static_cast<int>(nodes)) << "only inserted nodes are selected";

    // A second addMesh, and the one inside merge, insert nothing.
    merger.addMesh(0, 0);
    EXPECT_EQ(target.lines()->getNodes().size(), nodes + sourceNodes);
    mergeAll(merger);
    EXPECT_EQ(target.lines()->getNodes().size(), nodes + sourceNodes);

    // The undo needs a target on which nothing but the insertion has happened; the first one has
    // been through a complete merge.
    TargetProject fresh;
    Merger undone(fresh.document, source.document, tags, fresh.linesEditor, fresh.areasEditor, {}, {});
    undone.addMesh(0, 0);
    ASSERT_TRUE(fresh.linesEditor->canUndo());
    fresh.linesEditor->undo();
    EXPECT_EQ(fresh.lines()->getNodes().size(), nodes);
    EXPECT_EQ(fresh.lines()->getArches().size(), arches);
    EXPECT_FALSE(fresh.linesEditor->canUndo()) << "the whole insertion was one step";
}

TEST_F(MergerTest, NodeGroupsAreMappedAndANodeOutsideTheSourceGraphIsSkippedWithItsArches)
{
    // Node 0 (the block's corner (0, 0), end of two arches) leaves its group; an id
    // that no node has takes its place.
    const auto root = source.lines()->getGroupsManager()->getRootGroup();
    const int corner = source.lines()->getNodes()[0]->getID();
    const auto* cornerNode = source.lines()->getNodes()[0];
    const std::size_t cornerArches = cornerNode->getInArches().size() + cornerNode->getOutArches().size();
    // Nodes are inserted by way of their groups. The corner belongs to none now, so it isn't
    // copied, and neither are the arches that end in it; 999 is listed but has no node and must be
    // passed over without a failure.
    root->remove(corner);
    root->add(999);

    const std::size_t nodes = target.lines()->getNodes().size();
    const std::size_t arches = target.lines()->getArches().size();
    Merger merger = makeMerger();
    merger.addMesh(0, 0);
    // One node fewer for the corner and nothing for 999, which never counted as a node of the
    // source.
    EXPECT_EQ(target.lines()->getNodes().size(), nodes + source.lines()->getNodes().size() - 1);
    EXPECT_EQ(target.lines()->getArches().size(), arches + source.lines()->getArches().size() - cornerArches);

    const auto& groups = merger.getGroupIdMap();
    ASSERT_EQ(groups.count(source.holeGroup), 1u);
    // Group ids may differ between the two projects, so the target's group is reached through the
    // map and not by the source's id.
    const auto targetGroup = target.lines()->getGroupsManager()->getGroup(groups.at(source.holeGroup));
    ASSERT_TRUE(targetGroup);
    EXPECT_EQ(targetGroup->getNodes().size(), 4u);
    for (const int id : targetGroup->getNodes())
    {
        const Vec p = target.lines()->getNodes()[static_cast<std::size_t>(id)]->position;
        // Exact comparison works because nothing was dragged: the coordinates arrive as they were,
        // without any arithmetic on them.
        EXPECT_TRUE((p.x == 0.3 || p.x == 0.6) && (p.y == 0.3 || p.y == 0.6)) << p.x << " " << p.y;
    }
    // The insertion fills several groups, and afterwards the root group has to be the current one
    // again.
    EXPECT_EQ(target.lines()->getGroupsManager()->getCurrentGroup(),
              target.lines()->getGroupsManager()->getRootGroup());
}

TEST_F(MergerTest, ElementsGroupsAreCreatedAndTheirSectionElementsCopied)
{
    for (const bool copySettings : {false, true})
    {
        SCOPED_TRACE(copySettings);
        TargetProject fresh;
        Merger merger(fresh.document, source.document, tags, fresh.linesEditor, fresh.areasEditor, {}, {});
        merger.merge(0, 0, 0, 0, 0, 0, 0, 0, copySettings);
        // The target starts with a single elements group, so the second one has to be created by
        // the merge.
        ASSERT_EQ(fresh.graph().getNumElementsGroupValidators(0), 2);
        EXPECT_EQ(fresh.elements(0)->getCycles().size(), 1u);
        for (int group = 0; group < 2; ++group)
        {
            SectionElements copied;
            SectionElements original;
            ci::get_param("section_elements", fresh.elements(group)->getParameterMap(), copied);
            ci::get_param("section_elements", source.elements(group)->getParameterMap(), original);
            ASSERT_EQ(copied.size(), 1u);
            ASSERT_EQ(original.size(), 1u);
            // The entries are pointers. Different pointers with equal width and end points show
            // that the element was cloned; a shared one would let an edit in one project change
            // the other.
            EXPECT_NE(copied[0], original[0]) << "a copy, not the source's element";
            EXPECT_EQ(copied[0]->m_width, original[0]->m_width);
            EXPECT_EQ(copied[0]->m_v1, original[0]->m_v1);
            EXPECT_EQ(copied[0]->m_v2, original[0]->m_v2);
            EXPECT_NE(fresh.elements(group)->getParameterMapPtr(),
                      source.elements(group)->getParameterMapPtr());
        }
        // Starts empty, so a marker that wasn't copied reads as "".
        std::string marker;
        ci::get_param("marker", fresh.elements(1)->getParameterMap(), marker);
        EXPECT_EQ(marker, copySettings ? "second group" : "")
            << "the group's settings only with copySettings";
        // Editing the copy leaves the source alone.
        fresh.elements(1)->getParameterMap()["marker"] = std::string("edited");
        ci::get_param("marker", source.elements(1)->getParameterMap(), marker);
        EXPECT_EQ(marker, "second group");
    }
}

TEST_F(MergerTest, RegionsArriveWithMaterialsTexturesAndGroupBinds)
{
    // The target library already holds the brick image at another index: it is reused.
    for (const bool targetHasImage : {false, true})
    {
        SCOPED_TRACE(targetHasImage);
        TargetProject fresh;
        int expectedIndex = -1;
        if (targetHasImage)
        {
            // The filler image goes in first, so that the brick image gets a later index than it
            // would in an empty library.
            fresh.document->getImageLibrary()->addImage(project_file_test::rgbImage(1, 1, 1),
                                                        ci::image::ImageID(1, 1, "x"), true);
            expectedIndex = fresh.document->getImageLibrary()->addImage(project_file_test::rgbImage(3, 2, 5),
                                                                        brickImageId(), true);
        }
        Merger merger(fresh.document, source.document, tags, fresh.linesEditor, fresh.areasEditor, {}, {});
        merger.merge(0, 0, 0, 0, 0, 0, 0, 0, false);
        ASSERT_TRUE(fresh.graph().getAreasValidator(0, 0)->validate());
        const auto areas = fresh.areas();

        const auto* brick = regionAt(*areas, Vec(0.8, 0.5));
        ASSERT_TRUE(brick);
        EXPECT_EQ(brick->m_strName, L"brick");
        // Checked before the cast below, where a negative index would turn into a huge one.
        ASSERT_GE(brick->m_iTextureID, 0);
        const auto& images = fresh.document->getImageLibrary()->getImages();
        EXPECT_EQ(images.at(static_cast<std::size_t>(brick->m_iTextureID)).second, brickImageId());
        if (targetHasImage)
        {
            EXPECT_EQ(brick->m_iTextureID, expectedIndex);
        }
        // With the image already present the library stays at two, the filler and the brick;
        // otherwise the brick is the one image added.
        EXPECT_EQ(fresh.document->getImageLibrary()->getImages().size(), targetHasImage ? 2u : 1u);

        const auto* cut = regionAt(*areas, Vec(1.5, 0.5));
        ASSERT_TRUE(cut);
        EXPECT_EQ(cut->m_type, Material::Adiabatic) << "an empty option map fills adiabatic regions";
        EXPECT_FALSE(regionAt(*areas, Vec(0.45, 0.45))) << "the hole stays empty";
        const auto* own = regionAt(*areas, Vec(5.5, 5.5));
        ASSERT_TRUE(own);
        EXPECT_EQ(own->m_strName, L"target");

        ci::geometry::AreasGroupsCyclesSyncValidator::bind_t bind;
        // The bind is looked up by the id of the new region, and its group id has to be the
        // target's, translated through the group map. The box from (0.3, 0.3) to (0.6, 0.6) is the
        // extent of the hole's nodes.
        ASSERT_TRUE(fresh.sync()->getBindByCycle(brick->getUniqueID(), bind));
        EXPECT_EQ(bind.group_id, merger.getGroupIdMap().at(source.holeGroup));
        EXPECT_EQ(bind.min, Vec(0.3, 0.3));
        EXPECT_EQ(bind.max, Vec(0.6, 0.6));
    }
}

TEST_F(MergerTest, SeedPointsNearTheOutlineOrInsideAHoleAreNotUsedFirst)
{
    auto* brick = regionAt(*source.areas(), Vec(0.8, 0.5));
    ASSERT_TRUE(brick);
    // First a point deep inside the hole, then one within T of the outline: neither passes,
    // so the region is filled at the first point where a fill succeeds, the hole point.
    struct Case
    {
        std::list<Vec> seeds;
        bool holeFilled;
        bool brickFilled;
    };
    const double nearOutline = 1e-5; // below the PSLG threshold of 2e-4
    // In the first case the hole point is rejected and (0.8, 0.5) passes, so only the brick is
    // filled. In the second, (0.00001, 0.5) is too close to the edge at x = 0 and is rejected as
    // well; the fallback then goes through the points in order and fills the hole, not the brick.
    for (const Case& c : {Case{{Vec(0.45, 0.45), Vec(0.8, 0.5)}, false, true},
                          Case{{Vec(0.45, 0.45), Vec(nearOutline, 0.5)}, true, false}})
    {
        SCOPED_TRACE(c.holeFilled);
        // The seeds of the one shared source are replaced for each case. Its geometry stays put,
        // since no merge here has a shift.
        brick->setContainedPoints(c.seeds);
        TargetProject fresh;
        Merger merger(fresh.document, source.document, tags, fresh.linesEditor, fresh.areasEditor, {}, {});
        merger.merge(0, 0, 0, 0, 0, 0, 0, 0, false);
        EXPECT_EQ(regionAt(*fresh.areas(), Vec(0.45, 0.45)) != nullptr, c.holeFilled);
        EXPECT_EQ(regionAt(*fresh.areas(), Vec(0.8, 0.5)) != nullptr, c.brickFilled);
    }
}

TEST_F(MergerTest, ExcludingAdiabaticRegionsErasesOnlyTheirOwnOuterLines)
{
    Merger merger = makeMerger(ParameterMap{{"exclude_adiabatic", true}});
    mergeAll(merger);
    const auto lines = target.lines();
    // The adiabatic region spans (1, 0) to (2, 1). Three of its sides belong to it alone and go;
    // the fourth, at x = 1, also bounds the brick, which would be left open without it.
    EXPECT_FALSE(archBetween(*lines, Vec(2, 0), Vec(2, 1)));
    EXPECT_FALSE(archBetween(*lines, Vec(1, 0), Vec(2, 0)));
    EXPECT_FALSE(archBetween(*lines, Vec(1, 1), Vec(2, 1)));
    EXPECT_TRUE(archBetween(*lines, Vec(1, 0), Vec(1, 1))) << "the line shared with the brick stays";
    EXPECT_FALSE(regionAt(*target.areas(), Vec(1.5, 0.5)));
    EXPECT_TRUE(regionAt(*target.areas(), Vec(0.8, 0.5)));
}

TEST_F(MergerTest, SegmentMaterialsReachTheMatchingOuterArchOnly)
{
    Merger merger = makeMerger();
    mergeAll(merger);
    const auto areas = target.areas();
    const auto* edge = archBetween(*areas, Vec(0, 0), Vec(0, 1));
    ASSERT_TRUE(edge);
    ASSERT_TRUE(edge->material);
    EXPECT_EQ(edge->material->m_strName, L"paint");
    // Compares the pointers: a shared material would tie later edits of the two projects together.
    EXPECT_NE(edge->material, archBetween(*source.areas(), Vec(0, 0), Vec(0, 1))->material) << "a copy";
    const auto* holeEdge = archBetween(*areas, Vec(0.3, 0.3), Vec(0.6, 0.3));
    ASSERT_TRUE(holeEdge);
    EXPECT_FALSE(holeEdge->material) << "an arch of a hole takes no segment material";

    // The right region made transparent: its own outer edge takes no segment material.
    SourceProject glazed;
    auto* right = regionAt(*glazed.areas(), Vec(1.5, 0.5));
    ASSERT_TRUE(right);
    // The type is changed in the source before the merge, and the edge gets a material of its own,
    // so there is something that could be carried over wrongly.
    right->m_type = Material::Transparent;
    archBetween(*glazed.areas(), Vec(2, 0), Vec(2, 1))->material =
        boost::make_shared<Material>(namedMaterial(L"glass edge"));
    TargetProject fresh;
    Merger glazedMerger(fresh.document, glazed.document, tags, fresh.linesEditor, fresh.areasEditor, {}, {});
    glazedMerger.merge(0, 0, 0, 0, 0, 0, 0, 0, false);
    const auto* glassEdge = archBetween(*fresh.areas(), Vec(2, 0), Vec(2, 1));
    ASSERT_TRUE(glassEdge);
    EXPECT_FALSE(glassEdge->material);
    // The brick's edge in the same merge still gets its material, so the exclusion depends on the
    // region and doesn't switch the transfer off as a whole.
    const auto* paintEdge = archBetween(*fresh.areas(), Vec(0, 0), Vec(0, 1));
    ASSERT_TRUE(paintEdge);
    EXPECT_TRUE(paintEdge->material);
}

TEST_F(MergerTest, LabelsAreClonedUnderFreeKeysAndTheLayerNamesReplaced)
{
    // A copy, while the map read after the merge is a reference to the live one. A reference here
    // would grow along with it, and the comparison would prove nothing.
    const auto before = target.dictionary()->getValidators("labels");
    Merger merger = makeMerger();
    mergeAll(merger);
    const auto& after = target.dictionary()->getValidators("labels");
    ASSERT_EQ(after.size(), before.size() + 2);
    for (const auto& [key, node] : before)
        EXPECT_EQ(after.at(key).lock(), node.lock()) << key << " still holds the target's label";
    // Holds the source's labels as shared pointers, so a clone is recognised by identity and not
    // by its text or key.
    std::set<boost::shared_ptr<ci::AlgorithmValidator>> sourceLabels;
    for (const auto& [key, node] : source.dictionary()->getValidators("labels"))
        sourceLabels.insert(node.lock());
    int clones = 0;
    for (const auto& [key, node] : after)
        if (!before.count(key))
        {
            const auto label = boost::dynamic_pointer_cast<LabelValidator>(node.lock());
            ASSERT_TRUE(label);
            EXPECT_FALSE(sourceLabels.count(label)) << "a clone, not the source's label";
            // The clone has to use the factory handed to this merger, not one it had in the source
            // project.
            EXPECT_EQ(label->getReportTagFactory().lock(), tags);
            ++clones;
        }
    EXPECT_EQ(clones, 2);
    // A label manager on the target's dictionary, made only to read a layer name back. Layer 1 has
    // to carry the source's name, as the names are replaced and not merged.
    LabelGUIManager editor({}, {}, {}, target.dictionary(), {}, 0);
    std::wstring layer;
    editor.getLayerName(1, layer);
    EXPECT_EQ(layer, L"Source walls");
}

TEST_F(MergerTest, LabelKeysOfANonLatinNameNeverReplaceALabel)
{
    // "метка": its low bytes make narrow keys that can clash with other names' keys.
    ci::Translation::setTranslatorC(
        [](const char* text, std::wstring& out)
        {
            if (std::string(text) == "label")
                out = L"\u043c\u0435\u0442\u043a\u0430";
        });
    // The translator is global state. Resetting it in a destructor also covers an ASSERT that
    // leaves the test early, which would otherwise pass the changed word on to later tests.
    struct Restore
    {
        ~Restore() { ci::Translation::setTranslatorC({}); }
    } restore;
    // Fill the target's group with the narrow keys of the first candidate names.
    for (int n = 1; n < 4; ++n)
    {
        // createLabel files the label under a key of its own choice, so it is taken out and filed
        // again under the wanted one. The local pointer keeps it alive in between, as the
        // dictionary holds only weak pointers. The names used end in 2, 3 and 4.
        auto label = LabelGUIManager({}, {}, {}, target.dictionary(), {}, 0).createLabel("__world__", false);
        target.dictionary()->disconnect("labels", label);
        target.dictionary()->connect(
            label, "labels",
            LabelGUIManager::labelKey(L"\u043c\u0435\u0442\u043a\u0430 " + std::to_wstring(n + 1)));
    }
    const auto before = target.dictionary()->getValidators("labels");
    Merger merger = makeMerger();
    mergeAll(merger);
    const auto& after = target.dictionary()->getValidators("labels");
    EXPECT_EQ(after.size(), before.size() + 2);
    // The count alone could hide a replaced label, so every old key must also still lead to the
    // same object.
    for (const auto& [key, node] : before)
        EXPECT_EQ(after.at(key).lock(), node.lock()) << key;
}

TEST_F(MergerTest, ViewsAreAppendedForTheTargetSectionWithoutOrderedLabels)
{
    Merger merger = makeMerger();
    mergeAll(merger);
    const auto& views = target.document->getViews();
    ASSERT_EQ(views.size(), 3u);
    // Index 0 is the target's own view. The appended ones follow in the source's order, so view 1
    // is "source view 0" and view 2 is "source view 1".
    for (std::size_t i = 1; i < 3; ++i)
    {
        EXPECT_EQ(boost::any_cast<std::wstring>(views[i]->m_viewSettings.m_parameters.at("name")),
                  L"source view " + std::to_wstring(i - 1));
        EXPECT_EQ(views[i]->m_viewSettings.m_iSection, 0) << "the target section";
        EXPECT_TRUE(views[i]->m_orderedLabels.empty());
    }
    // The ordered labels are emptied in the copies only; a shared view object would lose them here
    // too.
    EXPECT_EQ(source.document->getViews()[0]->m_orderedLabels.size(), 1u) << "the source keeps its own";
    // Starts false, so a target without the entry reads as false as well.
    bool repeat = false;
    ci::get_param("repeat", target.document->getViewsParams(), repeat);
    EXPECT_FALSE(repeat) << "the views-player settings come only with copySettings";
    EXPECT_TRUE(target.document->isFeatureEnabled(4, 2, true));
}

TEST_F(MergerTest, CopySettingsCopiesTheSettingsEntriesPlayerSettingsAndToggles)
{
    const auto sourceRendering = entryOf(source.dictionary(), "settings", "rendering");
    ParameterMap rendering = sourceRendering->getParameterMap();
    // The markers are planted in the source alone, so finding 7 and 3 in the target can only mean
    // that the entries were copied.
    rendering["merge_marker"] = 7;
    sourceRendering->setParameterMap(rendering, false);
    source.editors.simulationSettings()["steps"] = 5;
    const auto sourceGlobal = boost::dynamic_pointer_cast<ci::ParameterMapAlgorithmValidator>(
        source.graph().getGlobalParametersValidator(0));
    ParameterMap global = sourceGlobal->getParameterMap();
    global["merge_marker"] = 3;
    sourceGlobal->setParameterMap(global, false);

    Merger merger = makeMerger();
    mergeAll(merger, true);
    EXPECT_EQ(
        ci::iparam("merge_marker", entryOf(target.dictionary(), "settings", "rendering")->getParameterMap()),
        7);
    EXPECT_EQ(ci::iparam("steps", target.editors.simulationSettings()), 5);
    EXPECT_EQ(ci::iparam("merge_marker", boost::dynamic_pointer_cast<ci::ParameterMapAlgorithmValidator>(
                                             target.graph().getGlobalParametersValidator(0))
                                             ->getParameterMap()),
              3);
    // This and the toggle below are the counterpart of the previous test, where the same two reads
    // give the opposite values without copySettings.
    bool repeat = false;
    ci::get_param("repeat", target.document->getViewsParams(), repeat);
    EXPECT_TRUE(repeat);
    EXPECT_FALSE(target.document->isFeatureEnabled(4, 2, true));
}

TEST_F(MergerTest, ACopyInsideOneDocumentCopiesNoViewsAndKeepsItsSettings)
{
    // Section 0 of the source copied into a new section 1 of the same document, as the 3D
    // front end clones a section.
    auto& graph = source.graph();
    graph.addLinearValidatorChain(nullptr);
    ASSERT_EQ(source.document->getNumSections(), 2);
    // The editors are built on the graphs of section 1, matching the section index passed to merge
    // below. Editors of section 0 would insert the lines into the section being copied.
    const auto lines = graphAt<LinesGraph2D>(graph.getConstructionLinesValidator(1));
    const auto linesEditor = boost::make_shared<ci::geometry::LinesGUIManager>(
        nullptr, lines, nullptr, ci::geometry::LinesGUIManager::sync_validators_t(), 10, 32, 1e-4, false);
    const auto areasEditor = boost::make_shared<ci::geometry::AreasGUIManager>(
        nullptr, graphAt<LinesGraph2D>(graph.getPSLGConstructionLinesValidator(1)),
        graphAt<AreasGraph2D>(graph.getAreasValidator(1, 0)),
        boost::dynamic_pointer_cast<ci::geometry::AreasGroupsCyclesSyncValidator>(
            graph.getGroupsCyclesSyncValidator(1, 0)),
        10);
    // Held by value, because source and target are the same document and the merge could otherwise
    // change the value it is compared with.
    const ParameterMap player = source.document->getViewsParams();
    const std::size_t views = source.document->getViews().size();

    Merger merger(source.document, source.document, tags, linesEditor, areasEditor, {}, {});
    // The first argument is the target section, here 1. copySettings is true on purpose: even then
    // the document-wide views, player settings and toggles must not be copied onto themselves.
    ASSERT_TRUE(merger.merge(1, 0, 0, 0, 0, 0, 0, 0, true));
    EXPECT_EQ(source.document->getViews().size(), views);
    EXPECT_TRUE(ci::sameParameterMaps(source.document->getViewsParams(), player));
    EXPECT_FALSE(source.document->isFeatureEnabled(4, 2, true)) << "the toggles stay as they were";
    // The copy is the section's own: its regions and conditions, apart from the original's.
    const auto copied = regionAt(*graphAt<AreasGraph2D>(graph.getAreasValidator(1, 0)), Vec(0.8, 0.5));
    ASSERT_TRUE(copied);
    EXPECT_EQ(copied->m_strName, L"brick");
    const auto dictionary =
        boost::dynamic_pointer_cast<ci::DictionaryAlgorithmValidator>(graph.getDictionaryValidator(1, 0, 0));
    // Both sections must have two labels. Clones filed in the wrong dictionary would give section
    // 0 four and section 1 none.
    EXPECT_EQ(dictionary->getValidators("labels").size(), 2u);
    EXPECT_EQ(source.dictionary()->getValidators("labels").size(), 2u);
}

TEST_F(MergerTest, AMissingRequiredEntryFailsBeforeAnythingChanges)
{
    struct Case
    {
        const char* what;
        std::function<void(SourceProject&)> damage;
        bool copySettings;
    };
    const Case cases[] = {
        {"an expired label",
         [](SourceProject& s)
         {
             // The local pointer is the last owner once the label is detached from the graph. When
             // the lambda returns, the label is gone but its entry under "labels" remains, holding
             // a weak pointer that can no longer be locked.
             auto gone = LabelGUIManager({}, {}, {}, s.dictionary(), {}, 0).createLabel("__world__", false);
             ci::AlgorithmValidator::disconnect(s.dictionary(), gone);
         },
         false},
        {"no coupling map",
         [](SourceProject& s) { s.dictionary()->disconnect("algorithm_parameters", "boundary_coupling"); },
         false},
        {"no rendering settings",
         [](SourceProject& s) { s.dictionary()->disconnect("settings", "rendering"); }, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        SourceProject broken;
        c.damage(broken);
        TargetProject fresh;
        Merger merger(fresh.document, broken.document, tags, fresh.linesEditor, fresh.areasEditor, {}, {});
        // Inserts the lines before the baseline is taken, so the counts below measure what the
        // failing merge itself changes and not the insertion, which stays.
        merger.addMesh(0, 0);
        const std::size_t nodes = fresh.lines()->getNodes().size();
        const auto conditions = fresh.conditions();
        const std::size_t cycles = fresh.areas()->getCycles().size();
        const std::size_t labels = fresh.dictionary()->getValidators("labels").size();
        try
        {
            merger.merge(0, 0, 0, 0, 0, 0, 0, 0, c.copySettings);
            // Reached only if merge returns. An exception of another type isn't caught here and
            // makes the test fail through the framework.
            ADD_FAILURE() << "merged";
        }
        catch (const std::runtime_error& error)
        {
            EXPECT_STREQ(error.what(), "Unsupported file format");
        }
        EXPECT_EQ(fresh.lines()->getNodes().size(), nodes);
        EXPECT_EQ(fresh.conditions().size(), conditions.size());
        EXPECT_EQ(fresh.areas()->getCycles().size(), cycles);
        EXPECT_EQ(fresh.dictionary()->getValidators("labels").size(), labels);
        EXPECT_EQ(fresh.document->getViews().size(), 1u);
        // Still the single group of a new target, so the check for required entries has to come
        // before any group is created.
        EXPECT_EQ(fresh.graph().getNumElementsGroupValidators(0), 1);
    }
}

TEST_F(MergerTest, AMergerGoneBeforeMergeLeavesNoCallbackOfItsOwn)
{
    // A reference to the editor's own selection, so it shows the callbacks as they are at each
    // check, also after the merger has gone.
    const auto& selection = target.linesEditor->getNodeSelection();
    {
        Merger merger = makeMerger();
        merger.addMesh(0, 0);
        EXPECT_TRUE(selection.getShiftCallback());
    }
    EXPECT_FALSE(selection.getShiftCallback());
    EXPECT_FALSE(selection.getSelectionCallback());
    target.linesEditor->moveSelectedNodes(Vec(1, 0)); // nothing listens any more

    // A newer merger's callbacks stay when an older one goes.
    auto older = std::make_unique<Merger>(target.document, source.document, tags, target.linesEditor,
                                          target.areasEditor, ParameterMap{}, Merger::WarningCallback{});
    Merger newer = makeMerger();
    // The newer merger has taken over both callbacks by now. The older one's destructor must clear
    // them only if they are still its own; clearing them regardless would stop the newer merger's
    // tracking and leave its shift at (0, 0).
    older.reset();
    EXPECT_TRUE(selection.getShiftCallback());
    target.linesEditor->moveSelectedNodes(Vec(0, 1));
    EXPECT_EQ(newer.getShift(), Vec(0, 1));
}

} // namespace
} // namespace Veltrin::merger_test
