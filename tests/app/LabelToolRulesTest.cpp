// The label tool's rules without a window: tool enabling, shared values of a
// selection, layer rows, carried values of a kind change, relative picture
// paths and selection comparison.

#include "LabelToolRules.h"
#include "FrameIds.h"
#include "LabelKinds.h"
#include "LabelValidator.h"

#include "math/vec4.h"
#include "parameter/Descriptors.h"
#include "parameter/Parameters.h"

#include <gtest/gtest.h>

#include <wx/filename.h>

#include <string>
#include <vector>

namespace
{

using namespace Veltrin;
using vec4f = ci::math::vec4<float>;

// The lookup's answer is not checked: the text starts empty, so comparing the result with a
// non-empty string is what shows that the key was found.
std::wstring wideText(const ci::ParameterMap& map, const char* key)
{
    std::wstring text;
    ci::get_param(key, map, text);
    return text;
}

// Bind and type are wrapped in std::string because a boost::any keeps the exact type it is given,
// and a literal would go in as a character pointer.
ci::ParameterMap descriptor(const char* bind, const char* type, const boost::any& value)
{
    return {{"bind", std::string(bind)}, {"type", std::string(type)}, {"default", value}};
}

TEST(LabelToolRulesTest, EveryToolIsEnabledExactlyWhereItApplies)
{
    struct Case
    {
        const char* what;
        // In order: an editor exists, the page is a report page, the number of selected labels,
        // undo is possible, redo is possible.
        LabelToolFacts facts;
        // Screen, world, directed, dimension, sample, remove, clone, up, lock, undo, redo.
        std::vector<bool> enabled;
    };
    // The order must match the columns of the enabled lists, which are read by the same index
    // without a range check. A new tool needs a new column in each case.
    const std::vector<int> tools = {ID_LABEL_CREATE_SCREEN,
                                    ID_LABEL_CREATE_WORLD,
                                    ID_LABEL_CREATE_DIRECTED,
                                    ID_LABEL_CREATE_DIMENSION,
                                    ID_LABEL_CREATE_SAMPLE,
                                    ID_LABEL_REMOVE,
                                    ID_LABEL_CLONE,
                                    ID_LABEL_MOVE_UP,
                                    ID_LABEL_LOCK,
                                    ID_LABEL_UNDO,
                                    ID_LABEL_REDO};
    // Without an editor everything is off, even with two labels selected and both undo and redo
    // possible. Remove, clone and lock need at least one label, move up exactly one. A report page
    // switches off the screen, dimension and sample tools whatever is selected.
    const std::vector<Case> cases = {
        {"no editor", {false, false, 2, true, true}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"nothing selected", {true, false, 0, false, false}, {1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0}},
        {"one selected", {true, false, 1, true, false}, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0}},
        {"several selected", {true, false, 3, false, true}, {1, 1, 1, 1, 1, 1, 1, 0, 1, 0, 1}},
        {"report page, nothing selected", {true, true, 0, false, false}, {0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"report page, one selected", {true, true, 1, true, true}, {0, 1, 1, 0, 0, 1, 1, 1, 1, 1, 1}},
        {"report page, several selected", {true, true, 2, false, false}, {0, 1, 1, 0, 0, 1, 1, 0, 1, 0, 0}},
    };
    for (const Case& c : cases)
        for (std::size_t i = 0; i < tools.size(); ++i)
            EXPECT_EQ(labelToolEnabled(tools[i], c.facts), c.enabled[i]) << c.what << ", tool " << tools[i];
    // The tag and library tools have rules of their own.
    EXPECT_TRUE(labelToolEnabled(ID_LABEL_LIBRARY, LabelToolFacts{}));
}

TEST(LabelToolRulesTest, SharedValuesKeepOnlyWhatEverySelectedLabelHoldsAlike)
{
    // The descriptors say which binds are compared. Their defaults do not fill gaps: the second
    // label below lacks the flag, and the default of true is not taken in its place.
    const ci::DescriptorList descriptors = {descriptor("layer", "int", 0),
                                            descriptor("foreground_color", "color", vec4f(0, 0, 0, 1)),
                                            descriptor("background_active", "bool", true)};
    const ci::ParameterMap first = {
        {"layer", 2}, {"foreground_color", vec4f(1, 0, 0, 1)}, {"background_active", true}};
    const ci::ParameterMap second = {{"layer", 2}, {"foreground_color", vec4f(0, 0, 1, 1)}};
    const ci::ParameterMap third = {
        {"layer", 2}, {"foreground_color", vec4f(1, 0, 0, 1)}, {"background_active", true}};

    // Agreeing on the layer, differing on the colour, one lacking the flag.
    const ci::ParameterMap shared = sharedLabelValues(descriptors, {&first, &second});
    // The colour differs and the flag is missing from one label, so of three binds the layer alone
    // remains.
    EXPECT_EQ(shared.size(), 1u);
    EXPECT_EQ(ci::iparam("layer", shared), 2);

    const ci::ParameterMap alike = sharedLabelValues(descriptors, {&first, &third});
    EXPECT_EQ(alike.size(), 3u);
    vec4f colour;
    ASSERT_TRUE(ci::get_param("foreground_color", alike, colour));
    EXPECT_EQ(colour, vec4f(1, 0, 0, 1));

    // An empty selection gives an empty map, not the descriptors' defaults.
    EXPECT_TRUE(sharedLabelValues(descriptors, {}).empty());
}

TEST(LabelToolRulesTest, LayerRowsReadNumberAndNameUpToTheHighestLayer)
{
    EXPECT_EQ(layerRowText(0, L"Layer 0"), L"0 - Layer 0");
    EXPECT_EQ(layerRowText(12, L"Walls"), L"12 - Walls");
    // No labels and labels all on layer 0 give the same answer, so layer 0 always has a row.
    EXPECT_EQ(highestLabelLayer({}), 0);
    EXPECT_EQ(highestLabelLayer({0, 0}), 0);
    EXPECT_EQ(highestLabelLayer({0, 3, 1}), 3);
}

TEST(LabelToolRulesTest, AKindChangeKeepsValuesOfTheSameBindAndType)
{
    // The three old properties cover the three outcomes: text matches in bind and type and is
    // carried, scale changes from double to float, and layer has no counterpart in the new kind.
    const ci::DescriptorList oldProperties = {descriptor("text", "wstring", std::wstring()),
                                              descriptor("scale", "double", 1.0),
                                              descriptor("layer", "int", 0)};
    const ci::DescriptorList newProperties = {descriptor("text", "wstring", std::wstring()),
                                              descriptor("scale", "float", 1.0f),
                                              descriptor("arrow_size", "double", 8.0)};
    const ci::ParameterMap oldValues = {{"text", std::wstring(L"Wall A")}, {"scale", 2.5}, {"layer", 3}};
    // The new kind's own values are the base of the result. This entry has no descriptor in either
    // list and must come through unchanged.
    const ci::ParameterMap newValues = {{"__descriptor_name__", std::string("__world_directed__")}};

    const ci::ParameterMap carried = carryLabelValues(oldValues, newValues, oldProperties, newProperties);
    EXPECT_EQ(wideText(carried, "text"), L"Wall A");
    EXPECT_FLOAT_EQ(ci::fparam("scale", carried), 1.0f) << "another type takes the new kind's default";
    EXPECT_DOUBLE_EQ(ci::dparam("arrow_size", carried), 8.0);
    EXPECT_EQ(carried.count("layer"), 0u) << "a property the new kind lacks does not come along";
    EXPECT_EQ(ci::descriptorText(carried, "__descriptor_name__"), "__world_directed__");
}

TEST(LabelToolRulesTest, KindPropertiesComeFromTheTableEntryOfTheKind)
{
    // Must run before the lookups, which read the descriptor table it sets up.
    LabelValidator::initDescriptors();
    const ci::DescriptorList world = labelKindProperties(LabelValidator::m_descriptors, "__world__");
    const ci::DescriptorList directed =
        labelKindProperties(LabelValidator::m_descriptors, "__world_directed__");
    EXPECT_FALSE(world.empty());
    EXPECT_GT(directed.size(), world.size());
    // An unknown kind gives an empty list, so a caller can tell it from a known one by asking
    // whether the list is empty.
    EXPECT_TRUE(labelKindProperties(LabelValidator::m_descriptors, "__nothing__").empty());
}

TEST(LabelToolRulesTest, PicturePathsBecomeRelativeToTheFirstFolderThatHoldsThem)
{
    struct Case
    {
        std::wstring path;
        // Tried in this order, and the first folder that holds the file wins, even when a later
        // one would give a shorter path: "/data" before "/data/images" stores "images/logo.png".
        std::vector<std::wstring> folders;
        bool shortened;
        std::wstring stored;
    };
    // Both kinds of slash count as separators and a trailing one on the folder makes no
    // difference. The comparison is case-sensitive and covers whole folder names, so
    // "/data/imagesX" does not lie in "/data/images". A path that no folder holds keeps its own
    // backslashes.
    const std::vector<Case> cases = {
        {L"/data/images/logo.png", {L"/data/images"}, true, L"logo.png"},
        {L"/data/images/brand/logo.png", {L"/data/images"}, true, L"brand/logo.png"},
        {L"\\data\\images\\logo.png", {L"/data/images"}, true, L"logo.png"},
        {L"/data/images/logo.png", {L"/other", L"/data", L"/data/images"}, true, L"images/logo.png"},
        {L"/data/images/logo.png", {L"/data/images/"}, true, L"logo.png"},
        {L"/data/Images/logo.png", {L"/data/images"}, false, L"/data/Images/logo.png"},
        {L"/data/imagesX/logo.png", {L"/data/images"}, false, L"/data/imagesX/logo.png"},
        {L"C:\\pictures\\logo.png", {}, false, L"C:\\pictures\\logo.png"},
    };
    for (const Case& c : cases)
    {
        // The function rewrites its argument, so it gets a copy and the case's own path stays
        // available for the message.
        std::wstring path = c.path;
        EXPECT_EQ(makeImagePathRelative(path, c.folders), c.shortened)
            << std::string(c.path.begin(), c.path.end());
        EXPECT_EQ(path, c.stored);
    }
    // A relative folder counts from the working folder.
    const std::wstring here = wxFileName::GetCwd().ToStdWstring();
    // The folder "pictures" is first completed to the working folder plus "/pictures", which is
    // the start of this path, and so "logo.png" is left.
    std::wstring inside = here + L"/pictures/logo.png";
    EXPECT_TRUE(makeImagePathRelative(inside, {L"pictures"}));
    EXPECT_EQ(inside, L"logo.png");
}

TEST(LabelToolRulesTest, SelectionsDifferInSizeOrInALabel)
{
    using LabelSet = std::set<boost::shared_ptr<LabelValidator>>;
    // Three separate objects of the same kind: a selection is compared by which labels it holds,
    // not by what kind they are.
    const auto a = makeLabelOfKind("__world__", L"a");
    const auto b = makeLabelOfKind("__world__", L"b");
    const auto c = makeLabelOfKind("__world__", L"c");
    EXPECT_FALSE(labelSelectionDiffers({}, {}));
    EXPECT_FALSE(labelSelectionDiffers(LabelSet{a, b}, LabelSet{b, a}));
    EXPECT_TRUE(labelSelectionDiffers(LabelSet{a, b}, LabelSet{a}));
    // Equal sizes are not enough. Both sets hold two labels and share a, but b against c makes
    // them differ.
    EXPECT_TRUE(labelSelectionDiffers(LabelSet{a, b}, LabelSet{a, c}));
}

// The label tool's window on a 1600 x 1000 display whose client area starts
// at (0, 0): a window that fits stays where it is; one that runs off the
// bottom or the right moves back; one higher than the area takes the area's
// height from its top (its properties scroll).
TEST(LabelToolRulesTest, TheWindowIsKeptInsideTheDisplay)
{
    const WindowRect area{0, 0, 1600, 1000};
    // Rectangles are x, y, width, height. A window from y = 300 with a height of 900 ends at 1200,
    // 200 past the area, so y becomes 100. At x = 1400 with a width of 400 it ends at 1800, and x
    // becomes 1200.
    const struct
    {
        const char* what;
        WindowRect window;
        WindowRect kept;
    } cases[] = {
        {"fits", {600, 200, 400, 500}, {600, 200, 400, 500}},
        {"below the bottom", {600, 300, 400, 900}, {600, 100, 400, 900}},
        {"off the right", {1400, 100, 400, 500}, {1200, 100, 400, 500}},
        {"above and left of the area", {-50, -20, 400, 500}, {0, 0, 400, 500}},
        {"higher than the area", {540, 140, 470, 1240}, {540, 0, 470, 1000}},
        {"wider and higher than the area", {10, 10, 1700, 1100}, {0, 0, 1600, 1000}},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(keptOnDisplay(c.window, area) == c.kept) << c.what;
    // An area that does not start at the origin (a panel above it).
    const WindowRect below{0, 40, 1280, 760};
    // The area's bottom is 40 + 760 = 800 and the window would end at 1200, so it moves up by 400
    // to y = 100. Taking the height 760 as the bottom would give 60.
    EXPECT_TRUE(keptOnDisplay({100, 500, 400, 700}, below) == (WindowRect{100, 100, 400, 700}));
}

// The tool beside the pane of tabs at (445, 80), 354 x 157, grows to 548 x 785 for a label's
// properties; the view's middle, where the new label goes, stays in sight wherever there is room,
// and the window on the screen.
TEST(LabelToolRulesTest, TheGrownWindowLeavesTheMiddleOfTheViewInSight)
{
    const WindowRect screen{0, 0, 1280, 800};
    const WindowRect tool{445, 80, 354, 157};
    struct Case
    {
        const char* what;
        WindowRect window;
        WindowRect area;
        // The view's middle, in the same coordinates as the rectangles.
        int centreX;
        int centreY;
        WindowRect grown;
    };
    // Grown in place, the tool would span 445 to 993. That clears a middle at 1022 but covers one
    // at 862, so there it keeps its right edge, 445 + 354 = 799, and starts at 799 - 548 = 251. On
    // the 800 high screen, 80 + 785 = 865 is 65 too low, which moves y from 80 to 15.
    const std::vector<Case> cases = {
        {"1600 wide: room right of the corner, grown in place",
         tool,
         {0, 0, 1600, 1000},
         1022,
         500,
         {445, 80, 548, 785}},
        {"1280 wide: up to the screen's top, grown leftwards from its right edge",
         tool,
         screen,
         862,
         420,
         {251, 15, 548, 785}},
        {"the middle left of the window: grown in place", tool, screen, 300, 420, {445, 15, 548, 785}},
        {"right of the middle with no room beyond it: over the middle after all, on the screen",
         {900, 80, 354, 157},
         screen,
         862,
         420,
         {732, 15, 548, 785}},
        {"a window that shrinks stays in place",
         {300, 100, 548, 600},
         screen,
         862,
         420,
         {300, 100, 354, 157}},
    };
    for (const Case& c : cases)
    {
        const int width = c.grown.width;
        // A window of the tool's small height of 157 is asked to grow to 785. The one of 600 is
        // asked to shrink to 157, which covers the last case.
        const int height = c.window.height == 157 ? 785 : 157;
        const WindowRect grown = grownClearOf(c.window, width, height, c.centreX, c.centreY, c.area);
        EXPECT_TRUE(grown == c.grown)
            << c.what << ": " << grown.x << ", " << grown.y << " " << grown.width << " x " << grown.height;
    }
}

} // namespace
