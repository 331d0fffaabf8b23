// The list of parameter maps on its tab of a real parameter panel: adding,
// removing and moving entries as a user does with the buttons, the names and
// keys that follow, and the deferred notifications that reach the owner.

#include "NestedPanelTestSupport.h"

#include "DiscardedWindows.h"
#include "GuiTestEnvironment.h"

#include "wxTorviParamsPanel/ControlsCreator.h"
#include "wxTorviParamsPanel/ParamDescriptorGUI/MultiMapDescriptorGUI.h"
#include "wxTorviParamsPanel/ParamDescriptorGUI/MultiMapRules.h"
#include "wxTorviParamsPanel/ParamDescriptorGUI/ParameterMapDescriptorGUI.h"
#include "wxTorviParamsPanel/TorviParamsPanel.h"

#include "parameter/ParameterMap.h"

#include <boost/function.hpp>

#include <wx/aui/auibook.h>
#include <wx/bmpbuttn.h>
#include <wx/listctrl.h>
#include <wx/panel.h>
#include <wx/sizer.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace multi_map_descriptor_gui_test
{

using ci::ParameterMap;
using namespace params_panel_test;
using namespace TorviKastelworksWidgets;

// One entry: a tabbed nested map holding a thickness "t".
ParameterMap entryDefinition()
{
    // The 0.1 is what an added entry starts with. Entries set by the tests use other numbers, so a
    // default can be told from a value that was passed in.
    return mapDescriptor("layer", L"Layer", "tabbed", {numberDescriptor("t", 0.1)});
}

// A null name leaves the "name" key out of the descriptor altogether, which is not the same as
// storing an empty text.
ParameterMap listDescriptor(const wchar_t* name = L"Layer")
{
    ParameterMap d{{"bind", std::string("layer")},
                   {"type", std::string("multi_map")},
                   {"parameter_map_style", std::string("tabbed")},
                   {"parameter_map", std::vector<ParameterMap>{entryDefinition()}}};
    if (name != nullptr)
        d["name"] = std::wstring(name);
    return d;
}

// The value carries the thickness alone, without the name of the descriptor it belongs to.
ParameterMap entry(double t)
{
    return {{"t", t}};
}

// The handlers run before this returns, but whatever they queue waits for processPendingEvents().
// The tests rely on that gap to look at the state between an action and its report.
void press(wxBitmapButton* button)
{
    wxCommandEvent pressed(wxEVT_BUTTON, button->GetId());
    pressed.SetEventObject(button);
    button->ProcessWindowEvent(pressed);
}

class MultiMapDescriptorGUITest : public NestedPanelTest
{
protected:
    void SetUp() override
    {
        NestedPanelTest::SetUp();
        // The flag is static and would otherwise carry over from a test that ran earlier in the
        // same executable. It is reset before this test builds its controls.
        ParameterMapDescriptorGUI::m_bValueCompleteCheck = false;
    }

    // The control is looked up at each call and not cached, so it follows whatever top currently
    // is. It must not be called once top has been deleted.
    MultiMapDescriptorGUI* list() const { return controlOf<MultiMapDescriptorGUI>(*top, "layer"); }
    TorviParamsPanel* entries() const { return list()->getSubPanel(); }

    std::vector<wxString> names() const
    {
        std::vector<wxString> texts;
        for (long i = 0; i < list()->getListCtrl()->GetItemCount(); ++i)
            texts.push_back(list()->getListCtrl()->GetItemText(i));
        return texts;
    }
    // Reads the binds in the order of the sub-panel's descriptors, which is the order of the
    // entries. Since the list has a single definition, an entry gives one descriptor; with two
    // definitions its key would appear twice.
    std::vector<std::string> keys() const
    {
        std::vector<std::string> binds;
        for (const ParameterMap& d : entries()->getDescriptors())
            binds.push_back(boost::any_cast<std::string>(d.at("bind")));
        return binds;
    }
    // Without a notebook the result is empty, the same as for a notebook without pages.
    std::vector<wxString> tabs() const
    {
        std::vector<wxString> titles;
        if (wxAuiNotebook* notebook = entries()->getControlsCreator().getSubPanelsNotebook())
            for (size_t i = 0; i < notebook->GetPageCount(); ++i)
                titles.push_back(notebook->GetPageText(i));
        return titles;
    }
    // The -2 stands for no notebook at all and stays distinct from wxNOT_FOUND (-1), which a
    // notebook without a selection returns.
    int tab() const
    {
        wxAuiNotebook* notebook = entries()->getControlsCreator().getSubPanelsNotebook();
        return notebook != nullptr ? notebook->GetSelection() : -2;
    }
    // The search starts before the first row, and the result is -1 when no row is selected.
    long selected() const
    {
        return list()->getListCtrl()->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
    }
    void select(long item) const
    {
        // The last argument is a mask: only the selected bit is touched, and a focused row stays
        // focused.
        list()->getListCtrl()->SetItemState(item, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    }
    void deselect() const
    {
        // A state of 0 under the selected mask clears that one bit on a row, whether or not it was
        // set.
        for (long i = 0; i < list()->getListCtrl()->GetItemCount(); ++i)
            list()->getListCtrl()->SetItemState(i, 0, wxLIST_STATE_SELECTED);
    }
    // The owner's value of the list.
    const ParameterMap& value() const { return boost::any_cast<const ParameterMap&>(top->getParameters(false).at("layer")); }
    double thickness(const std::string& key) const { return numberAt(value(), {key, "t"}); }
    // Replaces the whole list through the owner, as loading new data would. Setting a value is not
    // a user's change, so the tests expect the changes counter to stay where it was.
    void setEntries(const ParameterMap& entries) { top->setParameters(ParameterMap{{"layer", entries}}); }
};

// The steps form one sequence in which each relies on the state left by the one before. The
// changes counter ends at 5: two adds, one removal, one move and one edit, with nothing for the
// setEntries() calls or the moves without effect.
TEST_F(MultiMapDescriptorGUITest, AddRemoveAndMoveAsAUserDoes)
{
    std::vector<std::string> added;
    std::vector<std::string> removed;
    std::vector<std::pair<std::string, std::string>> swapped;
    ParameterMap descriptor = listDescriptor();
    // The lambda is wrapped in the exact callback type before it goes into the map. Stored bare,
    // it would keep its own closure type and would not be recognised as a callback.
    descriptor["__add_callback__"] = MultiMapEntryCallback([&](const std::string& key) { added.push_back(key); });
    descriptor["__remove_callback__"] =
        MultiMapEntryCallback([&](const std::string& key) { removed.push_back(key); });
    // The first key is that of the upper row and the second that of the lower one, in the order of
    // the list.
    descriptor["__swap_callback__"] = MultiMapSwapCallback([&](const std::string& upper, const std::string& lower)
                                                           { swapped.emplace_back(upper, lower); });
    makeTop({descriptor});
    ASSERT_TRUE(list());
    ASSERT_TRUE(list()->getListCtrl());
    EXPECT_EQ(list()->getRows(), 1);
    EXPECT_EQ(list()->getCols(), 4);

    // An empty value: an empty list and sub-panel, nothing selected.
    EXPECT_TRUE(names().empty());
    EXPECT_TRUE(keys().empty());
    EXPECT_EQ(selected(), -1);

    // Add: entry 1, selected and on its tab; reported after a turn of the loop.
    press(list()->getAddButton());
    EXPECT_EQ(names(), std::vector<wxString>{"Layer 1"});
    EXPECT_EQ(keys(), std::vector<std::string>{"layer 1"});
    EXPECT_EQ(tabs(), std::vector<wxString>{"Layer 1"});
    EXPECT_EQ(selected(), 0);
    EXPECT_EQ(tab(), 0);
    // The add callback has already run when press() returns, unlike the report to the owner, which
    // is checked next.
    EXPECT_EQ(added, std::vector<std::string>{"layer 1"});
    EXPECT_EQ(changes, 0) << "deferred";
    ci::test::processPendingEvents();
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(thickness("layer 1"), 0.1) << "the new entry takes its defaults";

    // With entries 1 and 3, add makes 2, last until the next set orders it.
    setEntries({{"layer 1", entry(1.0)}, {"layer 3", entry(3.0)}});
    EXPECT_EQ(names(), (std::vector<wxString>{"Layer 1", "Layer 2"})) << "default names count positions";
    EXPECT_EQ(tabs(), (std::vector<wxString>{"Layer 1", "Layer 2"}));
    EXPECT_EQ(selected(), 0);
    press(list()->getAddButton());
    // The number 1 is taken and 2 is free, so the new key is "layer 2". It is appended behind
    // "layer 3" and not sorted in at once.
    EXPECT_EQ(keys(), (std::vector<std::string>{"layer 1", "layer 3", "layer 2"}));
    // Two tabs read "Layer 2" for a moment: the older one was named by its position, the new one
    // by the number in its key.
    EXPECT_EQ(tabs(), (std::vector<wxString>{"Layer 1", "Layer 2", "Layer 2"})) << "the new tab bears its number";
    EXPECT_EQ(selected(), 2);
    EXPECT_EQ(tab(), 2);
    ci::test::processPendingEvents();
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(thickness("layer 1"), 1.0) << "the others keep their contents";
    EXPECT_EQ(thickness("layer 3"), 3.0);
    EXPECT_EQ(thickness("layer 2"), 0.1);
    // Handing the owner's own value back changes no contents. It rebuilds the order by number, so
    // "layer 2" moves from the end to the middle and the titles agree with the keys again.
    setEntries(value());
    EXPECT_EQ(keys(), (std::vector<std::string>{"layer 1", "layer 2", "layer 3"}));
    EXPECT_EQ(tabs(), (std::vector<wxString>{"Layer 1", "Layer 2", "Layer 3"}));

    // Remove the middle one: keys and tab titles stay, the names renumber later.
    select(1);
    press(list()->getRemoveButton());
    EXPECT_EQ(removed, std::vector<std::string>{"layer 2"});
    EXPECT_EQ(keys(), (std::vector<std::string>{"layer 1", "layer 3"}));
    EXPECT_EQ(tabs(), (std::vector<wxString>{"Layer 1", "Layer 3"}));
    // The row still shows its old name here. The renumbering is queued with the report, and after
    // the loop has turned the row for "layer 3" reads "Layer 2".
    EXPECT_EQ(names(), (std::vector<wxString>{"Layer 1", "Layer 3"}));
    EXPECT_EQ(changes, 2);
    ci::test::processPendingEvents();
    EXPECT_EQ(changes, 3);
    EXPECT_EQ(names(), (std::vector<wxString>{"Layer 1", "Layer 2"}));
    EXPECT_EQ(value().count("layer 2"), 0u);
    EXPECT_EQ(thickness("layer 3"), 3.0);

    // Moves at the ends or without a selection change nothing and report nothing.
    deselect();
    press(list()->getUpButton());
    press(list()->getDownButton());
    // The first row has no neighbour above and, further on, the last row has none below; these are
    // the two ends where a move must stop.
    select(0);
    press(list()->getUpButton());
    deselect();
    select(1);
    press(list()->getDownButton());
    ci::test::processPendingEvents();
    EXPECT_TRUE(swapped.empty());
    EXPECT_EQ(changes, 3);
    EXPECT_EQ(thickness("layer 1"), 1.0);

    // Up from the second: the contents exchange under keys and tabs that stay.
    press(list()->getUpButton());
    ASSERT_EQ(swapped.size(), 1u);
    EXPECT_EQ(swapped[0], std::make_pair(std::string("layer 1"), std::string("layer 3")));
    EXPECT_EQ(keys(), (std::vector<std::string>{"layer 1", "layer 3"}));
    EXPECT_EQ(tabs(), (std::vector<wxString>{"Layer 1", "Layer 3"}));
    EXPECT_EQ(selected(), 0) << "the moved entry stays selected";
    EXPECT_EQ(tab(), 0);
    ci::test::processPendingEvents();
    EXPECT_EQ(changes, 4);
    // Before the move "layer 1" held 1.0 and "layer 3" held 3.0. The values have changed places
    // while the keys stayed in order.
    EXPECT_EQ(thickness("layer 1"), 3.0);
    EXPECT_EQ(thickness("layer 3"), 1.0);

    // An edit inside an entry arrives after one turn of the loop, its value already in.
    TorviParamsPanel* first = nestedPanel(*entries(), "layer 1");
    ASSERT_TRUE(first);
    // The edit is made in the nested panel, so the report has to travel through the list to the
    // top panel before changes can count it.
    edit(*first, "t", 7.0);
    EXPECT_EQ(changes, 4);
    ci::test::processPendingEvents();
    EXPECT_EQ(changes, 5);
    EXPECT_EQ(thickness("layer 1"), 7.0);
    EXPECT_EQ(top->getParameters(true).count("layer"), 1u);
}

// Entries as new values bring them, without their descriptor's name (the generator's default
// layers): their controls are built once, for the value, and nothing built is thrown away.
TEST_F(MultiMapDescriptorGUITest, NewEntriesAreBuiltOnceForTheirValue)
{
    {
        // The counter lives in its own block, so windows discarded while the first value is built
        // are not mixed with those of the second step.
        ci::test::DiscardedWindows discarded;
        makeTop({listDescriptor()}, {{"layer", ParameterMap{{"layer 1", entry(1.0)}}}});
        EXPECT_EQ(discarded.count(), 0) << "the list built with its first value: " << discarded.names();
    }
    EXPECT_EQ(keys(), std::vector<std::string>{"layer 1"});
    EXPECT_EQ(thickness("layer 1"), 1.0);

    ci::test::DiscardedWindows discarded;
    // One entry becomes three, and the one that stays changes from 1.0 to 2.0. This covers a
    // replaced value and added entries in a single set.
    setEntries({{"layer 1", entry(2.0)}, {"layer 2", entry(3.0)}, {"layer 3", entry(4.0)}});
    EXPECT_EQ(discarded.count(), 0) << "other entries: only the old ones go: " << discarded.names();
    EXPECT_EQ(keys(), (std::vector<std::string>{"layer 1", "layer 2", "layer 3"}));
    EXPECT_EQ(tabs(), (std::vector<wxString>{"Layer 1", "Layer 2", "Layer 3"}));
    EXPECT_EQ(thickness("layer 1"), 2.0);
    EXPECT_EQ(thickness("layer 3"), 4.0);
    TorviParamsPanel* third = nestedPanel(*entries(), "layer 3");
    ASSERT_TRUE(third);
    // The number is read from the nested panel itself, not from the owner's value, so it shows
    // that the value reached the field.
    EXPECT_EQ(numberAt(third->getParameters(false), {"t"}), 4.0) << "the field shows the value";
    EXPECT_EQ(changes, 0);
}

// Compared as text, "layer 10" would come before "layer 2". The list orders by the number instead,
// which puts it at index 9, right behind "layer 9" at index 8.
TEST_F(MultiMapDescriptorGUITest, TenFollowsNineAndABareListNameIsABlankAndTheNumber)
{
    makeTop({listDescriptor(nullptr)});
    ParameterMap ten;
    for (int n = 1; n <= 10; ++n)
        ten[multiMapEntryKey("layer", n)] = entry(n);
    setEntries(ten);
    ASSERT_EQ(keys().size(), 10u);
    EXPECT_EQ(keys()[8], "layer 9");
    EXPECT_EQ(keys()[9], "layer 10");
    EXPECT_EQ(names()[0], " 1");
    EXPECT_EQ(names()[9], " 10");
    EXPECT_EQ(thickness("layer 10"), 10.0);
}

TEST_F(MultiMapDescriptorGUITest, TheListNameCallbackIsAskedPerCandidateAndOnceMoreWithTheDefaults)
{
    std::vector<std::tuple<std::string, int, bool>> asked;
    ParameterMap descriptor = listDescriptor();
    descriptor["__list_name_callback__"] = MultiMapListNameCallback(
        [&asked](const std::string& key, int index, const boost::any& value, std::wstring& name)
        {
            // The pointer form of any_cast gives null when the value is not a map. A candidate
            // that has no value yet is therefore recorded as false instead of throwing.
            const auto* map = boost::any_cast<ParameterMap>(&value);
            asked.emplace_back(key, index, map != nullptr && map->count("t") != 0);
            // Copying character by character is enough here because the keys are plain ASCII.
            name = L"named " + std::wstring(key.begin(), key.end());
            return true;
        });
    // Callbacks stored with another function type are never called.
    int wrongCalls = 0;
    descriptor["__add_callback__"] = boost::function<void()>([&wrongCalls] { ++wrongCalls; });
    descriptor["__swap_callback__"] = boost::function<void(const std::string&)>([&](const std::string&)
                                                                                 { ++wrongCalls; });
    makeTop({descriptor}, {{"layer", ParameterMap{{"layer 1", entry(1.0)}}}});
    EXPECT_EQ(names(), std::vector<wxString>{"named layer 1"});

    // Building the panel has already asked for the name of "layer 1". Those calls are dropped so
    // that the record holds the add alone.
    asked.clear();
    press(list()->getAddButton());
    // The add first tries "layer 1" at index 0, which is taken, then "layer 2" at index 1, which
    // is free. Neither question comes with a map. The last one repeats the chosen key once the
    // entry has its defaults, so "t" is present.
    const std::vector<std::tuple<std::string, int, bool>> expected{
        {"layer 1", 0, false}, {"layer 2", 1, false}, {"layer 2", 1, true}};
    EXPECT_EQ(asked, expected);
    EXPECT_EQ(names(), (std::vector<wxString>{"named layer 1", "named layer 2"}));
    select(0);
    press(list()->getDownButton());
    ci::test::processPendingEvents();
    EXPECT_EQ(wrongCalls, 0);
    // The 1.0 moved down from "layer 1" to "layer 2". A swap callback of the wrong type is
    // skipped, but it does not stop the exchange.
    EXPECT_EQ(thickness("layer 2"), 1.0) << "the move itself happened";
}

TEST_F(MultiMapDescriptorGUITest, ReadOnlyListAndTheEntryNamedByTheDefault)
{
    ParameterMap descriptor = listDescriptor();
    descriptor["read_only"] = true;
    // For this control a default may be a text naming an entry. It then decides which row and tab
    // are selected and is not used as a value.
    descriptor["default"] = std::string("layer 2");
    makeTop({descriptor}, {{"layer", ParameterMap{{"layer 1", entry(1.0)}, {"layer 2", entry(2.0)}}}});
    EXPECT_FALSE(list()->getListCtrl()->IsEnabled());
    for (wxBitmapButton* button :
         {list()->getAddButton(), list()->getRemoveButton(), list()->getUpButton(), list()->getDownButton()})
        EXPECT_FALSE(button->IsEnabled());
    TorviParamsPanel* second = nestedPanel(*entries(), "layer 2");
    ASSERT_TRUE(second);
    wxWindow* field = second->getParameterMainWidget({"t"});
    ASSERT_TRUE(field);
    EXPECT_TRUE(field->IsEnabled()) << "the entries themselves stay editable";
    EXPECT_EQ(selected(), 1) << "the string \"default\" names the entry to select";
    EXPECT_EQ(tab(), 1);

    // enableInputs ignores "read_only".
    top->enableInputs(false);
    // Disabling goes through the list to the fields inside its entries, although "read_only" on
    // the list did not reach them.
    EXPECT_FALSE(field->IsEnabled());
    top->enableInputs(true);
    EXPECT_TRUE(list()->getListCtrl()->IsEnabled());
    EXPECT_TRUE(list()->getAddButton()->IsEnabled());

    // A value that is no map: the string default is no map, so the list is empty.
    setEntries(ParameterMap());
    top->setParameters(ParameterMap{{"layer", 5.0}});
    EXPECT_TRUE(names().empty());
    // value() casts to a map and would throw if the 5.0 had been stored, so this also shows that
    // the number was replaced.
    EXPECT_TRUE(value().empty());
    EXPECT_EQ(changes, 0);
}

TEST_F(MultiMapDescriptorGUITest, AListWithoutSubDefinitionsOnlyShowsItsEntries)
{
    ParameterMap descriptor = listDescriptor();
    descriptor.erase("parameter_map");
    // The panel's factory leaves such a list out; made directly on a page of a notebook.
    auto* notebook = new wxAuiNotebook(panel, wxID_ANY);
    auto* page = new wxPanel(notebook);
    page->SetSizer(new wxBoxSizer(wxVERTICAL));
    ControlsCreator creator(panel, sizer, style, {}, {}, nullptr, wxString());
    int reports = 0;
    MultiMapDescriptorGUI control(descriptor, [&reports](const std::string&) { ++reports; }, {}, nullptr, wxString());
    control.init(&creator);
    // The fixture's style is copied and not changed, because the second control further down is
    // built with the original one.
    ParamDescriptorGUIStyle tabbed = style;
    tabbed.subPanelsMode = 1;
    control.createGUI(page, sizer, tabbed, 0, 0);
    notebook->AddPage(page, "Layers");
    control.set(ParameterMap{{"layer 1", entry(1.0)}, {"layer 2", entry(2.0)}});
    EXPECT_EQ(control.getListCtrl()->GetItemCount(), 2);
    control.enableInputs(true);
    for (wxBitmapButton* button :
         {control.getAddButton(), control.getRemoveButton(), control.getUpButton(), control.getDownButton()})
    {
        EXPECT_FALSE(button->IsEnabled());
        // The event reaches the handler although the button is disabled, so the handler itself
        // must also refuse to act.
        press(button);
    }
    // With the second row selected, removing and moving up both have a row to work on. That
    // nothing happens is then due to the missing sub-definitions and not to a missing selection.
    control.getListCtrl()->SetItemState(1, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    press(control.getRemoveButton());
    press(control.getUpButton());
    // Called directly, the move goes round the buttons altogether and must still leave the list
    // alone.
    control.swapItems(1);
    ci::test::processPendingEvents();
    EXPECT_EQ(control.getListCtrl()->GetItemCount(), 2);
    EXPECT_EQ(reports, 0);
    EXPECT_EQ(boost::any_cast<const ParameterMap&>(control.get()).size(), 2u);

    // Outside the tabbed presentation it builds nothing and only keeps the value.
    MultiMapDescriptorGUI inPlace(listDescriptor(), {}, {}, nullptr, wxString());
    inPlace.init(&creator);
    inPlace.createGUI(panel, sizer, style, 1, 0);
    EXPECT_EQ(inPlace.getListCtrl(), nullptr);
    EXPECT_EQ(inPlace.getCols(), 0);
    // There are no windows to update, but the value is still checked: 3.0 is no map, so an empty
    // one is kept.
    inPlace.set(3.0);
    EXPECT_TRUE(boost::any_cast<const ParameterMap&>(inPlace.get()).empty());
    notebook->Destroy();
}

TEST_F(MultiMapDescriptorGUITest, APanelGoneWithNotificationsStillQueued)
{
    makeTop({listDescriptor()}, {{"layer", ParameterMap{{"layer 1", entry(1.0)}}}});
    press(list()->getAddButton());
    // The edit adds a second source of queued work to that of the add, so the panel is deleted
    // with both outstanding.
    edit(*nestedPanel(*entries(), "layer 1"), "t", 4.0);
    // The report, the renaming and the column fit are still queued.
    delete top;
    // Clearing the pointer keeps anything that runs later from using or deleting the panel a
    // second time.
    top = nullptr;
    // Runs whatever is still in the queue after the delete. A notification that outlived its
    // control would act on destroyed objects here or raise the counter.
    ci::test::processPendingEvents();
    EXPECT_EQ(changes, 0) << "dropped with the control";
}

} // namespace multi_map_descriptor_gui_test
