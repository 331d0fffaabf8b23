#pragma once

// The reverse-communication conjugate gradient behind dcg_init, dcg_check, dcg
// and dcg_get; the protocol, parameter slots and codes are in
// torvi/ConjugateGradientProtocol.h. The iteration's state lives in the
// caller's arrays; the calling thread keeps only what the solve's requests read
// of the matrix (SolveSession), which dcg_init and the end of the solve discard.
namespace torvi::mkl
{

void cgInit(int n, int* request, int* ipar, double* dpar, const double* work);
void cgCheck(int n, int* request, const int* ipar, const double* dpar);
void cgStep(int n, double* x, const double* b, int* request, int* ipar, double* dpar, double* work);
int cgIterations(const int* ipar);

} // namespace torvi::mkl
