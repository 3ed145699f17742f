// Path commands in the SVG path syntax (M, L, H, V, A, Z and their relative
// forms, as the zone shapes are written) turned into a QPainterPath, for the
// items that draw those shapes with their own painter.
#pragma once

#include <QPainterPath>
#include <QString>

// The path; what follows a command it cannot read is left out.
QPainterPath svg_path(const QString& commands);
