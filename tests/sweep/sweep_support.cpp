// Helpers of the sweep's tests.
#include "tests/sweep/sweep_support.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

// Runs shell commands in throwaway directories and reads back what they leave, and separately
// computes exact lattice averages to hold against sampled ones. For the averages, every
// configuration is counted once into a histogram that does not depend on temperature, and the
// enumerated functions then weight that histogram for a given t, so one count serves many
// temperatures.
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
    // mkdtemp fills in the X's in place; on failure path is the shared /tmp itself, which the
    // destructor must therefore spare.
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
    // If the cd fails, the command is not run and the status of cd comes back instead.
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
        // An empty cell between commas is kept, but nothing follows a trailing comma: "a,,b" gives
        // three cells, "a,b," two.
        while (std::getline(cl, cell, ','))
            cells.push_back(cell);
        rows.push_back(cells);
    }
    return rows;
}

// By a Gray code: one spin flipped at a time, the sum changed by its bonds.
std::vector<int64_t> bond_spin_histogram(int lx, int ly, bool rigid)
{
    int n = lx * ly;
    std::vector<int> s(size_t(n), 1);
    std::vector<int64_t> count(size_t(4 * n + 1) * size_t(2 * n + 1), 0);
    auto at = [&](int x, int y) {
        if (rigid && (x < 0 || x >= lx || y < 0 || y >= ly))
            return 0;
        // Adding the side first keeps the remainder non-negative: x = -1 with lx = 4 becomes 3.
        return s[size_t(((y + ly) % ly) * lx + (x + lx) % lx)];
    };
    auto neighbours = [&](int i) {
        int x = i % lx, y = i / lx;
        return at(x + 1, y) + at(x - 1, y) + at(x, y + 1) + at(x, y - 1);
    };
    auto cell = [&](int b, int m) { return size_t(b + 2 * n) * size_t(2 * n + 1) + size_t(m + n); };
    int b = 0, m = n;
    for (int i = 0; i < n; i++)
        b += neighbours(i);
    // The loop met each bond from both its ends.
    b /= 2;
    count[cell(b, m)]++;
    for (uint64_t g = 1; g < (uint64_t(1) << n); g++) {
        // The lowest set bit of g names the spin to flip, which visits each of the 2^n states
        // once; n must stay below 64.
        int i = __builtin_ctzll(g);
        // Needs the spin before its flip. On a periodic 2x2 lattice, all up, b goes from 8 to 0
        // and m from 4 to 2.
        b -= 2 * s[size_t(i)] * neighbours(i);
        m -= 2 * s[size_t(i)];
        s[size_t(i)] = -s[size_t(i)];
        count[cell(b, m)]++;
    }
    return count;
}

std::vector<int64_t> bond_histogram(int lx, int ly, bool rigid)
{
    int n = lx * ly;
    std::vector<int64_t> joint = bond_spin_histogram(lx, ly, rigid);
    std::vector<int64_t> count(size_t(4 * n + 1), 0);
    // The division drops the spin sum, adding up the 2n + 1 cells of each bond sum.
    for (size_t k = 0; k < joint.size(); k++)
        count[k / size_t(2 * n + 1)] += joint[k];
    return count;
}

EnumeratedM enumerated_m(const std::vector<int64_t>& count, int cells, double t)
{
    int n = cells;
    long double k = 1.0L / t, top = -INFINITY;
    // The largest exponent of an occupied cell is taken out of every weight, so their exponentials
    // stay at most 1; dividing by z cancels it.
    for (size_t j = 0; j < count.size(); j++)
        if (count[j])
            top = std::max(top, k * (long double)(int(j / size_t(2 * n + 1)) - 2 * n));
    long double z = 0, abs_m = 0, m2 = 0;
    for (size_t j = 0; j < count.size(); j++) {
        int b = int(j / size_t(2 * n + 1)) - 2 * n, m = int(j % size_t(2 * n + 1)) - n;
        long double w = count[j] * std::exp(k * b - top), mm = (long double)m / n;
        z += w;
        abs_m += w * std::fabs(mm);
        m2 += w * mm * mm;
    }
    abs_m /= z;
    m2 /= z;
    return {double(abs_m), double(n * (m2 - abs_m * abs_m) / t)};
}

Enumerated enumerated(const std::vector<int64_t>& count, int cells, double t)
{
    long double k = 1.0L / t, top = -INFINITY;
    int n = cells;
    for (size_t j = 0; j < count.size(); j++)
        if (count[j])
            top = std::max(top, k * (long double)(int(j) - 2 * n));
    long double z = 0, mean = 0, var = 0;
    for (size_t j = 0; j < count.size(); j++) {
        long double w = count[j] * std::exp(k * (int(j) - 2 * n) - top);
        z += w;
        mean += w * (int(j) - 2 * n);
    }
    mean /= z;
    // A second pass, since the deviations need the finished mean.
    for (size_t j = 0; j < count.size(); j++) {
        long double d = (int(j) - 2 * n) - mean;
        var += count[j] * std::exp(k * (int(j) - 2 * n) - top) * d * d;
    }
    var /= z;
    return {double(-mean / n), double(k * k * var / n)};
}
