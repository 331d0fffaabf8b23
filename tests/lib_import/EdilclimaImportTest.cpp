// Exchange files turned into thermal-bridge generator input, from the
// fixtures of tests/data/edilclima and variants of them, and the files that
// are refused whole.

#include "EdilclimaImport.h"
#include "EdilclimaTestSupport.h"

#include "BridgeGenerator.h"
#include "BridgeGeneratorTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using namespace edilclima_test;

// Gives each test its own temporary folder, with the pictures and the climatic countries the
// import needs. Tests pass XML text to `import`, which writes it to a file and reads it back
// through the real entry point, then look at the input it filled. googletest builds a new object
// for each test, so nothing carries over.
class EdilclimaImportTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        writeFixturePictures(resources());
        m_countries = testCountries(m_folder.path() / "user");
    }

    fs::path resources() const { return m_folder.path() / "resources"; }

    // Returns the path as the import takes it. A second call with the same name overwrites the
    // first file, so a test that needs two at once must name them.
    std::string writeFile(const std::string& text, const std::string& name = "exchange.xml") const
    {
        const fs::path path = m_folder.path() / name;
        writeText(path, text);
        return path.string();
    }

    // The result is that of the import: on true `input` holds the new detail, on false it must be
    // as before.
    bool import(const std::string& text, Veltrin::BridgeGeneratorInput& input) const
    {
        return Veltrin::importEdilclima(writeFile(text), {}, m_countries, input, resources());
    }

    // An accepted input: the generator takes it and draws a sound detail
    // (nothing at all without walls).
    static void expectGenerates(Veltrin::BridgeGeneratorInput input, bool drawn = true)
    {
        // The input was taken by value, so this call does not alter the one the test goes on to
        // inspect.
        input.syncMaterials();
        EXPECT_EQ(Veltrin::BridgeGenerator::checkInput(input), L"");
        Veltrin::BridgeGeneratorOutput output;
        Veltrin::BridgeGenerator::generate(input, {}, output);
        EXPECT_EQ(output.inputError, L"");
        // `drawn` is false for details without walls: the generator then reports no error and
        // draws no areas.
        EXPECT_EQ(output.areaOutlines.empty(), !drawn);
        Veltrin::test::expectSeedsInsideAndNoOverlap(output);
    }

    // Returns a reference, so the input has to outlive its use.
    static const ci::ParameterMap& bridgeOf(const Veltrin::BridgeGeneratorInput& input)
    {
        return mapAt(input.parameters, "bridge_parameters");
    }

    // Replaces the first occurrence only. A missing `from` fails the test, since the variant would
    // otherwise be the unchanged fixture and prove nothing. EXPECT is used because ASSERT cannot
    // stand in a function that returns a value.
    static std::string replaced(std::string text, const std::string& from, const std::string& to)
    {
        const std::size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return at == std::string::npos ? text : text.replace(at, from.size(), to);
    }

    // The layer list of the second structure renamed, so that it has none.
    static std::string secondStructureWithoutLayers(std::string text)
    {
        const std::size_t second = text.find("<tipo>2</tipo>");
        const std::size_t open = text.find("<strati>", second);
        const std::size_t close = text.find("</strati>", open);
        // The closing tag is replaced first: it lies behind the opening one, so `open` stays
        // correct although the text gets a character shorter. 9 and 8 are the lengths of the two
        // tags.
        text.replace(close, 9, "</lista>");
        return text.replace(open, 8, "<lista>");
    }

    TemporaryFolder m_folder;
    boost::shared_ptr<const Veltrin::ClimaticCountries> m_countries;
};

TEST_F(EdilclimaImportTest, TheIFExampleGivesTheTJunctionWithItsClimate)
{
    Veltrin::BridgeGeneratorInput input;
    ASSERT_TRUE(import(fixture("if_example.xml"), input));

    // Text is stored by exact type, wide for names shown to the user and narrow for keys such as
    // "__t1__". An `any_cast` to the wrong one throws, so these checks cover the type too.
    std::wstring source;
    EXPECT_TRUE(ci::get_param("source", input.parameters, source));
    EXPECT_EQ(source, L"Edilclima");
    EXPECT_TRUE(input.hasMoldFeature());

    const ci::ParameterMap& bridge = bridgeOf(input);
    EXPECT_EQ(boost::any_cast<std::string>(bridge.at("__descriptor_name__")), "__t1__");
    // Three times the 20 + 300 + 15 mm wall and the 250 mm floor.
    EXPECT_NEAR(doubleAt(bridge, "top_width"), 1.005, 1e-12);
    // The file gives millimetres and the input holds metres: 3 × 0.335 is 1.005 and 3 × 0.25 is
    // 0.75. The products are not exact in binary, hence the tolerance.
    EXPECT_NEAR(doubleAt(bridge, "bottom_width"), 1.005, 1e-12);
    EXPECT_NEAR(doubleAt(bridge, "horizontal_width"), 0.75, 1e-12);
    EXPECT_TRUE(ci::bparam("node", bridge));
    EXPECT_EQ(doubleAt(bridge, "node_lowering"), 0.0);
    EXPECT_EQ(boost::any_cast<std::string>(bridge.at("psi_type")), "ext");
    const ci::ParameterMap& top = mapAt(bridge, "top_layers");
    ASSERT_EQ(top.size(), 3u);
    // The record numbers run against the order 20, 300, 15: the 20 mm layer is number 3 and the 15
    // mm layer number 1.
    EXPECT_NEAR(doubleAt(mapAt(top, "top_layers 3"), "thickness"), 0.02, 1e-15);
    EXPECT_NEAR(doubleAt(mapAt(top, "top_layers 1"), "thickness"), 0.015, 1e-15);
    EXPECT_EQ(mapAt(bridge, "bottom_layers").size(), 3u);
    EXPECT_EQ(mapAt(bridge, "horizontal_layers").size(), 1u);

    // Three pictures, the plaster one twice under one id.
    EXPECT_EQ(pictureCount(input), 3u);
    // Both plaster layers must refer to the same registered picture, and the masonry between them
    // to another one.
    const int plaster = ci::iparam("texture_id", mapAt(top, "top_layers 3"));
    EXPECT_GE(plaster, 0);
    EXPECT_EQ(ci::iparam("texture_id", mapAt(top, "top_layers 1")), plaster);
    EXPECT_NE(ci::iparam("texture_id", mapAt(top, "top_layers 2")), plaster);

    EXPECT_EQ(doubleAt(mapAt(bridge, "internal_boundary"), "air_temperature"), 20.0);
    EXPECT_EQ(doubleAt(mapAt(bridge, "unheated_boundary"), "air_temperature"), 10.0);
    const ci::ParameterMap& external = mapAt(bridge, "external_boundary");
    EXPECT_EQ(boost::any_cast<std::string>(external.at("__descriptor_name__")), "__external_boundary__");
    EXPECT_EQ(boost::any_cast<std::wstring>(external.at("boundary_name")), L"External");
    EXPECT_EQ(doubleAt(external, "air_temperature"), -5.0);
    EXPECT_TRUE(ci::bparam("use_climatic_zone", external));
    // The country is stored as an index into the list given to the import, the same index 2 that
    // supplies the country's name in the label below.
    EXPECT_EQ(ci::iparam("air_temperature_climatic_country", external), 2);
    EXPECT_EQ(boost::any_cast<std::wstring>(external.at("air_temperature_climatic_city_id")), L"VA");
    EXPECT_EQ(ci::iparam("air_temperature_climatic_town_id", external), 1); // the second town
    // The altitude is stored as a float, unlike the temperatures; a cast to double would throw.
    EXPECT_EQ(boost::any_cast<float>(external.at("air_temperature_climatic_altitude")), 150.0f);
    EXPECT_TRUE(ci::bparam("air_temperature_affected_by_altitude", external));
    EXPECT_TRUE(ci::bparam("air_temperature_use_winter_project_t", external));
    // The label is put together from the town, the altitude and the country's name, which is taken
    // from the list so that the test does not repeat it.
    EXPECT_EQ(boost::any_cast<std::wstring>(external.at("climatic_zone")),
              L"Borgo Secondo, Valle (150 m), " + (*m_countries)[2].m_strName);

    expectGenerates(input);
}

TEST_F(EdilclimaImportTest, TheCornerAndItsPosition)
{
    // The same corner twice: as the fixture has it, and with the position element set to 2, which
    // mirrors it.
    for (const bool onRight : {false, true})
    {
        SCOPED_TRACE(onRight);
        std::string text = fixture("c_corner.xml");
        if (onRight)
            text = replaced(text, "<strutture>", "<posizione>2</posizione><strutture>");
        Veltrin::BridgeGeneratorInput input;
        ASSERT_TRUE(import(text, input));
        const ci::ParameterMap& bridge = bridgeOf(input);
        EXPECT_EQ(boost::any_cast<std::string>(bridge.at("__descriptor_name__")), "__l1__");
        // The two flags are opposites: without the position element the horizontal wall is on top
        // and the vertical one not on the right; position 2 turns both round.
        EXPECT_EQ(ci::bparam("vertical_on_right", bridge), onRight);
        EXPECT_EQ(ci::bparam("horizontal_on_top", bridge), !onRight);
        // For a corner the node flag is present and false, while the node's layers are left out
        // altogether.
        EXPECT_FALSE(ci::bparam("node", bridge));
        EXPECT_EQ(bridge.count("node_layers"), 0u);
        EXPECT_NEAR(doubleAt(bridge, "vertical_width"), 0.54, 1e-12);
        EXPECT_NEAR(doubleAt(bridge, "horizontal_width"), 0.54, 1e-12);
        // The first wall is the vertical one, numbered from its last layer.
        std::wstring name;
        // The result of the read is not tested: a failed one leaves `name` as it was, and neither
        // the empty string nor the earlier material matches what is expected.
        ci::get_param("material", mapAt(mapAt(bridge, "vertical_layers"), "vertical_layers 1"), name);
        EXPECT_EQ(name, L"Isolante A");
        ci::get_param("material", mapAt(mapAt(bridge, "horizontal_layers"), "horizontal_layers 2"), name);
        EXPECT_EQ(name, L"Muratura B");
        // "localita" -1: the air temperature alone.
        const ci::ParameterMap& external = mapAt(bridge, "external_boundary");
        // The keys are absent rather than false, so nothing in the record points to a climatic
        // zone.
        EXPECT_EQ(external.count("use_climatic_zone"), 0u);
        EXPECT_EQ(external.count("climatic_zone"), 0u);
        expectGenerates(input);
    }
}

TEST_F(EdilclimaImportTest, FloorAndCeilingOfAnUnheatedRoomSwapTopAndBottom)
{
    // What each kind makes of the same fixture: the material expected in layer 1 above and below,
    // the unheated side, the node's composition, and whether the alignment key is written.
    struct Case
    {
        const char* kind;
        const char* top;
        const char* bottom;
        const char* unheated;
        const char* composition;
        bool aligned;
    };
    // UF keeps the "Muratura" wall on top; UC and R put the cellar wall there. R has the same
    // walls as UC and differs in where the unheated room lies and in the composition.
    for (const Case& c : {Case{"UF", "Muratura", "Muratura cantina", "bottom", "top", true},
                          Case{"UC", "Muratura cantina", "Muratura", "top", "bottom", false},
                          Case{"R", "Muratura cantina", "Muratura", "top_external", "horizontal", false}})
    {
        SCOPED_TRACE(c.kind);
        Veltrin::BridgeGeneratorInput input;
        ASSERT_TRUE(import(
            replaced(fixture("uf_floor.xml"), "<tipo>UF</tipo>", std::string("<tipo>") + c.kind + "</tipo>"),
            input));
        const ci::ParameterMap& bridge = bridgeOf(input);
        EXPECT_EQ(boost::any_cast<std::string>(bridge.at("__descriptor_name__")), "__t1__");
        std::wstring name;
        ci::get_param("material", mapAt(mapAt(bridge, "top_layers"), "top_layers 1"), name);
        EXPECT_EQ(name, wxString(c.top).ToStdWstring());
        ci::get_param("material", mapAt(mapAt(bridge, "bottom_layers"), "bottom_layers 1"), name);
        EXPECT_EQ(name, wxString(c.bottom).ToStdWstring());
        // The width follows the wall and not the side: "Muratura" gives 0.75 m wherever it ends
        // up, so on top for UF, and the cellar wall 0.9 m.
        EXPECT_NEAR(doubleAt(bridge, "top_width"), std::string(c.top) == "Muratura" ? 0.75 : 0.9, 1e-12);
        // The later floor replaces the set; the width keeps the thickest one (200 + 60 mm).
        EXPECT_EQ(mapAt(bridge, "horizontal_layers").size(), 1u);
        // 3 × 0.26 m is 0.78 m, although the set that is kept has a single layer.
        EXPECT_NEAR(doubleAt(bridge, "horizontal_width"), 0.78, 1e-12);
        EXPECT_NEAR(doubleAt(bridge, "node_lowering"), 0.05, 1e-15);
        EXPECT_EQ(boost::any_cast<std::string>(bridge.at("unheated_position")), c.unheated);
        EXPECT_EQ(boost::any_cast<std::string>(bridge.at("node_composition")), c.composition);
        // The key is written for UF only; for the other two kinds it is missing, not false.
        EXPECT_EQ(bridge.count("bottom_left_aligned"), c.aligned ? 1u : 0u);
        // Two type-7 structures at 5 and 12 °C: the last one wins.
        EXPECT_EQ(doubleAt(mapAt(bridge, "unheated_boundary"), "air_temperature"), 12.0);
        EXPECT_EQ(boost::any_cast<std::wstring>(
                      mapAt(bridge, "external_boundary").at("air_temperature_climatic_city_id")),
                  L"TO");
        expectGenerates(input);
    }
}

TEST_F(EdilclimaImportTest, ThePillarIsWrappedInTheOuterWallLayers)
{
    Veltrin::BridgeGeneratorInput input;
    ASSERT_TRUE(import(fixture("p_pillar.xml"), input));
    const ci::ParameterMap& bridge = bridgeOf(input);
    EXPECT_EQ(boost::any_cast<std::string>(bridge.at("__descriptor_name__")), "__wall1__");
    // The wall template carries no "psi_type", whereas the T junction of the IF example has "ext".
    EXPECT_EQ(bridge.count("psi_type"), 0u);
    EXPECT_TRUE(ci::bparam("node", bridge));
    EXPECT_NEAR(doubleAt(bridge, "node_width"), 0.4, 1e-15);
    EXPECT_EQ(boost::any_cast<std::string>(bridge.at("node_correction")), "external");
    // One wall serves both sides of the pillar, so the two widths are equal.
    EXPECT_NEAR(doubleAt(bridge, "left_width"), 1.005, 1e-12);
    EXPECT_NEAR(doubleAt(bridge, "right_width"), 1.005, 1e-12);
    const ci::ParameterMap& node = mapAt(bridge, "node_layers");
    ASSERT_EQ(node.size(), 4u);
    // Records 1 and 4 come from the wall, the two between them from the pillar. The order is what
    // matters here, as it decides which layer lies on which side.
    const std::vector<std::wstring> order = {L"C", L"Pilastro", L"Correzione", L"A"};
    for (std::size_t i = 0; i < order.size(); ++i)
    {
        // Declared inside the loop, so that a failed read leaves an empty name and not the one of
        // the round before.
        std::wstring name;
        ci::get_param("material", mapAt(node, "node_layers " + std::to_string(i + 1)), name);
        EXPECT_EQ(name, order[i]) << i;
    }
    expectGenerates(input);

    // Without a pillar: no node.
    const std::string text = fixture("p_pillar.xml");
    // The search starts at the end of the first structure, so it finds the second one, the pillar.
    // The end position includes the closing tag.
    const std::size_t pillar = text.find("<struttura>", text.find("</struttura>"));
    const std::size_t pillarEnd = text.find("</struttura>", pillar) + std::string("</struttura>").size();
    Veltrin::BridgeGeneratorInput wallOnly;
    // Erases from a copy; `text` and the position of the pillar are needed again below.
    ASSERT_TRUE(import(std::string(text).erase(pillar, pillarEnd - pillar), wallOnly));
    EXPECT_FALSE(ci::bparam("node", bridgeOf(wallOnly)));
    // The width is written as 0, while the layers and the correction are left out.
    EXPECT_EQ(doubleAt(bridgeOf(wallOnly), "node_width"), 0.0);
    EXPECT_EQ(bridgeOf(wallOnly).count("node_layers"), 0u);
    EXPECT_EQ(bridgeOf(wallOnly).count("node_correction"), 0u);
    expectGenerates(wallOnly);

    // A pillar but no wall: its layers between two empty records.
    const std::size_t wall = text.find("<struttura>");
    Veltrin::BridgeGeneratorInput pillarOnly;
    // Cuts from the first structure up to the start of the second, which leaves the pillar as the
    // only one.
    ASSERT_TRUE(import(std::string(text).erase(wall, pillar - wall), pillarOnly));
    const ci::ParameterMap& wrapped = mapAt(bridgeOf(pillarOnly), "node_layers");
    ASSERT_EQ(wrapped.size(), 4u);
    // The empty records hold the places of the missing wall layers, so the pillar keeps numbers 2
    // and 3 and the count stays 4.
    EXPECT_TRUE(mapAt(wrapped, "node_layers 1").empty());
    EXPECT_TRUE(mapAt(wrapped, "node_layers 4").empty());
    EXPECT_EQ(bridgeOf(pillarOnly).count("left_layers"), 0u);
    EXPECT_EQ(doubleAt(bridgeOf(pillarOnly), "left_width"), 0.0);
    // Without walls the generator has nothing to draw but must still accept the input.
    expectGenerates(pillarOnly, false);
}

TEST_F(EdilclimaImportTest, AFileWithoutStructuresStillGivesTheTemplateAndBoundaries)
{
    Veltrin::BridgeGeneratorInput input;
    // An empty list of structures is accepted, while a file without the list element is refused,
    // as the refusal test shows. The town number is one the countries do not contain.
    ASSERT_TRUE(
        import("<ponteTermico><tipo>IF</tipo><strutture/><localita>9999</localita></ponteTermico>", input));
    const ci::ParameterMap& bridge = bridgeOf(input);
    EXPECT_EQ(boost::any_cast<std::string>(bridge.at("__descriptor_name__")), "__t1__");
    // The widths are present as 0 and not missing, so they can be read without a test for the key.
    for (const char* key : {"top_width", "bottom_width", "horizontal_width"})
        EXPECT_EQ(doubleAt(bridge, key), 0.0) << key;
    EXPECT_TRUE(ci::bparam("node", bridge));
    for (const char* key : {"internal_boundary", "unheated_boundary", "external_boundary"})
        EXPECT_EQ(bridge.count(key), 1u) << key;
    // An unknown town: the air temperature alone, 0 without "tempEst".
    const ci::ParameterMap& external = mapAt(bridge, "external_boundary");
    EXPECT_EQ(external.count("use_climatic_zone"), 0u);
    EXPECT_EQ(doubleAt(external, "air_temperature"), 0.0);
    EXPECT_EQ(pictureCount(input), 0u);
    expectGenerates(input, false);
}

TEST_F(EdilclimaImportTest, AcceptedFilesReplaceOnlyTheirTwoKeys)
{
    // Starts from an input that already has a detail, a picture and a "note" entry that the import
    // does not write and must therefore keep.
    Veltrin::BridgeGeneratorInput input = inputWithDetail(m_folder.path());
    ASSERT_TRUE(import(fixture("c_corner.xml"), input));
    EXPECT_EQ(boost::any_cast<std::string>(input.parameters.at("note")), "kept");
    EXPECT_EQ(boost::any_cast<std::string>(bridgeOf(input).at("__descriptor_name__")), "__l1__");
    EXPECT_EQ(pictureCount(input), 3u); // the one before, brick and insulation
}

TEST_F(EdilclimaImportTest, RefusedFilesLeaveTheInputAsItWas)
{
    const std::string good = fixture("if_example.xml");
    // The text an external entity would pull in. It must turn up nowhere in the log, which would
    // show that the parser had opened the other file.
    const std::string secret = "secret text of a file outside";
    writeText(m_folder.path() / "secret.txt", secret);
    // Brings its own XML declaration. The case below cuts the fixture's, since a declaration may
    // stand only at the very start of a document.
    const std::string doctype =
        "<?xml version=\"1.0\"?>\n<!DOCTYPE ponteTermico [\n<!ENTITY ext SYSTEM \"file://" +
        (m_folder.path() / "secret.txt").string() + "\">\n]>\n";
    // 100000 open tags and no closing one. A reader that made one nested call per level could
    // exhaust the stack instead of refusing the file.
    std::string deep;
    for (int i = 0; i < 100000; ++i)
        deep += "<a>";
    struct Case
    {
        const char* name;
        std::string text;
    };
    // Most cases change one thing in a file that is otherwise accepted, so the refusal can be put
    // down to that change. The kind is compared by exact case: "IF" is taken and "if" is not.
    const std::vector<Case> cases = {
        {"LowerCaseKind", replaced(good, "<tipo>IF</tipo>", "<tipo>if</tipo>")},
        {"UnknownKind", replaced(good, "<tipo>IF</tipo>", "<tipo>X</tipo>")},
        {"NoKind", replaced(good, "<tipo>IF</tipo>", "")},
        {"NoBridgeElement", "<ponte><tipo>IF</tipo><strutture/></ponte>"},
        {"NoStructureList", "<ponteTermico><tipo>IF</tipo></ponteTermico>"},
        // The first structure's pictures exist; they must not be registered.
        {"SecondStructureWithoutLayers", secondStructureWithoutLayers(good)},
        {"NegativeThickness", replaced(good, "<spessore>300</spessore>", "<spessore>-300</spessore>")},
        {"NaNConductivity",
         replaced(good, "<conduttivita>0.3</conduttivita>", "<conduttivita>nan</conduttivita>")},
        {"NotXML", "this is not XML at all"},
        {"Truncated", good.substr(0, good.size() / 2)},
        {"DeeplyNested", "<ponteTermico>" + deep},
        {"ExternalEntity",
         doctype + replaced(replaced(good, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n", ""),
                            "Intonaco interno", "&ext;")},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Veltrin::BridgeGeneratorInput input = inputWithDetail(m_folder.path());
        const InputState before = stateOf(input);
        // The log is compared by length: what lies beyond the earlier text was added by this
        // import.
        const std::string log = errorLogText();
        const std::string path = writeFile(c.text);
        EXPECT_FALSE(Veltrin::importEdilclima(path, {}, m_countries, input, resources()));
        EXPECT_TRUE(stateOf(input) == before);
        const std::string added = errorLogText().substr(log.size());
        // Exactly one line for each refusal, and it names the file.
        EXPECT_EQ(logLines(added), 1u) << added;
        EXPECT_NE(added.find(path), std::string::npos) << added;
        EXPECT_EQ(added.find(secret), std::string::npos);
    }

    // Files that are not there, too large or not files at all.
    std::string large = good;
    // One byte over the limit. The padding is blanks behind a complete document, which XML allows,
    // so the size is the only reason to refuse it.
    large.resize(Veltrin::maxEdilclimaFileSize + 1, ' ');
    // A folder and a device are not regular files. "/dev/zero" never ends, so an import that read
    // it to the end would not return.
    for (const std::string& path : {(m_folder.path() / "missing.xml").string(), writeFile(large, "large.xml"),
                                    m_folder.path().string(), std::string("/dev/zero")})
    {
        SCOPED_TRACE(path);
        Veltrin::BridgeGeneratorInput input = inputWithDetail(m_folder.path());
        const InputState before = stateOf(input);
        const std::string log = errorLogText();
        EXPECT_FALSE(Veltrin::importEdilclima(path, {}, m_countries, input, resources()));
        EXPECT_TRUE(stateOf(input) == before);
        EXPECT_EQ(logLines(errorLogText().substr(log.size())), 1u);
    }
}

// One number of the IF example damaged in turn: the file is refused whole,
// and the refusal names the element, its line and the text.
TEST_F(EdilclimaImportTest, ADamagedNumberRefusesTheFileNamingTheElementLineAndText)
{
    const std::string good = fixture("if_example.xml");
    // The element to damage and its line in the fixture, counted from 1. Adding or removing lines
    // in the fixture means adjusting the table.
    struct Case
    {
        const char* element;
        int line;
    };
    const Case cases[] = {{"tempEst", 4},       {"localita", 5},  {"ribassamento", 7}, {"tipo", 10},
                          {"conduttivita", 14}, {"spessore", 18}, {"strutturale", 19}};
    // Three damages in seven elements give 21 files: plain text, a value that is not a number, and
    // one too large for a double.
    for (const char* damage : {"abc", "nan", "1e999"})
        for (const Case& c : cases)
        {
            SCOPED_TRACE(std::string(damage) + " in " + c.element);
            const std::string open = std::string("<") + c.element + ">";
            // The first element of the name on or after its line.
            std::size_t at = 0;
            for (int line = 1; line < c.line; ++line)
                at = good.find('\n', at) + 1;
            at = good.find(open, at) + open.size();
            // Only the text between the tags is replaced, up to the next '<'. The damage contains
            // no line break, so the line numbers in the table stay right.
            const std::string text = good.substr(0, at) + damage + good.substr(good.find('<', at));
            Veltrin::BridgeGeneratorInput input = inputWithDetail(m_folder.path());
            const InputState before = stateOf(input);
            // The last, optional argument receives the reason; the other tests leave it out and
            // look at the log.
            std::string refusal;
            EXPECT_FALSE(
                Veltrin::importEdilclima(writeFile(text), {}, m_countries, input, resources(), &refusal));
            EXPECT_TRUE(stateOf(input) == before);
            const std::string expected = std::string("the element \"") + c.element + "\" (line " +
                                         std::to_string(c.line) + "): \"" + damage + "\" is not a";
            EXPECT_EQ(refusal.substr(0, expected.size()), expected) << refusal;
        }
}

} // namespace
