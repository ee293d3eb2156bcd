// The sanitizer build's own settings, compiled into every program of that build (the game, the
// tests, the fuzzers and the tools the tests run), so they hold however a program is started: from
// ctest, from a test that runs the game, or by hand. Settings in ASAN_OPTIONS, UBSAN_OPTIONS or
// LSAN_OPTIONS still win over these.

#ifndef SW_LSAN_SUPPRESSIONS
#error "SW_LSAN_SUPPRESSIONS names the leak suppression file"
#endif

extern "C" {

// Every report ends the program with a failure; leaks are checked at exit.
const char* __asan_default_options() {
    return "detect_leaks=1:detect_stack_use_after_return=1:strict_init_order=1:check_initialization_order=1";
}

const char* __ubsan_default_options() { return "print_stacktrace=1:halt_on_error=1"; }

// Leaks inside system libraries that are not ours to fix are named in the suppression file.
const char* __lsan_default_options() { return "suppressions=" SW_LSAN_SUPPRESSIONS ":print_suppressions=0"; }
}
