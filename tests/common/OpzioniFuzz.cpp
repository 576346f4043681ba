// Address-sanitiser defaults of every fuzz target. A freed block waits in
// quarantine, so that a use after free is caught; the default quarantine
// (256 MB) makes nearly every allocation of a short input land on fresh
// pages, which costs more than the input itself. 16 MB still holds many
// inputs' worth of freed blocks. ASAN_OPTIONS set by hand still win.
extern "C" const char* __asan_default_options()
{
    return "quarantine_size_mb=16";
}
