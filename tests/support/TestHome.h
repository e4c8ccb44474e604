#pragma once
// The home every test program runs in (support/TestHome.cpp), and the machine's atlas as the
// tests that need its real places read it.
#include <string>

// The place list of the atlas as the program would find it on this machine outside the tests,
// linked with its index into the program's home, so that the tests read it where it is and write
// nothing beside it; empty when the machine has none, or an index that would have to be built
// again (the program would write it beside the list).
std::string MachineAtlasSource();
