#pragma once

#include <memory>

#include "library/Libraries.h"
#include "library/Library_Class.h"
#include "library/Library_StackClass.h"

// Empties the libraries in place, as a fresh start would find them: the
// wiring and the windows keep pointing at the same object, so a test can
// start over in its middle without wiring again.
inline void renewLibraries(Libraries &libraries)
{
    libraries.PLIB = std::make_shared<Library_Class>();
    libraries.SLIB = std::make_shared<Library_StackClass>();
    libraries.SnapPrg.clear();
    libraries.SnapPrgCount = 0;
}
