// Address-sanitizer options of the whole lib_core test program (one definition per program).

#if defined(__SANITIZE_ADDRESS__)
// No damaged length or count may make a loader ask for more than 16 MB at once: under the
// address sanitizer such a request by operator new ends the run with a report (allocations
// that may fail, malloc's, return null).
extern "C" const char* __asan_default_options()
{
    return "allocator_may_return_null=1:max_allocation_size_mb=16";
}
#endif
