/*
 * Defines construction and destruction where TimerWriteStackClass is complete, as unique_ptr needs
 * to delete the writer.
 */
#include "stacks/StackSession.h"

#include "stacks/TimerWriteStackClass.h"

StackSession::StackSession() = default;

StackSession::~StackSession() = default;
