// Wolff's single-cluster update: a cluster grown from a random seed spin through like
// neighbours, each bond taken with probability 1 - exp(-2 / T), then flipped whole.
#include "sweep/cluster.h"

#include <cmath>

std::string cluster_refusal(int lx, int ly, bool antiferro, bool rigid, double h)
{
    if (h != 0.0)
        return "the cluster update needs H = 0 (a field breaks the symmetry it flips by)";
    // The sublattice mapping needs a lattice whose every bond joins the two sublattices:
    // an open edge always, a torus only with both sides even.
    if (antiferro && !rigid && (lx % 2 || ly % 2))
        return "the antiferromagnet on a periodic lattice with an odd side is frustrated: "
               "it has no ferromagnet to map onto (use --algorithm metropolis)";
    return "";
}

static void neighbours(ClusterLattice* c)
{
    int lx = c->lx, ly = c->ly, outside = c->n;
    c->next.assign(size_t(4) * size_t(c->n), 0);
    for (int y = 0; y < ly; y++)
        for (int x = 0; x < lx; x++) {
            int32_t* nb = &c->next[size_t(4) * size_t(y * lx + x)];
            if (c->rigid) {
                nb[0] = x + 1 < lx ? y * lx + x + 1 : outside;
                nb[1] = x > 0 ? y * lx + x - 1 : outside;
                nb[2] = y + 1 < ly ? (y + 1) * lx + x : outside;
                nb[3] = y > 0 ? (y - 1) * lx + x : outside;
            } else {
                nb[0] = y * lx + (x + 1) % lx;
                nb[1] = y * lx + (x + lx - 1) % lx;
                nb[2] = ((y + 1) % ly) * lx + x;
                nb[3] = ((y + ly - 1) % ly) * lx + x;
            }
        }
}

void cluster_start(ClusterLattice* c, int lx, int ly, bool antiferro, bool rigid,
                   double t_abs, double start_m, uint64_t seed)
{
    c->lx = lx, c->ly = ly, c->n = lx * ly, c->rigid = rigid;
    c->p_add = 1.0 - std::exp(-2.0 / t_abs);
    rng_seed(&c->rng, seed);
    neighbours(c);
    c->spin.assign(size_t(c->n) + 1, 0);
    c->sign.assign(size_t(c->n), 1);
    c->stack.resize(size_t(c->n));
    double p_up = 0.5 * (1.0 + start_m);
    c->sum_real = c->sum_spin = 0;
    c->clusters_grown = c->spins_flipped = 0;
    c->clusters_per_step = 0;
    for (int y = 0; y < ly; y++)
        for (int x = 0; x < lx; x++) {
            int i = y * lx + x;
            int8_t real = rng_uniform(&c->rng) < p_up ? 1 : -1;
            c->sign[size_t(i)] = antiferro && (x + y) % 2 ? -1 : 1;
            c->spin[size_t(i)] = int8_t(real * c->sign[size_t(i)]);
            c->sum_real += real;
            c->sum_spin += c->spin[size_t(i)];
        }
}

// Grows the cluster of one seed spin and flips it as it grows; returns its size.
static int flip_cluster(ClusterLattice* c)
{
    int8_t* spin = c->spin.data();
    const int32_t* next = c->next.data();
    int32_t* stack = c->stack.data();
    // Bonds are taken when a uniform 53-bit integer falls below p_add times 2^53.
    uint64_t take = uint64_t(std::ldexp(c->p_add, 53));
    int32_t seed = int32_t(rng_below(&c->rng, uint32_t(c->n)));
    int8_t s = spin[seed];
    int top = 0, size = 0;
    int64_t flipped_real = 0;
    spin[seed] = int8_t(-s);
    stack[top++] = seed;
    while (top > 0) {
        int32_t i = stack[--top];
        size++;
        flipped_real += c->sign[size_t(i)];
        for (int k = 0; k < 4; k++) {
            int32_t j = next[4 * i + k];
            // A flipped cell or the 0 outside an edge is never like s.
            if (spin[j] == s && (rng_next(&c->rng) >> 11) < take) {
                spin[j] = int8_t(-s);
                stack[top++] = j;
            }
        }
    }
    c->sum_real -= 2 * s * flipped_real;
    c->sum_spin -= 2 * s * size;
    return size;
}

void cluster_step(ClusterLattice* c)
{
    if (c->clusters_per_step > 0) {
        for (int k = 0; k < c->clusters_per_step; k++)
            c->spins_flipped += flip_cluster(c);
        c->clusters_grown += c->clusters_per_step;
        return;
    }
    for (int flipped = 0; flipped < c->n;) {
        int size = flip_cluster(c);
        flipped += size;
        c->spins_flipped += size;
        c->clusters_grown++;
    }
}

void cluster_fix_step(ClusterLattice* c)
{
    double mean_size = double(c->spins_flipped) / double(c->clusters_grown);
    double k = std::round(c->n / mean_size);
    c->clusters_per_step = k < 1 ? 1 : int(k);
    c->clusters_grown = c->spins_flipped = 0;
}

double cluster_m(const ClusterLattice& c)
{
    return double(c.sum_real) / c.n;
}

double cluster_order_m(const ClusterLattice& c)
{
    return double(c.sum_spin) / c.n;
}

double cluster_e(const ClusterLattice& c)
{
    int64_t bonds = 0;
    for (int i = 0; i < c.n; i++)
        bonds += c.spin[size_t(i)] * (c.spin[size_t(c.next[size_t(4 * i)])] +
                                      c.spin[size_t(c.next[size_t(4 * i + 2)])]);
    return -double(bonds) / c.n;
}
