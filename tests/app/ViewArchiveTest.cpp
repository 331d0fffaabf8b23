// The archive form of a saved view: version 8 as written, the older versions
// 0 to 7 built by hand with the rows they had, the id counter, and damaged
// records through the checked archive.

#include "ViewArchive.h"

#include "CameraViewSerialization.h"
#include "LabelArchive.h"
#include "LabelGUIManager.h"
#include "OrderedLabelArchive.h"

#include "RecordArchiveTestSupport.h"

#include "algorithm_validator/DictionaryAlgorithmValidator.h"
#include "any_serialization/AnySerialization.h"
#include "parameter/ParameterComparison.h"
#include "serialization/shared_ptr.h"

#include <boost/make_shared.hpp>
#include <boost/serialization/map.hpp>
#include <boost/serialization/nvp.hpp>
#include <boost/serialization/tracking.hpp>
#include <boost/serialization/vector.hpp>
#include <boost/serialization/version.hpp>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <limits>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace view_archive_test
{

using Veltrin::CameraView;
using Veltrin::OrderedLabel;
using Veltrin::View;
using OrderedLabels = View::OrderedLabels;
using Vec3 = ci::math::vec3<double>;

// A saved view as a program that wrote class version V stored it.
template <int V> struct StoredView
{
    // The values differ from what a view has when a row is missing, such as 50 against a step of
    // -1, so a test can tell a loaded value from a default.
    CameraView camera{Vec3(1.0, 2.0, 3.0), 4.0, 0.1, 0.2, 0.3, 0.4, Vec3(-1.0, -2.0, -3.0), true};
    ci::ParameterMap parameters{{"name", std::wstring(L"Stored")}, {"duration", 7.5f}};
    std::vector<bool> layers{true, false, true};
    std::uint32_t simulation = 2;
    std::int32_t dynamicStep = 50;
    std::int32_t numDynamicSteps = 80;
    std::int32_t viewMode = 7;
    float alphaValue = 0.5f;
    std::int32_t alphaMode = 2;
    ci::ParameterMap rendering{{"isotherms", 12}};
    bool expanded = true;
    std::int32_t id = 5;
    std::int32_t section = 3;
    float scroll = 42.0f;
    OrderedLabels ordered;

    // Writes the rows that class version V had, in their order. Binary archives do not store the
    // names, so order and type alone decide how the bytes are read back. Version 1 gets the same
    // rows as 0, and 9 the same as 8; those differ just in the stored version number.
    template <class Archive> void serialize(Archive& ar, unsigned int /*version*/)
    {
        using boost::serialization::make_nvp;
        ar& make_nvp("camera_manager_view", camera);
        ar& make_nvp("parameters", parameters);
        ar& make_nvp("label_layers_visibility", layers);
        ar& make_nvp("simulation", simulation);
        if (V >= 2)
            ar& make_nvp("dynamic_step", dynamicStep);
        if (V >= 4)
            ar& make_nvp("num_dynamic_steps", numDynamicSteps);
        ar& make_nvp("view_mode", viewMode);
        ar& make_nvp("alpha_value", alphaValue);
        ar& make_nvp("alpha_mode", alphaMode);
        ar& make_nvp("rendering_settings", rendering);
        if (V >= 3)
            ar& make_nvp("viewport_expanded", expanded);
        if (V >= 5)
            ar& make_nvp("id", id);
        if (V >= 6)
            ar& make_nvp("section", section);
        if (V >= 7)
            ar& make_nvp("left_panel_scroll", scroll);
        if (V >= 8)
            ar& make_nvp("ordered_labels", ordered);
    }
};

} // namespace view_archive_test

// The macros open Boost's own namespace, so they have to stand at global scope, and before
// anything saves a StoredView; otherwise the default version 0 would be used.
BOOST_CLASS_VERSION(view_archive_test::StoredView<0>, 0)
BOOST_CLASS_VERSION(view_archive_test::StoredView<1>, 1)
BOOST_CLASS_VERSION(view_archive_test::StoredView<2>, 2)
BOOST_CLASS_VERSION(view_archive_test::StoredView<3>, 3)
BOOST_CLASS_VERSION(view_archive_test::StoredView<4>, 4)
BOOST_CLASS_VERSION(view_archive_test::StoredView<5>, 5)
BOOST_CLASS_VERSION(view_archive_test::StoredView<6>, 6)
BOOST_CLASS_VERSION(view_archive_test::StoredView<7>, 7)
BOOST_CLASS_VERSION(view_archive_test::StoredView<8>, 8)
BOOST_CLASS_VERSION(view_archive_test::StoredView<9>, 9)
// As the views, which the program also stores through pointers.
BOOST_CLASS_TRACKING(view_archive_test::StoredView<8>, boost::serialization::track_always)

namespace view_archive_test
{
namespace
{

using Veltrin::test::loadRecord;
using Veltrin::test::saveRecord;
using LabelPtr = boost::shared_ptr<Veltrin::LabelValidator>;

// Two labels made by the editor, and a view whose three ordered labels show
// them (the first and the third the same label), with a chain of two links.
struct Fixture
{
    boost::shared_ptr<ci::DictionaryAlgorithmValidator> dictionary =
        boost::make_shared<ci::DictionaryAlgorithmValidator>("dictionary");
    View view;

    Fixture()
    {
        Veltrin::LabelGUIManager editor({}, {}, {}, dictionary, {}, 40);
        // Clones, connected to nothing: the record holds no dictionary to keep alive.
        const LabelPtr screen = editor.createLabel("__screen__", false)->clone();
        const LabelPtr world = editor.createLabel("__world__", false)->clone();
        auto a = boost::make_shared<OrderedLabel>();
        a->label = screen;
        a->position = 0.1f;
        auto b = boost::make_shared<OrderedLabel>();
        b->label = world;
        // The chain runs through prevOrderedLabel: c follows b and b follows a. The map holds the
        // same objects, so the archive has to restore the links as well as the entries.
        b->prevOrderedLabel = a;
        b->position = 0.3f;
        b->newPosition = 0.35f;
        b->size = 0.05f;
        auto c = boost::make_shared<OrderedLabel>();
        c->label = screen;
        c->prevOrderedLabel = b;
        c->position = 0.3f;
        view.m_orderedLabels.emplace(0.1f, a);
        view.m_orderedLabels.emplace(0.3f, b);
        // The map accepts a second entry with key 0.3, and equal keys keep the order of insertion,
        // so b stays before c.
        view.m_orderedLabels.emplace(0.3f, c);

        static_cast<CameraView&>(view) =
            CameraView(Vec3(1.5, -2.0, 0.25), 3.5, 0.3, 0.7, -0.2, 1.1, Vec3(0.5, 0.5, 0.5), true);
        view.interpolationTime = 1200.0;
        Veltrin::ViewSettings& s = view.m_viewSettings;
        // The last letter does not fit in 8 bits, so a narrowing conversion on the way would
        // change the name.
        s.setName(L"Fa\u00e7ade \u03bb");
        // The cast to a reference changes the map stored inside the any; a cast by value would
        // change a copy.
        boost::any_cast<ci::ParameterMap&>(s.m_parameters.at("report"))["active"] = true;
        s.m_labelLayersVisibility = {true, false};
        s.m_uiSimulation = 3;
        s.m_iDynamicStep = 12;
        s.m_iNumDynamicSteps = 48;
        s.m_iSection = 2;
        s.m_viewMode = Veltrin::ViewIsotherms;
        s.m_fAlphaValue = 0.625f;
        s.m_alphaMode = Veltrin::AlphaEqual;
        s.m_renderingSettings = {{"isotherms_count", 20}, {"smooth", true}};
        s.m_bViewportExpanded = true;
        s.m_fLeftPanelScroll = 33.0f;
    }
};

// Gives an empty string after a successful load. Just std::runtime_error is caught: Boost's
// archive_exception derives directly from std::exception, so one that reached this point would
// leave the function and fail the test.
std::string errorText(const std::string& bytes, View& view)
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

// The counter set for a test and lifted again past every id handed out before it.
class CounterAt
{
public:
    explicit CounterAt(std::int32_t value) : m_before(View::m_iGlobalIDCount.load())
    {
        View::m_iGlobalIDCount = value;
    }
    // Puts the earlier value back only if the counter is now lower, because views made before may
    // still hold ids up to it. Lowered from 500 to 11, it returns to 500; had it risen to 600, it
    // would stay there.
    ~CounterAt()
    {
        if (View::m_iGlobalIDCount.load() < m_before)
            View::m_iGlobalIDCount = m_before;
    }

private:
    std::int32_t m_before;
};

TEST(ViewArchiveTest, AViewWithEveryMemberRoundTripsByteForByte)
{
    const Fixture fixture;
    const std::string bytes = saveRecord(fixture.view);
    View loaded;
    loadRecord(bytes, loaded);
    // Comparing the bytes also covers members that are not looked at one by one below.
    EXPECT_TRUE(saveRecord(loaded) == bytes);

    EXPECT_EQ(loaded.center, fixture.view.center);
    EXPECT_EQ(loaded.q, fixture.view.q);
    EXPECT_TRUE(loaded.is3D);
    EXPECT_EQ(loaded.interpolationTime, 1200.0);
    const Veltrin::ViewSettings& s = loaded.m_viewSettings;
    std::wstring name;
    ASSERT_TRUE(s.getName(name));
    EXPECT_EQ(name, L"Fa\u00e7ade \u03bb");
    EXPECT_EQ(s.m_parameters.at("name").type(), typeid(std::wstring)) << "wide again after loading";
    EXPECT_TRUE(loaded.report());
    EXPECT_EQ(s.m_labelLayersVisibility, (std::vector<bool>{true, false}));
    EXPECT_EQ(s.m_uiSimulation, 3u);
    EXPECT_EQ(s.m_iDynamicStep, 12);
    EXPECT_EQ(s.m_iNumDynamicSteps, 48);
    EXPECT_EQ(s.m_iSection, 2);
    EXPECT_EQ(s.m_viewMode, Veltrin::ViewIsotherms);
    EXPECT_EQ(s.m_fAlphaValue, 0.625f);
    EXPECT_EQ(s.m_alphaMode, Veltrin::AlphaEqual);
    EXPECT_TRUE(
        ci::sameParameterMaps(s.m_renderingSettings, fixture.view.m_viewSettings.m_renderingSettings));
    EXPECT_TRUE(s.m_bViewportExpanded);
    EXPECT_EQ(s.m_fLeftPanelScroll, 33.0f);
    EXPECT_EQ(loaded.m_iID, fixture.view.m_iID);

    // Three entries in their stored order, the shared label one object, the chain kept.
    ASSERT_EQ(loaded.m_orderedLabels.size(), 3u);
    auto it = loaded.m_orderedLabels.begin();
    const auto a = (it++)->second;
    const auto b = (it++)->second;
    const auto c = it->second;
    // These compare pointers, so they prove that loading rebuilt the links between the very
    // objects held by the map, not equal copies.
    EXPECT_EQ(b->prevOrderedLabel, a);
    EXPECT_EQ(c->prevOrderedLabel, b);
    EXPECT_EQ(b->newPosition, 0.35f);
    ASSERT_TRUE(a->label);
    EXPECT_EQ(a->label, c->label);
    EXPECT_NE(a->label, b->label);

    View plain;
    loadRecord<boost::archive::binary_iarchive>(bytes, plain);
    EXPECT_TRUE(saveRecord(plain) == bytes);
}

TEST(ViewArchiveTest, TheRowsAreThoseOfAHandBuiltVersion8)
{
    StoredView<8> stored;
    View view;
    // The class header is part of the bytes, so StoredView<8> needs the version and the tracking
    // given to it above to match the real view.
    loadRecord(saveRecord(stored), view);
    EXPECT_TRUE(saveRecord(view) == saveRecord(stored)) << "the same rows in the same order";
}

template <int V> void expectOlderVersion()
{
    const StoredView<V> stored;
    View view;
    const View fresh(true);
    // Records before version 5 hold no id, so the view has to keep the one it drew when it was
    // constructed.
    const std::int32_t drawn = view.m_iID;
    loadRecord(saveRecord(stored), view);
    const Veltrin::ViewSettings& s = view.m_viewSettings;
    const std::string what = "version " + std::to_string(V);
    EXPECT_EQ(view.center, stored.camera.center) << what;
    EXPECT_EQ(s.m_labelLayersVisibility, stored.layers) << what;
    EXPECT_EQ(s.m_uiSimulation, stored.simulation) << what;
    EXPECT_EQ(s.m_viewMode, stored.viewMode) << what;
    EXPECT_EQ(s.m_fAlphaValue, stored.alphaValue) << what;
    EXPECT_EQ(s.m_alphaMode, stored.alphaMode) << what;
    EXPECT_EQ(s.getDuration(), 7.5) << what;
    // Each condition names the first version with the row, followed by the value a view has
    // without it. For version 3 the step is 50 and the viewport expanded, but the step count and
    // the section stay 0.
    EXPECT_EQ(s.m_iDynamicStep, V >= 2 ? stored.dynamicStep : -1) << what;
    EXPECT_EQ(s.m_iNumDynamicSteps, V >= 4 ? stored.numDynamicSteps : 0) << what;
    EXPECT_EQ(s.m_bViewportExpanded, V >= 3) << what;
    EXPECT_EQ(view.m_iID, V >= 5 ? stored.id : drawn) << what;
    EXPECT_EQ(s.m_iSection, V >= 6 ? stored.section : 0) << what;
    EXPECT_EQ(s.m_fLeftPanelScroll, V >= 7 ? stored.scroll : 0.0f) << what;
    EXPECT_TRUE(view.m_orderedLabels.empty()) << what;
    (void)fresh;
}

TEST(ViewArchiveTest, OlderVersionsKeepTheirOwnValuesForTheRowsTheyLack)
{
    expectOlderVersion<0>();
    expectOlderVersion<1>();
    expectOlderVersion<2>();
    expectOlderVersion<3>();
    expectOlderVersion<4>();
    expectOlderVersion<5>();
    expectOlderVersion<6>();
    expectOlderVersion<7>();

    // A version-2 view without a step count: 50 of 200 steps.
    View view;
    loadRecord(saveRecord(StoredView<2>()), view);
    // The count stays 0 after such a load, and getRationalDynamicStep() treats that as 200 steps:
    // 50 / 200 = 0.25.
    EXPECT_EQ(view.m_viewSettings.getRationalDynamicStep(), 0.25f);
}

TEST(ViewArchiveTest, ALoadedIDLiftsTheCounterButNeverLowersIt)
{
    const CounterAt counter(10);
    StoredView<8> stored;
    stored.id = 41;
    View high(true);
    loadRecord(saveRecord(stored), high);
    EXPECT_EQ(high.m_iID, 41);
    EXPECT_EQ(View::m_iGlobalIDCount.load(), 42);

    View::m_iGlobalIDCount = 10;
    stored.id = 3;
    // View(true) draws no id; otherwise the counter could not still be 10 after the load.
    View low(true);
    loadRecord(saveRecord(stored), low);
    EXPECT_EQ(low.m_iID, 3);
    EXPECT_EQ(View::m_iGlobalIDCount.load(), 10);

    // Id 10 is the one the counter would hand out next, so leaving the counter at 10 would give
    // the same id to two views.
    stored.id = 10;
    loadRecord(saveRecord(stored), low);
    EXPECT_EQ(View::m_iGlobalIDCount.load(), 11) << "an id equal to the counter lifts it";
}

TEST(ViewArchiveTest, RefusedRecordsLeaveTheViewAsItWas)
{
    const Fixture fixture;
    StoredView<8> overflowing;
    // No next id would fit in 32 bits after this one, so the record must be refused rather than
    // lift the counter past the range.
    overflowing.id = std::numeric_limits<std::int32_t>::max();

    // A chain of ordered labels that comes back to itself.
    StoredView<8> cyclic;
    auto a = boost::make_shared<OrderedLabel>();
    auto b = boost::make_shared<OrderedLabel>();
    a->prevOrderedLabel = b;
    b->prevOrderedLabel = a;
    cyclic.ordered.emplace(0.0f, a);
    // Saving ends despite the cycle because the archive writes a tracked object once and then
    // refers to it by number. The bytes are taken before the link is cut.
    const std::string cyclicBytes = saveRecord(cyclic);
    // Cuts the cycle of shared pointers, which would otherwise keep both labels alive for good.
    a->prevOrderedLabel.reset();
    StoredView<8> selfLinked;
    auto c = boost::make_shared<OrderedLabel>();
    c->prevOrderedLabel = c;
    selfLinked.ordered.emplace(1.0f, c);
    const std::string selfBytes = saveRecord(selfLinked);
    c->prevOrderedLabel.reset();

    struct Case
    {
        const char* what;
        std::string bytes;
        const char* error;
    };
    const std::int32_t counter = View::m_iGlobalIDCount.load();
    // A class version above 8 means that the program is too old for the record; impossible
    // contents in a known version are reported as an unsupported format.
    const Case cases[] = {
        {"version 9", saveRecord(StoredView<9>()), "Obsolete software"},
        {"the largest id", saveRecord(overflowing), "Unsupported file format"},
        {"a cycle of two", cyclicBytes, "Unsupported file format"},
        {"a label after itself", selfBytes, "Unsupported file format"},
    };
    for (const Case& c : cases)
    {
        View view;
        view = fixture.view;
        // Taken from this copy, so the comparison does not depend on what the assignment carried
        // over. A load that fails halfway must not leave some members changed.
        const std::string before = saveRecord(view);
        EXPECT_EQ(errorText(c.bytes, view), c.error) << c.what;
        EXPECT_TRUE(saveRecord(view) == before) << c.what;
    }
    EXPECT_LT(View::m_iGlobalIDCount.load(), std::numeric_limits<std::int32_t>::max() - 1);
    (void)counter;
}

TEST(ViewArchiveTest, DamagedBytesGiveOnlyTheCleanErrors)
{
    const Fixture fixture;
    const std::string bytes = saveRecord(fixture.view);
    // The fixed seed and the generator's standardised sequence repeat the same damage in each run,
    // so a failure can be reproduced.
    std::mt19937 random(183);
    int refused = 0;
    const auto attempt = [&](const std::string& damaged, const std::string& what)
    {
        View view;
        view = fixture.view;
        const std::string error = errorText(damaged, view);
        // Damage inside a plain value, such as a flipped bit in a number, can leave a readable
        // record, so a load without an error is allowed.
        if (error.empty())
        {
            // Whatever loaded must save again and load again.
            const std::string again = saveRecord(view);
            View reloaded;
            EXPECT_EQ(errorText(again, reloaded), "") << what;
            return;
        }
        ++refused;
        EXPECT_TRUE(error == "Unsupported file format" || error == "Obsolete software")
            << what << ": " << error;
    };
    // Starts with an empty record and takes each third length below the full size, so the intact
    // record is not tried.
    for (std::size_t cut = 0; cut < bytes.size(); cut += 3)
        attempt(bytes.substr(0, cut), "cut at " + std::to_string(cut));
    for (int i = 0; i < 400; ++i)
    {
        std::string damaged = bytes;
        const std::size_t at = random() % damaged.size();
        // The mask has exactly one bit set, from 1 to 128, so the byte always changes.
        damaged[at] = static_cast<char>(damaged[at] ^ (1 << (random() % 8)));
        attempt(damaged, "bit flipped at " + std::to_string(at));
    }
    EXPECT_GT(refused, 0);
}

// Projects load on task threads while the GUI thread creates views: every id handed out stays
// unique, and the loaded ids still lift the counter.
TEST(ViewArchiveTest, TheCounterStaysUniqueWhileThreadsLoadAndCreateViews)
{
    // Boost's loaders are set up once before the threads share them.
    {
        View warm;
        loadRecord(saveRecord(StoredView<8>()), warm);
    }
    constexpr int loads = 300;
    constexpr int created = 20000;
    // The loaded ids begin 1000 above the counter and end at base + 7 * 299 + 1 = base + 2094. The
    // 20000 created views carry the counter through that range, so lifting and drawing can happen
    // side by side.
    const std::int32_t base = View::m_iGlobalIDCount.load() + 1000;
    std::vector<std::string> records[2];
    for (int t = 0; t < 2; ++t)
        for (int i = 0; i < loads; ++i)
        {
            StoredView<8> stored;
            // Thread 0 gets base, base + 7 and so on, thread 1 the ids one higher, so no id is
            // loaded twice.
            stored.id = base + 7 * i + t;
            records[t].push_back(saveRecord(stored));
        }
    std::vector<std::int32_t> ids;
    ids.reserve(created);
    std::atomic<int> failures{0};
    const auto load = [&](int t)
    {
        for (const std::string& bytes : records[t])
        {
            View view(true);
            try
            {
                loadRecord(bytes, view);
            }
            catch (const std::exception&)
            {
                // An exception leaving a thread function would end the program, so failures are
                // counted and checked after the joins.
                ++failures;
            }
        }
    };
    std::thread first(load, 0);
    std::thread second(load, 1);
    std::thread creator(
        [&]
        {
            // Just this thread touches `ids` until it has been joined, so the vector needs no
            // lock.
            for (int i = 0; i < created; ++i)
                ids.push_back(View().m_iID);
        });
    first.join();
    second.join();
    creator.join();
    EXPECT_EQ(failures.load(), 0);
    // Strict growth rules out repeats among the created ids; gaps are allowed, since a load can
    // lift the counter between two draws.
    for (std::size_t i = 1; i < ids.size(); ++i)
        ASSERT_LT(ids[i - 1], ids[i]) << "ids handed out one after the other only grow";
    EXPECT_GT(View::m_iGlobalIDCount.load(), base + 7 * (loads - 1) + 1);
}

} // namespace
} // namespace view_archive_test
