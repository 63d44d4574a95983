#pragma once

#include <memory>

#include "library/Libraries.h"
#include "library/Library_Class.h"
#include "library/Library_StackClass.h"

// The bench process's libraries, which start-up would make and hand down:
// made once, and emptied in place (the wiring keeps pointing at them) each
// time a case starts from a reset.
inline Libraries &benchLibraries()
{
    static Libraries libraries;
    return libraries;
}

inline Libraries &freshBenchLibraries()
{
    Libraries &libraries = benchLibraries();
    libraries.PLIB = std::make_shared<Library_Class>();
    libraries.SLIB = std::make_shared<Library_StackClass>();
    libraries.SnapPrg.clear();
    libraries.SnapPrgCount = 0;
    return libraries;
}
