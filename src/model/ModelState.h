#pragma once

// The model's state is the program session's, and a fresh session is the
// state before start-up. startUp() builds the parameter table and the global
// settings in the current session, makes its edit buffers and fills its
// stored banks with the initial program, as start-up does without stored
// files.
namespace ModelState
{

void startUp();

} // namespace ModelState
