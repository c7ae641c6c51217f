// Creation of a random spin configuration with a requested mean magnetisation.
#pragma once

void is_rozkl();

// The two outlines around the lattice that stand for the rigid border, in the current
// colour: is_rozkl draws them, the editor draws or erases them.
void draw_rigid_frame();
