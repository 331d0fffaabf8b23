#include "torviMKL.h"

#include "torvi/MathLibraryLocator.h"

torvi::MklMallocFn* mkl_malloc = nullptr;
torvi::MklFreeFn* mkl_free = nullptr;
torvi::MklFreeBuffersFn* mkl_free_buffers = nullptr;
torvi::MklSetNumThreadsFn* mkl_set_num_threads = nullptr;
torvi::DnrmFn* dnrm2 = nullptr;
torvi::DaxpyFn* daxpy = nullptr;
torvi::DcopyFn* dcopy = nullptr;
torvi::DgbmvFn* dgbmv = nullptr;
torvi::CsrSymvFn* mkl_dcsrsymv = nullptr;
torvi::CsrSvFn* mkl_dcsrsv = nullptr;
torvi::DcgInitFn* dcg_init = nullptr;
torvi::DcgInitFn* dcg_check = nullptr;
torvi::DcgFn* dcg = nullptr;
torvi::DcgGetFn* dcg_get = nullptr;
torvi::DgesvFn* dgesv = nullptr;
torvi::VdMulFn* vdMul = nullptr;
torvi::CsrSymvPairFn* mkl_dcsrsymv_pair = nullptr;
torvi::DaxpyNrm2Fn* daxpy_nrm2 = nullptr;
torvi::CsrSymvPairResidualFn* mkl_dcsrsymv_pair_residual = nullptr;
torvi::DcgJacobiFn* dcg_jacobi = nullptr;

namespace
{

template <class Routine> void storeRoutine(Routine*& slot, void* address)
{
    slot = reinterpret_cast<Routine*>(address);
}

// Look-up order and names; the order is part of the contract (see torviMKL.h).
const torvi::EntryPoint kMklEntryPoints[] = {
    {"torvi_mkl_malloc", [](void* p) { storeRoutine(mkl_malloc, p); }},
    {"torvi_mkl_free", [](void* p) { storeRoutine(mkl_free, p); }},
    {"torvi_mkl_free_buffers", [](void* p) { storeRoutine(mkl_free_buffers, p); }},
    {"torvi_mkl_set_num_threads", [](void* p) { storeRoutine(mkl_set_num_threads, p); }},
    {"torvi_dnrm2", [](void* p) { storeRoutine(dnrm2, p); }},
    {"torvi_daxpy", [](void* p) { storeRoutine(daxpy, p); }},
    {"torvi_dcopy", [](void* p) { storeRoutine(dcopy, p); }},
    {"torvi_dgbmv", [](void* p) { storeRoutine(dgbmv, p); }},
    {"torvi_mkl_dcsrsymv", [](void* p) { storeRoutine(mkl_dcsrsymv, p); }},
    {"torvi_mkl_dcsrsv", [](void* p) { storeRoutine(mkl_dcsrsv, p); }},
    {"torvi_dcg_init", [](void* p) { storeRoutine(dcg_init, p); }},
    {"torvi_dcg_check", [](void* p) { storeRoutine(dcg_check, p); }},
    {"torvi_dcg", [](void* p) { storeRoutine(dcg, p); }},
    {"torvi_dcg_get", [](void* p) { storeRoutine(dcg_get, p); }},
    {"torvi_dgesv", [](void* p) { storeRoutine(dgesv, p); }},
    {"torvi_vdMul", [](void* p) { storeRoutine(vdMul, p); }},
    {"torvi_mkl_dcsrsymv_pair", [](void* p) { storeRoutine(mkl_dcsrsymv_pair, p); }},
    {"torvi_daxpy_nrm2", [](void* p) { storeRoutine(daxpy_nrm2, p); }},
    {"torvi_mkl_dcsrsymv_pair_residual", [](void* p) { storeRoutine(mkl_dcsrsymv_pair_residual, p); }},
    {"torvi_dcg_jacobi", [](void* p) { storeRoutine(dcg_jacobi, p); }},
};

} // namespace

bool torviMKLLoad()
{
    void* const handle = torvi::openMathLibrary("libtorviMKL.so", torvi::mathLibraryFolders());
    torvi::resolveEntryPoints(handle, std::begin(kMklEntryPoints), std::end(kMklEntryPoints));
    return true;
}
