// The default boundary conditions: the environment set of new projects and
// the frame set completed in files of the OX magic, filled up by count.

#include "ProjectDataTestSupport.h"

#include "ProcessLog.h"
#include "Translation.h"
#include "algorithm_validator/DictionaryAlgorithmValidatorSharer.h"
#include "heat_conduction_2d/Boundary.h"
#include "math/vec4.h"
#include "parameter/ParameterComparison.h"
#include "parameter/Parameters.h"

#include <boost/smart_ptr/bad_weak_ptr.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Veltrin::test
{
namespace
{

using ci::ParameterMap;
using ci::heat_conduction_2d::Boundary;
using Color = ci::math::vec4<float>;

// One expected condition.
struct Expected
{
    // This is also the position in frameSet() and environmentSet(), and it forms the dictionary
    // key "boundary<id>" under which expectCondition looks the condition up.
    int id;
    std::wstring name;
    // Frame members: air temperature in "flows" and the surface resistance of
    // all three variants; the environment set and the adiabatic condition
    // compare with the map of their preset instead.
    double airTemperature;
    double surfaceResistance;
    Color color;
    // The kind selects the map expectedPresetMap compares with and the "type" string
    // expectCondition wants. The two number members above are read for Frame alone, so the tables
    // put 0.0 in them for the other kinds.
    enum Kind
    {
        Frame,
        EnvironmentInternal,
        EnvironmentExternal,
        Adiabatic
    } kind;
};

// Ids run from 0 to 6 in table order, so frameSet()[n] is the first member to be made when n
// conditions are already there. The tests index the table on that basis; a member inserted in the
// middle shifts their expectations.
const std::vector<Expected>& frameSet()
{
    static const std::vector<Expected> set{
        {0, L"Internal", 20.0, 0.13, {1.0f, 0.0f, 0.0f, 1.0f}, Expected::Frame},
        {1, L"Internal increased resistance", 20.0, 0.2, {1.0f, 0.0f, 1.0f, 1.0f}, Expected::Frame},
        {2, L"External", 0.0, 0.04, {0.0f, 0.0f, 1.0f, 1.0f}, Expected::Frame},
        {3, L"Internal cavities increased resistance", 20.0, 0.3, {1.0f, 0.5f, 0.25f, 1.0f}, Expected::Frame},
        {4, L"External cavities increased resistance", 0.0, 0.3, {0.0f, 0.6f, 1.0f, 1.0f}, Expected::Frame},
        {5, L"External rsb increased resistance", 0.0, 0.13, {0.1f, 0.3f, 1.0f, 1.0f}, Expected::Frame},
        {6, L"Adiabatic", 0.0, 0.0, {0.0f, 0.5f, 0.0f, 1.0f}, Expected::Adiabatic},
    };
    return set;
}

// The temperatures of this set are not in the table: expectedPresetMap passes 20.0 for the
// internal and 0.0 for the external member to the presets.
const std::vector<Expected>& environmentSet()
{
    static const std::vector<Expected> set{
        {0, L"Internal Environment", 0.0, 0.0, {1.0f, 0.0f, 0.0f, 1.0f}, Expected::EnvironmentInternal},
        {1, L"External Environment", 0.0, 0.0, {0.0f, 0.0f, 1.0f, 1.0f}, Expected::EnvironmentExternal},
        {2, L"Adiabatic", 0.0, 0.0, {0.0f, 0.5f, 0.0f, 1.0f}, Expected::Adiabatic},
    };
    return set;
}

// Works on a copy, so the shared static table keeps its own ids while a test expects the same
// member under another key.
Expected withId(Expected expected, int id)
{
    expected.id = id;
    return expected;
}

double variantValue(const ParameterMap& map, const char* variant, const char* key)
{
    return valueOf<double>(valueOf<ParameterMap>(map, variant), key);
}

// The map a frame member must have: the boundary defaults with the member's values.
ParameterMap expectedFrameMap(const Expected& e)
{
    // The validator built from the descriptors supplies a map with the declared keys, and
    // makeDefault fills in the boundary defaults. What is set afterwards are the values in which a
    // frame member may differ from them.
    ci::ParameterMapAlgorithmValidator node("boundary", Boundary::getParamDescriptors());
    ParameterMap map = node.getParameterMap();
    Boundary::makeDefault(map);
    ci::set_param("id", map, e.id);
    ci::set_param("name", map, e.name);
    ci::set_param("type", map, std::string("environment_air"));
    for (const char* variant : {"flows", "dew", "mold"})
    {
        // The sub-map is a copy, so a changed value counts only once the copy is stored back under
        // the variant's name at the end of the loop body.
        ParameterMap sub = valueOf<ParameterMap>(map, variant);
        ci::set_param("surface_resistance", sub, e.surfaceResistance);
        // Only "flows" gets the member's air temperature. "dew" and "mold" keep their default one,
        // so a member that changed it there would fail the comparison of the whole map. The
        // conversion to std::string makes this a comparison of text, not of pointers.
        if (std::string(variant) == "flows")
            ci::set_param("air_temperature", sub, e.airTemperature);
        ci::set_param(variant, map, sub);
    }
    ci::set_param("color", map, e.color);
    return map;
}

// The environment and adiabatic maps come from the factories of Boundary itself. A changed preset
// therefore changes the expectation too; what is pinned down here is which preset is used, and
// with which id, name and temperature.
ParameterMap expectedPresetMap(const Expected& e)
{
    switch (e.kind)
    {
    case Expected::EnvironmentInternal:
        return Boundary::createDefaultISO13788Internal(e.id, e.name, 20.0)->getParameterMap();
    case Expected::EnvironmentExternal:
        return Boundary::createDefaultISO13788External(e.id, e.name, 0.0, -1, L"", -1, 0.0f, true, true)
            ->getParameterMap();
    case Expected::Adiabatic:
        return Boundary::createDefaultAdiabatic(e.id, e.name, 0.0)->getParameterMap();
    // Frame is the one kind left at this point.
    default:
        return expectedFrameMap(e);
    }
}

// First checks the values one by one, which gives readable failures, then compares the whole map
// to catch any other key that differs. The text in "what" names the calling case in the messages.
void expectCondition(const ci::DictionaryAlgorithmValidator& dictionary, const Expected& e,
                     const std::string& what)
{
    const std::string key = "boundary" + std::to_string(e.id);
    const auto node = boundaryAt(dictionary, key);
    // A failed ASSERT returns from this function alone, which is why it has to return void. The
    // caller's loop goes on with the next condition, and the missing node is not dereferenced
    // below.
    ASSERT_TRUE(node) << what << ": no condition under " << key;
    const ParameterMap& map = node->getParameterMap();
    EXPECT_EQ(node->getName(), "boundary") << what;
    EXPECT_FALSE(node->isValid()) << what << ": a new condition starts invalid";
    EXPECT_EQ(valueOf<int>(map, "id"), e.id) << what;
    EXPECT_EQ(valueOf<std::wstring>(map, "name"), e.name) << what;
    EXPECT_EQ(valueOf<std::string>(map, "type"),
              e.kind == Expected::Adiabatic ? "adiabatic" : "environment_air")
        << what;
    const Color color = valueOf<Color>(map, "color");
    // The components are compared exactly: both sides start from the same float literals with no
    // arithmetic between them. Separate checks show which channel is off.
    EXPECT_EQ(color.x, e.color.x) << what;
    EXPECT_EQ(color.y, e.color.y) << what;
    EXPECT_EQ(color.z, e.color.z) << what;
    EXPECT_EQ(color.w, e.color.w) << what;
    // These values are part of the whole-map comparison as well. Checking them here names the
    // variant and both numbers when one is wrong.
    if (e.kind == Expected::Frame)
    {
        EXPECT_EQ(variantValue(map, "flows", "air_temperature"), e.airTemperature) << what;
        for (const char* variant : {"flows", "dew", "mold"})
            EXPECT_EQ(variantValue(map, variant, "surface_resistance"), e.surfaceResistance)
                << what << variant;
    }
    EXPECT_TRUE(ci::equal(map, expectedPresetMap(e), Boundary::getParamDescriptors(), false))
        << what << ": a key other than the listed ones differs from the defaults";
}

class ProjectDataDefaultBoundariesTest : public ::testing::Test
{
protected:
    // gtest builds a new fixture for each test, so the folder is in place before the body runs and
    // is released after it.
    ScopedResourceFolder resources;
};

TEST_F(ProjectDataDefaultBoundariesTest, ANewProjectHasTheEnvironmentSet)
{
    const auto document = makeDocument();
    // The second argument brings in the default set. The other tests pass false there to start
    // with an empty "boundaries" slot and call setDefaultBoundaryConditions themselves.
    document->clear(true, true, "");
    const auto dictionary = dictionaryAt(*document);
    ASSERT_TRUE(dictionary);
    EXPECT_EQ(dictionary->getValidators("boundaries").size(), 3u);
    for (const Expected& e : environmentSet())
        expectCondition(*dictionary, e, "new project");
    // Filling in the defaults does not count as a change by the user.
    EXPECT_FALSE(document->isDirty());
}

// Each case files some conditions, runs one pass and checks three things: the members listed in
// "created" exist, nothing else was added, and the conditions filed before are the same objects
// with the same content.
TEST_F(ProjectDataDefaultBoundariesTest, DefaultSetsFillUpByCountAndNeverReplace)
{
    struct Case
    {
        const char* name;
        std::vector<std::pair<std::wstring, std::string>> existing; // name, type; ids 0, 1, ...
        // In the table, 2 and 3 give the frame set, 8 gives nothing and 28 gives the environment
        // set. 16 alone gives the environment set when afterLoad is false and nothing when it is
        // true.
        int projectTypes;
        bool afterLoad;
        std::vector<Expected> created;
    };
    const auto frame = [](int i) { return frameSet()[static_cast<std::size_t>(i)]; };
    // Neither the name nor the type is adiabatic, so such a condition raises the count without
    // standing in for the Adiabatic member.
    const auto plain = [](int i)
    { return std::make_pair(L"User " + std::to_wstring(i), std::string("environment_air")); };
    // With n conditions present, the frame pass makes the members from position n on: three plain
    // ones give 3, 4, 5 and 6. Adiabatic is left out if a condition has that name or that type, so
    // the total then stays at six. Seven conditions leave nothing to add, even with no adiabatic
    // one among them. The environment pass goes by count alone: with two conditions it adds its
    // third member, Adiabatic, although one is there.
    const std::vector<Case> cases{
        {"the pass of a clear with defaults", {}, 28, false, environmentSet()},
        {"type 2 with no condition", {}, 2, true, frameSet()},
        {"type 2 with three conditions",
         {plain(0), plain(1), plain(2)},
         2,
         true,
         {frame(3), frame(4), frame(5), frame(6)}},
        {"type 2 with one named Adiabatic",
         {plain(0), {L"Adiabatic", "environment_air"}, plain(2)},
         2,
         true,
         {frame(3), frame(4), frame(5)}},
        {"type 2 with one of type adiabatic",
         {plain(0), plain(1), {L"Floor", "adiabatic"}},
         2,
         true,
         {frame(3), frame(4), frame(5)}},
        {"type 2 with six conditions",
         {plain(0), plain(1), plain(2), plain(3), plain(4), plain(5)},
         2,
         true,
         {frame(6)}},
        {"type 2 with seven conditions",
         {plain(0), plain(1), plain(2), plain(3), plain(4), plain(5), plain(6)},
         2,
         true,
         {}},
        {"type 8 with no condition", {}, 8, true, {}},
        {"type 8 with two conditions", {plain(0), plain(1)}, 8, true, {}},
        {"the environment pass on two conditions",
         {plain(0), {L"Adiabatic", "adiabatic"}},
         28,
         false,
         {withId(environmentSet()[2], 2)}},
        {"after loading a combination of 28", {}, 28, true, environmentSet()},
        {"after loading type 16 alone", {}, 16, true, {}},
        {"a clear of type 16",
         {plain(0)},
         16,
         false,
         {withId(environmentSet()[1], 1), withId(environmentSet()[2], 2)}},
        {"type 3: the frame pass only", {}, 3, true, frameSet()},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A fresh document for each case, so conditions made in one cannot raise the count in the
        // next.
        const auto doc = makeDocument();
        doc->clear(true, false, "");
        const auto dict = dictionaryAt(*doc);
        // Holding the nodes themselves allows an identity check later. It also keeps them alive,
        // so a replacement could not turn up at the same address and pass for the old node.
        std::vector<boost::shared_ptr<ci::ParameterMapAlgorithmValidator>> before;
        for (std::size_t i = 0; i < c.existing.size(); ++i)
        {
            fileBoundary(*dict, static_cast<int>(i), c.existing[i].first, c.existing[i].second);
            before.push_back(boundaryAt(*dict, "boundary" + std::to_string(i)));
        }
        // The maps are copied before the pass runs. Comparing a node with itself afterwards would
        // hide a change made in place.
        const std::vector<ParameterMap> mapsBefore = [&before]
        {
            std::vector<ParameterMap> maps;
            for (const auto& node : before)
                maps.push_back(node->getParameterMap());
            return maps;
        }();

        doc->setDefaultBoundaryConditions(c.projectTypes, c.afterLoad);
        // The loop below finds missing members; this count finds surplus ones.
        EXPECT_EQ(dict->getValidators("boundaries").size(), c.existing.size() + c.created.size());
        for (const Expected& e : c.created)
            expectCondition(*dict, e, c.name);
        for (std::size_t i = 0; i < before.size(); ++i)
        {
            // Identity and content are checked separately: a node replaced by an equal one fails
            // here, and one edited in place fails the map comparison that follows.
            EXPECT_EQ(boundaryAt(*dict, "boundary" + std::to_string(i)), before[i])
                << "condition " << i << " replaced";
            EXPECT_TRUE(ci::equal(before[i]->getParameterMap(), mapsBefore[i],
                                  Boundary::getParamDescriptors(), false))
                << "condition " << i << " changed";
        }
    }
}

TEST_F(ProjectDataDefaultBoundariesTest, ASharedSlotIsFilledOnce)
{
    const auto document = makeDocument();
    document->clear(true, false, "");
    // The added chain gives the document its second section, so there are two dictionaries to
    // share a slot between.
    document->getValidatorGraph()->addLinearValidatorChain(nullptr);
    ASSERT_EQ(document->getNumSections(), 2);
    const auto first = dictionaryAt(*document, 0);
    const auto second = dictionaryAt(*document, 1);
    const auto sharer = boost::make_shared<ci::DictionaryAlgorithmValidatorSharer>("shared");
    // After both calls the two dictionaries use one container for "boundaries", which the
    // comparison of addresses below confirms.
    sharer->share(first, "boundaries");
    sharer->share(second, "boundaries");

    document->setDefaultBoundaryConditions(2, true);

    // Seven and not fourteen: the members made for one section are already counted when the other
    // section, which sees the same slot, is dealt with.
    EXPECT_EQ(first->getValidators("boundaries").size(), 7u);
    EXPECT_EQ(&first->getValidators("boundaries"), &second->getValidators("boundaries"));
    for (const Expected& e : frameSet())
        expectCondition(*second, e, "shared slot");
}

TEST_F(ProjectDataDefaultBoundariesTest, ATakenKeyGivesTheNewConditionAFreeHigherId)
{
    const auto document = makeDocument();
    document->clear(true, false, "");
    const auto dictionary = dictionaryAt(*document);
    // Ids 0, 1 and 3 leave a gap at 2, so the count of three points at a key that is in use.
    for (int id : {0, 1, 3})
        fileBoundary(*dictionary, id, L"User " + std::to_wstring(id));
    const auto own = boundaryAt(*dictionary, "boundary3");
    // Remembering the length lets the test search just the text logged by this call, whatever
    // earlier tests wrote.
    const std::size_t logBefore = errorLogText().size();

    document->setDefaultBoundaryConditions(2, true);

    // The count (3) names the first missing member; its key is taken, so it
    // and the members after it move up to the free ids.
    EXPECT_EQ(boundaryAt(*dictionary, "boundary3"), own);
    EXPECT_EQ(valueOf<std::wstring>(own->getParameterMap(), "name"), L"User 3");
    // Three conditions were there and four were made: members 3 to 6 of the frame set, now under
    // ids 4 to 7.
    EXPECT_EQ(dictionary->getValidators("boundaries").size(), 7u);
    // The gap below the count is not used, as new ids are searched for upwards only.
    EXPECT_EQ(dictionary->getValidators("boundaries").count("boundary2"), 0u);
    expectCondition(*dictionary, withId(frameSet()[3], 4), "clash");
    expectCondition(*dictionary, withId(frameSet()[4], 5), "after the clash");
    expectCondition(*dictionary, withId(frameSet()[5], 6), "after the clash");
    expectCondition(*dictionary, withId(frameSet()[6], 7), "after the clash");
    const std::string log = errorLogText().substr(logBefore);
    // The clash is not silent: the log names the key that was taken.
    EXPECT_NE(log.find("boundary3"), std::string::npos) << log;
}

TEST_F(ProjectDataDefaultBoundariesTest, AnExpiredEntryFailsTheAdiabaticCheck)
{
    const auto document = makeDocument();
    document->clear(true, false, "");
    const auto dictionary = dictionaryAt(*document);
    fileBoundary(*dictionary, 0, L"Gone");
    {
        // The node is held in this inner block alone. It has to be released at the closing brace,
        // or the weak entry checked below would not expire.
        const boost::shared_ptr<ci::AlgorithmValidator> node = boundaryAt(*dictionary, "boundary0");
        ci::AlgorithmValidator::disconnect(dictionary, node);
    }
    // The entry itself stays in the slot with nothing behind it. This is the state the test needs,
    // so it is asserted before the pass runs.
    ASSERT_TRUE(dictionary->getValidator("boundaries", "boundary0").expired());

    // The expired entry still counts as one condition, so the pass starts at member 1. The
    // exception comes when the existing conditions are examined for an adiabatic one.
    EXPECT_THROW(document->setDefaultBoundaryConditions(2, true), boost::bad_weak_ptr);
    // The members made before the check stay.
    EXPECT_EQ(dictionary->getValidators("boundaries").size(), 6u);
    expectCondition(*dictionary, frameSet()[5], "before the failure");
}

TEST_F(ProjectDataDefaultBoundariesTest, NamesAreStoredInTheLanguageOfTheirCreation)
{
    // The translator is set for the whole process. For other texts the callback leaves "out" as it
    // was, so just these two names are translated.
    ci::Translation::setTranslatorC(
        [](const char* text, std::wstring& out)
        {
            if (std::string(text) == "Adiabatic")
                out = L"Adiabatico";
            else if (std::string(text) == "Internal")
                out = L"Interno";
        });
    // Restoring in a destructor also works when an exception ends the test early, so later tests
    // do not see the translated names.
    struct RestoreTranslator
    {
        ~RestoreTranslator() { ci::Translation::setTranslatorC({}); }
    } restore;

    const auto document = makeDocument();
    document->clear(true, false, "");
    const auto dictionary = dictionaryAt(*document);
    document->setDefaultBoundaryConditions(2, true);
    EXPECT_EQ(valueOf<std::wstring>(boundaryAt(*dictionary, "boundary0")->getParameterMap(), "name"),
              L"Interno");
    EXPECT_EQ(valueOf<std::wstring>(boundaryAt(*dictionary, "boundary6")->getParameterMap(), "name"),
              L"Adiabatico");

    // A condition named "Adiabatic" in the current language counts as adiabatic.
    const auto other = makeDocument();
    other->clear(true, false, "");
    const auto otherDictionary = dictionaryAt(*other);
    // Six conditions would normally leave Adiabatic to be added, giving seven. Here the translated
    // name at id 2 counts as the adiabatic one, so the number stays at six.
    for (int id = 0; id < 6; ++id)
        fileBoundary(*otherDictionary, id, id == 2 ? L"Adiabatico" : L"User");
    other->setDefaultBoundaryConditions(2, true);
    EXPECT_EQ(otherDictionary->getValidators("boundaries").size(), 6u);
}

} // namespace
} // namespace Veltrin::test
