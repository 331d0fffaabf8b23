/*
 * Guards the pictures that the forms load by name. One test goes through a table of file names and
 * requires each file to exist in the resource folder, load as an image, have the listed size and
 * contain a plausible share of opaque pixels. The other test gives formBitmap a missing file and
 * one that is no image, and requires a usable bitmap both times with nothing logged.
 */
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
    // Relative to the Icons folder, and case-sensitive on file systems that are.
    const char* name;
    int size; // 0: any size
};

// Every picture that the main window form, its notebook pages and the
// script console name.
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
    // The tab panels' and the script console's.
    {"VeltrinFeatureAdvanced.png", 16},
    {"VeltrinFeatureDynamic.png", 16},
    {"VeltrinFeatureMold.png", 16},
    {"VeltrinFeatureGlaser.png", 16},
    {"VeltrinAddSection.png", 24},
    {"VeltrinRemoveSection.png", 24},
    {"VeltrinCloneSection.png", 24},
    {"VeltrinHeatFlowDown.png", 24},
    {"VeltrinHeatFlowUp.png", 24},
    {"VeltrinHeatFlowLeft.png", 24},
    {"VeltrinHeatFlowRight.png", 24},
    {"VeltrinCavityFlowHorizontal.png", 24},
    {"VeltrinCavityFlowUpwards.png", 24},
    {"VeltrinCavityFlowDownwards.png", 24},
    {"VeltrinCavityFlowAuto.png", 24},
    {"VeltrinGLeft.png", 24},
    {"VeltrinGRight.png", 24},
    {"VeltrinGUp.png", 24},
    {"VeltrinGDown.png", 24},
    {"VeltrinGIntoScreen.png", 24},
    {"VeltrinGOutOfScreen.png", 24},
    {"VeltrinNewSectionElement.png", 24},
    {"VeltrinRemoveSectionElement.png", 24},
    {"VeltrinMoveSectionElement.png", 24},
    {"VeltrinModifySectionElement.png", 24},
    {"VeltrinNewLinearSectionElement.png", 24},
    {"VeltrinNewAreaSectionElement.png", 24},
    {"VeltrinGradientAlphaLess.png", 24},
    {"VeltrinGradientAlphaEqual.png", 24},
    {"VeltrinGradientAlphaMore.png", 24},
    {"VeltrinSimulationSample.png", 24},
    {"VeltrinBoxDimensionsLock.png", 24},
    {"VeltrinVisTemperature.png", 24},
    {"VeltrinVisIsotherms.png", 24},
    {"VeltrinVisFlow.png", 24},
    {"VeltrinVisFlowDir.png", 24},
    {"VeltrinVisAreas.png", 24},
    {"VeltrinVisDewMold.png", 24},
    {"VeltrinVisBoundary.png", 24},
    {"ScriptRun.png", 16},
    {"ScriptStop.png", 16},
};

TEST(IconFilesTest, EveryIconTheFormsNameShipsAndLoads)
{
    const wxString folder = wxString(VELTRIN_RESOURCE_DIR) + "/Icons/";
    for (const IconRow& icon : formIcons)
    {
        SCOPED_TRACE(icon.name);
        const wxString path = folder + icon.name;
        // A missing or unreadable file ends the whole test, so icons later in the table are not
        // checked in that run. A wrong size or pixel count is only noted, and the loop goes on.
        ASSERT_TRUE(wxFileExists(path));
        wxImage image;
        ASSERT_TRUE(image.LoadFile(path, wxBITMAP_TYPE_ANY));
        // Size 0 skips just this comparison; the alpha checks below still apply to that icon.
        if (icon.size != 0)
        {
            EXPECT_EQ(image.GetSize(), wxSize(icon.size, icon.size));
        }
        // A picture, not an empty square: some pixels are opaque, some clear.
        ASSERT_TRUE(image.HasAlpha());
        // Counts pixels with alpha above 128; one at exactly 128 is not opaque here.
        int opaque = 0;
        const int pixels = image.GetWidth() * image.GetHeight();
        for (int i = 0; i < pixels; ++i)
            opaque += image.GetAlpha()[i] > 128 ? 1 : 0;
        // The division is in integers: a 24 by 24 icon has 576 pixels and needs at least 29 opaque
        // ones, a 16 by 16 icon has 256 and needs at least 13. The upper bound asks for one pixel
        // or more that is not opaque.
        EXPECT_GT(opaque, pixels / 20);
        EXPECT_LT(opaque, pixels);
    }
}

TEST(IconFilesTest, MissingOrDamagedPicturesFallBackQuietly)
{
    wxLogBuffer messages;
    // Messages logged from here on are collected in the local buffer instead of reaching the
    // previous target.
    wxLog* previous = wxLog::SetActiveTarget(&messages);
    const wxBitmap missing = Veltrin::formBitmap("Icons/NoSuchPicture.png");
    // A damaged file: this source file is no picture.
    const wxBitmap damaged = Veltrin::formBitmap(__FILE__, wxSize(16, 16));
    // The old target must be back before the local buffer goes out of scope, or wxLog would keep a
    // dangling pointer. That is why the expectations come after this line and nothing between the
    // two switches can leave the test early.
    wxLog::SetActiveTarget(previous);
    EXPECT_TRUE(missing.IsOk());
    EXPECT_TRUE(damaged.IsOk());
    // Nothing was left for the toolkit to show as an error box.
    EXPECT_TRUE(messages.GetBuffer().empty()) << messages.GetBuffer();
}

} // namespace
