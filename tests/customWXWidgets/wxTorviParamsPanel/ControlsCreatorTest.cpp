#include "ParamsPanelTestSupport.h"

#include "wxTorviParamsPanel/ControlsCreator.h"
#include "wxTorviParamsPanel/ParamDescriptorGUI/BlackbodyDescriptorGUI.h"
#include "wxTorviParamsPanel/ParamDescriptorGUI/BoolDescriptorGUI.h"
#include "wxTorviParamsPanel/ParamDescriptorGUI/ChoiceDescriptorGUI.h"
#include "wxTorviParamsPanel/ParamDescriptorGUI/ColorDescriptorGUI.h"
#include "wxTorviParamsPanel/ParamDescriptorGUI/DoubleDescriptorGUI.h"
#include "wxTorviParamsPanel/ParamDescriptorGUI/FloatDescriptorGUI.h"
#include "wxTorviParamsPanel/ParamDescriptorGUI/FileDescriptorGUI.h"
#include "wxTorviParamsPanel/ParamDescriptorGUI/FloatVecDescriptorGUI.h"
#include "wxTorviParamsPanel/ParamDescriptorGUI/GainedColorDescriptorGUI.h"
#include "wxTorviParamsPanel/ParamDescriptorGUI/GridDescriptorGUI.h"
#include "wxTorviParamsPanel/ParamDescriptorGUI/HC2DDynamicLagResultsDescriptorGUI.h"
#include "wxTorviParamsPanel/ParamDescriptorGUI/IntDescriptorGUI.h"
#include "wxTorviParamsPanel/ParamDescriptorGUI/MultiMapDescriptorGUI.h"
#include "wxTorviParamsPanel/ParamDescriptorGUI/ParameterMapDescriptorGUI.h"
#include "wxTorviParamsPanel/ParamDescriptorGUI/ParameterVectorDescriptorGUI.h"
#include "wxTorviParamsPanel/ParamDescriptorGUI/PlotDescriptorGUI.h"
#include "wxTorviParamsPanel/ParamDescriptorGUI/SectionLineResultsDescriptorGUI.h"
#include "wxTorviParamsPanel/ParamDescriptorGUI/SeparatorDescriptorGUI.h"
#include "wxTorviParamsPanel/ParamDescriptorGUI/StringDescriptorGUI.h"
#include "wxTorviParamsPanel/ParamDescriptorGUI/StringListDescriptorGUI.h"
#include "wxTorviParamsPanel/TorviParamsPanel.h"

#include "wxTorviComboBox/TorviComboBox.h"

#include "parameter/ParameterMap.h"

#include <wx/aui/auibook.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/frame.h>
#include <wx/gbsizer.h>
#include <wx/panel.h>
#include <wx/weakref.h>

#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

namespace controls_creator_test
{

using ci::ParameterMap;
using params_panel_test::PanelTest;
using namespace TorviKastelworksWidgets;

TEST(ControlFactory, EveryTypeGivesItsClass)
{
    struct Row
    {
        const char* type;
        const std::type_info& cls;
    };
    // The types whose controls land later give the base until then.
    const std::vector<Row> table{{"bool", typeid(BoolDescriptorGUI)},
                                 {"choice", typeid(ChoiceDescriptorGUI)},
                                 {"string", typeid(StringDescriptorGUI)},
                                 {"file", typeid(FileDescriptorGUI)},
                                 {"float", typeid(FloatDescriptorGUI)},
                                 {"double", typeid(DoubleDescriptorGUI)},
                                 {"int", typeid(IntDescriptorGUI)},
                                 {"point2", typeid(FloatVec2DescriptorGUI)},
                                 {"vec2", typeid(FloatVec2DescriptorGUI)},
                                 {"vec3", typeid(FloatVec3DescriptorGUI)},
                                 {"color", typeid(ColorDescriptorGUI)},
                                 {"gained_color", typeid(GainedColorDescriptorGUI)},
                                 {"blackbody", typeid(BlackbodyDescriptorGUI)},
                                 {"separator", typeid(SeparatorDescriptorGUI)},
                                 {"string_list", typeid(StringListDescriptorGUI)},
                                 {"parameter_map", typeid(ParameterMapDescriptorGUI)},
                                 {"parameter_vector", typeid(ParameterVectorDescriptorGUI)},
                                 {"multi_map", typeid(MultiMapDescriptorGUI)},
                                 {"grid", typeid(GridDescriptorGUI)},
                                 {"section_line_result_dlg", typeid(SectionLineResultsDescriptorGUI)},
                                 {"hc2d_dynamic_lag_result_dlg", typeid(HC2DDynamicLagResultsDescriptorGUI)},
                                 {"plot", typeid(PlotDescriptorGUI)},
                                 {"Bool", typeid(ParamDescriptorGUI)},
                                 {"no such type", typeid(ParamDescriptorGUI)}};
    for (const Row& row : table)
    {
        const auto control = ControlsCreator::createParamDescriptorGUI(
            {{"type", std::string(row.type)}, {"bind", std::string("k")}}, {}, {}, nullptr, 1, wxString());
        ASSERT_TRUE(control) << row.type;
        EXPECT_EQ(typeid(*control), row.cls) << row.type;
        EXPECT_EQ(control->getControlsCreator(), nullptr) << "the static factory initialises nothing";
        const std::string type = row.type;
        const bool ownMarker = type == "separator" || type == "string_list" || type == "parameter_map" ||
                               type == "parameter_vector" || type == "multi_map";
        EXPECT_EQ(control->getDescriptorChoice(), ownMarker ? -1 : 1) << row.type;
    }
    const auto missing = ControlsCreator::createParamDescriptorGUI({{"bind", std::string("k")}}, {}, {}, nullptr, -1,
                                                                   wxString());
    ASSERT_TRUE(missing);
    EXPECT_EQ(typeid(*missing), typeid(ParamDescriptorGUI));
    EXPECT_FALSE(ControlsCreator::createParamDescriptorGUI({{"type", std::string("irregular_spectrum")}}, {}, {},
                                                           nullptr, -1, wxString()));
}

TEST(ControlFactory, SubPanelModeFromTheMapStyle)
{
    const std::vector<std::pair<const char*, int>> cases{
        {"in_place", 0}, {"tabbed", 1}, {"popup", 2}, {"popup_rt", 2}, {"Tabbed", 7}, {"", 7}};
    for (const auto& [text, mode] : cases)
        EXPECT_EQ(ControlsCreator::getSubPanelsModeStyle({{"parameter_map_style", std::string(text)}}, 7), mode)
            << text;
    EXPECT_EQ(ControlsCreator::getSubPanelsModeStyle({}, 3), 3);
}

ParameterMap plain(const char* bind, const char* type)
{
    ParameterMap d{{"bind", std::string(bind)}, {"type", std::string(type)}, {"name", std::wstring(L"Label")}};
    if (std::string(type) == "bool")
        d["default"] = false;
    else
        d["default"] = std::string("x");
    return d;
}

std::vector<ParameterMap> subDescriptors()
{
    return {plain("inner", "bool")};
}

ParameterMap mapAlternative(const char* bind, const char* name, const wchar_t* typeName)
{
    return {{"bind", std::string(bind)},
            {"type", std::string("parameter_map")},
            {"name", std::wstring(L"Layer")},
            {"__descriptor_name__", std::string(name)},
            {"type_name", std::wstring(typeName)},
            {"parameter_map", subDescriptors()}};
}

class CreatorLayoutTest : public PanelTest
{
protected:
    TorviParamsPanel* makePanel(int orientation = 0)
    {
        auto* result = new TorviParamsPanel(panel, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, 0,
                                            orientation, 0, 5, 5, "TorviParamsPanel", style, {});
        sizer->Add(result, wxGBPosition(0, 0));
        return result;
    }

    static wxWindow* widgetOf(const TorviParamsPanel& p, const std::string& bind)
    {
        const auto& controls = p.getControls();
        const auto it = controls.find(bind);
        if (it == controls.end())
            return nullptr;
        if (auto* b = dynamic_cast<BoolDescriptorGUI*>(it->second.get()))
            return b->getCheckBox();
        if (auto* c = dynamic_cast<ChoiceDescriptorGUI*>(it->second.get()))
            return c->getListControl();
        return nullptr;
    }

    static wxWindow* onlyTypeChoice(const TorviParamsPanel& p)
    {
        EXPECT_EQ(p.getTypeChoices().size(), 1u);
        return p.getTypeChoices().empty() ? nullptr : p.getTypeChoices().begin()->second.second;
    }
};

TEST_F(CreatorLayoutTest, TypeChoiceTakesItsOwnRowAboveTheAlternatives)
{
    TorviParamsPanel* p = makePanel();
    const std::vector<ParameterMap> descriptors{plain("a", "bool"), plain("b", "bool"), plain("b", "choice"),
                                                plain("c", "bool")};
    p->setDescriptors(descriptors, {{"b", std::string("x")}});
    wxGridBagSizer* grid = p->getGridBagSizer();
    wxWindow* choice = onlyTypeChoice(*p);
    ASSERT_NE(choice, nullptr);
    EXPECT_EQ(grid->GetItemPosition(widgetOf(*p, "a")), wxGBPosition(0, 1));
    EXPECT_EQ(grid->GetItemPosition(choice), wxGBPosition(1, 1));
    EXPECT_EQ(grid->GetItemSpan(choice), wxGBSpan(1, 1));
    // The stored text makes the choice alternative active; it sits two
    // columns right of its label.
    EXPECT_NE(dynamic_cast<ChoiceDescriptorGUI*>(p->getControls().at("b").get()), nullptr);
    EXPECT_EQ(grid->GetItemPosition(widgetOf(*p, "b")), wxGBPosition(2, 2));
    EXPECT_EQ(grid->GetItemPosition(widgetOf(*p, "c")), wxGBPosition(3, 1));
    EXPECT_EQ(static_cast<wxChoice*>(choice)->GetCount(), 2u);
    EXPECT_EQ(static_cast<wxChoice*>(choice)->GetSelection(), 1);
}

TEST_F(CreatorLayoutTest, NamedMapAlternativesSpanFourColumns)
{
    for (const bool custom : {false, true})
    {
        SCOPED_TRACE(custom ? "custom" : "plain");
        ParamDescriptorGUI::m_bUseCustomControls = custom;
        TorviParamsPanel* p = makePanel();
        const std::vector<ParameterMap> descriptors{mapAlternative("m", "first", L"First kind"),
                                                    mapAlternative("m", "second", L"Second kind")};
        p->setDescriptors(descriptors, {{"m", ParameterMap{{"__descriptor_name__", std::string("second")}}}});
        wxWindow* choice = onlyTypeChoice(*p);
        ASSERT_NE(choice, nullptr);
        EXPECT_EQ(p->getGridBagSizer()->GetItemPosition(choice), wxGBPosition(0, 0));
        EXPECT_EQ(p->getGridBagSizer()->GetItemSpan(choice), wxGBSpan(1, 4));
        if (custom)
        {
            auto* combo = static_cast<TorviComboBox*>(choice);
            ASSERT_EQ(combo->GetCount(), 2u);
            EXPECT_EQ(combo->GetString(1), "Second kind");
            EXPECT_EQ(*static_cast<wxString*>(combo->GetClientData(1)), "second");
            EXPECT_EQ(combo->GetSelection(), 1);
        }
        else
        {
            auto* plainChoice = static_cast<wxChoice*>(choice);
            ASSERT_EQ(plainChoice->GetCount(), 2u);
            EXPECT_EQ(plainChoice->GetString(0), "First kind");
            EXPECT_EQ(*static_cast<wxString*>(plainChoice->GetClientData(0)), "first");
            EXPECT_EQ(plainChoice->GetSelection(), 1);
        }
        p->Destroy();
    }
}

TEST_F(CreatorLayoutTest, SelectionFollowsTheActiveKeyNotItsPosition)
{
    TorviParamsPanel* p = makePanel();
    ParameterMap unnamed = mapAlternative("m", "", L"Unnamed");
    unnamed.erase("__descriptor_name__");
    const std::vector<ParameterMap> descriptors{unnamed, mapAlternative("m", "first", L"First"),
                                                mapAlternative("m", "second", L"Second")};
    p->setDescriptors(descriptors, {{"m", ParameterMap{{"__descriptor_name__", std::string("second")}}}});
    auto* choice = static_cast<wxChoice*>(onlyTypeChoice(*p));
    ASSERT_NE(choice, nullptr);
    ASSERT_EQ(choice->GetCount(), 2u) << "the unnamed alternative has no entry";
    EXPECT_EQ(choice->GetSelection(), 1) << "\"second\", not the entry at its position 2";
}

TEST_F(CreatorLayoutTest, NeedTypeChoiceAndHiddenAlternatives)
{
    TorviParamsPanel* p = makePanel();
    ParameterMap single = plain("s", "bool");
    single["__need_type_choice__"] = true;
    p->setDescriptors({single}, {});
    auto* choice = static_cast<wxChoice*>(onlyTypeChoice(*p));
    ASSERT_NE(choice, nullptr);
    EXPECT_EQ(choice->GetCount(), 1u);
    EXPECT_EQ(p->getGridBagSizer()->GetItemPosition(widgetOf(*p, "s")), wxGBPosition(1, 1));

    ParameterMap hiddenBool = plain("h", "bool");
    hiddenBool["visible"] = false;
    ParameterMap hiddenChoice = plain("h", "choice");
    hiddenChoice["visible"] = false;
    p->setDescriptors({hiddenBool, hiddenChoice, plain("n", "bool")}, {});
    wxWindow* hiddenTypeChoice = onlyTypeChoice(*p);
    ASSERT_NE(hiddenTypeChoice, nullptr);
    EXPECT_EQ(p->getGridBagSizer()->GetItemPosition(hiddenTypeChoice), wxGBPosition(0, 1));
    EXPECT_EQ(widgetOf(*p, "h"), nullptr) << "the control has no widgets";
    EXPECT_EQ(p->getGridBagSizer()->GetItemPosition(widgetOf(*p, "n")), wxGBPosition(1, 1));
}

TEST_F(CreatorLayoutTest, TabbedMapGetsANotebookPageAndKeepsTheSelectedPage)
{
    TorviParamsPanel* p = makePanel();
    std::vector<ParameterMap> descriptors;
    for (const char* bind : {"l1", "l2", "l3"})
    {
        ParameterMap first = mapAlternative(bind, "first", L"First");
        first["parameter_map_style"] = std::string("tabbed");
        ParameterMap second = mapAlternative(bind, "second", L"Second");
        second["parameter_map_style"] = std::string("tabbed");
        descriptors.push_back(first);
        descriptors.push_back(second);
    }
    descriptors.insert(descriptors.begin(), plain("top", "bool"));
    p->setDescriptors(descriptors, {});
    wxAuiNotebook* notebook = p->getControlsCreator().getSubPanelsNotebook();
    ASSERT_NE(notebook, nullptr);
    EXPECT_EQ(p->getGridBagSizer()->GetItemPosition(notebook), wxGBPosition(1, 0));
    EXPECT_EQ(p->getGridBagSizer()->GetItemSpan(notebook), wxGBSpan(1, 4));
    ASSERT_EQ(notebook->GetPageCount(), 3u);
    EXPECT_EQ(notebook->GetPageText(0), "Layer");
    wxWindow* page = notebook->GetPage(0);
    ASSERT_NE(page->GetSizer(), nullptr);
    ASSERT_GE(page->GetSizer()->GetItemCount(), 1u);
    wxWindow* firstItem = page->GetSizer()->GetItem(static_cast<size_t>(0))->GetWindow();
    EXPECT_NE(dynamic_cast<wxChoice*>(firstItem), nullptr) << "the type choice comes first on the page";
    EXPECT_EQ(p->getControlsCreator().getSubPanelsNotebookBinds(), (std::vector<std::string>{"l1", "l2", "l3"}));

    notebook->ChangeSelection(2);
    p->setDescriptors(descriptors, {});
    notebook = p->getControlsCreator().getSubPanelsNotebook();
    ASSERT_NE(notebook, nullptr);
    EXPECT_EQ(notebook->GetSelection(), 2);

    notebook->ChangeSelection(2);
    descriptors.resize(3);
    p->setDescriptors(descriptors, {});
    notebook = p->getControlsCreator().getSubPanelsNotebook();
    ASSERT_NE(notebook, nullptr);
    EXPECT_EQ(notebook->GetPageCount(), 1u);
    EXPECT_LT(notebook->GetSelection(), 1) << "no page forced";
}

TEST_F(CreatorLayoutTest, TheOwnerSelectsASubPanelPageByIndexAndHearsOnlyOfTheUsersChanges)
{
    TorviParamsPanel* p = makePanel();
    EXPECT_EQ(p->getSubpanelsNotebookSelection(), -1) << "no notebook yet";
    p->setSubpanelsNotebookSelection(0);

    std::vector<ParameterMap> descriptors;
    for (const char* bind : {"s1", "s2", "s3"})
    {
        ParameterMap page = mapAlternative(bind, "run", L"Run");
        page["parameter_map_style"] = std::string("tabbed");
        descriptors.push_back(page);
    }
    p->setDescriptors(descriptors, {});
    std::vector<int> told;
    p->setSubPanelsPageChangedCallback([&told](int page) { told.push_back(page); });
    wxAuiNotebook* notebook = p->getControlsCreator().getSubPanelsNotebook();
    ASSERT_NE(notebook, nullptr);
    EXPECT_EQ(p->getSubpanelsNotebookSelection(), 0);

    p->setSubpanelsNotebookSelection(2);
    EXPECT_EQ(p->getSubpanelsNotebookSelection(), 2);
    for (int ignored : {3, -1})
        p->setSubpanelsNotebookSelection(ignored);
    EXPECT_EQ(p->getSubpanelsNotebookSelection(), 2) << "pages that do not exist";
    EXPECT_TRUE(told.empty()) << "the owner chose the page itself";

    // A page the user picks.
    notebook->SetSelection(1);
    EXPECT_EQ(told, (std::vector<int>{1}));
}

TEST_F(CreatorLayoutTest, SideBySideAndEmpty)
{
    TorviParamsPanel* p = makePanel(1);
    p->setDescriptors({plain("a", "bool"), plain("b", "bool")}, {{"zz", 1}});
    EXPECT_EQ(p->getGridBagSizer()->GetItemPosition(widgetOf(*p, "a")), wxGBPosition(0, 1));
    EXPECT_EQ(p->getGridBagSizer()->GetItemPosition(widgetOf(*p, "b")), wxGBPosition(0, 4));

    p->setDescriptors({}, {{"a", true}});
    EXPECT_EQ(p->getGridBagSizer()->GetItemCount(), 0u);
    EXPECT_TRUE(p->getControls().empty());
    EXPECT_TRUE(p->getParameters(false).empty());
}

TEST_F(CreatorLayoutTest, RebuildKeepingAChoiceKeepsOnlyTheChoiceWidgets)
{
    TorviParamsPanel* p = makePanel();
    const std::vector<ParameterMap> descriptors{plain("a", "bool"), plain("b", "bool"), plain("b", "choice")};
    p->setDescriptors(descriptors, {});
    auto* choice = static_cast<wxChoice*>(onlyTypeChoice(*p));
    ASSERT_NE(choice, nullptr);
    const wxWeakRef<wxWindow> oldA(widgetOf(*p, "a"));
    ASSERT_TRUE(oldA);
    choice->SetSelection(1);

    std::vector<std::vector<int>> groups{{0}, {1, 2}};
    ControlsCreator::TypeChoices typeChoices;
    const auto& controls = p->getControlsCreator().createGUI(descriptors, groups, {0, 2}, typeChoices, choice);
    ASSERT_EQ(typeChoices.size(), 1u);
    EXPECT_EQ(typeChoices.begin()->second.second, choice);
    EXPECT_EQ(choice->GetSelection(), 1) << "the user's selection stays";
    EXPECT_EQ(p->getGridBagSizer()->GetItemPosition(choice), wxGBPosition(1, 1));
    auto* newA = dynamic_cast<BoolDescriptorGUI*>(controls.at("a").get());
    ASSERT_NE(newA, nullptr);
    EXPECT_FALSE(oldA) << "every other window is new";
    EXPECT_EQ(newA->getCheckBox()->GetParent(), p);
    EXPECT_NE(dynamic_cast<ChoiceDescriptorGUI*>(controls.at("b").get()), nullptr);
}

TEST_F(CreatorLayoutTest, PageRebuildTouchesOnlyItsPage)
{
    TorviParamsPanel* p = makePanel();
    ParameterMap first = mapAlternative("l", "first", L"First");
    first["parameter_map_style"] = std::string("tabbed");
    ParameterMap second = mapAlternative("l", "second", L"Second");
    second["parameter_map_style"] = std::string("tabbed");
    const std::vector<ParameterMap> descriptors{plain("a", "bool"), first, second};
    p->setDescriptors(descriptors, {});
    wxWindow* choice = onlyTypeChoice(*p);
    ASSERT_NE(choice, nullptr);
    wxWindow* checkA = widgetOf(*p, "a");
    wxAuiNotebook* notebook = p->getControlsCreator().getSubPanelsNotebook();
    wxWindow* page = notebook->GetPage(0);

    std::vector<std::vector<int>> groups{{0}, {1, 2}};
    ControlsCreator::TypeChoices typeChoices;
    p->getControlsCreator().createGUI(descriptors, groups, {0, 2}, typeChoices, choice);
    EXPECT_EQ(widgetOf(*p, "a"), checkA) << "the grid is untouched";
    EXPECT_EQ(p->getControlsCreator().getSubPanelsNotebook(), notebook);
    EXPECT_EQ(notebook->GetPage(0), page);
    EXPECT_EQ(page->GetSizer()->GetItem(static_cast<size_t>(0))->GetWindow(), choice);
    ASSERT_EQ(typeChoices.size(), 1u);
}

} // namespace controls_creator_test
