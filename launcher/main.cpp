/*
 * Finds the program's own path through /proc/self/exe, loads the application module from a path
 * relative to it, and hands the arguments to its main_entry, whose result becomes the exit code.
 */
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include <dlfcn.h>

namespace {

using MainEntry = int (*)(int argc, char **argv);

int fail(const char *reason)
{
    std::fprintf(stderr, "Recaster cannot start, because its application module does not load:\n%s\n", reason);
    return EXIT_FAILURE;
}

} // namespace

int main(int argc, char **argv)
{
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        return fail(error.message().c_str());

    // Never closed: the libraries behind it have clean-up of their own to run at exit.
    void *module = dlopen((program.parent_path().parent_path() / RECASTER_MODULE).c_str(), RTLD_LAZY | RTLD_GLOBAL);
    const auto entry = module ? reinterpret_cast<MainEntry>(dlsym(module, "main_entry")) : nullptr;
    // A failed dlopen skips dlsym, so dlerror tells of whichever step failed.
    return entry ? entry(argc, argv) : fail(dlerror());
}
