// The archive form of a camera view: version 5 as written, the older versions
// (0 to 3 with angles, 4 without a rotation centre) built by hand with the
// layout they had, and damaged bytes through the checked archive.

#include "CameraViewSerialization.h"

#include "RecordArchiveTestSupport.h"

#include <boost/archive/xml_oarchive.hpp>
#include <boost/serialization/nvp.hpp>
#include <boost/serialization/version.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace camera_view_archive_test
{

using Veltrin::CameraView;
using Quat = ci::math::quat<double>;
using Vec3 = ci::math::vec3<double>;

// A camera view as a program that wrote class version V stored it.
template <int V> struct StoredView
{
    // These defaults differ from the values of targetView(), so a field that a load skips keeps
    // the target's value and fails the comparison.
    Vec3 center{1.0, -2.0, 3.5};
    double zoom = 2.5;
    double zAngle = 0.3;
    double theta = 0.7;
    double theta2 = -0.4;
    double roll = 1.1;
    // The real part comes first. Four squares of 0.25 add up to 1, so this is already a unit
    // quaternion.
    Quat q{0.5, 0.5, -0.5, 0.5};
    Vec3 rotationCenter{-6.0, 0.25, 4.0};
    bool is3D = true;
    double interpolationTime = 650.0;

    // The layout follows the template argument V, not the version passed in, because these types
    // are only written. For V = 2 the record holds center, zoom, z_angle, theta, theta2, 3d and
    // interpolation_time; V = 0 and V = 1 give the same fields.
    template <class Archive> void serialize(Archive& ar, unsigned int /*version*/)
    {
        using boost::serialization::make_nvp;
        ar& make_nvp("center", center);
        ar& make_nvp("zoom", zoom);
        if (V <= 3)
        {
            ar& make_nvp("z_angle", zAngle);
            ar& make_nvp("theta", theta);
            if (V >= 2)
                ar& make_nvp("theta2", theta2);
            if (V >= 3)
                ar& make_nvp("roll", roll);
        }
        else
        {
            ar& make_nvp("q", q);
        }
        // Only version 5 and up carry the rotation centre, and it sits between the rotation and
        // the 3D flag. In a binary record a field out of place would shift all that follows it.
        if (V >= 5)
            ar& make_nvp("rotation_center", rotationCenter);
        ar& make_nvp("3d", is3D);
        ar& make_nvp("interpolation_time", interpolationTime);
    }
};

} // namespace camera_view_archive_test

// Each instantiation needs its own line, because the macro specialises for one concrete type. An
// instantiation without one would be stored as version 0 whatever its V. Version 6 stands for a
// record newer than the 5 that the program writes.
BOOST_CLASS_VERSION(camera_view_archive_test::StoredView<0>, 0)
BOOST_CLASS_VERSION(camera_view_archive_test::StoredView<1>, 1)
BOOST_CLASS_VERSION(camera_view_archive_test::StoredView<2>, 2)
BOOST_CLASS_VERSION(camera_view_archive_test::StoredView<3>, 3)
BOOST_CLASS_VERSION(camera_view_archive_test::StoredView<4>, 4)
BOOST_CLASS_VERSION(camera_view_archive_test::StoredView<5>, 5)
BOOST_CLASS_VERSION(camera_view_archive_test::StoredView<6>, 6)

namespace camera_view_archive_test
{
namespace
{

using Veltrin::test::loadRecord;
using Veltrin::test::saveRecord;

// A view unlike every stored one, to see what a load changes.
CameraView targetView()
{
    // The arguments are centre, zoom, z angle, theta, theta2, roll, rotation centre and the 3D
    // flag. The flag is false here and true in the stored views.
    CameraView view(Vec3(7.0, 8.0, 9.0), 0.125, 0.5, -1.0, 0.0, 0.0, Vec3(70.0, 80.0, 90.0), false);
    view.interpolationTime = 42.0;
    return view;
}

CameraView sampleView()
{
    // The values are chosen to expose lost precision or sign: a tiny 1e-300, a large 1e12, and a
    // -0.0 that compares equal to 0.0 but differs in the saved bytes.
    CameraView view(Vec3(-1.5, 1e-300, 12345.678), 3.75, 0.2, -1.3, 0.6, 2.9, Vec3(0.5, -0.0, 1e12), true);
    view.interpolationTime = 1500.0;
    return view;
}

// Returns the message of a refused load, or an empty string when the load succeeded. Only
// runtime_error is caught; Boost's own archive_exception does not derive from it, so one that got
// through would leave this function and fail the test.
std::string errorText(const std::string& bytes, CameraView& view)
{
    try
    {
        loadRecord(bytes, view);
    }
    catch (const std::runtime_error& e)
    {
        return e.what();
    }
    return "";
}

TEST(CameraViewArchiveTest, WritesVersion5WithItsSixKeysInOrder)
{
    std::ostringstream out;
    {
        // The inner block ends the archive's life before the text is read, because the XML archive
        // writes its closing tag in its destructor.
        boost::archive::xml_oarchive archive(out);
        const CameraView view = sampleView();
        archive << boost::serialization::make_nvp("view", view);
    }
    const std::string xml = out.str();
    EXPECT_TRUE(std::regex_search(xml, std::regex("<view [^>]*version=\"5\""))) << xml;

    std::vector<std::string> tags;
    // Matches opening tags only: a closing tag has a slash after the bracket, and the XML
    // declaration and doctype have other characters there. Digits are allowed so that the key 3d
    // is found.
    const std::regex tag("<([A-Za-z0-9_]+)");
    for (auto it = std::sregex_iterator(xml.begin(), xml.end(), tag); it != std::sregex_iterator(); ++it)
        tags.push_back((*it)[1]);
    // The quaternion is written as x, y, z, w although its constructor takes w first, so the order
    // in the archive must not be inferred from the constructor.
    EXPECT_EQ(tags, (std::vector<std::string>{"boost_serialization", "view", "center", "x", "y", "z", "zoom",
                                              "q", "x", "y", "z", "w", "rotation_center", "x", "y", "z", "3d",
                                              "interpolation_time"}));
}

TEST(CameraViewArchiveTest, SaveLoadSaveIsByteIdentical)
{
    // The target starts out different in every field that is compared, so equal bytes after the
    // second save show that the load really set them.
    const std::string bytes = saveRecord(sampleView());
    CameraView loaded = targetView();
    loadRecord(bytes, loaded);
    EXPECT_EQ(saveRecord(loaded), bytes);
    EXPECT_EQ(loaded.center, sampleView().center);
    EXPECT_EQ(loaded.q, sampleView().q);
    EXPECT_EQ(loaded.rotationCenter, sampleView().rotationCenter);
    EXPECT_TRUE(loaded.is3D);
    EXPECT_EQ(loaded.interpolationTime, 1500.0);

    // The plain Boost archive must read the same bytes, so the record does not depend on the
    // default reader of loadRecord.
    CameraView plain = targetView();
    loadRecord<boost::archive::binary_iarchive>(bytes, plain);
    EXPECT_EQ(saveRecord(plain), bytes);
}

// The hand-built version-5 record is the layout the program writes.
TEST(CameraViewArchiveTest, AHandBuiltVersion5IsWhatTheProgramWrites)
{
    StoredView<5> stored;
    CameraView view = targetView();
    loadRecord(saveRecord(stored), view);
    EXPECT_EQ(view.center, stored.center);
    EXPECT_EQ(view.zoom, stored.zoom);
    EXPECT_EQ(view.q, stored.q);
    EXPECT_EQ(view.rotationCenter, stored.rotationCenter);
    EXPECT_EQ(view.is3D, stored.is3D);
    EXPECT_EQ(view.interpolationTime, stored.interpolationTime);
    EXPECT_EQ(saveRecord(view), saveRecord(stored));
}

// Loads a record of version V over the target view. The two parameters are the angles that the
// load has to assume: the stored ones where V has them, zero where it does not.
template <int V> void expectOlderVersion(double theta2, double roll)
{
    const StoredView<V> stored;
    CameraView view = targetView();
    loadRecord(saveRecord(stored), view);
    const std::string what = "version " + std::to_string(V);
    EXPECT_EQ(view.center, stored.center) << what;
    EXPECT_EQ(view.zoom, stored.zoom) << what;
    // For versions with angles, the expected rotation comes from the constructor, whose other
    // arguments do not matter for q. The comparison is exact, so loading must compute the rotation
    // just as the constructor does. From version 4 on, q itself is stored.
    const Quat expected =
        V <= 3 ? CameraView(Vec3(), 1.0, stored.zAngle, stored.theta, theta2, roll, Vec3(), true).q
               : stored.q;
    EXPECT_EQ(view.q, expected) << what;
    EXPECT_EQ(view.rotationCenter, targetView().rotationCenter) << what << ": no rotation centre was stored";
    EXPECT_EQ(view.is3D, stored.is3D) << what;
    EXPECT_EQ(view.interpolationTime, stored.interpolationTime) << what;
}

TEST(CameraViewArchiveTest, OlderVersionsLoadAsTheyWereStored)
{
    // Used only for its default angles, theta2 = -0.4 and roll = 1.1, which all StoredView
    // instantiations share.
    const StoredView<3> angles;
    expectOlderVersion<0>(0.0, 0.0);
    expectOlderVersion<1>(0.0, 0.0); // the z angle and theta only
    expectOlderVersion<2>(angles.theta2, 0.0);
    expectOlderVersion<3>(angles.theta2, angles.roll);
    expectOlderVersion<4>(0.0, 0.0); // q as stored, the rotation centre kept
}

TEST(CameraViewArchiveTest, ANewerVersionIsObsoleteSoftware)
{
    CameraView view = targetView();
    EXPECT_EQ(errorText(saveRecord(StoredView<6>()), view), "Obsolete software");
    // The refusal must come before anything is written to the view, so its saved form still equals
    // that of a fresh target.
    EXPECT_EQ(saveRecord(view), saveRecord(targetView()));
}

TEST(CameraViewArchiveTest, NonFiniteNumbersAreRefusedAndLeaveTheView)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Each case spoils a single number and leaves the others finite, so the refusal can only be
    // due to that one.
    std::vector<std::pair<const char*, std::string>> cases;
    {
        StoredView<5> s;
        s.zoom = nan;
        cases.emplace_back("NaN zoom", saveRecord(s));
    }
    {
        StoredView<5> s;
        s.center.y = -inf;
        cases.emplace_back("infinite centre", saveRecord(s));
    }
    {
        StoredView<5> s;
        s.q.w = nan;
        cases.emplace_back("NaN quaternion", saveRecord(s));
    }
    {
        StoredView<5> s;
        s.rotationCenter.z = inf;
        cases.emplace_back("infinite rotation centre", saveRecord(s));
    }
    {
        StoredView<5> s;
        s.interpolationTime = nan;
        cases.emplace_back("NaN interpolation time", saveRecord(s));
    }
    {
        // The angles of old versions are turned into a quaternion on loading, so they need a case
        // of their own beside the quaternion of version 5.
        StoredView<1> s;
        s.theta = inf;
        cases.emplace_back("infinite angle of version 1", saveRecord(s));
    }
    for (const auto& [what, bytes] : cases)
    {
        CameraView view = targetView();
        EXPECT_EQ(errorText(bytes, view), "Unsupported file format") << what;
        EXPECT_EQ(saveRecord(view), saveRecord(targetView())) << what;
    }
}

// Every truncation fails with one of the two texts; every single-bit flip
// either fails so or loads a finite view that saves and loads again. A
// failure leaves the view as it was.
TEST(CameraViewArchiveTest, DamagedBytesFailCleanly)
{
    const std::string good = saveRecord(sampleView());
    const std::string untouched = saveRecord(targetView());
    // Comparing the saved bytes covers all stored fields at once. A load that succeeded gives an
    // empty text and so does not count as a clean failure.
    const auto failedCleanly = [&untouched](const std::string& text, const CameraView& view)
    {
        return (text == "Unsupported file format" || text == "Obsolete software") &&
               saveRecord(view) == untouched;
    };

    for (std::size_t length = 0; length < good.size(); ++length)
    {
        CameraView view = targetView();
        const std::string text = errorText(good.substr(0, length), view);
        EXPECT_TRUE(failedCleanly(text, view)) << "truncated to " << length << ": " << text;
    }

    int loaded = 0;
    for (std::size_t bit = 0; bit < good.size() * 8; ++bit)
    {
        std::string damaged = good;
        // Bit 13, for example, lies in byte 1 and flips the mask 1 << 5 = 32. The exclusive or is
        // computed as int, hence the cast back to char.
        damaged[bit / 8] = static_cast<char>(damaged[bit / 8] ^ (1 << (bit % 8)));
        CameraView view = targetView();
        const std::string text = errorText(damaged, view);
        if (!text.empty())
        {
            EXPECT_TRUE(failedCleanly(text, view)) << "bit " << bit << ": " << text;
            continue;
        }
        ++loaded;
        EXPECT_TRUE(std::isfinite(view.zoom) && std::isfinite(view.q.w) && std::isfinite(view.q.x) &&
                    std::isfinite(view.q.y) && std::isfinite(view.q.z) && std::isfinite(view.center.x) &&
                    std::isfinite(view.rotationCenter.z) && std::isfinite(view.interpolationTime))
            << bit;
        // A damaged number that is still finite is accepted as data. What was loaded then has to
        // survive another save and load unchanged.
        const std::string again = saveRecord(view);
        CameraView reloaded = targetView();
        loadRecord(again, reloaded);
        EXPECT_EQ(saveRecord(reloaded), again) << bit;
    }
    // Without this count the loop would also pass if every flip were refused, and the branch for
    // loaded views would go untested.
    EXPECT_GT(loaded, 0) << "flips inside the numbers load as other numbers";
}

} // namespace
} // namespace camera_view_archive_test
