// The boundary library's item: its text line, its archive form and how a
// library file of such items loads, also when damaged.

#include "wxTorviBoundaryPanel/LibraryBoundary.h"
#include "wxTorviBoundaryPanel/BoundaryTreeLibrary.h"

#include "GuiTestEnvironment.h"
#include "NumberText.h"

#include "heat_conduction_2d/Boundary.h"
#include "math/vec4.h"
#include "parameter/Parameters.h"
#include "serialization/CheckedBinaryIArchive.h"

#include <boost/archive/binary_oarchive.hpp>
#include <boost/make_shared.hpp>
#include <boost/serialization/extended_type_info.hpp>

#include <wx/frame.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace
{

using TorviKastelworksWidgets::BoundaryTreeLibrary;
using TorviKastelworksWidgets::LibraryBoundary;

// Starts from NAN, which equals nothing, so a missing key fails any comparison with an expected
// number instead of passing as 0.
float number(const ci::ParameterMap& map, const char* key)
{
    float value = NAN;
    ci::get_param(key, map, value);
    return value;
}

// The table fixes how a line is split. With semicolons as separators a comma is the decimal sign,
// so "Wall;20,5;0,13" gives 20.5 and 0.13; without them the comma separates, as in the Roof line
// with blanks around its fields. Quotes keep a separator inside a name.
TEST(LibraryBoundaryTest, CsvLines)
{
    const struct
    {
        const char* line;
        // True when the line yields an item. The name can change even when the result is false, as
        // the line "Roof" shows.
        bool result;
        const wchar_t* name;
        float temperature;
        float resistance;
    } cases[] = {
        {"Wall;20,5;0,13", true, L"Wall", 20.5f, 0.13f},
        {" \"Roof\" , -5 , 0.04", true, L"Roof", -5.0f, 0.04f},
        {"Roof;-5", true, L"Roof", -5.0f, 0.5f},         // the resistance stays as it was
        {"Roof", false, L"Roof", 7.0f, 0.5f},            // a name alone adds nothing
        {"Door;1;2;4th", true, L"Door", 1.0f, 2.0f},     // the 4th is ignored
        {"Door;;", true, L"Door", 0.0f, 0.0f},           // empty fields give 0
        {"Wall;20;0.13\r", true, L"Wall", 20.0f, 0.13f}, // the carriage return is no field
        {"Wall\r", false, L"Wall", 7.0f, 0.5f},
        {"\xff\xfe;1;2", false, L"Before", 7.0f, 0.5f}, // not UTF-8: nothing changes
        {"", false, L"", 7.0f, 0.5f},
        {"\"Eaves; north\";1;2", true, L"Eaves; north", 1.0f, 2.0f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.line);
        LibraryBoundary item;
        // The name, 7 and 0.5 are set beforehand so that an untouched value can be told from one
        // the line wrote, including a written 0.
        item.setName(L"Before");
        ci::ParameterMap map = item.getParameterMap();
        ci::set_param("air_temperature", map, 7.0f);
        ci::set_param("surface_resistance", map, 0.5f);
        item.setParameterMap(map);
        // The added line end makes the empty case an empty line, which is different from the
        // stream with nothing in it tested below.
        std::istringstream in(std::string(c.line) + "\n");
        EXPECT_EQ(item.loadFromCsv(in), c.result);
        if (*c.line != '\0')
        {
            EXPECT_EQ(item.getName(), c.name);
        }
        EXPECT_FLOAT_EQ(number(item.getParameterMap(), "air_temperature"), c.temperature);
        EXPECT_FLOAT_EQ(number(item.getParameterMap(), "surface_resistance"), c.resistance);
        // Loading writes the plain keys of the item and does not create a variant map under
        // "flows".
        EXPECT_EQ(item.getParameterMap().count("flows"), 0u);
    }
    // A new item and an empty stream: nothing is read, and no keys are created along the way.
    LibraryBoundary item;
    std::istringstream empty;
    EXPECT_FALSE(item.loadFromCsv(empty));
    EXPECT_TRUE(item.getParameterMap().empty());

    // Text that is not a number: the line changes nothing and says which
    // column holds what; in a library import, which line.
    const std::pair<const char*, const char*> refused[] = {
        {"Door;warm;cold", "column 2: \"warm\" is not a number"},
        {"Door;20;nan", "column 3: \"nan\" is not a finite number"},
        {"Door;1e999;0", "column 2: \"1e999\" is not a finite number (too large)"},
        {"Door;1e39;0", "column 2: \"1e39\" is not a finite number (too large)"},
    };
    // 1e39 would fit a double but exceeds the largest float, about 3.4e38, so the limit is that of
    // the float. 1e999 exceeds both and gets the same message.
    for (const auto& [line, reason] : refused)
    {
        SCOPED_TRACE(line);
        LibraryBoundary damaged;
        damaged.setName(L"Before");
        std::istringstream in(line);
        try
        {
            damaged.loadFromCsv(in);
            // Reached only when no exception came, so a line that is quietly accepted fails the
            // test.
            ADD_FAILURE() << "read";
        }
        catch (const ci::NumberTextError& error)
        {
            EXPECT_STREQ(error.what(), reason);
        }
        // The name column was readable in each of these lines, yet it is not taken over when a
        // later column is refused.
        EXPECT_EQ(damaged.getName(), L"Before");
    }
    wxFrame frame(nullptr, wxID_ANY, "import");
    // The frame is the tree's parent and deletes it, so the test does not.
    auto* tree = new BoundaryTreeLibrary(&frame, wxID_ANY, false);
    auto folder = boost::make_shared<BoundaryTreeLibrary::Node>();
    std::istringstream lines("Inside;20;0,13\nOutside;abc\n");
    try
    {
        tree->loadLibraryTextStream(lines, folder);
        ADD_FAILURE() << "read";
    }
    catch (const std::runtime_error& error)
    {
        EXPECT_STREQ(error.what(), "line 2, column 2: \"abc\" is not a number");
    }
}

// A library import reads every line into the same item: a line without a
// resistance takes the line before's.
TEST(LibraryBoundaryTest, CsvImportCarriesValuesFromLineToLine)
{
    wxFrame frame(nullptr, wxID_ANY, "import");
    auto* tree = new BoundaryTreeLibrary(&frame, wxID_ANY, false);
    auto folder = boost::make_shared<BoundaryTreeLibrary::Node>();
    folder->subtree = true;
    // Mixes both kinds of line end. "Name only" and the blank line add no item, which leaves three
    // from five lines.
    std::istringstream in("Inside;20;0,13\r\nOutside;-5\nName only\n\nGround;10;0\n");
    tree->loadLibraryTextStream(in, folder);
    ASSERT_EQ(folder->children.size(), 3u);
    // Outside has no resistance and takes over 0.13 from Inside. Ground gives 0 explicitly, and
    // that counts as a value, so nothing is carried over.
    const struct
    {
        const wchar_t* name;
        float temperature;
        float resistance;
    } expected[] = {{L"Inside", 20.0f, 0.13f}, {L"Outside", -5.0f, 0.13f}, {L"Ground", 10.0f, 0.0f}};
    for (std::size_t i = 0; i < 3; ++i)
    {
        const LibraryBoundary& item = folder->children[i]->value;
        EXPECT_EQ(item.getName(), expected[i].name);
        EXPECT_FLOAT_EQ(number(item.getParameterMap(), "air_temperature"), expected[i].temperature);
        EXPECT_FLOAT_EQ(number(item.getParameterMap(), "surface_resistance"), expected[i].resistance);
    }
}

// Version numbers and export keys are part of the stored format: changing one of them affects
// whether existing library files can be read.
TEST(LibraryBoundaryTest, ArchiveVersionsAndExportKeys)
{
    EXPECT_EQ(int(boost::serialization::version<LibraryBoundary>::value), 1);
    EXPECT_EQ(int(boost::serialization::version<BoundaryTreeLibrary::Node>::value), 2);
    // find returns null for a key that no type has registered, so this also notices a registration
    // that was dropped from the program.
    for (const char* key :
         {"tiw_library_boundary", "tiw_torvi_tree_library_library_boundary_node",
          "__shared_ptr_tiw_library_boundary", "__shared_ptr_tiw_torvi_tree_library_library_boundary_node"})
        EXPECT_NE(boost::serialization::extended_type_info::find(key), nullptr) << key;

    // A newer stored version is refused before anything is read.
    std::stringstream bytes;
    {
        // Creating the archive writes its header, and the inner block ends it before the bytes are
        // read. It holds no item, so the expected message can come only from the version check.
        boost::archive::binary_oarchive out(bytes);
    }
    ci::serialization::CheckedBinaryIArchive in(bytes);
    LibraryBoundary item;
    try
    {
        // Called directly to pass a version of choice, one above the current 1.
        item.serialize(in, 2u);
        FAIL() << "version 2 was read";
    }
    catch (const std::runtime_error& error)
    {
        EXPECT_STREQ(error.what(), "Obsolete software");
    }
}

// Gives each test a tree inside a frame and a path for one temporary file.
class LibraryFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        frame = new wxFrame(nullptr, wxID_ANY, "library file");
        tree = new BoundaryTreeLibrary(frame, wxID_ANY, false);
        // The process id keeps test programs running at the same time from overwriting each
        // other's file.
        path = (std::filesystem::temp_directory_path() /
                ("boundary-library-" + std::to_string(::getpid()) + ".bin"))
                   .string();
    }
    void TearDown() override
    {
        std::remove(path.c_str());
        // Destroy deletes a top-level window later, from the event loop, so the pending events are
        // processed here to let it and the tree go before the next test.
        frame->Destroy();
        ci::test::processPendingEvents();
    }

    // A folder holding one full boundary condition and a sub-folder.
    BoundaryTreeLibrary::NodePtr sample(ci::ParameterMap& boundary) const
    {
        // The defaults come first and the values below replace some of them. The caller's map ends
        // up equal to what the item stores, so it serves as the expected value after loading.
        ci::heat_conduction_2d::Boundary::makeDefault(boundary);
        // The name has a letter outside ASCII, to show that wide strings survive the file.
        ci::set_param("name", boundary, std::wstring(L"Façade nord"));
        ci::set_param("id", boundary, 4);
        ci::set_param("color", boundary, ci::math::vec4<float>(0.1f, 0.2f, 0.3f, 1.0f));
        auto item = boost::make_shared<BoundaryTreeLibrary::Node>();
        item->value.setParameterMap(boundary);
        auto inner = boost::make_shared<BoundaryTreeLibrary::Node>();
        inner->subtree = true;
        inner->value.setName(L"Windows");
        auto root = boost::make_shared<BoundaryTreeLibrary::Node>();
        root->subtree = true;
        root->value.setName(L"Library");
        // The order matters: the tests expect the item at index 0 and the sub-folder at index 1.
        root->children = {item, inner};
        return root;
    }

    wxFrame* frame = nullptr;
    BoundaryTreeLibrary* tree = nullptr;
    std::string path;
};

// Saves the sample, reads it back and compares both levels of the tree, including which nodes are
// folders.
TEST_F(LibraryFileTest, AnItemRoundTripsThroughALibraryFile)
{
    ci::ParameterMap boundary;
    ASSERT_TRUE(tree->saveLibrary(wxString(path), BoundaryTreeLibrary::Binary, sample(boundary)));
    const BoundaryTreeLibrary::NodePtr loaded =
        tree->loadLibrary(wxString(path), BoundaryTreeLibrary::Binary, 0, false);
    ASSERT_TRUE(loaded);
    ASSERT_EQ(loaded->children.size(), 2u);
    EXPECT_EQ(loaded->value.getName(), L"Library");
    const ci::ParameterMap& back = loaded->children[0]->value.getParameterMap();
    EXPECT_TRUE(ci::heat_conduction_2d::Boundary::equal(back, boundary));
    // Compared in addition to equal, so that a key lost or added on the way is noticed by the
    // count.
    EXPECT_EQ(back.size(), boundary.size());
    ci::math::vec4<float> colour;
    ASSERT_TRUE(ci::get_param("color", back, colour));
    // An exact comparison is right here, since the binary form stores the float itself and not a
    // rounded text.
    EXPECT_EQ(colour.z, 0.3f);
    EXPECT_EQ(loaded->children[0]->value.getName(), L"Façade nord");
    EXPECT_TRUE(loaded->children[1]->subtree);
    EXPECT_EQ(loaded->children[1]->value.getName(), L"Windows");
}

TEST_F(LibraryFileTest, DamagedFilesLoadNothingOrAWholeTree)
{
    ci::ParameterMap boundary;
    ASSERT_TRUE(tree->saveLibrary(wxString(path), BoundaryTreeLibrary::Binary, sample(boundary)));
    std::string bytes;
    {
        // The block closes the file before the loops below start to overwrite it.
        std::ifstream file(path, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
    // Truncating removes the tail of a longer earlier content. The stream is a temporary, so the
    // file is written out and closed before the loader opens it.
    const auto write = [this](const std::string& content)
    { std::ofstream(path, std::ios::binary | std::ios::trunc) << content; };
    // Cuts the file at 0, 5, 10 bytes and so on, short of its full length. An incomplete file has
    // to give no tree at all, not the part that could be read.
    for (std::size_t length = 0; length < bytes.size(); length += 5)
    {
        write(bytes.substr(0, length));
        EXPECT_FALSE(tree->loadLibrary(wxString(path), BoundaryTreeLibrary::Binary, 0, false)) << length;
    }
    for (std::size_t at = 0; at < bytes.size(); at += 3)
    {
        std::string damaged = bytes;
        // XOR with a nonzero value changes the byte whatever it held, so no round tests the intact
        // file by accident.
        damaged[at] = static_cast<char>(damaged[at] ^ 0x5a);
        write(damaged);
        const BoundaryTreeLibrary::NodePtr loaded =
            tree->loadLibrary(wxString(path), BoundaryTreeLibrary::Binary, 0, false);
        // Both outcomes are accepted: a changed byte inside a name or a number can still leave a
        // readable file.
        if (loaded)
        {
            // Whatever loads is a tree whose items can be read and shown.
            for (const auto& child : loaded->children)
                ASSERT_TRUE(child) << at;
            (void)loaded->value.getName();
        }
    }
}

} // namespace
