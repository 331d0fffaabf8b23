// The section stack: the attachment rule, subdivision and the archive.

#include "Archive3DTestSupport.h"

#include "any_serialization/AnySerializer.h"
#include "geometry/graph_extrusion/GraphExtrusionInput.h"
#include "parameter/Descriptors.h"
#include "parameter/Parameters.h"

#include <gtest/gtest.h>

#include <boost/any.hpp>

#include <string>

namespace
{

using ci::ParameterMap;
using ci::geometry::GraphExtrusionInput;

// Drives the section stack through its public calls and reads the results back as parameter maps.
// The stack keeps a graph id and a section map per section, plus two transformation maps, one for
// the start face and one for the end face. Where two attached sections meet, the end map below and
// the start map above hold the same values, and most tests edit one side and look at the other.
// The small helpers build a full transformation map with one changed value and read typed values
// out of boost::any. The last test writes a stack to an archive, damages the bytes and checks that
// a refused load leaves its target alone.
const char* const transformationKeys[] = {"tx", "ty", "alpha", "beta", "gamma", "skew_zx", "skew_z"};

// Reads a double for comparison. The any_cast needs the exact stored type, so an int 0 under the
// key would throw rather than convert.
double number(const ParameterMap& map, const char* key)
{
    const auto it = map.find(key);
    // A missing key yields a value no test expects, so the comparison fails with a readable number
    // instead of an exception.
    if (it == map.end())
        return -12345.0;
    return boost::any_cast<double>(it->second);
}

int subs(const ParameterMap& map)
{
    return boost::any_cast<int>(map.at("subs"));
}

// The size test comes first: an empty map, or one with an extra key such as "tz", is not a default
// even when the seven known values are zero.
bool isDefaultTransformation(const ParameterMap& map)
{
    if (map.size() != 7)
        return false;
    for (const char* key : transformationKeys)
        if (number(map, key) != 0.0)
            return false;
    return true;
}

// Starts from the descriptor defaults so the map holds all seven keys, then overwrites one. A map
// with the single key alone would fail the size check in isDefaultTransformation.
ParameterMap transformation(const char* key, double value)
{
    ParameterMap map;
    ci::makeDefault(map, ci::ParameterMapVector(GraphExtrusionInput::getTransformationDescriptors()), false, true);
    map[key] = value;
    return map;
}

// Three attached sections with distinct junction maps.
GraphExtrusionInput threeSections()
{
    // Result, bottom to top: the lowest face has tx 0.5, the first junction gamma 10, the second
    // junction ty 0.2, and the topmost end map stays at its defaults.
    GraphExtrusionInput stack;
    for (int i = 0; i < 3; ++i)
        stack.insertGraphID(i, i);
    stack.setStartTransformationParams(0, transformation("tx", 0.5));
    // Setting the end map of section 0 also writes the start map of section 1, so two calls fill
    // both junctions.
    stack.setEndTransformationParams(0, transformation("gamma", 10.0));
    stack.setEndTransformationParams(1, transformation("ty", 0.2));
    return stack;
}

TEST(GraphExtrusionInputTest, DescriptorTablesHoldTheSectionAndTransformationRows)
{
    const auto& graph = GraphExtrusionInput::getGraphDescriptors();
    ASSERT_EQ(graph.size(), 6u);
    const char* binds[] = {"extrusion", "subs", "s_tx", "s_ty", "s_gamma", "visible"};
    // The rows are compared by index, so their order is part of what is checked, not just their
    // presence.
    for (std::size_t i = 0; i < graph.size(); ++i)
        EXPECT_EQ(boost::any_cast<std::string>(graph[i].at("bind")), binds[i]);
    // The casts pin the stored types too: double for a length, int for a count, std::string for
    // "bind" and std::wstring for texts such as "unit" and "name".
    EXPECT_EQ(boost::any_cast<double>(graph[0].at("default")), 0.1);
    EXPECT_EQ(boost::any_cast<std::wstring>(graph[0].at("unit")), L"mm");
    EXPECT_EQ(boost::any_cast<int>(graph[1].at("max")), 1000);
    EXPECT_EQ(boost::any_cast<bool>(graph[5].at("default")), true);

    const auto& transformations = GraphExtrusionInput::getTransformationDescriptors();
    ASSERT_EQ(transformations.size(), 7u);
    EXPECT_EQ(boost::any_cast<std::string>(transformations[6].at("bind")), "skew_z");
    EXPECT_EQ(boost::any_cast<std::wstring>(transformations[6].at("name")), L"Skew ZY");
    // Comparing addresses shows that a second call returns the same table rather than an equal
    // copy.
    EXPECT_EQ(&GraphExtrusionInput::getTransformationDescriptors(), &transformations) << "built once";
}

TEST(GraphExtrusionInputTest, InsertingIntoAnEmptyStackGivesTheDefaults)
{
    GraphExtrusionInput stack;
    // The first argument is the graph id and the second the position, so this puts graph 3 at the
    // bottom.
    stack.insertGraphID(3, 0);
    ASSERT_EQ(stack.size(), 1);
    EXPECT_EQ(stack.getGraphIDs()[0], 3u);
    const ParameterMap& section = stack.getGraphParams(0);
    EXPECT_EQ(section.size(), 6u);
    EXPECT_EQ(number(section, "extrusion"), 0.1);
    EXPECT_EQ(subs(section), 1);
    EXPECT_EQ(number(section, "s_gamma"), 0.0);
    EXPECT_TRUE(boost::any_cast<bool>(section.at("visible")));
    EXPECT_TRUE(isDefaultTransformation(stack.getStartTransformationParams(0)));
    EXPECT_TRUE(isDefaultTransformation(stack.getEndTransformationParams(0)));

    // One negative id, one negative position and one position past the end of a one-section stack.
    // Each insert must be ignored without changing the size.
    for (const auto& bad : {std::pair{-1, 0}, std::pair{1, -1}, std::pair{1, 3}})
    {
        stack.insertGraphID(bad.first, bad.second);
        EXPECT_EQ(stack.size(), 1) << bad.first << " at " << bad.second;
    }
}

TEST(GraphExtrusionInputTest, AnInsertBetweenAttachedSectionsTakesItsNeighboursTransformations)
{
    GraphExtrusionInput stack;
    stack.insertGraphID(0, 0);
    stack.insertGraphID(1, 1);
    stack.setEndTransformationParams(0, transformation("gamma", 10.0));
    EXPECT_EQ(number(stack.getStartTransformationParams(1), "gamma"), 10.0) << "tied";
    // Gives the top face a value of its own, so the later check can tell that this map moved up
    // with its section.
    stack.setEndTransformationParams(1, transformation("tx", 0.3));

    // Position 1 is occupied, so the old section 1 becomes section 2. The new section gets gamma
    // 10 at both faces: its start from the end of section 0, its end from the start of the section
    // now above it.
    stack.insertGraphID(7, 1);
    ASSERT_EQ(stack.size(), 3);
    EXPECT_EQ(number(stack.getStartTransformationParams(1), "gamma"), 10.0) << "starts where the one below ends";
    EXPECT_EQ(number(stack.getEndTransformationParams(1), "gamma"), 10.0)
        << "ends where the one above starts (its start map was the old junction)";
    EXPECT_TRUE(ci::test3d::sameMap(stack.getEndTransformationParams(1), stack.getStartTransformationParams(2)));
    EXPECT_EQ(number(stack.getEndTransformationParams(2), "tx"), 0.3);
}

TEST(GraphExtrusionInputTest, EndTransformationsAndSubdivisionsExcludeEachOther)
{
    GraphExtrusionInput stack;
    stack.insertGraphID(0, 0);
    stack.insertGraphID(1, 1);
    // A copy of the section map, kept so that the same request for four subdivisions can be made
    // twice.
    ParameterMap four = stack.getGraphParams(0);
    four["subs"] = 4;
    stack.setGraphParams(0, four);
    EXPECT_EQ(subs(stack.getGraphParams(0)), 4);

    // The later call wins: a non-default end map puts "subs" back from 4 to 1, and the tie copies
    // gamma 10 to the start of section 1.
    stack.setEndTransformationParams(0, transformation("gamma", 10.0));
    EXPECT_EQ(subs(stack.getGraphParams(0)), 1) << "a tilted end face cannot be subdivided";
    EXPECT_EQ(number(stack.getStartTransformationParams(1), "gamma"), 10.0);

    // The opposite direction: asking for 4 again resets the end map of section 0 to its defaults,
    // and the start map of section 1 follows.
    stack.setGraphParams(0, four);
    EXPECT_EQ(subs(stack.getGraphParams(0)), 4);
    EXPECT_TRUE(isDefaultTransformation(stack.getEndTransformationParams(0)));
    EXPECT_TRUE(isDefaultTransformation(stack.getStartTransformationParams(1))) << "carried over the junction";
}

TEST(GraphExtrusionInputTest, SettingASectionMapReTiesEveryJunctionFromTheStartMaps)
{
    GraphExtrusionInput stack = threeSections();
    // A detached section keeps its start edit from the junction below...
    ParameterMap detached = stack.getGraphParams(2);
    // The flag is an ordinary entry in the section map and has to be in place before the start
    // edit below, which would otherwise be shared with section 1.
    detached["detached"] = true;
    stack.setGraphParams(2, detached);
    stack.setStartTransformationParams(2, transformation("alpha", 5.0));
    // The junction is now split: section 1 still ends with ty 0.2 while section 2 starts with
    // alpha 5.
    EXPECT_EQ(number(stack.getEndTransformationParams(1), "ty"), 0.2);
    // ...until any attached section map is set: the start maps win everywhere.
    stack.setGraphParams(0, stack.getGraphParams(0));
    // Writing back an unchanged map for section 0 is enough to copy the start of section 2 over
    // the end of section 1. The tie reaches the detached section as well, though its flag stays
    // set.
    EXPECT_EQ(number(stack.getEndTransformationParams(1), "alpha"), 5.0);
    EXPECT_TRUE(stack.detached(2));
}

TEST(GraphExtrusionInputTest, SwapKeepsTheTransformationsAndRemovalReTies)
{
    GraphExtrusionInput stack = threeSections();
    ParameterMap deep = stack.getGraphParams(0);
    deep["extrusion"] = 0.7;
    stack.setGraphParams(0, deep);
    // A copy taken by value, so it still holds the old maps after the swap.
    const auto transformations = stack.getTransformationsParams();

    stack.swapGraphIDs(0, 1);
    // A swap exchanges ids and section maps but leaves transformations with their positions. The
    // depth 0.7 therefore moves to position 1 while the junctions stay as they were.
    EXPECT_TRUE(ci::test3d::sameMaps(stack.getTransformationsParams(), transformations));
    EXPECT_EQ(stack.getGraphIDs()[0], 1u);
    EXPECT_EQ(number(stack.getGraphParams(1), "extrusion"), 0.7);
    stack.swapGraphIDs(0, 3);
    EXPECT_EQ(stack.getGraphIDs()[0], 1u) << "out of range: nothing";

    // Before this call the faces around section 1 carry gamma 10 below and ty 0.2 above. Its two
    // maps go, and the remaining neighbours meet with gamma 10, the end map of the lower one.
    stack.removeGraphID(1);
    ASSERT_EQ(stack.size(), 2);
    EXPECT_EQ(stack.getTransformationsParams().size(), 4u);
    EXPECT_TRUE(ci::test3d::sameMap(stack.getEndTransformationParams(0), stack.getStartTransformationParams(1)));
    EXPECT_EQ(number(stack.getEndTransformationParams(0), "gamma"), 10.0) << "the lower end map is tied over";

    // Removing the last section must empty all three lists together, with no leftover
    // transformation maps.
    GraphExtrusionInput single;
    single.insertGraphID(0, 0);
    single.removeGraphID(0);
    EXPECT_TRUE(single.getGraphsParams().empty());
    EXPECT_TRUE(single.getTransformationsParams().empty());
    EXPECT_TRUE(single.getGraphIDs().empty());
}

TEST(GraphExtrusionInputTest, OutOfRangeGettersAnswerEmptyAndSettersChangeNothing)
{
    GraphExtrusionInput stack = threeSections();
    const GraphExtrusionInput before = stack;
    // Valid indices are 0 to 2, so 3 is the first one past the end. An insert accepts that
    // position as an append, but getters, setters and removal do not.
    for (const int i : {-1, 3, 100})
    {
        // The getters return a reference to one shared empty map, hence the address comparison.
        // The check after the loop that this map is still empty shows that no setter wrote into
        // it.
        EXPECT_EQ(&stack.getGraphParams(i), &ci::emptyParameterMap);
        EXPECT_EQ(&stack.getStartTransformationParams(i), &ci::emptyParameterMap);
        EXPECT_EQ(&stack.getEndTransformationParams(i), &ci::emptyParameterMap);
        stack.setGraphParams(i, transformation("tx", 9.0));
        stack.setStartTransformationParams(i, transformation("tx", 9.0));
        stack.setEndTransformationParams(i, transformation("tx", 9.0));
        stack.setGraphID(5, i);
        stack.removeGraphID(i);
    }
    // Here the position is valid and the id is not, the reverse of the call in the loop.
    stack.setGraphID(-2, 0);
    EXPECT_TRUE(ci::test3d::sameMaps(stack.getGraphsParams(), before.getGraphsParams()));
    EXPECT_TRUE(ci::test3d::sameMaps(stack.getTransformationsParams(), before.getTransformationsParams()));
    EXPECT_EQ(stack.getGraphIDs(), before.getGraphIDs());
    EXPECT_TRUE(ci::emptyParameterMap.empty());
}

TEST(GraphExtrusionInputTest, SubdivisionSplitsASectionIntoEqualLayers)
{
    GraphExtrusionInput stack;
    stack.insertGraphID(2, 0);
    stack.insertGraphID(5, 1);
    stack.setStartTransformationParams(0, transformation("tx", 1.0));
    ParameterMap three = stack.getGraphParams(0);
    three["subs"] = 3;
    three["extrusion"] = 0.3;
    stack.setGraphParams(0, three);
    // Section 1 keeps "subs" at 1, so its tilted end does not clash with the subdivision of
    // section 0.
    stack.setEndTransformationParams(1, transformation("beta", 20.0));

    const auto layers = stack.generateSubdivided();
    // Three layers from section 0 plus the undivided section 1 give four.
    ASSERT_EQ(layers->size(), 4);
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(layers->getGraphIDs()[i], 2u);
        EXPECT_EQ(subs(layers->getGraphParams(i)), 1);
        // 0.3 / 3 is not exactly 0.1 in binary floating point, so a tiny tolerance is allowed.
        EXPECT_NEAR(number(layers->getGraphParams(i), "extrusion"), 0.1, 1e-15);
        EXPECT_TRUE(isDefaultTransformation(layers->getEndTransformationParams(i)));
    }
    // The start map of the divided section belongs to its first layer, and the section above moves
    // from position 1 to position 3 with its end map.
    EXPECT_EQ(number(layers->getStartTransformationParams(0), "tx"), 1.0);
    EXPECT_EQ(layers->getGraphIDs()[3], 5u);
    EXPECT_EQ(number(layers->getEndTransformationParams(3), "beta"), 20.0);
    EXPECT_EQ(stack.size(), 2) << "the source is unchanged";
}

TEST(GraphExtrusionInputTest, ArchiveRoundTripsAndRefusesNewerOrInconsistentRecords)
{
    // The maps hold boost::any values, so AnySerializer is set up for the writing and the reading
    // archive type before the first record is made.
    ci::AnySerializer<boost::archive::binary_oarchive>::init();
    ci::AnySerializer<ci::serialization::CheckedBinaryIArchive>::init();
    const GraphExtrusionInput stack = threeSections();
    const std::string bytes = ci::test3d::saveRecord(stack);

    GraphExtrusionInput loaded;
    ci::test3d::loadRecord(bytes, loaded);
    EXPECT_TRUE(ci::test3d::sameMaps(loaded.getGraphsParams(), stack.getGraphsParams()));
    EXPECT_TRUE(ci::test3d::sameMaps(loaded.getTransformationsParams(), stack.getTransformationsParams()));
    EXPECT_EQ(loaded.getGraphIDs(), stack.getGraphIDs());

    GraphExtrusionInput target = threeSections();
    // The target has two sections and the record three, so a load that failed halfway would show
    // up in the byte comparison.
    target.removeGraphID(0);
    const std::string targetBytes = ci::test3d::saveRecord(target);
    EXPECT_EQ(ci::test3d::loadError(ci::test3d::withTopVersion(bytes, 2), target), "Obsolete software");
    EXPECT_EQ(ci::test3d::saveRecord(target), targetBytes) << "target unchanged";

    // Three section maps, six transformation maps, but two graph ids.
    GraphExtrusionInput shortIDs = threeSections();
    std::string broken = ci::test3d::saveRecord(shortIDs);
    // The graph id list is the last member: its count (8 bytes) and three ids.
    const std::size_t countAt = broken.size() - 3 * 4 - 8;
    std::uint64_t count = 0;
    std::memcpy(&count, broken.data() + countAt, 8);
    // Confirms that the computed offset really hits the count before the bytes are changed.
    ASSERT_EQ(count, 3u);
    count = 2;
    std::memcpy(&broken[countAt], &count, 8);
    // Dropping one 4-byte id to match the lowered count keeps the list itself readable. What
    // remains wrong is two ids against three section maps, and that is what the load must refuse.
    broken.resize(broken.size() - 4);
    EXPECT_EQ(ci::test3d::loadError(broken, target), "Unsupported file format");
    EXPECT_EQ(ci::test3d::saveRecord(target), targetBytes) << "target unchanged";
}

} // namespace
