// Errors that know the autocorrelation: Wolff's Gamma method (U. Wolff, Comput. Phys.
// Commun. 156 (2004) 143) on the kept series, with his automatic window.
#pragma once

#include <vector>

#include "sweep/quantities.h"
#include "sweep/series.h"

// The autocorrelation function Gamma(t) = <f_i f_{i+t}> of a series of mean 0, for
// t = 0 .. n - 1, by FFT.
std::vector<double> autocovariance(const std::vector<double>& f);
// The same of two series at once, of equal length, by one complex transform.
void autocovariance_pair(const std::vector<double>& f, const std::vector<double>& g,
                         std::vector<double>* gamma_f, std::vector<double>* gamma_g);

struct GammaResult {
    double error;  // of the mean of the series
    double tau;    // integrated autocorrelation time, in samples (0.5 for none)
    int window;    // W, the last lag summed
};

// The mean's error of a series of mean 0 (f - <f>), and its tau, by the automatic window:
// the first W at which exp(-W / tau_exp) falls below tau / sqrt(W n), with
// tau_exp = S / ln((2 tau_int + 1) / (2 tau_int - 1)) and S = 1.5.
GammaResult gamma_analysis(const std::vector<double>& f);
// The same from the series' autocovariance Gamma(0 .. n - 1).
GammaResult gamma_window(const std::vector<double>& gamma);

// Every quantity's value, error and tau (in steps) from the series.
void series_estimates(const Series& s, const QuantityScale& k, Estimate out[Q_COUNT],
                      double mean[P_COUNT]);
