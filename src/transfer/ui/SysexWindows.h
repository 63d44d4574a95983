#pragma once

#include <memory>

class PhantomClass;

// Installs, at start-up, the windows the SysEx layer reaches through its
// hooks: the group-transmit window for bank transmissions and the Write
// Program dialog.
namespace SysexWindows
{

// phantoms: where start-up keeps the phantom store, read when the Write
// Program dialog is made (null: no phantom page); it outlives the hooks.
void install(const std::shared_ptr<PhantomClass> &phantoms);

} // namespace SysexWindows
