// What an abrupt end still does before the process ends (the X server gone,
// threads still at work, no event loop to run anything): a few files removed
// or written whole, each prepared beforehand by its owner, done with plain
// system calls from whichever thread meets the end.
#pragma once

#include <QByteArray>
#include <QString>

enum class LastStep { GpuStartMarker, PendingToken, PendingPrefs, Count };

// At an abrupt end, path is removed.
void last_step_remove(LastStep step, const QString& path);
// At an abrupt end, bytes are written whole to path (0600, through a file
// beside it and a rename).
void last_step_write(LastStep step, const QString& path, const QByteArray& bytes);
// The step is done or no longer wanted.
void last_step_drop(LastStep step);
// Runs the steps prepared now, once; from any thread.
void last_steps_run();
