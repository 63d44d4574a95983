#pragma once

#include <QImage>

class drag_Class_Prg;

// The picture that follows the pointer while programs are dragged: the
// display's face with the first program's name, and "... " and the last
// name on a second line when several travel. A null picture for no programs.
QImage programDragPicture(const drag_Class_Prg &drag);
