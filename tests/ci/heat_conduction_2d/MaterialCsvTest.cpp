#include "heat_conduction_2d/Material.h"

#include "CsvFields.h"
#include "NumberText.h"

#include <gtest/gtest.h>

#include <locale>
#include <sstream>
#include <string>
#include <vector>

namespace
{

using ci::heat_conduction_2d::Material;

std::string csvLine(const Material& m)
{
    std::ostringstream out;
    EXPECT_TRUE(m.saveToCsv(out));
    return out.str();
}

// The fields of the line that the line carries, for comparing records read back.
void expectSameLineFields(const Material& read, const Material& written)
{
    EXPECT_EQ(read.m_strName, written.m_strName);
    EXPECT_EQ(read.m_conductivity, written.m_conductivity);
    EXPECT_EQ(read.m_bIsotropic, written.m_bIsotropic);
    EXPECT_EQ(read.m_type, written.m_type);
    EXPECT_EQ(read.m_cavityType, written.m_cavityType);
    EXPECT_EQ(read.m_flowDirection, written.m_flowDirection);
    EXPECT_EQ(read.m_dEmissivity, written.m_dEmissivity);
    EXPECT_EQ(read.m_dVapourDiffusion, written.m_dVapourDiffusion);
    EXPECT_EQ(read.m_dVolumetricMass, written.m_dVolumetricMass);
    EXPECT_EQ(read.m_dDynamicViscosity, written.m_dDynamicViscosity);
    EXPECT_EQ(read.m_dGasConductivity, written.m_dGasConductivity);
    EXPECT_EQ(read.m_dSpecificThermalCapacity, written.m_dSpecificThermalCapacity);
    EXPECT_EQ(read.m_color.x, written.m_color.x);
    EXPECT_EQ(read.m_color.y, written.m_color.y);
    EXPECT_EQ(read.m_color.z, written.m_color.z);
    EXPECT_EQ(read.m_dLayerThickness, written.m_dLayerThickness);
    EXPECT_EQ(read.m_strNotes, written.m_strNotes);
    EXPECT_EQ(read.m_dJambHeight, written.m_dJambHeight);
    EXPECT_EQ(read.m_iUFactorSurface, written.m_iUFactorSurface);
    EXPECT_EQ(read.m_dOpacity, written.m_dOpacity);
    EXPECT_EQ(read.m_dRadiativeAbsorption, written.m_dRadiativeAbsorption);
    EXPECT_EQ(read.m_dThickness, 0.05);
}

Material libraryMaterial(const std::wstring& name, const std::wstring& notes)
{
    Material m;
    m.m_strName = name;
    m.m_strNotes = notes;
    m.m_conductivity = {0.1 + 0.2, 1.0 / 3.0, 2.0e-7};
    m.m_bIsotropic = false;
    m.m_type = Material::Gas;
    m.m_cavityType = Material::Cavity6946UnventilatedB2;
    m.m_flowDirection = Material::FlowDownwards;
    m.m_dEmissivity = 0.837;
    m.m_dVapourDiffusion = 123456.789;
    m.m_dVolumetricMass = 1.2345678901234567;
    m.m_dDynamicViscosity = 1.761e-5;
    m.m_dGasConductivity = 0.0241;
    m.m_dSpecificThermalCapacity = 1008.0;
    m.m_color = {0.1f, 0.7f, 0.3333f, 0.5f};
    m.m_dThickness = 0.3;
    m.m_dLayerThickness = 0.0125;
    m.m_dJambHeight = 2.1;
    m.m_iUFactorSurface = 3;
    m.m_dOpacity = 0.25;
    m.m_dRadiativeAbsorption = 0.75;
    return m;
}

// The line as a spreadsheet with decimal commas exports it: ";" between
// fields, "," in numbers, text quoted only when it holds ";", quotes, line
// breaks or blanks at its ends.
std::string semicolonForm(const std::string& commaLine)
{
    const std::vector<std::string> fields = ci::csv::splitRecord(commaLine, ',');
    std::string line;
    for (std::size_t i = 0; i < fields.size(); ++i)
    {
        std::string field = fields[i];
        const bool text = i == 0 || i == 18;
        if (!text)
        {
            for (char& c : field)
                if (c == '.')
                    c = ',';
        }
        else if (field.find_first_of(";\"\n\r") != std::string::npos ||
                 (!field.empty() && (field.front() == ' ' || field.back() == ' ')))
        {
            std::string quoted = "\"";
            for (const char c : field)
            {
                if (c == '"')
                    quoted += '"';
                quoted += c;
            }
            field = quoted + "\"";
        }
        line += (i ? ";" : "") + field;
    }
    return line;
}

TEST(MaterialCsvTest, DefaultMaterialLine)
{
    const Material m;
    EXPECT_EQ(csvLine(m), "Material,0.5,0.5,1,0,3,0,0.9,5,1,0,0,1000,1,1,1,0,0.001,,1,-1,1,0.5,1");

    Material read = libraryMaterial(L"x", L"y");
    read.m_color.w = 0.25f;
    std::istringstream in(csvLine(m));
    EXPECT_TRUE(read.loadFromCsv(in));
    expectSameLineFields(read, m);
    EXPECT_EQ(read.m_color.w, 0.25f); // alpha is not on the line
}

TEST(MaterialCsvTest, RoundTripInBothSeparatorForms)
{
    const std::pair<std::wstring, std::wstring> texts[] = {
        {L"Brick, solid", L"EN 1745, table A.1"},
        {L"12\" board \"premium\"", L"say \"hi\""},
        {L"Kalksandstein \u00e4\u00f6\u00fc\u00df \u03bb \u4e2d\u6587", L"\u00e9t\u00e9; hiver"},
        {L"  padded  ", L"two lines"},
        {L"semi;colon", L""},
    };
    for (const auto& [name, notes] : texts)
    {
        const Material written = libraryMaterial(name, notes);
        const std::string comma = csvLine(written);
        const std::string semicolon = semicolonForm(comma);
        for (const std::string& line : {comma, semicolon})
        {
            Material read;
            std::istringstream in(line + "\n");
            ASSERT_TRUE(read.loadFromCsv(in)) << line;
            expectSameLineFields(read, written);
        }
    }
}

TEST(MaterialCsvTest, LibraryFileOfSeveralLines)
{
    Material first = libraryMaterial(L"first, with \"quotes\"", L"line one\nline two\r\nline three");
    const Material second = libraryMaterial(L"second", L"");
    std::stringstream file;
    first.saveToCsv(file);
    file << "\n\n"; // a blank line between materials is skipped
    second.saveToCsv(file);
    file << "\n";

    std::vector<Material> library;
    while (file.peek() != std::char_traits<char>::eof())
    {
        Material m;
        if (m.loadFromCsv(file))
            library.push_back(m);
    }
    ASSERT_EQ(library.size(), 2u);
    // A line holds one material: the notes' line breaks come back as blanks.
    first.m_strNotes = L"line one line two line three";
    expectSameLineFields(library[0], first);
    expectSameLineFields(library[1], second);
}

TEST(MaterialCsvTest, OlderLinesReadAsBefore)
{
    const std::string lines[] = {
        "Brick,0.72,0.36,0,0,3,1,0.9,10,1800,0,0,840,0.8,0.4,0.2,0.3,0.001,old notes,1.2,-1,1,0.54,0.7",
        "Brick;0,72;0,36;0;0;3;1;0,9;10;1800;0;0;840;0,8;0,4;0,2;0,3;0,001;old notes;1,2;-1;1;0,54;0,7",
        "\"Brick\", 0.72 ,\"0.36\",\"0\",0,3,1,0.9,10,1800,0,0,840,0.8,0.4,0.2,0.3,0.001,  old notes "
        ",1.2,-1,1,"
        "0.54,0.7,extra,columns",
    };
    for (const std::string& line : lines)
    {
        Material m;
        std::istringstream in(line);
        ASSERT_TRUE(m.loadFromCsv(in)) << line;
        EXPECT_EQ(m.m_strName, L"Brick");
        EXPECT_EQ(m.m_conductivity, ci::math::vec3<double>(0.72, 0.36, 0.54));
        EXPECT_FALSE(m.m_bIsotropic);
        EXPECT_EQ(m.m_cavityType, Material::Cavity10077Unventilated);
        EXPECT_EQ(m.m_flowDirection, Material::FlowHorizontal);
        EXPECT_EQ(m.m_dVapourDiffusion, 10.0);
        EXPECT_EQ(m.m_dVolumetricMass, 1800.0);
        EXPECT_EQ(m.m_dSpecificThermalCapacity, 840.0);
        EXPECT_EQ(m.m_color.x, 0.8f);
        EXPECT_EQ(m.m_color.z, 0.2f);
        EXPECT_EQ(m.m_dThickness, 0.05);
        EXPECT_EQ(m.m_dLayerThickness, 0.001);
        EXPECT_EQ(m.m_strNotes, L"old notes");
        EXPECT_EQ(m.m_dJambHeight, 1.2);
        EXPECT_EQ(m.m_dRadiativeAbsorption, 0.7);
    }
}

// An older line whose name opens a quote that never closes keeps its own
// material and the next line's: the quote is text of its own line.
TEST(MaterialCsvTest, AnUnclosedQuoteStaysOnItsLine)
{
    const struct
    {
        const char* file;
        const wchar_t* firstName;
    } cases[] = {
        {"\"Brick;0,72;0,36\nConcrete;2,1;2,1\n", L"Brick"},
        {"\"Brick old,0.72,0.36\r\nConcrete,2.1,2.1\r\n", L"Brick old"},
        {"Brick \"12,0.72,0.36\nConcrete,2.1,2.1", L"Brick \"12"},
    };
    for (const auto& c : cases)
    {
        std::istringstream file(c.file);
        std::vector<Material> library;
        while (file.peek() != std::char_traits<char>::eof())
        {
            Material m;
            if (m.loadFromCsv(file))
                library.push_back(m);
        }
        ASSERT_EQ(library.size(), 2u) << c.file;
        EXPECT_EQ(library[0].m_strName, c.firstName) << c.file;
        EXPECT_EQ(library[0].m_conductivity.x, 0.72) << c.file;
        EXPECT_EQ(library[1].m_strName, L"Concrete") << c.file;
        EXPECT_EQ(library[1].m_conductivity.x, 2.1) << c.file;
    }
}

TEST(MaterialCsvTest, WhichLinesHoldAMaterial)
{
    struct Case
    {
        const char* line;
        bool held;
    };
    const Case cases[] = {
        {"", false},
        {",0.5,0.5", false},                       // no name
        {"Zero,0,0,1,0,3,0,0,0", false},           // no positive property
        {"Negative,-1,-2,1,0,3,0,-0.5,-3", false}, // likewise
        {"Words,abc,def,1,0,3,0,x,y", false},
        {"Only mu,0,0,1,0,3,0,0,7", true},
        {"Only epsilon,0,0,1,0,3,0,0.1", true},
        {"Only lambda z,0,0,1,0,3,0,0,0,0,0,0,0,0,0,0,0,0,,0,0,0,0.2", true},
        {"Short,0.7", true},
    };
    for (const Case& c : cases)
    {
        Material m;
        std::istringstream in(c.line);
        EXPECT_EQ(m.loadFromCsv(in), c.held) << c.line;
    }

    // A material line with a number field that holds no number: refused,
    // with the column and the text; a header line is only no material.
    const std::pair<const char*, const char*> damaged[] = {
        {"Brick,abc,0.7", "column 2: \"abc\" is not a number"},
        {"Brick,0.7,nan", "column 3: \"nan\" is not a finite number"},
        {"Brick;0,7;0,7;1;0;3;0;1e999", "column 8: \"1e999\" is not a finite number (too large)"},
        {"Brick,0.7,0.7,1,2.5", "column 5: \"2.5\" is not a whole number"},
        {"Brick,0.7,0.7,1,0,3,0,0.9,10,1800,0,0,840,0.8,0.4,0.2,0.3,0.001,notes,1 m",
         "column 20: \"1 m\" is not a number"},
    };
    for (const auto& [line, reason] : damaged)
    {
        Material m;
        std::istringstream in(line);
        try
        {
            m.loadFromCsv(in);
            ADD_FAILURE() << line << " was read";
        }
        catch (const ci::NumberTextError& error)
        {
            EXPECT_STREQ(error.what(), reason);
        }
    }
    {
        Material m;
        std::istringstream in("Brick,0.7,,1");
        EXPECT_TRUE(m.loadFromCsv(in)) << "an empty field reads as 0";
        EXPECT_EQ(m.m_conductivity.y, 0.0);
    }

    // Missing columns leave their fields alone.
    Material m;
    m.m_dVapourDiffusion = 33.0;
    m.m_strNotes = L"kept";
    std::istringstream in("Short,0.7");
    ASSERT_TRUE(m.loadFromCsv(in));
    EXPECT_EQ(m.m_conductivity.x, 0.7);
    EXPECT_EQ(m.m_conductivity.y, 0.5);
    EXPECT_EQ(m.m_dVapourDiffusion, 33.0);
    EXPECT_EQ(m.m_strNotes, L"kept");

    // End of stream: false, record untouched.
    Material untouched;
    std::istringstream end("");
    EXPECT_FALSE(untouched.loadFromCsv(end));
    EXPECT_TRUE(untouched == Material());
}

TEST(MaterialCsvTest, IsotropicColumn)
{
    const std::pair<const char*, bool> cases[] = {
        {"0", false},    {" 0 ", false}, {"\"0\"", false}, {"1", true},
        {"false", true}, {"00", true},   {"", true},
    };
    for (const auto& [field, isotropic] : cases)
    {
        Material m;
        std::istringstream in(std::string("M,0.5,0.5,") + field + ",0");
        ASSERT_TRUE(m.loadFromCsv(in)) << field;
        EXPECT_EQ(m.m_bIsotropic, isotropic) << field;
    }
}

// Decimal commas in the stream's locale do not reach the file.
struct CommaDecimals : std::numpunct<char>
{
    char do_decimal_point() const override { return ','; }
};

TEST(MaterialCsvTest, LineDoesNotDependOnLocale)
{
    const Material m = libraryMaterial(L"L", L"");
    const std::string plain = csvLine(m);
    std::ostringstream out;
    out.imbue(std::locale(std::locale::classic(), new CommaDecimals));
    m.saveToCsv(out);
    EXPECT_EQ(out.str(), plain);

    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimals));
    Material read;
    std::istringstream in(plain);
    const bool held = read.loadFromCsv(in);
    std::locale::global(previous);
    ASSERT_TRUE(held);
    expectSameLineFields(read, m);
}

} // namespace
