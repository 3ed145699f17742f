// Linked into the test programs that run the real sound stack or the whole
// client: with MORKALIN_KEEP_LOADED set (the sanitizer run of scripts/test
// sets it), dlclose does nothing, so every library loaded at run time (ALSA's
// and PulseAudio's plugins, Mesa's driver, Qt's plugins) stays mapped until
// the process ends. The leak check at exit then still reads their globals and
// names their frames, where an unloaded library leaves its blocks unreachable
// and their stacks as "<unknown module>". Without it, the call goes on to the
// system's dlclose. MORKALIN_KEEP_LOADED=log also tells each call on stderr.
#include <dlfcn.h>
#include <link.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

extern "C" int dlclose(void* handle)
{
    static const char* const keep = std::getenv("MORKALIN_KEEP_LOADED");
    if (!keep || !*keep) {
        using Close = int (*)(void*);
        static const Close next = reinterpret_cast<Close>(dlsym(RTLD_NEXT, "dlclose"));
        return next ? next(handle) : 0;
    }
    if (std::strcmp(keep, "log") == 0) {
        link_map* map = nullptr;
        if (dlinfo(handle, RTLD_DI_LINKMAP, &map) == 0 && map)
            std::fprintf(stderr, "keep_loaded: %s stays loaded\n", map->l_name);
    }
    return 0;
}
