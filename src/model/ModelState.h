#pragma once

// Puts the whole program model back to its state before start-up: banks and
// edit buffers empty, every flag and selection at its initial value, hooks
// unset, parameter table empty. startUp() then builds the parameter table and
// the global settings, makes the edit buffers and fills the stored banks with
// the initial program, as start-up does without stored files.
namespace ModelState
{

void reset();
void startUp();

} // namespace ModelState
