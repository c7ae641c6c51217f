// The one output writer: every kind of path it is given, what it refuses, and its failures
// part way through a set, here and in the programs that write through it.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "platform/output.h"
#include "tests/support/files.h"

namespace {

// The type bits of what is at `path` itself (a link is a link), 0 when nothing is there.
mode_t type_of(const std::string& path)
{
    struct stat st;
    return lstat(path.c_str(), &st) == 0 ? (st.st_mode & S_IFMT) : 0;
}

mode_t permissions_of(const std::string& path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0 ? (st.st_mode & 0777) : 0;
}

// Bytes long enough to fill a pipe's buffer several times over.
std::string big_bytes()
{
    std::string s;
    for (int i = 0; s.size() < 300000; i++)
        s += std::to_string(i) + ",";
    return s;
}

std::string read_fd(int fd)
{
    std::string got;
    char buf[65536];
    ssize_t n;
    while ((n = read(fd, buf, sizeof buf)) > 0)
        got.append(buf, size_t(n));
    return got;
}

// What `body` returns, run in a child process (as the nobody user when root, if asked).
int in_child(bool as_nobody, int (*body)(const std::string&), const std::string& arg)
{
    pid_t pid = fork();
    if (pid == 0) {
        alarm(20); // a writer that blocks fails the test instead of hanging it
        if (as_nobody && geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
            _exit(99);
        _exit(body(arg) & 0xFF);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class OutputWriter : public ::testing::Test {
protected:
    std::string dir;

    void SetUp() override
    {
        char tmpl[] = "/tmp/ising-output-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
    }
    void TearDown() override
    {
        chmod(dir.c_str(), 0755);
        std::system(("rm -rf '" + dir + "'").c_str());
    }

    std::string path(const std::string& name) { return dir + "/" + name; }
    void put(const std::string& name, const std::string& text)
    {
        std::ofstream(path(name), std::ios::binary) << text;
    }
    std::string listing() { return ::listing(dir); }
};

TEST_F(OutputWriter, ANewFileIsCreatedWhole)
{
    std::string bytes = big_bytes();
    EXPECT_EQ(output_write(path("new.csv"), bytes), 0);
    EXPECT_EQ(slurp(path("new.csv")), bytes);
    EXPECT_EQ(type_of(path("new.csv")), S_IFREG);
    mode_t mask = umask(0);
    umask(mask);
    EXPECT_EQ(permissions_of(path("new.csv")), 0666 & ~mask);
    EXPECT_EQ(listing(), "new.csv\n");
}

// Replaced by a rename: whoever has the old file open still reads it whole, and the new
// name holds the new bytes whole; the permissions are the old file's.
TEST_F(OutputWriter, ARegularFileIsReplacedWholeAndKeepsItsPermissions)
{
    put("r.json", "the old contents, longer than the new\n");
    ASSERT_EQ(chmod(path("r.json").c_str(), 0640), 0);
    int old = open(path("r.json").c_str(), O_RDONLY);
    ASSERT_GE(old, 0);
    EXPECT_EQ(output_write(path("r.json"), "new\n"), 0);
    EXPECT_EQ(slurp(path("r.json")), "new\n");
    EXPECT_EQ(read_fd(old), "the old contents, longer than the new\n");
    close(old);
    EXPECT_EQ(permissions_of(path("r.json")), 0640u);
    EXPECT_EQ(listing(), "r.json\n");
}

TEST_F(OutputWriter, ASymbolicLinkStaysALinkAndItsTargetGetsTheBytes)
{
    struct Case {
        const char* link;
        const char* points_to;
        const char* target; // where the bytes must land, from dir
        bool target_exists;
    };
    const Case cases[] = {
        {"relative", "sub/t1", "sub/t1", true},
        {"dangling", "sub/t2", "sub/t2", false},     // the target is created
        {"chain", "relative", "sub/t1", true},       // a link to a link
        {"sub/inside", "../outside", "outside", true}, // relative to the link's own folder
    };
    ASSERT_EQ(mkdir(path("sub").c_str(), 0755), 0);
    put("sub/t1", "old");
    put("outside", "old");
    for (const Case& c : cases)
        ASSERT_EQ(symlink(c.points_to, path(c.link).c_str()), 0) << c.link;
    std::string absolute = path("sub/t1");
    ASSERT_EQ(symlink(absolute.c_str(), path("absolute").c_str()), 0);

    for (const Case& c : cases) {
        std::string bytes = std::string("through ") + c.link + "\n";
        EXPECT_EQ(output_write(path(c.link), bytes), 0) << c.link;
        EXPECT_EQ(type_of(path(c.link)), S_IFLNK) << c.link;
        char to[256] = {};
        ASSERT_GT(readlink(path(c.link).c_str(), to, sizeof to - 1), 0);
        EXPECT_STREQ(to, c.points_to);
        EXPECT_EQ(type_of(path(c.target)), S_IFREG) << c.link;
        EXPECT_EQ(slurp(path(c.target)), bytes) << c.link;
    }
    EXPECT_EQ(output_write(path("absolute"), "absolute\n"), 0);
    EXPECT_EQ(type_of(path("absolute")), S_IFLNK);
    EXPECT_EQ(slurp(path("sub/t1")), "absolute\n");
    EXPECT_EQ(listing(), "absolute\nchain\ndangling\noutside\nrelative\nsub\n");
    EXPECT_EQ(::listing(path("sub")), "inside\nt1\nt2\n");
}

int write_big(const std::string& name)
{
    return output_write(name, big_bytes());
}

// The reader opens first and never blocks, so that a writer that replaces the pipe fails
// the test instead of hanging it.
TEST_F(OutputWriter, APipesReaderGetsTheBytes)
{
    ASSERT_EQ(mkfifo(path("fifo").c_str(), 0600), 0);
    int fd = open(path("fifo").c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(fd, 0);
    pid_t pid = fork();
    if (pid == 0) {
        alarm(20);
        _exit(write_big(path("fifo")));
    }
    std::string got;
    int status = -1;
    for (bool ended = false; !ended;) {
        ended = waitpid(pid, &status, WNOHANG) == pid;
        char buf[65536];
        ssize_t n;
        while ((n = read(fd, buf, sizeof buf)) > 0)
            got.append(buf, size_t(n));
        if (!ended)
            usleep(1000);
    }
    close(fd);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(got, big_bytes());
    EXPECT_EQ(type_of(path("fifo")), S_IFIFO);
    EXPECT_EQ(listing(), "fifo\n");
}

TEST_F(OutputWriter, ADeviceIsWrittenAndStaysADevice)
{
    // A null device of our own first, so that a faulty writer run as root harms no one.
    if (geteuid() == 0) {
        ASSERT_EQ(mknod(path("null").c_str(), S_IFCHR | 0666, makedev(1, 3)), 0);
        EXPECT_EQ(output_write(path("null"), "gone\n"), 0);
        ASSERT_EQ(type_of(path("null")), S_IFCHR);
        EXPECT_EQ(listing(), "null\n");
    }
    EXPECT_EQ(output_write("/dev/null", big_bytes()), 0);
    EXPECT_EQ(type_of("/dev/null"), S_IFCHR);
    EXPECT_EQ(output_check("/dev/null"), 0);
    // A device that fails to take the bytes is a failure, not a success.
    EXPECT_EQ(output_write("/dev/full", "x"), ENOSPC);
    EXPECT_EQ(type_of("/dev/full"), S_IFCHR);
}

// /dev/stdout and /proc/self/fd/1 are the stream the program was given: a pipe gets the
// bytes, and a file opened for appending is appended to, through /dev/stderr too.
TEST_F(OutputWriter, StandardOutputIsWrittenAsTheStreamItIs)
{
    for (const char* name : {"/dev/stdout", "/proc/self/fd/1"}) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t pid = fork();
        if (pid == 0) {
            dup2(fds[1], STDOUT_FILENO);
            close(fds[0]);
            close(fds[1]);
            _exit(write_big(name));
        }
        close(fds[1]);
        std::string got = read_fd(fds[0]);
        close(fds[0]);
        int status = -1;
        waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << name;
        EXPECT_EQ(got, big_bytes()) << name;
    }

    struct Stream {
        const char* name;
        int fd;
    };
    for (Stream s : {Stream{"/dev/stdout", STDOUT_FILENO}, Stream{"/dev/stderr", STDERR_FILENO}}) {
        put("log", "first\n");
        pid_t pid = fork();
        if (pid == 0) {
            int fd = open(path("log").c_str(), O_WRONLY | O_APPEND);
            dup2(fd, s.fd);
            _exit(output_write(s.name, "second\n"));
        }
        int status = -1;
        waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << s.name;
        EXPECT_EQ(slurp(path("log")), "first\nsecond\n") << s.name;
        EXPECT_EQ(listing(), "log\n") << s.name;
        EXPECT_EQ(type_of(s.name), S_IFLNK);
    }
}

TEST_F(OutputWriter, ADirectoryIsRefusedAndLeftAlone)
{
    ASSERT_EQ(mkdir(path("d").c_str(), 0755), 0);
    ASSERT_EQ(symlink("d", path("to-d").c_str()), 0);
    for (const char* name : {"d", "to-d"}) {
        EXPECT_EQ(output_write(path(name), "x"), EISDIR) << name;
        EXPECT_EQ(output_check(path(name)), EISDIR) << name;
    }
    EXPECT_EQ(type_of(path("to-d")), S_IFLNK);
    EXPECT_EQ(listing(), "d\nto-d\n");
    EXPECT_EQ(::listing(path("d")), "");
    EXPECT_EQ(output_error(path("d"), EISDIR), "cannot write '" + path("d") + "': Is a directory");
}

int write_x(const std::string& name)
{
    return output_write(name, "x");
}

int check(const std::string& name)
{
    return output_check(name);
}

int check_folder(const std::string& name)
{
    return output_check_folder(name);
}

TEST_F(OutputWriter, AnUnwritablePlaceIsRefusedAndNothingIsMade)
{
    ASSERT_EQ(chmod(dir.c_str(), 0755), 0); // nobody may look in, not write
    put("file", "kept");
    ASSERT_EQ(mkdir(path("ro").c_str(), 0555), 0);
    put("ro-file", "kept");
    ASSERT_EQ(rename(path("ro-file").c_str(), path("ro/file").c_str()), 0);
    struct Case {
        const char* name;
        int err;
    };
    const Case cases[] = {
        {"missing/x", ENOENT},
        {"file/x", ENOTDIR},
        {"ro/new", EACCES}, // as nobody: a folder without the right to write
        {"ro/file", EACCES},
    };
    for (const Case& c : cases) {
        for (int (*body)(const std::string&) : {write_x, check, check_folder})
            EXPECT_EQ(in_child(true, body, path(c.name)), c.err) << c.name;
    }
    EXPECT_EQ(listing(), "file\nro\n");
    EXPECT_EQ(::listing(path("ro")), "file\n");
    EXPECT_EQ(slurp(path("file")), "kept");
    EXPECT_EQ(slurp(path("ro/file")), "kept");
}

// A check tries a file by a temporary one it removes, and never opens a pipe: a reader
// of the pipe would take the open for the output and see it end empty.
TEST_F(OutputWriter, ChecksLeaveNothingAndOpenNoPipe)
{
    put("old", "kept");
    ASSERT_EQ(mkfifo(path("fifo").c_str(), 0600), 0);
    EXPECT_EQ(output_check(path("new")), 0);
    EXPECT_EQ(output_check(path("old")), 0);
    EXPECT_EQ(output_check_folder(path("stem")), 0);
    EXPECT_EQ(in_child(false, check, path("fifo")), 0); // no reader: an open would block
    EXPECT_EQ(listing(), "fifo\nold\n");
    EXPECT_EQ(slurp(path("old")), "kept");
}

TEST_F(OutputWriter, ASetWithOneBadPlaceWritesNoneOfIt)
{
    ASSERT_EQ(mkdir(path("d").c_str(), 0755), 0);
    put("old", "kept");
    std::string failed;
    EXPECT_EQ(output_write({{path("a"), "a"}, {path("old"), "new"}, {path("missing/b"), "b"}},
                           &failed), ENOENT);
    EXPECT_EQ(failed, path("missing/b"));
    EXPECT_EQ(output_write({{path("a"), "a"}, {path("d"), "d"}}, &failed), EISDIR);
    EXPECT_EQ(failed, path("d"));
    EXPECT_EQ(listing(), "d\nold\n");
    EXPECT_EQ(slurp(path("old")), "kept");
}

// The programs run with their renames or writes made to fail one by one: what they leave
// is exactly what was there before, and they say so in one line.
class OutputFaults : public OutputWriter {
protected:
    std::string err;

    int run(const std::string& faults, const std::string& program, const std::string& args)
    {
        std::string cmd = "cd '" + dir + "' && " + faults + " LD_PRELOAD='" ISING_FAIL_IO
                          "' ASAN_OPTIONS=\"$ASAN_OPTIONS:verify_asan_link_order=0\" '" +
                          program + "' " + args + " >out.txt 2>err.txt";
        int rc = std::system(cmd.c_str());
        err = slurp(path("err.txt"));
        std::remove(path("out.txt").c_str());
        std::remove(path("err.txt").c_str());
        return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    }
};

TEST_F(OutputFaults, ASaveFailingPartWayLeavesNoneOfItsFiles)
{
    put("k.txt", "Space k 8*Down Enter Esc Enter w");
    const char* const faults[] = {"ISING_FAIL_RENAME=1", "ISING_FAIL_RENAME=2",
                                  "ISING_FAIL_RENAME=6", "ISING_FAIL_WRITE=1",
                                  "ISING_FAIL_WRITE=4"};
    for (const char* fault : faults) {
        EXPECT_EQ(run(fault, ISING_HEADLESS_BIN, "--clock 3 --keys k.txt --save r"), 2) << fault;
        EXPECT_EQ(err.rfind("ising-headless: cannot write 'r': ", 0), 0u) << fault << ": " << err;
        EXPECT_EQ(err.find('\n'), err.size() - 1) << fault << ": " << err;
        EXPECT_EQ(listing(), "k.txt\n") << fault;
    }
    // Six renames: the seventh is never reached, and all six files are there.
    EXPECT_EQ(run("ISING_FAIL_RENAME=7", ISING_HEADLESS_BIN, "--clock 3 --keys k.txt --save r"),
              0);
    EXPECT_EQ(listing(), "k.txt\nr-histogram.csv\nr-korelacja-x.csv\nr-korelacja-y.csv\n"
                         "r-parametry.txt\nr-seria.csv\nr.png\n");
}

TEST_F(OutputFaults, AFailedScreenOrStateLeavesTheOldFileWhole)
{
    put("k.txt", "w");
    put("s.png", "old screen");
    put("s.json", "old state");
    struct Fault {
        const char* fault;
        int err;
    };
    for (Fault f : {Fault{"ISING_FAIL_RENAME=1", EIO}, Fault{"ISING_FAIL_WRITE=1", ENOSPC}}) {
        const char* fault = f.fault;
        EXPECT_EQ(run(fault, ISING_HEADLESS_BIN, "--keys k.txt --screen s.png"), 2) << fault;
        EXPECT_EQ(err, "ising-headless: cannot write 's.png': " + std::string(std::strerror(f.err)) +
                           "\n");
        EXPECT_EQ(run(fault, ISING_HEADLESS_BIN, "--keys k.txt --state s.json"), 2) << fault;
        EXPECT_EQ(slurp(path("s.png")), "old screen");
        EXPECT_EQ(slurp(path("s.json")), "old state");
        EXPECT_EQ(listing(), "k.txt\ns.json\ns.png\n") << fault;
    }
}

TEST_F(OutputFaults, TheSweepsTableAndPlotAreWrittenBothOrNeither)
{
    const std::string args = "--size 8x8 --t 0.8:1.0:0.1 --equilibrate 20 --steps 50 --clock 42 "
                             "--jobs 1 --csv t.csv --plot p.svg";
    EXPECT_EQ(run("ISING_FAIL_RENAME=2", ISING_SWEEP_BIN, args), 1);
    EXPECT_NE(err.find("\nising-sweep: cannot write 'p.svg': "), std::string::npos) << err;
    EXPECT_EQ(listing(), "");
    EXPECT_EQ(run("ISING_FAIL_WRITE=1", ISING_SWEEP_BIN, args), 1);
    EXPECT_EQ(listing(), "");
    EXPECT_EQ(run("ISING_FAIL_RENAME=3", ISING_SWEEP_BIN, args), 0);
    EXPECT_EQ(listing(), "p.svg\nt.csv\n");
}

// A set failing part-way takes back only what it made: a file it renamed over stays (the
// old one is gone), one it created goes, one it did not reach is as it was.
TEST_F(OutputFaults, AFailedSetKeepsTheFilesThatWereThere)
{
    const std::string args = "--size 8x8 --t 0.8:1.0:0.1 --equilibrate 20 --steps 50 --clock 42 "
                             "--jobs 1 --csv t.csv --plot p.svg";
    put("t.csv", "old table");
    put("p.svg", "old plot");
    EXPECT_EQ(run("ISING_FAIL_RENAME=2", ISING_SWEEP_BIN, args), 1); // t.csv renamed, p.svg not
    EXPECT_EQ(listing(), "p.svg\nt.csv\n");
    EXPECT_EQ(slurp(path("t.csv")).rfind("T,H,", 0), 0u) << slurp(path("t.csv"));
    EXPECT_EQ(slurp(path("p.svg")), "old plot");
    std::remove(path("t.csv").c_str());
    EXPECT_EQ(run("ISING_FAIL_RENAME=2", ISING_SWEEP_BIN, args), 1); // a new t.csv taken back
    EXPECT_EQ(listing(), "p.svg\n");
    EXPECT_EQ(slurp(path("p.svg")), "old plot");
}

// The sweep's outputs may be what the headless tool's are: a pipe, a device, a link.
TEST_F(OutputFaults, TheSweepWritesThroughLinksAndToDevices)
{
    ASSERT_EQ(symlink("real.csv", path("t.csv").c_str()), 0);
    const std::string args = "--size 8x8 --t 0.8 --equilibrate 20 --steps 50 --clock 42 "
                             "--jobs 1 --csv t.csv --plot /dev/null";
    EXPECT_EQ(run("", ISING_SWEEP_BIN, args), 0) << err;
    EXPECT_EQ(type_of(path("t.csv")), S_IFLNK);
    EXPECT_EQ(slurp(path("real.csv")).rfind("T,H,LX,LY,", 0), 0u);
    EXPECT_EQ(type_of("/dev/null"), S_IFCHR);
    EXPECT_EQ(listing(), "real.csv\nt.csv\n");
}

} // namespace
