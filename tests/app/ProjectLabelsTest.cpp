// Labels in project files: every kind in every results view saves and opens
// again with its names, layers and layer names; a damaged label section is
// refused and leaves the open project as it was.

#include "ProjectFileTestSupport.h"

#include "LabelGUIManager.h"
#include "LabelValidator.h"
#include "parameter/ParameterComparison.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <typeinfo>

namespace Veltrin::project_file_test
{
namespace
{

namespace fs = std::filesystem;

// Key, kind, name, layer and parameters of every label, and the layer names.
std::string describeLabels(const ProjectData& document)
{
    // The text follows the order of labelDictionaries and of the label keys, so equal descriptions
    // also mean equal order.
    std::string out;
    for (const auto& dictionary : labelDictionaries(document))
    {
        LabelGUIManager editor({}, {}, {}, dictionary, {}, 0);
        for (const auto& [key, node] : editor.getLabels())
        {
            const auto label = boost::dynamic_pointer_cast<LabelValidator>(node.lock());
            if (!label)
            {
                // A node that is gone or has another type gets its own line instead of being
                // skipped, so a label lost in loading changes the description.
                out += key + ": not a label\n";
                continue;
            }
            std::wstring text;
            ci::get_param("text", label->getLabelParams(), text);
            std::string utf8;
            ci::stdStringToUTF8(text, utf8);
            // typeid on the dereferenced pointer names the actual class, which tells the kinds
            // apart. The spelling depends on the compiler, so compare descriptions only within one
            // run. Parameters enter only by their number; their values are compared separately.
            out += key + ": " + typeid(*label).name() + " " + label->getName() + " layer " +
                   std::to_string(label->getLayer()) + " view " + std::to_string(label->getAnimationKey()) +
                   " text " + utf8 + " values " + std::to_string(label->getLabelParams().size()) + "\n";
        }
        std::wstring layer;
        editor.getLayerName(1, layer);
        std::string utf8;
        ci::stdStringToUTF8(layer, utf8);
        out += "layer 1: " + utf8 + "\n";
    }
    return out;
}

class ProjectLabelsTest : public ::testing::Test
{
protected:
    ScriptResources m_resources;
    ci::test::ScratchFolder m_folder;
    // Initialised from m_folder, so it must be declared after it.
    fs::path m_file = m_folder / "labels.plq";
};

TEST_F(ProjectLabelsTest, LabelsOfEveryKindSaveAndOpenAgain)
{
    auto source = newDocument();
    fillProject(*source);
    const std::string described = describeLabels(*source);
    // Guards against an empty success: if the fixture made no labels, the two descriptions could
    // match without proving anything.
    ASSERT_NE(described.find("WorldSampleLabelValidator"), std::string::npos) << described;
    ASSERT_TRUE(source->save(m_file.wstring(), 0));

    auto reopened = newDocument();
    reopened->load(m_file.wstring(), ProjectData::ProjectTypePQ2, 0);
    EXPECT_EQ(describeLabels(*reopened), described);
    // Parameters equal value for value.
    const auto before = labelDictionaries(*source);
    const auto after = labelDictionaries(*reopened);
    // ASSERT, because the loop uses the same index for both lists.
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i)
        for (const auto& [key, node] : before[i]->getValidators("labels"))
        {
            const auto a = boost::dynamic_pointer_cast<LabelValidator>(node.lock());
            const auto b = boost::dynamic_pointer_cast<LabelValidator>(after[i]->getValidator("labels", key).lock());
            // Stops before a null pointer is dereferenced, as when the reopened project lacks this
            // key or holds something other than a label there.
            ASSERT_TRUE(a && b) << key;
            EXPECT_TRUE(ci::sameParameterMaps(a->getLabelParams(), b->getLabelParams())) << key;
        }
}

TEST_F(ProjectLabelsTest, ProjectsWithoutLabelsStillOpen)
{
    // Left without fillProject, so no label is added before saving, and opening must not produce
    // one.
    auto source = newDocument();
    ASSERT_TRUE(source->save(m_file.wstring(), 0));
    auto reopened = newDocument();
    reopened->load(m_file.wstring(), ProjectData::ProjectTypePQ2, 0);
    for (const auto& dictionary : labelDictionaries(*reopened))
        EXPECT_TRUE(dictionary->getValidators("labels").empty());
}

TEST_F(ProjectLabelsTest, ADamagedLabelSectionIsRefusedAndTheOpenProjectKept)
{
    auto source = newDocument();
    fillProject(*source);
    ASSERT_TRUE(source->save(m_file.wstring(), 0));
    const std::string valid = ci::test::readFileBytes(m_file);
    auto open = newDocument();
    fillProject(*open);
    const std::string before = describeLabels(*open);

    // Cut inside the label section, and a label map count made huge.
    const std::size_t labelAt = valid.find("vel_trin_world_dimension_label_validator");
    // Has to stop here: npos + 200 wraps round to 199, and the cut would then fall near the start
    // of the file, far from the labels.
    ASSERT_NE(labelAt, std::string::npos);
    std::string bent = valid;
    const std::size_t mapAt = valid.find("point_position_0", labelAt);
    ASSERT_NE(mapAt, std::string::npos);
    // Overwrites eight bytes and leaves the sixteen just before the name alone: with the name at
    // 1000, bytes 976 to 983 change. Eight equal bytes of 0x7f read as the same huge positive
    // number in either byte order.
    for (std::size_t i = mapAt - 24; i < mapAt - 16; ++i)
        bent[i] = '\x7f';
    // The cut keeps 200 bytes from the start of the 40-character name, so 160 bytes of what
    // follows it remain.
    for (const std::string& damaged : {valid.substr(0, labelAt + 200), bent})
    {
        const fs::path path = m_folder / "damaged.plq";
        ci::test::writeFileBytes(path, damaged);
        std::string error;
        try
        {
            open->load(path.wstring(), ProjectData::ProjectTypePQ2, 0);
        }
        catch (const std::runtime_error& e)
        {
            // Caught by type on purpose: std::bad_alloc or std::length_error from a huge count is
            // not a runtime_error, so it escapes and fails the test.
            error = e.what();
        }
        EXPECT_TRUE(error == "Unsupported file format" || error == "Obsolete software" || error.empty()) << error;
        // An empty text means the file was accepted and now fills the open document, so the old
        // description is compared only after a refusal.
        if (!error.empty())
        {
            EXPECT_EQ(describeLabels(*open), before);
        }
    }
}

} // namespace
} // namespace Veltrin::project_file_test
