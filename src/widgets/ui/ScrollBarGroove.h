#pragma once

class QAbstractScrollArea;

// Makes a list's vertical scroll bar copy its groove from a picture drawn
// once per size and look, and draw only the slider and the arrows on every
// paint. The groove runs the list's whole height: on a tall list at 2x its
// gradient and edge lines are thousands of one-line fills, handed in
// batches to Qt's pool threads, and cost more than all the rows together.
//
// Only the Fusion style is known to draw its groove apart from the slider's
// place: under any other style the bar is left as it is and the answer is
// false. The style that keeps the groove belongs to the list; it is made
// after the list's scroll bars, so it goes after them.
bool keepScrollBarGroove(QAbstractScrollArea &list);
