#include <gtest/gtest.h>

#include <wx/filefn.h>
#include <wx/image.h>

namespace frame_icon_files_test
{

// Every picture that the frame and dialog forms and the 3D structure tab name,
// with its size.
const struct
{
    const char* name;
    int width;
    int height;
} frameIcons[] = {
    {"VeltrinPlus_16x16.png", 16, 16},
    {"VeltrinMinus_16x16.png", 16, 16},
    {"VeltrinThreeMinus_16x16.png", 16, 16},
    {"VeltrinUpdate_16x16.png", 16, 16},
    {"VeltrinUp_16x16.png", 16, 16},
    {"VeltrinDown_16x16.png", 16, 16},
    {"VeltrinScreenshot_16x16.png", 16, 16},
    {"VeltrinLibrary_16x16.png", 16, 16},
    {"VeltrinViewsPlay_96x16.png", 96, 16},
    {"VeltrinViewsPause_96x16.png", 96, 16},
    {"VeltrinLabelScreen_16x16.png", 16, 16},
    {"VeltrinLabelWorld_16x16.png", 16, 16},
    {"VeltrinLabelDirected_16x16.png", 16, 16},
    {"VeltrinLabelDimension_16x16.png", 16, 16},
    {"VeltrinLabelSample_16x16.png", 16, 16},
    {"VeltrinLabelRemove_16x16.png", 16, 16},
    {"VeltrinLabelClone_16x16.png", 16, 16},
    {"VeltrinLabelLock_16x16.png", 16, 16},
    {"VeltrinUndo_16x16.png", 16, 16},
    {"VeltrinRedo_16x16.png", 16, 16},
    {"VeltrinTag_16x16.png", 16, 16},
    {"ReportLoad.png", 16, 16},
    {"ReportSave.png", 16, 16},
    {"ReportPrintPreview.png", 16, 16},
    {"ReportBold.png", 16, 16},
    {"ReportItalic.png", 16, 16},
    {"ReportUnderlined.png", 16, 16},
    {"ReportAlignLeft.png", 16, 16},
    {"ReportAlignCentre.png", 16, 16},
    {"ReportAlignRight.png", 16, 16},
    {"ReportFont.png", 16, 16},
    {"ReportIndentMore.png", 16, 16},
    {"ReportIndentLess.png", 16, 16},
    {"VeltrinBGTemplate.png", 24, 24},
    {"VeltrinBGLoad.png", 24, 24},
    {"VeltrinBGSave.png", 24, 24},
    {"VeltrinDeselect3DSections.png", 24, 24},
    {"VeltrinRenderStyleFill.png", 24, 24},
    {"VeltrinRenderStyleWire.png", 24, 24},
    {"VeltrinRenderStyleXRay.png", 24, 24},
    {"VeltrinMove3DSection.png", 24, 24},
    {"VeltrinMove3DSectionX.png", 24, 24},
    {"VeltrinMove3DSectionY.png", 24, 24},
};

TEST(FrameIconFilesTest, EveryIconTheFormsNameShipsAndLoads)
{
    const wxString folder = wxString(VELTRIN_RESOURCE_DIR) + "/Icons/";
    for (const auto& icon : frameIcons)
    {
        SCOPED_TRACE(icon.name);
        const wxString path = folder + icon.name;
        ASSERT_TRUE(wxFileExists(path));
        wxImage image;
        ASSERT_TRUE(image.LoadFile(path, wxBITMAP_TYPE_PNG));
        EXPECT_EQ(image.GetSize(), wxSize(icon.width, icon.height));
        // A picture, not an empty square: some pixels are opaque, some clear.
        ASSERT_TRUE(image.HasAlpha());
        const int pixels = image.GetWidth() * image.GetHeight();
        int opaque = 0;
        for (int i = 0; i < pixels; ++i)
            opaque += image.GetAlpha()[i] > 128 ? 1 : 0;
        EXPECT_GT(opaque, 12);
        EXPECT_LT(opaque, pixels);
    }
}

} // namespace frame_icon_files_test
