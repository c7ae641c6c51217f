// The one output writer: temporary file and rename for files, direct writes for the rest.
#include "platform/output.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace {

enum class Kind {
    file,   // new or regular: a temporary file beside `real`, renamed over it
    device, // a pipe, terminal or device: opened and written as it is
    stream, // this process's own standard output or error: written to that descriptor
};

struct Place {
    Kind kind = Kind::file;
    std::string real; // where the bytes go: the end of the path's symbolic links
    int fd = -1;      // Kind::stream: the descriptor
    bool existed = false;
    unsigned mode = 0; // an existing file's permissions, kept
    std::string temp;  // Kind::file: the temporary name while it is written
};

int error_now()
{
    return errno ? errno : EIO;
}

#ifdef _WIN32

// Windows: no links and no pipes by name; every output is a file.
int place_of(const std::string& path, Place* p)
{
    struct _stat st;
    if (_stat(path.c_str(), &st) == 0 && (st.st_mode & _S_IFDIR))
        return EISDIR;
    p->kind = Kind::file;
    p->real = path;
    return 0;
}

int write_file(const std::string& name, const std::string& bytes)
{
    FILE* f = std::fopen(name.c_str(), "wb");
    if (!f)
        return error_now();
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    ok = std::fflush(f) == 0 && ok;
    int err = ok ? 0 : error_now();
    if (std::fclose(f) != 0 && err == 0)
        err = error_now();
    return err;
}

int make_temp(Place* p, const std::string& bytes)
{
    for (int k = 0; k < 100; k++) {
        std::string name = p->real + ".tmp" + std::to_string(GetCurrentProcessId()) +
                           (k ? "-" + std::to_string(k) : "");
        struct _stat st;
        if (_stat(name.c_str(), &st) == 0)
            continue;
        p->temp = name;
        int err = write_file(name, bytes);
        if (err)
            std::remove(name.c_str());
        return err;
    }
    return EEXIST;
}

int put_in_place(const Place& p)
{
    if (MoveFileExA(p.temp.c_str(), p.real.c_str(),
                    MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return 0;
    return GetLastError() == ERROR_ACCESS_DENIED ? EACCES : EIO;
}

int write_direct(const Place&, const std::string&)
{
    return EINVAL; // never reached: place_of makes only files
}

int check_file(const Place& p)
{
    Place probe = p;
    int err = make_temp(&probe, "");
    if (!err)
        std::remove(probe.temp.c_str());
    return err;
}

#else

int write_all(int fd, const std::string& bytes)
{
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return n < 0 ? error_now() : EIO;
        done += size_t(n);
    }
    return 0;
}

// The end of the path's chain of symbolic links, which may not exist yet (a link to a
// file still to be made): the place its file is written beside.
int follow_links(const std::string& path, std::string* real)
{
    std::string p = path;
    for (int hops = 0; hops < 40; hops++) {
        struct stat st;
        if (lstat(p.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
            *real = p;
            return 0;
        }
        char target[4096];
        ssize_t n = readlink(p.c_str(), target, sizeof target);
        if (n < 0)
            return error_now();
        if (size_t(n) == sizeof target)
            return ENAMETOOLONG;
        std::string next(target, size_t(n));
        size_t slash = p.rfind('/');
        if (next[0] != '/' && slash != std::string::npos)
            next = p.substr(0, slash + 1) + next;
        p = next;
    }
    return ELOOP;
}

bool same_file(const struct stat& st, int fd)
{
    struct stat own;
    return fstat(fd, &own) == 0 && own.st_dev == st.st_dev && own.st_ino == st.st_ino;
}

int place_of(const std::string& path, Place* p)
{
    struct stat st;
    if (stat(path.c_str(), &st) != 0) {
        if (errno != ENOENT)
            return error_now();
        p->kind = Kind::file;
        return follow_links(path, &p->real);
    }
    // /dev/stdout and its kin: the stream as the shell opened it, appending or not.
    for (int fd : {STDOUT_FILENO, STDERR_FILENO})
        if (same_file(st, fd)) {
            p->kind = Kind::stream;
            p->fd = fd;
            return 0;
        }
    if (S_ISDIR(st.st_mode))
        return EISDIR;
    if (!S_ISREG(st.st_mode)) {
        p->kind = Kind::device;
        p->real = path;
        return 0;
    }
    p->kind = Kind::file;
    p->existed = true;
    p->mode = unsigned(st.st_mode & 0777);
    return follow_links(path, &p->real);
}

// A name of our own beside the real location, created empty; the file it replaces keeps
// its permissions, a new one gets the umask's.
int open_temp(Place* p, int* fd)
{
    for (int k = 0; k < 100; k++) {
        std::string name = p->real + ".tmp" + std::to_string(getpid()) +
                           (k ? "-" + std::to_string(k) : "");
        *fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (*fd < 0 && errno == EEXIST)
            continue;
        if (*fd < 0)
            return error_now();
        p->temp = name;
        if (p->existed && fchmod(*fd, p->mode) != 0) {
            int err = error_now();
            close(*fd);
            std::remove(name.c_str());
            return err;
        }
        return 0;
    }
    return EEXIST;
}

// Written and on the disk before the rename, so that the name never holds half a file.
int make_temp(Place* p, const std::string& bytes)
{
    int fd;
    int err = open_temp(p, &fd);
    if (err)
        return err;
    err = write_all(fd, bytes);
    if (!err && fsync(fd) != 0 && errno != EINVAL)
        err = error_now();
    if (close(fd) != 0 && !err)
        err = error_now();
    if (err)
        std::remove(p->temp.c_str());
    return err;
}

int put_in_place(const Place& p)
{
    return std::rename(p.temp.c_str(), p.real.c_str()) == 0 ? 0 : error_now();
}

int write_direct(const Place& p, const std::string& bytes)
{
    if (p.kind == Kind::stream) {
        std::fflush(p.fd == STDOUT_FILENO ? stdout : stderr);
        return write_all(p.fd, bytes);
    }
    int fd = open(p.real.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return error_now();
    int err = write_all(fd, bytes);
    if (close(fd) != 0 && !err)
        err = error_now();
    return err;
}

int check_file(const Place& p)
{
    Place probe = p;
    int fd;
    int err = open_temp(&probe, &fd);
    if (!err) {
        close(fd);
        std::remove(probe.temp.c_str());
    }
    return err;
}

#endif

// Takes back a set that failed: its temporary files, and the new files of those renamed.
void take_back(const std::vector<Place>& places, size_t written, size_t renamed)
{
    for (size_t i = 0; i < places.size(); i++) {
        const Place& p = places[i];
        if (p.kind != Kind::file)
            continue;
        if (i < renamed && !p.existed)
            std::remove(p.real.c_str());
        else if (i >= renamed && i < written)
            std::remove(p.temp.c_str());
    }
}

} // namespace

int output_write(const std::vector<Output>& set, std::string* failed)
{
    std::vector<Place> places(set.size());
    for (size_t i = 0; i < set.size(); i++)
        if (int err = place_of(set[i].path, &places[i])) {
            *failed = set[i].path;
            return err;
        }
    size_t written = 0;
    for (; written < set.size(); written++) {
        if (places[written].kind != Kind::file)
            continue;
        if (int err = make_temp(&places[written], set[written].bytes)) {
            take_back(places, written, 0);
            *failed = set[written].path;
            return err;
        }
    }
    // What cannot be taken back waits until every file is ready.
    for (size_t i = 0; i < set.size(); i++) {
        if (places[i].kind == Kind::file)
            continue;
        if (int err = write_direct(places[i], set[i].bytes)) {
            take_back(places, written, 0);
            *failed = set[i].path;
            return err;
        }
    }
    for (size_t renamed = 0; renamed < set.size(); renamed++) {
        if (places[renamed].kind != Kind::file)
            continue;
        if (int err = put_in_place(places[renamed])) {
            take_back(places, written, renamed);
            *failed = set[renamed].path;
            return err;
        }
    }
    return 0;
}

int output_write(const std::string& path, const std::string& bytes)
{
    std::string failed;
    return output_write({{path, bytes}}, &failed);
}

int output_check(const std::string& path)
{
    Place p;
    if (int err = place_of(path, &p))
        return err;
    if (p.kind == Kind::file)
        return check_file(p);
#ifndef _WIN32
    if (p.kind == Kind::device && access(path.c_str(), W_OK) != 0)
        return error_now();
#endif
    return 0;
}

int output_check_folder(const std::string& path)
{
    Place p;
    p.real = path;
    return check_file(p);
}

bool output_taken(const std::string& path)
{
#ifdef _WIN32
    struct _stat st;
    return _stat(path.c_str(), &st) == 0;
#else
    struct stat st;
    return lstat(path.c_str(), &st) == 0;
#endif
}

bool output_free_name(const std::string& path, const std::string& ext, std::string* name)
{
    Place p;
    if (!output_taken(path) || (place_of(path, &p) == 0 && p.kind != Kind::file)) {
        *name = path;
        return true;
    }
    bool has_ext = path.size() > ext.size() &&
                   path.compare(path.size() - ext.size(), ext.size(), ext) == 0;
    std::string stem = has_ext ? path.substr(0, path.size() - ext.size()) : path;
    std::string tail = has_ext ? ext : "";
    for (int k = 2; k <= 1000; k++) {
        std::string s = stem + "-" + std::to_string(k) + tail;
        if (!output_taken(s)) {
            *name = s;
            return true;
        }
    }
    return false;
}

std::string output_error(const std::string& path, int err)
{
    return "cannot write '" + path + "': " + std::strerror(err);
}
