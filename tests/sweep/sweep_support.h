// What the sweep's tests share: running a program and reading the files it leaves.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The whole file, or "" when it cannot be read.
std::string slurp(const std::string& path);

// A fresh directory under /tmp, removed by the destructor.
struct TempDir {
    std::string path;
    TempDir();
    ~TempDir();
    std::string operator/(const std::string& name) const { return path + "/" + name; }
};

// Runs a shell command in `dir` and returns its exit status (-1 when it did not exit).
int run_in(const std::string& dir, const std::string& command);

// The rows of a CSV table, each split at its commas, the header first.
std::vector<std::vector<std::string>> csv_rows(const std::string& text);

// How many configurations of the lx x ly lattice have each bond sum B = sum over pairs of
// s s (at index B + 2N), periodic or with the open edge of the rigid boundary.
std::vector<int64_t> bond_histogram(int lx, int ly, bool rigid);

struct Enumerated {
    double e, c;  // per spin, each pair of neighbours once
};
// E and C of the ferromagnet at T (units of J / k) from the histogram, in long double.
Enumerated enumerated(const std::vector<int64_t>& count, int cells, double t);

// The same by bond sum B and spin sum S, at (B + 2N) (2N + 1) + S + N.
std::vector<int64_t> bond_spin_histogram(int lx, int ly, bool rigid);
struct EnumeratedM {
    double abs_m, chi;  // <|M|> and N (<M^2> - <|M|>^2) / T of the ferromagnet
};
EnumeratedM enumerated_m(const std::vector<int64_t>& count, int cells, double t);
