// Names that damage left in a project file reach the default scripts and the
// results readable: a material name whose stored UTF-8 holds a byte that
// starts no character, and a condition name whose wide characters include
// numbers that are no Unicode character (a lone surrogate, one beyond
// U+10FFFF). The run goes through and shows each with U+FFFD where the damage
// was, instead of an empty name or a script stopped by a decoding error.

#include "DefaultScriptsTestSupport.h"
#include "PlaneWallDocument.h"
#include "PythonTaskTestSupport.h"

#include "../ci/support/ScratchFolder.h"

#include "ValidatorGraphInst.h"
#include "algorithm_validator/DictionaryAlgorithmValidator.h"
#include "algorithm_validator/ParameterMapAlgorithmValidator.h"
#include "parameter/Parameters.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Veltrin::test
{
namespace
{

// The name of the first entry of `list` under simulation 1's advanced results.
std::string firstName(const ci::ParameterMap& outputs, const char* group, const char* list)
{
    const ci::ParameterMap* simulation = nullptr;
    const ci::ParameterMap* advanced = nullptr;
    const ci::ParameterMap* part = nullptr;
    // The scripts hand the results back as lists of values.
    std::vector<boost::any> entries;
    std::string name;
    if (ci::get_param("simulation_1", outputs, simulation) &&
        ci::get_param("advanced_results", *simulation, advanced) && ci::get_param(group, *advanced, part) &&
        ci::get_param(list, *part, entries) && !entries.empty())
        if (const auto* entry = boost::any_cast<ci::ParameterMap>(&entries.front()))
            ci::get_param("name", *entry, name);
    return name;
}

TEST(DefaultScriptsDamagedNamesTest, DamagedNamesAreShownWithTheReplacementCharacter)
{
    const auto document = newDefaultScriptsDocument();
    driver_project::PlaneWall wall;
    wall.layers[0].name = L"masonry";
    buildPlaneWall(*document, wall);
    std::wstring inside = L"Inside";
    inside += static_cast<wchar_t>(0xD800);
    inside += L"!";
    inside += static_cast<wchar_t>(0x110000);
    const auto dictionary = boost::dynamic_pointer_cast<ci::DictionaryAlgorithmValidator>(
        document->getValidatorGraph()->getDictionaryValidator(0, 0, 0));
    ASSERT_TRUE(dictionary);
    for (const auto& [key, weak] : dictionary->getValidators("boundaries"))
    {
        const auto node = boost::dynamic_pointer_cast<ci::ParameterMapAlgorithmValidator>(weak.lock());
        ASSERT_TRUE(node) << key;
        ci::ParameterMap map = node->getParameterMap();
        int id = -1;
        if (ci::get_param("id", map, id) && id == wall.inside)
        {
            map["name"] = inside;
            node->setParameterMap(map, true);
        }
    }

    // The material's name is stored as UTF-8: one byte of it damaged wherever it is kept.
    ci::test::ScratchFolder scratch;
    const auto project = scratch / "project.plq";
    const auto simulated = scratch / "simulated.plq";
    ASSERT_TRUE(document->save(project.wstring(), 0));
    std::string bytes = ci::test::readFileBytes(project);
    int damaged = 0;
    for (std::size_t at = bytes.find("masonry"); at != std::string::npos; at = bytes.find("masonry", at + 1))
    {
        bytes[at + 3] = '\xFF';
        ++damaged;
    }
    ASSERT_GT(damaged, 0);
    ci::test::writeFileBytes(project, bytes);

    const RunnerProcess run = runRunner({defaultResources().string(), project.string(),
                                         (scratch / "results.json").string(), "--save", simulated.string()});
    ASSERT_EQ(run.exitCode, 0) << run.standardError;
    EXPECT_EQ(run.standardError, "");

    const auto reloaded = newDefaultScriptsDocument();
    reloaded->load(simulated.wstring(), 8, 0);
    const ci::ParameterMap outputs = reloaded->getValidatorGraph()->getSimulatorValidator()->getParameterMap();
    const std::string fffd = "\xEF\xBF\xBD";
    EXPECT_EQ(firstName(outputs, "areas", "materials_list"), "mas" + fffd + "nry");
    EXPECT_EQ(firstName(outputs, "boundary", "boundaries"), "Inside" + fffd + "!" + fffd);
}

} // namespace
} // namespace Veltrin::test
