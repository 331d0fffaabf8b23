// A parameter panel in navigation-tree mode on a real window: the tree's
// items follow the nested maps and their active alternatives, and selecting
// an item (through the tree's own calls, which send its events) shows that
// level's controls while the root map stays the panel's result.

#include "NestedPanelTestSupport.h"

#include "GuiTestEnvironment.h"

#include "wxTorviParamsPanel/ParamDescriptorGUI/ParameterMapDescriptorGUI.h"
#include "wxTorviParamsPanel/TorviParamsPanel.h"

#include "parameter/ParameterMap.h"
#include "parameter/Parameters.h"

#include <boost/make_shared.hpp>

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/dialog.h>
#include <wx/treectrl.h>
#include <wx/weakref.h>

#include <set>
#include <string>
#include <vector>

namespace params_panel_tree_test
{

using ci::ParameterMap;
using namespace params_panel_test;
using namespace TorviKastelworksWidgets;

ParameterMap withName(ParameterMap descriptor, const char* name, const wchar_t* typeName)
{
    descriptor["__descriptor_name__"] = std::string(name);
    if (typeName != nullptr)
        descriptor["type_name"] = std::wstring(typeName);
    return descriptor;
}

std::set<std::string> keysOf(const ParameterMap& map)
{
    std::set<std::string> keys;
    for (const auto& entry : map)
        keys.insert(entry.first);
    return keys;
}

std::set<std::string> bindsOf(const TorviParamsPanel& p)
{
    std::set<std::string> binds;
    for (const auto& entry : p.getControls())
        binds.insert(entry.first);
    return binds;
}

const ParameterMap& mapAt(const ParameterMap& map, const std::string& key)
{
    return boost::any_cast<const ParameterMap&>(map.at(key));
}

class ParamsPanelTreeTest : public NestedPanelTest
{
protected:
    // a, a hidden h, the map "m" (Outer: x, the map "inner" with y, and the
    // alternatives "kind" p1 | p2 with q) and the alternatives "k" one | two.
    // Without `outerShown` the top level has no control for "m", which only
    // the tree reaches.
    static std::vector<ParameterMap> descriptors(bool outerShown = true)
    {
        ParameterMap hidden = numberDescriptor("h", 0.0);
        hidden["visible"] = false;
        const ParameterMap inner = withName(mapDescriptor("inner", L"Inner", nullptr, {numberDescriptor("y", 2.0)}),
                                            "__inner__", nullptr);
        const ParameterMap p1 =
            withName(mapDescriptor("kind", L"Kind", nullptr, {numberDescriptor("q", 5.0)}), "p1", L"P1");
        const ParameterMap p2 =
            withName(mapDescriptor("kind", L"Kind", nullptr, {numberDescriptor("q", 6.0)}), "p2", L"P2");
        ParameterMap outer = withName(
            mapDescriptor("m", L"Outer", nullptr, {numberDescriptor("x", 1.0), inner, p1, p2}), "__outer__",
            L"Outer kind");
        if (!outerShown)
            outer["visible"] = false;
        const ParameterMap one =
            withName(mapDescriptor("k", L"K", nullptr, {numberDescriptor("u", 3.0)}), "one", L"One");
        const ParameterMap two =
            withName(mapDescriptor("k", L"K", nullptr, {numberDescriptor("v", 4.0)}), "two", L"Two");
        return {numberDescriptor("a", 0.5), hidden, outer, one, two};
    }

    TorviParamsPanel* makeTreePanel(const std::vector<ParameterMap>& list, const ParameterMap& values)
    {
        style.navigationTree = 1;
        top = new TorviParamsPanel(panel, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, 2, 0, 2, 5, 5,
                                   "TorviParamsPanel", style, {});
        top->SetLabel("Settings");
        sizer->Add(top, wxGBPosition(0, 0));
        top->setParamsChangedCallback([this] { ++changes; });
        top->setDescriptors(list, values);
        panel->Layout();
        return top;
    }

    wxTreeCtrl* tree() const
    {
        for (wxWindow* child : top->GetChildren())
            if (auto* found = dynamic_cast<wxTreeCtrl*>(child))
                return found;
        return nullptr;
    }

    // The item reached from the root through children with these texts.
    wxTreeItemId itemAt(const std::vector<wxString>& texts) const
    {
        wxTreeItemId item = tree()->GetRootItem();
        for (const wxString& text : texts)
        {
            wxTreeItemIdValue cookie;
            wxTreeItemId child = tree()->GetFirstChild(item, cookie);
            while (child.IsOk() && tree()->GetItemText(child) != text)
                child = tree()->GetNextChild(item, cookie);
            if (!child.IsOk())
                return {};
            item = child;
        }
        return item;
    }

    std::vector<wxString> childTexts(const wxTreeItemId& item) const
    {
        std::vector<wxString> texts;
        wxTreeItemIdValue cookie;
        for (wxTreeItemId child = tree()->GetFirstChild(item, cookie); child.IsOk();
             child = tree()->GetNextChild(item, cookie))
            texts.push_back(tree()->GetItemText(child));
        return texts;
    }

    void select(const std::vector<wxString>& texts)
    {
        const wxTreeItemId item = itemAt(texts);
        ASSERT_TRUE(item.IsOk());
        tree()->SelectItem(item);
    }
};

TEST_F(ParamsPanelTreeTest, FlatDescriptorsHideTheTree)
{
    makeTreePanel({numberDescriptor("a", 1.0), numberDescriptor("b", 2.0)}, {});
    ASSERT_NE(tree(), nullptr);
    EXPECT_FALSE(tree()->IsShown());
    top->setDescriptors(descriptors(), {});
    EXPECT_TRUE(tree()->IsShown()) << "shown as soon as a nested map is described";
}

TEST_F(ParamsPanelTreeTest, ItemsFollowTheNestedMapsAndTheirActiveAlternatives)
{
    makeTreePanel(descriptors(), {{"k", ParameterMap{{"__descriptor_name__", std::string("two")}}}});
    const wxTreeItemId root = tree()->GetRootItem();
    EXPECT_EQ(tree()->GetItemText(root), "Settings");
    EXPECT_EQ(childTexts(root), (std::vector<wxString>{"Outer - Outer kind", "K - Two"}));
    EXPECT_EQ(childTexts(itemAt({"Outer - Outer kind"})), (std::vector<wxString>{"Inner", "Kind - P1"}));

    top->setParameters(ParameterMap{{"k", ParameterMap{{"__descriptor_name__", std::string("one")}}}});
    EXPECT_EQ(childTexts(tree()->GetRootItem()), (std::vector<wxString>{"Outer - Outer kind", "K - One"}));
}

TEST_F(ParamsPanelTreeTest, ANestedLevelShowsItsControlsAndEditsReachTheRoot)
{
    makeTreePanel(descriptors(false), {{"a", 0.25}, {"h", 9.0}});
    ASSERT_FALSE(top->getParameters(false).count("m")) << "the nested map is missing from the root";
    select({"Outer - Outer kind"});
    EXPECT_EQ(bindsOf(*top), (std::set<std::string>{"x", "inner", "kind"}));
    EXPECT_EQ(top->getParameterPath(), (std::vector<std::string>{"m"}));
    EXPECT_EQ(numberAt(top->getParameterMapStack().back(), {"x"}), 1.0) << "the control's own default";

    edit(*top, "x", 1.5);
    EXPECT_EQ(changes, 1);
    const ParameterMap& root = top->getParameters(false);
    EXPECT_EQ(numberAt(root, {"m", "x"}), 1.5);
    EXPECT_EQ(boost::any_cast<std::string>(mapAt(root, "m").at("__descriptor_name__")), "__outer__");
    EXPECT_EQ(numberAt(root, {"a"}), 0.25) << "the top level keeps its values";

    // Two levels down.
    select({"Outer - Outer kind", "Inner"});
    EXPECT_EQ(bindsOf(*top), (std::set<std::string>{"y"}));
    edit(*top, "y", 2.5);
    EXPECT_EQ(numberAt(top->getParameters(false), {"m", "inner", "y"}), 2.5);
    EXPECT_EQ(numberAt(top->getParameters(false), {"m", "x"}), 1.5);
    EXPECT_EQ(top->getParameters(true).count("y"), 0u) << "edits are listed by the root's keys";

    // The root item: the top level, hidden and nested entries intact.
    tree()->SelectItem(tree()->GetRootItem());
    EXPECT_TRUE(top->getParameterPath().empty());
    EXPECT_EQ(bindsOf(*top), (std::set<std::string>{"a", "h", "m", "k"}));
    const ParameterMap& back = top->getParameters(false);
    EXPECT_EQ(numberAt(back, {"h"}), 9.0);
    EXPECT_EQ(numberAt(back, {"m", "inner", "y"}), 2.5);
    EXPECT_EQ(numberAt(back, {"a"}), 0.25);
}

TEST_F(ParamsPanelTreeTest, TheSameItemTwiceAndARebuildBySetParameters)
{
    makeTreePanel(descriptors(), {{"m", ParameterMap{{"__descriptor_name__", std::string("__outer__")},
                                                     {"x", 4.0}}}});
    select({"Outer - Outer kind"});
    const wxWeakRef<wxWindow> field(top->getParameterMainWidget({"x"}));
    ASSERT_TRUE(field);
    wxTreeEvent again(wxEVT_TREE_SEL_CHANGED, tree(), itemAt({"Outer - Outer kind"}));
    tree()->ProcessWindowEvent(again);
    EXPECT_TRUE(field) << "the second selection of the item does nothing";

    // Values that fit stay at the level shown; a rebuild returns to the top.
    const ParameterMap root = top->getParameters(false);
    const ParameterMap* level = nullptr;
    EXPECT_FALSE(top->needRegeneration(root, &level));
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(numberAt(*level, {"x"}), 4.0);
    EXPECT_FALSE(top->needRegeneration(ParameterMap{{"a", 1.0}}, &level)) << "the level is missing: nothing to show";
    EXPECT_EQ(level, nullptr);
    const ParameterMap broken{{"m", 1.0}, {"a", 0.75}};
    EXPECT_TRUE(top->needRegeneration(broken, &level)) << "no map where the path expects one";
    EXPECT_EQ(level, &broken);

    top->setParameters(broken);
    EXPECT_TRUE(top->getParameterPath().empty());
    EXPECT_EQ(bindsOf(*top), (std::set<std::string>{"a", "h", "m", "k"}));
    EXPECT_EQ(numberAt(top->getParameters(false), {"a"}), 0.75) << "the top level shows the top level's values";
}

TEST_F(ParamsPanelTreeTest, ANestedMapsButtonSelectsItsItem)
{
    makeTreePanel(descriptors(), {});
    auto* outer = controlOf<ParameterMapDescriptorGUI>(*top, "m");
    ASSERT_TRUE(outer && outer->m_pEditButton);
    wxCommandEvent clicked(wxEVT_BUTTON, outer->m_pEditButton->GetId());
    clicked.SetEventObject(outer->m_pEditButton);
    outer->m_pEditButton->ProcessWindowEvent(clicked);
    ci::test::processPendingEvents();
    EXPECT_EQ(top->getParameterPath(), (std::vector<std::string>{"m"}));
    EXPECT_EQ(tree()->GetSelection(), itemAt({"Outer - Outer kind"}));
    // The selection rebuilt the panel's controls, `outer` with them: the
    // popup is looked for among the windows instead.
    bool popupShown = false;
    for (wxWindow* window : wxTopLevelWindows)
        popupShown = popupShown || (dynamic_cast<wxDialog*>(window) != nullptr && window->IsShown());
    EXPECT_FALSE(popupShown) << "no popup in the tree style";

    // And one level further, from the nested level's own button.
    auto* inner = controlOf<ParameterMapDescriptorGUI>(*top, "inner");
    ASSERT_TRUE(inner && inner->m_pEditButton);
    wxCommandEvent deeper(wxEVT_BUTTON, inner->m_pEditButton->GetId());
    deeper.SetEventObject(inner->m_pEditButton);
    inner->m_pEditButton->ProcessWindowEvent(deeper);
    ci::test::processPendingEvents();
    EXPECT_EQ(top->getParameterPath(), (std::vector<std::string>{"m", "inner"}));
}

TEST_F(ParamsPanelTreeTest, ASwitchAtANestedLevelKeepsEachMapToItsOwnKeys)
{
    makeTreePanel(descriptors(), {{"a", 0.25}});
    auto shared = boost::make_shared<ParameterMap>(top->getParameters(false));
    top->setParameters(shared);
    select({"Outer - Outer kind"});
    edit(*top, "x", 1.5);
    const std::set<std::string> rootKeys = keysOf(top->getParameters(false));

    wxWindow* kind = nullptr;
    for (const auto& [id, entry] : top->getTypeChoices())
        kind = entry.second;
    auto* choice = dynamic_cast<wxChoice*>(kind);
    ASSERT_NE(choice, nullptr);
    const int second = choice->FindString("P2");
    ASSERT_GE(second, 0);
    choice->SetSelection(second);
    wxCommandEvent chosen(wxEVT_CHOICE, choice->GetId());
    chosen.SetEventObject(choice);
    chosen.SetInt(second);
    choice->ProcessWindowEvent(chosen);

    EXPECT_EQ(top->getParameterPath(), (std::vector<std::string>{"m"})) << "the level stays";
    const ParameterMap& root = top->getParameters(false);
    EXPECT_EQ(keysOf(root), rootKeys) << "no nested key in the root";
    EXPECT_EQ(keysOf(mapAt(root, "m")), (std::set<std::string>{"__descriptor_name__", "x", "inner", "kind"}))
        << "no root key in the nested map";
    EXPECT_EQ(boost::any_cast<std::string>(mapAt(mapAt(root, "m"), "kind").at("__descriptor_name__")), "p2");
    EXPECT_EQ(numberAt(root, {"m", "kind", "q"}), 5.0) << "kept from the first form: the flags keep nested maps";
    EXPECT_EQ(numberAt(root, {"m", "x"}), 1.5);
    EXPECT_EQ(keysOf(*shared), rootKeys);
    EXPECT_EQ(boost::any_cast<std::string>(mapAt(mapAt(*shared, "m"), "kind").at("__descriptor_name__")), "p2");
    EXPECT_EQ(childTexts(itemAt({"Outer - Outer kind"})), (std::vector<wxString>{"Inner", "Kind - P2"}))
        << "the tree follows the switch";
}

} // namespace params_panel_tree_test
