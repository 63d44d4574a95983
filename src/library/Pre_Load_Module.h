#pragma once

#include <QByteArray>

// The all-user-data block (".vaz8"): the six user program banks, the "Split"
// and "Double" stack banks, the "Split+" and "Double+" stack banks with the
// programs of their layers, and the "Binaural" bank, as the editor's bank
// arrays hold them now. Reads the arrays only.
namespace Pre_Load_Module
{

QByteArray Collect_Synth_User_Banks();
QByteArray Format_User_DATA();
QByteArray Format_User_STACK();
QByteArray Format_User_plusSTACK();
QByteArray Format_User_binDOUBLE();

} // namespace Pre_Load_Module
