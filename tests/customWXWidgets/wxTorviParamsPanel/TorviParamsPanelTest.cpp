#include "ParamsPanelTestSupport.h"

#include "GuiTestEnvironment.h"

#include "wxTorviParamsPanel/ParamDescriptorGUI/BoolDescriptorGUI.h"
#include "wxTorviParamsPanel/TorviParamsPanel.h"

#include "wxTorviGraphicLayout/TorviGraphicLayout.h"

#include "parameter/ParameterComparison.h"
#include "parameter/ParameterMap.h"
#include "units_manager/UnitsManager.h"

#include <boost/make_shared.hpp>

#include <wx/checkbox.h>
#include <wx/frame.h>
#include <wx/gbsizer.h>
#include <wx/panel.h>
#include <wx/stattext.h>
#include <wx/weakref.h>

#include <string>
#include <vector>

namespace params_panel_tests
{

using ci::ParameterMap;
using params_panel_test::makeLayout;
using params_panel_test::PanelTest;
using namespace TorviKastelworksWidgets;

ParameterMap described(const char* bind, const char* type)
{
    return {{"bind", std::string(bind)}, {"type", std::string(type)}, {"name", std::wstring(L"Label")}};
}

ParameterMap flag(const char* bind, bool fallback = false)
{
    ParameterMap d = described(bind, "bool");
    d["default"] = fallback;
    return d;
}

TEST(SelectiveCopy, KeepsDescribedKeysAndMatchingNestedMaps)
{
    ParameterMap nestedDescriptor = described("m", "parameter_map");
    nestedDescriptor["__descriptor_name__"] = std::string("steel");
    nestedDescriptor["parameter_map"] = std::vector<ParameterMap>{described("x", "double")};
    ParameterMap multiDescriptor = described("layer", "multi_map");
    multiDescriptor["parameter_map"] = std::vector<ParameterMap>{described("t", "double")};
    const std::vector<ParameterMap> descriptors{described("a", "double"), nestedDescriptor, multiDescriptor};

    const ParameterMap source{
        {"a", 1.0},
        {"stray", 2},
        {"m", ParameterMap{{"__descriptor_name__", std::string("steel")}, {"x", 3.0}, {"y", 4.0}}},
        {"layer", ParameterMap{{"t1", 5.0}, {"t2", 6.0}, {"u", 7.0}}}};
    ParameterMap target{{"old", 1}};
    TorviParamsPanel::selectiveCopy(source, target, descriptors, false);
    EXPECT_EQ(target.size(), 3u);
    EXPECT_EQ(target.count("stray"), 0u);
    EXPECT_EQ(target.count("old"), 0u) << "the target is cleared";
    const auto& nested = boost::any_cast<const ParameterMap&>(target.at("m"));
    EXPECT_EQ(nested.size(), 2u);
    EXPECT_EQ(boost::any_cast<double>(nested.at("x")), 3.0);
    EXPECT_EQ(boost::any_cast<std::string>(nested.at("__descriptor_name__")), "steel");
    const auto& multi = boost::any_cast<const ParameterMap&>(target.at("layer"));
    EXPECT_EQ(multi.count("t1") + multi.count("t2"), 2u) << "numbered entries by prefix";
    EXPECT_EQ(multi.count("u"), 0u);

    // Another alternative's map is kept only while the target has none.
    ParameterMap other = source;
    other["m"] = ParameterMap{{"__descriptor_name__", std::string("wood")}, {"x", 9.0}};
    ParameterMap existing{{"m", ParameterMap{{"x", 1.0}}}};
    TorviParamsPanel::selectiveCopy(other, existing, nestedDescriptor, "m");
    EXPECT_EQ(boost::any_cast<double>(boost::any_cast<const ParameterMap&>(existing.at("m")).at("x")), 1.0);
    ParameterMap fresh;
    TorviParamsPanel::selectiveCopy(other, fresh, nestedDescriptor, "m");
    EXPECT_EQ(boost::any_cast<std::string>(boost::any_cast<const ParameterMap&>(fresh.at("m")).at("__descriptor_name__")),
              "steel");
    // A map-type key holding no map is not copied.
    ParameterMap none;
    TorviParamsPanel::selectiveCopy(ParameterMap{{"m", 1.0}}, none, nestedDescriptor, "m");
    EXPECT_TRUE(none.empty());
}

class ParamsPanelTest : public PanelTest
{
protected:
    TorviParamsPanel* makePanel(wxWindow* parent = nullptr)
    {
        return new TorviParamsPanel(parent != nullptr ? parent : panel, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                    wxTAB_TRAVERSAL, 0, 0, 0, 5, 5, "TorviParamsPanel", style, {});
    }
    static void edit(TorviParamsPanel& p, const std::string& bind, const boost::any& value)
    {
        ParamDescriptorGUI& control = *p.getControls().at(bind);
        control.set(value);
        control.changed();
    }
};

TEST_F(ParamsPanelTest, SetParametersKeepsFittingValuesAndFillsMissingOnes)
{
    TorviParamsPanel* p = makePanel();
    ParameterMap hidden = described("h", "double");
    hidden["visible"] = false;
    ParameterMap hiddenMissing = described("hm", "double");
    hiddenMissing["visible"] = false;
    const std::vector<ParameterMap> descriptors{flag("a"), flag("b", true), described("s", "string"), hidden,
                                                hiddenMissing};
    p->setDescriptors(descriptors, {{"a", true}, {"s", std::string("text")}, {"h", 2.5}, {"unbound", 1}});

    const ParameterMap& root = p->getParameters(false);
    EXPECT_EQ(root.count("unbound"), 0u);
    EXPECT_TRUE(boost::any_cast<bool>(root.at("b"))) << "a visible control's own default";
    EXPECT_EQ(root.count("hm"), 0u) << "hidden and missing stays missing";
    EXPECT_EQ(boost::any_cast<double>(root.at("h")), 2.5);

    const ParameterMap before = root;
    p->setParameters(p->getParameters(false));
    EXPECT_TRUE(ci::equal(ParameterMap(p->getParameters(false)), before, descriptors, false));
    EXPECT_EQ(p->getParameters(false).size(), before.size());

    p->setParameters(ParameterMap{{"a", 0}, {"__descriptor_name__", std::string("d")}, {"zz", 3}, {"h", 1.0}});
    const ParameterMap& after = p->getParameters(false);
    EXPECT_EQ(after.count("zz"), 0u);
    EXPECT_EQ(boost::any_cast<std::string>(after.at("__descriptor_name__")), "d");
    EXPECT_FALSE(boost::any_cast<bool>(after.at("a"))) << "an int 0 read as false";
    EXPECT_EQ(after.at("a").type(), typeid(bool));
    auto* box = dynamic_cast<BoolDescriptorGUI*>(p->getControls().at("a").get());
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->getCheckBox()->GetValue());
    EXPECT_EQ(boost::any_cast<double>(after.at("h")), 1.0);
    EXPECT_EQ(after.count("s"), 1u) << "the text control stores its empty default";
}

TEST_F(ParamsPanelTest, SetParametersPushesValuesWithoutNewWindows)
{
    TorviParamsPanel* p = makePanel();
    p->setDescriptors({flag("a"), flag("b")}, {});
    auto* box = dynamic_cast<BoolDescriptorGUI*>(p->getControls().at("a").get())->getCheckBox();
    const size_t children = p->GetChildren().size();
    p->setParameters(ParameterMap{{"a", true}});
    EXPECT_EQ(dynamic_cast<BoolDescriptorGUI*>(p->getControls().at("a").get())->getCheckBox(), box);
    EXPECT_EQ(p->GetChildren().size(), children);
    EXPECT_TRUE(box->GetValue());
}

TEST_F(ParamsPanelTest, UnitsManagerRebuildsOnlyWhenOneWasSet)
{
    TorviParamsPanel* p = makePanel();
    p->setDescriptors({flag("a")}, {{"a", true}});
    const wxWeakRef<wxWindow> first(dynamic_cast<BoolDescriptorGUI*>(p->getControls().at("a").get())->getCheckBox());
    auto units = boost::make_shared<ci::UnitsManager>();
    p->setUnitsManager(units);
    EXPECT_TRUE(first) << "no manager before: no rebuild";
    EXPECT_EQ(p->getControlsCreator().getUnitsManager(), units);
    p->setUnitsManager(units);
    EXPECT_FALSE(first) << "rebuilt with the shared manager";
    auto* box = dynamic_cast<BoolDescriptorGUI*>(p->getControls().at("a").get())->getCheckBox();
    EXPECT_TRUE(box->GetValue()) << "the values survive the rebuild";
    EXPECT_FALSE(p->hasChildWindowsOpen());
}

TEST_F(ParamsPanelTest, EditsAreStoredReportedAndShared)
{
    TorviParamsPanel* p = makePanel();
    p->setDescriptors({flag("a"), flag("b"), described("s", "string")}, {});
    int calls = 0;
    p->setParamsChangedCallback([&calls] { ++calls; });
    auto shared = boost::make_shared<ParameterMap>(ParameterMap{{"a", true}});
    p->setParameters(shared);
    EXPECT_EQ(calls, 0);

    // A real click on the check box.
    auto* box = dynamic_cast<BoolDescriptorGUI*>(p->getControls().at("b").get())->getCheckBox();
    box->SetValue(true);
    wxCommandEvent click(wxEVT_CHECKBOX, box->GetId());
    click.SetEventObject(box);
    click.SetInt(1);
    box->ProcessWindowEvent(click);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(boost::any_cast<bool>(p->getParameters(false).at("b")));
    EXPECT_TRUE(boost::any_cast<bool>(shared->at("b")));
    EXPECT_EQ(shared->size(), p->getParameters(false).size());

    p->m_bCallParamsChangedCallback = false;
    edit(*p, "s", std::string("quiet"));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(boost::any_cast<std::wstring>(shared->at("s")), L"quiet") << "an edit reports wide text";
    p->m_bCallParamsChangedCallback = true;
}

TEST_F(ParamsPanelTest, ChangedOnlyListsEveryEditedKeyFromTheRootMap)
{
    TorviParamsPanel* p = makePanel();
    p->setDescriptors({described("a", "string"), described("b", "string"), described("c", "string")}, {});
    edit(*p, "a", std::string("1"));
    edit(*p, "a", std::string("2"));
    edit(*p, "b", std::string("3"));
    ParameterMap changed = p->getParameters(true);
    ASSERT_EQ(changed.size(), 2u);
    EXPECT_EQ(boost::any_cast<std::wstring>(changed.at("a")), L"2");
    EXPECT_EQ(boost::any_cast<std::wstring>(changed.at("b")), L"3");
    p->setParameters(ParameterMap{{"a", std::string("x")}, {"b", std::string("y")}, {"c", std::string("z")}});
    changed = p->getParameters(true);
    ASSERT_EQ(changed.size(), 2u);
    EXPECT_EQ(boost::any_cast<std::string>(changed.at("a")), "x");
    EXPECT_EQ(boost::any_cast<std::string>(changed.at("b")), "y");
}

TEST_F(ParamsPanelTest, SyncReportsEachControlOnce)
{
    TorviParamsPanel* p = makePanel();
    p->setDescriptors({flag("a"), flag("b"), described("s", "string")}, {});
    int calls = 0;
    p->setParamsChangedCallback([&calls] { ++calls; });
    p->syncParameters();
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(p->getParameters(true).size(), 3u);
}

TEST_F(ParamsPanelTest, SyncKeepsTheValuesOfHiddenControls)
{
    TorviParamsPanel* p = makePanel();
    ParameterMap hiddenText = described("t", "string");
    hiddenText["visible"] = false;
    ParameterMap hiddenCount = described("n", "int");
    hiddenCount["visible"] = false;
    p->setDescriptors({flag("a"), hiddenText, hiddenCount},
                      {{"a", true}, {"t", std::wstring(L"kept")}, {"n", 12}});
    int calls = 0;
    p->setParamsChangedCallback([&calls] { ++calls; });
    p->syncParameters();
    EXPECT_EQ(calls, 1) << "only the shown control reports";
    const ParameterMap& root = p->getParameters(false);
    EXPECT_EQ(boost::any_cast<std::wstring>(root.at("t")), L"kept");
    EXPECT_EQ(boost::any_cast<int>(root.at("n")), 12);
    EXPECT_TRUE(boost::any_cast<bool>(root.at("a")));
}

TEST_F(ParamsPanelTest, ThreeLevelStackPropagatesIntoTheRoot)
{
    TorviParamsPanel* p = makePanel();
    auto& stack = p->getParameterMapStack();
    stack = {ParameterMap{{"keep", 1}}, ParameterMap{{"other", 2}}, ParameterMap{{"leaf", 3.5}}};
    p->getParameterPath() = {"outer", "inner"};
    p->synchronizeParameterMapStack();
    const auto& outer = boost::any_cast<const ParameterMap&>(stack[0].at("outer"));
    const auto& inner = boost::any_cast<const ParameterMap&>(outer.at("inner"));
    EXPECT_EQ(boost::any_cast<double>(inner.at("leaf")), 3.5);
    EXPECT_EQ(boost::any_cast<int>(outer.at("other")), 2);
    EXPECT_EQ(boost::any_cast<int>(stack[0].at("keep")), 1);
    p->resetParameterMapStack();
    EXPECT_EQ(p->getParameterMapStack().size(), 1u);
    EXPECT_TRUE(p->getParameterPath().empty());
}

TEST_F(ParamsPanelTest, ThemingHandsAPanelChildTheLayoutWithoutDescending)
{
    TorviParamsPanel* p = makePanel();
    auto* inside = new wxStaticText(p, wxID_ANY, "inside");
    auto layout = makeLayout();
    layout->initWindowChildren(panel);
    EXPECT_EQ(p->getGraphicLayout(), layout);
    EXPECT_NE(inside->GetForegroundColour(), layout->m_labelForegroundColor) << "not themed as a label";
    auto* outside = new wxStaticText(panel, wxID_ANY, "outside");
    layout->initWindowChildren(panel);
    EXPECT_EQ(outside->GetForegroundColour(), layout->m_labelForegroundColor);
}

TEST_F(ParamsPanelTest, GrowingChildLaysOutTheTopPanelOnce)
{
    TorviParamsPanel* top = makePanel();
    top->setDescriptors({flag("a")}, {});
    TorviParamsPanel* child = makePanel(top);
    child->setParentParamsPanel(top);
    EXPECT_EQ(top->getChildParamsPanels().count(child), 1u);
    int layouts = 0;
    bool frozenDuringLayout = false;
    top->setLayoutCallback([&] {
        ++layouts;
        frozenDuringLayout = top->IsFrozen();
    });
    std::vector<ParameterMap> many;
    for (const char* bind : {"c1", "c2", "c3", "c4"})
        many.push_back(flag(bind));
    child->setDescriptors(many, {});
    EXPECT_EQ(layouts, 1);
    EXPECT_FALSE(frozenDuringLayout) << "thawed before the callback";
    EXPECT_FALSE(top->IsFrozen());
    EXPECT_GE(child->GetSize().y, child->GetBestSize().y);

    child->m_bNoParentLayout = true;
    child->setDescriptors({flag("c1")}, {});
    EXPECT_EQ(layouts, 1) << "the flag keeps the tree as it is";
    child->m_bNoParentLayout = false;

    delete child;
    EXPECT_TRUE(top->getChildParamsPanels().empty());
    top->m_bLayoutDirty = true;
    top->parentLayout();
    EXPECT_EQ(layouts, 2);
}

TEST_F(ParamsPanelTest, ChildInAPopupForgetsAParentThatGoesFirst)
{
    auto* popup = new wxFrame(frame, wxID_ANY, "popup");
    TorviParamsPanel* top = makePanel();
    TorviParamsPanel* child = makePanel(popup);
    child->setParentParamsPanel(top);
    delete top;
    EXPECT_EQ(child->getParentParamsPanel(), nullptr);
    child->setDescriptors({flag("a")}, {});
    popup->Destroy();
    ci::test::processPendingEvents();
}

} // namespace params_panel_tests
