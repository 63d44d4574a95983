#pragma once

// The stored program, split and double banks: read at start-up from the
// product's settings folder (the factory banks when no stored copy holds a
// whole bank) and written back at quit.
namespace Default_Load_Save_Module
{

void Load_VAZ8_data();
// False when any of the three files could not be written; the previous
// copies then stay.
bool Save_VAZ8_data();

} // namespace Default_Load_Save_Module
