/*
 * Saves libraries to real files in a temporary folder and reads them back through the tree's own
 * save and load, in binary and CSV. A save takes a node and reports success as a bool; a load
 * returns a new node that is not placed in the tree, or none when the file is refused. Several
 * tests patch or build the archive's bytes by hand, at offsets counted from the end of the Boost
 * header, so they depend on the exact order in which a node is written. Others make reads and
 * writes fail on purpose and check that the earlier file survives.
 */
#include "TreeLibraryTestSupport.h"

#include "ProcessLog.h"
#include "serialization/CheckedBinaryIArchive.h"
#include "serialization/shared_ptr.h"
#include "wxTorviTreeLibrary/TreeLibraryNodeSerialization.h"

#include <boost/archive/binary_oarchive.hpp>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>
#include <cstring>
#include <random>
#include <sys/resource.h>
#include <tuple>
#include <unistd.h>

namespace
{

using namespace tree_library_test;
using TorviKastelworksWidgets::TreeLibraryNode;

// Measures the length of the archive header instead of fixing a number, so the offsets below
// follow the Boost version in use.
std::size_t headerSize()
{
    std::ostringstream out;
    {
        // The constructor writes the header. The block ends the archive before the text is
        // measured.
        boost::archive::binary_oarchive ar(out);
    }
    return out.str().size();
}

template <class Library>
std::string savedBytes(Library& tree, const typename Library::NodePtr& node, const TemporaryFolder& folder)
{
    // The name is the same for each call, so a later save in the same folder replaces the earlier
    // file. EXPECT is used because gtest's ASSERT cannot return from a function that has a result.
    const std::string path = folder.file("saved.bin");
    EXPECT_TRUE(tree.saveLibrary(path, Library::Binary, node));
    return readBytes(path);
}

class TreeLibraryFilesTest : public ::testing::Test
{
protected:
    // The window is declared before the reference to its tree, as members are initialised in this
    // order.
    LibraryFrame window;
    Library& tree = *window.tree;
    TemporaryFolder folder;
};

TEST_F(TreeLibraryFilesTest, SavedLibraryLoadsAsTheSameTreeAndSavesTheSameBytes)
{
    const NodePtr library = sampleLibrary();
    const std::string path = folder.file("lib.bin");
    ASSERT_TRUE(tree.saveLibrary(path, Library::Binary, library));
    // Any node will do; it is here only so that the load has something to clear.
    tree.m_cutNodes.push_back(itemNode(material(L"cut")));
    const NodePtr loaded = tree.loadLibrary(path, Library::Binary, 0, false);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(describe(loaded), describe(library));
    // A direct comparison of one material, in addition to the text that describe makes of the
    // tree.
    EXPECT_EQ(loaded->children[0]->value, library->children[0]->value);
    // The loaded node is not connected to any item of the tree control.
    EXPECT_FALSE(loaded->itemId.IsOk());
    EXPECT_EQ(tree.m_lastLoadedNode, loaded);
    EXPECT_TRUE(tree.m_cutNodes.empty()) << "a load empties the cut list";

    const std::string second = folder.file("again.bin");
    ASSERT_TRUE(tree.saveLibrary(second, Library::Binary, loaded));
    // Equal bytes from a second save show that loading lost nothing that saving writes.
    EXPECT_EQ(readBytes(second), readBytes(path));
    EXPECT_EQ(fileNames(folder.path()), (std::vector<std::string>{"again.bin", "lib.bin"}))
        << "no temporary left";
}

TEST_F(TreeLibraryFilesTest, FirstBytesAfterTheHeaderFollowTheNodeLayout)
{
    const std::string bytes = savedBytes(tree, sampleLibrary(), folder);
    // Numbers are little-endian, so version 18 appears as 0x12 followed by three zeros. The shared
    // pointer takes 5 bytes and the class id with its tracking flag 3, which puts the node version
    // at offset 8; other tests here patch that byte.
    const unsigned char expected[] = {0x00, 0x01, 0x00, 0x00, 0x00, // shared pointer: tracking, version 1
                                      0x01, 0x00, 0x01,             // node class id 1, tracked
                                      0x02, 0x00, 0x00, 0x00,       // node version 2
                                      0x00, 0x00, 0x00, 0x00,       // object id of the top node
                                      0x01, 0x12, 0x00, 0x00, 0x00, // material: tracked, version 18
                                      0x01, 0x00, 0x00, 0x00};      // object id of the material
    ASSERT_GT(bytes.size(), headerSize() + sizeof(expected));
    EXPECT_EQ(bytes.substr(headerSize(), sizeof(expected)),
              std::string(reinterpret_cast<const char*>(expected), sizeof(expected)));
}

TEST_F(TreeLibraryFilesTest, FoldersComeBackAsFolderKindAndShowTheirPlainName)
{
    const NodePtr library = sampleLibrary();
    // Gives the folder's own material a kind that is not the folder kind, to show that the load
    // sets it whatever the file says. Items keep their stored kind, as the last check shows.
    library->children[1]->value.m_type = Material::Cavity;
    const std::string path = folder.file("kind.bin");
    ASSERT_TRUE(tree.saveLibrary(path, Library::Binary, library));
    const NodePtr loaded = tree.loadLibrary(path, Library::Binary, 0, false);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(int(loaded->children[1]->value.m_type), 10);
    EXPECT_EQ(loaded->children[1]->value.getName(), L"Inner");
    EXPECT_EQ(loaded->children[0]->value.m_type, Material::Standard);
}

TEST_F(TreeLibraryFilesTest, NewerNodeVersionIsObsoleteAndGivesNoNode)
{
    std::string bytes = savedBytes(tree, sampleLibrary(), folder);
    // 5 bytes of the shared pointer and 3 of the class id stand before the version.
    const std::size_t versionAt = headerSize() + 8;
    // Stops the test if the layout has moved, before a wrong byte is patched. Only the low byte is
    // looked at, which is enough for 2 and 3.
    ASSERT_EQ(bytes[versionAt], 2);
    bytes[versionAt] = 3;
    const std::string path = folder.file("v3.bin");
    writeBytes(path, bytes);
    EXPECT_FALSE(tree.loadLibrary(path, Library::Binary, 0, false));

    std::istringstream in(bytes);
    // loadLibrary only says that there is no node. Reading the archive directly shows which
    // exception stands behind it.
    ci::serialization::CheckedBinaryIArchive ar(in);
    NodePtr node;
    try
    {
        ar >> node;
        // FAIL leaves the test by a return, not by a throw, so the handler below does not catch
        // it.
        FAIL() << "accepted";
    }
    catch (const std::runtime_error& e)
    {
        EXPECT_STREQ(e.what(), "Obsolete software");
        // loadLibrary is bypassed here, so this reader calls the release itself after the failed
        // read.
        TorviKastelworksWidgets::releaseFailedTreeLibraryNodes();
    }
}

TEST_F(TreeLibraryFilesTest, OlderFramingsLoad)
{
    const NodePtr library = sampleLibrary();
    {
        SCOPED_TRACE("archive library version 17");
        std::string bytes = savedBytes(tree, library, folder);
        // The header begins with an 8-byte length and the 22 characters of the signature, so the
        // archive library's version stands at offset 30, low byte first. 17 is written as 17, 0.
        const std::size_t versionAt = 8 + 22;
        ASSERT_EQ(bytes.substr(8, 22), "serialization::archive");
        bytes[versionAt] = 17;
        bytes[versionAt + 1] = 0;
        writeBytes(folder.file("v17.bin"), bytes);
        const NodePtr loaded = tree.loadLibrary(folder.file("v17.bin"), Library::Binary, 0, false);
        ASSERT_TRUE(loaded);
        EXPECT_EQ(describe(loaded), describe(library));
    }
    {
        SCOPED_TRACE("shared pointer of Boost 1.32");
        // Saving through the old pointer type puts the old framing into an archive that is
        // otherwise written as today.
        boost_132::shared_ptr<Node> old(new Node);
        old->value = material(L"Old brick", 0.7);
        // 3 differs from the 1 that a node without a stored mask gets, so it can only have come
        // from the file.
        old->mask = 3;
        std::ostringstream out;
        {
            boost::archive::binary_oarchive ar(out);
            ar << old;
        }
        writeBytes(folder.file("132.bin"), out.str());
        const NodePtr loaded = tree.loadLibrary(folder.file("132.bin"), Library::Binary, 0, false);
        ASSERT_TRUE(loaded);
        EXPECT_EQ(loaded->value.m_strName, L"Old brick");
        EXPECT_EQ(loaded->mask, 3);
        EXPECT_FALSE(loaded->subtree);
    }
}

TEST_F(TreeLibraryFilesTest, PortableBinaryIsReadButNeverWritten)
{
    // The file is written as ordinary binary despite its ending, and is later opened as portable
    // binary: the load accepts this content under either format.
    const std::string path = folder.file("lib.bip");
    ASSERT_TRUE(tree.saveLibrary(path, Library::Binary, sampleLibrary()));
    const std::string before = readBytes(path);
    // A different library is offered, so a save that went through in spite of its result would
    // change the bytes.
    EXPECT_FALSE(tree.saveLibrary(path, Library::PortableBinary, folderNode(L"Other", {})));
    EXPECT_EQ(readBytes(path), before);
    const NodePtr loaded = tree.loadLibrary(path, Library::PortableBinary, 0, false);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(describe(loaded), describe(sampleLibrary()));
}

TEST_F(TreeLibraryFilesTest, NodesWithoutMaskVersionLoadWithMaskOne)
{
    TestLibrary labels(window.frame, wxID_ANY, false);
    // Its nodes are saved with their mask, while those of the first type are not.
    TestLibraryV2 stored(window.frame, wxID_ANY, false);

    auto top = boost::make_shared<TestLibrary::Node>();
    top->value.name = L"Top";
    // This value is not written to the file. It is not 1, so the 1 read back below cannot be the
    // one set here.
    top->mask = 4;
    const std::string path = folder.file("labels.bin");
    ASSERT_TRUE(labels.saveLibrary(path, TestLibrary::Binary, top));
    const std::string bytes = readBytes(path);
    // Node version 0, and the record ends with the two flags: no mask.
    EXPECT_EQ(bytes[headerSize() + 8], 0);
    // The length 2 is given because a string literal of zeros would otherwise end at the first
    // one.
    EXPECT_EQ(bytes.substr(bytes.size() - 2), std::string("\0\0", 2));
    {
        const auto loaded = labels.loadLibrary(path, TestLibrary::Binary, 0, false);
        ASSERT_TRUE(loaded);
        EXPECT_EQ(loaded->value.name, L"Top");
        EXPECT_EQ(loaded->mask, 1);
    }

    auto withMask = boost::make_shared<TestLibraryV2::Node>();
    withMask->value.name = L"Masked";
    withMask->subtree = true;
    withMask->mask = 6;
    auto child = boost::make_shared<TestLibraryV2::Node>();
    child->value.name = L"Child";
    withMask->children.push_back(child);
    const std::string v2 = folder.file("v2.bin");
    ASSERT_TRUE(stored.saveLibrary(v2, TestLibraryV2::Binary, withMask));
    // The file of one type is read by the other. The node version in the file decides whether a
    // mask follows, not the type that reads it, so the 6 arrives.
    const auto loaded = labels.loadLibrary(v2, TestLibrary::Binary, 0, false);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->mask, 6);
    ASSERT_EQ(loaded->children.size(), 1u);
    EXPECT_EQ(loaded->children[0]->value.name, L"Child");
}

// The bytes of a chain of `depth` nested folders of the label stand-in, as the
// binary archive writes them (checked against Boost below for a short chain).
std::string nestedFolders(int depth)
{
    std::ostringstream header;
    {
        boost::archive::binary_oarchive ar(header);
    }
    std::string bytes = header.str();
    // Copies the value's memory as it is, so the width of each number is decided by the cast at
    // the call, and the byte order is that of the machine, as in Boost's binary archive.
    const auto put = [&bytes](const auto value)
    { bytes.append(reinterpret_cast<const char*>(&value), sizeof(value)); };
    const std::wstring name = L"F";
    put(std::uint8_t(0));  // shared pointer: not tracked
    put(std::uint32_t(1)); // version 1
    // Each folder's record lies inside its parent's list of children, so this loop writes the
    // openings from the top down, and the flags that close the records follow in a second loop.
    for (int level = 0; level < depth; ++level)
    {
        put(std::int16_t(1));
        // Boost writes the tracking flag and version of a class only where the class first occurs,
        // hence at the top level alone. The item and the vector below follow the same rule.
        if (level == 0)
        {
            put(std::uint8_t(1));  // node: tracked
            put(std::uint32_t(0)); // version 0
        }
        // Node and item share one sequence of object ids: level 0 takes 0 and 1, level 1 takes 2
        // and 3, level 2 takes 4 and 5.
        put(std::uint32_t(2 * level));
        if (level == 0)
        {
            put(std::uint8_t(1)); // item: tracked
            put(std::uint32_t(0));
        }
        put(std::uint32_t(2 * level + 1));
        // A wide string is its count of characters in 8 bytes, then 4 bytes for each character,
        // the size of wchar_t on this platform.
        put(std::uint64_t(name.size()));
        for (const wchar_t c : name)
            put(std::uint32_t(c));
        if (level == 0)
        {
            put(std::uint8_t(0)); // vector: not tracked
            put(std::uint32_t(0));
        }
        // The number of children: 1 for each folder except the innermost. A depth of 3 gives 1, 1,
        // 0.
        put(std::uint64_t(level + 1 < depth ? 1 : 0));
        put(std::uint32_t(1)); // item version
    }
    // The innermost record closes first, but all the pairs are alike, so a plain count of them is
    // enough.
    for (int level = 0; level < depth; ++level)
    {
        put(std::uint8_t(1)); // subtree
        put(std::uint8_t(0)); // read-only
    }
    return bytes;
}

TEST_F(TreeLibraryFilesTest, DeeplyNestedFoldersAreRefusedWithoutExhaustingTheStack)
{
    TestLibrary labels(window.frame, wxID_ANY, false);
    // The hand-made chain matches what the archive writes.
    auto top = boost::make_shared<TestLibrary::Node>();
    // Walks down the chain; each node is owned by its parent's list, so a plain pointer will do.
    auto* level = top.get();
    for (int i = 0; i < 3; ++i)
    {
        level->value.name = L"F";
        level->subtree = true;
        // The third folder gets no child, which gives three levels, the depth compared below.
        if (i < 2)
        {
            level->children.push_back(boost::make_shared<TestLibrary::Node>());
            level = level->children.back().get();
        }
    }
    // Ties the bytes built by hand to what Boost writes. The deeper chains below rest on this
    // comparison, since they are never saved from real nodes.
    ASSERT_EQ(savedBytes(labels, top, folder), nestedFolders(3));

    // 256 is the last depth accepted and 257 the first refused. At 10000 the refusal has to come
    // during the reading, before the recursion has gone that deep. The bytes come from loops, so
    // building them needs no deep recursion either.
    for (const int depth : {3, 256, 257, 10000})
    {
        SCOPED_TRACE(depth);
        const std::string path = folder.file("deep.bin");
        writeBytes(path, nestedFolders(depth));
        const auto loaded = labels.loadLibrary(path, TestLibrary::Binary, 0, false);
        EXPECT_EQ(bool(loaded), depth <= 256);
    }
}

TEST_F(TreeLibraryFilesTest, HooksReadAndWriteTheOwnersDataAfterTheNode)
{
    const std::string plain = folder.file("plain.bin");
    const std::string withData = folder.file("data.bin");
    ASSERT_TRUE(tree.saveLibrary(plain, Library::Binary, sampleLibrary()));
    // Starts at a value other than the expected -1, so the check also proves that the hook ran.
    int savedIndex = 7;
    // The hook writes into the same archive once the node is in it, so the owner's data and the
    // node share one file.
    tree.m_subLibrarySaveCallback = [&savedIndex](int index, boost::archive::binary_oarchive& ar)
    {
        savedIndex = index;
        const int data = 4242;
        ar << data;
    };
    ASSERT_TRUE(tree.saveLibrary(withData, Library::Binary, sampleLibrary()));
    tree.m_subLibrarySaveCallback.clear();
    EXPECT_EQ(savedIndex, -1) << "a node outside the tree belongs to no sub-library";

    std::vector<std::tuple<int, bool, int>> calls;
    tree.m_subLibraryLoadCallback = [&](int index, bool import, ci::serialization::CheckedBinaryIArchive& ar)
    {
        int data = 0;
        // Must read the same type that the save hook wrote, as the binary archive does not mark
        // the types of plain numbers.
        ar >> data;
        calls.emplace_back(index, import, data);
        // The node is already available when the hook runs, so an owner can connect its data to
        // it.
        EXPECT_TRUE(tree.m_lastLoadedNode);
    };
    // The index 3 and the import flag are handed to the hook unchanged.
    const NodePtr loaded = tree.loadLibrary(withData, Library::Binary, 3, true);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(calls, (std::vector<std::tuple<int, bool, int>>{{3, true, 4242}}));
    // The hook stays set, and its read runs past the end of this file. That fails the whole load,
    // although the node itself was complete.
    EXPECT_FALSE(tree.loadLibrary(plain, Library::Binary, 0, false))
        << "the hook finds no data after the node";

    std::vector<std::wstring> secondaryPaths;
    // Asked once the normal reading has failed. It may fill the node, which is not empty here, and
    // its result says whether it took the file.
    tree.m_secondaryLoadCallback = [&](const std::wstring& path, NodePtr& node)
    {
        secondaryPaths.push_back(path);
        if (path.find(L"plain") == std::wstring::npos)
            return false;
        node->children.push_back(itemNode(material(L"From the fallback")));
        return true;
    };
    // The load hook still expects data that this file lacks, so the normal way fails again and the
    // fallback gets its turn.
    const NodePtr fallback = tree.loadLibrary(plain, Library::Binary, 0, false);
    ASSERT_TRUE(fallback) << "the fallback reader took the file";
    EXPECT_EQ(fallback->children.back()->value.m_strName, L"From the fallback");
    writeBytes(folder.file("text.bin"), "not an archive");
    EXPECT_FALSE(tree.loadLibrary(folder.file("text.bin"), Library::Binary, 0, false));
    // One call for each of the two failed loads. The failure before them came before the fallback
    // was set.
    EXPECT_EQ(secondaryPaths.size(), 2u);
}

TEST_F(TreeLibraryFilesTest, FilesThatAreNoArchiveFailInTheHeader)
{
    // The last case has a correct length, 0x16 or 22, and differs from the real signature only in
    // its last letter. Its size of 30 bytes is given because the text contains zeros.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"empty", ""},
        {"text", "Brick;0.8;0.8;0.8;0.9;10\n"},
        {"other signature", std::string("\x16\0\0\0\0\0\0\0serialization::archivX", 30)},
    };
    for (const auto& [what, bytes] : cases)
    {
        SCOPED_TRACE(what);
        writeBytes(folder.file("bad.bin"), bytes);
        EXPECT_FALSE(tree.loadLibrary(folder.file("bad.bin"), Library::Binary, 0, false));
    }
    // A file that does not exist ends the same way, with no node and no exception.
    EXPECT_FALSE(tree.loadLibrary(folder.file("missing.bin"), Library::Binary, 0, false));
}

// A node that a file gives must be a proper tree: every node once, no empty
// child, the materials of folders marked, and it must save again.
void expectSoundTree(Library& tree, const NodePtr& node, const TemporaryFolder& folder)
{
    // Walks with a list of its own instead of recursion, so the depth of the tree does not matter.
    std::set<const Node*> seen;
    std::vector<const Node*> pending{node.get()};
    while (!pending.empty())
    {
        const Node* current = pending.back();
        pending.pop_back();
        // A node met twice means that it has two parents or lies in a cycle. The assert then ends
        // the walk, which in a cycle would never finish.
        ASSERT_TRUE(seen.insert(current).second);
        if (current->subtree)
        {
            EXPECT_EQ(int(current->value.m_type), 10);
        }
        for (const NodePtr& child : current->children)
        {
            // Checked before the child goes onto the list, because it is dereferenced when taken
            // off again.
            ASSERT_TRUE(child);
            pending.push_back(child.get());
        }
    }
    EXPECT_TRUE(tree.saveLibrary(folder.file("resaved.bin"), Library::Binary, node));
}

TEST_F(TreeLibraryFilesTest, DamagedFilesGiveANodeOrNothing)
{
    const std::string good = savedBytes(tree, sampleLibrary(), folder);
    const std::string path = folder.file("damaged.bin");
    // A fixed seed gives the same damage in every run, so a failing round can be repeated.
    std::mt19937 random(94);
    int loadedCount = 0;
    // Every third length from 0 to just below the full size, so the cuts fall into the header as
    // well as into the nodes.
    for (std::size_t length = 0; length < good.size(); length += 3)
    {
        writeBytes(path, good.substr(0, length));
        EXPECT_FALSE(tree.loadLibrary(path, Library::Binary, 0, false)) << "truncated at " << length;
    }
    for (int round = 0; round < 500; ++round)
    {
        std::string bytes = good;
        const int flips = 1 + int(random() % 4);
        for (int i = 0; i < flips; ++i)
        {
            // Only bytes behind the header are changed; damage in the header would mostly end the
            // load before any node is read.
            const std::size_t at = headerSize() + random() % (bytes.size() - headerSize());
            bytes[at] = char(bytes[at] ^ (1 << (random() % 8)));
        }
        writeBytes(path, bytes);
        // Lets go of the node that an earlier load left behind, so each round starts without one.
        tree.m_lastLoadedNode.reset();
        // No node is an accepted result here. What is asked is that the load returns, and that a
        // node it does give is sound.
        if (const NodePtr loaded = tree.loadLibrary(path, Library::Binary, 0, false))
        {
            ++loadedCount;
            expectSoundTree(tree, loaded, folder);
        }
    }
    // If no damaged file had loaded, the soundness check would never have run.
    EXPECT_GT(loadedCount, 0) << "some flips hit values only";
    EXPECT_FALSE(tree.GetRootItem().IsOk()) << "nothing reached the tree";
}

TEST_F(TreeLibraryFilesTest, FailedSavesKeepThePreviousFileAndLeaveNoTemporary)
{
    const std::string path = folder.file("user.bin");
    ASSERT_TRUE(tree.saveLibrary(path, Library::Binary, sampleLibrary()));
    const std::string before = readBytes(path);

    std::vector<NodePtr> many;
    // Enough items to make the file larger than the limit set below, so the write fails part of
    // the way.
    for (int i = 0; i < 3000; ++i)
        many.push_back(itemNode(material(L"Material number " + std::to_wstring(i))));
    const NodePtr big = folderNode(L"Big", many);
    {
        SCOPED_TRACE("file-size limit");
        rlimit saved{};
        getrlimit(RLIMIT_FSIZE, &saved);
        // Writing past the limit raises SIGXFSZ, which by default ends the process. With the
        // signal ignored, the write returns an error that the save can handle.
        const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = saved;
        // Only the soft limit is lowered, so it can be raised again without special rights. The
        // previous file fits below it, and the big one does not.
        limited.rlim_cur = before.size() + 4096;
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
        const bool saved_ok = tree.saveLibrary(path, Library::Binary, big);
        // The limit holds for the whole process, so it is lifted before any check that might write
        // output.
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, previousHandler);
        EXPECT_FALSE(saved_ok);
        EXPECT_EQ(readBytes(path), before);
        EXPECT_EQ(fileNames(folder.path()), std::vector<std::string>{"user.bin"});
    }
    {
        SCOPED_TRACE("a hook that fails");
        // The node has already been written when this throws, so the save must throw away a
        // started file.
        tree.m_subLibrarySaveCallback = [](int, boost::archive::binary_oarchive&)
        { throw std::runtime_error("no images"); };
        EXPECT_FALSE(tree.saveLibrary(path, Library::Binary, big));
        tree.m_subLibrarySaveCallback.clear();
        EXPECT_EQ(readBytes(path), before);
        EXPECT_EQ(fileNames(folder.path()), std::vector<std::string>{"user.bin"});
    }
    {
        SCOPED_TRACE("a folder that cannot be written");
        // Root may write anywhere; a folder below a plain file cannot hold a file for anyone.
        const std::string unwritable = getuid() == 0 ? path + "/user.bin" : folder.file("locked/user.bin");
        if (getuid() != 0)
        {
            // With read and execute but no write permission the folder can be entered, but no file
            // can be created in it.
            std::filesystem::create_directory(folder.file("locked"));
            std::filesystem::permissions(folder.file("locked"), std::filesystem::perms::owner_read |
                                                                    std::filesystem::perms::owner_exec);
        }
        EXPECT_FALSE(tree.saveLibrary(unwritable, Library::Binary, big));
        EXPECT_EQ(readBytes(path), before);
    }
}

TEST_F(TreeLibraryFilesTest, CsvExportWritesItemsAndImportGivesOneFlatFolder)
{
    const NodePtr library = folderNode(L"Export", {itemNode(material(L"Brick", 0.8)),
                                                   folderNode(L"Sub", {itemNode(material(L"Glass", 1.0))}),
                                                   itemNode(material(L"Zinc", 110.0))});
    const std::string path = folder.file("export.csv");
    ASSERT_TRUE(tree.saveLibrary(path, Library::Csv, library));
    // Three items give three lines. The folders Export and Sub have none.
    const std::string text = readBytes(path);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 3);

    const NodePtr loaded = tree.loadLibrary(path, Library::Csv, 0, true);
    ASSERT_TRUE(loaded);
    // Glass stood in Sub and now stands beside the others, in the order of the lines. The folder
    // names are not in the file, so the new folder is called Subtree.
    EXPECT_TRUE(loaded->subtree);
    EXPECT_EQ(loaded->value.getName(), L"Subtree");
    ASSERT_EQ(loaded->children.size(), 3u);
    const std::vector<std::wstring> names = {L"Brick", L"Glass", L"Zinc"};
    for (std::size_t i = 0; i < 3; ++i)
    {
        EXPECT_EQ(loaded->children[i]->value.m_strName, names[i]);
        EXPECT_FALSE(loaded->children[i]->subtree);
        EXPECT_EQ(loaded->children[i]->mask, 1);
    }
    EXPECT_DOUBLE_EQ(loaded->children[2]->value.m_conductivity.x, 110.0);
}

TEST_F(TreeLibraryFilesTest, CsvEncodingsAndHeaderLinesReadAlike)
{
    std::ostringstream line;
    // The letter outside ASCII makes the encodings differ; plain English text would hide a wrong
    // conversion.
    ASSERT_TRUE(material(L"Ziegel \u00e4", 0.8).saveToCsv(line));
    const std::string utf8 = "name;lambda\n" + line.str() + "\n";
    // The mark for little-endian UTF-16, so each unit below is written low byte first.
    std::string utf16 = "\xFF\xFE";
    const wxString wide = wxString::FromUTF8(utf8);
    for (const wxUniChar c : wide)
    {
        // One unit per character is enough because every character here lies below U+10000; the
        // others would need a pair. U+00E4 becomes the bytes E4 00.
        const std::uint16_t unit = std::uint16_t(c.GetValue());
        utf16.push_back(char(unit & 0xFF));
        utf16.push_back(char(unit >> 8));
    }
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"plain", utf8}, {"UTF-8 mark", "\xEF\xBB\xBF" + utf8}, {"UTF-16 mark", utf16}};
    for (const auto& [what, bytes] : cases)
    {
        SCOPED_TRACE(what);
        writeBytes(folder.file("in.csv"), bytes);
        const NodePtr loaded = tree.loadLibrary(folder.file("in.csv"), Library::Csv, 0, true);
        ASSERT_TRUE(loaded);
        // An assert, because element 0 is read next.
        ASSERT_EQ(loaded->children.size(), 1u) << "the header line is skipped";
        EXPECT_EQ(loaded->children[0]->value.m_strName, L"Ziegel \u00e4");
        EXPECT_DOUBLE_EQ(loaded->children[0]->value.m_conductivity.x, 0.8);
    }
}

TEST_F(TreeLibraryFilesTest, ItemTypesWithoutCsvExportOnlyEmptyFolders)
{
    TestLibrary labels(window.frame, wxID_ANY, false);
    auto empty = boost::make_shared<TestLibrary::Node>();
    empty->subtree = true;
    auto withItem = boost::make_shared<TestLibrary::Node>();
    withItem->subtree = true;
    withItem->children.push_back(boost::make_shared<TestLibrary::Node>());
    const std::string path = folder.file("labels.csv");
    // A folder without items needs nothing from the item type, so the export succeeds with an
    // empty file.
    EXPECT_TRUE(labels.saveLibrary(path, TestLibrary::Csv, empty));
    EXPECT_EQ(readBytes(path), "");
    // Replaces the empty file with known text, so that a refused export which still touched the
    // file would show.
    writeBytes(path, "kept");
    EXPECT_FALSE(labels.saveLibrary(path, TestLibrary::Csv, withItem));
    EXPECT_EQ(readBytes(path), "kept");
    // The import makes no item from the line "kept", but still returns a folder rather than
    // nothing.
    const auto loaded = labels.loadLibrary(path, TestLibrary::Csv, 0, true);
    ASSERT_TRUE(loaded);
    EXPECT_TRUE(loaded->children.empty());
}

TEST(TreeLibraryBackupNameTest, FirstFreeName)
{
    // Each case pairs the names already taken with the one expected: first the plain ending, then
    // numbers from 1 upwards.
    const std::vector<std::pair<std::set<std::wstring>, std::wstring>> cases = {
        {{}, L"/d/u.bin.bak"},
        {{L"/d/u.bin.bak"}, L"/d/u.bin.1.bak"},
        {{L"/d/u.bin.bak", L"/d/u.bin.1.bak"}, L"/d/u.bin.2.bak"},
    };
    // The caller supplies the test for existing names, so no files are needed here.
    for (const auto& [taken, expected] : cases)
        EXPECT_EQ(TorviKastelworksWidgets::treeLibraryBackupName(
                      L"/d/u.bin", [&taken](const std::wstring& name) { return taken.count(name) > 0; }),
                  expected);
    // With every name taken the search still ends, and the empty result tells the caller that
    // there is no free name.
    EXPECT_EQ(
        TorviKastelworksWidgets::treeLibraryBackupName(L"/d/u.bin", [](const std::wstring&) { return true; }),
        L"");
}

} // namespace
