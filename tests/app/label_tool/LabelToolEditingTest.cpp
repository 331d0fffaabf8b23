// Edits made in the label tool's panel: one label, several labels, a change
// of kind, a background picture inside an image folder and the layer name.

#include "LabelToolTestFixture.h"

#include "ButtonInput.h"
#include "ModalDialogAnswers.h"
#include "WorldDirectedLabelValidator.h"

#include "image/bmp_image.h"
#include "parameter/Descriptors.h"
#include "parameter/Parameters.h"
#include "wxTorviParamsPanel/TorviParamsDlg.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/textctrl.h>

namespace label_tool_test
{
namespace
{

using LabelToolEditingTest = LabelToolFixture;

// The user types a whole new value into a text field.
void enterText(wxWindow* field, const wxString& text)
{
    // An assertion that fails in here leaves this helper only, so callers check the field for null
    // themselves wherever they need to stop.
    auto* control = dynamic_cast<wxTextCtrl*>(field);
    ASSERT_NE(control, nullptr);
    // ChangeValue sets the text without sending an event, unlike SetValue. The one text event the
    // handlers get is the one built below.
    control->ChangeValue(text);
    wxCommandEvent typed(wxEVT_TEXT, control->GetId());
    typed.SetEventObject(control);
    typed.SetString(text);
    control->GetEventHandler()->ProcessEvent(typed);
    // Enter follows the typed text, as it would from the keyboard, so a handler that waits for the
    // end of the edit runs as well.
    wxCommandEvent enter(wxEVT_TEXT_ENTER, control->GetId());
    enter.SetEventObject(control);
    control->GetEventHandler()->ProcessEvent(enter);
}

// The text starts empty, so a key that get_param does not fill reads as an empty string.
std::wstring wideText(const ci::ParameterMap& map, const char* key)
{
    std::wstring text;
    ci::get_param(key, map, text);
    return text;
}

// Walks the window tree depth first and returns the first match, testing each child before its
// descendants. The root itself is not tested, and null means that no descendant has the type.
template <class Control> Control* findWindow(wxWindow& root)
{
    for (wxWindow* child : root.GetChildren())
    {
        if (auto* found = dynamic_cast<Control*>(child))
            return found;
        if (Control* inside = findWindow<Control>(*child))
            return inside;
    }
    return nullptr;
}

// The same walk as findWindow, but the label must match as well. A button with another label does
// not end the search, which goes on inside it and then to its siblings.
wxButton* findButton(wxWindow& root, const wxString& label)
{
    for (wxWindow* child : root.GetChildren())
    {
        if (auto* button = dynamic_cast<wxButton*>(child); button && button->GetLabel() == label)
            return button;
        if (wxButton* inside = findButton(*child, label))
            return inside;
    }
    return nullptr;
}

// A text edit goes from the field to the label at once, marks the editor modified and the nodes
// dirty, and reports the label through the callback. The panel must keep its controls, since a
// rebuild would take the field away while the user is typing.
TEST_F(LabelToolEditingTest, ATextEditReachesItsLabelWithoutRebuildingThePanel)
{
    const LabelPtr label = addLabel("__world__", 0, L"wall");
    tool->updateControls();
    wxWindow* field = textField();
    ASSERT_NE(field, nullptr);
    // Creating the label and filling the window may leave marks of their own, so both records are
    // emptied just before the edit.
    markClean();
    changed.clear();

    enterText(field, "Wall A");
    EXPECT_EQ(wideText(label->getLabelParams(), "text"), L"Wall A");
    EXPECT_TRUE(editor->isModified());
    EXPECT_TRUE(changedSinceClean());
    ASSERT_FALSE(changed.empty());
    EXPECT_EQ(changed.front(), label);
    // A rebuild could also be queued, so the pending events run before the field is compared with
    // the old one.
    ci::test::processPendingEvents();
    EXPECT_EQ(textField(), field) << "the field being edited stays";
    // The label took the panel's whole map: every key of the kind is there.
    const ci::ParameterMap* shown = ci::pparam("label", panel().getParameters(false));
    ASSERT_NE(shown, nullptr);
    // Only the presence of each key is compared here, not its value.
    for (const auto& entry : *shown)
        EXPECT_EQ(label->getLabelParams().count(entry.first), 1u) << entry.first;
}

// Only layer 0 is visible. Typing 1 therefore takes the label out of the list and out of the
// selection at once, while the panel is emptied later.
TEST_F(LabelToolEditingTest, MovingTheLabelToAHiddenLayerEmptiesThePanelAfterTheEdit)
{
    const LabelPtr label = addLabel("__world__", 0, L"wall");
    showLayers({true});
    tool->updateControls();
    wxWindow* layer = panel().getParameterMainWidget({"label", "layer"});
    ASSERT_NE(layer, nullptr);
    enterText(layer, "1");
    EXPECT_EQ(label->getLayer(), 1);
    EXPECT_TRUE(editor->getSelectedLabels().empty());
    EXPECT_TRUE(rows(labelsList()).empty());
    // The rows run from layer 0 to the highest used one, so a label on layer 1 makes two rows even
    // though that layer is hidden.
    EXPECT_EQ(rows(layersList()).size(), 2u) << "the layers list grows to the label's layer";
    EXPECT_FALSE(panel().getDescriptors().empty()) << "not rebuilt from inside its own callback";
    // The rebuild destroys the layer field, so it has to wait until the field's own event handler
    // has returned.
    ci::test::processPendingEvents();
    EXPECT_TRUE(panel().getDescriptors().empty());
}

// With several labels selected, an edit writes only the edited keys to each label. It records no
// undo step and leaves the editor's modified flag alone, so the dirty nodes are what shows the
// change.
TEST_F(LabelToolEditingTest, ASharedEditGoesToEverySelectedLabelAsThatKeyAlone)
{
    const LabelPtr a = addLabel("__world__", 0, L"a");
    const LabelPtr b = addLabel("__world__", 0, L"b");
    // A screen label among world labels shows that the shared panel also serves a selection of
    // mixed kinds.
    const LabelPtr c = addLabel("__screen__", 0, L"c");
    a->setLabelParam("text", std::wstring(L"first"));
    showLayers({true});
    tool->updateControls();
    selectLabels({a, b, c});
    ASSERT_EQ(editor->getSelectedLabels().size(), 3u);
    const std::size_t undoDepth = editor->getUndoStack().getStack().size();
    markClean();
    changed.clear();

    // The shared panel has its keys at the top level, so the path is "layer" alone and not "label"
    // followed by "layer" as for a single label.
    wxWindow* layer = panel().getParameterMainWidget({"layer"});
    ASSERT_NE(layer, nullptr);
    enterText(layer, "2");
    for (const LabelPtr& label : {a, b, c})
        EXPECT_EQ(label->getLayer(), 2);
    EXPECT_EQ(wideText(a->getLabelParams(), "text"), L"first") << "only the edited key is written";
    // One callback for each label, three in all, with no extra one for the edit as a whole.
    EXPECT_EQ(changed.size(), 3u);
    EXPECT_EQ(editor->getUndoStack().getStack().size(), undoDepth) << "no undo step";
    EXPECT_FALSE(editor->isModified());
    EXPECT_TRUE(changedSinceClean()) << "the save prompt must see the edit";
    wxWindow* before = panel().getParameterMainWidget({"layer"});
    ci::test::processPendingEvents();
    // Layer 2 is hidden: they leave the list, and the panel is rebuilt once, empty.
    EXPECT_TRUE(editor->getSelectedLabels().empty());
    EXPECT_TRUE(panel().getDescriptors().empty());
    EXPECT_NE(before, nullptr);
}

// The panel's set of edited keys is not emptied when the selection changes. A later edit of
// another key writes the earlier key again, with the value the panel shows now. The trace for c's
// layer is 1, then 0 behind the panel's back, then 1 again.
TEST_F(LabelToolEditingTest, AKeyEditedInAnEarlierSelectionIsWrittenAgainWithItsSharedValue)
{
    const LabelPtr a = addLabel("__world__", 0, L"a");
    const LabelPtr b = addLabel("__world__", 0, L"b");
    const LabelPtr c = addLabel("__world__", 0, L"c");
    showLayers({true, true});
    tool->updateControls();
    selectLabels({a, b});
    // This edit is what puts "layer" into the set of edited keys. The check box edit below touches
    // a different key.
    enterText(panel().getParameterMainWidget({"layer"}), "1");
    ci::test::processPendingEvents();
    ASSERT_EQ(a->getLayer(), 1);

    // Now a and c; c is moved to layer 1 too, so the layer is shared again.
    c->setLayer(1);
    selectLabels({a, c});
    // Both labels are on layer 1, so the panel shows 1 as a shared value. That is the value the
    // later edit writes.
    ASSERT_EQ(ci::iparam("layer", panel().getParameters(false)), 1);
    // Someone else moves c away; the next edit writes the shared layer again.
    c->setLabelParam("layer", 0);
    changed.clear();
    EXPECT_EQ(panel().getParameters(true).count("layer"), 1u) << "the edited-key set outlives the selection";
    // The user ticks the background box, the panel's only check box.
    auto* box = findWindow<wxCheckBox>(panel());
    ASSERT_NE(box, nullptr);
    // Read from a before the tick, so the check below sees a real change and not a value that was
    // already there.
    const bool before = ci::bparam("background_active", a->getLabelParams());
    // SetValue changes the box without sending an event, so the click event is built by hand and
    // carries the new state.
    box->SetValue(!box->GetValue());
    wxCommandEvent ticked(wxEVT_CHECKBOX, box->GetId());
    ticked.SetEventObject(box);
    ticked.SetInt(box->GetValue() ? 1 : 0);
    box->GetEventHandler()->ProcessEvent(ticked);
    EXPECT_NE(ci::bparam("background_active", a->getLabelParams()), before);
    EXPECT_EQ(ci::bparam("background_active", c->getLabelParams()), box->GetValue());
    EXPECT_EQ(c->getLayer(), 1) << "the earlier edited layer is written again with its shared value";
}

// Changing the kind replaces the label by a new object of the other class. Values that both kinds
// describe move over, here the text and the scale, and the properties of the directed kind alone
// start from their defaults.
TEST_F(LabelToolEditingTest, AWorldLabelSwitchedToDirectedKeepsWhatBothKindsDescribe)
{
    const LabelPtr world = addLabel("__world__", 0, L"wall");
    world->setLabelParam("text", std::wstring(L"Wall A"));
    world->setLabelParam("scale", 2.5);
    tool->updateControls();
    const std::size_t undoDepth = editor->getUndoStack().getStack().size();

    // The kind choice of the panel, set to the directed kind.
    const auto& choices = panel().getTypeChoices();
    ASSERT_FALSE(choices.empty());
    // The entry pairs its data with a window, and the cast makes sure that this window really is a
    // choice control before it is driven.
    auto* choice = dynamic_cast<wxChoice*>(choices.begin()->second.second);
    ASSERT_NE(choice, nullptr);
    // The kind table is indexed by position, and entry 2 is the directed kind that the class check
    // below expects.
    const ci::ParameterMap& directedKind = LabelValidator::m_descriptors[2];
    const wxString directedName = wxString(ci::descriptorText(directedKind, "type_name"));
    std::wstring typeName;
    ci::get_param("type_name", directedKind, typeName);
    // The choice lists the kinds by their type names, so the index is found from the text and does
    // not depend on the order of the entries.
    const int index = choice->FindString(wxString(typeName));
    ASSERT_NE(index, wxNOT_FOUND) << directedName;
    // SetSelection sends no event, so the choice event is built below with the index in it.
    choice->SetSelection(index);
    wxCommandEvent picked(wxEVT_CHOICE, choice->GetId());
    picked.SetEventObject(choice);
    picked.SetInt(index);
    choice->GetEventHandler()->ProcessEvent(picked);
    ci::test::processPendingEvents();

    // Still one label: the old one is removed when the new one is made, not kept beside it.
    EXPECT_EQ(editor->getLabels().size(), 1u);
    ASSERT_EQ(editor->getSelectedLabels().size(), 1u);
    const LabelPtr directed = *editor->getSelectedLabels().begin();
    EXPECT_NE(directed, world);
    EXPECT_TRUE(boost::dynamic_pointer_cast<Veltrin::WorldDirectedLabelValidator>(directed));
    EXPECT_EQ(wideText(directed->getLabelParams(), "text"), L"Wall A");
    EXPECT_DOUBLE_EQ(ci::dparam("scale", directed->getLabelParams()), 2.5);
    EXPECT_GE(editor->getUndoStack().getStack().size(), undoDepth + 2) << "removal and creation are steps";
    // The point is pulled away from the text anchor.
    ci::math::vec3<float> text;
    ci::math::vec3<float> point;
    // Position 0 is the text anchor and position 1 is the point. They must differ, or the arrow
    // would have no length.
    directed->getWorldPosition(0, text, editor->getLabelScreenSettings());
    directed->getWorldPosition(1, point, editor->getLabelScreenSettings());
    EXPECT_NE(text, point);
    // The directed kind's own properties have its defaults.
    const ci::DescriptorList* properties = nullptr;
    ASSERT_TRUE(ci::get_param("parameter_map", directedKind, properties));
    ci::ParameterMap defaults;
    // The expected defaults are built from the kind's own descriptors, so the check still holds
    // when a default value changes.
    ci::makeDefault(defaults, ci::ParameterMapVector(*properties), false, true);
    EXPECT_EQ(ci::iparam("arrow_size", directed->getLabelParams()), ci::iparam("arrow_size", defaults));
}

// A path below an image load folder is stored without that folder, and a path elsewhere is kept
// whole. The shortened text also has to appear in the panel without counting as another edit.
TEST_F(LabelToolEditingTest, ABackgroundPictureInsideAnImageFolderIsStoredRelative)
{
    // The load paths are static and shared by everything in the process, so they are kept here and
    // put back at the end.
    const std::vector<std::wstring> folders = ci::image::bmp_image::m_loadPaths;
    ci::image::bmp_image::m_loadPaths = {L"/data/images"};
    const LabelPtr label = addLabel("__world__", 0, L"logo");
    tool->updateControls();
    wxWindow* field = panel().getParameterMainWidget({"label", "background_image"});
    ASSERT_NE(field, nullptr);

    struct Case
    {
        const char* typed;
        const wchar_t* stored;
    };
    // With the folder "/data/images", the path "/data/images/brand/logo.png" keeps its subfolder
    // and becomes "brand/logo.png". The one field pointer serves all three cases, so the edits
    // must not rebuild the panel.
    for (const Case& c :
         {Case{"/data/images/logo.png", L"logo.png"}, Case{"/data/images/brand/logo.png", L"brand/logo.png"},
          Case{"/elsewhere/logo.png", L"/elsewhere/logo.png"}})
    {
        // Emptied for each case, so a count of 1 stands for that case alone.
        changed.clear();
        enterText(field, c.typed);
        EXPECT_EQ(wideText(label->getLabelParams(), "background_image"), c.stored) << c.typed;
        EXPECT_EQ(changed.size(), 1u) << "the shortened path is shown without a second edit";
        const ci::ParameterMap* shown = ci::pparam("label", panel().getParameters(false));
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(wideText(*shown, "background_image"), c.stored);
    }
    ci::image::bmp_image::m_loadPaths = folders;
}

TEST_F(LabelToolEditingTest, TheLayerButtonNamesTheFirstSelectedLabelsLayer)
{
    const LabelPtr low = addLabel("__world__", 0, L"low");
    const LabelPtr high = addLabel("__world__", 1, L"high");
    showLayers({true, true});
    tool->updateControls();
    selectLabels({low, high});
    // The set is ordered by its shared pointers and not by layer, so either label can come first.
    // The test reads which one it is; the layers are 0 and 1, so the other one is 1 minus this.
    const int first = (*editor->getSelectedLabels().begin())->getLayer();
    const int other = 1 - first;
    wxButton* button = findButton(panel(), ">>");
    ASSERT_NE(button, nullptr);
    const auto press = [&] { ci::test::pressButton(*button, false); };

    ci::test::ModalDialogAnswers dialogs;
    // Each press opens one dialog, so an answer is prepared before each press.
    dialogs.answer(wxID_CANCEL);
    press();
    std::wstring name;
    // The lookup returns false while no name is stored for the layer, which is how a cancelled
    // dialog is told from a stored name.
    EXPECT_FALSE(editor->getLayerName(first, name)) << "Cancel changes nothing";

    // This answer runs with the dialog at hand: it fills in the name as the user would and then
    // returns OK.
    dialogs.answer(
        [](wxDialog& dialog)
        {
            auto* params = dynamic_cast<TorviKastelworksWidgets::TorviParamsDlg*>(&dialog);
            if (params)
                params->setParameters({{"name", std::wstring(L"Walls")}});
            return wxID_OK;
        });
    press();
    // The cancelled dialog counts too, so index 1 is the one that set the name.
    ASSERT_EQ(dialogs.titles().size(), 2u);
    EXPECT_EQ(dialogs.titles()[1], "Layer name");
    EXPECT_TRUE(editor->getLayerName(first, name));
    EXPECT_EQ(name, L"Walls");
    EXPECT_FALSE(editor->getLayerName(other, name));
    // Rows start at layer 0 without gaps, so the layer number is also the row index. For layer 0
    // the row reads "0 - Walls".
    EXPECT_EQ(rows(layersList())[static_cast<std::size_t>(first)], std::to_wstring(first) + L" - Walls");

    // An empty name gives the layer its default name back.
    dialogs.answer(
        [](wxDialog& dialog)
        {
            if (auto* params = dynamic_cast<TorviKastelworksWidgets::TorviParamsDlg*>(&dialog))
                params->setParameters({{"name", std::wstring()}});
            return wxID_OK;
        });
    press();
    EXPECT_EQ(rows(layersList())[static_cast<std::size_t>(first)],
              std::to_wstring(first) + L" - Layer " + std::to_wstring(first));
}

} // namespace
} // namespace label_tool_test
