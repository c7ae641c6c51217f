// e^x rounded once to the nearest double: the same bits on every processor.
#pragma once

// The libraries' exp differ in their last bit now and then (glibc's own versions with and
// without FMA disagree on about one argument in 1500), and a factor one bit off can move
// an acceptance threshold. This one is correctly rounded wherever e^x lies more than
// 2^-90 of its size away from half-way between two doubles, which is all but about one
// argument in 2^37. Arguments beyond +-700 (never met: the factors' lie within about
// -567..253) are left to the library.
double exact_exp(double x);
