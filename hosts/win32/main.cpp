// Entry point of the Windows program (a GUI program: no console window opens with it).
#include "app/program.h"

int main()
{
    return ising_main();
}
