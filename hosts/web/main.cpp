// Entry point of the browser page: the program, started by the page's glue.
#include "app/program.h"

int main()
{
    return ising_main();
}
