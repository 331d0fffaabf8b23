// The settings file: status codes of load and save, the one migration, a safe
// replacement of the previous file, owner-only permissions, and credentials
// that never reach a file or a log in clear.

#include "Settings.h"
#include "SettingsTestSupport.h"

#include "../ci/support/ScratchFolder.h"

#include "ProcessLog.h"
#include "StringUtils.h"
#include "parameter/Parameters.h"

#include <gtest/gtest.h>
#include <wx/intl.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <functional>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace Veltrin
{
namespace
{

using ci::ParameterMap;
namespace fs = std::filesystem;

std::wstring widePath(const fs::path& path)
{
    return path.wstring();
}

// Settings that differ from the defaults, so that "unchanged" means something.
Settings markedSettings()
{
    Settings s;
    ci::set_param("company", test::group(s, "custom_tags"), std::wstring(L"Before & Co"));
    ci::set_param("dim_d_fig", test::group(s, "width"), 6);
    // Together with the two parameters above, this marks both members that expectSame compares, so
    // a change to either one shows up.
    s.m_record.m_first = "kept";
    return s;
}

void expectSame(const Settings& actual, const Settings& expected)
{
    EXPECT_TRUE(test::sameMap(actual.m_parameters, expected.m_parameters));
    EXPECT_EQ(actual.m_record, expected.m_record);
}

std::vector<std::string> folderEntries(const fs::path& folder)
{
    // Only the direct entries are listed, by name. directory_iterator gives them in no fixed
    // order, so they are sorted before a test compares them with an expected list.
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class SettingsFileTest : public ::testing::Test
{
protected:
    test::ScopedSystemLanguage m_language{wxLANGUAGE_ENGLISH_US};
    ci::test::ScratchFolder m_folder;
    // Built from m_folder, so it must stay declared after it: members are initialised in
    // declaration order.
    fs::path m_file = m_folder / "settings.bin";
};

TEST_F(SettingsFileTest, SavedAndLoadedBack)
{
    Settings saved = markedSettings();
    ci::set_param("file_name", test::group(saved, "template"), std::wstring(L"/t\u00e9mplates/a.vt"));
    ASSERT_EQ(saved.save(widePath(m_file)), 1);
    EXPECT_EQ(folderEntries(m_folder.path()), std::vector<std::string>{"settings.bin"})
        << "no temporary left";

    Settings loaded;
    ASSERT_EQ(loaded.load(widePath(m_file)), 1);
    expectSame(loaded, saved);
}

TEST_F(SettingsFileTest, FilesThatDoNotLoadLeaveTheSettingsAsTheyWere)
{
    struct Case
    {
        const char* name;
        std::function<void(const fs::path&)> make;
        // The status load must return: 4096 when nothing exists at the path, 176 when something is
        // there but cannot be read as settings.
        int status;
    };
    const std::vector<Case> cases{
        {"missing file", [](const fs::path&) {}, 4096},
        {"text file", [](const fs::path& p) { ci::test::writeFileBytes(p, "language=it_IT\nunits=US\n"); },
         176},
        {"empty file", [](const fs::path& p) { ci::test::writeFileBytes(p, ""); }, 176},
        {"a folder", [](const fs::path& p) { fs::create_directory(p); }, 176},
        {"archive header alone",
         [](const fs::path& p) { ci::test::writeFileBytes(p, test::archiveHeaderBytes()); }, 176},
        {"body of a newer program",
         [](const fs::path& p)
         {
             // Starts from a complete valid body, so the one changed byte is the only reason for a
             // refusal. With a header of n bytes at 0 to n-1, index n+1 is the second byte after
             // it.
             std::string bytes = test::settingsBytes(Settings());
             bytes[test::archiveHeaderBytes().size() + 1] = 2; // class version 2
             ci::test::writeFileBytes(p, bytes);
         },
         176},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Each case needs a free path: the missing-file case expects nothing there, and
        // create_directory would fail on the regular file left by the case before it. remove_all
        // takes files, folders and missing paths alike.
        fs::remove_all(m_file);
        c.make(m_file);
        Settings settings = markedSettings();
        // Copied before the load, since load works on the object in place and may have altered it
        // by the time of the comparison.
        const Settings before = settings;
        EXPECT_EQ(settings.load(widePath(m_file)), c.status);
        expectSame(settings, before);
        EXPECT_TRUE(test::isComplete(settings));
    }
}

TEST_F(SettingsFileTest, GradientStepMovesFromGuiToSimulation)
{
    struct Case
    {
        const char* name;
        boost::any stored;
        bool withSimulationGroup;
        // True when the value must leave "gui" for "simulation". When false, it stays in "gui" and
        // "simulation" holds 0.1f, as in the text case.
        bool moves;
        float expected;
    };
    const std::vector<Case> cases{
        {"double", 0.25, true, true, 0.25f},
        {"double, no simulation group", 0.25, false, true, 0.25f},
        {"float", 0.5f, true, true, 0.5f},
        {"int", 3, true, true, 3.0f},
        {"text is no number", std::string("0.25"), true, false, 0.1f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Settings old;
        // Put in as a raw boost::any so that the stored type is exactly the one in the table:
        // double, float, int or string.
        test::group(old, "gui")["simulation_alpha_step_t"] = c.stored;
        // Without the group in the file, the load itself has to provide it before the step can be
        // looked up there.
        if (!c.withSimulationGroup)
            old.m_parameters.erase("simulation");
        ci::test::writeFileBytes(m_file, test::settingsBytes(old));

        Settings settings;
        ASSERT_EQ(settings.load(widePath(m_file)), 1);
        const boost::any& step = test::group(settings, "simulation").at("simulation_alpha_step_t");
        // The type is compared as well as the number: a double 0.25 must come back as the float
        // 0.25f, and an int 3 as 3.0f.
        EXPECT_TRUE(test::sameValue(step, c.expected)) << "stored as float";
        // A count of 0 shows that the entry was moved and not merely copied.
        EXPECT_EQ(test::group(settings, "gui").count("simulation_alpha_step_t"), c.moves ? 0u : 1u);
        EXPECT_TRUE(test::isComplete(settings));
    }
}

TEST_F(SettingsFileTest, SavedFileIsOwnerOnly)
{
    // The file already exists and is readable by group and others, so the test shows that a save
    // does not take over the permissions of the file it replaces.
    ci::test::writeFileBytes(m_file, "previous");
    fs::permissions(m_file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                fs::perms::others_read);
    ASSERT_EQ(Settings().save(widePath(m_file)), 1);
    struct stat info;
    ASSERT_EQ(::stat(m_file.c_str(), &info), 0);
    // The mask drops the file type from st_mode and keeps the permission, set-id and sticky bits,
    // so none of those may be set beyond owner read and write.
    EXPECT_EQ(info.st_mode & 07777, 0600u);
}

TEST_F(SettingsFileTest, FileThatCannotBeCreatedGives0)
{
    EXPECT_EQ(Settings().save(widePath(m_folder / "missing" / "settings.bin")), 0);
    // The save must not create the missing parent folder either.
    EXPECT_TRUE(folderEntries(m_folder.path()).empty());
}

// A save that runs out of room part-way (here a file-size limit) reports 176
// and leaves the previous file as it was. The limit applies to the whole
// process, so the save runs in a child process.
TEST_F(SettingsFileTest, SaveThatFailsPartWayKeepsThePreviousFile)
{
    const Settings previous = markedSettings();
    ASSERT_EQ(previous.save(widePath(m_file)), 1);
    const std::string previousBytes = ci::test::readFileBytes(m_file);
    // Settings must take clearly more than the 512 bytes allowed in the child, or the save there
    // could fit and succeed.
    ASSERT_GT(previousBytes.size(), 1024u);

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0)
    {
        // By default SIGXFSZ kills the process. Ignored, it lets the write fail with an error, so
        // save can return its status and WIFEXITED holds in the parent.
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{512, 512};
        // A distinct exit code, so that a limit that could not be set fails the check for 176
        // below.
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
            ::_exit(100);
        // The child leaves through _exit, which skips destructors and exit handlers. A normal
        // return would run the fixture's clean-up on the folder that the parent still reads.
        Settings larger;
        ci::set_param("company", test::group(larger, "custom_tags"), std::wstring(4096, L'x'));
        ::_exit(larger.save(widePath(m_file)));
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    // An exit status carries only the low 8 bits. 176 fits, but 4096 would arrive as 0.
    EXPECT_EQ(WEXITSTATUS(status), 176);
    EXPECT_EQ(ci::test::readFileBytes(m_file), previousBytes);
    EXPECT_EQ(folderEntries(m_folder.path()), std::vector<std::string>{"settings.bin"})
        << "no temporary left";
}

// The byte forms in which a code could leak: UTF-8 and 4-byte characters.
std::vector<std::string> byteForms(const std::wstring& code)
{
    std::string utf8;
    ci::stdString_to_UTF8(code, utf8);
    // The raw memory of the string, with an explicit length because it contains zero bytes. With
    // 4-byte characters, the 9 characters of "beta-2024" give 9 bytes of UTF-8 and 36 bytes here.
    return {utf8, std::string(reinterpret_cast<const char*>(code.data()), code.size() * sizeof(wchar_t))};
}

TEST_F(SettingsFileTest, SecretNeverWrittenOrLoggedInClear)
{
    const std::wstring code = L"correct horse \u00e9\u03a9";
    Settings settings;
    ci::set_param("enable_betas", test::group(settings, "updates"), true);
    ci::set_param("betas_password", test::group(settings, "updates"), code);
    ASSERT_EQ(settings.save(widePath(m_file)), 1);

    // A damaged file that holds the code in clear is refused without quoting it.
    std::string damaged = test::settingsBytes(settings);
    damaged.resize(damaged.size() - 3);
    ci::test::writeFileBytes(m_folder / "damaged.bin", damaged);
    Settings other;
    // This load has to come before the logs are collected, so that whatever it reports is searched
    // too.
    EXPECT_EQ(other.load(widePath(m_folder / "damaged.bin")), 176);

    const std::string fileBytes = ci::test::readFileBytes(m_file);
    const std::string logs = errorLogText() + calculationLogText();
    for (const std::string& form : byteForms(code))
    {
        EXPECT_EQ(fileBytes.find(form), std::string::npos);
        EXPECT_EQ(logs.find(form), std::string::npos);
    }

    Settings loaded;
    ASSERT_EQ(loaded.load(widePath(m_file)), 1);
    std::wstring stored;
    ASSERT_TRUE(ci::get_param("betas_password", test::group(loaded, "updates"), stored));
    EXPECT_TRUE(Settings::isSecretDigest(stored));
    EXPECT_TRUE(Settings::secretMatches(stored, Settings::secretDigest(code)));
    EXPECT_FALSE(Settings::secretMatches(stored, Settings::secretDigest(L"correct horse")));

    // Saving again keeps the digest as it is.
    ASSERT_EQ(loaded.save(widePath(m_file)), 1);
    // Equal bytes show both that the digest was not digested again and that saving the same
    // settings gives the same file.
    EXPECT_EQ(ci::test::readFileBytes(m_file), fileBytes);
}

TEST_F(SettingsFileTest, CodeInClearFromAnOlderFileIsDigestedAtTheNextSave)
{
    const std::wstring code = L"beta-2024";
    Settings old;
    ci::set_param("betas_password", test::group(old, "updates"), code);
    // settingsBytes writes the code as it stands, without the digest step of save, which is how
    // the file comes to hold it in clear.
    ci::test::writeFileBytes(m_file, test::settingsBytes(old));

    Settings settings;
    ASSERT_EQ(settings.load(widePath(m_file)), 1);
    EXPECT_TRUE(Settings::secretMatches(
        boost::any_cast<std::wstring>(test::group(settings, "updates").at("betas_password")),
        Settings::secretDigest(code)));
    ASSERT_EQ(settings.save(widePath(m_file)), 1);
    for (const std::string& form : byteForms(code))
        EXPECT_EQ(ci::test::readFileBytes(m_file).find(form), std::string::npos);
}

TEST_F(SettingsFileTest, ProjectCopyHoldsNoSecret)
{
    Settings settings;
    ci::set_param("betas_password", test::group(settings, "updates"), std::wstring(L"beta-2024"));
    ci::set_param("company", test::group(settings, "custom_tags"), std::wstring(L"ACME"));

    // Also a copy made from settings read from a body (a project) that carries a code.
    const Settings fromProject = test::settingsFromBytes(test::settingsBytes(settings));
    for (const Settings& source : {settings, fromProject})
    {
        const Settings copy = source.projectCopy();
        // The entry stays in the group with an empty text; at() would throw if the copy had
        // dropped the key.
        EXPECT_TRUE(test::sameValue(test::group(copy, "updates").at("betas_password"), std::wstring()));
        EXPECT_TRUE(test::sameValue(test::group(copy, "custom_tags").at("company"), std::wstring(L"ACME")));
        for (const std::string& form : byteForms(L"beta-2024"))
            EXPECT_EQ(test::settingsBytes(copy).find(form), std::string::npos);
    }
}

TEST(SettingsSecretTest, DigestIsPbkdf2HmacSha256)
{
    // Expected value from Python's hashlib.pbkdf2_hmac("sha256", code as UTF-8,
    // b"Veltrin application settings secret", 600000).hex().
    const std::wstring code = L"correct horse \u00e9\u03a9";
    const std::wstring digest = Settings::secretDigest(code);
    EXPECT_EQ(digest,
              L"$pbkdf2-sha256$600000$2276fe48d4f9e0594c934a09c6f6486795048c1fd8f6ca2fca9726a65e117ff8");
    EXPECT_TRUE(Settings::isSecretDigest(digest));
    // This is what lets settings that were loaded with a digest be saved repeatedly without
    // changing it.
    EXPECT_EQ(Settings::secretDigest(digest), digest) << "a digest is not digested again";
    EXPECT_EQ(Settings::secretDigest(L""), L"");

    // The first argument may be plain text or a digest, while the second is a digest in each of
    // these calls.
    EXPECT_TRUE(Settings::secretMatches(code, digest)) << "a code just typed";
    EXPECT_TRUE(Settings::secretMatches(digest, digest)) << "a stored digest";
    EXPECT_FALSE(Settings::secretMatches(L"correct horse", digest));
    EXPECT_FALSE(Settings::secretMatches(L"", digest));
    // The prefix and iteration count alone are not enough: a SHA-256 result has 64 hex digits, and
    // here there are 4.
    EXPECT_FALSE(Settings::isSecretDigest(L"$pbkdf2-sha256$600000$2276"));
    EXPECT_FALSE(Settings::isSecretDigest(code));
}

} // namespace
} // namespace Veltrin
