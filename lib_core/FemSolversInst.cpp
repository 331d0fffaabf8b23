#include "FemSolversInst.h"

VELTRIN_FEM_SOLVERS(, ci::heat_conduction_2d::LinearStepSimulatorSolver<double>)
VELTRIN_FEM_SOLVERS(, ci::heat_conduction_2d::QuadraticStepSimulatorSolver<double>)
