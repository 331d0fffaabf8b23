// The template tree and its information files, as the template chooser and the window title read
// them, over trees built in a scratch folder.

#include "TemplateRules.h"

#include "ProcessLog.h"

#include <boost/filesystem.hpp>
#include <boost/filesystem/fstream.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

namespace fs = boost::filesystem;
using namespace Veltrin;

// A "Templates" folder of its own, removed with the object.
class TemplateTree
{
public:
    // Each % becomes a random hex digit, so two trees alive at once get different folders. Nothing
    // is created on disk yet: the root appears with the first category() or write().
    TemplateTree() : m_root(fs::temp_directory_path() / fs::unique_path("templates-%%%%-%%%%")) {}
    ~TemplateTree()
    {
        // With an error code, remove_all reports a failure instead of throwing. An exception
        // leaving a destructor would end the whole test program.
        boost::system::error_code ignored;
        fs::remove_all(m_root, ignored);
    }
    // A copy would hold the same root, and whichever object died first would delete the folder
    // under the other.
    TemplateTree(const TemplateTree&) = delete;
    TemplateTree& operator=(const TemplateTree&) = delete;

    const fs::path& root() const { return m_root; }
    // Creates and returns root/product/language/name. Calling it again for an existing folder is
    // harmless, and several products or languages can share one tree.
    fs::path category(const std::string& name, const std::string& product = "PallidorPro",
                      const std::string& language = "en_US") const
    {
        const fs::path folder = m_root / product / language / name;
        fs::create_directories(folder);
        return folder;
    }
    static void write(const fs::path& file, const std::string& text)
    {
        // An output stream does not create folders, so the parent must exist before the file is
        // opened.
        fs::create_directories(file.parent_path());
        // Binary mode keeps line ends and byte counts exactly as the test spells them. An existing
        // file is emptied first, so a second addTemplate with the same name replaces the contents.
        fs::ofstream out(file, std::ios::binary);
        out << text;
    }
    // A template file with its preview and, when `info` is given, its information file.
    static fs::path addTemplate(const fs::path& folder, const std::string& name, const char* info = nullptr,
                                bool preview = true)
    {
        write(folder / (name + ".plq"), "project");
        // The preview is plain text, not a picture. That is enough here because the tests pass
        // either no preview check or one that looks at the file name alone.
        if (preview)
            write(folder / (name + ".png"), "picture");
        // Null leaves the information file out, whereas an empty string would create an empty one.
        if (info != nullptr)
            write(folder / (name + ".txt"), info);
        return folder / (name + ".plq");
    }

private:
    fs::path m_root;
};

// Returns the file stems in listing order, so one comparison checks both which templates are
// listed and how they are sorted.
std::vector<std::string> names(const TemplateListing& listing)
{
    std::vector<std::string> out;
    for (const ListedTemplate& t : listing.templates)
        out.push_back(t.project.stem().string());
    return out;
}

TEST(TemplateRulesTest, InformationFilesAreReadByTheirExactRules)
{
    // Only an ending of exactly ".plq" is replaced; anything else gets ".txt" appended. So "plq"
    // without its dot gives "plq.txt", and "A.B" keeps its ".B".
    EXPECT_EQ(templateInfoPath(wxString("/t/corner.plq")), wxString("/t/corner.txt"));
    EXPECT_EQ(templateInfoPath(wxString("/t/Walls")), wxString("/t/Walls.txt"));
    EXPECT_EQ(templateInfoPath(wxString(".plq")), wxString(".txt"));
    EXPECT_EQ(templateInfoPath(wxString("plq")), wxString("plq.txt"));
    EXPECT_EQ(templateInfoPath(fs::path("/t/A.B")), fs::path("/t/A.B.txt"));

    TemplateInfo info;
    // Extra commas are skipped and fields after the second are dropped: ",,title,,Wall,ignored"
    // yields title = Wall. Both kinds of line end occur in the same text.
    parseTemplateInfoText(",,title,,Wall,ignored\r\ntitle,Second\norder,+3\nobsolete,1 \ndefault,1\n"
                          "report,A\nlonely\nreport,B\ncount,3a\nneg,-2\nempty,\n",
                          info);
    EXPECT_EQ(templateInfoValue(info, "title"), std::optional<std::string>("Wall")) << "the first entry counts";
    EXPECT_EQ(templateInfoValues(info, "title").size(), 2u) << "every entry is kept";
    EXPECT_EQ(templateInfoInteger(info, "order"), std::optional<int>(3));
    EXPECT_EQ(templateInfoInteger(info, "neg"), std::optional<int>(-2));
    // "3a" starts with a number but has a character left over, so it yields no value rather than
    // 3.
    EXPECT_EQ(templateInfoInteger(info, "count"), std::nullopt);
    EXPECT_FALSE(templateInfoFlag(info, "obsolete")) << "a trailing space makes the value unreadable";
    EXPECT_TRUE(templateInfoFlag(info, "default"));
    EXPECT_EQ(templateInfoValues(info, "report"), (std::vector<std::string>{"A", "B"}));
    // A line with a key but no value stores no entry at all, with or without a comma after the
    // key.
    EXPECT_EQ(info.count("lonely"), 0u);
    EXPECT_EQ(info.count("empty"), 0u);

    TemplateInfo spaced;
    parseTemplateInfoText("title, Wall\n", spaced);
    EXPECT_EQ(templateInfoValue(spaced, "title"), std::optional<std::string>(" Wall")) << "nothing is trimmed";

    // An information file over 64 KiB is read as absent.
    const TemplateTree tree;
    const fs::path big = tree.root() / "big.txt";
    // The text is ten bytes over the limit and begins with a valid entry. An empty result
    // therefore shows that the whole file was refused, not cut off at the limit.
    TemplateTree::write(big, "title,Big\n" + std::string(kTemplateInfoLimit, 'x'));
    TemplateInfo none;
    EXPECT_FALSE(readTemplateInfoFile(big, none));
    EXPECT_TRUE(none.empty());
}

TEST(TemplateRulesTest, CategoriesOfTheLanguageAndTheirTitles)
{
    const TemplateTree tree;
    const fs::path walls = tree.category("Walls");
    TemplateTree::write(walls.parent_path() / "Walls.txt", "title,External walls\n");
    tree.category("Floors");
    // This folder is expected under the key "A": what follows the dot is not part of the key.
    tree.category("A.B");
    const fs::path old = tree.category("Old");
    TemplateTree::write(old.parent_path() / "Old.txt", "obsolete,1\n");
    // The same key in a second product folder is one category with two folders.
    const fs::path moreWalls = tree.category("Walls", "Pallidor3DPro");
    // A category in another language's folder, which must not turn up among the en_US keys.
    tree.category("Muri", "PallidorPro", "it_IT");

    struct Case
    {
        const char* language;
        std::vector<std::string> keys;
    };
    // The tree has no fr_FR or ru_RU folder, so those languages get the en_US categories. it_IT
    // has a folder of its own and gets that one alone, with nothing mixed in from en_US. "Old" is
    // missing from every row because its information file marks it obsolete.
    const Case cases[] = {
        {"en_US", {"A", "Floors", "Walls"}},
        {"fr_FR", {"A", "Floors", "Walls"}},
        {"ru_RU", {"A", "Floors", "Walls"}},
        {"it_IT", {"Muri"}},
    };
    for (const Case& c : cases)
    {
        const std::vector<TemplateCategory> categories = scanTemplateCategories(tree.root(), c.language);
        std::vector<std::string> keys;
        for (const auto& category : categories)
            keys.push_back(std::string(category.key.utf8_str()));
        EXPECT_EQ(keys, c.keys) << c.language;
    }
    const std::vector<TemplateCategory> categories = scanTemplateCategories(tree.root(), "en_US");
    // The keys come back sorted, which puts Walls last and A first.
    const TemplateCategory& wallCategory = categories.back();
    ASSERT_EQ(wallCategory.folders.size(), 2u);
    // The folder scanned last has no information file: the category's title is its key.
    EXPECT_EQ(wallCategory.shownTitle(), wxString("Walls"));
    EXPECT_EQ(categories.front().shownTitle(), wxString("A"));

    fs::remove_all(moreWalls);
    EXPECT_EQ(scanTemplateCategories(tree.root(), "en_US").back().shownTitle(), wxString("External walls"));
    // A root that does not exist gives an empty list, not an exception.
    EXPECT_TRUE(scanTemplateCategories(tree.root() / "missing", "en_US").empty());
}

TEST(TemplateRulesTest, TemplatesOfACategory)
{
    const TemplateTree tree;
    const fs::path folder = tree.category("Walls");
    // The file holds a backslash followed by the letter n, not a line break. The listing turns the
    // pair into a real line break in the title.
    TemplateTree::addTemplate(folder, "a_two", "order,2\ntitle,Corner\\nInsulated\nreport,A\nreport,B\n");
    TemplateTree::addTemplate(folder, "b_one", "order,1\n");
    TemplateTree::addTemplate(folder, "c_none");
    // Order 0 would put this one near the front, but without a preview it is not listed.
    TemplateTree::addTemplate(folder, "d_nopreview", "order,0\n", false);
    TemplateTree::addTemplate(folder, "e_obsolete", "obsolete,1\n");
    TemplateTree::addTemplate(folder, "f_obsolete_spaced", "obsolete,1 \norder,3\n");
    TemplateTree::write(folder / "g_other.PLQ", "not a template: the endings are case-sensitive");
    TemplateTree::write(folder / "g_other.png", "picture");
    // Another folder of the same category (a second product folder).
    const fs::path second = tree.category("Walls", "OstrelPro");
    TemplateTree::addTemplate(second, "h_three", "order,1\ndefault,1\n");
    TemplateTree::addTemplate(second, "i_plz_default_obsolete", "default,1\nobsolete,1\n");

    const TemplateListing listing = listCategoryTemplates({folder, second}, {});
    // Sorting runs across both folders: c_none has no order and counts as 0, then come b_one and
    // h_three with 1, a_two with 2 and f_obsolete_spaced with 3.
    EXPECT_EQ(names(listing), (std::vector<std::string>{"c_none", "b_one", "h_three", "a_two", "f_obsolete_spaced"}));
    EXPECT_EQ(listing.defaultIndex, -1) << "the last default found is also obsolete: the category has none";
    const ListedTemplate& two = listing.templates[3];
    EXPECT_EQ(two.title, wxString("Corner\nInsulated"));
    EXPECT_EQ(two.reports, (std::vector<wxString>{wxString("A"), wxString("B")}));
    const ListedTemplate& none = listing.templates[0];
    EXPECT_EQ(none.title, wxString("c_none"));
    EXPECT_TRUE(none.reports.empty());
    EXPECT_EQ(none.order, 0);

    // Two defaults: the one found last.
    TemplateTree::addTemplate(folder, "b_one", "order,1\ndefault,1\n");
    // Removing the project file is enough to drop the template; its preview and information file
    // stay behind and list nothing. The order is then c_none, b_one, h_three, which puts h_three
    // at index 2.
    fs::remove(second / "i_plz_default_obsolete.plq");
    EXPECT_EQ(listCategoryTemplates({folder, second}, {}).defaultIndex, 2) << "h_three, found after b_one";

    // A preview that does not load leaves its template out with one log line.
    const std::size_t logged = errorLogText().size();
    const TemplateListing checked = listCategoryTemplates(
        {folder}, [](const fs::path& preview) { return preview.stem() != "b_one"; });
    EXPECT_EQ(names(checked), (std::vector<std::string>{"c_none", "a_two", "f_obsolete_spaced"}));
    // The search starts where the log ended before the call, so an older line naming b_one cannot
    // satisfy it.
    EXPECT_NE(errorLogText().find("b_one", logged), std::string::npos);
}

TEST(TemplateRulesTest, ACategoryListsAtMost4096Templates)
{
    const TemplateTree tree;
    const fs::path folder = tree.category("Many");
    // Counting from 10000 keeps all names the same length. The 4100 templates are four more than
    // the limit, which is the number the log line must give.
    for (int i = 0; i < 4100; ++i)
        TemplateTree::addTemplate(folder, "t" + std::to_string(10000 + i));
    const std::size_t logged = errorLogText().size();
    const TemplateListing listing = listCategoryTemplates({folder}, {});
    EXPECT_EQ(listing.templates.size(), 4096u);
    const std::string log = errorLogText().substr(logged);
    EXPECT_NE(log.find("4 more were left out"), std::string::npos) << log;
    // The first line break is also the last character, so exactly one line was written.
    EXPECT_EQ(log.find('\n'), log.size() - 1) << "one line";
}

TEST(TemplateRulesTest, GridCellsIdsAndTheTemplateHandedBack)
{
    // Two columns filled row by row: index i sits at row i / 2, column i % 2, so index 4 opens the
    // third row at (2, 0).
    const std::pair<int, int> cells[] = {{0, 0}, {0, 1}, {1, 0}, {1, 1}, {2, 0}};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(templateGridCell(i), cells[i]) << i;
    // Panel, preview and title ids each count up from a base of their own, and all three map back
    // to the template's index. 4095 is the last index a full listing can have.
    EXPECT_EQ(templateIndexOfId(kTemplatePanelId + 7), 7);
    EXPECT_EQ(templateIndexOfId(kTemplatePreviewId + 4095), 4095);
    EXPECT_EQ(templateIndexOfId(kTemplateTitleId + 12), 12);

    struct Case
    {
        int clicked, defaultIndex;
        std::size_t count;
        bool defaultAsked;
        int chosen;
    };
    // A click wins; the default only when asked for; closing chooses nothing.
    const Case cases[] = {
        {1, 0, 3, false, 1},   {1, 0, 3, true, 1},   {-1, 2, 3, true, 2},
        {-1, 2, 3, false, -1}, {5, -1, 3, true, -1}, {-1, 3, 3, true, -1},
    };
    // -1 stands for no click or no default. An index outside the list is not chosen either: with
    // three templates, a click on 5 and a default of 3 both end in -1.
    for (const Case& c : cases)
        EXPECT_EQ(chosenTemplateIndex(c.clicked, c.defaultIndex, c.count, c.defaultAsked), c.chosen)
            << c.clicked << " " << c.defaultIndex << " " << c.defaultAsked;
}

} // namespace
