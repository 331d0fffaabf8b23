// The label editor headless: a dictionary holding the labels, a real camera
// for the view centre and the pixel lengths, labels never drawn.

#include "Camera2DGUIManager.h"
#include "CameraView.h"
#include "LabelGUIManager.h"
#include "LabelUndoElement.h"
#include "LabelValidator.h"
#include "WorldDirectedLabelValidator.h"
#include "WorldLabelValidator.h"
#include "WorldSampleLabelValidator.h"

#include "Translation.h"
#include "undo_stack/CopyUndoStack.h"
#include "algorithm_validator/DictionaryAlgorithmValidator.h"
#include "parameter/Descriptors.h"
#include "parameter/ParameterComparison.h"
#include "parameter/Parameters.h"
#include "units_manager/UnitsManager.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using Veltrin::LabelGUIManager;
using Veltrin::LabelValidator;
using LabelPtr = boost::shared_ptr<LabelValidator>;
using vec3f = ci::math::vec3<float>;
using vec4f = ci::math::vec4<float>;

// Exercises LabelGUIManager without a window. The fixture gives one editor a units manager, a
// dictionary and a camera centred on (1.5, -0.5), so a label placed at the view centre can be told
// from one left at the origin. Tests act through the editor, then check its label list and,
// through labelAt, what the dictionary holds under "labels". Where an operation takes a final
// flag, true makes it a step of the undo history and false leaves the history alone. Undo and redo
// file new label objects, so a test has to look a label up again by key after either.
class LabelGUIManagerTest : public ::testing::Test
{
protected:
    LabelGUIManagerTest()
    {
        camera->setViewportSize({800, 600});
        Veltrin::CameraView view;
        view.center = ci::math::vec3<double>(1.5, -0.5, 0.0);
        view.zoom = 0.5;
        camera->setCurrentView(view);
        camera->prepareFrame(1.0, {}, {-1.0, -1.0, -1.0}, {1.0, 1.0, 1.0}, false);
        editor->setCamera(camera);
    }
    // The translator is static state shared by the whole test program, and one test below installs
    // its own. Resetting it here rather than at the end of that test also covers a failed ASSERT,
    // which returns from the test body early.
    ~LabelGUIManagerTest() override { ci::Translation::setTranslatorC({}); }

    static const ci::ParameterMap& labelMap(const LabelPtr& label) { return label->getLabelParams(); }
    LabelPtr labelAt(const std::string& key) const
    {
        // The dictionary hands out weak pointers to general validators. An unknown key, or an
        // entry that is not a label, therefore comes back as null, which the tests check with
        // ASSERT_TRUE.
        return boost::dynamic_pointer_cast<LabelValidator>(dictionary->getValidator("labels", key).lock());
    }
    std::vector<std::string> keys() const
    {
        std::vector<std::string> out;
        for (const auto& entry : editor->getLabels())
            out.push_back(entry.first);
        return out;
    }
    // The world length of 50 pixels at the test camera's zoom.
    double fiftyPixels() const { return camera->screenToWorld(50.0); }

    boost::shared_ptr<ci::UnitsManager> units = boost::make_shared<ci::UnitsManager>();
    boost::shared_ptr<ci::DictionaryAlgorithmValidator> dictionary =
        boost::make_shared<ci::DictionaryAlgorithmValidator>();
    boost::shared_ptr<Veltrin::Camera2DGUIManager> camera =
        boost::make_shared<Veltrin::Camera2DGUIManager>(2.0, 1.2, 0.01, 170.0, 0.005);
    // Members are initialised in the order of their declaration, so the editor has to stay below
    // units and dictionary, which it takes as arguments. The camera is handed over later, in the
    // constructor body.
    boost::shared_ptr<LabelGUIManager> editor = boost::make_shared<LabelGUIManager>(
        units, boost::weak_ptr<Veltrin::ReportTagFactory>(), nullptr, dictionary, nullptr, 40);
};

TEST_F(LabelGUIManagerTest, FreshWorldLabelAndItsUndo)
{
    // A new editor has nothing to undo, yet a single creation can be undone below: the empty state
    // before the first step counts as a state to return to.
    EXPECT_FALSE(editor->canUndo());
    EXPECT_FALSE(editor->canRedo());
    const LabelPtr label = editor->createLabel("__world__", true);
    ASSERT_TRUE(label);
    EXPECT_EQ(keys(), std::vector<std::string>{"label 0"});
    EXPECT_EQ(labelAt("label 0"), label);
    EXPECT_EQ(label->getName(), "label 0");
    EXPECT_EQ(label->getLayer(), 0);
    EXPECT_EQ(editor->getSelectedLabels(), LabelGUIManager::Selection{label});
    EXPECT_EQ(label->getUnitsManager(), units);
    vec4f colour;
    ASSERT_TRUE(ci::get_param("foreground_color", labelMap(label), colour));
    EXPECT_EQ(colour, vec4f(0, 0, 0, 1));
    ASSERT_TRUE(ci::get_param("background_color", labelMap(label), colour));
    EXPECT_EQ(colour, vec4f(1, 1, 1, 1));
    ASSERT_TRUE(ci::get_param("border_color", labelMap(label), colour));
    EXPECT_EQ(colour, vec4f(0.5f, 0.5f, 0.5f, 1));
    EXPECT_TRUE(ci::bparam("background_active", labelMap(label)));
    EXPECT_TRUE(ci::bparam("border_active", labelMap(label)));
    EXPECT_EQ(ci::descriptorText(labelMap(label), "__descriptor_name__"), "__world__");
    // At the centre of the view.
    vec3f position;
    // The position is read through the screen settings rather than from the raw parameter, so this
    // checks where the label shows.
    label->getWorldPosition(0, position, editor->getLabelScreenSettings());
    EXPECT_FLOAT_EQ(position.x, 1.5f);
    EXPECT_FLOAT_EQ(position.y, -0.5f);

    ASSERT_TRUE(editor->canUndo());
    editor->undo();
    EXPECT_TRUE(editor->getLabels().empty());
    EXPECT_TRUE(editor->getSelectedLabels().empty());
    ASSERT_TRUE(editor->canRedo());
    editor->redo();
    // The pointer from before the undo still keeps the old object alive, but it is no longer the
    // filed one.
    const LabelPtr restored = labelAt("label 0");
    ASSERT_TRUE(restored);
    EXPECT_NE(restored, label) << "a restore files fresh copies";
    EXPECT_EQ(restored->getName(), "label 0");
    // The qualified calls bypass any override in the label classes, so the maps compared are those
    // of the base class.
    EXPECT_TRUE(ci::sameParameterMaps(restored->ParameterMapAlgorithmValidator::getParameterMap(),
                                      label->ParameterMapAlgorithmValidator::getParameterMap()));
    // The selection belongs to the snapshot too: it comes back holding the restored object, not
    // the old pointer.
    EXPECT_EQ(editor->getSelectedLabels().size(), 1u);
    EXPECT_EQ(*editor->getSelectedLabels().begin(), restored);
}

TEST_F(LabelGUIManagerTest, NewNamesSkipEveryNameKeyAndDisplayNameInUse)
{
    editor->createLabel("__world__", false);
    editor->createLabel("__world__", false);
    std::wstring name;
    editor->getNewLabelName(name);
    EXPECT_EQ(name, L"label 2");
    // Only the display name changes here. With "label 0" and "label 1" filed as keys and "label 2"
    // now shown as a name, the next free name is "label 3".
    labelAt("label 0")->setName(L"label 2");
    editor->getNewLabelName(name);
    EXPECT_EQ(name, L"label 3");
    // The static form answers the same for a merger's dictionary.
    std::wstring merged;
    LabelGUIManager::getNewLabelName(merged, dictionary);
    EXPECT_EQ(merged, L"label 3");
    std::wstring untouched = L"kept";
    // Without a dictionary the output argument is left as it was, so a caller must not expect it
    // to be cleared.
    LabelGUIManager::getNewLabelName(untouched, nullptr);
    EXPECT_EQ(untouched, L"kept");
}

TEST_F(LabelGUIManagerTest, NonLatinNamesNeverReplaceALabel)
{
    // Keys keep the low byte of each character: "метка 2" and "метка 3"
    // differ, but a wide name never equals a byte-widened key.
    ci::Translation::setTranslatorC(
        [](const char* key, std::wstring& out)
        {
            // Only "label" is translated, to a word outside Latin-1. Other keys are widened byte
            // by byte, so they stay readable and never come out empty unless the key is.
            out = std::string(key) == "label" ? std::wstring(L"\u043c\u0435\u0442\u043a\u0430") : std::wstring();
            if (out.empty())
                for (const char* p = key; *p; ++p)
                    out += static_cast<wchar_t>(*p);
        });
    std::vector<LabelPtr> made;
    for (int i = 0; i < 3; ++i)
        made.push_back(editor->createLabel("__world__", false));
    ASSERT_EQ(editor->getLabels().size(), 3u);
    // Removing the middle label leaves two labels while the last one still holds its key. A name
    // derived from the label count alone could land on that key and push the label out, which the
    // growing sizes below rule out.
    editor->removeLabel(made[1], false);
    ASSERT_EQ(editor->getLabels().size(), 2u);
    for (std::size_t expected : {3u, 4u})
    {
        ASSERT_TRUE(editor->createLabel("__world__", false));
        EXPECT_EQ(editor->getLabels().size(), expected) << "a new label replaced a filed one";
    }
    // Every label made is still filed.
    int filed = 0;
    // Labels are compared by pointer, not by key, since a replaced label would leave its key in
    // use. Each match adds one; made[1] was removed on purpose and is not counted.
    for (const auto& entry : editor->getLabels())
        filed += entry.second.lock() == made[0] || entry.second.lock() == made[2];
    EXPECT_EQ(filed, 2);
}

TEST_F(LabelGUIManagerTest, NewLabelsLandOnTheLowestVisibleLayer)
{
    struct Case
    {
        std::vector<bool> visibility;
        int layer;
        std::vector<bool> after;
    };
    // The first case has a visible layer, so layer 1 is used and nothing changes. The second has
    // only hidden layers, so layer 0 is used and switched on. The third has no layers, so layer 0
    // is added, visible.
    for (const Case& c : std::vector<Case>{{{false, true, false}, 1, {false, true, false}},
                                           {{false, false}, 0, {true, false}},
                                           {{}, 0, {true}}})
    {
        editor->setLayersVisibility(c.visibility);
        const LabelPtr label = editor->createLabel("__screen__", false);
        ASSERT_TRUE(label);
        EXPECT_EQ(label->getLayer(), c.layer);
        EXPECT_EQ(editor->getLayersVisibility(), c.after);
    }
    editor->setLayersVisibility({true, false, true});
    EXPECT_TRUE(editor->isLayerVisible(2));
    EXPECT_FALSE(editor->isLayerVisible(1));
    EXPECT_FALSE(editor->isLayerVisible(3)) << "the layer count is no layer";
    EXPECT_FALSE(editor->isLayerVisible(-1));
}

TEST_F(LabelGUIManagerTest, BringToFrontGoesAboveEveryLabel)
{
    struct Case
    {
        std::vector<int> orders;
        int expected;
    };
    // The raised label is the last one made. With orders 3, 7 and -2 it goes from -2 to 8, one
    // above the highest. Alone at -5 it goes to 1, not to -4, so negative orders do not pull the
    // result below 1.
    for (const Case& c : std::vector<Case>{{{3, 7, -2}, 8}, {{-5}, 1}})
    {
        // Passing false keeps the removal out of the history, as with the creations below.
        // Otherwise the single undo at the end would stop between the groups instead of at the
        // first one.
        editor->removeAllLabels(false);
        LabelPtr last;
        for (int order : c.orders)
        {
            last = editor->createLabel("__world__", false);
            last->setLabelParam("z_order", order);
        }
        editor->moveLabelUp(last);
        EXPECT_EQ(last->zOrder(), c.expected);
    }
    // Each raise is a step of the history: one undo goes back to the first group, raised.
    editor->undo();
    EXPECT_EQ(editor->getLabels().size(), 3u);
}

TEST_F(LabelGUIManagerTest, LayerNamesAndPurge)
{
    std::wstring name = L"unchanged";
    EXPECT_FALSE(editor->getLayerName(-1, name));
    EXPECT_EQ(name, L"unchanged");
    // False means that no name is stored, but for a valid index the default name is still filled
    // in. Only the negative index above leaves the string untouched.
    EXPECT_FALSE(editor->getLayerName(2, name));
    EXPECT_EQ(name, L"Layer 2");
    editor->setLayerName(2, L"Walls");
    EXPECT_TRUE(editor->getLayerName(2, name));
    EXPECT_EQ(name, L"Walls");
    EXPECT_TRUE(dictionary->getValidator("labels_info", "layer_names").lock());

    editor->setLayersVisibility({true, false, true, false, true});
    std::vector<LabelPtr> labels;
    for (int layer : {0, 2, 4})
    {
        labels.push_back(editor->createLabel("__world__", false));
        // Creation puts the label on the lowest visible layer, here 0, so the wanted layer is set
        // afterwards.
        labels.back()->setLayer(layer);
    }
    std::vector<int> removed;
    // Layers 1 and 3 hold no labels and go, and the rest close up: 0 stays 0, 2 becomes 1 and 4
    // becomes 2. Names and visibility move along, so "Walls" is found at 1. Layer 4 never had a
    // stored name; without storing its default it would start to show as "Layer 2".
    editor->purgeUnusedLayers(removed);
    EXPECT_EQ(removed, (std::vector<int>{1, 3}));
    EXPECT_EQ(labels[0]->getLayer(), 0);
    EXPECT_EQ(labels[1]->getLayer(), 1);
    EXPECT_EQ(labels[2]->getLayer(), 2);
    EXPECT_TRUE(editor->getLayerName(1, name));
    EXPECT_EQ(name, L"Walls");
    EXPECT_TRUE(editor->getLayerName(2, name)) << "the shown default name is stored";
    EXPECT_EQ(name, L"Layer 4");
    EXPECT_EQ(editor->getLayersVisibility(), (std::vector<bool>{true, true, true}));
}

TEST_F(LabelGUIManagerTest, HistoryKeepsTheLastFortySnapshots)
{
    // Together with the empty start there are 46 states, holding 0 to 45 labels. Keeping the last
    // 40 leaves those with 6 to 45 labels, so 39 undos reach the oldest.
    for (int i = 0; i < 45; ++i)
        editor->createLabel("__screen__", true);
    EXPECT_EQ(editor->getUndoStack().getStack().size(), 40u);
    for (int i = 0; i < 39; ++i)
    {
        ASSERT_TRUE(editor->canUndo()) << i;
        editor->undo();
    }
    EXPECT_FALSE(editor->canUndo());
    EXPECT_EQ(editor->getLabels().size(), 6u) << "the oldest kept snapshot holds six labels";
    // Undo at the oldest snapshot does nothing, even when called without asking canUndo first.
    editor->undo();
    EXPECT_EQ(editor->getLabels().size(), 6u);

    // A change after an undo drops what could be redone.
    ASSERT_TRUE(editor->canRedo());
    editor->createLabel("__screen__", true);
    EXPECT_FALSE(editor->canRedo());
}

TEST_F(LabelGUIManagerTest, CloneSelectedCopiesUnderTheNextFreeNames)
{
    const LabelPtr a = editor->createLabel("__world__", false);
    const LabelPtr b = editor->createLabel("__world_directed__", false);
    a->setLabelParam("text", std::wstring(L"first"));
    editor->setSelectionSet({a, b}, false);
    editor->cloneSelectedLabels();
    ASSERT_EQ(keys(), (std::vector<std::string>{"label 0", "label 1", "label 2", "label 3"}));
    EXPECT_TRUE(editor->getSelectedLabels().empty());
    int copiesOfA = 0;
    for (const std::string key : {"label 2", "label 3"})
    {
        const LabelPtr copy = labelAt(key);
        ASSERT_TRUE(copy);
        // Which copy gets which name depends on the order of the selection, so the source is
        // recognised by type: only b is a directed label. The count of copiesOfA then proves that
        // each source was copied once, not one of them twice.
        const LabelPtr source = dynamic_cast<Veltrin::WorldDirectedLabelValidator*>(copy.get()) ? b : a;
        copiesOfA += source == a;
        EXPECT_TRUE(ci::sameParameterMaps(copy->ParameterMapAlgorithmValidator::getParameterMap(),
                                          source->ParameterMapAlgorithmValidator::getParameterMap()));
    }
    EXPECT_EQ(copiesOfA, 1);

    // cloneLabel gives a fresh key with every parameter of the source.
    const LabelPtr copy = editor->cloneLabel(a, true);
    ASSERT_TRUE(copy);
    EXPECT_EQ(labelAt("label 4"), copy);
    std::wstring text;
    ASSERT_TRUE(ci::get_param("text", labelMap(copy), text));
    EXPECT_EQ(text, L"first");
}

TEST_F(LabelGUIManagerTest, LabelsOnTheReportPageAreAnchoredToIt)
{
    Veltrin::LabelScreenSettings screen;
    screen.m_report = true;
    // The page runs from (-2, -1) to (6, 3), with its centre at (2, 1). None of these is the view
    // centre (1.5, -0.5), so a label placed relative to the page alone would miss the expected
    // position.
    screen.m_pageMin = {-2.0, -1.0};
    screen.m_pageMax = {6.0, 3.0};
    editor->setLabelScreenSettings(screen);
    const LabelPtr label = editor->createLabel("__world__", false);
    ASSERT_TRUE(label);
    EXPECT_TRUE(ci::bparam("anchor_to_report", labelMap(label)));
    EXPECT_TRUE(ci::bparam("anchor_top", labelMap(label)));
    // Shifted by the view centre less the page's origin, it shows at the view centre.
    vec3f position;
    label->getWorldPosition(0, position, editor->getLabelScreenSettings());
    EXPECT_NEAR(position.x, 1.5f, 1e-5f);
    EXPECT_NEAR(position.y, -0.5f, 1e-5f);
}

TEST_F(LabelGUIManagerTest, CoincidentPointsOfNewLabelsAreSeparated)
{
    // A new label's points start at the origin; centred there, they coincide.
    Veltrin::CameraView origin;
    origin.zoom = 0.5;
    camera->setCurrentView(origin);
    // The frame is prepared again after the view changes and before fiftyPixels is measured, so
    // the expected distance belongs to the new view.
    camera->prepareFrame(1.0, {}, {-1.0, -1.0, -1.0}, {1.0, 1.0, 1.0}, false);
    const auto w = static_cast<float>(fiftyPixels());
    // With a zero length the distances expected below would be zero as well, and coinciding points
    // would pass.
    ASSERT_GT(w, 0.0f);
    const auto directed =
        boost::dynamic_pointer_cast<Veltrin::WorldDirectedLabelValidator>(editor->createLabel("__world_directed__", false));
    ASSERT_TRUE(directed);
    vec3f anchor, point;
    directed->getWorldPosition(0, anchor, editor->getLabelScreenSettings());
    ASSERT_TRUE(directed->getPointWorldPosition(0, point, editor->getLabelScreenSettings()));
    // The leader point moves 50 pixels to the left and the anchor stays. For the dimension label
    // below, the two points end up 100 pixels apart, the second to the right of the first.
    EXPECT_NEAR(point.x - anchor.x, -w, 1e-5f);
    EXPECT_NEAR(point.y - anchor.y, 0.0f, 1e-6f);

    const auto dimension =
        boost::dynamic_pointer_cast<Veltrin::WorldDirectedLabelValidator>(editor->createLabel("__world_dimension__", false));
    ASSERT_TRUE(dimension);
    vec3f p0, p1;
    ASSERT_TRUE(dimension->getPointWorldPosition(0, p0, editor->getLabelScreenSettings()));
    ASSERT_TRUE(dimension->getPointWorldPosition(1, p1, editor->getLabelScreenSettings()));
    EXPECT_NEAR(p1.x - p0.x, 2.0f * w, 1e-5f);

    // A sample label keeps its point on its anchor: it samples there.
    const auto sample =
        boost::dynamic_pointer_cast<Veltrin::WorldSampleLabelValidator>(editor->createLabel("__world_sample__", false));
    ASSERT_TRUE(sample);
    sample->getWorldPosition(0, anchor, editor->getLabelScreenSettings());
    ASSERT_TRUE(sample->getPointWorldPosition(0, point, editor->getLabelScreenSettings()));
    EXPECT_NEAR(point.x - anchor.x, 0.0f, 1e-6f);
    std::wstring name;
    ASSERT_TRUE(ci::get_param("name", labelMap(sample), name));
    // This is the third label of the test, after "label 0" and "label 1"; a sample label also
    // carries its name as a parameter.
    EXPECT_EQ(name, L"label 2");
}

TEST_F(LabelGUIManagerTest, RefusedRequestsChangeNothing)
{
    editor->createLabel("__world__", true);
    const std::size_t history = editor->getUndoStack().getStack().size();
    // An unknown kind yields null. Although a history step is asked for, none is recorded, so undo
    // does not gain an empty step.
    EXPECT_FALSE(editor->createLabel("__nothing__", true));
    EXPECT_EQ(editor->getLabels().size(), 1u);
    EXPECT_EQ(editor->getUndoStack().getStack().size(), history);

    // An editor given only the units manager has no dictionary to file labels in. It also gives no
    // default layer name, unlike the fixture's editor, which answers "Layer 2" for an unnamed
    // layer.
    LabelGUIManager bare(units);
    EXPECT_FALSE(bare.createLabel("__world__", true));
    EXPECT_TRUE(bare.getLabels().empty());
    std::wstring name = L"x";
    EXPECT_FALSE(bare.getLayerName(0, name));
    EXPECT_EQ(name, L"x");
}

TEST_F(LabelGUIManagerTest, UndoKeepsTheValuesOfEverySavedView)
{
    const LabelPtr label = editor->createLabel("__world__", true);
    // From here on the label's values belong to view 3, and the text set next has to be found
    // under that id after the undo.
    editor->setViewID(3);
    label->setLabelParam("text", std::wstring(L"in view 3"));
    // setLabelParam is called on the label directly, so the change is recorded by hand. The
    // creation that follows adds another step, and undoing it returns to the state recorded here.
    editor->pushUndo();
    editor->createLabel("__world__", true);
    editor->undo();
    const LabelPtr restored = labelAt("label 0");
    ASSERT_TRUE(restored);
    const auto& values = restored->getAnimatedParameters();
    // This has to stop the test when it fails, because values.at(3) below throws for a missing
    // view.
    ASSERT_TRUE(values.count(3));
    std::wstring text;
    ASSERT_TRUE(ci::get_param("text", values.at(3), text));
    EXPECT_EQ(text, L"in view 3");
}

TEST_F(LabelGUIManagerTest, MarkedEditsBecomeAStepBeforeTheNextOperation)
{
    const auto textOf = [](const LabelPtr& label)
    {
        std::wstring text;
        ci::get_param("text", label->getLabelParams(), text);
        return text;
    };
    const auto edit = [&](const LabelPtr& label, const wchar_t* text)
    {
        // The label's parameters sit in a nested map under "label". The edit changes a copy of the
        // whole map and hands it back through the editor, which marks the change without recording
        // a step yet.
        ci::ParameterMap params = label->getParameterMap();
        (*ci::pparam("label", params))["text"] = std::wstring(text);
        editor->setLabelParams(label, params, true);
    };

    // Removed after an edit: undo brings it back edited.
    edit(editor->createLabel("__world__", true), L"Wall A");
    // The removal first records the waiting edit, then itself. The states are empty, unedited
    // label, "Wall A", empty, so one undo lands on "Wall A". Without the extra step it would land
    // on the unedited label.
    editor->removeSelectedLabels();
    editor->undo();
    ASSERT_TRUE(labelAt("label 0"));
    EXPECT_EQ(textOf(labelAt("label 0")), L"Wall A");

    // Undo right after an edit takes the edit back, and redo brings it again.
    edit(labelAt("label 0"), L"Wall B");
    // Undo records the waiting edit as well before it steps back. That is why "Wall B" is there
    // for the redo, although nothing else had stored it.
    editor->undo();
    EXPECT_EQ(textOf(labelAt("label 0")), L"Wall A");
    editor->redo();
    EXPECT_EQ(textOf(labelAt("label 0")), L"Wall B");
    EXPECT_FALSE(editor->isModified());
}

TEST_F(LabelGUIManagerTest, ClearKeepsLabelsAndStartsAFreshHistory)
{
    editor->createLabel("__world__", true);
    editor->setLayersVisibility({false, true});
    editor->setViewID(2);
    // Clearing resets the editor's own state, not the dictionary: the label stays filed, while
    // selection, view id and history start over. The layers shrink to a single hidden one, not to
    // an empty list.
    editor->clear();
    EXPECT_EQ(editor->getLabels().size(), 1u);
    EXPECT_TRUE(editor->getSelectedLabels().empty());
    EXPECT_EQ(editor->getLayersVisibility(), std::vector<bool>{false});
    EXPECT_EQ(editor->getViewID(), -1);
    EXPECT_FALSE(editor->canUndo());
}

} // namespace
