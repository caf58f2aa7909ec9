// The command-line calculator (being built).
#include <cstdio>
int main()
{
    std::fprintf(stderr, "corvatto-calc: non ancora disponibile\n");
    return 2;
}
