#pragma once

#include "torvi/ConjugateGradientProtocol.h"
#include "torvi/MklRoutines.h"
#include "torvi/SparseMatrixLayout.h"

// The MKL routine table. Each variable bears the name of the Intel MKL routine
// it stands for, so solver code calls dcg_init(...) or mkl_dcsrsymv(...) as if
// it called MKL itself. All are null until torviMKLLoad has run; the loader
// writes them once on the start-up thread before any task exists, and afterwards
// they are only read, from any thread, without locks.
//
// The variables are hidden from the dynamic symbol table: names such as "dgesv"
// or "daxpy" must never be seen by, or bound from, a BLAS or LAPACK loaded in the
// same process.
#define TORVI_TABLE extern "C" __attribute__((visibility("hidden")))

TORVI_TABLE torvi::MklMallocFn* mkl_malloc;
TORVI_TABLE torvi::MklFreeFn* mkl_free;
TORVI_TABLE torvi::MklFreeBuffersFn* mkl_free_buffers;
TORVI_TABLE torvi::MklSetNumThreadsFn* mkl_set_num_threads;
TORVI_TABLE torvi::DnrmFn* dnrm2;
TORVI_TABLE torvi::DaxpyFn* daxpy;
TORVI_TABLE torvi::DcopyFn* dcopy;
TORVI_TABLE torvi::DgbmvFn* dgbmv;
TORVI_TABLE torvi::CsrSymvFn* mkl_dcsrsymv;
TORVI_TABLE torvi::CsrSvFn* mkl_dcsrsv;
TORVI_TABLE torvi::DcgInitFn* dcg_init;
TORVI_TABLE torvi::DcgInitFn* dcg_check;
TORVI_TABLE torvi::DcgFn* dcg;
TORVI_TABLE torvi::DcgGetFn* dcg_get;
TORVI_TABLE torvi::DgesvFn* dgesv;
TORVI_TABLE torvi::VdMulFn* vdMul;
// Our own addition, named in MKL's style: see torvi::CsrSymvPairFn.
TORVI_TABLE torvi::CsrSymvPairFn* mkl_dcsrsymv_pair;
// Our own addition as well: see torvi::DaxpyNrm2Fn.
TORVI_TABLE torvi::DaxpyNrm2Fn* daxpy_nrm2;
// And one more: see torvi::CsrSymvPairResidualFn.
TORVI_TABLE torvi::CsrSymvPairResidualFn* mkl_dcsrsymv_pair_residual;
// And the whole Jacobi-preconditioned solve in one call: see torvi::DcgJacobiFn.
TORVI_TABLE torvi::DcgJacobiFn* dcg_jacobi;

#undef TORVI_TABLE

// Opens libtorviMKL.so from the application's library folder (see
// torvi/MathLibraryLocator.h) and fills the table in the order above. Returns
// true; on failure throws a `const char*`: the file(s) looked for when the library
// cannot be opened, or the name of the first missing entry point ("torvi_dcg_check").
// The entries before a missing one keep their addresses, the missing one is null
// and those after it are left as they were. Calling it again stores the same
// addresses; the library is never unloaded.
extern "C" bool torviMKLLoad();
