#pragma once

#include <QList>

class QWidget;

// Forms laid out at fixed positions keep their captions whole in whatever font they get.
namespace CaptionFit {
// The width a caption (label, check box, radio button, flat caption button) needs to show its
// whole text in its own font.
int neededWidth(const QWidget *caption);

// Widens a column of captions of one width by as much as its widest caption lacks, and moves
// the left edge of the fields beside them right by as much, each field keeping its right edge.
// Nothing changes when every caption fits.
void widenColumn(const QList<QWidget *> &captions, const QList<QWidget *> &fields);
} // namespace CaptionFit
