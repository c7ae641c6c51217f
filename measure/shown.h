// The five live values of the status panel, computed once for the panel and the saved
// results alike, so that the two never disagree.
#pragma once

struct ShownValues {
    double m;      // M: m_akt
    double m_abs;  // <M>: m_sr_abs, the running mean of abs(M)
    double e;      // E: the energy per spin, shifted so that the aligned ferromagnet along
                   // the field reads zero
    double chi;    // Chi: <M^2> - <abs(M)>^2, lifted by 0.000001
    int steps;     // the step count m_licz
};

// The values from the state as it is now, each as the panel formats it.
ShownValues shown_values();
