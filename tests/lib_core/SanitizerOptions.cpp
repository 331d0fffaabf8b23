// Address-sanitizer options of the whole lib_core test program (one definition per program).

#if defined(__SANITIZE_ADDRESS__)
// A request that cannot be met fails as it does without the sanitizer (malloc's
// return null, operator new throws) instead of ending the run: a loader turns
// the failure into its format error. How much the readers of damaged files may
// ask for is checked by their tests (DamagedReadLimit.h) in every build.
extern "C" const char* __asan_default_options()
{
    return "allocator_may_return_null=1";
}
#endif
