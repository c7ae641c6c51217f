// Entry point of the window program.
#include "app/program.h"

int main()
{
    return ising_main();
}
