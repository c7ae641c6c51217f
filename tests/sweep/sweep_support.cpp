// Helpers of the sweep's tests.
#include "tests/sweep/sweep_support.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

std::string slurp(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

TempDir::TempDir()
{
    char tmpl[] = "/tmp/ising-sweep-test-XXXXXX";
    path = mkdtemp(tmpl) ? tmpl : "/tmp";
}

TempDir::~TempDir()
{
    if (path != "/tmp" && std::system(("rm -rf '" + path + "'").c_str()) != 0) {
        // Left behind under /tmp: nothing else to do.
    }
}

int run_in(const std::string& dir, const std::string& command)
{
    int rc = std::system(("cd '" + dir + "' && " + command).c_str());
    return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
}

std::vector<std::vector<std::string>> csv_rows(const std::string& text)
{
    std::vector<std::vector<std::string>> rows;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        std::vector<std::string> cells;
        std::istringstream cl(line);
        std::string cell;
        while (std::getline(cl, cell, ','))
            cells.push_back(cell);
        rows.push_back(cells);
    }
    return rows;
}
