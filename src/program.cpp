// A fresh run's state.
#include "program.h"
#include "store/store.h"

Program::Program(Platform& platform) : sys(platform)
{
    CreateStores(*this);
}
