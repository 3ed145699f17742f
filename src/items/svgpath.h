// Path commands in the SVG path syntax (M, L, H, V, C, S, Q, T, A, Z and
// their relative forms) turned into a QPainterPath, for the items that draw
// shapes with their own painter: the zone shapes and the vector shapes.
#pragma once

#include <QPainterPath>
#include <QString>

// The path; what follows a command it cannot read is left out.
QPainterPath svg_path(const QString& commands);
