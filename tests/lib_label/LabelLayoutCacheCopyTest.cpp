// The label editor's copies of the labels' layouts, taken out before a printout lays the labels out
// for another view and put back afterwards. Headless: the layouts are written directly.

#include "LabelGUIManager.h"
#include "LabelLayoutCache.h"
#include "LabelValidator.h"

#include "algorithm_validator/DictionaryAlgorithmValidator.h"
#include "units_manager/UnitsManager.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using Veltrin::LabelGUIManager;
using Veltrin::LabelLayoutCache;
using LabelPtr = boost::shared_ptr<Veltrin::LabelValidator>;
using vec2f = LabelLayoutCache::vec2;

LabelLayoutCache layout(float width, const std::wstring& text, bool valid)
{
    LabelLayoutCache cache;
    cache.text = text;
    cache.rawText = text;
    cache.textPosition = vec2f(10.0f, 20.0f);
    cache.textSize = vec2f(width, 12.0f);
    cache.boxPosition = vec2f(8.0f, 18.0f);
    cache.boxSize = vec2f(width + 4.0f, 16.0f);
    cache.scale = 1.0;
    cache.padding = 2.0;
    cache.valid = valid;
    return cache;
}

void expectLayout(const LabelPtr& label, const LabelLayoutCache& expected, const char* which)
{
    const LabelLayoutCache& cache = label->getLayoutCache();
    EXPECT_EQ(cache.text, expected.text) << which;
    EXPECT_EQ(cache.rawText, expected.rawText) << which;
    EXPECT_FLOAT_EQ(cache.textSize.x, expected.textSize.x) << which;
    EXPECT_FLOAT_EQ(cache.boxSize.x, expected.boxSize.x) << which;
    EXPECT_EQ(cache.valid, expected.valid) << which;
}

class LabelLayoutCacheCopyTest : public ::testing::Test
{
protected:
    boost::shared_ptr<ci::UnitsManager> units = boost::make_shared<ci::UnitsManager>();
    boost::shared_ptr<ci::DictionaryAlgorithmValidator> dictionary =
        boost::make_shared<ci::DictionaryAlgorithmValidator>();
    boost::shared_ptr<LabelGUIManager> editor = boost::make_shared<LabelGUIManager>(
        units, boost::weak_ptr<Veltrin::ReportTagFactory>(), nullptr, dictionary, nullptr, 10);
};

TEST_F(LabelLayoutCacheCopyTest, LayoutsComeBackAfterAnotherViewAlsoForALabelThatLeftTheGroup)
{
    const LabelPtr a = editor->createLabel("__world__", false);
    const LabelPtr b = editor->createLabel("__screen__", false);
    const LabelPtr c = editor->createLabel("__world__", false);
    ASSERT_TRUE(a && b && c);
    const std::vector<LabelLayoutCache> screen{layout(40.0f, L"a", true), layout(50.0f, L"b", true),
                                               layout(60.0f, L"c", false)};
    const std::vector<LabelPtr> labels{a, b, c};
    for (std::size_t i = 0; i < labels.size(); ++i)
        labels[i]->restoreLayoutCache(screen[i]);

    LabelGUIManager::LayoutCaches caches;
    editor->getLabelsLayoutCache(caches);
    ASSERT_EQ(caches.size(), 3u);

    // Another view: the labels are laid out anew for it, and b is removed meanwhile.
    editor->setViewID(7);
    for (const LabelPtr& label : labels)
        label->restoreLayoutCache(layout(99.0f, L"printed", true));
    editor->removeLabel(b, false);
    ASSERT_EQ(editor->getLabels().size(), 2u);

    editor->setViewID(-1);
    editor->setLabelsLayoutCache(caches);
    expectLayout(a, screen[0], "a");
    expectLayout(b, screen[1], "b, no longer in the group");
    expectLayout(c, screen[2], "c, invalid before");

    // The change of view is baked already: the layout put back survives the next reading.
    a->getLabelParams();
    EXPECT_TRUE(a->getLayoutCache().valid);
}

TEST_F(LabelLayoutCacheCopyTest, CopiesAreIndependentAndAddToWhatTheMapHeld)
{
    const LabelPtr a = editor->createLabel("__world__", false);
    ASSERT_TRUE(a);
    a->restoreLayoutCache(layout(40.0f, L"a", true));

    // An entry of a label outside the editor stays; one of the same label is replaced.
    const LabelPtr other = editor->createLabel("__world__", false);
    editor->removeLabel(other, false);
    LabelGUIManager::LayoutCaches caches;
    caches[other] = boost::make_shared<LabelLayoutCache>(layout(1.0f, L"other", true));
    caches[a] = boost::make_shared<LabelLayoutCache>(layout(2.0f, L"stale", true));
    editor->getLabelsLayoutCache(caches);
    ASSERT_EQ(caches.size(), 2u);
    EXPECT_EQ(caches.at(other)->text, L"other");
    EXPECT_EQ(caches.at(a)->text, L"a");

    // The copy does not follow later layouts of the label.
    a->restoreLayoutCache(layout(70.0f, L"later", false));
    EXPECT_EQ(caches.at(a)->text, L"a");
    EXPECT_TRUE(caches.at(a)->valid);
}

TEST(LabelLayoutCacheCopyNoDictionaryTest, NothingToCopy)
{
    LabelGUIManager editor(boost::make_shared<ci::UnitsManager>());
    LabelGUIManager::LayoutCaches caches;
    editor.getLabelsLayoutCache(caches);
    EXPECT_TRUE(caches.empty());
    editor.setLabelsLayoutCache(caches);
}

} // namespace
