// ising-headless as a process: its files, its statuses and its one-line errors.
#include <gtest/gtest.h>
#include <dirent.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "hosts/headless/headless.h"
#include "tests/support/files.h"

using namespace std::string_literals;

namespace {

// A stat that fails for whatever reason, such as a folder on the way that cannot be entered,
// counts as absent; a directory of that name counts as present.
bool exists(const std::string& path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}

// Each test gets a new empty folder, and run makes it the tool's working directory, so scripts and
// results can be named relatively on the command line while the test reads them through path. The
// folder goes again after the test, subfolders included.
class HeadlessCli : public ::testing::Test {
protected:
    std::string dir;
    // Overwritten by each run: check them before starting the next one.
    std::string out, err;

    void SetUp() override
    {
        // mkdtemp writes the chosen name over the X's, so this must be a writable array and not a
        // pointer to a literal. dir is set only once the folder exists.
        char tmpl[] = "/tmp/ising-cli-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
    }
    void TearDown() override { std::system(("rm -rf '" + dir + "'").c_str()); }

    std::string path(const std::string& name) { return dir + "/" + name; }

    // The text is a std::string written in binary mode, so zero bytes and line ends reach the file
    // unchanged. The unnamed stream closes at the end of the statement, so the file is complete
    // before a run reads it.
    void write(const std::string& name, const std::string& text)
    {
        std::ofstream(path(name), std::ios::binary) << text;
    }

    // The :: is needed: inside the class the plain name finds this member, which takes no
    // argument, and hides the helper.
    std::string listing() { return ::listing(dir); }

    // Runs the tool with the arguments and returns its exit status.
    // With as_nobody (for root, who reads every file whatever its mode) the tool runs as
    // nobody, from a copy in the test's folder: the build may sit where only root enters.
    int run(const std::string& args, bool as_nobody = false)
    {
        // user stays empty for an ordinary run, and the command then begins directly with the
        // tool.
        std::string tool = ISING_HEADLESS_BIN, user;
        if (as_nobody) {
            tool = path("ising-headless");
            std::ifstream original(ISING_HEADLESS_BIN, std::ios::binary);
            // The copy has to be closed before it is started, since Linux refuses to execute a
            // file still open for writing; the unnamed stream sees to that.
            std::ofstream(tool, std::ios::binary) << original.rdbuf();
            // A file made by a stream has no execute permission, and mkdtemp gives the folder mode
            // 0700, which would keep nobody out: both modes must be widened.
            EXPECT_EQ(chmod(tool.c_str(), 0755), 0);
            EXPECT_EQ(chmod(dir.c_str(), 0755), 0);
            user = "setpriv --reuid=65534 --regid=65534 --clear-groups ";
        }
        // The arguments go in unquoted, so the shell interprets them: '' becomes an empty argument
        // and < k.txt feeds standard input. The shell itself opens out.txt and err.txt, still as
        // the calling user, so they can be created even when the tool runs as nobody in a folder
        // it cannot write to.
        std::string cmd =
            "cd '" + dir + "' && " + user + "'" + tool + "' " + args + " >out.txt 2>err.txt";
        int rc = std::system(cmd.c_str());
        out = slurp(path("out.txt"));
        err = slurp(path("err.txt"));
        // system returns a wait status, not the exit code: on Linux an exit with 27 arrives as 27
        // * 256 = 6912. The -1 can match no expected status.
        return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    }
};

TEST_F(HeadlessCli, WritesScreenAndStateAndEndsWithZero)
{
    EXPECT_EQ(run("--clock 1 --screen s.png --state s.json"), 0);
    std::string png = slurp(path("s.png"));
    // Must be fatal: substr(1, 3) below throws on an empty string. The PNG signature is 8 bytes
    // long, with its letters at bytes 1 to 3.
    ASSERT_GT(png.size(), 8u);
    EXPECT_EQ(png.substr(1, 3), "PNG");
    std::string json = slurp(path("s.json"));
    // 0.600000024 is the float nearest to 0.6 written with nine significant digits.
    for (const char* field : {"\"dl_x\": 180", "\"dl_y\": 180", "\"ferr\": 1", "\"w_brz\": 0",
                              "\"temp\": 0.600000024", "\"m_licz_max\": 1000", "\"m_zmian\": 0",
                              "\"m_licz\": 1", "\"wykr\": 1", "\"is\": ["})
        EXPECT_NE(json.find(field), std::string::npos) << field;
    EXPECT_TRUE(out.empty());
    EXPECT_TRUE(err.empty());
}

TEST_F(HeadlessCli, NoVgaPrintsTheRefusalAndEndsWith27)
{
    EXPECT_EQ(run("--no-vga --state s.json"), 27);
    // Compared whole, so the bell, the order of \n and \r and the lack of a final line end all
    // count.
    EXPECT_EQ(out, "\n\n\a----------\n\rProgram pracuje tylko z grafika VGA!");
    // Nothing was seeded or created.
    std::string json = slurp(path("s.json"));
    // The state is written even though the run was refused. m_zmian is 1 here against 0 after a
    // normal start, and the comma after x1's 0 keeps a value such as 0.5 from matching.
    EXPECT_NE(json.find("\"m_zmian\": 1"), std::string::npos);
    EXPECT_NE(json.find("\"x1\": 0,"), std::string::npos);
}

TEST_F(HeadlessCli, LangChoosesTheRefusalsLanguage)
{
    EXPECT_EQ(run("--no-vga --lang en"), 27);
    EXPECT_EQ(out, "\n\n\a----------\n\rThe program works with VGA graphics only!");
    // Asking for pl gives the same text as giving no --lang at all.
    EXPECT_EQ(run("--no-vga --lang pl"), 27);
    EXPECT_EQ(out, "\n\n\a----------\n\rProgram pracuje tylko z grafika VGA!");
}

TEST_F(HeadlessCli, NoDriverEndsAtTheFirstDrawingWith255)
{
    EXPECT_EQ(run("--no-driver"), 255);
    EXPECT_EQ(out, "BGI Error: Graphics not initialized (use 'initgraph')\n\n");
}

TEST_F(HeadlessCli, EscEndsWithZero)
{
    write("k.txt", "Esc\n");
    EXPECT_EQ(run("--clock 5 --keys k.txt"), 0);
    EXPECT_TRUE(out.empty());
}

TEST_F(HeadlessCli, KeysFromStandardInput)
{
    // No line end after the last key, so the script's end must finish a word too. A run without
    // keys reports wykr 1; the two w's bring it to 3.
    write("k.txt", "w w");
    EXPECT_EQ(run("--clock 5 --state s.json --keys - < k.txt"), 0);
    EXPECT_NE(slurp(path("s.json")).find("\"wykr\": 3"), std::string::npos);
}

struct BadRun {
    const char* args;
    // A std::string and not a const char*, because one script holds a zero byte, which would cut a
    // C string short.
    std::string script;   // written to k.txt when not empty
    const char* message;  // part of the one error line
};

TEST_F(HeadlessCli, BadInputGetsOneLineAndStatus2AndRunsNothing)
{
    const BadRun cases[] = {
        {"--bogus", "", "unknown option '--bogus'"},
        {"--clock", "", "option '--clock' needs a value"},
        {"--clock abc", "", "bad clock value 'abc'"},
        {"--clock 99999999999", "", "bad clock value"},
        {"--clock 1,", "", "bad clock value '1,'"},
        {"--clock ,1", "", "bad clock value ',1'"},
        {"--clock 1,2,3", "", "bad clock value '1,2,3'"},
        {"--clock 1:2", "", "bad clock value '1:2'"},
        {"--no-vga --no-driver", "", "exclude each other"},
        {"--keys missing.txt", "", "cannot read key script 'missing.txt'"},
        {"--keys .", "", "cannot read key script '.': Is a directory"},
        {"--keys k.txt --state .", "Esc", "cannot write '.': Is a directory"},
        {"--keys k.txt", "Enter\n  Bogus\n", "k.txt: line 2: unknown key 'Bogus'"},
        {"--keys k.txt", "99999999999*Up", "bad repetition count"},
        {"--keys k.txt", "\x7f\x45\x4c\x46\x02\x01", "line 1: unknown key '\\x7fELF\\x02\\x01'"},
        {"--keys k.txt", "Enter\0Esc"s, "line 1: unknown key 'Enter\\x00Esc'"},
        {"--keys k.txt --screen .", "Esc", "cannot write '.': Is a directory"},
        {"--keys k.txt --screen /nonexistent/dir/s.png", "Esc", "cannot write '/nonexistent/dir/s.png'"},
        {"--keys k.txt --state /nonexistent/s.json", "Esc", "cannot write '/nonexistent/s.json'"},
        {"--save", "", "option '--save' needs a value"},
        {"--save ''", "", "option '--save' needs a non-empty prefix"},
        {"--keys k.txt --save /nonexistent/r", "Esc", "cannot write '/nonexistent/r'"},
        {"--help-me", "", "unknown option '--help-me'"},
        {"--lang", "", "option '--lang' needs a value"},
        {"--lang de", "", "bad language 'de': pl or en"},
        {"--lang EN", "", "bad language 'EN': pl or en"},
        {"--clock=", "", "bad clock value ''"},
        {"--clock=abc", "", "bad clock value 'abc'"},
        {"--clocks=1", "", "unknown option '--clocks=1'"},
        {"--keys=missing.txt", "", "cannot read key script 'missing.txt'"},
        {"--save=", "", "option '--save' needs a non-empty prefix"},
        {"--no-vga=1", "", "unknown option '--no-vga=1'"},
        {"--lang=de", "", "bad language 'de': pl or en"},
    };
    for (const BadRun& c : cases) {
        // The script of the previous case would otherwise remain and spoil the listing of a case
        // that has none.
        std::remove(path("k.txt").c_str());
        if (!c.script.empty())
            write("k.txt", c.script);
        // The case's arguments come last, so an option tested without its value really has nothing
        // after it. The valid --screen s.png before them shows that a bad argument also stops the
        // good output.
        std::string args = "--screen s.png " + std::string(c.args);
        if (std::string(c.args).find("--screen") != std::string::npos)
            args = c.args;
        EXPECT_EQ(run(args), 2) << c.args;
        EXPECT_NE(err.find(c.message), std::string::npos) << c.args << " -> " << err;
        // The first line end must be the last character. An empty err would pass this too, as npos
        // equals 0 - 1 in size_t; the search for the message above rules that out.
        EXPECT_EQ(err.find('\n'), err.size() - 1) << "one line: " << err;
        EXPECT_TRUE(out.empty()) << c.args;
        EXPECT_FALSE(exists(path("s.png"))) << c.args;
        // Not even a probe of the output paths or a temporary file stays behind.
        EXPECT_EQ(listing(), c.script.empty() ? "err.txt\nout.txt\n" : "err.txt\nk.txt\nout.txt\n")
            << c.args;
    }
}

// --NAME=VALUE reads as --NAME VALUE, for every option that takes a value.
TEST_F(HeadlessCli, JoinedValuesReadAsSeparateOnes)
{
    write("k.txt", "Space k 8*Down Enter Esc Enter w");
    EXPECT_EQ(run("--clock 5 --keys k.txt --screen a.png --state a.json --save r"), 0);
    EXPECT_EQ(out, "saved: r\n");
    // Another prefix, since a second save under r would be named r-2. The clock is the same, so
    // the files can be compared byte for byte.
    EXPECT_EQ(run("--clock=5 --keys=k.txt --screen=b.png --state=b.json --save=q"), 0);
    EXPECT_EQ(out, "saved: q\n");
    EXPECT_TRUE(err.empty()) << err;
    EXPECT_EQ(slurp(path("a.png")), slurp(path("b.png")));
    EXPECT_EQ(slurp(path("a.json")), slurp(path("b.json")));
    EXPECT_EQ(slurp(path("r-seria.csv")), slurp(path("q-seria.csv")));
}

TEST_F(HeadlessCli, HelpAndVersionPrintAndRunNothing)
{
    EXPECT_EQ(run("--help --screen s.png"), 0);
    // Searching backwards from position 0 can only match at the start, so this tests the beginning
    // of the text.
    EXPECT_EQ(out.rfind("Usage: ising-headless [OPTION]...\n", 0), 0u) << out;
    for (const char* option : {"--clock N", "--clock N,M", "--keys FILE", "--screen FILE.png",
                               "--state FILE.json", "--save PREFIX", "--record FILE.gif", "--pace N", "--lang pl|en", "--no-vga", "--no-driver",
                               "--version", "Exit status"})
        EXPECT_NE(out.find(option), std::string::npos) << option;
    EXPECT_LE(std::count(out.begin(), out.end(), '\n'), 24) << "one screen";
    EXPECT_TRUE(err.empty());
    EXPECT_FALSE(exists(path("s.png")));

    EXPECT_EQ(run("--version"), 0);
    EXPECT_EQ(out, "ising-headless " ISING_VERSION "\n");
    EXPECT_TRUE(err.empty());
}

TEST_F(HeadlessCli, SaveWritesTheResultsAndSaysUnderWhichName)
{
    write("k.txt", "Space k 8*Down Enter Esc Enter w");
    EXPECT_EQ(run("--clock 3 --keys k.txt --save r"), 0);
    EXPECT_EQ(out, "saved: r\n");
    EXPECT_EQ(run("--clock 3 --keys k.txt --save r"), 0);
    EXPECT_EQ(out, "saved: r-2\n");
    EXPECT_TRUE(err.empty());
    // Equal although the names differ: the parameters do not mention the prefix they were saved
    // under.
    EXPECT_EQ(slurp(path("r-parametry.txt")), slurp(path("r-2-parametry.txt")));
    EXPECT_NE(slurp(path("r-parametry.txt")).find("\nzegar: 3\n"), std::string::npos);
}

// The parameters' labels in the language of the session; the CSV columns, which scripts
// read, the same in both.
TEST_F(HeadlessCli, SavedLabelsInTheSessionsLanguage)
{
    write("k.txt", "Space k 8*Down Enter Esc Enter");
    EXPECT_EQ(run("--clock 3 --keys k.txt --save pl --lang pl"), 0);
    EXPECT_EQ(run("--clock 3 --keys k.txt --save en --lang en"), 0);
    // The line ends around most of the entries pin label and value to a whole line, so steps: 200
    // cannot match inside steps: 2000.
    std::string en = slurp(path("en-parametry.txt"));
    for (const char* line : {"program: Ising Model ", "\nsteps: 200\n", "\nboundary: periodic\n",
                             "\ncoupling: ferro\n", "\nclock: 3\n"})
        EXPECT_NE(en.find(line), std::string::npos) << line << " in\n" << en;
    std::string pl = slurp(path("pl-parametry.txt"));
    for (const char* line : {"program: Model Isinga ", "\nkroki: 200\n", "\nbrzeg: periodyczny\n",
                             "\nsprzezenie: ferro\n", "\nzegar: 3\n"})
        EXPECT_NE(pl.find(line), std::string::npos) << line << " in\n" << pl;
    // The parameters file is left out, as its labels differ by language.
    for (const char* ending : {"-seria.csv", "-histogram.csv", "-korelacja-x.csv", "-korelacja-y.csv"})
        EXPECT_EQ(slurp(path(std::string("pl") + ending)), slurp(path(std::string("en") + ending)))
            << ending;
}

// A second ending between the two readings of the clock: both saved, and the saved
// value given back to --clock reproduces every file.
TEST_F(HeadlessCli, TwoClockReadingsAreSavedAndReproduceTheSession)
{
    write("k.txt", "Space k 8*Down Enter Esc Enter w");
    EXPECT_EQ(run("--clock 1700000000,1700000001 --keys k.txt --save a --state a.json"), 0);
    std::string params = slurp(path("a-parametry.txt"));
    size_t at = params.find("\nzegar: ");
    // Must be fatal: the arithmetic below needs a real position.
    ASSERT_NE(at, std::string::npos) << params;
    // "\nzegar: " is 8 characters long, so the value starts at at + 8 and runs to the next line
    // end. With at = 100 and the line end at 129, the length is 129 - 100 - 8 = 21, the two
    // readings and their comma.
    std::string clock = params.substr(at + 8, params.find('\n', at + 1) - at - 8);
    EXPECT_EQ(clock, "1700000000,1700000001");

    // Passes on the text read from the file, not the literal, so the saved form itself is what
    // --clock must accept.
    EXPECT_EQ(run("--clock " + clock + " --keys k.txt --save b --state b.json"), 0);
    for (const char* ending : {".png", "-seria.csv", "-histogram.csv", "-korelacja-x.csv",
                               "-korelacja-y.csv", "-parametry.txt"})
        EXPECT_EQ(slurp(path(std::string("a") + ending)), slurp(path(std::string("b") + ending)))
            << ending;
    EXPECT_EQ(slurp(path("a.json")), slurp(path("b.json")));

    // Either reading alone seeds another session.
    for (const char* one : {"1700000000", "1700000001"}) {
        EXPECT_EQ(run(std::string("--clock ") + one + " --keys k.txt --state c.json"), 0);
        EXPECT_NE(slurp(path("c.json")), slurp(path("a.json"))) << one;
    }
}

TEST_F(HeadlessCli, UnreadableKeyScriptGetsOneLineAndStatus2)
{
    write("k.txt", "Esc");
    // Mode 0 shuts out even the file's owner, but not root, hence the second argument of run
    // below.
    ASSERT_EQ(chmod(path("k.txt").c_str(), 0), 0);
    EXPECT_EQ(run("--keys k.txt --screen s.png", geteuid() == 0), 2);
    EXPECT_EQ(err, "ising-headless: cannot read key script 'k.txt': Permission denied\n");
    EXPECT_FALSE(exists(path("s.png")));
}

// A result that cannot be put in place at the end (a directory of that name appeared
// during the run) is reported, and its temporary file goes too.
TEST_F(HeadlessCli, FailedWriteLeavesNothingBehind)
{
    ASSERT_EQ(mkdir(path("s.png").c_str(), 0755), 0);
    ASSERT_EQ(mkdir(path("s.json").c_str(), 0755), 0);
    std::string error;
    // Called directly in the test's own process: the tool refuses a directory as output before it
    // runs anything, so it would not get as far as this write.
    EXPECT_FALSE(write_screen_png(path("s.png"), &error));
    EXPECT_EQ(error, "cannot write '" + path("s.png") + "': Is a directory");
    EXPECT_FALSE(write_state_json(path("s.json"), &error));
    EXPECT_EQ(error, "cannot write '" + path("s.json") + "': Is a directory");
    // No out.txt or err.txt here, because run was not called; only the two directories may remain.
    EXPECT_EQ(listing(), "s.json\ns.png\n");
}

TEST_F(HeadlessCli, LeavesNoTemporaryFilesBehind)
{
    write("k.txt", "w Esc");
    EXPECT_EQ(run("--keys k.txt --screen s.png --state s.json"), 0);
    // The full listing, so a leftover under whatever name would show.
    EXPECT_EQ(listing(), "err.txt\nk.txt\nout.txt\ns.json\ns.png\n");
}

} // namespace
