// The label tool's lists and panel as the editor's state fills them.

#include "LabelToolTestFixture.h"

#include "parameter/ParameterComparison.h"
#include "parameter/Parameters.h"

#include <wx/textctrl.h>

namespace label_tool_test
{
namespace
{

using LabelToolListsTest = LabelToolFixture;

// Labels lie on layers 0 and 3 only, yet there are four rows, because the unused layers between
// them get a row as well. The selected rows mirror the visible layers.
TEST_F(LabelToolListsTest, LayerRowsRunToTheHighestUsedLayerWithTheVisibleOnesSelected)
{
    addLabel("__world__", 0, L"bottom");
    addLabel("__world__", 3, L"top");
    showLayers({true, false, false, true});
    tool->updateControls();
    EXPECT_EQ(rows(layersList()),
              (std::vector<std::wstring>{L"0 - Layer 0", L"1 - Layer 1", L"2 - Layer 2", L"3 - Layer 3"}));
    EXPECT_EQ(selectedRows(layersList()), (std::vector<int>{0, 3}));
    EXPECT_EQ(rows(labelsList()), (std::vector<std::wstring>{L"bottom", L"top"}));

    // A stored name shows in its row.
    editor->setLayerName(2, L"Walls");
    // The name is set on the editor directly, so the list shows it only after this refresh.
    tool->updateLayersList();
    EXPECT_EQ(rows(layersList())[2], L"2 - Walls");
}

// Layer 0 gets its row even when no label uses it, so the layers list is not empty, while the
// labels list and the panel are.
TEST_F(LabelToolListsTest, ADrawingWithoutLabelsShowsOneLayerRowAndNothingElse)
{
    tool->updateControls();
    EXPECT_EQ(rows(layersList()), std::vector<std::wstring>{L"0 - Layer 0"});
    EXPECT_EQ(selectedRows(layersList()), std::vector<int>{0});
    EXPECT_EQ(labelsList().GetCount(), 0u);
    EXPECT_TRUE(panel().getDescriptors().empty());
    EXPECT_TRUE(panel().getParameters(false).empty());
}

TEST_F(LabelToolListsTest, RowsReachTheirOwnLabelsWhateverTheTextOrder)
{
    // Group order a, b, c; text order puts c first; a and b share their name.
    const LabelPtr a = addLabel("__world__", 0, L"same");
    const LabelPtr b = addLabel("__world__", 0, L"same");
    const LabelPtr c = addLabel("__world__", 0, L"Alpha");
    // Creating the labels may have selected some of them, so the rows are tried from an empty
    // selection.
    editor->setSelectionSet({}, false);
    tool->updateControls();
    ASSERT_EQ(rows(labelsList()), (std::vector<std::wstring>{L"Alpha", L"same", L"same"}));
    // Names cannot tell the two "same" rows apart. Collecting the pointers shows that the three
    // rows reach three different labels.
    std::set<LabelPtr> reached;
    for (int row = 0; row < 3; ++row)
    {
        selectLabelRows({row});
        const LabelPtr label = tool->getSingleSelection();
        ASSERT_TRUE(label);
        std::wstring name;
        label->getName(name);
        EXPECT_EQ(name, rows(labelsList())[static_cast<std::size_t>(row)]);
        // Selecting a row must also carry through to the editor, which then holds that one label
        // alone.
        EXPECT_EQ(editor->getSelectedLabels(), LabelSet{label});
        reached.insert(label);
    }
    EXPECT_EQ(reached, (LabelSet{a, b, c}));
}

// Hiding a layer removes its labels from three places: the list's rows, the list's selection and
// the editor's selection. The label on the visible layer stays selected throughout.
TEST_F(LabelToolListsTest, ASelectedLabelOnAHiddenLayerLeavesTheListAndTheSelection)
{
    const LabelPtr shown = addLabel("__world__", 0, L"shown");
    const LabelPtr hidden = addLabel("__world__", 1, L"hidden");
    showLayers({true, true});
    editor->setSelectionSet({shown, hidden}, false);
    tool->updateControls();
    EXPECT_EQ(selectedRows(labelsList()).size(), 2u);

    // This changes the editor only. The list and the selection follow when updateLabelsList runs.
    showLayers({true, false});
    tool->updateLabelsList();
    EXPECT_EQ(rows(labelsList()), std::vector<std::wstring>{L"shown"});
    EXPECT_EQ(editor->getSelectedLabels(), LabelSet{shown});
    LabelSet listed;
    tool->getLabelSelection(listed);
    EXPECT_EQ(listed, LabelSet{shown});
}

// The argument names the one layer to keep. Layers 0, 1 and 3 are visible at first, and clearing
// to 2 leaves only layer 2, which was hidden before. With -1 no layer stays visible.
TEST_F(LabelToolListsTest, ClearingTheLayersLeavesOneVisible)
{
    addLabel("__world__", 0);
    addLabel("__world__", 3);
    showLayers({true, true, false, true});
    tool->updateControls();
    tool->clearLayersVisibility(2);
    EXPECT_FALSE(editor->isLayerVisible(0));
    EXPECT_TRUE(editor->isLayerVisible(2));
    EXPECT_FALSE(editor->isLayerVisible(3));
    EXPECT_EQ(selectedRows(layersList()), std::vector<int>{2});

    tool->clearLayersVisibility(-1);
    for (int layer = 0; layer < 4; ++layer)
        EXPECT_FALSE(editor->isLayerVisible(layer)) << layer;
    EXPECT_TRUE(selectedRows(layersList()).empty());

    // With no label on layer 2 or above, no row stands for it.
    LabelToolFixture::editor->removeAllLabels(false);
    addLabel("__world__", 0);
    tool->clearLayersVisibility(2);
    // The highest used layer is 0 now, so there is a single row, and it is not selected because
    // layer 2 is the one being shown.
    EXPECT_EQ(rows(layersList()).size(), 1u);
    EXPECT_TRUE(selectedRows(layersList()).empty());
}

// A click changes the clicked row alone and leaves the others. The visible layers go from 0, 1, 2
// to 0, 2, then to 2, then to 1, 2, and the labels list follows each time in text order.
TEST_F(LabelToolListsTest, ClicksOnLayerRowsToggleThemOneByOne)
{
    addLabel("__world__", 0, L"zero");
    addLabel("__world__", 1, L"one");
    addLabel("__world__", 2, L"two");
    showLayers({true, true, true});
    tool->updateControls();
    ci::test::processPendingEvents();

    clickLayerRow(1);
    EXPECT_EQ(selectedRows(layersList()), (std::vector<int>{0, 2}));
    EXPECT_FALSE(editor->isLayerVisible(1));
    EXPECT_EQ(rows(labelsList()), (std::vector<std::wstring>{L"two", L"zero"}));

    clickLayerRow(0);
    EXPECT_EQ(selectedRows(layersList()), std::vector<int>{2});
    clickLayerRow(1);
    EXPECT_EQ(selectedRows(layersList()), (std::vector<int>{1, 2}));
    EXPECT_TRUE(editor->isLayerVisible(1));
    EXPECT_FALSE(editor->isLayerVisible(0));
    EXPECT_EQ(rows(labelsList()), (std::vector<std::wstring>{L"one", L"two"}));
    EXPECT_FALSE(changed.empty()) << "the canvas is told";
}

TEST_F(LabelToolListsTest, OneLabelShowsTheKindTableWithItsWholeMap)
{
    const LabelPtr label = addLabel("__world_directed__", 0, L"arrow");
    tool->updateControls();
    // The kind table is static, so it is made sure to be filled before the panel's descriptors are
    // compared with it.
    LabelValidator::initDescriptors();
    EXPECT_TRUE(ci::equal(ci::ParameterMapVector(panel().getDescriptors()),
                          ci::ParameterMapVector(LabelValidator::m_descriptors)));
    const ci::ParameterMap* shown = ci::pparam("label", panel().getParameters(false));
    ASSERT_NE(shown, nullptr);
    const ci::ParameterMap& own = label->getLabelParams();
    // The check runs one way: each key of the label must be in the panel, while the panel may hold
    // more.
    for (const auto& [key, value] : own)
    {
        const auto found = shown->find(key);
        ASSERT_NE(found, shown->end()) << key;
    }
    EXPECT_EQ(ci::descriptorText(*shown, "__descriptor_name__"), "__world_directed__");
    std::wstring name;
    ci::get_param("name", *shown, name);
    EXPECT_EQ(name, L"arrow");
    // The addresses are compared, so the tool has to hand out the label's own map and not a copy
    // of it.
    EXPECT_EQ(tool->getSingleSelectionParameters(), &label->getLabelParams());
}

// A value shows only when both labels have it and agree on it. Layer 1 is shared, the foreground
// colours differ, and the background colour is missing from b.
TEST_F(LabelToolListsTest, SeveralLabelsShowOnlyTheValuesTheyShare)
{
    const LabelPtr a = addLabel("__world__", 1, L"a");
    const LabelPtr b = addLabel("__world__", 1, L"b");
    showLayers({true, true});
    a->setLabelParam("foreground_color", ci::math::vec4<float>(1, 0, 0, 1));
    b->setLabelParam("foreground_color", ci::math::vec4<float>(0, 0, 1, 1));
    // b lacks the background colour altogether.
    ci::ParameterMap params = b->getParameterMap();
    // The key is erased from a copy of b's map, so the label changes only when the copy is written
    // back.
    ci::pparam("label", params)->erase("background_color");
    editor->setLabelParams(b, params, false);
    editor->setSelectionSet({a, b}, false);
    tool->updateControls();

    EXPECT_TRUE(ci::equal(ci::ParameterMapVector(panel().getDescriptors()),
                          ci::ParameterMapVector(LabelValidator::m_multiDescriptors)));
    const ci::ParameterMap& shown = panel().getParameters(false);
    EXPECT_EQ(ci::iparam("layer", shown), 1);
    // The values they do not share are not theirs: the panel shows the defaults.
    ci::math::vec4<float> colour;
    ASSERT_TRUE(ci::get_param("foreground_color", shown, colour));
    // Neither red nor blue may show. White is the default for the foreground and black, checked
    // below, for the background.
    EXPECT_EQ(colour, ci::math::vec4<float>(1, 1, 1, 1));
    ASSERT_TRUE(ci::get_param("background_color", shown, colour));
    EXPECT_EQ(colour, ci::math::vec4<float>(0, 0, 0, 1));
}

TEST_F(LabelToolListsTest, TheFocusedTextFieldIsRememberedUntilThePanelIsRebuilt)
{
    addLabel("__world__", 0, L"a");
    tool->updateControls();
    wxWindow* field = textField();
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(tool->getFocusedField(), nullptr);

    {
        // The focus event is built by hand, so the test does not depend on the window system
        // giving the field real focus. Child focus events travel up to the parent windows, where
        // the tool can see them.
        wxChildFocusEvent focus(field);
        field->GetEventHandler()->ProcessEvent(focus);
    }
    EXPECT_EQ(tool->getFocusedField(), field);

    // A rebuild destroys the field: the remembered one is gone, not dangling;
    // and a focus change while the panel is being filled is not the user's.
    int focusedWhileFilling = 0;
    // The callback runs while the panel is being filled and sends a focus event for the new text
    // field, as a toolkit may do when controls appear.
    panel().setLayoutCallback(
        [&]
        {
            if (wxWindow* fresh = textField())
            {
                wxChildFocusEvent focus(fresh);
                fresh->GetEventHandler()->ProcessEvent(focus);
                ++focusedWhileFilling;
            }
        });
    tool->updateControls();
    // The callback refers to a local counter, so it is taken off the panel before the test goes
    // on.
    panel().setLayoutCallback({});
    ci::test::processPendingEvents();
    // Proves that the callback did send a focus event. Without this, the null check below could
    // pass with nothing tested.
    EXPECT_GT(focusedWhileFilling, 0);
    EXPECT_EQ(tool->getFocusedField(), nullptr);

    // Focusing another control keeps the remembered field.
    wxWindow* text = textField();
    ASSERT_NE(text, nullptr);
    {
        wxChildFocusEvent focus(text);
        text->GetEventHandler()->ProcessEvent(focus);
    }
    wxWindow* scale = panel().getParameterMainWidget({"label", "scale"});
    ASSERT_NE(scale, nullptr);
    {
        wxChildFocusEvent focus(scale);
        scale->GetEventHandler()->ProcessEvent(focus);
    }
    // The scale field had the focus last, yet the text field is still the one remembered.
    EXPECT_EQ(tool->getFocusedField(), text);
}

} // namespace
} // namespace label_tool_test
