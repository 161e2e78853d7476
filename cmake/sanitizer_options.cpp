// The sanitizers' defaults for every program of a sanitized build: leaks are
// reported (but for the few inside system libraries listed in lsan.supp),
// and every report ends the program with a stack trace.
extern "C" {

const char* __asan_default_options() {
    return "detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:"
           "strict_init_order=1";
}

const char* __lsan_default_options() {
    return "suppressions=" VERDANO_LSAN_SUPPRESSIONS ":print_suppressions=0";
}

const char* __ubsan_default_options() { return "print_stacktrace=1:halt_on_error=1"; }

}
