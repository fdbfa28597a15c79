// Options of the sanitizer build for this test program.  Motif and Xt are
// built without frame pointers, so the sanitizer's fast unwinder stops at
// their first frame; the Motif leak that leaks.supp names by its function
// only shows in the stacks of the full unwinder, which costs this program
// about a third more time.
#if defined(ZAM_SANITIZED)
extern "C" const char* __asan_default_options()
{
    return "fast_unwind_on_malloc=0";
}
#endif
