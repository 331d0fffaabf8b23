// The label library's entries and its file "labels.bin": names, the archive
// of every label kind, older and newer entry versions, the node form without
// a mask, and damaged files.

#include "LabelLibraryTestSupport.h"
#include "../LibraryFileTestSupport.h"

#include "LabelArchive.h"
#include "ModalDialogAnswers.h"

#include "wxTorviTreeLibrary/TreeLibraryNodeSerialization.h"

#include <boost/archive/binary_oarchive.hpp>
#include <boost/serialization/nvp.hpp>
#include <boost/serialization/shared_ptr.hpp>
#include <boost/serialization/string.hpp>

#include <algorithm>
#include <iterator>

// A label library entry as other versions of the program wrote it: the label
// and, from version 2, its name; its node stored at `NodeVersion`.
struct OldLabelFields
{
    boost::shared_ptr<Veltrin::LabelValidator> label;
    std::string name;
    // The version picks what goes into the archive: at 1 only the label is written and a name set
    // on the entry is dropped, while 2 and 3 give the same layout, label then name.
    template <class Archive> void fields(Archive& ar, unsigned entryVersion)
    {
        ar& boost::serialization::make_nvp("label_validator", label);
        if (entryVersion >= 2)
            ar& boost::serialization::make_nvp("name", name);
    }
};
// Each pair of versions is a type of its own, so one test program can write files at several
// versions side by side.
template <unsigned EntryVersion, unsigned NodeVersion>
using OldLabelEntry = OldLibraryEntry<OldLabelFields, EntryVersion, NodeVersion>;

namespace
{

using namespace label_library_test;

// E is the entry version and N the node version; the tests below use the pairs 2 and 2, 1 and 0,
// and 3 and 0.
template <unsigned E, unsigned N> using OldNode = TorviKastelworksWidgets::TreeLibraryNode<OldLabelEntry<E, N>>;

// Writes "User Labels" { label `first`, folder "Inner" { label `second` } } in the old form.
template <unsigned E, unsigned N>
void writeOldLibrary(const std::filesystem::path& path, const LabelPtr& first, const LabelPtr& second)
{
    using NodeT = OldNode<E, N>;
    // Names are set whatever E is, but reach the file only from entry version 2 on.
    auto root = boost::make_shared<NodeT>();
    root->subtree = true;
    root->value.name = "User Labels";
    auto leaf = boost::make_shared<NodeT>();
    leaf->value.label = first;
    leaf->value.name = "first";
    auto inner = boost::make_shared<NodeT>();
    inner->subtree = true;
    inner->value.name = "Inner";
    // Differs from the 1 that a node without a stored mask reads back with, so a test can tell
    // that the mask came from the file.
    inner->mask = 3;
    auto deep = boost::make_shared<NodeT>();
    deep->value.label = second;
    inner->children.push_back(deep);
    root->children = {leaf, inner};
    // The archive is declared after the stream and so is destroyed first; the file is therefore
    // flushed and closed when the function returns, and callers can read it at once.
    std::ofstream out(path, std::ios::binary);
    boost::archive::binary_oarchive ar(out);
    ar << boost::serialization::make_nvp("node", root);
}

using LabelLibraryFileTest = LabelLibraryFixture;

TEST_F(LabelLibraryFileTest, EntryNames)
{
    // This entry holds no label, so the name has to be kept by the entry itself, as it is for
    // folders.
    LibraryLabel folderEntry;
    EXPECT_TRUE(folderEntry.getName().empty());
    folderEntry.setName(L"Walls");
    EXPECT_EQ(folderEntry.getName(), L"Walls");

    const std::wstring text = L"0123456789abcdefghijABCDEFGHIJklmnopqrst"; // 40 characters
    const LabelPtr label = drawingLabel("__world__", text);
    // With the label's own name emptied, getName has to fall back to the text. Its 40 characters
    // exceed the limit, so the result is the first 35 plus three dots, 38 in all.
    label->setLabelParam("name", std::wstring());
    // The clone separates the saved label from the drawing's, which the last check of this test
    // relies on.
    const LibraryLabel saved(label->cloneDisconnected());
    EXPECT_EQ(saved.getName(), text.substr(0, 35) + L"...");

    // Copying an entry copies the pointer, not the label. setName on an entry with a label writes
    // the label's "name" parameter, so the new name shows through both entries.
    LibraryLabel renamed = saved;
    renamed.setName(L"U value");
    EXPECT_EQ(textOf(saved.getLabel(), "name"), L"U value") << "copies share the saved label";
    EXPECT_EQ(saved.getName(), L"U value");
    EXPECT_EQ(textOf(label, "name"), L"") << "the drawing's label is another object";
}

TEST_F(LabelLibraryFileTest, EveryKindRoundTripsByteIdentical)
{
    owner->initLibrary();
    ASSERT_TRUE(userLabels());
    std::vector<NodePtr> leaves;
    for (const char* kind : allKinds)
    {
        // The kind is widened character by character, which is right only for plain ASCII names.
        const LabelPtr label = drawingLabel(kind, L"Label of " + std::wstring(kind, kind + std::strlen(kind)));
        ASSERT_TRUE(label) << kind;
        label->setLabelParam("layer", 2);
        leaves.push_back(leafNode(label->cloneDisconnected()));
    }
    // The fixed indices 0 to 4 need at least five kinds in allKinds, and the last check of a text
    // expects the fifth to be "__world_sample__". The accented letters put non-ASCII characters
    // through the archive.
    NodePtr kindsFolder = folderNode(L"Kinds \u00e9t\u00e9", {leaves[0], leaves[1], leaves[2]});
    // With neither a name nor children, only the subtree flag tells this folder from an empty
    // leaf, so the flag must survive the round trip.
    NodePtr emptyFolder = folderNode(L"", {});
    userLabels()->children = {kindsFolder, leaves[3], folderNode(L"Deeper", {emptyFolder, leaves[4]})};
    ASSERT_TRUE(owner->saveLibraries());
    const std::string written = readBytes(libraryFile());
    ASSERT_FALSE(written.empty());

    owner->initLibrary(); // saves the same library again, then reads it back
    EXPECT_EQ(readBytes(libraryFile()), written);
    // Fetched again after the reload, so the checks look at the nodes read from the file, while
    // leaves still holds the ones built above to compare with.
    const NodePtr loaded = userLabels();
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->value.getName(), L"User Labels");
    ASSERT_EQ(loaded->children.size(), 3u);
    EXPECT_EQ(loaded->children[0]->value.getName(), L"Kinds \u00e9t\u00e9");
    ASSERT_EQ(loaded->children[0]->children.size(), 3u);
    const std::vector<LabelPtr> before = {leaves[0]->value.getLabel(), leaves[1]->value.getLabel(),
                                          leaves[2]->value.getLabel()};
    for (std::size_t i = 0; i < 3; ++i)
    {
        const LabelPtr label = loaded->children[0]->children[i]->value.getLabel();
        ASSERT_TRUE(label);
        // The labels are held through a base pointer; comparing the types of the pointed-to
        // objects shows that each came back as its own class.
        EXPECT_EQ(typeid(*label), typeid(*before[i]));
        EXPECT_EQ(textOf(label, "text"), textOf(before[i], "text"));
        EXPECT_EQ(label->getLayer(), 2);
    }
    const NodePtr deeper = loaded->children[2];
    ASSERT_EQ(deeper->children.size(), 2u);
    EXPECT_TRUE(deeper->children[0]->subtree);
    EXPECT_TRUE(deeper->children[0]->value.getName().empty());
    ASSERT_TRUE(deeper->children[1]->value.getLabel());
    EXPECT_EQ(textOf(deeper->children[1]->value.getLabel(), "text"), L"Label of __world_sample__");

    // Saving what was loaded must give the same bytes too, which would fail if reading lost or
    // altered anything that is written.
    ASSERT_TRUE(owner->saveLibraries());
    EXPECT_EQ(readBytes(libraryFile()), written);
}

TEST_F(LabelLibraryFileTest, NodesCarryNoMask)
{
    owner->initLibrary();
    NodePtr inner = folderNode(L"Inner", {leafNode(drawingLabel("__screen__", L"A")->cloneDisconnected())});
    inner->mask = 3;
    inner->children[0]->mask = 5;
    userLabels()->children = {inner};
    ASSERT_TRUE(owner->saveLibraries());
    owner->initLibrary();
    ASSERT_EQ(userLabels()->children.size(), 1u);
    EXPECT_EQ(userLabels()->children[0]->mask, 1);
    EXPECT_EQ(userLabels()->children[0]->children[0]->mask, 1);

    // A library written with version-2 nodes, which carry the mask, reads
    // as well, with the masks it holds.
    const std::filesystem::path other = folder / "v2";
    // Opening an output stream creates no directories, so the folder has to exist before the old
    // library is written.
    std::filesystem::create_directories(other);
    writeOldLibrary<2, 2>(other / "labels.bin", drawingLabel("__world__", L"A")->cloneDisconnected(),
                          drawingLabel("__world__", L"B")->cloneDisconnected());
    LabelLibraryOwner second(tool, [this] { return shownEditor; }, LabelLibraryOwner::LabelSent());
    // The folder must be set before initLibrary, which reads the library from it.
    second.setUserFolder(wxString(other.string()));
    second.initLibrary();
    auto* frame = dynamic_cast<LabelLibraryFrame*>(second.getWindow());
    ASSERT_NE(frame, nullptr);
    const NodePtr root = frame->m_pPanel->m_pTree->getNode(0, {});
    ASSERT_EQ(root->children.size(), 2u);
    // The file stores the entry name "first" for this leaf, yet the label's "A" wins.
    EXPECT_EQ(root->children[0]->value.getName(), L"A") << "a saved label shows its label's name";
    EXPECT_EQ(root->children[1]->value.getName(), L"Inner");
    EXPECT_EQ(root->children[1]->mask, 3);
}

TEST_F(LabelLibraryFileTest, VersionOneEntriesLoadWithLabelNames)
{
    const LabelPtr named = drawingLabel("__world__", L"text of the first");
    // Name and text differ, so the check below shows that the name takes precedence.
    named->setLabelParam("name", std::wstring(L"Wall U"));
    writeOldLibrary<1, 0>(libraryFile(), named->cloneDisconnected(),
                          drawingLabel("__world_directed__", L"second text")->cloneDisconnected());
    owner->initLibrary();
    const NodePtr root = userLabels();
    ASSERT_TRUE(root);
    // At entry version 1 the root's name is not in the file either, so this one is supplied on
    // loading.
    EXPECT_EQ(root->value.getName(), L"User Labels");
    ASSERT_EQ(root->children.size(), 2u);
    EXPECT_EQ(root->children[0]->value.getName(), L"Wall U");
    EXPECT_TRUE(root->children[1]->subtree);
    EXPECT_EQ(root->children[1]->value.getName(), L"") << "version 1 stores no folder name";
    ASSERT_EQ(root->children[1]->children.size(), 1u);
    EXPECT_EQ(root->children[1]->children[0]->value.getName(), L"second text");
    EXPECT_FALSE(root->ReadOnly);
    EXPECT_FALSE(root->children[1]->children[0]->ReadOnly);
}

TEST_F(LabelLibraryFileTest, NewerEntryLoadsNothingAndTheFileIsKeptBeforeTheNextSave)
{
    // Version 3 entries have the same fields as version 2 here, so it is the version number alone
    // that makes the load refuse them.
    writeOldLibrary<3, 0>(libraryFile(), drawingLabel("__world__", L"A")->cloneDisconnected(),
                          drawingLabel("__world__", L"B")->cloneDisconnected());
    const std::string newer = readBytes(libraryFile());
    owner->initLibrary();
    ASSERT_TRUE(userLabels());
    EXPECT_TRUE(userLabels()->children.empty());
    EXPECT_FALSE(userLabels()->ReadOnly) << "the empty folder stays writable";
    EXPECT_EQ(readBytes(libraryFile()), newer) << "reading changes nothing";

    ASSERT_TRUE(owner->saveLibraries());
    // The save keeps the unreadable file byte for byte under the .bak name before replacing it.
    EXPECT_EQ(readBytes(folder / "labels.bin.bak"), newer);
    EXPECT_NE(readBytes(libraryFile()), newer);
}

TEST_F(LabelLibraryFileTest, DamagedFilesFailCleanlyOrGiveUsableLabels)
{
    // A library with every kind of label and a folder, damaged by cutting
    // it short and by flipping bits.
    owner->initLibrary();
    std::vector<NodePtr> leaves;
    for (const char* kind : allKinds)
        leaves.push_back(leafNode(drawingLabel(kind, L"fuzz")->cloneDisconnected()));
    userLabels()->children = {folderNode(L"F", {leaves[0], leaves[1]}), leaves[2], leaves[3], leaves[4]};
    ASSERT_TRUE(owner->saveLibraries());
    const std::string original = readBytes(libraryFile());
    LabelTreeLibrary* library = tree();

    const std::vector<std::string> damaged = damagedCopies(original, 20261230);

    ci::test::ModalDialogAnswers answers;
    // Both files are separate from labels.bin; each round overwrites them.
    const std::filesystem::path probe = folder / "probe.bin";
    const std::filesystem::path again = folder / "again.bin";
    int loadedCount = 0;
    for (std::size_t i = 0; i < damaged.size(); ++i)
    {
        SCOPED_TRACE(i);
        writeBytes(probe, damaged[i]);
        // A null node is an accepted outcome for a damaged copy; only copies that load go through
        // the checks below.
        const NodePtr node = library->loadLibrary(wxString(probe.string()), LabelTreeLibrary::Binary, 0, false);
        if (!node)
            continue;
        ++loadedCount;
        // A stack of nodes still to visit walks the whole tree without recursion. Children are
        // pushed before the label is looked at, so folders, which have none, are still descended
        // into.
        std::vector<NodePtr> pending{node};
        while (!pending.empty())
        {
            const NodePtr current = pending.back();
            pending.pop_back();
            for (const NodePtr& child : current->children)
                pending.push_back(child);
            if (!current->value.getLabel())
                continue;
            std::string kind;
            ci::get_param("__descriptor_name__", current->value.getLabel()->getLabelParams(), kind);
            // Damage can alter the stored kind and still leave a readable archive, so both
            // outcomes are expected.
            const bool known = std::find(std::begin(allKinds), std::end(allKinds), kind) != std::end(allKinds);
            // The answer has to be queued before the callback runs, since the refusal is shown in
            // a modal dialog.
            if (!known)
                answers.answer(wxID_OK);
            // The list of sent labels grows over all copies, so each check compares with the count
            // just before the call.
            const std::size_t before = sent.size();
            owner->setLabelCallback(current->value);
            if (!known)
            {
                // A kind the editor cannot make is refused with the message
                // of the create commands.
                EXPECT_EQ(sent.size(), before);
                EXPECT_EQ(answers.messages().back(),
                          "Unable to create label; you must perform a simulation first.");
                continue;
            }
            ASSERT_EQ(sent.size(), before + 1);
            // Nothing is compared after the edit: the label only has to take a new text and
            // validate without failing.
            sent.back()->setLabelParam("text", std::wstring(L"edited"));
            sent.back()->validate();
        }
        EXPECT_TRUE(library->saveLibrary(wxString(again.string()), LabelTreeLibrary::Binary, node));
    }
    // The two bounds keep the loop from passing emptily: at least one copy must load, and at least
    // one must be rejected.
    EXPECT_GT(loadedCount, 0) << "some damage leaves a readable file";
    EXPECT_LT(loadedCount, int(damaged.size()));
}

} // namespace
