// Project archives of older class versions, written by a stand-in with the
// old member layout and its class version in the document's place, opened by
// the document: what each version holds arrives, dimension boxes become
// section elements, stored scripts are read past, and what a version lacks
// keeps a cleared document's value. Also a newer version refused, saved views
// by value (up to version 8) and through shared pointers (from 9), and Boost's
// framing of library 17.

#include "ProjectFileTestSupport.h"

#include "../lib_core/BoostLeakPause.h"

#include "BoxDimension.h"
#include "ProjectFileFormat.h"
#include "ViewArchive.h"

#include "any_serialization/AnySerialization.h"
#include "heat_conduction_2d/MaterialSerialization.h"
#include "image/gl/ImageLibraryOGL.h"
#include "serialization/shared_ptr.h"

#include <boost/serialization/map.hpp>
#include <boost/serialization/string.hpp>
#include <boost/serialization/utility.hpp>
#include <boost/serialization/vector.hpp>

#include <gtest/gtest.h>

#include <cstring>
#include <utility>

namespace Veltrin::project_file_test
{

// The document's members as archives of class version V stored them.
template <unsigned V> struct OldProject
{
    // Both pointers are borrowed, not owned: the document they come from must outlive this object.
    // serialize dereferences them without a test, so they must be set before anything is written.
    const ProjectData::ValidatorGraph2D* graph = nullptr;
    const ci::image::ImageLibraryOGL* images = nullptr;
    // Of the two view lists one reaches the file: this one from version 9, viewValues below it.
    // Filling the other has no effect on what is written.
    std::vector<boost::shared_ptr<View>> sharedViews;
    std::vector<View> viewValues;
    ParameterMap viewsParams;
    std::vector<BoxDimension> boxes;
    ParameterMap summary;
    bool generateBoxDimensions = false;
    // Written for versions 3 to 5, with wide text and in list order. From version 6 the place in
    // the archive belongs to the member below, which has another type.
    std::vector<std::pair<std::string, std::wstring>> wideScripts;
    ProjectData::Scripts scripts;
    Settings settings;
    ParameterMap reportParams;
    ProjectData::FeatureParams featureParams;
    BridgeGeneratorInput bridgeInput;
    ParameterMap userParams;

    // The order of the statements is the file format: a binary archive stores no names, so a moved
    // or missing line shifts everything read after it. The conditions use V, which equals the
    // archive's version argument through the version specialization below. With operator<< it
    // serves saving archives alone.
    template <class Archive> void serialize(Archive& ar, const unsigned int /*version*/)
    {
        using boost::serialization::make_nvp;
        ar << make_nvp("validatorGraph", *graph);
        ar << make_nvp("imageLibrary", *images);
        // An ordinary if, so both branches are compiled for every V: each member type must be
        // serializable even in versions that do not write it.
        if (V >= 9)
            ar << make_nvp("views", std::as_const(sharedViews));
        else
            ar << make_nvp("views", std::as_const(viewValues));
        ar << make_nvp("views_params", std::as_const(viewsParams));
        if (V <= 6)
            ar << make_nvp("boxes", std::as_const(boxes));
        // The name's spelling does not matter to the bytes, as the binary archive drops names.
        ar << make_nvp("summry", std::as_const(summary));
        // Version 1 therefore has boxes without the flag, and from version 7 both are gone.
        if (V >= 2 && V <= 6)
            ar << make_nvp("generateBoxDimensions", std::as_const(generateBoxDimensions));
        // Versions 1 and 2 have no scripts at all. V = 5 writes the wide list here and skips the
        // next condition; V = 6 does the reverse, so no version writes both.
        if (V >= 3 && V <= 5)
            ar << make_nvp("scripts", std::as_const(wideScripts));
        if (V >= 6)
            ar << make_nvp("scripts", std::as_const(scripts));
        if (V >= 4)
            ar << make_nvp("application_settings", std::as_const(settings));
        if (V >= 5)
            ar << make_nvp("report_params", std::as_const(reportParams));
        if (V >= 10)
            ar << make_nvp("feature_params", std::as_const(featureParams));
        if (V >= 8)
            ar << make_nvp("bridge_generator_input", std::as_const(bridgeInput));
        if (V >= 11)
            ar << make_nvp("user_params", std::as_const(userParams));
    }
};

} // namespace Veltrin::project_file_test

namespace boost::serialization
{
// Boost's BOOST_CLASS_VERSION macro takes a concrete type, so the template needs this partial
// specialization by hand. It has to be seen before the first archive use of OldProject; otherwise
// the files would be stamped with Boost's default version 0.
template <unsigned V> struct version<Veltrin::project_file_test::OldProject<V>>
{
    // Boost's version trait is an MPL integral constant, so type and tag are supplied along with
    // value, as the macro would do.
    typedef mpl::int_<V> type;
    typedef mpl::integral_c_tag tag;
    BOOST_STATIC_CONSTANT(int, value = V);
};
} // namespace boost::serialization

namespace Veltrin::project_file_test
{
namespace
{

namespace fs = std::filesystem;
namespace pf = project_file;

// Holds characters outside ASCII, so that reading past a stored wide script is tried with more
// than plain letters.
const wchar_t* const wideScriptText = L"print('\u00e9t\u00e9 \u03a9')\n";

// Gives an empty string when the settings have no "custom_tags" map, so a comparison fails instead
// of a null pointer being used.
std::wstring settingsCompany(const Settings& settings)
{
    std::wstring company;
    if (const ParameterMap* tags = ci::pparam("custom_tags", settings.m_parameters))
        ci::get_param("company", *tags, company);
    return company;
}

// Relies on default settings already having a "custom_tags" map: the pointer is dereferenced
// without a test.
Settings settingsWithCompany(const std::wstring& company)
{
    Settings settings;
    ci::set_param("company", *ci::pparam("custom_tags", settings.m_parameters), company);
    return settings;
}

std::wstring elementName(const hc::SectionElement& element)
{
    std::wstring name;
    ci::get_param("name", element.m_parameterMap, name);
    return name;
}

class ProjectArchiveVersionsTest : public ::testing::Test
{
protected:
    // The single image added here is what the version table later counts, as a sign that the image
    // library was read.
    void SetUp() override
    {
        m_source = newDocument();
        m_source->getImageLibrary()->addImage(rgbImage(2, 2, 5), ci::image::ImageID(4, 12, "stone"), true);
    }

    // The source document's graph and images with the members below.
    template <unsigned V> OldProject<V> project() const
    {
        // Every member is filled whatever V is, and serialize picks what the version stores. A
        // value that turns up in the loaded document therefore tells that the version holds it.
        // The pointers are taken at the time of the call, so changes to the source document belong
        // before it.
        OldProject<V> old;
        old.graph = m_source->getValidatorGraph().get();
        old.images = m_source->getImageLibrary().get();
        old.viewsParams = ParameterMap{{"repeat", true}};
        // The different thicknesses, 0.03 and 0.07, let the tests see that the converted elements
        // keep the order of the boxes.
        old.boxes = {BoxDimension(BoxDimension::InsulationPanel, 0.03, {0, 0}, {1, 0}, 0.035),
                     BoxDimension(BoxDimension::Frame, 0.07, {0, 1}, {2, 1}, 0.2)};
        old.summary = ParameterMap{{"uf", 1.5}};
        old.generateBoxDimensions = true;
        old.wideScripts = {{"simulation.py", wideScriptText}, {"results.py", L"stored results"}};
        old.scripts = {{"simulation.py", "stored simulation"}};
        old.settings = settingsWithCompany(L"From the file");
        old.reportParams = ParameterMap{{"page", std::string("A3")}};
        // Feature 4 of group 2 is stored as disabled, since the tests ask for it with a default of
        // true: the answer false can then come from the file alone.
        old.featureParams = {{2, {{4, false}}}};
        old.bridgeInput.parameters["source"] = std::wstring(L"Edilclima");
        old.userParams = ParameterMap{{"client_name", std::wstring(L"Stored client")}};
        return old;
    }

    // Puts the file together in the document's order: magic, header with the summary, archive. A
    // second call with the same name replaces the first file, so tests that need two files at once
    // pass names.
    template <unsigned V> fs::path write(const OldProject<V>& old, const std::string& name = "old.plq")
    {
        std::ostringstream out(std::ios::binary);
        out.write(pf::pqMagic, static_cast<std::streamsize>(pf::magicLength));
        pf::writeHeader(out, old.summary);
        {
            // The block ends the archive's life before the stream's text is taken, so that nothing
            // is left for its destructor to finish. Flags of 0 keep Boost's own archive header
            // with its signature and library version.
            boost::archive::binary_oarchive ar(out, 0);
            const OldProject<V>& stored = old;
            ar << boost::serialization::make_nvp("project", stored);
        }
        const fs::path path = m_folder / name;
        ci::test::writeFileBytes(path, out.str());
        return path;
    }

    // The document that opens the old file: it holds another project first.
    boost::shared_ptr<ProjectData> openDocument() const
    {
        // Each value set here differs from the one project() stores, such as page "Letter" against
        // "A3". A value that survives the load, one that was reset and one read from the file can
        // thus be told apart.
        auto document = newDocument();
        document->setApplicationSettings(settingsWithCompany(L"Open project"));
        // The tags are copied, changed and set back, so the document's other default tags stay in
        // place.
        ParameterMap tags = document->getUserParams();
        ci::set_param("client_name", tags, std::wstring(L"Open client"));
        document->setUserParams(tags);
        document->setReportParams(ParameterMap{{"page", std::string("Letter")}});
        document->enableFeature(9, 9, false);
        return document;
    }

    ScriptResources m_resources;
    ci::test::ScratchFolder m_folder;
    boost::shared_ptr<ProjectData> m_source;
};

// An empty name stands for the default tags, "Open client" for a leftover of the open project and
// "Stored client" for the file.
std::wstring clientName(const ProjectData& document)
{
    std::wstring name;
    ci::get_param("client_name", document.getUserParams(), name);
    return name;
}

// Compares the whole map, so a script taken from the file fails the test and so does an extra
// entry.
void expectDefaultScripts(const ProjectData& document)
{
    const ProjectData::Scripts expected{{"simulation.py", defaultSimulationScript},
                                        {"results.py", defaultResultsScript}};
    EXPECT_EQ(document.getScripts(), expected);
}

// What every version holds, and the defaults of what it lacks, in one table.
struct Expected
{
    // The flags do not share one meaning of false: settings then stay those of the open project,
    // while report parameters, features, bridge input and tags go back to those of a cleared
    // document.
    bool boxesConverted; // two section elements from the boxes
    bool settingsFromFile;
    bool reportFromFile;
    bool featuresFromFile;
    bool bridgeFromFile;
    bool tagsFromFile;
};

TEST_F(ProjectArchiveVersionsTest, EveryOlderVersionLoadsWhatItHolds)
{
    // A generic lambda, because each project<V>() is a type of its own. A failed ASSERT inside
    // leaves just the lambda, so the remaining versions are still run.
    const auto run = [this](auto old, const Expected& e, unsigned version)
    {
        SCOPED_TRACE("class version " + std::to_string(version));
        const fs::path path = write(old);
        auto document = openDocument();
        ASSERT_EQ(loadError(*document, path, ProjectData::ProjectTypePQ2), "");
        EXPECT_FALSE(document->isDirty());
        EXPECT_EQ(document->getImageLibrary()->getImages().size(), 1u);
        // project() fills neither view list, so an empty list is what the file holds.
        EXPECT_TRUE(document->getViews().empty());
        bool repeat = false;
        EXPECT_TRUE(ci::get_param("repeat", document->getViewsParams(), repeat) && repeat);
        double uf = 0;
        EXPECT_TRUE(ci::get_param("uf", document->getSummary(), uf));
        EXPECT_EQ(uf, 1.5);

        // The boxes are looked for where conversion puts them, in the section elements of the
        // first group.
        const hc::SectionElementList elements = firstGroupSectionElements(*document);
        if (e.boxesConverted)
        {
            ASSERT_EQ(elements.size(), 2u);
            EXPECT_EQ(elements[0]->m_width, 0.03);
            EXPECT_EQ(elementName(*elements[0]), L"Insulation panel");
            EXPECT_EQ(elements[1]->m_width, 0.07);
            EXPECT_EQ(elementName(*elements[1]), L"Frame");
        }
        else
        {
            EXPECT_TRUE(elements.empty());
        }
        expectDefaultScripts(*document);
        // The expected name is never empty: a load that reset the settings to defaults would fail
        // here as well.
        EXPECT_EQ(settingsCompany(document->getApplicationSettings()),
                  e.settingsFromFile ? L"From the file" : L"Open project");
        // A count of 0 means that the open project's "Letter" went too, not just that "A3" did not
        // come.
        EXPECT_EQ(document->getReportParams().count("page"), e.reportFromFile ? 1u : 0u);
        // The open project disabled feature 9 of group 9. With 0 expected for older versions, that
        // entry must have been cleared by the load.
        EXPECT_EQ(document->getFeatureParams().size(), e.featuresFromFile ? 1u : 0u);
        EXPECT_EQ(document->isFeatureEnabled(2, 4, true), !e.featuresFromFile);
        EXPECT_EQ(document->getBridgeGeneratorInput().parameters.count("source"), e.bridgeFromFile ? 1u : 0u);
        // Below version 11 the tags are the defaults, never the open project's.
        EXPECT_EQ(clientName(*document), e.tagsFromFile ? L"Stored client" : L"");
    };
    // A column changes at the version where serialize starts or stops writing the member. Settings
    // turn true at 4, report at 5, bridge input at 8, features at 10 and tags at 11; boxes turn
    // false at 8 because they were last written at 6.
    run(project<1>(), {true, false, false, false, false, false}, 1);
    run(project<2>(), {true, false, false, false, false, false}, 2);
    run(project<4>(), {true, true, false, false, false, false}, 4);
    run(project<5>(), {true, true, true, false, false, false}, 5);
    run(project<6>(), {true, true, true, false, false, false}, 6);
    run(project<8>(), {false, true, true, false, true, false}, 8);
    run(project<9>(), {false, true, true, false, true, false}, 9);
    run(project<10>(), {false, true, true, true, true, false}, 10);
    run(project<11>(), {false, true, true, true, true, true}, 11);
}

TEST_F(ProjectArchiveVersionsTest, BoxesAreDroppedWhereSectionElementsExistOrNoGroupIs)
{
    // The source graph gets one element of width 0.5 before the file is written. Version 6 also
    // stores two boxes, so a conversion that ignored existing elements would give a different
    // count or width.
    auto element = boost::make_shared<hc::SectionElement>();
    element->m_width = 0.5;
    firstGroupGraphParameters(*m_source)["section_elements"] = hc::SectionElementList{element};
    auto document = openDocument();
    ASSERT_EQ(loadError(*document, write(project<6>()), ProjectData::ProjectTypePQ2), "");
    const hc::SectionElementList elements = firstGroupSectionElements(*document);
    ASSERT_EQ(elements.size(), 1u);
    EXPECT_EQ(elements[0]->m_width, 0.5);

    // A graph without section 0 has no group to take them or the flag.
    m_source->clear(false, false, std::string());
    // Makes sure the next file really has no section; otherwise its load would succeed without
    // trying the case. Version 5 is used as it stores both boxes and flag.
    ASSERT_EQ(m_source->getNumSections(), 0);
    auto other = openDocument();
    ASSERT_EQ(loadError(*other, write(project<5>(), "empty.plq"), ProjectData::ProjectTypePQ2), "");
    EXPECT_EQ(other->getNumSections(), 0);
}

TEST_F(ProjectArchiveVersionsTest, GenerateFlagReachesOnlyAnInsulationPanelGroup)
{
    // The source's first group is of another kind: the flag is dropped.
    auto document = openDocument();
    ASSERT_EQ(loadError(*document, write(project<3>()), ProjectData::ProjectTypePQ2), "");
    EXPECT_EQ(document->getElementsGroupParameters(0, 0)->count("auto_generate"), 1u)
        << "the graph's own upgrade gives every group its flag";
    // Confirms the premise of this half: the group is not an insulation panel, though the file's
    // flag is true.
    std::string kind;
    ci::get_param("__descriptor_name__", *document->getElementsGroupParameters(0, 0), kind);
    EXPECT_EQ(kind, "__bridge_section_elements__");

    // The graph's own flag is set to the opposite of the archived one. With stored = true the
    // graph says false and the document must answer true, so the result cannot come from the graph
    // by chance.
    for (const bool stored : {true, false})
    {
        SCOPED_TRACE(stored);
        ParameterMap* element = m_source->getElementsGroupParameters(0, 0);
        (*element)["__descriptor_name__"] = std::string("__10077-2_insulation_panel__");
        (*element)["auto_generate"] = !stored;
        // Version 2 is the first that writes the flag. project() sets it to true, so it is
        // replaced before writing.
        auto old = project<2>();
        old.generateBoxDimensions = stored;
        auto panel = openDocument();
        ASSERT_EQ(loadError(*panel, write(old, "panel.plq"), ProjectData::ProjectTypePQ2), "");
        EXPECT_EQ(panel->getGenerateBoxDimensions(0, 0), stored);
    }
}

TEST_F(ProjectArchiveVersionsTest, NewerVersionIsRefusedAndTheDocumentUnchanged)
{
    // V = 12 meets the same conditions in serialize as 11, so the two files share their layout and
    // the refusal rests on the version number alone.
    auto document = openDocument();
    const DocumentState before = snapshot(*document);
    EXPECT_EQ(loadError(*document, write(project<12>()), ProjectData::ProjectTypePQ2), "Obsolete software");
    EXPECT_TRUE(snapshot(*document) == before);
}

// The fixed id, together with the name, lets a loaded view be told from one that was created anew
// during the load.
View namedView(const wchar_t* name, std::int32_t id)
{
    View view(true);
    view.m_viewSettings.setName(name);
    view.m_iID = id;
    return view;
}

// Joins name and id, as in "North 900", in the document's order, so that one comparison covers all
// three.
std::vector<std::wstring> viewNames(const ProjectData& document)
{
    std::vector<std::wstring> names;
    for (const auto& view : document.getViews())
    {
        std::wstring name;
        view->m_viewSettings.getName(name);
        names.push_back(name + L" " + std::to_wstring(view->m_iID));
    }
    return names;
}

TEST_F(ProjectArchiveVersionsTest, StoredViewsLoadInOrderByValueAndThroughSharedPointers)
{
    // Version 8 is the last to store views by value and 9 the first to store shared pointers, so
    // the pair covers both sides of the change.
    auto byValue = project<8>();
    // Assigned: a copy would be a new view with an id of its own.
    byValue.viewValues.resize(2);
    byValue.viewValues[0] = namedView(L"North", 900);
    byValue.viewValues[1] = namedView(L"South", 901);
    auto shared = project<9>();
    for (const auto& [name, id] : {std::pair<const wchar_t*, int>{L"East", 902}, {L"West", 903}})
    {
        // Assigned: a copy would be a new view with an id of its own.
        auto view = boost::make_shared<View>(true);
        *view = namedView(name, id);
        shared.sharedViews.push_back(view);
    }
    const fs::path values = write(byValue, "values.plq");
    const fs::path pointers = write(shared, "shared.plq");

    // One document opens both files in turn, so the second comparison also shows that the first
    // file's views are replaced and not added to.
    auto document = openDocument();
    ASSERT_EQ(loadError(*document, values, ProjectData::ProjectTypePQ2), "");
    EXPECT_EQ(viewNames(*document), (std::vector<std::wstring>{L"North 900", L"South 901"}))
        << "views stored by value keep their ids";
    ASSERT_EQ(loadError(*document, pointers, ProjectData::ProjectTypePQ2), "");
    EXPECT_EQ(viewNames(*document), (std::vector<std::wstring>{L"East 902", L"West 903"}));
    // The highest stored id is 903; the counter has to be beyond it for the next new view to get
    // an id not yet in use.
    EXPECT_GT(View::m_iGlobalIDCount.load(), 903);
}

// Boost 1.74 writes library version 18; files of the original program carry
// 17, with the same binary layout for everything a project holds.
TEST_F(ProjectArchiveVersionsTest, BoostFramingOfLibraryVersion17Loads)
{
    fillProject(*m_source);
    const fs::path path = m_folder / "current.plq";
    ASSERT_TRUE(m_source->save(path.wstring(), 0));
    std::string bytes = ci::test::readFileBytes(path);
    // The signature text opens the archive and the library version follows directly after it, so
    // its end is the place to patch.
    const std::size_t signature = bytes.find("serialization::archive");
    ASSERT_NE(signature, std::string::npos);
    const std::size_t version = signature + std::strlen("serialization::archive");
    // The version is two bytes with the low one first: 0x12 0x00 is 18. The explicit length keeps
    // the zero byte in the expected string. If Boost wrote another version, the test would stop
    // here before changing a wrong byte.
    ASSERT_EQ(bytes.substr(version, 2), std::string("\x12\x00", 2));
    // Changing the low byte is enough, 0x11 0x00 being 17; no other byte of the file differs.
    bytes[version] = 17;
    const fs::path old = m_folder / "library17.plq";
    ci::test::writeFileBytes(old, bytes);

    auto document = openDocument();
    ASSERT_EQ(loadError(*document, old, ProjectData::ProjectTypePQ2), "");
    EXPECT_EQ(document->getImageLibrary()->getImages().size(), 3u);
    EXPECT_EQ(firstGroupSectionElements(*document).size(), 1u);
    // The open project's "client_name" must be gone while the file's "client" is present: the tags
    // are replaced as a whole, not merged.
    EXPECT_EQ(clientName(*document), L"");
    std::wstring client;
    EXPECT_TRUE(ci::get_param("client", document->getUserParams(), client));
    EXPECT_EQ(client, L"Client A");
}

} // namespace
} // namespace Veltrin::project_file_test
