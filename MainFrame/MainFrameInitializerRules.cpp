#include "MainFrameInitializerRules.h"

#include "ApplicationCommandLine.h"
#include "MainFrameIds.h"

#include "wxTorviGLCtrl/GLPixelFormat.h"

namespace Veltrin
{

const char* const originalBitmapKey = "original_bitmap_filename";

StartupLoad startupLoad(const wxString& inputFile, bool templateSelection)
{
    if (inputFile.empty())
        return templateSelection ? StartupLoad::TemplateChooser : StartupLoad::DefaultTemplate;
    return TorviKastelworksWidgets::isBatchScript(inputFile) ? StartupLoad::BatchScript : StartupLoad::ProjectFile;
}

GLCanvasRequest glCanvasRequest(int samples)
{
    GLCanvasRequest request;
    const bool multisample = samples > 0;
    request.flags = TorviKastelworksWidgets::kGLDoubleBuffer |
                    (multisample ? TorviKastelworksWidgets::kGLMultisample : 0);
    request.depthBits = 24;
    request.samples = multisample ? samples : 0;
    return request;
}

const std::array<TabPageBitmaps, 5>& tabPageBitmaps()
{
    static const std::array<TabPageBitmaps, 5> pages = {{
        {ID_LINES_PANEL, 0, "Icons/VeltrinLinesTab.png", "VeltrinLinesTab_48x24.png"},
        {ID_ELEMENTS_PANEL, 1, "Icons/VeltrinElementsTab.png", "VeltrinElementsTab_48x24.png"},
        {ID_AREAS_PANEL, 2, "Icons/VeltrinAreasTab.png", "VeltrinAreasTab_48x24.png"},
        {ID_BOUNDARY_PANEL, 4, "Icons/VeltrinBoundaryTab.png", "VeltrinBoundaryTab_48x24.png"},
        {ID_SIMULATION_PANEL, 5, "Icons/VeltrinSimulationTab.png", "VeltrinSimulationTab_48x24.png"},
    }};
    return pages;
}

const std::array<ToolBitmap, 26>& toolBitmaps()
{
    static const std::array<ToolBitmap, 26> tools = {{
        {ID_MAXIMIZE_VIEWPORT, "VeltrinMaximizeViewport_24x24.png"},
        {ID_NEW_PROJECT, "VeltrinNewProject_24x24.png"},
        {ID_OPEN_PROJECT, "VeltrinOpenProject_24x24.png"},
        {ID_IMPORT, "VeltrinImportProject_24x24.png"},
        {ID_SAVE_PROJECT, "VeltrinSaveProject_24x24.png"},
        {ID_PRINT_REPORT_VIEWS, "VeltrinPrintReport_24x24.png"},
        {ID_ZOOM_IN, "VeltrinZoomIn_24x24.png"},
        {ID_ZOOM_OUT, "VeltrinZoomOut_24x24.png"},
        {ID_ZOOM_RECT, "VeltrinZoomRect_24x24.png"},
        {ID_ZOOM_EXTENT, "VeltrinZoomExtent_24x24.png"},
        {ID_UNDO, "VeltrinUndo_24x24.png"},
        {ID_REDO, "VeltrinRedo_24x24.png"},
        {ID_3D_VIEW, "Veltrin3DView_24x24.png"},
        {ID_SELECTION_THRESHOLD_SMALL, "VeltrinSelThresSmall_24x24.png"},
        {ID_SELECTION_THRESHOLD_BIG, "VeltrinSelThresBig_24x24.png"},
        {ID_RULER, "VeltrinRuler_24x24.png"},
        {ID_GENERATE_BRIDGE, "VeltrinBridgeGenerator_24x24.png"},
        {ID_VIEW_LABEL_TOOL, "VeltrinLabel_24x24.png"},
        {ID_VIEW_VIEWS, "VeltrinViews_24x24.png"},
        {ID_DESELECT_VIEW, "VeltrinViewsDeselect_24x24.png"},
        {ID_SHOW_FLOW_AREAS, "VeltrinResFlowAreas_24x24.png"},
        {ID_SHOW_FLOW_BOUNDARIES, "VeltrinResFlowBoundary_24x24.png"},
        {ID_SHOW_CONDENSATION_BOUNDARIES, "VeltrinResCondBoundary_24x24.png"},
        {ID_SHOW_L_FACTORS, "VeltrinResL_24x24.png"},
        {ID_SHOW_G_FACTORS, "VeltrinResG_24x24.png"},
        {ID_SHOW_GLASER_RESULT, "VeltrinResGlaser_24x24.png"},
    }};
    return tools;
}

const SnapButtonBitmaps& snapButtonBitmaps()
{
    static const SnapButtonBitmaps buttons = {"VeltrinSnapGrid_16x16.png", "VeltrinSnapAxes_16x16.png",
                                              "VeltrinSnapVertices_16x16.png"};
    return buttons;
}

} // namespace Veltrin
