// The label kinds' descriptor tables: their lists, companions, defaults and
// the texts they were built with. The tables are built once per process, so
// the translation they are checked against is installed for the whole run
// before any test builds them.

#include "LabelTestKind.h"
#include "LabelValidator.h"

#include "StringUtils.h"
#include "Translation.h"
#include "heat_conduction_2d/algorithm_validator/RenderingSettingsValidator.h"
#include "math/vec4.h"
#include "parameter/Descriptors.h"
#include "parameter/Parameters.h"

#include <gtest/gtest.h>

#include <boost/any.hpp>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace label_descriptors_test
{

using Veltrin::LabelValidator;

// A language in which a few of the labels' texts differ from their keys.
const std::map<std::string, std::wstring>& catalogue()
{
    // Two entries act as traps. "Ortho distance 0" maps to "NO", so a companion name built from
    // the translated text would read "NO anim-tr" instead of the expected "Ortho distance 0
    // anim-tr". "Labels font" maps to a text other than that of "Font", so the font row shows
    // which of the two keys named it.
    static const std::map<std::string, std::wstring> texts{{"Empty label", L"Etichetta vuota"},
                                                           {"anim.", L"anim-tr"},
                                                           {"Font", L"Carattere"},
                                                           {"Text", L"Testo"},
                                                           {"Ortho distance 0", L"NO"},
                                                           {"Screen position", L"Posizione"},
                                                           {"Labels font", L"Carattere etichette"}};
    return texts;
}

// Google Test calls SetUp before the first test of the run and TearDown after the last, so one
// translator serves all the tests here whichever of them builds the tables first.
class LabelTranslation : public testing::Environment
{
public:
    void SetUp() override
    {
        ci::Translation::setTranslatorC(
            [](const char* key, std::wstring& out)
            {
                const auto it = catalogue().find(key);
                // A key outside the catalogue comes back as its own text, only widened. That is
                // why "World position" stays English in the expected names while "Screen position"
                // becomes "Posizione".
                out = it != catalogue().end() ? it->second : ci::UTF8ToString(key);
            });
    }
    void TearDown() override { ci::Translation::setTranslatorC({}); }
};

// The variable exists so that the registration runs during static initialisation, ahead of
// RUN_ALL_TESTS. Google Test takes ownership of the environment, so it must not be deleted here.
testing::Environment* const translation = testing::AddGlobalTestEnvironment(new LabelTranslation);

// Looks a kind up by its descriptor name. An unknown name records a failure and falls back to
// entry 0, so the caller still gets a valid reference; on an empty list at() throws. The result
// refers into the list passed in, which has to outlive it.
const ci::ParameterMap& kindOf(const ci::DescriptorList& list, const char* name)
{
    const int index = ci::getDescriptorByDID(name, list);
    EXPECT_GE(index, 0) << name;
    return list.at(static_cast<std::size_t>(index < 0 ? 0 : index));
}

// Keeps the order and any duplicates of the sub-definitions, because the tests compare positions
// and whole sequences as well as membership.
std::vector<std::string> bindsOf(const ci::ParameterMap& kind)
{
    std::vector<std::string> binds;
    const ci::ParameterMapVector list = ci::getParameterSubDefinitions(kind);
    for (int i = 0; i < list.size(); ++i)
        binds.push_back(ci::descriptorText(list[i], "bind"));
    return binds;
}

// Returns the first parameter with this bind. Without a match the test is marked failed and the
// shared empty map is returned, so a following valueOf reports the missing key as well instead of
// ending the run.
const ci::ParameterMap& parameterOf(const ci::ParameterMap& kind, const std::string& bind)
{
    const ci::ParameterMapVector list = ci::getParameterSubDefinitions(kind);
    for (int i = 0; i < list.size(); ++i)
        if (ci::descriptorText(list[i], "bind") == bind)
            return list[i];
    ADD_FAILURE() << "no " << bind;
    return ci::emptyParameterMap;
}

// Demands the exact stored type, with no conversion: an int is not accepted as a float, nor a
// string as a wide string. Checking the type first keeps any_cast from throwing. On a mismatch T()
// is returned, which for bool is false, so an EXPECT_FALSE around it would hold; the recorded
// failure is what fails the test.
template <class T> T valueOf(const ci::ParameterMap& map, const char* key)
{
    const auto it = map.find(key);
    if (it == map.end() || it->second.type() != typeid(T))
    {
        ADD_FAILURE() << key << " missing or of another type";
        return T();
    }
    return boost::any_cast<T>(it->second);
}

TEST(LabelDescriptorsTest, KindListsHoldTheirParametersAndCompanionsInOrder)
{
    LabelValidator::initDescriptors();
    // The sizes count the companions too. In "__world_dimension__" neither text nor position is
    // animated, only the two points and the two ortho distances.
    const struct
    {
        const char* kind;
        std::size_t size;
        std::set<std::string> animated;
    } kinds[] = {
        {"__screen__", 24, {"text", "position"}},
        {"__world__", 25, {"text", "position"}},
        {"__world_directed__", 27, {"text", "position", "point_position_0"}},
        {"__world_dimension__",
         27,
         {"point_position_0", "point_position_1", "point_ortho_distance0", "point_ortho_distance1"}},
        {"__world_sample__", 24, {"text", "position", "point_position_0"}},
    };
    // Fatal on purpose, since the loop below indexes the list up to 4 without a check of its own.
    ASSERT_EQ(LabelValidator::m_descriptors.size(), 5u);
    for (std::size_t k = 0; k < 5; ++k)
    {
        SCOPED_TRACE(kinds[k].kind);
        const ci::ParameterMap& kind = LabelValidator::m_descriptors[k];
        EXPECT_EQ(ci::descriptorText(kind, "__descriptor_name__"), kinds[k].kind) << "kinds in table order";
        EXPECT_EQ(ci::descriptorText(kind, "bind"), "label");
        EXPECT_EQ(ci::descriptorText(kind, "type"), "parameter_map");
        const std::vector<std::string> binds = bindsOf(kind);
        EXPECT_EQ(binds.size(), kinds[k].size);
        // Each animated parameter directly after its one companion, and no other companion.
        std::set<std::string> companions;
        for (std::size_t i = 0; i < binds.size(); ++i)
        {
            const std::string& bind = binds[i];
            const std::string suffix = "_animation";
            // The length test comes first because the sizes are unsigned and the subtraction would
            // wrap for a shorter bind. For "text_animation", 14 characters less the 10 of the
            // suffix compares from position 4 and leaves "text" as the parameter. A bind that is
            // only the suffix does not count.
            if (bind.size() > suffix.size() &&
                bind.compare(bind.size() - suffix.size(), suffix.size(), suffix) == 0)
            {
                const std::string parameter = bind.substr(0, bind.size() - suffix.size());
                // A companion in last place has no parameter after it; stopping here avoids
                // reading past the end.
                ASSERT_LT(i + 1, binds.size());
                EXPECT_EQ(binds[i + 1], parameter);
                // The set would swallow a second companion of the same parameter, so the duplicate
                // has to be caught at insertion.
                EXPECT_TRUE(companions.insert(parameter).second) << "one companion of " << parameter;
            }
        }
        // Equality of the sets catches a missing companion as well as an unexpected one.
        EXPECT_EQ(companions, kinds[k].animated);
    }

    // Spot checks by fixed index: the position pair takes the last two of the 24 places, 22 and
    // 23.
    const std::vector<std::string> screen = bindsOf(kindOf(LabelValidator::m_descriptors, "__screen__"));
    EXPECT_EQ(screen[2], "text_animation");
    EXPECT_EQ(screen[3], "text");
    EXPECT_EQ(screen[22], "position_animation");
    EXPECT_EQ(screen[23], "position");
    EXPECT_EQ(std::count(screen.begin(), screen.end(), "anchor_to_report"), 0);

    // The 3D list: the sample kind without its automatic height, the others as in 2D.
    ASSERT_EQ(LabelValidator::m_3DDescriptors.size(), 5u);
    const std::vector<std::string> sample3D =
        bindsOf(kindOf(LabelValidator::m_3DDescriptors, "__world_sample__"));
    EXPECT_EQ(sample3D.size(), 23u);
    EXPECT_EQ(std::count(sample3D.begin(), sample3D.end(), "auto_height"), 0);
    // Taking the one bind out of the 2D list and comparing the whole vectors shows that the other
    // 23 are the same and in the same order, which the size and count checks alone would not.
    std::vector<std::string> sample2D = bindsOf(kindOf(LabelValidator::m_descriptors, "__world_sample__"));
    sample2D.erase(std::find(sample2D.begin(), sample2D.end(), "auto_height"));
    EXPECT_EQ(sample3D, sample2D);
    for (const char* kind : {"__screen__", "__world__", "__world_directed__", "__world_dimension__"})
        EXPECT_EQ(bindsOf(kindOf(LabelValidator::m_3DDescriptors, kind)),
                  bindsOf(kindOf(LabelValidator::m_descriptors, kind)))
            << kind;

    // A second build changes nothing.
    const ci::DescriptorList before = LabelValidator::m_descriptors;
    // The list was copied beforehand, so the comparison is with the state before this call. A
    // build that appended again would give 10 kinds instead of 5.
    LabelValidator::initDescriptors();
    ASSERT_EQ(LabelValidator::m_descriptors.size(), before.size());
    for (std::size_t k = 0; k < before.size(); ++k)
        EXPECT_EQ(bindsOf(LabelValidator::m_descriptors[k]), bindsOf(before[k]));
    // This is the union of the animated sets in the table above: names shared by several kinds,
    // such as "position", appear once, which leaves six.
    EXPECT_EQ(LabelValidator::m_animatedParametersBind,
              (std::set<std::string>{"point_ortho_distance0", "point_ortho_distance1", "point_position_0",
                                     "point_position_1", "position", "text"}));
}

TEST(LabelDescriptorsTest, CompanionsNamesVisibilityAndDefaults)
{
    LabelValidator::initDescriptors();
    // Each expected name is the parameter's name, a space and the translation of "anim.": "Text"
    // gives "Testo", hence "Testo anim-tr".
    const struct
    {
        const char* kind;
        const char* bind;
        std::wstring name;
        bool visible;
    } rows[] = {
        {"__screen__", "text_animation", L"Testo anim-tr", true},
        {"__screen__", "position_animation", L"Posizione anim-tr", true},
        {"__world__", "position_animation", L"World position anim-tr", true},
        {"__world_directed__", "point_position_0_animation", L"Point position anim-tr", true},
        {"__world_dimension__", "point_position_0_animation", L"First point position anim-tr", true},
        {"__world_dimension__", "point_position_1_animation", L"Second point position anim-tr", true},
        // Not translated, and hidden like their parameters.
        {"__world_dimension__", "point_ortho_distance0_animation", L"Ortho distance 0 anim-tr", false},
        {"__world_dimension__", "point_ortho_distance1_animation", L"Ortho distance 1 anim-tr", false},
        {"__world_sample__", "point_position_0_animation", L"Point position anim-tr", true},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(std::string(row.kind) + " " + row.bind);
        const ci::ParameterMap& companion =
            parameterOf(kindOf(LabelValidator::m_descriptors, row.kind), row.bind);
        EXPECT_EQ(valueOf<std::wstring>(companion, "name"), row.name);
        EXPECT_EQ(valueOf<std::string>(companion, "type"), "bool");
        EXPECT_EQ(valueOf<bool>(companion, "visible"), row.visible);
        EXPECT_EQ(valueOf<bool>(companion, "default"), false);
    }

    // Background: on for dimensions, off elsewhere and in the multi-selection list.
    for (const char* kind : {"__screen__", "__world__", "__world_directed__", "__world_sample__"})
        EXPECT_FALSE(valueOf<bool>(
            parameterOf(kindOf(LabelValidator::m_descriptors, kind), "background_active"), "default"))
            << kind;
    EXPECT_TRUE(valueOf<bool>(
        parameterOf(kindOf(LabelValidator::m_descriptors, "__world_dimension__"), "background_active"),
        "default"));
    std::vector<std::string> multi;
    for (const ci::ParameterMap& d : LabelValidator::m_multiDescriptors)
        multi.push_back(ci::descriptorText(d, "bind"));
    EXPECT_EQ(multi, (std::vector<std::string>{"layer", "foreground_color", "background_active",
                                               "background_color"}));
    // Guards the index 2 below, which is the place of "background_active" in the order just
    // compared. The comparison itself does not stop the test.
    ASSERT_EQ(LabelValidator::m_multiDescriptors.size(), 4u);
    EXPECT_FALSE(valueOf<bool>(LabelValidator::m_multiDescriptors[2], "default"));

    const ci::ParameterMap& world = kindOf(LabelValidator::m_descriptors, "__world__");
    const ci::ParameterMap& zOrder = parameterOf(world, "z_order");
    // The lower limit is one above the smallest 32-bit int, so the range is symmetric and negating
    // a permitted value cannot overflow.
    EXPECT_EQ(valueOf<int>(zOrder, "min"), -2147483647);
    EXPECT_EQ(valueOf<int>(zOrder, "max"), 2147483647);
    EXPECT_FALSE(valueOf<bool>(zOrder, "visible"));
    // No limit is expressed by leaving the key out, so the absence of "min" is checked rather than
    // a value.
    EXPECT_EQ(parameterOf(kindOf(LabelValidator::m_descriptors, "__world_dimension__"), "decimal_figures")
                  .count("min"),
              0u)
        << "unbounded";

    // The font: the rendering settings' choice under the labels' own name and bind.
    const ci::ParameterMap& font = parameterOf(world, "font");
    const ci::ParameterMap rendering =
        ci::heat_conduction_2d::RenderingSettingsValidator::getLabelsFontDescriptor();
    EXPECT_EQ(valueOf<std::wstring>(font, "name"), L"Carattere");
    EXPECT_EQ(valueOf<std::string>(font, "bind"), "font");
    EXPECT_EQ(valueOf<std::string>(font, "type"), "choice");
    EXPECT_EQ(valueOf<std::string>(font, "default"), "regular");
    EXPECT_EQ(valueOf<ci::ChoiceList>(font, "choices"), valueOf<ci::ChoiceList>(rendering, "choices"));
    // The comparison with the rendering settings would also hold for two empty lists; the fixed
    // count rules that out.
    EXPECT_EQ(valueOf<ci::ChoiceList>(font, "choices").size(), 12u);

    // The image filter: six entries, 17 tabs after each but the last.
    const std::wstring tabs(17, L'\t');
    // Each tab run follows a bar and so stands in front of the next entry's label. Six label and
    // pattern pairs make eleven bars and five runs of tabs, and the last pattern ends the string
    // without a bar.
    const std::wstring filter = L"png files (*.png)|*.png|" + tabs + L"jpeg files (*.jpeg)|*.jpg|" + tabs +
                                L"bmp files (*.bmp)|*.bmp|" + tabs + L"tga files (*.tga)|*.tga|" + tabs +
                                L"gif files (*.gif)|*.gif|" + tabs + L"all files (*.*)|*.*";
    EXPECT_EQ(valueOf<std::wstring>(parameterOf(world, "background_image"), "extensions"), filter);
}

TEST(LabelDescriptorsTest, DefaultsFilledFromTheScreenAndWorldLists)
{
    LabelValidator::initDescriptors();
    ci::ParameterMap screen;
    // Starts from an empty map, so whatever is read from it afterwards was put there from the
    // kind's sub-definitions.
    ci::makeDefault(screen,
                    ci::getParameterSubDefinitions(kindOf(LabelValidator::m_descriptors, "__screen__")),
                    false, true);
    // The screen position is a two-component vector and the world position below a three-component
    // one. As valueOf accepts only the exact type, these reads check the dimension too.
    const auto position = valueOf<ci::math::vec2<float>>(screen, "position");
    EXPECT_EQ(position.x, 0.5f);
    EXPECT_EQ(position.y, 0.5f);
    EXPECT_EQ(screen.count("anchor_to_report"), 0u);

    ci::ParameterMap world;
    ci::makeDefault(world, ci::getParameterSubDefinitions(kindOf(LabelValidator::m_descriptors, "__world__")),
                    false, true);
    const auto anchor = valueOf<ci::math::vec3<float>>(world, "position");
    EXPECT_EQ(anchor.x, 0.0f);
    EXPECT_EQ(anchor.y, 0.0f);
    EXPECT_EQ(anchor.z, 0.0f);
    // The default text is the translation of "Empty label", so this depends on the translator
    // being installed before the tables are built.
    EXPECT_EQ(valueOf<std::wstring>(world, "text"), L"Etichetta vuota");
    EXPECT_EQ(valueOf<std::string>(world, "h_align"), "center");
    EXPECT_EQ(valueOf<std::string>(world, "auto_size"), "xy");
    EXPECT_EQ(valueOf<std::string>(world, "font"), "regular");
    EXPECT_EQ(valueOf<int>(world, "layer"), 0);
    // Companions are filled in like other parameters, under their own binds and switched off.
    EXPECT_EQ(valueOf<bool>(world, "text_animation"), false);
    EXPECT_EQ(valueOf<bool>(world, "position_animation"), false);
    EXPECT_EQ(valueOf<bool>(world, "anchor_to_report"), false);
    EXPECT_EQ(valueOf<ci::math::vec4<float>>(world, "foreground_color").w, 1.0f);
}

TEST(LabelDescriptorsTest, TablesBuiltFromEightThreadsAtOnceAreOneEach)
{
    // Labels are also built on the loading task's thread: eight first uses at once build one table each.
    std::vector<std::thread> threads;
    // Both vectors have their full size before the first thread starts. Each thread writes only
    // the element of its own index, so no lock is needed and nothing is reallocated meanwhile.
    std::vector<const void*> seen(8);
    std::vector<std::size_t> sizes(8);
    // The index is captured by value because the loop goes on changing it; the result vectors are
    // captured by reference and outlive the threads, which are joined below.
    for (std::size_t t = 0; t < 8; ++t)
        threads.emplace_back(
            [t, &seen, &sizes]
            {
                const label_test::TestLabel label(L"label", "__world__");
                LabelValidator::initDescriptors();
                // The address of the list's storage is noted, not its contents, so that threads
                // which saw different tables can be told apart even when the tables are equal.
                seen[t] = LabelValidator::m_descriptors.data();
                // Entry 1 is "__world__" in table order, hence the 25 expected below.
                sizes[t] = bindsOf(LabelValidator::m_descriptors.at(1)).size();
            });
    // Joining makes the threads' writes visible here before they are read, and a std::thread
    // destroyed while still joinable would terminate the program.
    for (std::thread& thread : threads)
        thread.join();
    for (std::size_t t = 0; t < 8; ++t)
    {
        EXPECT_EQ(seen[t], seen[0]) << t;
        EXPECT_EQ(sizes[t], 25u) << t;
    }
    // Final sizes show that no list was filled twice: a repeated append would leave more than 5, 5
    // and 4 entries.
    EXPECT_EQ(LabelValidator::m_descriptors.size(), 5u);
    EXPECT_EQ(LabelValidator::m_3DDescriptors.size(), 5u);
    EXPECT_EQ(LabelValidator::m_multiDescriptors.size(), 4u);
}

} // namespace label_descriptors_test
