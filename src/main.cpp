// Command line, host choice and the run. FIXME: placeholder until the hosts land.
#include <cstdio>

#include "program.h"

int main(int argc, char** argv)
{
    std::fprintf(stderr, "plandor: no host yet\n");
    return 1;
}
