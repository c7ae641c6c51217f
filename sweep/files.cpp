// Writing beside the target and renaming, so that a failed or interrupted write never
// leaves half a file under the name asked for.
#include "sweep/files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

// Replaces a file by writing its text under a temporary name in the same directory and renaming
// that over the target. The process id in the name keeps two running processes from sharing a
// temporary file.
static std::string beside(const std::string& path, const char* what)
{
    return path + what + std::to_string(getpid());
}

static bool fail(const std::string& path, int err, std::string* error)
{
    *error = "cannot write '" + path + "': " + std::strerror(err);
    return false;
}

bool check_writable(const std::string& path, std::string* error)
{
    struct stat st;
    // The probe beside a directory could succeed although a file cannot be renamed over it, so
    // this case is refused first.
    if (stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
        return fail(path, EISDIR, error);
    std::string probe = beside(path, ".probe");
    FILE* f = std::fopen(probe.c_str(), "wb");
    if (!f)
        return fail(path, errno, error);
    std::fclose(f);
    std::remove(probe.c_str());
    return true;
}

bool write_whole(const std::string& path, const std::string& text, std::string* error)
{
    std::string tmp = beside(path, ".tmp");
    FILE* f = std::fopen(tmp.c_str(), "wb");
    if (!f)
        return fail(path, errno, error);
    bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    ok = std::fflush(f) == 0 && ok;
    int err = errno ? errno : EIO;
    // fclose comes before ok in the condition, so the stream is closed even after a failed write.
    ok = std::fclose(f) == 0 && ok;
    if (ok && std::rename(tmp.c_str(), path.c_str()) == 0)
        return true;
    err = errno ? errno : err;
    std::remove(tmp.c_str());
    return fail(path, err, error);
}
