#include "FormResources.h"

#include <gtest/gtest.h>

#include <wx/filefn.h>
#include <wx/image.h>
#include <wx/log.h>

#include <string>

namespace
{

struct IconRow
{
    const char* name;
    int size; // 0: any size
};

// Every picture that the main window form and its notebook pages name.
const IconRow formIcons[] = {
    {"VeltrinMaximizeViewport.png", 24},
    {"VeltrinNewProject.png", 24},
    {"VeltrinOpenProject.png", 24},
    {"VeltrinImportProject.png", 24},
    {"VeltrinSaveProject.png", 24},
    {"VeltrinPrintReport.png", 24},
    {"VeltrinZoomIn.png", 24},
    {"VeltrinZoomOut.png", 24},
    {"VeltrinZoomRect.png", 24},
    {"VeltrinZoomExtent.png", 24},
    {"VeltrinUndo.png", 24},
    {"VeltrinRedo.png", 24},
    {"Veltrin3DView.png", 24},
    {"VeltrinSelThresSmall.png", 24},
    {"VeltrinSelThresBig.png", 24},
    {"VeltrinRuler.png", 24},
    {"VeltrinBridgeGenerator.png", 24},
    {"VeltrinLabel.png", 24},
    {"VeltrinViews.png", 24},
    {"VeltrinViewsDeselect.png", 24},
    {"VeltrinResFlowAreas.png", 24},
    {"VeltrinResFlowBoundary.png", 24},
    {"VeltrinResCondBoundary.png", 24},
    {"VeltrinResL.png", 24},
    {"VeltrinResG.png", 24},
    {"VeltrinResGlaser.png", 24},
    {"VeltrinStop.png", 0},
    {"VeltrinSnapGrid.png", 0},
    {"VeltrinSnapAxes.png", 0},
    {"VeltrinSnapVertices.png", 0},
    {"VeltrinLinesTab.png", 24},
    {"VeltrinElementsTab.png", 24},
    {"VeltrinAreasTab.png", 24},
    {"Veltrin3DStructureTab.png", 24},
    {"VeltrinBoundaryTab.png", 24},
    {"VeltrinSimulationTab.png", 24},
};

TEST(IconFilesTest, EveryIconTheFormsNameShipsAndLoads)
{
    const wxString folder = wxString(VELTRIN_RESOURCE_DIR) + "/Icons/";
    for (const IconRow& icon : formIcons)
    {
        SCOPED_TRACE(icon.name);
        const wxString path = folder + icon.name;
        ASSERT_TRUE(wxFileExists(path));
        wxImage image;
        ASSERT_TRUE(image.LoadFile(path, wxBITMAP_TYPE_ANY));
        if (icon.size != 0)
        {
            EXPECT_EQ(image.GetSize(), wxSize(icon.size, icon.size));
        }
        // A picture, not an empty square: some pixels are opaque, some clear.
        ASSERT_TRUE(image.HasAlpha());
        int opaque = 0;
        const int pixels = image.GetWidth() * image.GetHeight();
        for (int i = 0; i < pixels; ++i)
            opaque += image.GetAlpha()[i] > 128 ? 1 : 0;
        EXPECT_GT(opaque, pixels / 20);
        EXPECT_LT(opaque, pixels);
    }
}

TEST(IconFilesTest, MissingOrDamagedPicturesFallBackQuietly)
{
    wxLogBuffer messages;
    wxLog* previous = wxLog::SetActiveTarget(&messages);
    const wxBitmap missing = Veltrin::formBitmap("Icons/NoSuchPicture.png");
    // A damaged file: this source file is no picture.
    const wxBitmap damaged = Veltrin::formBitmap(__FILE__, wxSize(16, 16));
    wxLog::SetActiveTarget(previous);
    EXPECT_TRUE(missing.IsOk());
    EXPECT_TRUE(damaged.IsOk());
    // Nothing was left for the toolkit to show as an error box.
    EXPECT_TRUE(messages.GetBuffer().empty()) << messages.GetBuffer();
}

} // namespace
