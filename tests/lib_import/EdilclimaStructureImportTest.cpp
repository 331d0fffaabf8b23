// The structures and layers of Edilclima exchange files, the layer sets made
// of them and the XML number helpers.

#include "EdilclimaStructureImport.h"
#include "EdilclimaTestSupport.h"
#include "EdilclimaXml.h"

#include "NumberText.h"
#include "math/vec4.h"

#include <tinyxml2.h>

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace
{

using namespace edilclima_test;

// The same fragment serves twice: as a document root handed straight to importLayer, and as one
// item inside `strati` when a whole structure is imported.
std::string layerXml(const std::string& inner)
{
    return "<strato>" + inner + "</strato>";
}

struct Parsed
{
    // Blanks inside text survive parsing, so " 0.5 " reaches the number readers with its spaces
    // and the Numbers case really tests them.
    tinyxml2::XMLDocument document{true, tinyxml2::PRESERVE_WHITESPACE};
    explicit Parsed(const std::string& text)
    {
        // A constructor cannot use the ASSERT macros, which return a value-less result, so a parse
        // error is only recorded here and the test runs on. The parser copies the text, so a
        // temporary string may be passed in.
        EXPECT_EQ(document.Parse(text.c_str()), tinyxml2::XML_SUCCESS);
    }
    // The element belongs to the document, so the Parsed object has to outlive every use of the
    // pointer.
    const tinyxml2::XMLElement* root() const { return document.RootElement(); }
};

TEST(EdilclimaStructureImportTest, LayerFieldsAndTheirConversions)
{
    // Each case pairs the inner XML of one layer with a check of the map made from it. The checks
    // are plain function pointers, so their lambdas capture nothing and see only the layer passed
    // in.
    struct Case
    {
        const char* name;
        std::string xml;
        void (*check)(const ci::ParameterMap&);
    };
    // Every layer needs a name and a picture or it is refused, so each case on another field
    // starts from this pair. The UTF-8 case brings its own.
    const std::string named = "<descrizione>Laterizio</descrizione><disegno>none</disegno>";
    const std::vector<Case> cases = {
        {"HeatAndThickness", named + "<capTerm>0.84</capTerm><spessore>250</spessore>",
         [](const ci::ParameterMap& l)
         {
             // Both values are scaled by a thousand, in opposite directions: 0.84 * 1000 = 840 for
             // the heat capacity, and 250 mm / 1000 = 0.25 m for the thickness.
             EXPECT_DOUBLE_EQ(doubleAt(l, "specific_heat"), 840.0);
             EXPECT_DOUBLE_EQ(doubleAt(l, "thickness"), 0.25);
         }},
        {"StructuralOne", named + "<strutturale>1</strutturale>",
         [](const ci::ParameterMap& l) { EXPECT_TRUE(ci::bparam("structural", l)); }},
        {"StructuralTwo", named + "<strutturale>2</strutturale>",
         [](const ci::ParameterMap& l) { EXPECT_FALSE(ci::bparam("structural", l)); }},
        {"FamilySixWritesNothing", named + "<famiglia>6</famiglia>",
         [](const ci::ParameterMap& l) { EXPECT_EQ(l.count("family"), 0u); }},
        {"FamilyFiveIsPlaster", named + "<famiglia>5</famiglia>",
         [](const ci::ParameterMap& l)
         { EXPECT_EQ(boost::any_cast<std::string>(l.at("family")), "plaster"); }},
        {"FamilySevenIsInsole", named + "<famiglia>7</famiglia>",
         [](const ci::ParameterMap& l)
         { EXPECT_EQ(boost::any_cast<std::string>(l.at("family")), "insole"); }},
        {"TypeSevenIsStandard", named + "<tipo>7</tipo>",
         [](const ci::ParameterMap& l)
         { EXPECT_EQ(boost::any_cast<std::string>(l.at("type")), "standard"); }},
        {"TypeTwoIsPillar", named + "<tipo>2</tipo><larghezza>400</larghezza>",
         [](const ci::ParameterMap& l)
         {
             EXPECT_EQ(boost::any_cast<std::string>(l.at("type")), "pillar");
             EXPECT_DOUBLE_EQ(doubleAt(l, "width"), 400.0); // stays in mm
         }},
        {"TypeThreeIsCorrection", named + "<tipo>3</tipo><posizione>2</posizione>",
         [](const ci::ParameterMap& l)
         {
             EXPECT_EQ(boost::any_cast<std::string>(l.at("type")), "correction");
             // The position is kept as the number in the file, with no shift to a zero-based
             // index.
             EXPECT_EQ(ci::iparam("position", l), 2);
         }},
        {"Defaults", named,
         [](const ci::ParameterMap& l)
         {
             std::wstring material;
             EXPECT_TRUE(ci::get_param("material", l, material));
             EXPECT_EQ(material, L"Laterizio");
             // The keys must be present even though the file names none of these elements:
             // doubleAt records a failure for a missing key and returns NaN, which equals nothing.
             for (const char* key : {"conductivity", "vapour_diffusion", "specific_heat", "volumetric_mass",
                                     "thickness", "width"})
                 EXPECT_EQ(doubleAt(l, key), 0.0) << key;
             // An absent whole number reads as -1, not 0, so a position of 0 in a file stays
             // distinct from none given.
             EXPECT_EQ(ci::iparam("position", l), -1);
             EXPECT_FALSE(ci::bparam("structural", l));
             EXPECT_EQ(boost::any_cast<std::string>(l.at("type")), "standard");
             const auto color = boost::any_cast<ci::math::vec4<float>>(l.at("color"));
             EXPECT_EQ(color.x, 1.0f);
             EXPECT_EQ(color.w, 1.0f);
             // The record has neither an image library nor a resource folder here, so the picture
             // name "none" leads to no texture and the layer is still accepted.
             EXPECT_EQ(boost::any_cast<int>(l.at("texture_id")), -1);
             EXPECT_DOUBLE_EQ(doubleAt(l, "texture_scale"), 0.25);
         }},
        // Numbers with blanks around them, a sign and an exponent; an element
        // without text keeps its default (text that is no number: below).
        {"Numbers",
         named + "<conduttivita> 0.5 </conduttivita><resVapore>+1e1</resVapore><massaVol></massaVol>"
                 "<spessore>\n</spessore><posizione> 3 </posizione>",
         [](const ci::ParameterMap& l)
         {
             EXPECT_DOUBLE_EQ(doubleAt(l, "conductivity"), 0.5);
             // "+1e1" is 1 * 10 = 10, so a leading plus sign and an exponent are both accepted.
             EXPECT_EQ(doubleAt(l, "vapour_diffusion"), 10.0);
             EXPECT_EQ(doubleAt(l, "volumetric_mass"), 0.0);
             // An element holding only a line break counts as empty and gives 0.0. It is not
             // refused as bad text.
             EXPECT_EQ(doubleAt(l, "thickness"), 0.0);
             EXPECT_EQ(ci::iparam("position", l), 3);
         }},
        {"UTF8Name", "<descrizione>Calcestruzzo \xC3\xA0 vista</descrizione><disegno>x</disegno>",
         [](const ci::ParameterMap& l)
         {
             std::wstring material;
             ci::get_param("material", l, material);
             // The two bytes C3 A0 are one character in UTF-8, U+00E0. Widening byte by byte would
             // give two characters and fail here.
             EXPECT_EQ(material, L"Calcestruzzo \u00E0 vista");
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Parsed parsed(layerXml(c.xml));
        // The record and the map are made anew for each case, so a key written by one case cannot
        // satisfy the check of the next.
        Veltrin::EdilClimaImportStruct record;
        ci::ParameterMap layer;
        // The checks use at() and any_cast, which throw on a missing key or another type, so a
        // refused layer ends the test before they run.
        ASSERT_TRUE(Veltrin::importLayer(record, parsed.root(), layer));
        c.check(layer);
    }
}

TEST(EdilclimaStructureImportTest, MissingNameOrPictureRefusesTheLayerStructureAndFile)
{
    // Two fragments lack an element and two have it empty; both forms count as missing, for the
    // name as well as for the picture.
    for (const char* inner : {"<descrizione>A</descrizione>", "<disegno>a</disegno>",
                              "<descrizione/><disegno>a</disegno>", "<descrizione>A</descrizione><disegno/>"})
    {
        SCOPED_TRACE(inner);
        Veltrin::EdilClimaImportStruct record;
        ci::ParameterMap layer;
        Parsed single(layerXml(inner));
        EXPECT_FALSE(Veltrin::importLayer(record, single.root(), layer));

        // The bad layer follows a good one, so the refusal comes after part of the structure could
        // be read. One bad layer refuses the whole file, and the list must stay empty instead of
        // holding the part before it.
        Parsed file("<ponteTermico><strutture><struttura><tipo>1</tipo><strati>" +
                    layerXml("<descrizione>Good</descrizione><disegno>g</disegno>") + layerXml(inner) +
                    "</strati></struttura></strutture></ponteTermico>");
        std::vector<ci::ParameterMap> structures;
        EXPECT_FALSE(Veltrin::importStructures(record, file.root(), structures));
        EXPECT_TRUE(structures.empty());
    }
}

TEST(EdilclimaStructureImportTest, Structures)
{
    // The three structures differ in the outside temperature: empty, given after the layers, and
    // absent. The second also shows that the order of the child elements does not matter.
    Parsed parsed("<ponteTermico><strutture>"
                  "<struttura><tipo>5</tipo><tempEsterna></tempEsterna><strati/></struttura>"
                  "<struttura><tipo>7</tipo><strati>" +
                  layerXml("<descrizione>A</descrizione><disegno>a</disegno>") +
                  layerXml("<descrizione>B</descrizione><disegno>b</disegno>") +
                  "</strati><tempEsterna>12.5</tempEsterna></struttura>"
                  "<struttura><tipo>1</tipo><strati/></struttura>"
                  "</strutture></ponteTermico>");
    Veltrin::EdilClimaImportStruct record;
    std::vector<ci::ParameterMap> structures;
    ASSERT_TRUE(Veltrin::importStructures(record, parsed.root(), structures));
    ASSERT_EQ(structures.size(), 3u);
    EXPECT_EQ(ci::iparam("type", structures[0]), 5);
    EXPECT_EQ(doubleAt(structures[0], "temperature"), 0.0); // present but empty
    // An empty `strati` is valid and gives a list of no layers, whereas a structure without the
    // element is refused below.
    EXPECT_EQ(boost::any_cast<std::vector<ci::ParameterMap>>(structures[0].at("layers")).size(), 0u);
    EXPECT_EQ(doubleAt(structures[1], "temperature"), 12.5);
    EXPECT_EQ(boost::any_cast<std::vector<ci::ParameterMap>>(structures[1].at("layers")).size(), 2u);
    // Only an absent element leaves the key out. Code that reads the temperature has to tell a
    // missing key from the 0.0 of an empty element.
    EXPECT_EQ(structures[2].count("temperature"), 0u); // absent

    // The type must be present and have text, and the layer list must be present. Each fragment
    // breaks one of these rules.
    for (const char* bad : {"<struttura><strati/></struttura>", "<struttura><tipo/><strati/></struttura>",
                            "<struttura><tipo>1</tipo></struttura>"})
    {
        SCOPED_TRACE(bad);
        Parsed file(std::string("<ponteTermico><strutture>") + bad + "</strutture></ponteTermico>");
        std::vector<ci::ParameterMap> none;
        EXPECT_FALSE(Veltrin::importStructures(record, file.root(), none));
    }
    // A file without `strutture` is refused; it is not read as a file with zero structures.
    Parsed noList("<ponteTermico/>");
    std::vector<ci::ParameterMap> none;
    EXPECT_FALSE(Veltrin::importStructures(record, noList.root(), none));
}

TEST(EdilclimaStructureImportTest, LayerSetsAreNumberedInFileOrderOrReversed)
{
    std::vector<ci::ParameterMap> layers;
    for (const double thickness : {0.02, 0.3, 0.015})
        layers.push_back(ci::ParameterMap{{"thickness", thickness}});
    // The value is an int inside the any, so reading it as a double fails. The layer still gets
    // its number in the set, but the total stays 0.02 + 0.3 + 0.015 = 0.335.
    layers.push_back(ci::ParameterMap{{"thickness", 5}}); // not a double: adds nothing

    for (const bool reversed : {true, false})
    {
        SCOPED_TRACE(reversed);
        // The key already holds a string, which the new layer set must replace; mapAt below would
        // fail on the old value.
        ci::ParameterMap output{{"node_layers", std::string("replaced")}};
        // The starting value shows that the total is set and not added to: adding would end at
        // -0.665.
        double total = -1.0;
        ASSERT_TRUE(Veltrin::generateLayers(layers, "node_layers", reversed, output, total));
        // The sum is compared with a tolerance because its last bits depend on the order of the
        // additions.
        EXPECT_NEAR(total, 0.335, 1e-15);
        const ci::ParameterMap& set = mapAt(output, "node_layers");
        ASSERT_EQ(set.size(), 4u);
        // Reversed, the first layer of the file takes the highest number: with four layers, layer
        // 0 becomes "node_layers 4" and layer 3 becomes "node_layers 1".
        const std::vector<int> numbers =
            reversed ? std::vector<int>{4, 3, 2, 1} : std::vector<int>{1, 2, 3, 4};
        // The loop stops before the fourth layer, whose int thickness doubleAt cannot read.
        for (std::size_t i = 0; i < 3; ++i)
            EXPECT_EQ(doubleAt(mapAt(set, "node_layers " + std::to_string(numbers[i])), "thickness"),
                      boost::any_cast<double>(layers[i].at("thickness")));
    }
}

TEST(EdilclimaStructureImportTest, PicturesComeOnlyFromThePicturesFolder)
{
    TemporaryFolder folder;
    const fs::path resources = folder.path() / "resources";
    writePicture(resources / "Images" / "Edilclima" / "brick.png");
    // Real pictures where the refused names would lead.
    writePicture(resources / "Images" / "outside.png");
    writePicture(resources / "Images" / "Edilclima" / "sub" / "inner.png");
    // Joining a folder with an absolute path in std::filesystem drops the folder, so an unchecked
    // name could reach this picture.
    writePicture(folder.path() / "absolute.png");
    writePicture(resources / "Images" / "Edilclima" / "tiny.png", 8);
    // A folder carrying a picture's name: the path exists, but it is not a file that can be
    // loaded.
    fs::create_directories(resources / "Images" / "Edilclima" / "folder.png");

    struct Case
    {
        std::string name;
        bool found;
    };
    const std::vector<Case> cases = {
        {"brick", true},
        {"../outside", false},
        {"sub/inner", false},
        {"sub\\inner", false},
        {(folder.path() / "absolute").string(), false},
        {"..", false},
        {"missing", false},
        {"tiny", false}, // smaller than 16 pixels
        {"folder", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The names carry no extension, so "brick" stands for brick.png in the pictures folder.
        Parsed parsed(layerXml("<descrizione>A</descrizione><disegno>" + c.name + "</disegno>"));
        Veltrin::EdilClimaImportStruct record;
        // A new library for each case keeps the count below at exactly one or zero.
        record.imageLibrary = boost::make_shared<ci::image::ImageLibrary>();
        record.resourceFolder = resources;
        ci::ParameterMap layer;
        // A picture that is refused or missing does not refuse the layer. The only traces are a
        // negative texture_id and an empty library.
        ASSERT_TRUE(Veltrin::importLayer(record, parsed.root(), layer));
        EXPECT_EQ(boost::any_cast<int>(layer.at("texture_id")) >= 0, c.found);
        EXPECT_EQ(record.imageLibrary->getImages().size(), c.found ? 1u : 0u);
    }

    // Without a resource folder nothing is looked up, not even in the current folder.
    EXPECT_TRUE(Veltrin::edilclimaPicturePath({}, "brick").empty());
}

TEST(EdilclimaStructureImportTest, ElementHelpers)
{
    Parsed parsed("<p><a>7</a><a>9</a><b/><c>x</c><d>1</d><e>01</e><f>1.9</f></p>");
    using namespace Veltrin::xml;
    EXPECT_TRUE(hasElement(parsed.root(), "b"));
    EXPECT_FALSE(hasElement(parsed.root(), "z"));
    EXPECT_EQ(getElementInt(parsed.root(), "a"), 7); // the first of its name
    EXPECT_EQ(getElementText(parsed.root(), "b"), nullptr);
    // Missing and empty elements read alike, as -1 for whole numbers and 0.0 for doubles;
    // hasElement is what tells them apart.
    EXPECT_EQ(getElementInt(parsed.root(), "z"), -1);
    EXPECT_EQ(getElementInt(parsed.root(), "b"), -1);
    EXPECT_EQ(getElementDouble(parsed.root(), "z"), 0.0);
    EXPECT_EQ(getElementDouble(parsed.root(), "b"), 0.0);
    EXPECT_EQ(getElementDouble(parsed.root(), "f"), 1.9);
    EXPECT_TRUE(getElementBool(parsed.root(), "d"));
    // The text is read as a number, so "01" equals 1 and is true, while the 7 of the first `a` is
    // false.
    EXPECT_TRUE(getElementBool(parsed.root(), "e"));
    EXPECT_FALSE(getElementBool(parsed.root(), "a"));
    EXPECT_FALSE(getElementBool(parsed.root(), "z"));
    // Text that is not a number of the kind read: the element, its line and the text.
    const auto refusal = [&](auto read, const char* name)
    {
        try
        {
            read(parsed.root(), name);
        }
        catch (const ci::NumberTextError& error)
        {
            return std::string(error.what());
        }
        return std::string("read");
    };
    EXPECT_EQ(refusal(getElementInt, "c"), "the element \"c\" (line 1): \"x\" is not a number");
    EXPECT_EQ(refusal(getElementDouble, "c"), "the element \"c\" (line 1): \"x\" is not a number");
    // The flag reader insists on a whole number; cutting 1.9 down to 1 would turn the bad text
    // into true.
    EXPECT_EQ(refusal(getElementBool, "f"), "the element \"f\" (line 1): \"1.9\" is not a whole number");
    EXPECT_THROW(parseDouble("nan"), ci::NumberTextError);
    // 1e999 is beyond the range of a double, so it is refused and never becomes infinity or a
    // clamped value.
    EXPECT_THROW(parseInt("1e999"), ci::NumberTextError);
    EXPECT_EQ(parseDouble(nullptr), 0.0);

    tinyxml2::XMLDocument document;
    // The document allocates and owns the element; it becomes the root only once inserted.
    tinyxml2::XMLElement* root = document.NewElement("r");
    document.InsertEndChild(root);
    addSubElementDouble(&document, root, "first", 0.5);
    addSubElementDouble(&document, root, "second", 21);
    // Six fixed decimals round this value to zero, but its sign stays in the text as "-0.000000".
    addSubElementDouble(&document, root, "third", -0.0000004);
    // With no file given the printer writes to memory, and compact mode leaves out line breaks and
    // indents, so the whole text can be compared.
    tinyxml2::XMLPrinter printer(nullptr, true);
    document.Print(&printer);
    EXPECT_STREQ(printer.CStr(),
                 "<r><first>0.500000</first><second>21.000000</second><third>-0.000000</third></r>");
}

} // namespace
