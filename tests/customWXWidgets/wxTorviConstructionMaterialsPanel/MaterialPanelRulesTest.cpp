// The material panel's rules without a display: the choices' entries, the
// property rows of every kind under the layout switches and feature toggles,
// kind changes in a modify cycle and the automatic colour.

#include "wxTorviConstructionMaterialsPanel/MaterialPanelRules.h"

#include "MaterialRowCases.h"

#include <boost/make_shared.hpp>

#include <wx/string.h>

#include <gtest/gtest.h>

#include <cmath>

namespace
{

using ci::heat_conduction_2d::Material;
using namespace TorviKastelworksWidgets;

// Keeps the order of the entries, so a comparison with a literal list checks order and count as
// well as the numbers.
std::vector<int> values(const std::vector<MaterialChoiceEntry>& entries)
{
    std::vector<int> result;
    for (const auto& e : entries)
        result.push_back(e.value);
    return result;
}

TEST(MaterialPanelRulesTest, ChoicesOfferTheirEntriesInOrder)
{
    // Value 3 is missing from the full list, so position and kind value part from the fourth entry
    // on: position 3 holds value 4 and position 8 holds value 9. Code that turns a selection into
    // a kind has to go through the entry's value.
    EXPECT_EQ(values(materialKindEntries(255)), (std::vector<int>{0, 1, 2, 4, 5, 6, 7, 8, 9}));
    // Mask bits and kinds do not pair one to one: the lowest bit alone brings both value 0 and
    // value 1.
    EXPECT_EQ(values(materialKindEntries(0x01)), (std::vector<int>{0, 1}));
    EXPECT_TRUE(materialKindEntries(0).empty());
    const auto kinds = materialKindEntries(255);
    EXPECT_EQ(kinds[0].label, L"Standard");
    EXPECT_EQ(kinds[7].label, L"ISO 12631 Screw");
    EXPECT_EQ(kinds[8].label, L"10077 r.s.b. segment");

    const auto cavities = materialCavityEntries();
    // These values are unsorted on purpose of display: the list starts with 7 and ends with 12, so
    // sorting it would change what each position means.
    EXPECT_EQ(values(cavities), (std::vector<int>{7, 3, 4, 0, 13, 11, 12}));
    // Fatal on a wrong size, because front() and back() on an empty vector are undefined.
    ASSERT_EQ(cavities.size(), 7u);
    EXPECT_EQ(cavities.front().label, L"10077 radiosity");
    EXPECT_EQ(cavities.back().label, L"15099 slightly ventilated");

    const auto flows = materialFlowDirectionEntries();
    EXPECT_EQ(values(flows), (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(flows[4].label, L"Auto");
    EXPECT_EQ(flows[0].label, L"Use default");
}

TEST(MaterialPanelRulesTest, SegmentAndAreaKindsDoNotSwapDuringAModifyCycle)
{
    // The refused rows cross between area and segment kinds, in both directions. Standard to
    // Cavity and StandardSegment to RsbSegment10077 stay within their group and pass. The last row
    // repeats the first pair outside a cycle, where the change is allowed.
    const struct
    {
        bool cycle;
        int from, to;
        bool allowed;
    } cases[] = {
        {true, Material::Standard, Material::StandardSegment, false},
        {true, Material::Standard, Material::RsbSegment10077, false},
        {true, Material::StandardSegment, Material::Standard, false},
        {true, Material::Standard, Material::Cavity, true},
        {true, Material::StandardSegment, Material::RsbSegment10077, true},
        {false, Material::Standard, Material::StandardSegment, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(kindChangeAllowed(c.cycle, c.from, c.to), c.allowed) << c.from << " -> " << c.to;
}

TEST(MaterialPanelRulesTest, PropertyRowsOfEachKindAndSwitch)
{
    // The expected rows come from a case table in a header of its own; the case's name in the
    // message tells which combination of switches failed.
    for (const auto& c : ci::test::materialRowCases())
        EXPECT_EQ(materialPropertyRows(c.switches), c.rows) << c.name;
    // Pins the default state of the switches: a changed default that adds or drops a row alters
    // this count.
    MaterialRowSwitches standard;
    EXPECT_EQ(materialPropertyRows(standard).size(), 15u);

    // The labels are C strings, so STREQ compares their text where EXPECT_EQ would compare
    // pointers. The flag alone does not decide the suffix: with false, Standard gets the "X" while
    // Gas keeps the plain label.
    EXPECT_STREQ(conductivityXLabel(true, Material::Standard), "Conductivity");
    EXPECT_STREQ(conductivityXLabel(false, Material::Standard), "Conductivity X");
    EXPECT_STREQ(conductivityXLabel(false, Material::Gas), "Conductivity");
}

// Puts one value in all three directions, so their mean is the argument itself. The kind is left
// at its default, and the default name "Test" has to differ from the names in a section unless a
// test wants the same-name rule to apply.
Material standardOf(double conductivity, const std::wstring& name = L"Test")
{
    Material m;
    m.m_strName = name;
    m.m_conductivity = {conductivity, conductivity, conductivity};
    return m;
}

// The expected components are written with up to five decimals, hence the tolerance of 1e-4. Alpha
// is expected to be 1 in each case, including those that keep their colour.
void expectColour(const Material& m, float r, float g, float b, const char* what)
{
    EXPECT_NEAR(m.m_color.x, r, 1e-4) << what;
    EXPECT_NEAR(m.m_color.y, g, 1e-4) << what;
    EXPECT_NEAR(m.m_color.z, b, 1e-4) << what;
    EXPECT_FLOAT_EQ(m.m_color.w, 1.0f) << what;
}

TEST(MaterialPanelRulesTest, AutomaticColourFollowsTheConductivity)
{
    // Piecewise linear scale: 0.04 on yellow-red (1 - 0.04/0.3), 1.15 half way
    // red-green ((1.15 - 0.3)/1.7), 50 on green-cyan ((50 - 2)/198).
    const struct
    {
        // The other rows are the edges of the scale. 0 has a dark green of its own instead of the
        // yellow (1, 1, 0) that 1 - 0/0.3 would give, 0.3 and 2.0 are the joints at pure red and
        // pure green, and 250 lies past the end at 2 + 198 = 200 and stays at cyan, as does NAN.
        double conductivity;
        float r, g, b;
    } cases[] = {
        {0.04, 1.0f, 0.86667f, 0.0f}, {1.15, 0.5f, 0.5f, 0.0f}, {50.0, 0.0f, 1.0f, 0.24242f},
        {0.0, 0.0f, 0.6f, 0.0f},      {0.3, 1.0f, 0.0f, 0.0f},  {2.0, 0.0f, 1.0f, 0.0f},
        {250.0, 0.0f, 1.0f, 1.0f},    {NAN, 0.0f, 1.0f, 1.0f},
    };
    for (const auto& c : cases)
    {
        Material m = standardOf(c.conductivity);
        // An empty section offers no name to match and no colour to clash with, so the result is
        // the bare scale.
        fixMaterialColor(m, {});
        expectColour(m, c.r, c.g, c.b, std::to_string(c.conductivity).c_str());
    }
    // An anisotropic material takes the mean: (0.5 + 1.5 + 1.45) / 3 = 1.15.
    Material anisotropic = standardOf(0.5);
    anisotropic.m_bIsotropic = false;
    anisotropic.m_conductivity = {0.5, 1.5, 1.45};
    fixMaterialColor(anisotropic, {});
    expectColour(anisotropic, 0.5f, 0.5f, 0.0f, "anisotropic");
    // Other kinds keep theirs.
    Material cavity = standardOf(0.04);
    // As a Standard material 0.04 would turn to (1, 0.86667, 0), so the unchanged colour shows
    // that the kind is looked at before the conductivity.
    cavity.m_type = Material::Cavity;
    cavity.m_color = {0.2f, 0.3f, 0.4f, 1.0f};
    fixMaterialColor(cavity, {});
    expectColour(cavity, 0.2f, 0.3f, 0.4f, "cavity");
}

TEST(MaterialPanelRulesTest, AutomaticColourKeepsApartFromTheSection)
{
    // A material named like one of the section keeps its colour.
    Material named = standardOf(50.0, L"Steel");
    // The scale would give (0, 1, 0.24242) for 50. The section's "Steel" has another conductivity,
    // 1.0, so the name alone is what makes the colour stay.
    named.m_color = {0.3f, 0.3f, 0.3f, 1.0f};
    fixMaterialColor(named, {standardOf(1.0, L"Steel")});
    expectColour(named, 0.3f, 0.3f, 0.3f, "same name");
    // ... unless its colour is not valid.
    named.m_color = {-1.0f, 0.3f, 0.3f, 1.0f};
    // Name and section are as before and only the negative red component is new, yet the colour
    // now comes from the scale.
    fixMaterialColor(named, {standardOf(1.0, L"Steel")});
    expectColour(named, 0.0f, 1.0f, 0.24242f, "invalid colour");

    // One clash: base (1, 0.86667, 0) of 0.04 moves by (-0.1, -0.2, +0.3).
    Material other = standardOf(0.04, L"Other");
    // Not equal to the base colour but near it, off by about 0.033 in green and 0.05 in blue. A
    // clash is therefore a matter of distance, not of equality.
    other.m_color = {1.0f, 0.9f, 0.05f, 1.0f};
    Material m = standardOf(0.04);
    fixMaterialColor(m, {other});
    expectColour(m, 0.9f, 0.66667f, 0.3f, "one clash");
    // Components below 0.5 shift upwards: (1, 0, 0) becomes (0.9, 0.2, 0.3).
    Material red = standardOf(0.3, L"Red");
    // Red's 1.0 still moves down to 0.9, so the direction is chosen for each component by itself.
    red.m_color = {1.0f, 0.0f, 0.0f, 1.0f};
    Material wraps = standardOf(0.3);
    fixMaterialColor(wraps, {red});
    expectColour(wraps, 0.9f, 0.2f, 0.3f, "shift up from 0");

    // A section in which every colour clashes (a grid of 0.1 steps, offset by
    // 0.05): the search ends, with every component shifted into [0, 1).
    std::vector<Material> section;
    // The 1000 colours run from 0.05 to 0.95 in each component, so a component in [0, 1] is at
    // most about 0.05 away from a grid value. The running number gives the names S0 to S999, none
    // of which equals "Test" and would end the search early by the same-name rule.
    for (int k = 0; k < 10; ++k)
        for (int j = 0; j < 10; ++j)
            for (int l = 0; l < 10; ++l)
            {
                Material s = standardOf(0.5, L"S" + std::to_wstring(k * 100 + j * 10 + l));
                s.m_color = {k / 10.0f + 0.05f, j / 10.0f + 0.05f, l / 10.0f + 0.05f, 1.0f};
                section.push_back(s);
            }
    // One conductivity from each of the three parts of the scale, and 0 with its separate colour,
    // so the search starts from different base colours.
    for (const double conductivity : {0.04, 1.15, 50.0, 0.0})
    {
        Material crowded = standardOf(conductivity);
        fixMaterialColor(crowded, section);
        for (const float component : {crowded.m_color.x, crowded.m_color.y, crowded.m_color.z})
        {
            EXPECT_GE(component, 0.0f) << conductivity;
            EXPECT_LT(component, 1.0f) << conductivity;
        }
    }
    // With every offset spent, 0.04 ends at (1 - 1, 0.86667 - 1 wrapped,
    // 0 + 1.2 wrapped): a negative sum wraps round.
    Material last = standardOf(0.04);
    // Red ends at exactly 0, which is inside [0, 1) and does not wrap to 1. Green goes to -0.13333
    // and wraps to 0.86667, the value it started from; blue goes to 1.2 and wraps to 0.2.
    fixMaterialColor(last, section);
    expectColour(last, 0.0f, 0.86667f, 0.2f, "offsets spent");
}

} // namespace

namespace
{

TEST(MaterialPanelRulesTest, TexturesAreRehomedIntoTheTargetLibraryOnly)
{
    using ci::image::ImageLibrary;
    // The position in this list is the number a material stores as its texture library ID. Entry 1
    // is the locked one, as the last case below relies on.
    PanelImageLibraries libraries{{"Project images", boost::make_shared<ImageLibrary>(false)},
                                  {"Default material library images", boost::make_shared<ImageLibrary>(true)},
                                  {"User material library images", boost::make_shared<ImageLibrary>(false)},
                                  {"PHI library images", boost::make_shared<ImageLibrary>(false)}};
    ci::image::bmp_image picture;
    const unsigned char grey = 90;
    picture.set(ci::image::bmp_image::FORMAT_GREY, ci::image::bmp_image::TYPE_UNSIGNED_BYTE, 1, 1, &grey);
    // Takes the first slot of the project images, so that "wood" has a different index here than
    // the 0 it gets in the empty user library. An index carried over unchanged would show.
    libraries[0].second->addImage(picture, ci::image::ImageID(0, 1, "first"), false);
    const int wood = libraries[0].second->addImage(picture, ci::image::ImageID(0, 1, "wood"), false);
    const auto textured = [](int library, int texture)
    {
        Material m;
        m.m_iTextureLibraryID = library;
        m.m_iTextureID = texture;
        return m;
    };
    const struct
    {
        // The cases share the libraries and run in order: the second one needs the copy made by
        // the first. Targets -1 and 4 fall outside the valid range 0 to 3 and leave the reference
        // alone, while the locked target does change it: the library becomes 1 and the texture -1.
        const char* name;
        Material material;
        int target;
        int library, texture;
    } cases[] = {
        {"project image into the user library", textured(0, wood), 2, 2, 0},
        {"the same image again reuses its slot", textured(0, wood), 2, 2, 0},
        {"no target library", textured(0, wood), -1, 0, wood},
        {"a target past the list", textured(0, wood), 4, 0, wood},
        {"an unknown texture library", textured(7, 0), 2, 7, 0},
        {"no texture", textured(-1, -1), 2, -1, -1},
        {"a locked target takes nothing", textured(0, wood), 1, 1, -1},
    };
    for (const auto& c : cases)
    {
        Material m = c.material;
        rehomeTexture(m, libraries, c.target);
        EXPECT_EQ(m.m_iTextureLibraryID, c.library) << c.name;
        EXPECT_EQ(m.m_iTextureID, c.texture) << c.name;
    }
    // Two cases stored "wood" here, so a single slot proves the reuse. The check is fatal because
    // the next line reads element 0.
    ASSERT_EQ(libraries[2].second->getImages().size(), 1u);
    EXPECT_EQ(libraries[2].second->getImages()[0].second.getName(), "wood");
}

TEST(MaterialPanelRulesTest, TextureSizeStepsHalveDownToTheSmallestSize)
{
    const struct
    {
        // The limit applies to the size before the step, not to the result: 0.015 is still halved
        // to 0.0075, whereas 0.01 and 0.005 stay as they are. Doubling 3.0 to 6.0 meets no upper
        // limit.
        double size;
        bool increase;
        double next;
    } cases[] = {{0.02, false, 0.01},   {0.01, false, 0.01}, {0.015, false, 0.0075},
                 {0.005, false, 0.005}, {0.01, true, 0.02},  {3.0, true, 6.0}};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(textureSizeStep(c.size, c.increase), c.next) << c.size << " " << c.increase;
}

// Gives 2 x 2 RGB pixels, 12 bytes, all of one colour. Different red values make images that
// differ in their pixels as well as in their names.
ci::image::bmp_image tile(unsigned char red)
{
    ci::image::bmp_image image;
    const unsigned char pixels[] = {red, 0, 0, red, 0, 0, red, 0, 0, red, 0, 0};
    image.set(ci::image::bmp_image::FORMAT_RGB, ci::image::bmp_image::TYPE_UNSIGNED_BYTE, 2, 2, pixels);
    return image;
}

TEST(MaterialPanelRulesTest, PickedTexturesAreReferencedFromTheProjectImages)
{
    using ci::image::ImageLibrary;
    PanelImageLibraries libraries = {
        {"Project images", boost::make_shared<ImageLibrary>()},
        {"Default material library images", boost::make_shared<ImageLibrary>(true)},
        {"User material library images", boost::make_shared<ImageLibrary>()}};
    libraries[2].second->addImage(tile(10), ci::image::ImageID(3, 12, "stone"), true);
    const int userImage = libraries[2].second->addImage(tile(20), ci::image::ImageID(1, 12, "brick"), true);
    // Occupies slot 0 of the project images, so a copied pick is expected in slot 1 and cannot be
    // mistaken for a default of 0.
    libraries[0].second->addImage(tile(30), ci::image::ImageID(2, 12, "own"), true);

    Material m;
    // A colour other than white, so that the pick's reset to 1.0 can be seen.
    m.m_color = ci::math::vec4<float>(0.2f, 0.3f, 0.4f, 1.0f);
    ASSERT_TRUE(takePickedTexture(m, libraries, 2, userImage));
    EXPECT_EQ(m.m_iTextureLibraryID, 0);
    EXPECT_EQ(m.m_iTextureID, 1);
    EXPECT_EQ(libraries[0].second->getImages().size(), 2u);
    EXPECT_FLOAT_EQ(m.m_color.x, 1.0f) << "a texture shows its own colours";
    // The same image again reuses its copy.
    ASSERT_TRUE(takePickedTexture(m, libraries, 2, userImage));
    EXPECT_EQ(m.m_iTextureID, 1);
    EXPECT_EQ(libraries[0].second->getImages().size(), 2u);
    // An image of the project is used where it is.
    ASSERT_TRUE(takePickedTexture(m, libraries, 0, 0));
    EXPECT_EQ(m.m_iTextureID, 0);

    // Picks that name nothing, or a project library refusing the copy, change nothing.
    const Material before = m;
    EXPECT_FALSE(takePickedTexture(m, libraries, 5, 0));
    EXPECT_FALSE(takePickedTexture(m, libraries, -1, 0));
    // The list is shorter here: the user library moves from index 2 to 1. It is the same shared
    // object, so userImage still names its image and only the locked first entry can cause the
    // refusal.
    PanelImageLibraries locked = {{"Project images", boost::make_shared<ImageLibrary>(true)}, libraries[2]};
    EXPECT_FALSE(takePickedTexture(m, locked, 1, userImage));
    EXPECT_EQ(m.m_iTextureLibraryID, before.m_iTextureLibraryID);
    EXPECT_EQ(m.m_iTextureID, before.m_iTextureID);

    // The button shows used slots with pixels only.
    EXPECT_NE(texturePicture(m, libraries), nullptr);
    // The material still refers to slot 0 of library 0. Erasing empties that slot without moving
    // "brick" down into it, so no picture is found. Index 9 then lies past the slots, and library
    // 7 past the three entries.
    libraries[0].second->eraseImage(0);
    EXPECT_EQ(texturePicture(m, libraries), nullptr);
    m.m_iTextureID = 9;
    EXPECT_EQ(texturePicture(m, libraries), nullptr);
    m.m_iTextureLibraryID = 7;
    EXPECT_EQ(texturePicture(m, libraries), nullptr);
}

TEST(MaterialPanelRulesTest, RemovedImagesAreForgottenByTheirMaterialsOnly)
{
    const struct
    {
        // The material uses image 3 of library 0. Both numbers must match for the reference to
        // drop to -1, -1; sharing only the library or only the image number keeps it.
        int library, image;
        int keptLibrary, keptImage;
    } cases[] = {{0, 3, -1, -1}, {0, 4, 0, 3}, {2, 3, 0, 3}};
    for (const auto& c : cases)
    {
        Material m;
        m.m_iTextureLibraryID = 0;
        m.m_iTextureID = 3;
        // True comes back even when the reference was kept, so the result does not tell whether
        // the material changed.
        EXPECT_TRUE(forgetRemovedTexture(m, c.library, c.image));
        EXPECT_EQ(m.m_iTextureLibraryID, c.keptLibrary) << c.library << " " << c.image;
        EXPECT_EQ(m.m_iTextureID, c.keptImage) << c.library << " " << c.image;
    }
}

TEST(MaterialPanelRulesTest, UFactorEntriesNameTheSurfacesInKeyOrder)
{
    using ci::ParameterMap;
    // The descriptor entry holds a string instead of a map and takes no place in the count.
    // Selections start at 1 for the first surface; 0, -1 and 3, one past the two surfaces, give an
    // empty key.
    const ParameterMap container{
        {"u_factors", ParameterMap{{"__descriptor_name__", std::string("__u_factors__")},
                                   {"a", ParameterMap()},
                                   {"b", ParameterMap()}}}};
    const std::pair<int, const char*> cases[] = {{0, ""}, {1, "a"}, {2, "b"}, {3, ""}, {-1, ""}};
    for (const auto& [selection, key] : cases)
        EXPECT_EQ(uFactorSurfaceKey(container, selection), key) << selection;
    // A container without "u_factors" gives an empty key as well, so a caller needs no check of
    // its own before asking.
    EXPECT_EQ(uFactorSurfaceKey(ParameterMap(), 1), "");
}

} // namespace
