// The rule by which a library's edits reach its files, without a window: what
// is written when an edit ends, what is never written, and a failed write kept
// for the next end.

#include "wxTorviTreeLibrary/TreeLibraryEdits.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

namespace
{

using TorviKastelworksWidgets::TreeLibraryEdits;

// Sub-libraries 0 (read-only), 1 and 2 (with files), 3 (no file).
struct RecordingEdits
{
    RecordingEdits()
        : edits(
              [this](int index)
              {
                  writes.push_back(index);
                  return failing.count(index) == 0;
              })
    {
        edits.setWritable({false, true, true, false});
    }
    std::vector<int> writes;
    std::set<int> failing;
    TreeLibraryEdits edits;
};

TEST(TreeLibraryEditsTest, WritesEachEditedSubLibraryOnceWhenTheOutermostEditEnds)
{
    const struct
    {
        const char* name;
        std::vector<std::vector<int>> batches; // the edits of each nested scope, outermost first
        std::vector<int> writes;
    } cases[] = {
        {"one edit", {{1}}, {1}},
        {"the same sub-library twice", {{2, 2}}, {2}},
        {"two sub-libraries, in index order", {{2, 1}}, {1, 2}},
        {"edits in nested scopes", {{2}, {1, 2}, {1}}, {1, 2}},
        {"a read-only one, one without a file, indices past the end", {{0, 3, 4, -1}}, {}},
        {"an edit that changed nothing", {{}}, {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        RecordingEdits r;
        {
            std::vector<std::unique_ptr<TreeLibraryEdits::Scope>> scopes;
            for (const std::vector<int>& batch : c.batches)
            {
                scopes.push_back(std::make_unique<TreeLibraryEdits::Scope>(r.edits));
                for (const int index : batch)
                    r.edits.edited(index);
                EXPECT_TRUE(r.writes.empty()) << "nothing before the outermost end";
            }
            while (scopes.size() > 1)
            {
                scopes.pop_back();
                EXPECT_TRUE(r.writes.empty()) << "nothing before the outermost end";
            }
        }
        EXPECT_EQ(r.writes, c.writes);
        EXPECT_TRUE(r.edits.edited().empty());
    }
}

TEST(TreeLibraryEditsTest, AFailedWriteStaysMarkedUntilAWriteSucceeds)
{
    RecordingEdits r;
    r.failing = {1};
    {
        const TreeLibraryEdits::Scope edit(r.edits);
        r.edits.edited(1);
        r.edits.edited(2);
    }
    EXPECT_EQ(r.writes, (std::vector<int>{1, 2}));
    EXPECT_EQ(r.edits.edited(), std::vector<int>{1});

    // The next edit's end tries again, also when that edit changed another one.
    r.writes.clear();
    {
        const TreeLibraryEdits::Scope edit(r.edits);
    }
    EXPECT_EQ(r.writes, std::vector<int>{1});
    EXPECT_FALSE(r.edits.writeEdited());

    r.failing.clear();
    r.writes.clear();
    EXPECT_TRUE(r.edits.writeEdited());
    EXPECT_EQ(r.writes, std::vector<int>{1});
    EXPECT_TRUE(r.edits.edited().empty());
    r.writes.clear();
    EXPECT_TRUE(r.edits.writeEdited());
    EXPECT_TRUE(r.writes.empty()) << "nothing left to write";
}

TEST(TreeLibraryEditsTest, AnOwnersSaveOrANewLibraryDropsTheMarks)
{
    RecordingEdits r;
    r.failing = {1, 2};
    {
        const TreeLibraryEdits::Scope edit(r.edits);
        r.edits.edited(1);
        r.edits.edited(2);
    }
    r.edits.written(2);
    EXPECT_EQ(r.edits.edited(), std::vector<int>{1});
    // A library read anew has nothing unwritten; its sub-libraries are its own.
    r.edits.setWritable({true});
    EXPECT_TRUE(r.edits.edited().empty());
    r.writes.clear();
    {
        const TreeLibraryEdits::Scope edit(r.edits);
        r.edits.edited(0);
        r.edits.edited(1);
    }
    EXPECT_EQ(r.writes, std::vector<int>{0});
}

} // namespace
