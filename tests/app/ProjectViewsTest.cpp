// Saved views in project files: the views of a project save and open again in
// their order, with their settings, ids and report arrangements, whose labels
// are the reopened project's own label objects; the file written again is the
// same file.

#include "ProjectFileTestSupport.h"

#include "LabelValidator.h"
#include "OrderedLabel.h"
#include "View.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace Veltrin::project_file_test
{
namespace
{

namespace fs = std::filesystem;

class ProjectViewsTest : public ::testing::Test
{
protected:
    boost::shared_ptr<ProjectData> reopen()
    {
        auto reopened = newDocument();
        reopened->load(m_file.wstring(), ProjectData::ProjectTypePQ2, 0);
        return reopened;
    }

    ScriptResources m_resources;
    ci::test::ScratchFolder m_folder;
    fs::path m_file = m_folder / "views.plq";
};

TEST_F(ProjectViewsTest, ViewsOpenAgainWithTheirArrangementOnTheProjectsOwnLabels)
{
    auto source = newDocument();
    fillProject(*source);
    ASSERT_EQ(source->getViews().size(), 2u);
    ASSERT_EQ(source->getViews()[0]->m_orderedLabels.size(), 3u) << "the fixture has labels";
    ASSERT_TRUE(source->save(m_file.wstring(), 0));

    const auto reopened = reopen();
    const auto& views = reopened->getViews();
    ASSERT_EQ(views.size(), 2u);
    for (std::size_t i = 0; i < views.size(); ++i)
    {
        const View& a = *source->getViews()[i];
        const View& b = *views[i];
        std::wstring nameA;
        std::wstring nameB;
        a.m_viewSettings.getName(nameA);
        b.m_viewSettings.getName(nameB);
        EXPECT_EQ(nameB, nameA) << i;
        EXPECT_EQ(b.m_iID, a.m_iID) << i;
        EXPECT_EQ(b.center, a.center) << i;
        EXPECT_EQ(b.zoom, a.zoom) << i;
        EXPECT_EQ(b.m_viewSettings.m_labelLayersVisibility, a.m_viewSettings.m_labelLayersVisibility) << i;
        EXPECT_EQ(b.m_viewSettings.m_iDynamicStep, a.m_viewSettings.m_iDynamicStep) << i;
        EXPECT_EQ(b.report(), a.report()) << i;
    }

    // Every arranged label is one of the reopened project's labels, and shared entries stay shared.
    std::set<const LabelValidator*> own;
    for (const auto& label : firstLabels(*reopened))
        own.insert(label.get());
    const View::OrderedLabels& first = views[0]->m_orderedLabels;
    ASSERT_EQ(first.size(), 3u);
    for (const auto& [key, entry] : first)
    {
        ASSERT_TRUE(entry && entry->label);
        EXPECT_EQ(own.count(entry->label.get()), 1u) << key;
    }
    auto it = first.begin();
    const auto a = (it++)->second;
    const auto b = (it++)->second;
    const auto c = it->second;
    EXPECT_EQ(a->label, c->label);
    EXPECT_EQ(c->prevOrderedLabel, b);
    EXPECT_EQ(b->prevOrderedLabel, a);
    ASSERT_EQ(views[1]->m_orderedLabels.size(), 1u);
    EXPECT_EQ(views[1]->m_orderedLabels.begin()->second, c) << "the entry both views share";

    // Written again, the file is the same.
    const std::string bytes = ci::test::readFileBytes(m_file);
    ASSERT_TRUE(reopened->save(m_file.wstring(), 0));
    EXPECT_TRUE(ci::test::readFileBytes(m_file) == bytes);
}

TEST_F(ProjectViewsTest, ARefusedFileLeavesTheOpenProjectsViews)
{
    auto source = newDocument();
    fillProject(*source);
    ASSERT_TRUE(source->save(m_file.wstring(), 0));
    auto open = reopen();
    const DocumentState before = snapshot(*open);
    const auto firstView = open->getViews().front();

    // A view whose id would overflow the counter, written into a copy of the file.
    auto overflowing = newDocument();
    fillProject(*overflowing);
    View bad(true);
    bad.m_iID = 2147483647;
    overflowing->insertView(bad, 0);
    const_cast<View&>(*overflowing->getViews().front()).m_iID = 2147483647;
    const fs::path badFile = m_folder / "bad.plq";
    ASSERT_TRUE(overflowing->save(badFile.wstring(), 0));
    EXPECT_THROW(open->load(badFile.wstring(), ProjectData::ProjectTypePQ2, 0), std::runtime_error);
    EXPECT_TRUE(snapshot(*open) == before);
    EXPECT_EQ(open->getViews().front(), firstView);
}

} // namespace
} // namespace Veltrin::project_file_test
