// Damaged exchange files: the fixtures truncated, with flipped bits, with
// elements deleted or duplicated and with numbers replaced by values out of
// range. Each file is refused whole, leaving the input as it was, or gives an
// input that the generator takes and draws.

#include "EdilclimaImport.h"
#include "EdilclimaTestSupport.h"

#include "BridgeGenerator.h"
#include "BridgeGeneratorTestSupport.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace edilclima_mutation_test
{

using namespace edilclima_test;

// The start and end of a random element "<name>...</name>"; false when the
// text holds none.
bool randomElement(const std::string& text, std::mt19937& random, std::size_t& begin, std::size_t& end)
{
    // Only a '<' followed by a letter counts, which leaves out closing tags, the XML declaration,
    // comments and the document type.
    std::vector<std::size_t> opens;
    for (std::size_t at = text.find('<'); at != std::string::npos; at = text.find('<', at + 1))
        if (at + 1 < text.size() && std::isalpha(static_cast<unsigned char>(text[at + 1])))
            opens.push_back(at);
    if (opens.empty())
        return false;
    // `begin` is already set when a later step returns false, so callers may use the two positions
    // only after true.
    begin = opens[std::uniform_int_distribution<std::size_t>(0, opens.size() - 1)(random)];
    const std::size_t nameEnd = text.find_first_of("> /", begin);
    if (nameEnd == std::string::npos)
        return false;
    // The first closing tag of that name is taken. For "<a><a></a></a>" the piece is "<a><a></a>",
    // so cutting or copying it can leave the tags unbalanced, which is one more kind of damage. A
    // self-closed element usually finds no closing tag and gives false.
    const std::string closing = "</" + text.substr(begin + 1, nameEnd - begin - 1) + ">";
    const std::size_t close = text.find(closing, begin);
    if (close == std::string::npos)
        return false;
    end = close + closing.size();
    return true;
}

// Applies one random damage to a copy of the text. The text must not be empty: the range of
// positions ends at size minus one, which would wrap round to a huge number.
std::string mutate(std::string text, std::mt19937& random)
{
    const int kind = std::uniform_int_distribution<int>(0, 4)(random);
    std::uniform_int_distribution<std::size_t> position(0, text.size() - 1);
    std::size_t begin = 0, end = 0;
    switch (kind)
    {
    case 0:
        // Keeps from none to all but one of the characters, so the result may be empty.
        return text.substr(0, position(random));
    case 1:
        // Flips exactly one bit of one byte, which can also produce bytes that are not valid
        // UTF-8.
        text[position(random)] ^= static_cast<char>(1u << std::uniform_int_distribution<int>(0, 7)(random));
        return text;
    case 2:
        if (randomElement(text, random, begin, end))
            text.erase(begin, end - begin);
        return text;
    case 3:
        // The copy goes directly behind the original, as a sibling. `substr` makes its own string
        // first, so inserting into the same text does no harm.
        if (randomElement(text, random, begin, end))
            text.insert(end, text.substr(begin, end - begin));
        return text;
    default:
    {
        // A number between tags.
        std::vector<std::size_t> numbers;
        // A number is recognised by a digit or minus sign directly after a '>'; one with blanks
        // before it is not picked.
        for (std::size_t at = text.find('>'); at != std::string::npos; at = text.find('>', at + 1))
            if (at + 1 < text.size() &&
                (std::isdigit(static_cast<unsigned char>(text[at + 1])) || text[at + 1] == '-'))
                numbers.push_back(at + 1);
        if (numbers.empty())
            return text;
        const std::size_t at =
            numbers[std::uniform_int_distribution<std::size_t>(0, numbers.size() - 1)(random)];
        // In a text truncated by an earlier mutation there may be no further '<'. `stop` is then
        // npos, and `replace` limits the length to the end of the text.
        const std::size_t stop = text.find('<', at);
        // One value too large for a double, one negative and one that is not a number.
        static const char* replacements[] = {"1e400", "-1", "nan"};
        return text.replace(at, stop - at, replacements[std::uniform_int_distribution<int>(0, 2)(random)]);
    }
    }
}

TEST(EdilclimaImportMutationTest, DamagedFilesAreRefusedWholeOrGenerate)
{
    TemporaryFolder folder;
    const fs::path resources = folder.path() / "resources";
    writeFixturePictures(resources);
    const auto countries = testCountries(folder.path() / "user");
    const fs::path file = folder.path() / "damaged.xml";

    // The fixed seed makes a failure repeatable. The engine's numbers are the same everywhere, but
    // the distributions are left to the standard library, so another library may damage the files
    // differently.
    std::mt19937 random(20261219u);
    int accepted = 0, refused = 0;
    for (const char* name : {"if_example.xml", "c_corner.xml", "uf_floor.xml", "p_pillar.xml"})
    {
        const std::string original = fixture(name);
        for (int round = 0; round < 60; ++round)
        {
            std::string text = original;
            // One to three damages on top of each other. The loop stops once a truncation has left
            // nothing, since `mutate` needs at least one character.
            const int mutations = std::uniform_int_distribution<int>(1, 3)(random);
            for (int m = 0; m < mutations && !text.empty(); ++m)
                text = mutate(text, random);
            SCOPED_TRACE(std::string(name) + " round " + std::to_string(round));
            writeText(file, text);

            // Each round starts from a fresh input that already holds a detail, so a refusal that
            // changed anything shows up against the snapshot below.
            Veltrin::BridgeGeneratorInput input = inputWithDetail(folder.path());
            const InputState before = stateOf(input);
            if (!Veltrin::importEdilclima(file.string(), {}, countries, input, resources))
            {
                ++refused;
                // The damaged text is printed on failure, because the file is overwritten in the
                // next round.
                ASSERT_TRUE(stateOf(input) == before) << text;
                continue;
            }
            ++accepted;
            input.syncMaterials();
            // An accepted file has to pass the generator's own check as well; an empty message
            // means no objection.
            ASSERT_EQ(Veltrin::BridgeGenerator::checkInput(input), L"") << text;
            Veltrin::BridgeGeneratorOutput output;
            Veltrin::BridgeGenerator::generate(input, {}, output);
            ASSERT_EQ(output.inputError, L"") << text;
            Veltrin::test::expectSeedsInsideAndNoOverlap(output);
        }
    }
    // Both outcomes occur, or the mutations do not reach the checks.
    EXPECT_GT(accepted, 0);
    EXPECT_GT(refused, 0);
}

} // namespace edilclima_mutation_test
