#include "BridgeGeneratorTemplateDlg.h"

#include "GuiTestEnvironment.h"
#include "MouseInput.h"
#include "WindowCapture.h"

#include "ProcessLog.h"
#include "wxTorviStaticBitmap/TorviStaticBitmap.h"

#include <boost/filesystem.hpp>

#include <wx/gbsizer.h>
#include <wx/image.h>
#include <wx/stattext.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace Veltrin::test
{

namespace
{

namespace fs = boost::filesystem;

void writePicture(const fs::path& path)
{
    wxImage image(24, 24);
    image.SetRGB(wxRect(0, 0, 24, 24), 20, 40, 200);
    ASSERT_TRUE(image.SaveFile(wxString(path.wstring()), wxBITMAP_TYPE_PNG)) << path.string();
}

void writeFile(const fs::path& path, const std::string& text = "not read by the chooser")
{
    std::ofstream(path.string(), std::ios::binary) << text;
}

wxString captionOf(wxWindow* tile)
{
    for (wxWindow* child : tile->GetChildren())
        if (auto* text = dynamic_cast<wxStaticText*>(child))
            return text->GetLabel();
    return wxString();
}

wxStaticText* captionWindowOf(wxWindow* tile)
{
    for (wxWindow* child : tile->GetChildren())
        if (auto* text = dynamic_cast<wxStaticText*>(child))
            return text;
    return nullptr;
}

// The chooser with its grids in reach.
class InspectedTemplateDlg : public BridgeGeneratorTemplateDlg
{
public:
    using BridgeGeneratorTemplateDlg::BridgeGeneratorTemplateDlg;
    using BridgeGeneratorTemplateDlg::m_configurationSizer;
    using BridgeGeneratorTemplateDlg::m_subConfigurationSizer;
};

TorviKastelworksWidgets::TorviStaticBitmap* pictureOf(wxWindow* tile)
{
    for (wxWindow* child : tile->GetChildren())
        if (auto* picture = dynamic_cast<TorviKastelworksWidgets::TorviStaticBitmap*>(child))
            return picture;
    return nullptr;
}

std::vector<wxWindow*> tilesOf(wxSizer& grid)
{
    std::vector<wxWindow*> tiles;
    for (wxSizerItem* item : grid.GetChildren())
        if (item->GetWindow() != nullptr)
            tiles.push_back(item->GetWindow());
    return tiles;
}

// The type whose folder is named `name`.
int typeIndex(const BridgeGeneratorTemplateDlg& dialog, const std::string& name)
{
    for (std::size_t i = 0; i < dialog.m_typeFolders.size(); ++i)
        if (dialog.m_typeFolders[i].filename().string() == name)
            return static_cast<int>(i);
    return -1;
}

int redPixels(wxWindow& window)
{
    const wxImage image = ci::test::drawnImage(window);
    int count = 0;
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
            if (image.GetRed(x, y) == 255 && image.GetGreen(x, y) == 0 && image.GetBlue(x, y) == 0)
                ++count;
    return count;
}

} // namespace

// A resource folder with seven template types (one with a picture that does
// not decode), a type folder without its picture, and in the first type's
// folder templates with and without their pictures.
class BridgeGeneratorTemplateDlgTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_resources = fs::temp_directory_path() / fs::unique_path("bridge-templates-%%%%-%%%%");
        const fs::path templates = m_resources / "BGTemplates";
        fs::create_directories(templates);
        for (int i = 1; i <= 7; ++i)
        {
            const std::string name = "Type" + std::to_string(i);
            fs::create_directory(templates / name);
            if (i == 7)
                writeFile(templates / (name + ".png"), "no PNG");
            else
                writePicture(templates / (name + ".png"));
        }
        fs::create_directory(templates / "NoPicture");
        writePicture(templates / "Stray.png");

        const fs::path first = templates / "Type1";
        for (const char* name : {"Wall", "Corner"})
        {
            writeFile(first / (std::string(name) + ".brg"));
            writePicture(first / (std::string(name) + ".png"));
        }
        writeFile(first / "NoTwin.brg");
        writeFile(first / "Capitals.BRG");
        writePicture(first / "Capitals.png");
        fs::create_directory(first / "Folder.brg");
        writePicture(first / "Folder.png");
        writeFile(first / "Notes.txt");
        writePicture(first / "Notes.png");

        writeFile(templates / "Type2" / "Ridge.brg");
        writePicture(templates / "Type2" / "Ridge.png");
    }

    void TearDown() override
    {
        boost::system::error_code ignored;
        fs::remove_all(m_resources, ignored);
    }

    fs::path m_resources;
};

namespace
{

} // namespace

TEST_F(BridgeGeneratorTemplateDlgTest, TypesAreTilesInRowsOfThree)
{
    InspectedTemplateDlg dialog(nullptr, m_resources);
    EXPECT_EQ(dialog.GetTitle(), "Template");
    EXPECT_FALSE(dialog.HasFlag(wxRESIZE_BORDER));
    EXPECT_EQ(ci::test::runModal(dialog,
                                 [&]
                                 {
                                     ASSERT_EQ(dialog.m_typeFolders.size(), 7u);
                                     ASSERT_EQ(dialog.m_typePanels.size(), 7u);
                                     std::set<wxString> captions;
                                     std::vector<int> rowCount(3, 0);
                                     for (std::size_t i = 0; i < 7; ++i)
                                     {
                                         wxWindow* tile = dialog.m_typePanels[i];
                                         captions.insert(captionOf(tile));
                                         EXPECT_EQ(captionOf(tile),
                                                   wxString(dialog.m_typeFolders[i].filename().wstring()));
                                         EXPECT_EQ(tile->GetParent(), &dialog);
                                         const wxGBPosition at =
                                             dialog.m_configurationSizer->GetItemPosition(tile);
                                         EXPECT_EQ(at.GetRow(), static_cast<int>(i) / 3);
                                         EXPECT_EQ(at.GetCol(), static_cast<int>(i) % 3);
                                         ++rowCount[static_cast<std::size_t>(at.GetRow())];
                                         // Tiles of one row side by side, rows one under the other.
                                         if (i % 3 != 0)
                                         {
                                             EXPECT_EQ(tile->GetPosition().y,
                                                       dialog.m_typePanels[i - 1]->GetPosition().y);
                                             EXPECT_GT(tile->GetPosition().x,
                                                       dialog.m_typePanels[i - 1]->GetPosition().x);
                                         }
                                         else if (i > 0)
                                         {
                                             EXPECT_GT(tile->GetPosition().y,
                                                       dialog.m_typePanels[i - 1]->GetPosition().y);
                                         }
                                         // Only the picture that decodes is shown.
                                         ASSERT_NE(pictureOf(tile), nullptr);
                                         EXPECT_EQ(pictureOf(tile)->getBitmap().IsOk(), captionOf(tile) != "Type7");
                                     }
                                     EXPECT_EQ(rowCount, (std::vector<int>{3, 3, 1}));
                                     EXPECT_EQ(captions.count("NoPicture"), 0u);
                                     EXPECT_EQ(captions.count("Stray"), 0u);
                                     dialog.EndModal(wxID_CANCEL);
                                 }),
              wxID_CANCEL);
    EXPECT_TRUE(dialog.m_templatePath.empty());
}

TEST_F(BridgeGeneratorTemplateDlgTest, ClickingATypeListsItsTemplatesAndMovesTheMark)
{
    InspectedTemplateDlg dialog(nullptr, m_resources);
    EXPECT_EQ(ci::test::runModal(dialog,
                                 [&]
                                 {
                                     const int first = typeIndex(dialog, "Type1");
                                     const int second = typeIndex(dialog, "Type2");
                                     ASSERT_GE(first, 0);
                                     ASSERT_GE(second, 0);
                                     wxWindow* firstTile = dialog.m_typePanels[static_cast<std::size_t>(first)];
                                     wxWindow* secondTile = dialog.m_typePanels[static_cast<std::size_t>(second)];
                                     const wxColour lightened = dialog.GetBackgroundColour().ChangeLightness(140);
                                     EXPECT_EQ(firstTile->GetBackgroundColour(), lightened);

                                     // Listed by the posted call, not by the click itself; the
                                     // caption is a part of the tile that takes the click too.
                                     ci::test::sendMouse(*captionWindowOf(firstTile), wxEVT_LEFT_DOWN, {2, 2});
                                     EXPECT_TRUE(tilesOf(*dialog.m_subConfigurationSizer).empty());
                                     ci::test::processPendingEvents();
                                     std::set<wxString> listed;
                                     for (wxWindow* tile : tilesOf(*dialog.m_subConfigurationSizer))
                                         listed.insert(captionOf(tile));
                                     EXPECT_EQ(listed, (std::set<wxString>{"Wall", "Corner"}));
                                     EXPECT_GT(redPixels(*firstTile), 50);
                                     EXPECT_EQ(redPixels(*secondTile), 0);
                                     EXPECT_EQ(secondTile->GetBackgroundColour(), lightened);

                                     ci::test::sendMouse(*secondTile, wxEVT_LEFT_DOWN, {2, 2});
                                     ci::test::processPendingEvents();
                                     listed.clear();
                                     for (wxWindow* tile : tilesOf(*dialog.m_subConfigurationSizer))
                                         listed.insert(captionOf(tile));
                                     EXPECT_EQ(listed, (std::set<wxString>{"Ridge"}));
                                     EXPECT_EQ(redPixels(*firstTile), 0);
                                     EXPECT_GT(redPixels(*secondTile), 50);
                                     dialog.EndModal(wxID_CANCEL);
                                 }),
              wxID_CANCEL);
}

TEST_F(BridgeGeneratorTemplateDlgTest, ClickingATemplateEndsWithOkAndItsPath)
{
    InspectedTemplateDlg dialog(nullptr, m_resources);
    EXPECT_EQ(ci::test::runModal(dialog,
                                 [&]
                                 {
                                     const int first = typeIndex(dialog, "Type1");
                                     ASSERT_GE(first, 0);
                                     ci::test::sendMouse(*dialog.m_typePanels[static_cast<std::size_t>(first)],
                                                         wxEVT_LEFT_DOWN, {2, 2});
                                     ci::test::processPendingEvents();
                                     for (wxWindow* tile : tilesOf(*dialog.m_subConfigurationSizer))
                                         if (captionOf(tile) == "Corner")
                                             ci::test::sendMouse(*pictureOf(tile), wxEVT_LEFT_DOWN, {1, 1});
                                 }),
              wxID_OK);
    EXPECT_EQ(dialog.m_templatePath, m_resources / "BGTemplates" / "Type1" / "Corner.brg");
    EXPECT_TRUE(dialog.m_templatePath.is_absolute());
}

TEST_F(BridgeGeneratorTemplateDlgTest, OkWithoutTemplateLeavesThePathEmpty)
{
    InspectedTemplateDlg dialog(nullptr, m_resources);
    EXPECT_EQ(ci::test::runModal(dialog,
                                 [&]
                                 {
                                     wxWindow* ok = dialog.FindWindow(wxID_OK);
                                     ASSERT_NE(ok, nullptr);
                                     wxCommandEvent click(wxEVT_BUTTON, wxID_OK);
                                     click.SetEventObject(ok);
                                     ok->ProcessWindowEvent(click);
                                 }),
              wxID_OK);
    EXPECT_TRUE(dialog.m_templatePath.empty());
}

TEST_F(BridgeGeneratorTemplateDlgTest, MissingTemplateFolderGivesAnEmptyGridAndALogLine)
{
    const std::size_t logged = errorLogText().size();
    InspectedTemplateDlg dialog(nullptr, m_resources / "elsewhere");
    EXPECT_EQ(ci::test::runModal(dialog,
                                 [&]
                                 {
                                     EXPECT_TRUE(dialog.m_typeFolders.empty());
                                     EXPECT_TRUE(dialog.m_typePanels.empty());
                                     dialog.EndModal(wxID_CANCEL);
                                 }),
              wxID_CANCEL);
    const std::string log = errorLogText().substr(logged);
    EXPECT_NE(log.find("BGTemplates"), std::string::npos) << log;
}

} // namespace Veltrin::test
