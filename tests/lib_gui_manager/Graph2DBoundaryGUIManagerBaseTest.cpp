// The boundary editors' shared base on a section built by the validator graph:
// the list of conditions (numbering, sub-keys, the slots it calls), the
// section-wide maps, the material check, the editor state and the
// notifications.

#include "BoundarySection.h"
#include "RecordingBoundaryEditor.h"

#include "heat_conduction_2d/BoundaryDictionaryKeys.h"
#include "math/vec4.h"
#include "parameter/Descriptors.h"

#include <boost/make_shared.hpp>
#include <boost/smart_ptr/bad_weak_ptr.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace gui_manager_test
{
namespace
{

using ci::ParameterMap;
using ci::ParameterMapAlgorithmValidator;
using ci::heat_conduction_2d::boundaryDictionaryKey;
using NodePtr = boost::shared_ptr<ParameterMapAlgorithmValidator>;

std::wstring nameOf(int i)
{
    return L"c" + std::to_wstring(i);
}

// One case of the list table: a section with `start` conditions named c0,
// c1, ... (added through the editor), what the case does, and what it checks
// afterwards. Every case then checks that the numbering is whole and that the
// graph reads back with the same conditions under the same keys.
struct Context
{
    BoundarySection section;
    boost::shared_ptr<RecordingBoundaryEditor> editor =
        boost::make_shared<RecordingBoundaryEditor>(section.dictionary());
    int notifications = 0;
    // The nodes before the case, by id.
    std::vector<NodePtr> nodes;
    std::vector<FiledBoundary> before;
    int result = 0;

    NodePtr node(int id) const
    {
        for (const auto& entry : section.dictionary()->getValidators("boundaries"))
        {
            const auto n = boost::dynamic_pointer_cast<ParameterMapAlgorithmValidator>(entry.second.lock());
            if (n && ci::iparam("id", std::as_const(*n).getParameterMap()) == id)
                return n;
        }
        return {};
    }
    NodePtr sectionMap(const char* key) const
    {
        return boost::dynamic_pointer_cast<ParameterMapAlgorithmValidator>(
            section.dictionary()->getValidator("algorithm_parameters", key).lock());
    }
    std::vector<std::wstring> namesByID() const
    {
        std::vector<std::wstring> names(static_cast<std::size_t>(editor->getNumBoundaries()));
        for (int i = 0; i < editor->getNumBoundaries(); ++i)
            ci::get_param("name", editor->getBoundary(i), names[static_cast<std::size_t>(i)]);
        return names;
    }
};

struct ListCase
{
    const char* name;
    int start;
    std::function<void(Context&)> act;
    std::function<void(Context&)> check;
};

std::vector<std::wstring> names(std::initializer_list<int> ids)
{
    std::vector<std::wstring> list;
    for (int i : ids)
        list.push_back(nameOf(i));
    return list;
}

ci::heat_conduction_2d::Material materialWith(const ParameterMap& additional)
{
    ci::heat_conduction_2d::Material m;
    m.m_additionalParameters = additional;
    return m;
}

using Calls = std::vector<std::string>;

TEST(Graph2DBoundaryGUIManagerBaseTest, ListOperationsKeepNumberingKeysAndFile)
{
    const ListCase cases[] = {
        {"removing the second of four", 4, [](Context& c) { c.editor->removeBoundary(1); },
         [](Context& c)
         {
             EXPECT_EQ(c.namesByID(), names({0, 2, 3}));
             // The same nodes, renumbered through setParam, which invalidates
             // them; the condition before the removed one is not touched.
             EXPECT_EQ(c.node(1), c.nodes[2]);
             EXPECT_EQ(c.node(2), c.nodes[3]);
             EXPECT_FALSE(c.nodes[2]->isValid());
             EXPECT_FALSE(c.nodes[3]->isValid());
             EXPECT_TRUE(c.nodes[0]->isValid());
             EXPECT_EQ(c.editor->calls(), Calls{"removeBoundaryOnGeometry 1"});
             EXPECT_EQ(c.notifications, 1);
         }},
        {"twelve conditions: boundary10 sorts before boundary2", 12,
         [](Context& c) { c.editor->removeBoundary(2); },
         [](Context& c)
         {
             EXPECT_EQ(c.namesByID(), names({0, 1, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
             EXPECT_EQ(c.section.filed()[2].key, "boundary10");
         }},
        {"removing the first", 3, [](Context& c) { c.editor->removeBoundary(0); },
         [](Context& c)
         {
             EXPECT_EQ(c.namesByID(), names({1, 2}));
             EXPECT_EQ(c.editor->calls(), Calls{"removeBoundaryOnGeometry 0"});
         }},
        {"removing -1 changes nothing", 3, [](Context& c) { c.editor->removeBoundary(-1); },
         [](Context& c)
         {
             EXPECT_EQ(c.section.filed(), c.before);
             EXPECT_TRUE(c.editor->calls().empty());
             EXPECT_EQ(c.notifications, 0);
         }},
        {"removing another negative id changes nothing", 3, [](Context& c) { c.editor->removeBoundary(-2); },
         [](Context& c)
         {
             EXPECT_EQ(c.section.filed(), c.before);
             EXPECT_TRUE(c.editor->calls().empty());
             EXPECT_EQ(c.notifications, 0);
         }},
        {"removing an id no condition has renumbers nothing", 3,
         [](Context& c) { c.editor->removeBoundary(5); },
         [](Context& c)
         {
             EXPECT_EQ(c.section.filed(), c.before);
             EXPECT_EQ(c.editor->calls(), Calls{"removeBoundaryOnGeometry 5"});
             EXPECT_EQ(c.notifications, 1);
         }},
        {"removing all", 4, [](Context& c) { c.editor->removeAllBoundaries(); },
         [](Context& c)
         {
             EXPECT_EQ(c.editor->getNumBoundaries(), 0);
             EXPECT_EQ(c.editor->calls(), Calls(4, "removeBoundaryOnGeometry 0"));
             EXPECT_EQ(c.notifications, 4);
         }},
        {"adding to an empty list", 0,
         [](Context& c)
         {
             EXPECT_EQ(c.editor->addBoundary(L"first"), 0);
             EXPECT_EQ(c.editor->addBoundary(L"second"), 1);
         },
         [](Context& c)
         {
             for (const auto& [id, name] : {std::pair<int, const wchar_t*>{0, L"first"}, {1, L"second"}})
             {
                 ParameterMap expected = RecordingBoundaryEditor::defaultBoundary();
                 ci::set_param("id", expected, id);
                 ci::set_param("name", expected, std::wstring(name));
                 EXPECT_EQ(storedForm(c.editor->getBoundary(id)), storedForm(expected)) << id;
             }
             EXPECT_EQ(c.editor->getCurrentBoundaryID(), -1);
             EXPECT_TRUE(c.editor->calls().empty());
             EXPECT_EQ(c.notifications, 0);
         }},
        {"cloning outside the list", 3,
         [](Context& c)
         {
             EXPECT_EQ(c.editor->cloneBoundary(3), -1);
             EXPECT_EQ(c.editor->cloneBoundary(-1), -1);
         },
         [](Context& c)
         {
             EXPECT_EQ(c.section.filed(), c.before);
             EXPECT_TRUE(c.editor->calls().empty());
         }},
        {"cloning the first", 3,
         [](Context& c)
         {
             ParameterMap edited = c.editor->getBoundary(0);
             ci::set_param("color", edited, ci::math::vec4<float>(0.25f, 0.5f, 0.75f, 1.0f));
             c.editor->setBoundary(0, edited);
             c.editor->calls().clear();
             c.result = c.editor->cloneBoundary(0);
         },
         [](Context& c)
         {
             EXPECT_EQ(c.result, 3);
             ParameterMap clone = c.editor->getBoundary(3);
             EXPECT_EQ(ci::iparam("id", clone), 3);
             ci::set_param("id", clone, 0);
             EXPECT_EQ(storedForm(clone), storedForm(c.editor->getBoundary(0)));
             // Through the slot, so that a concrete editor redraws.
             EXPECT_EQ(c.editor->calls(), Calls{"setBoundary 3"});
             EXPECT_EQ(c.namesByID(), names({0, 1, 2, 0}));
         }},
        {"swapping a condition with itself still files it again and notifies", 3,
         [](Context& c) { c.editor->swapBoundariesID(1, 1); },
         [](Context& c)
         {
             EXPECT_EQ(c.namesByID(), names({0, 1, 2}));
             EXPECT_EQ(c.node(1), c.nodes[1]);
             EXPECT_FALSE(c.nodes[1]->isValid());
             EXPECT_TRUE(c.nodes[0]->isValid());
             EXPECT_EQ(c.editor->calls(), Calls{"swapBoundariesIDOnGeometry 1 1"});
             EXPECT_EQ(c.notifications, 1);
         }},
        {"moving a condition down the list", 3, [](Context& c) { c.editor->swapBoundariesID(0, 1); },
         [](Context& c)
         {
             EXPECT_EQ(c.namesByID(), names({1, 0, 2}));
             EXPECT_EQ(c.node(0), c.nodes[1]);
             EXPECT_TRUE(c.nodes[2]->isValid());
             EXPECT_EQ(c.editor->calls(), Calls{"swapBoundariesIDOnGeometry 0 1"});
             EXPECT_EQ(c.notifications, 1);
         }},
        {"swapping with an id outside the list changes nothing", 3,
         [](Context& c)
         {
             c.editor->swapBoundariesID(2, 3);
             c.editor->swapBoundariesID(-1, 0);
         },
         [](Context& c)
         {
             EXPECT_EQ(c.section.filed(), c.before);
             EXPECT_TRUE(c.editor->calls().empty());
             EXPECT_EQ(c.notifications, 0);
         }},
        {"a map with another id is stored under the id it was set for", 3,
         [](Context& c)
         {
             ParameterMap map = c.editor->getBoundary(0);
             ci::set_param("id", map, 2);
             ci::set_param("name", map, std::wstring(L"renamed"));
             c.editor->setBoundary(1, map);
         },
         [](Context& c)
         {
             EXPECT_EQ(c.namesByID(), (std::vector<std::wstring>{L"c0", L"renamed", L"c2"}));
             EXPECT_EQ(c.node(1), c.nodes[1]);
             EXPECT_FALSE(c.nodes[1]->isValid());
         }},
        {"setting the map of an unknown id changes nothing", 3,
         [](Context& c) { c.editor->setBoundary(7, c.editor->getBoundary(0)); },
         [](Context& c) { EXPECT_EQ(c.section.filed(), c.before); }},
        {"an unchanged coupling, grouping or timing map leaves its node valid", 2,
         [](Context& c)
         {
             c.editor->setBoundaryCoupling(ParameterMap(c.editor->getBoundaryCoupling()));
             c.editor->setBoundaryGrouping(ParameterMap(c.editor->getBoundaryGrouping()));
             c.editor->setBoundaryTiming(ParameterMap(c.editor->getBoundaryTiming()));
         },
         [](Context& c)
         {
             for (const char* key : {"boundary_coupling", "boundary_grouping", "boundary_timing"})
                 EXPECT_TRUE(c.sectionMap(key)->isValid()) << key;
         }},
        {"a changed coupling or grouping map replaces it and invalidates its node", 2,
         [](Context& c)
         {
             ParameterMap coupling = c.editor->getBoundaryCoupling();
             ci::set_param("int_ext_couple", coupling, 1);
             c.editor->setBoundaryCoupling(coupling);
             ParameterMap grouping = c.editor->getBoundaryGrouping();
             ci::set_param("connected_only", grouping, true);
             c.editor->setBoundaryGrouping(grouping);
         },
         [](Context& c)
         {
             EXPECT_EQ(ci::iparam("int_ext_couple", c.editor->getBoundaryCoupling()), 1);
             EXPECT_TRUE(ci::bparam("connected_only", c.editor->getBoundaryGrouping()));
             EXPECT_FALSE(c.sectionMap("boundary_coupling")->isValid());
             EXPECT_FALSE(c.sectionMap("boundary_grouping")->isValid());
             EXPECT_TRUE(c.sectionMap("boundary_timing")->isValid());
         }},
        {"an unchanged increased-resistance map is still replaced and invalidates", 2,
         [](Context& c) { c.editor->setBIRAParameters(ParameterMap(c.editor->getBIRAParameters())); },
         [](Context& c) { EXPECT_FALSE(c.sectionMap("boundary_increased_resistance")->isValid()); }},
        {"material check", 1, [](Context&) {},
         [](Context& c)
         {
             struct MaterialCase
             {
                 const char* name;
                 ParameterMap additional;
                 std::wstring family, kind;
                 bool expected;
             };
             const ParameterMap both{{"family", std::wstring(L"Wood")}, {"kind", std::wstring(L"Pine")}};
             const ParameterMap empties{{"family", std::wstring()}, {"kind", std::wstring()}};
             const MaterialCase materials[] = {
                 {"no additional parameters, empty texts", {}, L"", L"", false},
                 {"both present and empty, empty texts", empties, L"", L"", true},
                 {"equal", both, L"Wood", L"Pine", true},
                 {"other kind", both, L"Wood", L"Oak", false},
                 {"a prefix is not equal", both, L"Wood", L"Pin", false},
                 {"case matters", both, L"wood", L"Pine", false},
                 {"kind missing", {{"family", std::wstring(L"Wood")}}, L"Wood", L"", false},
                 {"other parameters only", {{"note", std::wstring(L"x")}}, L"", L"", false},
             };
             for (const MaterialCase& m : materials)
                 EXPECT_EQ(c.editor->checkMaterial(materialWith(m.additional), m.family, m.kind), m.expected)
                     << m.name;
         }},
    };

    for (const ListCase& row : cases)
    {
        SCOPED_TRACE(row.name);
        Context c;
        for (int i = 0; i < row.start; ++i)
            ASSERT_EQ(c.editor->addBoundary(nameOf(i)), i);
        c.editor->addGeometryChangeNotifier([&c] { ++c.notifications; });
        for (int i = 0; i < row.start; ++i)
        {
            c.nodes.push_back(c.node(i));
            c.nodes.back()->validate();
        }
        for (const char* key :
             {"boundary_coupling", "boundary_grouping", "boundary_timing", "boundary_increased_resistance"})
            c.sectionMap(key)->validate();
        c.before = c.section.filed();
        c.editor->calls().clear();

        row.act(c);
        row.check(c);

        const std::vector<FiledBoundary> filed = c.section.filed();
        std::vector<int> ids;
        for (const FiledBoundary& b : filed)
        {
            EXPECT_EQ(b.key, boundaryDictionaryKey(b.id));
            ids.push_back(b.id);
        }
        std::sort(ids.begin(), ids.end());
        for (std::size_t i = 0; i < ids.size(); ++i)
            EXPECT_EQ(ids[i], static_cast<int>(i)) << "the ids have a gap";
        EXPECT_EQ(c.section.filedAfterRoundTrip(), filed);
    }
}

// An entry whose node no longer exists: a lookup fails with the weak-reference
// error, a swap fails before it changes anything, and the renumbering of a
// removal passes it by.
TEST(Graph2DBoundaryGUIManagerBaseTest, EntryWhoseNodeIsGone)
{
    BoundarySection section;
    const auto editor = boost::make_shared<RecordingBoundaryEditor>(section.dictionary());
    for (int i = 0; i < 3; ++i)
        editor->addBoundary(nameOf(i));
    {
        const auto gone =
            boost::make_shared<ParameterMapAlgorithmValidator>("boundary", ci::DescriptorList());
        gone->setParameterMap({{"id", 9}}, false);
        section.dictionary()->connect(gone, "boundaries", "boundary9");
        ci::AlgorithmValidator::disconnect(section.dictionary(), gone);
    }
    ASSERT_TRUE(section.dictionary()->getValidator("boundaries", "boundary9").expired());
    const std::vector<FiledBoundary> before = BoundarySection::filed(*section.dictionary());

    EXPECT_THROW(editor->getBoundary(9), boost::bad_weak_ptr);
    EXPECT_THROW(editor->setBoundary(9, ParameterMap()), boost::bad_weak_ptr);
    EXPECT_THROW(editor->swapBoundariesID(0, 1), boost::bad_weak_ptr);
    EXPECT_EQ(BoundarySection::filed(*section.dictionary()), before);
    EXPECT_TRUE(editor->calls().empty());

    // boundary0 and boundary1 sort before boundary9: the first walk finds
    // condition 1 before it meets the dead entry.
    editor->removeBoundary(1);
    EXPECT_EQ(editor->getNumBoundaries(), 3); // boundary0, boundary1 (the former 2), the dead entry
    std::wstring name;
    ci::get_param("name", editor->getBoundary(1), name);
    EXPECT_EQ(name, L"c2");
}

// Without the coupling, grouping or timing node, their getters and setters
// fail with the weak-reference error; without the increased-resistance node
// its getter gives the shared empty map and its setter does nothing.
TEST(Graph2DBoundaryGUIManagerBaseTest, SectionMapsWhoseNodeIsMissing)
{
    struct Missing
    {
        const char* key;
        std::function<void(RecordingBoundaryEditor&)> get;
        std::function<void(RecordingBoundaryEditor&)> set;
    };
    const Missing cases[] = {
        {"boundary_coupling", [](RecordingBoundaryEditor& e) { e.getBoundaryCoupling(); },
         [](RecordingBoundaryEditor& e) { e.setBoundaryCoupling(ParameterMap()); }},
        {"boundary_grouping", [](RecordingBoundaryEditor& e) { e.getBoundaryGrouping(); },
         [](RecordingBoundaryEditor& e) { e.setBoundaryGrouping(ParameterMap()); }},
        {"boundary_timing", [](RecordingBoundaryEditor& e) { e.getBoundaryTiming(); },
         [](RecordingBoundaryEditor& e) { e.setBoundaryTiming(ParameterMap()); }},
    };
    for (const Missing& m : cases)
    {
        SCOPED_TRACE(m.key);
        BoundarySection section;
        RecordingBoundaryEditor editor(section.dictionary());
        section.dictionary()->disconnect("algorithm_parameters", m.key);
        EXPECT_THROW(m.get(editor), boost::bad_weak_ptr);
        EXPECT_THROW(m.set(editor), boost::bad_weak_ptr);
    }

    BoundarySection section;
    RecordingBoundaryEditor editor(section.dictionary());
    section.dictionary()->disconnect("algorithm_parameters", "boundary_increased_resistance");
    EXPECT_EQ(&editor.getBIRAParameters(), &ci::emptyParameterMap);
    EXPECT_NO_THROW(editor.setBIRAParameters({{"x", 1}}));
    EXPECT_TRUE(editor.getBIRAParameters().empty());
}

// What the base does with the editor state: operations, clearing, the UI
// reset and the morphology they reset.
TEST(Graph2DBoundaryGUIManagerBaseTest, OperationsClearAndInvalidate)
{
    BoundarySection section;
    RecordingBoundaryEditor editor(section.dictionary());
    EXPECT_EQ(editor.getCurrentOperationMode(), RecordingBoundaryEditor::OperationNone);
    EXPECT_EQ(editor.getCurrentBoundaryID(), -1);
    EXPECT_EQ(editor.getSelection(), nullptr);
    EXPECT_EQ(editor.getBoundaryMorphology(), nullptr);
    EXPECT_NO_THROW(editor.clear()); // no morphology yet

    const auto graph = boost::make_shared<ci::geometry::BoundaryGraph2D>();
    const auto morphology = boost::make_shared<ci::geometry::BoundaryMorphology2D>(graph);
    editor.useMorphology(morphology);
    const auto resetMorphology = [&]
    {
        morphology->validate();
        morphology->clearChanged();
    };

    editor.startOperation(RecordingBoundaryEditor::OperationAssignStrip);
    EXPECT_EQ(editor.getCurrentOperationMode(), RecordingBoundaryEditor::OperationAssignStrip);
    EXPECT_EQ(editor.getCurrentOperationStep(), 0);

    struct StateCase
    {
        const char* name;
        std::function<void()> act;
        Calls calls;
        bool morphologyReset;
        bool selectionReset;
    };
    const StateCase cases[] = {
        {"stopping", [&] { editor.stopOperations(); }, {"startOperation 0"}, false, false},
        {"clearing", [&] { editor.clear(); }, {"startOperation 0"}, true, true},
        {"invalidating the UI",
         [&] { editor.invalidateUI(); },
         {"invalidateRenderingData", "startOperation 0"},
         true,
         false},
    };
    for (const StateCase& s : cases)
    {
        SCOPED_TRACE(s.name);
        editor.startOperation(RecordingBoundaryEditor::OperationEyedropper);
        editor.setOverlay(L"label");
        editor.setSelectionMode(RecordingBoundaryEditor::SelectionAdd);
        resetMorphology();
        editor.calls().clear();

        s.act();
        EXPECT_EQ(editor.calls(), s.calls);
        EXPECT_EQ(editor.getCurrentOperationMode(), RecordingBoundaryEditor::OperationNone);
        EXPECT_EQ(editor.getCurrentOperationStep(), 0);
        EXPECT_TRUE(editor.getOperationGUILabels().empty());
        EXPECT_EQ(morphology->isChanged(), s.morphologyReset);
        EXPECT_EQ(!morphology->isValidated(), s.morphologyReset);
        EXPECT_EQ(editor.getSelectionMode() == RecordingBoundaryEditor::SelectionReplace, s.selectionReset);
    }
}

TEST(Graph2DBoundaryGUIManagerBaseTest, GeometryChangeNotifiersRunInOrderAndEmptyOnesAreSkipped)
{
    BoundarySection section;
    RecordingBoundaryEditor editor(section.dictionary());
    std::string order;
    editor.addGeometryChangeNotifier([&] { order += 'a'; });
    editor.addGeometryChangeNotifier(RecordingBoundaryEditor::notifier_t());
    // A notifier that adds another while it runs: the new one runs from the
    // next notification on.
    editor.addGeometryChangeNotifier(
        [&]
        {
            order += 'b';
            editor.addGeometryChangeNotifier([&] { order += 'c'; });
        });
    EXPECT_NO_THROW(editor.notifyGeometryChange());
    EXPECT_EQ(order, "ab");
    order.clear();
    editor.clearGeometryChangeNotifiers();
    editor.notifyGeometryChange();
    EXPECT_EQ(order, "");
}

TEST(Graph2DBoundaryGUIManagerBaseTest, RefusesASectionWithoutDictionary)
{
    EXPECT_THROW(RecordingBoundaryEditor editor{boost::shared_ptr<ci::DictionaryAlgorithmValidator>()},
                 std::invalid_argument);
}

} // namespace
} // namespace gui_manager_test
