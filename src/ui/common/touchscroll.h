#pragma once

class QAbstractScrollArea;

// Lets a scroll area follow a finger on a touch screen: a swipe scrolls it and lets it run
// on for a moment (kinetic scrolling), a tap is a click on what lies under the finger. A
// touch that moved, or that only stopped a running scroll, is no click, so a swipe never
// chooses the row or button it started on. A second tap soon after on the same spot is a
// double click. The mouse works as before.
void scrollByTouch(QAbstractScrollArea *area);
