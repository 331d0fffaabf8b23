#include "StepSimulators3DInst.h"

VELTRIN_FEM_SOLVERS_3D(, ci::heat_conduction_3d::LinearStepSimulatorSolver<double>)
VELTRIN_FEM_SOLVERS_3D(, ci::heat_conduction_3d::QuadraticStepSimulatorSolver<double>)
