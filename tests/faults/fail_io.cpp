// Test-only: loaded with LD_PRELOAD into a program under test, makes its Nth rename, or its
// Nth write to a regular file, fail (ISING_FAIL_RENAME=N, ISING_FAIL_WRITE=N).
#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace {

// The call to fail, from the environment: 0 for none.
long fail_at(const char* name)
{
    const char* v = std::getenv(name);
    return v ? std::atol(v) : 0;
}

template <typename F>
F next_of(const char* name)
{
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

} // namespace

extern "C" int rename(const char* from, const char* to)
{
    using Rename = int (*)(const char*, const char*);
    static Rename real = next_of<Rename>("rename");
    static long calls = 0;
    if (++calls == fail_at("ISING_FAIL_RENAME")) {
        errno = EIO;
        return -1;
    }
    return real(from, to);
}

extern "C" ssize_t write(int fd, const void* data, size_t n)
{
    using Write = ssize_t (*)(int, const void*, size_t);
    static Write real = next_of<Write>("write");
    static long calls = 0;
    struct stat st;
    if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ++calls == fail_at("ISING_FAIL_WRITE")) {
        errno = ENOSPC;
        return -1;
    }
    return real(fd, data, n);
}
