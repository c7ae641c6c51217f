// The zip writer read back by the tools people open it with: unzip and Python's zipfile.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

#include "platform/crc32.h"
#include "platform/zip.h"
#include "tests/support/files.h"

namespace {

// The string holds the bytes 0 to 255 in order, zero included, so its length has to come from
// size() and not from a terminator.
std::string every_byte()
{
    std::string s;
    for (int i = 0; i < 256; i++)
        s.push_back(char(i));
    return s;
}

struct Case {
    const char* what;
    std::vector<ZipFile> files;
};

// The zip format keeps seconds in steps of two, so an even second such as 38 reads back unchanged.
const ZipTime when = {2026, 12, 25, 16, 41, 38};

// Each file's name, size and bytes in hex as zipfile reads them, after its own CRC check.
const char reader[] =
    "import sys, zipfile\n"
    "z = zipfile.ZipFile(sys.argv[1])\n"
    "assert z.testzip() is None\n"
    "for i in z.infolist():\n"
    "    assert i.compress_type == zipfile.ZIP_STORED\n"
    "    print(i.filename, i.file_size, z.read(i).hex(), i.date_time)\n";

// Returns what the command printed on its standard output. A command that cannot start or ends
// with a nonzero status gets "failed: " put in front, so it can't pass for a quiet success.
std::string run(const std::string& command)
{
    std::string out;
    FILE* p = popen(command.c_str(), "r");
    char buf[4096];
    size_t n;
    while (p && (n = fread(buf, 1, sizeof buf, p)) > 0)
        out.append(buf, n);
    int status = p ? pclose(p) : -1;
    return status == 0 ? out : "failed: " + out;
}

// Lower-case digits, two a byte, to match Python's bytes.hex().
std::string hex(const std::string& s)
{
    static const char digits[] = "0123456789abcdef";
    std::string h;
    // Unsigned, so a byte above 127 can't give a negative index: 0x89 has the digits 8 and 9.
    for (unsigned char c : s) {
        h.push_back(digits[c >> 4]);
        h.push_back(digits[c & 15]);
    }
    return h;
}

} // namespace

TEST(Crc32, KnownAnswers)
{
    EXPECT_EQ(crc32(""), 0u);
    EXPECT_EQ(crc32("123456789"), 0xCBF43926u);
    EXPECT_EQ(crc32(every_byte()), 0x29058C73u);
}

TEST(Zip, ReadBackByUnzipAndZipfile)
{
    const Case cases[] = {
        {"no file", {}},
        {"an empty file", {{"pusty.txt", ""}}},
        {"every byte value", {{"bajty.bin", every_byte()}}},
        {"the saved set's shape",
         {{"ising-1-seria.csv", "krok,M\n0,0.0012\n"},
          {"ising-1-parametry.txt", std::string(70000, 'x')},
          {"ising-1.png", "\x89PNG\r\n\x1a\n" + every_byte()}}},
    };
    // A writable array, because mkdtemp puts the directory's real name over the X's.
    char dir[] = "/tmp/zip_test_XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    const std::string script = std::string(dir) + "/read.py";
    // The temporary stream closes at the end of the statement, so the script is complete on disk
    // before Python opens it.
    std::ofstream(script) << reader;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = std::string(dir) + "/a.zip";
        std::ofstream(path, std::ios::binary) << zip_stored(c.files, when);

        std::string expected;
        for (const ZipFile& f : c.files)
            expected += f.name + " " + std::to_string(f.bytes.size()) + " " + hex(f.bytes) +
                        " (2026, 12, 25, 16, 41, 38)\n";
        EXPECT_EQ(run("python3 " + script + " " + path), expected);

        // unzip's own test of every entry's CRC, and what it unpacks; an archive without
        // files it only calls empty.
        if (c.files.empty())
            continue;
        // With -qq a sound archive prints nothing; 2>&1 brings any complaint into the compared
        // text.
        EXPECT_EQ(run("unzip -tqq " + path + " 2>&1"), "");
        const std::string out = std::string(dir) + "/out";
        // The directory is made anew for each case, so files unpacked for an earlier one can't
        // stand in for missing ones.
        run("rm -rf " + out + " && mkdir " + out + " && cd " + out + " && unzip -qq ../a.zip");
        for (const ZipFile& f : c.files)
            EXPECT_EQ(slurp(out + "/" + f.name), f.bytes) << f.name;
    }
    run(std::string("rm -rf ") + dir);
}
