// The parameter panel's rebuild decision for new values and the switch of a
// parameter between its alternative descriptors through its type choice, on
// real panels whose type choices receive the events a user's choice sends.

#include "NestedPanelTestSupport.h"
#include "TypeChoiceInput.h"

#include "GuiTestEnvironment.h"

#include "wxTorviParamsPanel/ParamDescriptorGUI/FloatDescriptorGUI.h"
#include "wxTorviParamsPanel/ParamDescriptorGUI/ParameterMapDescriptorGUI.h"
#include "wxTorviParamsPanel/ParamDescriptorGUI/StringDescriptorGUI.h"
#include "wxTorviParamsPanel/TorviParamsPanel.h"

#include "wxTorviComboBox/TorviComboBox.h"

#include "parameter/ParameterMap.h"
#include "parameter/Parameters.h"

#include <boost/make_shared.hpp>

#include <wx/choice.h>
#include <wx/weakref.h>

#include <set>
#include <string>
#include <vector>

namespace params_panel_alternatives_test
{

using ci::ParameterMap;
using namespace params_panel_test;
using namespace TorviKastelworksWidgets;

ParameterMap described(const char* bind, const char* type)
{
    return {{"bind", std::string(bind)}, {"type", std::string(type)}, {"name", std::wstring(L"Label")}};
}

ParameterMap namedMap(const char* bind, const char* name, const wchar_t* typeName,
                      const std::vector<ParameterMap>& members)
{
    ParameterMap d = mapDescriptor(bind, L"Layer", "in_place", members);
    d["__descriptor_name__"] = std::string(name);
    d["type_name"] = std::wstring(typeName);
    return d;
}

ParameterMap named(const char* name, const ParameterMap& entries = {})
{
    ParameterMap map = entries;
    map["__descriptor_name__"] = std::string(name);
    return map;
}

std::set<std::string> keysOf(const ParameterMap& map)
{
    std::set<std::string> keys;
    for (const auto& entry : map)
        keys.insert(entry.first);
    return keys;
}

const ParameterMap& mapAt(const ParameterMap& map, const std::string& key)
{
    return boost::any_cast<const ParameterMap&>(map.at(key));
}

// The type choice of `bind` in `p`.
wxWindow* typeChoiceOf(const TorviParamsPanel& p, const std::string& bind)
{
    for (const auto& [id, entry] : p.getTypeChoices())
        if (entry.first && entry.first->getDescriptor().count("bind") != 0 &&
            boost::any_cast<std::string>(entry.first->getDescriptor().at("bind")) == bind)
            return entry.second;
    return nullptr;
}


class ParamsPanelAlternativesTest : public NestedPanelTest
{
protected:
    // `flags` as the panel's constructor takes them (bit 3: a chosen map
    // alternative starts from a fresh map).
    TorviParamsPanel* makePanel(const std::vector<ParameterMap>& descriptors, const ParameterMap& values, long flags)
    {
        top = new TorviParamsPanel(panel, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, flags, 0, 0, 5,
                                   5, "TorviParamsPanel", style, {});
        sizer->Add(top, wxGBPosition(0, 0));
        top->setParamsChangedCallback([this] { ++changes; });
        top->setDescriptors(descriptors, values);
        panel->Layout();
        return top;
    }

    // "layer" as a "first" or "second" nested map, "p" a float or a text.
    static std::vector<ParameterMap> alternatives()
    {
        ParameterMap number = described("p", "float");
        number["default"] = 2.5f;
        ParameterMap text = described("p", "string");
        text["default"] = std::wstring(L"plain text");
        return {namedMap("layer", "first", L"First", {numberDescriptor("x", 1.0)}),
                namedMap("layer", "second", L"Second", {numberDescriptor("x", 1.0), numberDescriptor("z", 4.0)}),
                number, text};
    }
};

TEST_F(ParamsPanelAlternativesTest, RebuildDecisionTable)
{
    ParameterMap number = described("f", "float");
    number["default"] = 1.0f;
    ParameterMap hidden = described("h", "float");
    hidden["default"] = 1.0f;
    hidden["visible"] = false;
    ParameterMap none = described("n", "none");
    none["default"] = 1.0f;
    ParameterMap list = mapDescriptor("mm", L"List", nullptr, {numberDescriptor("x", 1.0)});
    list["type"] = std::string("multi_map");
    const std::vector<ParameterMap> descriptors{
        namedMap("alt", "first", L"First", {numberDescriptor("x", 1.0)}),
        namedMap("alt", "second", L"Second", {numberDescriptor("x", 1.0)}),
        number,
        mapDescriptor("plain", L"Plain", "in_place", {numberDescriptor("x", 1.0)}),
        list,
        described("g", "grid"),
        hidden,
        none};
    TorviParamsPanel* p = makePanel(descriptors, {{"alt", named("first")}}, 0);

    const struct
    {
        const char* what;
        ParameterMap values;
        bool rebuild;
    } cases[] = {
        {"nothing", {}, false},
        {"the alternative shown", {{"alt", named("first")}}, false},
        {"another alternative", {{"alt", named("second")}}, true},
        {"a nested map without a name", {{"alt", ParameterMap{{"x", 2.0}}}}, true},
        {"no map where an alternative is", {{"alt", 1.0}}, true},
        {"a float given a text", {{"f", std::string("3")}}, true},
        {"a float given a float", {{"f", 3.0f}}, false},
        {"a float given a double", {{"f", 3.0}}, false},
        {"a float given an int", {{"f", 3}}, false},
        {"an unnamed map descriptor", {{"plain", ParameterMap{{"x", 2.0}}}}, true},
        {"a multi-map given a map", {{"mm", ParameterMap{{"x1", 2.0}}}}, false},
        {"a grid given values", {{"g", std::vector<boost::any>{1.0, 2.0}}}, false},
        {"a grid given maps", {{"g", std::vector<ParameterMap>{{}}}}, false},
        {"a grid given a text", {{"g", std::string("rows")}}, true},
        {"a hidden key", {{"h", std::string("anything")}}, false},
        {"a \"none\" key", {{"n", std::string("anything")}}, false},
        {"a key without a control", {{"stray", std::string("anything")}}, false},
        {"an empty value", {{"f", boost::any()}}, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const ParameterMap* level = nullptr;
        EXPECT_EQ(p->needRegeneration(c.values, &level), c.rebuild);
        EXPECT_EQ(level, &c.values) << "the level shown is the root";
    }

    // Rebuilt for another alternative, that alternative is shown.
    const wxWeakRef<wxWindow> shown(nestedPanel(*p, "alt"));
    p->setParameters(ParameterMap{{"alt", named("second", {{"x", 7.0}})}});
    EXPECT_FALSE(shown) << "rebuilt";
    auto* alternative = controlOf<ParameterMapDescriptorGUI>(*p, "alt");
    ASSERT_NE(alternative, nullptr);
    EXPECT_EQ(boost::any_cast<std::string>(alternative->getDescriptor().at("__descriptor_name__")), "second");
    EXPECT_EQ(numberAt(p->getParameters(false), {"alt", "x"}), 7.0);

    // Fitting values only reach the controls.
    const wxWeakRef<wxWindow> kept(nestedPanel(*p, "alt"));
    const size_t windows = p->GetChildren().size();
    p->setParameters(ParameterMap{{"alt", named("second", {{"x", 8.0}})}, {"f", 9.0}});
    EXPECT_TRUE(kept);
    EXPECT_EQ(p->GetChildren().size(), windows);
    EXPECT_EQ(numberAt(p->getParameters(false), {"alt", "x"}), 8.0);
    EXPECT_EQ(p->getParameters(false).at("f").type(), typeid(float));
}

TEST_F(ParamsPanelAlternativesTest, ChoosingTheAlternativeShownChangesNothing)
{
    TorviParamsPanel* p = makePanel(alternatives(), {{"layer", named("first", {{"x", 3.0}})}}, 0);
    const ParameterMap before = p->getParameters(false);
    const wxWeakRef<wxWindow> shown(nestedPanel(*p, "layer"));
    ASSERT_TRUE(ci::test::chooseAlternative(typeChoiceOf(*p, "layer"), "first"));
    EXPECT_TRUE(shown);
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(numberAt(p->getParameters(false), {"layer", "x"}), 3.0);
    EXPECT_EQ(keysOf(p->getParameters(false)), keysOf(before));
}

TEST_F(ParamsPanelAlternativesTest, AnotherMapAlternativeKeepsOrResetsTheNestedMap)
{
    ParameterMapDescriptorGUI::m_bValueCompleteCheck = false;
    for (const long flags : {0L, 8L})
    {
        const bool reset = flags == 8L;
        SCOPED_TRACE(reset ? "reset on a type choice" : "kept on a type choice");
        changes = 0;
        TorviParamsPanel* p = makePanel(alternatives(), {}, flags);
        // A key no descriptor names, kept by the filling check, shows what the
        // new value started from.
        p->setParameters(ParameterMap{{"layer", named("first", {{"x", 3.0}, {"stray", 5}})}});
        ASSERT_EQ(mapAt(p->getParameters(false), "layer").count("stray"), 1u);

        ASSERT_TRUE(ci::test::chooseAlternative(typeChoiceOf(*p, "layer"), "second"));
        const ParameterMap& layer = mapAt(p->getParameters(false), "layer");
        EXPECT_EQ(boost::any_cast<std::string>(layer.at("__descriptor_name__")), "second");
        EXPECT_EQ(numberAt(layer, {"x"}), reset ? 1.0 : 3.0);
        EXPECT_EQ(layer.count("stray"), reset ? 0u : 1u);
        EXPECT_EQ(numberAt(layer, {"z"}), 4.0) << "the new alternative's own fields";
        auto* control = controlOf<ParameterMapDescriptorGUI>(*p, "layer");
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(boost::any_cast<std::string>(control->getDescriptor().at("__descriptor_name__")), "second");
        EXPECT_EQ(changes, 1) << "the switch is an edit";
        EXPECT_EQ(p->getParameters(true).count("layer"), 1u);
        p->Destroy();
    }
}

TEST_F(ParamsPanelAlternativesTest, APlainAlternativeTakesItsDefaultAndTheChoiceSurvives)
{
    for (const bool custom : {false, true})
    {
        SCOPED_TRACE(custom ? "custom widgets" : "plain widgets");
        ParamDescriptorGUI::m_bUseCustomControls = custom;
        changes = 0;
        TorviParamsPanel* p = makePanel(alternatives(), {{"p", 7.5f}}, 0);
        ASSERT_NE(controlOf<FloatDescriptorGUI>(*p, "p"), nullptr);
        wxWindow* choice = typeChoiceOf(*p, "p");
        ASSERT_NE(choice, nullptr);
        EXPECT_EQ(dynamic_cast<TorviComboBox*>(choice) != nullptr, custom);
        const wxWeakRef<wxWindow> survivor(choice);
        const wxWeakRef<wxWindow> other(nestedPanel(*p, "layer"));

        ASSERT_TRUE(ci::test::chooseAlternative(choice, "string"));
        ASSERT_TRUE(survivor) << "the choice outlives the rebuild its own event caused";
        EXPECT_FALSE(other) << "the other controls are built anew";
        EXPECT_NE(controlOf<StringDescriptorGUI>(*p, "p"), nullptr);
        std::wstring text;
        EXPECT_TRUE(ci::get_param("p", p->getParameters(false), text));
        EXPECT_EQ(text, L"plain text");
        EXPECT_EQ(changes, 1);
        const int selected = custom ? static_cast<TorviComboBox*>(choice)->GetSelection()
                                    : static_cast<wxChoice*>(choice)->GetSelection();
        EXPECT_EQ(selected, 1) << "the user's selection stays";
        EXPECT_EQ(typeChoiceOf(*p, "p"), choice) << "and it is connected again";

        ASSERT_TRUE(ci::test::chooseAlternative(choice, "float"));
        EXPECT_NE(controlOf<FloatDescriptorGUI>(*p, "p"), nullptr);
        EXPECT_EQ(boost::any_cast<float>(p->getParameters(false).at("p")), 2.5f);
        EXPECT_EQ(changes, 2);
        p->Destroy();
    }
}

TEST_F(ParamsPanelAlternativesTest, TheOwnersCallbackFillsTheParametersOnlyWhenItSaysSo)
{
    for (const bool answer : {true, false})
    {
        SCOPED_TRACE(answer ? "callback answers true" : "callback answers false");
        TorviParamsPanel* p = makePanel(alternatives(), {{"p", 7.5f}}, 0);
        std::string told;
        p->setTypeChoiceChangedCallback(
            [&](const std::string& bind, ParameterMap& parameters)
            {
                told = bind;
                parameters["p"] = std::wstring(L"from the owner");
                return answer;
            });
        ASSERT_TRUE(ci::test::chooseAlternative(typeChoiceOf(*p, "p"), "string"));
        EXPECT_EQ(told, "p");
        std::wstring text;
        EXPECT_TRUE(ci::get_param("p", p->getParameters(false), text));
        EXPECT_EQ(text, answer ? L"from the owner" : L"plain text");
        p->Destroy();
    }
}

TEST_F(ParamsPanelAlternativesTest, AtTheRootTheSharedMapHoldsTheNewValue)
{
    TorviParamsPanel* p = makePanel(alternatives(), {}, 0);
    auto shared = boost::make_shared<ParameterMap>(ParameterMap{{"layer", named("first", {{"x", 3.0}})}});
    p->setParameters(shared);
    ASSERT_TRUE(ci::test::chooseAlternative(typeChoiceOf(*p, "layer"), "second"));
    EXPECT_EQ(boost::any_cast<std::string>(mapAt(*shared, "layer").at("__descriptor_name__")), "second");
    EXPECT_EQ(numberAt(*shared, {"layer", "x"}), 3.0) << "started from the shared map's nested map";
    EXPECT_EQ(keysOf(*shared), keysOf(p->getParameters(false)));
}

TEST_F(ParamsPanelAlternativesTest, UnknownChoicesAndEmptySelectionsDoNothing)
{
    TorviParamsPanel* p = makePanel(alternatives(), {{"p", 7.5f}}, 0);
    auto* choice = static_cast<wxChoice*>(typeChoiceOf(*p, "p"));
    ASSERT_NE(choice, nullptr);
    const wxWeakRef<wxWindow> shown(nestedPanel(*p, "layer"));
    // An id no choice of the panel holds.
    wxCommandEvent unknown(wxEVT_CHOICE, wxID_HIGHEST + 4711);
    unknown.SetInt(1);
    p->OnTypeChoice(unknown);
    wxCommandEvent none(wxEVT_CHOICE, choice->GetId());
    none.SetEventObject(choice);
    none.SetInt(-1);
    choice->ProcessWindowEvent(none);
    EXPECT_TRUE(shown);
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(boost::any_cast<float>(p->getParameters(false).at("p")), 7.5f);
}

} // namespace params_panel_alternatives_test
