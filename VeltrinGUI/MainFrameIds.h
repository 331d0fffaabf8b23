#pragma once

namespace Veltrin
{

// The command ids of the main window: a menu item and a tool bar tool that do
// the same thing share one id, so one handler and one update-UI handler
// serve both. Exit is wxID_EXIT.
enum MainFrameCommandId
{
    ID_NEW_PROJECT = 1000,
    ID_OPEN_PROJECT = 1001,
    ID_OPEN_BACKUP = 1002,
    ID_SAVE_PROJECT = 1003,
    ID_SAVE_PROJECT_AS = 1004,
    ID_SAVE_COMPACT = 1005,
    ID_IMPORT = 1006,
    ID_EXPORT = 1007,
    ID_MERGE = 1008,
    ID_BATCH_SCRIPT = 1009,
    ID_PRINT_REPORT_VIEWS = 1010,
    ID_PRINT_REPORT = 1011,
    ID_RESET_SETTINGS = 1012,
    ID_UNDO = 1013,
    ID_REDO = 1014,
    ID_GENERATE_BRIDGE = 1015,
    ID_TRANSFORM = 1016,
    ID_SELECT_BY_MATERIAL = 1017,
    ID_SIMPLIFY = 1018,
    ID_ZOOM_IN = 1019,
    ID_ZOOM_OUT = 1020,
    ID_ZOOM_RECT = 1021,
    ID_ZOOM_EXTENT = 1022,
    ID_VIEW_USED_MATERIALS = 1023,
    ID_VIEW_GLAZING_SYSTEM = 1024,
    ID_VIEW_USED_BOUNDARIES = 1025,
    ID_VIEW_LAMBDA_EQ = 1026,
    ID_VIEW_LABEL_TOOL = 1027,
    ID_VIEW_VIEWS = 1028,
    ID_VIEW_SCRIPT_EDITOR = 1029,
    ID_VIEW_PYTHON_CONSOLE = 1030,
    ID_MAXIMIZE_VIEWPORT = 1031,
    ID_3D_VIEW = 1032,
    ID_SELECTION_THRESHOLD_SMALL = 1033,
    ID_SELECTION_THRESHOLD_BIG = 1034,
    ID_RULER = 1035,
    ID_DESELECT_VIEW = 1036,
    ID_SHOW_FLOW_AREAS = 1037,
    ID_SHOW_FLOW_BOUNDARIES = 1038,
    ID_SHOW_CONDENSATION_BOUNDARIES = 1039,
    ID_SHOW_L_FACTORS = 1040,
    ID_SHOW_G_FACTORS = 1041,
    ID_SHOW_GLASER_RESULT = 1042
};

// The window ids of the main notebook, of the tab pages (the main window
// tells its tabs apart by them) and of the simulation time panel.
enum MainFrameWindowId
{
    ID_MAIN_NOTEBOOK = 1043,
    ID_3D_STRUCTURE_PANEL = 1044,
    ID_LINES_PANEL = 1045,
    ID_ELEMENTS_PANEL = 1046,
    ID_AREAS_PANEL = 1047,
    ID_BOUNDARY_PANEL = 1048,
    ID_SIMULATION_PANEL = 1049,
    ID_SIMULATION_TIME_PANEL = 1050
};

// The main window's own timers.
enum MainFrameTimerId
{
    ID_BACKUP_TIMER = 1051
};

} // namespace Veltrin
