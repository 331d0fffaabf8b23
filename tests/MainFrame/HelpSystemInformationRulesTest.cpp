// Where the help window's links lead, and the system-information file, without a window.

#include "HelpLinkRules.h"
#include "SystemInformationFile.h"

#include "ApplicationVersion.h"
#include "rendering/DeviceInfoOGL.h"

#include <gtest/gtest.h>

#include <wx/utils.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

namespace
{

using Veltrin::help_rules::browserAddress;

TEST(HelpLinkRulesTest, WebPagesFoldersAndForeignDocumentsGoToTheBrowserTheRestStaysInTheHelpWindow)
{
    // The application folder has no slash at its end and the document folder has one. A link such
    // as /Examples/ brings its own slash and is joined to the first, while a relative one such as
    // manual.pdf is joined to the second.
    const wxString app = wxT("/opt/veltrin");
    const wxString doc = wxT("/opt/veltrin/Doc/en_US/");
    // The rows without an address mark the limits of the rule: a folder link needs its final
    // slash, pdf without a dot is no extension, and ftp is not among the schemes handed on. The
    // file addresses have three slashes because the document folder's own leading slash follows
    // the two of the scheme.
    const struct
    {
        const char* href;
        const char* browser; // null: the help window follows the link
    } rows[] = {
        {"http://www.example.com/page.html", "http://www.example.com/page.html"},
        {"https://www.example.com/a.pdf", "https://www.example.com/a.pdf"},
        {"/Examples/", "/opt/veltrin/Examples/"},
        {"/Examples/Walls/", "/opt/veltrin/Examples/Walls/"},
        {"manual.pdf", "file:///opt/veltrin/Doc/en_US/manual.pdf"},
        {"news.shtml", "file:///opt/veltrin/Doc/en_US/news.shtml"},
        {"models/detail.skp", "file:///opt/veltrin/Doc/en_US/models/detail.skp"},
        {"video/tour.flv", "file:///opt/veltrin/Doc/en_US/video/tour.flv"},
        // A blank in a file name cannot stand in a URL.
        {"user guide.pdf", "file:///opt/veltrin/Doc/en_US/user%20guide.pdf"},
        {"pallidor/a-first-wall.html", nullptr},
        {"a-first-wall.html#areas", nullptr},
        {"#top", nullptr},
        {"/Examples", nullptr}, // not a folder
        {"/", nullptr},
        {"pdf", nullptr},
        {"ftp://example.com/file", nullptr},
        {"", nullptr},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.href);
        const std::optional<wxString> address = browserAddress(wxString::FromUTF8(row.href), app, doc);
        // The message dereferences the address, which is sound because it is evaluated only when
        // the expectation fails, that is, when there is an address.
        if (row.browser == nullptr)
            EXPECT_FALSE(address.has_value()) << address->utf8_string();
        else
        {
            ASSERT_TRUE(address.has_value());
            EXPECT_EQ(address->utf8_string(), row.browser);
        }
    }
}

// Fills in the strings itself, so the expected text does not depend on the graphics driver of the
// machine running the test.
struct TestDevice : ci::DeviceInfoOGL
{
    TestDevice()
    {
        m_strVendor = "Mesa";
        m_strRenderer = "llvmpipe (LLVM 15.0.6, 256 bits)";
        m_strVersion = "4.5 (Compatibility Profile) Mesa 22.3.6";
    }
};

TEST(SystemInformationFileTest, TheLinesAreSortedByKeyWithTheOpenGLLinesOnlyWhenTheDeviceIsKnown)
{
    const TestDevice device;
    // Asked of the toolkit at run time, so the expected text fits whatever system the test runs
    // on.
    const std::string os = wxGetOsDescription().utf8_string();
    // Has to match what a default ApplicationVersion gives, and so must be changed together with
    // it.
    const std::string version = "4.0.5 b831 64bit";
    const struct
    {
        const ci::DeviceInfoOGL* device;
        std::string text;
    } rows[] = {
        {&device, "ogl_renderer: llvmpipe (LLVM 15.0.6, 256 bits)\n"
                  "ogl_vendor: Mesa\n"
                  "ogl_version: 4.5 (Compatibility Profile) Mesa 22.3.6\n"
                  "os: " + os + "\nversion: " + version + "\n"},
        {nullptr, "os: " + os + "\nversion: " + version + "\n"},
    };
    for (const auto& row : rows)
    {
        // A new map for each row, as the OpenGL entries of the first would otherwise still be
        // there in the row without a device.
        std::map<std::string, std::string> information;
        TorviKastelworksWidgets::systemInformation(TorviKastelworksWidgets::ApplicationVersion{}, row.device,
                                                   information);
        EXPECT_EQ(Veltrin::systemInformationText(information), row.text);
    }
    // Entries that arrive in any order come out in key order.
    EXPECT_EQ(Veltrin::systemInformationText({{"zeta", "1"}, {"alpha", "a: b"}, {"os", ""}}),
              "alpha: a: b\nos: \nzeta: 1\n");
    // No entries give an empty text, without even a line end.
    EXPECT_EQ(Veltrin::systemInformationText({}), "");
}

class SystemInformationWriteTest : public ::testing::Test
{
protected:
    SystemInformationWriteTest()
    {
        std::random_device random;
        // The random number keeps test runs that share the temporary folder apart.
        folder = std::filesystem::temp_directory_path() / ("veltrin-sysinfo-" + std::to_string(random()));
        std::filesystem::create_directories(folder);
    }
    ~SystemInformationWriteTest() override { std::filesystem::remove_all(folder); }

    // Binary mode shows the bytes as they are, so a line end written as two characters would not
    // pass for one. A file that can't be opened reads as an empty string.
    static std::string read(const std::filesystem::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // Goes through UTF-8 on both sides, so a temporary folder with non-ASCII letters in its path
    // keeps its name.
    static wxString text(const std::filesystem::path& path) { return wxString::FromUTF8(path.u8string()); }

    std::filesystem::path folder;
    const std::map<std::string, std::string> information{{"os", "Linux"}, {"version", "4.0.5 b831 64bit"}};
};

TEST_F(SystemInformationWriteTest, AFileIsWrittenOrReplacedWhole)
{
    const std::filesystem::path file = folder / "support file.txt";
    ASSERT_TRUE(Veltrin::writeSystemInformationFile(text(file), information));
    EXPECT_EQ(read(file), "os: Linux\nversion: 4.0.5 b831 64bit\n");
    {
        // The old content is 1000 characters and the new text 36, so anything left of the old
        // would show up in the comparison. The block closes the stream before the file is written
        // again.
        std::ofstream longer(file, std::ios::trunc);
        longer << std::string(1000, 'x');
    }
    ASSERT_TRUE(Veltrin::writeSystemInformationFile(text(file), information));
    EXPECT_EQ(read(file), "os: Linux\nversion: 4.0.5 b831 64bit\n");
}

TEST_F(SystemInformationWriteTest, APathThatCannotBeWrittenFailsAndLeavesNoFile)
{
    // The parent folder does not exist, and the writer may not create it to make the write
    // succeed.
    const std::filesystem::path missing = folder / "missing" / "info.txt";
    EXPECT_FALSE(Veltrin::writeSystemInformationFile(text(missing), information));
    EXPECT_FALSE(std::filesystem::exists(missing.parent_path()));
    EXPECT_FALSE(Veltrin::writeSystemInformationFile(text(folder), information)); // a folder
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    EXPECT_FALSE(Veltrin::writeSystemInformationFile(wxEmptyString, information));
    // After all three refusals the folder is still empty, so a failed write leaves no partial file
    // in it either.
    EXPECT_TRUE(std::filesystem::is_empty(folder));
}

} // namespace
