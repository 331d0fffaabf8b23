// The archive body of the settings: the map, then the carried record, read
// back complete and with every value of its exact type; older and damaged
// bodies; and the body inside a longer archive, as in project files.

#include "Settings.h"
#include "SettingsTestSupport.h"

#include "any_serialization/AnySerialization.h"
#include "math/vec4.h"
#include "parameter/Parameters.h"
#include "serialization/CheckedBinaryIArchive.h"

#include <boost/archive/binary_iarchive.hpp>
#include <boost/archive/binary_oarchive.hpp>
#include <boost/serialization/nvp.hpp>
#include <boost/serialization/string.hpp>
#include <boost/serialization/version.hpp>

#include <gtest/gtest.h>
#include <wx/intl.h>

#include <functional>
#include <sstream>

// Bodies as older (and newer) programs wrote them: the same layout with other
// class versions. Boost writes no class names for objects held by value, so
// these bytes are exactly those of a settings body of that version.
namespace Veltrin::test
{
// The two strings are written in member order, because that order is all that ties the bytes to
// the reader. BodyOfVersion<1> nests this type where a settings body holds its SettingsRecord, so
// the bytes carry a record of class version 0 with wide text.
struct RecordVersion0
{
    std::wstring first;
    std::wstring second;
    template <class Archive> void serialize(Archive& ar, unsigned int)
    {
        ar& first;
        ar& second;
    }
};

// Version is not used inside the struct. It makes each instantiation a type of its own, to which
// BOOST_CLASS_VERSION can attach a number. Only BodyOfVersion<1> is registered below; Boost gives
// an unregistered one version 0.
template <int Version> struct BodyOfVersion
{
    ci::ParameterMap parameters;
    RecordVersion0 record;
    template <class Archive> void serialize(Archive& ar, unsigned int)
    {
        ar& parameters;
        ar& record;
    }
};

// Settings of a newer program: class version 2.
struct SettingsVersion2
{
    ci::ParameterMap parameters;
    // This is the program's own record type, so the body differs from a current one in the class
    // version of the outer object alone.
    SettingsRecord record;
    template <class Archive> void serialize(Archive& ar, unsigned int)
    {
        ar& parameters;
        ar& record;
    }
};
} // namespace Veltrin::test

// These macros specialise a Boost template, so they stand at global scope, and they come before
// the first use that writes the types; a later specialisation would not be legal.
BOOST_CLASS_VERSION(Veltrin::test::RecordVersion0, 0)
BOOST_CLASS_VERSION(Veltrin::test::BodyOfVersion<1>, 1)
BOOST_CLASS_VERSION(Veltrin::test::SettingsVersion2, 2)

namespace Veltrin
{
namespace
{

using ci::ParameterMap;

// Gives a whole archive, header included, so the result can go straight to readWith or
// settingsFromBytes.
template <class T> std::string bytesOf(const T& object)
{
    std::ostringstream out(std::ios::out | std::ios::binary);
    {
        // The inner block ends the archive's life before the stream's bytes are taken, so nothing
        // the archive does on destruction is missed.
        boost::archive::binary_oarchive ar(out, 0);
        ar << object;
    }
    return out.str();
}

// The archive class is a parameter so that the same bytes can go through the checked reader and
// through Boost's own. An exception from the read passes on to the caller.
template <class Archive> Settings readWith(const std::string& bytes)
{
    std::istringstream in(bytes, std::ios::in | std::ios::binary);
    Archive ar(in, 0);
    Settings settings;
    ar >> settings;
    return settings;
}

class SettingsArchiveTest : public ::testing::Test
{
protected:
    // The default language and the favourite templates depend on the system language, so it is
    // fixed here to give the same defaults on every machine. GoogleTest builds a new fixture for
    // each test, which sets it anew.
    test::ScopedSystemLanguage m_language{wxLANGUAGE_ENGLISH_US};
};

// Settings with a changed value of every stored type.
Settings editedSettings()
{
    Settings s;
    ci::set_param("language", test::group(s, "localization"), std::string("fr_FR"));
    ci::set_param("grid_visible", test::group(s, "grid_and_axis"), true);
    ci::set_param("dim_d_fig", test::group(s, "width"), 7);
    // The suffix matters: 0.025 alone would be a double, while the table holds grid_size as a
    // float and the tests compare exact types.
    ci::set_param("grid_size", test::group(s, "grid_and_axis"), 0.025f);
    ci::set_param("background", test::group(s, "color"), ci::math::vec4<float>(0.25f, 0.5f, 0.75f, 0.5f));
    ci::set_param("file_name", test::group(s, "template"),
                  std::wstring(L"/h\u00f6me/t\u00e9mplate \u6a21.vt"));
    ci::set_param("company", test::group(s, "custom_tags"), std::wstring(L"\u00c5ngstr\u00f6m & S\u00f8n"));
    ci::set_param("favourite_templates", test::group(s, "print"),
                  std::vector<std::wstring>{L"/a/\u00e9.xml", L"b.xml"});
    s.m_record.m_first = "first \xc3\xa9";
    // The length is given because the text holds a NUL: 4 characters, the NUL and 3 more make 8.
    // Without it the string would end after "with".
    s.m_record.m_second = std::string("with\0nul", 8);
    return s;
}

TEST_F(SettingsArchiveTest, WrittenAndReadBackEqual)
{
    const Settings original = editedSettings();
    const std::string bytes = test::settingsBytes(original);
    // Both reads finish before the first pass of the loop, as the braced list is built first and
    // lives until the loop ends.
    for (const Settings& back : {readWith<ci::serialization::CheckedBinaryIArchive>(bytes),
                                 readWith<boost::archive::binary_iarchive>(bytes)})
    {
        EXPECT_TRUE(test::sameMap(back.m_parameters, original.m_parameters))
            << "every value keeps its value and its exact type";
        EXPECT_EQ(back.m_record, original.m_record);
    }
}

TEST_F(SettingsArchiveTest, StartsWithArchiveHeaderAndClassVersion1)
{
    const std::string bytes = test::settingsBytes(Settings());
    const std::string header = test::archiveHeaderBytes();
    // Makes sure the five bytes after the header exist before they are cut out. They are one byte
    // for the tracking flag, then the version as four bytes, lowest first: 1, 0, 0, 0. The
    // expected string needs its length because it starts with a NUL.
    ASSERT_GT(bytes.size(), header.size() + 5);
    EXPECT_EQ(bytes.compare(0, header.size(), header), 0);
    // Class information of the settings: not tracked, class version 1.
    EXPECT_EQ(bytes.substr(header.size(), 5), std::string("\0\1\0\0\0", 5));
}

TEST_F(SettingsArchiveTest, RecordOfVersion0IsReadAsUtf8AndWrittenAsVersion1)
{
    test::BodyOfVersion<1> body;
    body.parameters = Settings().m_parameters;
    // The wide characters become several bytes each in UTF-8: the three of the first string turn
    // into five bytes (c3 a9, t, c3 a9), the single one of the second into three.
    body.record = {L"\u00e9t\u00e9", L"\u4e2d"};
    const Settings read = test::settingsFromBytes(bytesOf(body));
    EXPECT_EQ(read.m_record.m_first, "\xc3\xa9t\xc3\xa9");
    EXPECT_EQ(read.m_record.m_second, "\xe4\xb8\xad");

    // Written again, the record is of version 1: the bytes are those of a
    // record written by this program.
    Settings expected;
    expected.m_parameters = read.m_parameters;
    expected.m_record = read.m_record;
    EXPECT_EQ(test::settingsBytes(read), test::settingsBytes(expected));
    EXPECT_EQ(test::settingsFromBytes(test::settingsBytes(read)).m_record, read.m_record);
}

// Stored bodies that differ from the table: reading completes them and keeps
// what was stored.
struct BodyCase
{
    const char* name;
    // Changes the map of a default Settings before it is written, so a case describes only how its
    // body departs from the defaults.
    std::function<void(ParameterMap&)> edit;
    std::function<void(const Settings&)> check;
};

TEST_F(SettingsArchiveTest, ReadingCompletesAndKeepsStoredValues)
{
    const std::vector<BodyCase> cases{
        {"a body without \"snap\" gains its six settings", [](ParameterMap& map) { map.erase("snap"); },
         [](const Settings& s)
         {
             const ParameterMap& snap = test::group(s, "snap");
             // Six snap switches plus the "__descriptor_name__" entry make 7.
             EXPECT_EQ(snap.size(), 7u);
             for (const char* bind : {"grid", "axes", "vertices", "lines", "intersections", "ortho"})
                 EXPECT_EQ(boost::any_cast<bool>(snap.at(bind)), true) << bind;
             EXPECT_EQ(boost::any_cast<std::string>(snap.at("__descriptor_name__")), "__snap__");
         }},
        {"a \"gui\" without its descriptor name gains it and keeps its values",
         [](ParameterMap& map)
         {
             // The cast to a reference edits the map inside the boost::any. A cast to a value
             // would change a copy and leave the stored body as it was.
             auto& gui = boost::any_cast<ParameterMap&>(map["gui"]);
             gui.erase("__descriptor_name__");
             // "light" is not the default, which is "dark", so finding it after the read shows
             // that completing the group did not overwrite it. The erased "fsaa" must come back
             // with its default.
             gui["color_scheme"] = std::string("light");
             gui.erase("fsaa");
         },
         [](const Settings& s)
         {
             const ParameterMap& gui = test::group(s, "gui");
             EXPECT_EQ(boost::any_cast<std::string>(gui.at("__descriptor_name__")), "__gui__");
             EXPECT_EQ(boost::any_cast<std::string>(gui.at("color_scheme")), "light");
             EXPECT_EQ(boost::any_cast<std::string>(gui.at("fsaa")), "none");
         }},
        {"a group stored as another type is replaced by its defaults",
         [](ParameterMap& map) { map["template"] = 5; },
         [](const Settings& s) { EXPECT_EQ(test::group(s, "template").size(), 6u); }},
        {"an unknown key survives",
         [](ParameterMap& map)
         {
             // One unknown key sits inside a known group and one is a whole unknown group, so both
             // levels of the map are covered.
             boost::any_cast<ParameterMap&>(map["gui"])["from_a_newer_release"] = 42;
             map["newer_group"] = ParameterMap{{"x", 1.5}};
         },
         [](const Settings& s)
         {
             EXPECT_EQ(boost::any_cast<int>(test::group(s, "gui").at("from_a_newer_release")), 42);
             EXPECT_EQ(boost::any_cast<double>(test::group(s, "newer_group").at("x")), 1.5);
             // ... and is written again.
             const Settings again = test::settingsFromBytes(test::settingsBytes(s));
             EXPECT_EQ(boost::any_cast<int>(test::group(again, "gui").at("from_a_newer_release")), 42);
         }},
        {"values outside their limits or of another type stay as stored",
         [](ParameterMap& map)
         {
             auto& width = boost::any_cast<ParameterMap&>(map["width"]);
             // 25 is above the maximum of 10 for this setting, and the 3.5 below is a double where
             // the table has an int. Reading neither clamps nor converts them.
             width["dim_d_fig"] = 25;
             width["temp_d_fig"] = 3.5;
         },
         [](const Settings& s)
         {
             EXPECT_EQ(boost::any_cast<int>(test::group(s, "width").at("dim_d_fig")), 25);
             EXPECT_EQ(boost::any_cast<double>(test::group(s, "width").at("temp_d_fig")), 3.5);
         }},
        {"favourite templates stored as narrow paths",
         [](ParameterMap& map)
         {
             boost::any_cast<ParameterMap&>(map["print"])["favourite_templates"] =
                 std::vector<std::string>{"/x/\xc3\xa9.xml"};
         },
         [](const Settings& s)
         {
             // The stored list was of narrow strings. It must come back as wide strings, with the
             // bytes c3 a9 joined into one character.
             EXPECT_TRUE(test::sameValue(test::group(s, "print").at("favourite_templates"),
                                         std::vector<std::wstring>{L"/x/\u00e9.xml"}));
         }},
        {"text that is not UTF-8 stays as it was read",
         [](ParameterMap& map)
         { boost::any_cast<ParameterMap&>(map["custom_tags"])["company"] = std::string("\xff\xfe"); },
         [](const Settings& s)
         {
             // The byte ff never occurs in UTF-8, so there is no wide text to convert to; the
             // value keeps both its bytes and its narrow type.
             EXPECT_TRUE(
                 test::sameValue(test::group(s, "custom_tags").at("company"), std::string("\xff\xfe")));
             std::wstring company = L"unchanged";
             EXPECT_TRUE(ci::get_param("company", test::group(s, "custom_tags"), company));
         }},
    };
    for (const BodyCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Each case starts from fresh defaults, so the edit of one cannot reach the next.
        Settings stored;
        c.edit(stored.m_parameters);
        const Settings read = test::settingsFromBytes(test::settingsBytes(stored));
        EXPECT_TRUE(test::isComplete(read));
        c.check(read);
    }
}

TEST_F(SettingsArchiveTest, NewerClassVersionIsObsoleteSoftware)
{
    test::SettingsVersion2 newer;
    // The values differ from the defaults, so a read that filled the map before it threw would
    // show up in the comparison at the end.
    newer.parameters = editedSettings().m_parameters;
    const std::string bytes = bytesOf(newer);
    for (int archive = 0; archive < 2; ++archive)
    {
        // Each pass needs its own stream, since a failed read leaves the stream somewhere inside
        // the body.
        std::istringstream in(bytes, std::ios::in | std::ios::binary);
        Settings settings;
        const Settings before = settings;
        try
        {
            if (archive == 0)
            {
                ci::serialization::CheckedBinaryIArchive ar(in, 0);
                ar >> settings;
            }
            else
            {
                boost::archive::binary_iarchive ar(in, 0);
                ar >> settings;
            }
            // Reached only if the read did not throw. Boost's archive_exception is not a
            // std::runtime_error, so it would not pass for the expected error either.
            ADD_FAILURE() << "a body of class version 2 was read";
        }
        catch (const std::runtime_error& error)
        {
            EXPECT_STREQ(error.what(), "Obsolete software");
        }
        EXPECT_TRUE(test::sameMap(settings.m_parameters, before.m_parameters)) << "nothing was read";
    }
}

// In a project file the settings body is followed by the project's next
// member ("report_params"): reading the body must leave the archive exactly
// behind it.
TEST_F(SettingsArchiveTest, MemberAfterTheBodyReadsCorrectly)
{
    const Settings settings = editedSettings();
    const ParameterMap reportParams{{"title", std::string("Report")}, {"pages", 3}};
    std::ostringstream out(std::ios::out | std::ios::binary);
    {
        boost::archive::binary_oarchive ar(out, 0);
        // A binary archive does not store these names, which is why the values can be read back
        // below without them.
        ar << boost::serialization::make_nvp("application_settings", settings);
        ar << boost::serialization::make_nvp("report_params", reportParams);
        const std::string tail = "end";
        ar << boost::serialization::make_nvp("tail", tail);
    }

    std::istringstream in(out.str(), std::ios::in | std::ios::binary);
    ci::serialization::CheckedBinaryIArchive ar(in, 0);
    Settings read;
    ParameterMap readParams;
    std::string tail;
    // The order must be that of writing. Each read starts where the one before stopped, so a
    // settings body read one byte short would spoil both values after it.
    ar >> read >> readParams >> tail;
    EXPECT_EQ(read.m_record, settings.m_record);
    EXPECT_TRUE(test::sameMap(read.m_parameters, settings.m_parameters));
    EXPECT_TRUE(test::sameMap(readParams, reportParams));
    EXPECT_EQ(tail, "end");
}

} // namespace
} // namespace Veltrin
