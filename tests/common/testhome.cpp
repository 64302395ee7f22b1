// Every test program runs with a home of its own: before any other code of
// the program runs, HOME and the XDG base directories are pointed into a new
// private directory "qyr7_home_XXXXXX" in the temporary directory (TMPDIR,
// else /tmp), which goes when the program ends (a program killed leaves it
// there, as it leaves its tests' other temporary directories). Whatever the
// toolkit or a program a test starts keeps among the user's settings (the
// file dialogs' history in QtProject.conf, caches) lands there, never in the
// home of the person who runs the tests. A process a test starts inherits
// QYR7_TEST_HOME and keeps the environment that test gave it; set empty, a
// run makes its own.

#include "tempdir.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>
#include <utility>

namespace
{

// Plain storage, set before the program's dynamic initialisation.
char homeDir[4096];
pid_t owner = 0;

// At the program's end; not in a child that forked from it and exits.
void RemoveHome()
{
    if (::getpid() == owner) testdirs::RemoveTempDir(homeDir);
}

__attribute__((constructor(101))) void UseOwnHome()
{
    if (const char* given = std::getenv("QYR7_TEST_HOME"); given != nullptr && *given != '\0') return;
    const std::string dir = testdirs::MakeTempDir("home");
    if (dir.empty() || dir.size() >= sizeof homeDir) {
        std::fprintf(stderr,
                     "cannot make a home of its own for the test program in the temporary directory\n");
        std::_Exit(1);
    }
    std::memcpy(homeDir, dir.c_str(), dir.size() + 1);
    owner = ::getpid();
    ::setenv("QYR7_TEST_HOME", homeDir, 1);
    ::setenv("HOME", homeDir, 1);
    for (const auto& [variable, sub] : {std::pair{"XDG_CONFIG_HOME", "/.config"},
                                        {"XDG_DATA_HOME", "/.local/share"},
                                        {"XDG_CACHE_HOME", "/.cache"},
                                        {"XDG_STATE_HOME", "/.local/state"}})
        ::setenv(variable, (dir + sub).c_str(), 1);
    // Without one the toolkit makes "runtime-<user>" in the temporary
    // directory and leaves it there.
    ::setenv("XDG_RUNTIME_DIR", homeDir, 0);
    std::atexit(RemoveHome);
}

} // namespace
