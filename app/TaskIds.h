#pragma once

// The ids of the main windows' tasks. An id travels with the start and end
// events of its task and is the only way the main window tells tasks apart.
// They are constants rather than numbers handed out at static initialisation:
// the order in which the two main windows' units initialise is not fixed.

namespace Veltrin
{

// The 2D main window's tasks.
constexpr int LOAD_PROJECT_TASK_ID = 0;
constexpr int IMPORT_DXF_TASK_ID = 1;
constexpr int IMPORT_OX1_TASK_ID = 2;
constexpr int IMPORT_PX1_TASK_ID = 3;
constexpr int CONSTRUCTION_LINES_TASK_ID = 4;
constexpr int PSLG_FILL_TASK_ID = 5;
constexpr int PSLG_BOUNDARY_TASK_ID = 6;
constexpr int SIMULATION_TASK_ID = 7;
constexpr int MERGE_TASK_ID = 8;
constexpr int TEMPLATE_MERGE_TASK_ID = 9;
constexpr int IMPORT_THERM_TASK_ID = 10;
// The areas of a drawing imported with area fill, filled once the drawing is in.
constexpr int IMPORT_DXF_FILL_TASK_ID = 13;

// The 3D main window's tasks.
constexpr int GRAPH_EXTRUSION_TASK_ID = 11;
constexpr int BOUNDARY_COPY_GRAPH_EXTRUSION_TASK_ID = 12;

} // namespace Veltrin
