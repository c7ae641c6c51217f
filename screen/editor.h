// The parameter editor.
#pragma once

#include <cstdint>

void zmiana();

// A live change of T or H, as the editor makes it: one press of the arrow `scan`
// (SCAN_UP ... SCAN_RIGHT) on parameter `letter` ('t' or 'h'), its step and bounds.
void editor_step(int16_t letter, int16_t scan);
// The editor's bounds of T (0.014..10) and of H (-9..9), for a value given whole.
float temp_bounded(float t);
float field_bounded(float h);
// The value of parameter `letter` redrawn in its field of the status panel, as the main
// menu shows it: a live change during a run.
void field_redraw(int16_t letter);
