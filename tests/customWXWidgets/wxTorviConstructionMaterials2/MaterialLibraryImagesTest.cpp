// The texture rules: hand-over to the project, taking the owner's materials,
// and the images of a library file on loading and importing.

#include "MaterialsTestSupport.h"

#include <wx/string.h>

#include <gtest/gtest.h>

namespace materials_test
{
namespace
{

using namespace TorviKastelworksWidgets;

TEST(MaterialLibraryImagesTest, PagesKeepTheirImageLibraries)
{
    const int expected[][2] = {{0, 2}, {1, 1}, {2, 3}, {3, 1}, {-1, 1}};
    for (const auto& e : expected)
        EXPECT_EQ(imageLibraryOfPage(e[0]), e[1]) << e[0];
}

TEST(MaterialLibraryImagesTest, LibraryTexturesMoveIntoTheProjectAsCopies)
{
    auto libraries = fourLibraries();
    add(*libraries[0].second, "already");
    add(*libraries[2].second, "free-slot-0");
    const int brick = add(*libraries[2].second, "brick");
    const int phi = add(*libraries[3].second, "phi");
    libraries[1].second = boost::make_shared<ImageLibrary>(false);
    const int fixed = add(*libraries[1].second, "fixed");
    libraries[1].second = boost::make_shared<ImageLibrary>(*libraries[1].second);

    const struct
    {
        Material material;
        int library;
        std::string name;
    } cases[] = {
        {textured(L"user", 2, brick), 0, "brick"},    {textured(L"phi", 3, phi), 0, "phi"},
        {textured(L"default", 1, fixed), 0, "fixed"}, {textured(L"project", 0, 0), 0, "already"},
        {textured(L"none", -1, -1), -1, ""},          {textured(L"unknown library", 7, 0), 7, ""},
    };
    for (const auto& c : cases)
    {
        Material m = c.material;
        moveTextureToProject(m, libraries);
        EXPECT_EQ(m.m_iTextureLibraryID, c.library) << wxString(m.m_strName);
        EXPECT_EQ(textureName(m, libraries), c.name) << wxString(m.m_strName);
    }
    // A second hand-over of the same image reuses the project's slot.
    Material again = textured(L"user", 2, brick);
    moveTextureToProject(again, libraries);
    EXPECT_EQ(slotNames(*libraries[0].second),
              (std::vector<std::string>{"already", "brick", "phi", "fixed"}));
    EXPECT_EQ(again.m_iTextureID, 1);
}

TEST(MaterialLibraryImagesTest, ProjectTexturesOfTheOwnerGoIntoTheUserLibrary)
{
    auto libraries = fourLibraries();
    const int wood = add(*libraries[0].second, "wood");
    Material m = textured(L"Wood", 0, wood);
    moveTextureToUserLibrary(m, libraries);
    EXPECT_EQ(m.m_iTextureLibraryID, 2);
    EXPECT_EQ(textureName(m, libraries), "wood");
    EXPECT_TRUE(libraries[1].second->getImages().empty());
    // Already in a library: left alone.
    Material user = m;
    moveTextureToUserLibrary(user, libraries);
    EXPECT_EQ(user.m_iTextureID, m.m_iTextureID);
    EXPECT_EQ(slotNames(*libraries[2].second), std::vector<std::string>{"wood"});
}

TEST(MaterialLibraryImagesTest, InitialLoadCompactsUsedImagesFirstAndKeepsSharedSlotsShared)
{
    // The file's library: slots a, (free), b, c, d; materials use d, b, d.
    ImageLibrary loaded(false);
    for (const char* name : {"a", "gap", "b", "c", "d"})
        add(loaded, name);
    loaded.eraseImage(1);
    std::vector<Material> stored{textured(L"m1", 2, 4), textured(L"m2", 2, 2), textured(L"m3", 9, 4),
                                 textured(L"plain", -1, -1)};
    std::vector<Material*> materials;
    for (Material& m : stored)
        materials.push_back(&m);
    ImageLibrary page(true); // a locked page library takes the images all the same
    add(page, "old");
    adoptLoadedImages(materials, loaded, page, 3);
    EXPECT_EQ(slotNames(page), (std::vector<std::string>{"d", "b", "a", "c"}));
    EXPECT_TRUE(page.isReadOnly());
    EXPECT_EQ(stored[0].m_iTextureID, 0);
    EXPECT_EQ(stored[1].m_iTextureID, 1);
    EXPECT_EQ(stored[2].m_iTextureID, 0);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(stored[std::size_t(i)].m_iTextureLibraryID, 3);
    EXPECT_EQ(stored[3].m_iTextureLibraryID, -1);
    EXPECT_EQ(stored[3].m_iTextureID, -1);
}

TEST(MaterialLibraryImagesTest, ImportAddsOnlyUsedImagesAndReusesThemTheSecondTime)
{
    ImageLibrary loaded(false);
    for (const char* name : {"unused", "stone", "glass"})
        add(loaded, name);
    ImageLibrary page(false);
    add(page, "mine");
    for (int round = 0; round < 2; ++round)
    {
        std::vector<Material> imported{textured(L"s", 2, 1), textured(L"g", 2, 2), textured(L"s2", 1, 1)};
        std::vector<Material*> materials{&imported[0], &imported[1], &imported[2]};
        mergeLoadedImages(materials, loaded, page, 2);
        EXPECT_EQ(slotNames(page), (std::vector<std::string>{"mine", "stone", "glass"}));
        EXPECT_EQ(imported[0].m_iTextureID, 1);
        EXPECT_EQ(imported[1].m_iTextureID, 2);
        EXPECT_EQ(imported[2].m_iTextureID, 1);
        EXPECT_EQ(imported[2].m_iTextureLibraryID, 2);
    }
    // A locked page takes nothing: the materials show no texture.
    ImageLibrary locked(true);
    Material m = textured(L"s", 2, 1);
    std::vector<Material*> one{&m};
    mergeLoadedImages(one, loaded, locked, 1);
    EXPECT_EQ(m.m_iTextureID, -1);
    EXPECT_EQ(m.m_iTextureLibraryID, 1);
}

} // namespace
} // namespace materials_test
