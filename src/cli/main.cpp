// norvessa-compute: the trajectory engine for scripts. Placeholder.

#include <cstdio>

int main()
{
    std::fputs("norvessa-compute: not built yet\n", stderr);
    return 2;
}
