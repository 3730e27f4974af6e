// The sanitizers' settings for every fuzz target, built into each so that a run by hand behaves as
// the test run does.

// Each input is freed with whatever the reader made of it; AddressSanitizer keeps up to 256 MB of
// freed blocks in quarantine by default, which alone would make a long run's process look as if it
// grew. A smaller quarantine still catches a use after free of the last inputs' memory.
extern "C" const char* __asan_default_options()
{
    return "quarantine_size_mb=32";
}

// fontconfig keeps what it allocates when Qt first looks for a font without a reference to it;
// that is the library's own, once per process, and no fault of the code under test.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}
