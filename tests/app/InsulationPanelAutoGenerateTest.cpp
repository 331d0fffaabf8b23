// An insulation-panel group stored without "auto_generate" (a graph of the
// current version written that way) means "no automatic elements": opening
// the project, saving it and running it keep the section elements the user
// placed, where generated ones would replace them.

#include "DefaultScriptsTestSupport.h"
#include "WindowSectionDocument.h"

#include "../ci/support/ScratchFolder.h"

#include "heat_conduction_2d/SectionElement.h"
#include "parameter/Parameters.h"

#include <gtest/gtest.h>

namespace Veltrin::test
{
namespace
{

using ci::heat_conduction_2d::SectionElementList;

SectionElementList panelElements(ProjectData& document)
{
    const auto holder = boost::dynamic_pointer_cast<ci::geometry::Graph2DAlgorithmValidator>(
        document.getValidatorGraph()->getElementsGroupValidator(0, WindowSection::kPanelGroup));
    SectionElementList elements;
    if (holder && holder->getGraph())
        ci::get_param("section_elements", holder->getGraph()->getParameterMap(), elements);
    return elements;
}

// The user's element, by its ends and width.
void expectUsersElement(ProjectData& document, const SectionElementList& placed, const char* where)
{
    SCOPED_TRACE(where);
    const SectionElementList elements = panelElements(document);
    ASSERT_EQ(elements.size(), 1u) << "generated elements replaced the user's";
    EXPECT_EQ(elements[0]->getV1(0).x, placed[0]->getV1(0).x);
    EXPECT_EQ(elements[0]->getV1(0).y, placed[0]->getV1(0).y);
    EXPECT_EQ(elements[0]->getV2(0).x, placed[0]->getV2(0).x);
    EXPECT_EQ(elements[0]->getV2(0).y, placed[0]->getV2(0).y);
    EXPECT_EQ(elements[0]->m_width, placed[0]->m_width);
    const ci::ParameterMap* element = document.getElementsGroupParameters(0, WindowSection::kPanelGroup);
    ASSERT_NE(element, nullptr);
    ASSERT_TRUE(ci::has_param("auto_generate", *element));
    EXPECT_FALSE(ci::bparam("auto_generate", *element));
    EXPECT_FALSE(document.getGenerateBoxDimensions(0, WindowSection::kPanelGroup));
}

TEST(InsulationPanelAutoGenerateTest, AGroupStoredWithoutTheFlagKeepsTheUsersElementsThroughOpenSaveAndRun)
{
    const auto document = newDefaultScriptsDocument();
    WindowSection window;
    window.panelSectionElements = true;
    window.build(*document);
    ci::ParameterMap* element = document->getElementsGroupParameters(0, WindowSection::kPanelGroup);
    ASSERT_NE(element, nullptr);
    element->erase("auto_generate");
    const SectionElementList placed = panelElements(*document);
    ASSERT_EQ(placed.size(), 1u);

    ci::test::ScratchFolder folder;
    const std::wstring path = (folder / "panel.plq").wstring();
    ASSERT_TRUE(document->save(path, 0));
    const auto reopened = newDefaultScriptsDocument();
    reopened->load(path, 8, 0);
    expectUsersElement(*reopened, placed, "opened");

    // Saved again, run by the headless runner and opened once more.
    const DefaultScriptsRun run = runDefaultScripts(*reopened);
    ASSERT_EQ(run.exitCode, 0) << run.standardError;
    ASSERT_TRUE(run.simulation(1)) << "the run produced results";
    expectUsersElement(*run.reloaded, placed, "run");
}

} // namespace
} // namespace Veltrin::test
